"""Recipes for buildings and big structures: houses, a lighthouse, a castle, a windmill, bridges,
a Ferris wheel, a spectators' stand, the little bear's home and a barn."""
import math

import cairo

from .paint import OUTLINE, capsule, ellipse, fill_stroke, line_width, polygon, rounded, shade
from .recipes import colour, recipe


def _cross(cr, cx, cy, s, lw):
    polygon(cr, [(cx - s / 6, cy - s / 2), (cx + s / 6, cy - s / 2), (cx + s / 6, cy - s / 6), (cx + s / 2, cy - s / 6),
                 (cx + s / 2, cy + s / 6), (cx + s / 6, cy + s / 6), (cx + s / 6, cy + s / 2), (cx - s / 6, cy + s / 2),
                 (cx - s / 6, cy + s / 6), (cx - s / 2, cy + s / 6), (cx - s / 2, cy - s / 6),
                 (cx - s / 6, cy - s / 6)])
    fill_stroke(cr, (0.92, 0.15, 0.18), lw * 0.6)


@recipe('house')
def house(cr, w, h, p, ctx):
    lw = line_width(w, h)
    c = colour(p, 'colour', (0.95, 0.85, 0.6))
    roof = colour(p, 'roof', (0.85, 0.3, 0.25))
    rounded(cr, w * 0.12, h * 0.42, w * 0.76, h * 0.56 - lw, 3)
    fill_stroke(cr, c, lw)
    polygon(cr, [(w * 0.04, h * 0.46), (w / 2, h * 0.05), (w * 0.96, h * 0.46)])
    fill_stroke(cr, roof, lw)
    rounded(cr, w * 0.42, h * 0.66, w * 0.16, h * 0.32 - lw, 2)
    fill_stroke(cr, (0.6, 0.38, 0.22), lw)
    for x in (0.2, 0.64):
        rounded(cr, w * x, h * 0.54, w * 0.16, h * 0.16, 2)
        fill_stroke(cr, colour(p, 'window', (0.7, 0.88, 1)), lw * 0.7)
    if p.get('cross') == '1':  # a hospital
        ellipse(cr, w / 2, h * 0.33, w * 0.12, w * 0.12)
        fill_stroke(cr, (1, 1, 1), lw * 0.7)
        _cross(cr, w / 2, h * 0.33, w * 0.16, lw)


@recipe('lighthouse')
def lighthouse(cr, w, h, p, ctx):
    lw = line_width(w, h)
    polygon(cr, [(w * 0.3, h - lw), (w * 0.7, h - lw), (w * 0.62, h * 0.25), (w * 0.38, h * 0.25)])
    fill_stroke(cr, (1, 1, 1), lw)
    cr.save()
    polygon(cr, [(w * 0.3, h - lw), (w * 0.7, h - lw), (w * 0.62, h * 0.25), (w * 0.38, h * 0.25)])
    cr.clip()
    for i in range(3):
        cr.rectangle(0, h * (0.35 + i * 0.22), w, h * 0.1)
    cr.set_source_rgb(0.9, 0.25, 0.22)
    cr.fill()
    cr.restore()
    rounded(cr, w * 0.36, h * 0.1, w * 0.28, h * 0.16, 2)
    fill_stroke(cr, (1, 0.9, 0.4), lw)
    polygon(cr, [(w * 0.32, h * 0.1), (w * 0.68, h * 0.1), (w / 2, lw)])
    fill_stroke(cr, (0.9, 0.25, 0.22), lw)
    if p.get('rock') == '1':
        # the rocks the tower stands on, out in the sea
        rocks = ((0.3, 0.93, 0.3, 0.07, 0.85), (0.72, 0.94, 0.27, 0.06, 0.8), (0.5, 0.95, 0.3, 0.05, 1.0))
        for x, y, rx, ry, f in rocks:
            ellipse(cr, w * x, h * y - lw, w * rx, h * ry)
            fill_stroke(cr, shade((0.62, 0.6, 0.58), f), lw)


@recipe('castle')
def castle(cr, w, h, p, ctx):
    lw = line_width(w, h)
    c = colour(p, 'colour', (0.95, 0.85, 0.55))
    for x in (0.08, 0.64):
        rounded(cr, w * x, h * 0.25, w * 0.28, h * 0.73, 2)
        fill_stroke(cr, c, lw)
        for k in range(3):
            cr.rectangle(w * x + k * w * 0.1, h * 0.17, w * 0.07, h * 0.1)
        fill_stroke(cr, c, lw * 0.7)
    rounded(cr, w * 0.3, h * 0.45, w * 0.4, h * 0.53, 2)
    fill_stroke(cr, shade(c, 0.95), lw)
    cr.new_sub_path()
    cr.arc(w / 2, h * 0.8, w * 0.08, math.pi, 0)
    cr.line_to(w * 0.58, h - lw)
    cr.line_to(w * 0.42, h - lw)
    cr.close_path()
    fill_stroke(cr, (0.6, 0.42, 0.25), lw * 0.7)
    polygon(cr, [(w * 0.22, h * 0.17), (w * 0.22, lw), (w * 0.36, h * 0.07)])
    fill_stroke(cr, (0.9, 0.3, 0.3), lw * 0.6)


@recipe('windmill')
def windmill(cr, w, h, p, ctx):
    """A tower mill: tapered tower with a door and a window, a cap and four lattice sails."""
    lw = line_width(w, h)
    wall = colour(p, 'colour', (0.91, 0.85, 0.69))
    roof = colour(p, 'roof', (0.75, 0.33, 0.25))
    sail = colour(p, 'sail', (0.97, 0.96, 0.92))
    hub = (w / 2, h * 0.3)
    # tower
    polygon(cr, [(w * 0.3, h * 0.34), (w * 0.7, h * 0.34), (w * 0.8, h - lw), (w * 0.2, h - lw)])
    fill_stroke(cr, wall, lw)
    rounded(cr, w * 0.42, h * 0.76, w * 0.16, h * 0.24 - lw, w * 0.07)
    fill_stroke(cr, shade(roof, 0.75), lw * 0.7)
    ellipse(cr, w / 2, h * 0.55, w * 0.07, w * 0.07)
    fill_stroke(cr, (0.7, 0.88, 1), lw * 0.6)
    # cap
    cr.move_to(w * 0.26, h * 0.36)
    cr.curve_to(w * 0.28, h * 0.16, w * 0.72, h * 0.16, w * 0.74, h * 0.36)
    cr.close_path()
    fill_stroke(cr, roof, lw)
    # sails: an X of four blades, each a lattice panel on one side of its stock
    r = min(w * 0.46, h * 0.27)
    for k in range(4):
        a = math.radians(45 + 90 * k + float(p.get('turn', 0)))
        ux, uy = math.cos(a), math.sin(a)
        vx, vy = -uy, ux
        x0, y0 = hub[0] + ux * r * 0.18, hub[1] + uy * r * 0.18
        x1, y1 = hub[0] + ux * r, hub[1] + uy * r
        bw = r * 0.28
        polygon(cr, [(x0, y0), (x1, y1), (x1 + vx * bw, y1 + vy * bw), (x0 + vx * bw * 0.8, y0 + vy * bw * 0.8)])
        fill_stroke(cr, sail, lw * 0.7)
        cr.set_source_rgba(*OUTLINE, 0.55)
        cr.set_line_width(lw * 0.4)
        for i in range(1, 4):
            t = 0.18 + (1 - 0.18) * i / 4
            sx, sy = hub[0] + ux * r * t, hub[1] + uy * r * t
            cr.move_to(sx, sy)
            cr.line_to(sx + vx * bw * (0.8 + 0.2 * i / 4), sy + vy * bw * (0.8 + 0.2 * i / 4))
        cr.stroke()
        cr.move_to(hub[0], hub[1])
        cr.line_to(x1, y1)
        cr.set_source_rgb(*shade(roof, 0.6))
        cr.set_line_width(lw)
        cr.stroke()
    ellipse(cr, hub[0], hub[1], lw * 1.4, lw * 1.4)
    fill_stroke(cr, (0.35, 0.3, 0.3), lw * 0.5)


@recipe('bridge')
def bridge(cr, w, h, p, ctx):
    """A short plank bridge with a rail on each side, running at angle=DEG (0 = left to right,
    counter-clockwise as seen); glow=1 lays a yellow light under it (the hint's highlight);
    ice=1 draws it as an ice bridge."""
    import cairo
    lw = line_width(w, h)
    angle = math.radians(float(p.get('angle', '0')))
    length = float(p.get('length', '0.92')) * max(w, h)
    width = float(p.get('width', '0.5')) * min(w, h)
    ice = p.get('ice') == '1'
    if p.get('glow') == '1':
        g = cairo.RadialGradient(w / 2, h / 2, 0, w / 2, h / 2, max(w, h) / 2)
        g.add_color_stop_rgba(0, 1, 0.95, 0.4, 0.95)
        g.add_color_stop_rgba(0.7, 1, 0.9, 0.3, 0.6)
        g.add_color_stop_rgba(1, 1, 0.9, 0.3, 0)
        cr.set_source(g)
        cr.paint()
    cr.save()
    cr.translate(w / 2, h / 2)
    cr.rotate(-angle)
    deck = (0.78, 0.9, 0.98) if ice else (0.78, 0.55, 0.32)
    planks = max(3, int(length / max(4.0, width * 0.45)))
    step = length / planks
    for i in range(planks):
        x = -length / 2 + i * step
        rounded(cr, x + step * 0.08, -width / 2, step * 0.84, width, min(step, width) * 0.2)
        fill_stroke(cr, shade(deck, 1.08 if i % 2 else 0.94), lw * 0.7)
    rail = (0.62, 0.85, 0.97) if ice else (0.55, 0.36, 0.2)
    for y in (-width / 2, width / 2):
        capsule(cr, -length / 2 - lw, y - width * 0.09, length / 2 + lw, y - width * 0.09, width * 0.12)
        fill_stroke(cr, rail, lw * 0.7)
        for x in (-length / 2, 0, length / 2):
            ellipse(cr, x, y - width * 0.09, width * 0.13, width * 0.13)
            fill_stroke(cr, shade(rail, 0.85), lw * 0.6)
    cr.restore()


@recipe('stand_front')
def stand_front(cr, w, h, p, ctx):
    """The front wall of a spectators' stand: a rail over red and white panels with a little
    pennant garland, so the spectators behind it look over it."""
    lw = line_width(w, h)
    rounded(cr, lw, h * 0.22, w - 2 * lw, h * 0.78 - lw, h * 0.12)
    fill_stroke(cr, (1, 1, 1), lw)
    cr.save()
    rounded(cr, lw, h * 0.22, w - 2 * lw, h * 0.78 - lw, h * 0.12)
    cr.clip()
    n = max(6, int(w / (h * 0.9)))
    for i in range(0, n, 2):
        cr.rectangle(lw + i * (w - 2 * lw) / n, 0, (w - 2 * lw) / n, h)
    cr.set_source_rgb(0.93, 0.3, 0.3)
    cr.fill()
    cr.restore()
    rounded(cr, lw, h * 0.22, w - 2 * lw, h * 0.78 - lw, h * 0.12)
    cr.set_source_rgba(*OUTLINE, 0.9)
    cr.set_line_width(lw)
    cr.stroke()
    # the rail on top
    rounded(cr, lw, lw, w - 2 * lw, h * 0.26, h * 0.12)
    fill_stroke(cr, (0.3, 0.5, 0.85), lw)
    # pennants hanging from the rail
    cols = ((1, 0.82, 0.2), (0.35, 0.75, 0.4), (0.3, 0.6, 0.95), (0.95, 0.55, 0.75))
    step = h * 1.4
    for i in range(int((w - 2 * lw) / step)):
        x = lw + step * (i + 0.5)
        polygon(cr, [(x - step * 0.3, h * 0.27), (x + step * 0.3, h * 0.27), (x, h * 0.62)])
        fill_stroke(cr, cols[i % len(cols)], lw * 0.6)


@recipe('ferris')
def ferris(cr, w, h, p, ctx):
    """The big wheel, open so that what lies behind it stays in sight: part=wheel (a thin rim,
    spokes and a hub, the rest see-through), part=stand (two legs up to the hub at the top
    centre), part=cabin (a little gondola hanging from a hook at its top centre, colour=)."""
    lw = line_width(w, h)
    part = p.get('part', 'wheel')
    if part == 'stand':
        top = (w / 2, lw * 2)
        for x in (w * 0.1, w * 0.9):
            capsule(cr, top[0], top[1], x, h - lw * 2, lw * 1.6)
            fill_stroke(cr, (0.55, 0.58, 0.66), lw * 0.7)
        capsule(cr, w * 0.26, h * 0.62, w * 0.74, h * 0.62, lw)
        fill_stroke(cr, (0.55, 0.58, 0.66), lw * 0.5)
        rounded(cr, w * 0.02, h - lw * 4, w * 0.96, lw * 3.5, lw)
        fill_stroke(cr, (0.45, 0.48, 0.55), lw * 0.6)
        return
    if part == 'cabin':
        c = colour(p, 'colour', (0.9, 0.3, 0.3))
        cr.move_to(w / 2, lw)
        cr.line_to(w / 2, h * 0.3)
        cr.set_source_rgba(*OUTLINE, 1)
        cr.set_line_width(lw)
        cr.stroke()
        ellipse(cr, w / 2, lw * 1.5, lw * 1.2, lw * 1.2)
        fill_stroke(cr, (0.5, 0.5, 0.55), lw * 0.5)
        # roof, body with a window, floor
        polygon(cr, [(w * 0.12, h * 0.42), (w / 2, h * 0.24), (w * 0.88, h * 0.42)])
        fill_stroke(cr, shade(c, 0.8), lw * 0.8)
        rounded(cr, w * 0.14, h * 0.4, w * 0.72, h * 0.54, w * 0.14)
        fill_stroke(cr, c, lw * 0.8)
        rounded(cr, w * 0.26, h * 0.5, w * 0.48, h * 0.22, w * 0.06)
        fill_stroke(cr, (0.8, 0.93, 1), lw * 0.5)
        return
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - lw * 3
    rim = colour(p, 'colour', (0.95, 0.4, 0.55))
    cr.set_source_rgba(*OUTLINE, 0.9)
    cr.set_line_width(lw * 0.9)
    for i in range(12):
        a = 2 * math.pi * i / 12
        cr.move_to(cx, cy)
        cr.line_to(cx + r * math.cos(a), cy + r * math.sin(a))
    cr.stroke()
    for rr, width in ((r, lw * 2.2), (r * 0.62, lw * 1.2)):
        cr.new_sub_path()
        cr.arc(cx, cy, rr, 0, 2 * math.pi)
        cr.set_source_rgba(*OUTLINE, 0.95)
        cr.set_line_width(width + lw)
        cr.stroke_preserve()
        cr.set_source_rgb(*rim)
        cr.set_line_width(width)
        cr.stroke()
    # little bulbs along the rim
    for i in range(24):
        a = 2 * math.pi * (i + 0.5) / 24
        ellipse(cr, cx + r * math.cos(a), cy + r * math.sin(a), lw * 1.1, lw * 1.1)
        fill_stroke(cr, (1, 0.9, 0.4), lw * 0.4)
    ellipse(cr, cx, cy, r * 0.12, r * 0.12)
    fill_stroke(cr, (0.6, 0.62, 0.7), lw)


@recipe('bear_home')
def bear_home(cr, w, h, p, ctx):
    """The little bear's home, made for the sprites laid over it (points from the bottom left, y
    up): a tower on the left whose open window at (18, 34..66) frames the mother's head at
    (18, 54) and lets her hand at (0, 37) wave out of it; the main house on the right with a
    window at (93, 30) that the house light makes shine."""
    lw = line_width(w, h)
    wall = colour(p, 'colour', (0.98, 0.86, 0.62))
    roof = colour(p, 'roof', (0.86, 0.3, 0.25))

    def box(x0, y0, x1, y1, r=1.5):  # y up, like the sprites' positions
        rounded(cr, x0, h - y1, x1 - x0, y1 - y0, r)

    # main house: walls, door, lit-up window, pitched roof
    box(36, lw / 2, 108, 40)
    fill_stroke(cr, wall, lw)
    box(62, lw / 2, 78, 26)
    fill_stroke(cr, (0.6, 0.38, 0.22), lw)
    box(85, 23, 101, 37)
    fill_stroke(cr, (0.7, 0.88, 1), lw * 0.7)
    polygon(cr, [(30, h - 38), (72, h - 68), (112, h - 38)])
    fill_stroke(cr, roof, lw)
    # the tower, its cap, and the open window with a warm room behind it
    box(2, lw / 2, 36, 68)
    fill_stroke(cr, shade(wall, 0.95), lw)
    polygon(cr, [(0, h - 67), (19, h - 74 + lw / 2), (38, h - 67)])
    fill_stroke(cr, roof, lw)
    box(5, 34, 31, 62, 3)
    fill_stroke(cr, (0.5, 0.3, 0.2), lw * 0.8)
    rounded(cr, 3, h - 35, 30, 4, 1.5)  # the sill
    fill_stroke(cr, (0.92, 0.92, 0.9), lw * 0.7)
    # grass under the house
    rounded(cr, 0, h - 4, w, 4, 2)
    fill_stroke(cr, (0.35, 0.75, 0.4), lw * 0.6)


@recipe('barn')
def barn(cr, w, h, p, ctx):
    """A red barn with its big door open (see-through), so whatever stands in the doorway shows."""
    lw = line_width(w, h)
    red, white = (0.78, 0.25, 0.2), (1, 1, 1)
    polygon(cr, [(lw, h * 0.42), (w * 0.5, lw), (w - lw, h * 0.42)])
    fill_stroke(cr, (0.55, 0.2, 0.18), lw)
    rounded(cr, w * 0.06, h * 0.38, w * 0.88, h * 0.62 - lw, 2)
    fill_stroke(cr, red, lw)
    ellipse(cr, w * 0.5, h * 0.27, w * 0.07, w * 0.07)
    fill_stroke(cr, (1, 0.92, 0.6), lw * 0.6)
    # the open door, bottom left: a white frame around the dim inside, which lets through
    # (darkened) whatever stands behind the barn in the doorway
    dx0, dx1, dy0 = w * 0.17, w * 0.53, h * 0.54
    rounded(cr, dx0 - lw * 1.5, dy0 - lw * 1.5, dx1 - dx0 + lw * 3, h - dy0 + lw * 1.5, 2)
    fill_stroke(cr, white, lw)
    cr.save()
    cr.set_operator(cairo.OPERATOR_SOURCE)
    cr.rectangle(dx0, dy0, dx1 - dx0, h - dy0)
    cr.set_source_rgba(0.22, 0.1, 0.06, 0.5)
    cr.fill()
    cr.restore()
    # a shut window with its white cross, right
    rounded(cr, w * 0.62, h * 0.56, w * 0.24, h * 0.24, 2)
    fill_stroke(cr, white, lw)
    cr.set_source_rgba(*red, 1)
    cr.set_line_width(lw)
    cr.move_to(w * 0.62, h * 0.56)
    cr.line_to(w * 0.86, h * 0.8)
    cr.move_to(w * 0.86, h * 0.56)
    cr.line_to(w * 0.62, h * 0.8)
    cr.stroke()
