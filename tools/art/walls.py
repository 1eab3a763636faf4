"""Maze walls in the style of their place. The level document's walls are drawn exactly where the
physics has them; the style only decides how each wall bar looks: wooden boards, hedges, pipes
with joints, tunnels in soil, kerbs, ice blocks, rocks, coral, rope, fences, sandstone, rails.

Each wall of the levels is a rectangle (possibly turned): it is drawn in its own frame, x along
its length from -L/2 to L/2 and y across its thickness from -T/2 to T/2. Other polygons get the
style's colours without its pattern.
"""
import math
import random

from .paint import ellipse, polygon, rgb, rounded, shade

STYLES = {}
# The colour of each style's walls when the manifest line gives none (wall=#rrggbb).
COLOURS = {'wood': '#9a6a48', 'hedge': '#3f9a48', 'pipe': '#5aa86a', 'tunnel': '#6b4a32', 'kerb': '#5aa84a',
           'ice': '#a8d8f4', 'rock': '#8a949e', 'coral': '#f08a7a', 'rope': '#d8b070', 'fence': '#c8945a',
           'sandstone': '#d8a860', 'track': '#9aa4b4', 'racing': '#e04a3c', 'metal': '#8a9af0'}


def style(name):
    def wrap(fn):
        STYLES[name] = fn
        return fn
    return wrap


def bar_frame(pts):
    """(centre, angle, length, thickness) of a four-point rectangle, or None for other shapes."""
    if len(pts) != 4:
        return None
    (x0, y0), (x1, y1), (x2, y2), (x3, y3) = pts
    a = math.hypot(x1 - x0, y1 - y0)
    b = math.hypot(x2 - x1, y2 - y1)
    if a < 1e-6 or b < 1e-6:
        return None
    # a rectangle: opposite sides equal and a right angle at the first corner
    if abs(a - math.hypot(x3 - x2, y3 - y2)) > 0.5 or abs((x1 - x0) * (x2 - x1) + (y1 - y0) * (y2 - y1)) > 0.5 * a * b:
        return None
    cx, cy = (x0 + x2) / 2, (y0 + y2) / 2
    if a >= b:
        return (cx, cy), math.atan2(y1 - y0, x1 - x0), a, b
    return (cx, cy), math.atan2(y2 - y1, x2 - x1), b, a


def _fill_stroke(cr, fill, line, lw):
    cr.set_source_rgb(*fill)
    cr.fill_preserve()
    cr.set_source_rgb(*line)
    cr.set_line_width(lw)
    cr.set_line_join(1)
    cr.stroke()


def _bar(cr, L, T, r=0.0):
    rounded(cr, -L / 2, -T / 2, L, T, min(r, T / 2, L / 2))


def _steps(L, step):
    """Positions along a bar of length L, about `step` apart, ends excluded."""
    n = max(1, int(round(L / step)))
    return [-L / 2 + L * i / n for i in range(1, n)]


@style('wood')
def wood(cr, L, T, c, rnd):
    _bar(cr, L, T)
    _fill_stroke(cr, c, shade(c, 0.55), 1.4)
    cr.set_source_rgba(*shade(c, 0.7), 0.6)
    cr.set_line_width(0.6)
    for k in (-0.2, 0.2):
        cr.move_to(-L / 2 + 2, T * k)
        cr.line_to(L / 2 - 2, T * k)
    cr.stroke()
    for x in _steps(L, 46):
        cr.move_to(x, -T / 2)
        cr.line_to(x, T / 2)
    cr.set_source_rgba(*shade(c, 0.55), 0.9)
    cr.set_line_width(1)
    cr.stroke()


@style('hedge')
def hedge(cr, L, T, c, rnd):
    dark, light = shade(c, 0.7), shade(c, 1.25)
    r = T * 0.38
    _bar(cr, L, T, T * 0.45)
    _fill_stroke(cr, c, shade(c, 0.5), 1.2)
    n = max(2, int(L / (r * 1.3)))
    for side in (-1, 1):
        for i in range(n + 1):
            x = -L / 2 + r * 0.6 + (L - r * 1.2) * i / n
            ellipse(cr, x, side * T * 0.22, r * 0.72, r * 0.62)
            cr.set_source_rgb(*(dark if (i + (side > 0)) % 2 else c))
            cr.fill()
    for _ in range(int(L * T / 30)):
        ellipse(cr, rnd.uniform(-L / 2 + 2, L / 2 - 2), rnd.uniform(-T / 2 + 2, T / 2 - 2), 1.2, 0.9)
        cr.set_source_rgba(*light, 0.9)
        cr.fill()


@style('pipe')
def pipe(cr, L, T, c, rnd):
    import cairo
    g = cairo.LinearGradient(0, -T / 2, 0, T / 2)
    g.add_color_stop_rgb(0, *shade(c, 0.8))
    g.add_color_stop_rgb(0.3, *shade(c, 1.35))
    g.add_color_stop_rgb(1, *shade(c, 0.6))
    _bar(cr, L, T * 0.84, T * 0.42)
    cr.set_source(g)
    cr.fill_preserve()
    cr.set_source_rgb(*shade(c, 0.45))
    cr.set_line_width(1.2)
    cr.stroke()
    # joints: collars at both ends and along the pipe, with bolts
    for x in [-L / 2 + T * 0.35] + _steps(L, 70) + [L / 2 - T * 0.35]:
        rounded(cr, x - T * 0.32, -T / 2, T * 0.64, T, T * 0.15)
        cr.set_source(g)
        cr.fill_preserve()
        cr.set_source_rgb(*shade(c, 0.45))
        cr.set_line_width(1.1)
        cr.stroke()
        for y in (-T * 0.3, T * 0.3):
            ellipse(cr, x, y, T * 0.08, T * 0.08)
            cr.set_source_rgb(*shade(c, 0.5))
            cr.fill()


@style('tunnel')
def tunnel(cr, L, T, c, rnd):
    """Packed earth between the tunnels: a rough clod with pebbles and roots."""
    pts = []
    n = max(4, int(L / 6))
    for i in range(n + 1):
        pts.append((-L / 2 + L * i / n, -T / 2 + rnd.uniform(-1.2, 1.2)))
    for i in range(n, -1, -1):
        pts.append((-L / 2 + L * i / n, T / 2 + rnd.uniform(-1.2, 1.2)))
    polygon(cr, pts)
    _fill_stroke(cr, c, shade(c, 0.55), 1.3)
    for _ in range(int(L * T / 70) + 1):
        ellipse(cr, rnd.uniform(-L / 2 + 3, L / 2 - 3), rnd.uniform(-T / 3, T / 3), rnd.uniform(1.2, 2.4),
                rnd.uniform(0.9, 1.6))
        cr.set_source_rgb(*rnd.choice([(0.62, 0.6, 0.58), (0.72, 0.68, 0.62), shade(c, 1.35)]))
        cr.fill()
    for _ in range(int(L / 60) + 1):
        x = rnd.uniform(-L / 2 + 4, L / 2 - 4)
        cr.move_to(x, -T / 2)
        cr.curve_to(x + 3, -T / 6, x - 3, T / 6, x + 2, T / 3)
        cr.set_source_rgba(*shade(c, 1.5), 0.8)
        cr.set_line_width(0.8)
        cr.stroke()


@style('kerb')
def kerb(cr, L, T, c, rnd):
    """A grass verge between two kerbs of grey stones."""
    stone = (0.78, 0.78, 0.76)
    _bar(cr, L, T)
    _fill_stroke(cr, stone, (0.45, 0.45, 0.45), 1.2)
    k = min(4.0, T * 0.22)
    rounded(cr, -L / 2 + k, -T / 2 + k, L - 2 * k, T - 2 * k, 1.5)
    cr.set_source_rgb(*c)
    cr.fill()
    for _ in range(int(L * T / 40)):
        x, y = rnd.uniform(-L / 2 + k + 1, L / 2 - k - 1), rnd.uniform(-T / 2 + k + 1, T / 2 - k - 1)
        cr.move_to(x, y)
        cr.line_to(x + 0.6, y - 2)
        cr.set_source_rgba(*shade(c, 0.7), 0.9)
        cr.set_line_width(0.6)
        cr.stroke()
    cr.set_source_rgb(0.55, 0.55, 0.53)
    cr.set_line_width(0.7)
    for x in _steps(L, 9):
        for y0, y1 in ((-T / 2, -T / 2 + k), (T / 2 - k, T / 2)):
            cr.move_to(x, y0)
            cr.line_to(x, y1)
    cr.stroke()


@style('ice')
def ice(cr, L, T, c, rnd):
    xs = [-L / 2] + _steps(L, max(T * 1.5, 14)) + [L / 2]
    for a, b in zip(xs, xs[1:]):
        rounded(cr, a + 0.4, -T / 2, b - a - 0.8, T, 2)
        _fill_stroke(cr, shade(c, rnd.uniform(1.05, 1.3)), shade(c, 0.6), 1.1)
        cr.move_to(a + (b - a) * 0.2, T * 0.2)
        cr.line_to(a + (b - a) * 0.55, -T * 0.3)
        cr.move_to(a + (b - a) * 0.45, T * 0.25)
        cr.line_to(a + (b - a) * 0.65, -T * 0.05)
        cr.set_source_rgba(1, 1, 1, 0.85)
        cr.set_line_width(1.1)
        cr.set_line_cap(1)
        cr.stroke()


@style('rock')
def rock(cr, L, T, c, rnd):
    _bar(cr, L, T * 0.8, T * 0.3)
    cr.set_source_rgb(*shade(c, 0.75))
    cr.fill()
    x = -L / 2
    while x < L / 2:
        r = min(T * rnd.uniform(0.45, 0.62), (L / 2 - x) + T * 0.2)
        cx = min(x + r, L / 2 - r * 0.8)
        pts = [(cx + r * math.cos(t) * rnd.uniform(0.8, 1.0),
                rnd.uniform(-1, 1) + r * 0.9 * math.sin(t) * rnd.uniform(0.8, 1.0))
               for t in (i * math.pi / 4 for i in range(8))]
        polygon(cr, [(px, max(-T / 2, min(T / 2, py))) for px, py in pts])
        _fill_stroke(cr, shade(c, rnd.uniform(0.9, 1.2)), shade(c, 0.5), 1.1)
        ellipse(cr, cx - r * 0.3, -r * 0.35, r * 0.3, r * 0.15)
        cr.set_source_rgba(1, 1, 1, 0.35)
        cr.fill()
        x = cx + r * 0.9
    return


@style('coral')
def coral(cr, L, T, c, rnd):
    _bar(cr, L, T, T * 0.5)
    _fill_stroke(cr, c, shade(c, 0.55), 1.2)
    for _ in range(int(L / 5) + 2):
        x = rnd.uniform(-L / 2 + T * 0.3, L / 2 - T * 0.3)
        y = rnd.uniform(-T * 0.28, T * 0.28)
        ellipse(cr, x, y, T * 0.14, T * 0.14)
        cr.set_source_rgb(*shade(c, rnd.choice([0.75, 1.25])))
        cr.fill()
    for x in _steps(L, 16):
        ellipse(cr, x, -T / 2 + 1, T * 0.22, T * 0.2)
        _fill_stroke(cr, shade(c, 1.2), shade(c, 0.55), 0.9)


@style('rope')
def rope(cr, L, T, c, rnd):
    _bar(cr, L, T * 0.7, T * 0.35)
    _fill_stroke(cr, c, shade(c, 0.5), 1.2)
    cr.save()
    _bar(cr, L, T * 0.7, T * 0.35)
    cr.clip()
    step = T * 0.45
    x = -L / 2 - T
    cr.set_source_rgba(*shade(c, 0.65), 1)
    cr.set_line_width(max(1.0, T * 0.1))
    while x < L / 2 + T:
        cr.move_to(x, T * 0.4)
        cr.line_to(x + T * 0.5, -T * 0.4)
        x += step
    cr.stroke()
    cr.restore()
    # posts hold the rope at both ends and along it
    for x in [-L / 2 + T * 0.4] + _steps(L, 80) + [L / 2 - T * 0.4]:
        rounded(cr, x - T * 0.4, -T / 2, T * 0.8, T, T * 0.2)
        _fill_stroke(cr, (0.6, 0.42, 0.26), (0.35, 0.24, 0.15), 1.1)


@style('fence')
def fence(cr, L, T, c, rnd):
    """Two rails along the wall, posts at both ends and along it."""
    for y in (-T * 0.25, T * 0.25):
        rounded(cr, -L / 2, y - T * 0.16, L, T * 0.32, 1)
        _fill_stroke(cr, c, shade(c, 0.55), 1.1)
    for x in [-L / 2 + T * 0.35] + _steps(L, 28) + [L / 2 - T * 0.35]:
        rounded(cr, x - T * 0.3, -T / 2, T * 0.6, T, T * 0.12)
        _fill_stroke(cr, shade(c, 0.9), shade(c, 0.5), 1.1)
        ellipse(cr, x, -T * 0.32, T * 0.07, T * 0.07)
        cr.set_source_rgb(*shade(c, 0.5))
        cr.fill()


@style('sandstone')
def sandstone(cr, L, T, c, rnd):
    _bar(cr, L, T)
    _fill_stroke(cr, c, shade(c, 0.6), 1.2)
    cr.set_source_rgba(*shade(c, 0.7), 1)
    cr.set_line_width(0.8)
    rows = max(1, int(round(T / 8)))
    for r in range(rows):
        y0 = -T / 2 + T * r / rows
        if r:
            cr.move_to(-L / 2, y0)
            cr.line_to(L / 2, y0)
        off = (T / rows) if r % 2 else 0
        x = -L / 2 + off + 14
        while x < L / 2:
            cr.move_to(x, y0)
            cr.line_to(x, y0 + T / rows)
            x += 16
    cr.stroke()


@style('track')
def track(cr, L, T, c, rnd):
    """Rails on sleepers, as of a ride's track."""
    for x in [-L / 2 + 2] + _steps(L, 7) + [L / 2 - 2]:
        rounded(cr, x - 1.6, -T / 2, 3.2, T, 0.8)
        _fill_stroke(cr, (0.62, 0.42, 0.28), (0.38, 0.25, 0.16), 0.7)
    for y in (-T * 0.28, T * 0.28):
        rounded(cr, -L / 2, y - T * 0.1, L, T * 0.2, T * 0.1)
        _fill_stroke(cr, c, shade(c, 0.5), 0.9)


@style('racing')
def racing(cr, L, T, c, rnd):
    """Red and white kerb stripes along a race track."""
    _bar(cr, L, T)
    _fill_stroke(cr, (0.97, 0.97, 0.95), (0.35, 0.3, 0.3), 1.2)
    cr.save()
    _bar(cr, L, T)
    cr.clip()
    x = -L / 2
    i = 0
    while x < L / 2:
        if i % 2 == 0:
            polygon(cr, [(x, -T / 2), (x + T * 0.7, -T / 2), (x + T * 0.4, T / 2), (x - T * 0.3, T / 2)])
            cr.set_source_rgb(*c)
            cr.fill()
        x += T * 0.7
        i += 1
    cr.restore()
    _bar(cr, L, T)
    cr.set_source_rgb(0.35, 0.3, 0.3)
    cr.set_line_width(1.2)
    cr.stroke()


@style('metal')
def metal(cr, L, T, c, rnd):
    _bar(cr, L, T, 2)
    _fill_stroke(cr, c, shade(c, 0.5), 1.2)
    rounded(cr, -L / 2 + 1.5, -T / 2 + 1.5, L - 3, T * 0.3, 1)
    cr.set_source_rgba(1, 1, 1, 0.35)
    cr.fill()
    for x in [-L / 2 + 3] + _steps(L, 20) + [L / 2 - 3]:
        ellipse(cr, x, T * 0.18, 0.9, 0.9)
        cr.set_source_rgb(*shade(c, 0.5))
        cr.fill()


def draw_bar(cr, pts, name, c, rnd, shadow=True):
    frame = bar_frame(pts)
    fn = STYLES.get(name, wood)
    if frame is None:
        polygon(cr, pts)
        _fill_stroke(cr, c, shade(c, 0.55), 1.4)
        return
    (cx, cy), angle, L, T = frame
    cr.save()
    cr.translate(cx, cy)
    cr.rotate(angle)
    if shadow:
        cr.save()
        cr.translate(1.4, 2.0)
        _bar(cr, L, T, min(3, T / 2))
        cr.set_source_rgba(0, 0, 0, 0.25)
        cr.fill()
        cr.restore()
    fn(cr, L, T, c, rnd)
    cr.restore()


def draw_styled_walls(cr, level, w, h, name, c, seed='walls'):
    """The level's walls in style `name`, mapped from the level's points onto a w x h picture."""
    rnd = random.Random(seed)
    cr.save()
    cr.scale(w / (level.width or w), h / (level.height or h))
    for pts in level.walls:
        draw_bar(cr, pts, name, rgb(c) if isinstance(c, str) else c, rnd)
    cr.restore()
