"""Recipes for small objects and props: balls, flames, books, balloons, notes, gems, a web,
lamps, swim rings, umbrellas, flags and a lighthouse's beam."""
import math

import cairo

from .paint import OUTLINE, ellipse, fill_stroke, line_width, polygon, rounded, star_path
from .recipes import colour, recipe, RECIPES


def _named_object(cr, w, h, p, ctx):
    return RECIPES['blob'](cr, w, h, p, ctx)


@recipe('ball')
def ball(cr, w, h, p, ctx):
    """A football: white with dark patches."""
    lw = line_width(w, h)
    r = min(w, h) / 2 - lw
    ellipse(cr, w / 2, h / 2, r, r)
    fill_stroke(cr, colour(p, 'colour', (1, 1, 1)), lw)
    cr.save()
    ellipse(cr, w / 2, h / 2, r, r)
    cr.clip()

    def pent(cx, cy, s):
        polygon(cr, [(cx + s * math.cos(a), cy + s * math.sin(a))
                     for a in [-math.pi / 2 + i * 2 * math.pi / 5 for i in range(5)]])
    pent(w / 2, h / 2, r * 0.38)
    for i in range(5):
        a = -math.pi / 2 + i * 2 * math.pi / 5
        pent(w / 2 + r * 0.95 * math.cos(a), h / 2 + r * 0.95 * math.sin(a), r * 0.3)
    cr.set_source_rgb(0.2, 0.2, 0.25)
    cr.fill()
    cr.restore()


@recipe('flame')
def flame(cr, w, h, p, ctx):
    """Candle flames in a row with a warm glow; phase=1 is the other frame of the flicker: each
    flame leans the other way and changes height."""
    n = int(p.get('count', 3))
    ph = 1 if p.get('phase') == '1' else -1
    for i in range(n):
        cx = w * (i + 0.5) / n
        s = w / n * 0.42
        up = 1 if (i % 2 == 0) == (ph > 0) else 0.78  # frame to frame, neighbours swap heights
        top = h - 1 - (h - 2) * up
        lean = ph * s * 0.45 * (1 if i % 2 else -1)
        glow = cairo.RadialGradient(cx, h * 0.6, 0, cx, h * 0.6, s * 1.5)
        glow.add_color_stop_rgba(0, 1, 0.85, 0.4, 0.55)
        glow.add_color_stop_rgba(1, 1, 0.7, 0.2, 0)
        cr.set_source(glow)
        cr.arc(cx, h * 0.6, s * 1.5, 0, 2 * math.pi)
        cr.fill()
        cr.move_to(cx, h - 1)
        cr.curve_to(cx - s * 0.8, h - 1, cx - s * 0.7, h * 0.45, cx + lean, top)
        cr.curve_to(cx + s * 0.7, h * 0.45, cx + s * 0.8, h - 1, cx, h - 1)
        cr.set_source_rgba(1, 0.55, 0.1, 1)
        cr.fill_preserve()
        cr.set_source_rgba(0.8, 0.3, 0.05, 0.9)
        cr.set_line_width(0.8)
        cr.stroke()
        ellipse(cr, cx + lean * 0.3, h * 0.72, s * 0.32, h * 0.18)
        cr.set_source_rgba(1, 0.95, 0.6, 1)
        cr.fill()


@recipe('book')
def book(cr, w, h, p, ctx):
    """An open book; page=1..5 turns a page across it."""
    lw = line_width(w, h)
    page = int(p.get('page', 1))
    c = colour(p, 'colour', (0.3, 0.5, 0.9))
    rounded(cr, lw, h * 0.1, w - 2 * lw, h * 0.85, 3)
    fill_stroke(cr, c, lw)
    for side in (-1, 1):
        cr.move_to(w / 2, h * 0.22)
        cr.curve_to(w / 2 + side * w * 0.2, h * 0.12, w / 2 + side * w * 0.35, h * 0.16, w / 2 + side * w * 0.44,
                    h * 0.18)
        cr.line_to(w / 2 + side * w * 0.44, h * 0.86)
        cr.curve_to(w / 2 + side * w * 0.3, h * 0.8, w / 2 + side * w * 0.15, h * 0.82, w / 2, h * 0.9)
        cr.close_path()
        fill_stroke(cr, (1, 0.98, 0.92), lw * 0.7)
    if 1 < page < 5:
        t = (page - 1) / 4  # the turning page sweeps from right to left
        x = w / 2 + (1 - 2 * t) * w * 0.42
        cr.move_to(w / 2, h * 0.22)
        cr.line_to(x, h * 0.08)
        cr.line_to(x, h * 0.8)
        cr.line_to(w / 2, h * 0.9)
        cr.close_path()
        fill_stroke(cr, (1, 1, 0.96), lw * 0.7)
    if page >= 5:
        # the turned page shows a new picture on the right
        star_path(cr, w * 0.72, h * 0.36, h * 0.13, h * 0.06)
        fill_stroke(cr, (1, 0.8, 0.2), lw * 0.6)
    cr.set_source_rgba(*OUTLINE, 0.35)
    cr.set_line_width(lw * 0.5)
    for side in (-1, 1):
        for i in range(2 if page >= 5 and side > 0 else 0, 4):
            y = h * (0.35 + i * 0.12)
            cr.move_to(w / 2 + side * w * 0.08, y)
            cr.line_to(w / 2 + side * w * 0.36, y)
    cr.stroke()


@recipe('balloon')
def balloon(cr, w, h, p, ctx):
    lw = line_width(w, h)
    c = colour(p, 'colour', (1, 0.4, 0.5))
    cr.move_to(w / 2, h * 0.72)
    cr.curve_to(w * 0.4, h * 0.82, w * 0.6, h * 0.9, w / 2, h - lw)
    cr.set_source_rgba(*OUTLINE, 0.8)
    cr.set_line_width(lw * 0.6)
    cr.stroke()
    ellipse(cr, w / 2, h * 0.38, w / 2 - lw, h * 0.36)
    fill_stroke(cr, c, lw)
    polygon(cr, [(w * 0.44, h * 0.76), (w * 0.56, h * 0.76), (w / 2, h * 0.72)])
    fill_stroke(cr, c, lw * 0.6)
    ellipse(cr, w * 0.36, h * 0.24, w * 0.1, h * 0.08)
    cr.set_source_rgba(1, 1, 1, 0.5)
    cr.fill()


@recipe('note')
def note(cr, w, h, p, ctx):
    """A music note."""
    lw = line_width(w, h)
    c = colour(p, 'colour', (0.35, 0.35, 0.85))
    ellipse(cr, w * 0.32, h * 0.78, w * 0.22, h * 0.15)
    fill_stroke(cr, c, lw)
    rounded(cr, w * 0.48, h * 0.12, w * 0.08, h * 0.66, 1)
    fill_stroke(cr, c, lw * 0.8)
    cr.move_to(w * 0.54, h * 0.12)
    cr.curve_to(w * 0.8, h * 0.2, w * 0.9, h * 0.35, w * 0.8, h * 0.5)
    cr.curve_to(w * 0.8, h * 0.38, w * 0.7, h * 0.3, w * 0.56, h * 0.3)
    fill_stroke(cr, c, lw * 0.8)


@recipe('gem')
def gem(cr, w, h, p, ctx):
    lw = line_width(w, h)
    c = colour(p, 'colour', (0.55, 0.85, 1))
    polygon(cr, [(w * 0.25, h * 0.1), (w * 0.75, h * 0.1), (w - lw, h * 0.38), (w / 2, h - lw), (lw, h * 0.38)])
    fill_stroke(cr, c, lw)
    polygon(cr, [(w * 0.25, h * 0.1), (w * 0.75, h * 0.1), (w * 0.62, h * 0.38), (w * 0.38, h * 0.38)])
    cr.set_source_rgba(1, 1, 1, 0.45)
    cr.fill()


@recipe('web')
def web(cr, w, h, p, ctx):
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 1
    cr.set_source_rgba(0.95, 0.95, 1, 0.95)
    cr.set_line_width(max(0.8, r * 0.03))
    for i in range(8):
        a = i * math.pi / 4
        cr.move_to(cx, cy)
        cr.line_to(cx + r * math.cos(a), cy + r * math.sin(a))
    for k in range(1, 5):
        rr = r * k / 4.5
        for i in range(9):
            a = i * math.pi / 4
            x, y = cx + rr * math.cos(a), cy + rr * math.sin(a)
            cr.line_to(x, y) if i else cr.move_to(x, y)
    cr.stroke()
    cr.set_source_rgba(0.4, 0.4, 0.5, 0.6)
    cr.set_line_width(max(0.5, r * 0.012))
    cr.stroke()


@recipe('lamp')
def lamp(cr, w, h, p, ctx):
    """A street lamp; on=1 lights it."""
    lw = line_width(w, h)
    on = p.get('on') == '1'
    if on:
        import cairo
        g = cairo.RadialGradient(w / 2, h * 0.22, 0, w / 2, h * 0.22, w / 2)
        g.add_color_stop_rgba(0, 1, 0.95, 0.5, 0.9)
        g.add_color_stop_rgba(1, 1, 0.95, 0.5, 0)
        cr.set_source(g)
        cr.paint()
    rounded(cr, w * 0.45, h * 0.3, w * 0.1, h * 0.68, 2)
    fill_stroke(cr, (0.35, 0.4, 0.5), lw)
    polygon(cr, [(w * 0.3, h * 0.32), (w * 0.7, h * 0.32), (w * 0.62, h * 0.1), (w * 0.38, h * 0.1)])
    fill_stroke(cr, (1, 0.92, 0.45) if on else (0.75, 0.8, 0.85), lw)


@recipe('swim_ring')
def swim_ring(cr, w, h, p, ctx):
    """A rubber swim ring seen from the front and a little above, worn round the middle: the
    front half of the ring, with coloured bands."""
    lw = line_width(w, h)
    c = colour(p, 'colour', (1.0, 0.82, 0.25))
    band = colour(p, 'band', (0.95, 0.35, 0.35))
    cx, cy, rx, ry = w / 2, h * 0.42, w / 2 - lw, h * 0.4
    # the front half: the outer rim below, the inner rim (where the body goes in) above
    cr.move_to(cx - rx, cy)
    cr.curve_to(cx - rx, cy + ry * 1.5, cx + rx, cy + ry * 1.5, cx + rx, cy)
    cr.curve_to(cx + rx * 0.7, cy - ry * 0.2, cx - rx * 0.7, cy - ry * 0.2, cx - rx, cy)
    cr.close_path()
    fill_stroke(cr, c, lw)
    cr.save()
    cr.move_to(cx - rx, cy)
    cr.curve_to(cx - rx, cy + ry * 1.5, cx + rx, cy + ry * 1.5, cx + rx, cy)
    cr.curve_to(cx + rx * 0.7, cy - ry * 0.2, cx - rx * 0.7, cy - ry * 0.2, cx - rx, cy)
    cr.close_path()
    cr.clip()
    for x in (0.22, 0.5, 0.78):
        cr.rectangle(w * x - w * 0.07, 0, w * 0.14, h)
    cr.set_source_rgb(*band)
    cr.fill()
    cr.restore()
    ellipse(cr, cx - rx * 0.45, cy + ry * 0.45, rx * 0.12, ry * 0.12)
    cr.set_source_rgba(1, 1, 1, 0.6)
    cr.fill()


@recipe('umbrella')
def umbrella(cr, w, h, p, ctx):
    lw = line_width(w, h)
    rounded(cr, w * 0.48, h * 0.3, w * 0.04, h * 0.68, 1)
    fill_stroke(cr, (0.6, 0.45, 0.3), lw * 0.6)
    cr.move_to(lw, h * 0.4)
    cr.curve_to(w * 0.1, -h * 0.05, w * 0.9, -h * 0.05, w - lw, h * 0.4)
    cr.close_path()
    fill_stroke(cr, colour(p, 'colour', (0.95, 0.35, 0.35)), lw)
    for x in (0.3, 0.7):
        cr.move_to(w * x, h * 0.4)
        cr.curve_to(w * x, h * 0.2, w / 2, h * 0.05, w / 2, h * 0.05)
    cr.set_source_rgba(1, 1, 1, 0.7)
    cr.set_line_width(lw)
    cr.stroke()


@recipe('flag')
def flag(cr, w, h, p, ctx):
    """A chequered finish banner."""
    lw = line_width(w, h)
    rounded(cr, lw, lw, w - 2 * lw, h - 2 * lw, 2)
    fill_stroke(cr, (1, 1, 1), lw)
    cr.save()
    rounded(cr, lw, lw, w - 2 * lw, h - 2 * lw, 2)
    cr.clip()
    s = (h - 2 * lw) / 2
    for j in range(2):
        for i in range(int(w / s) + 1):
            if (i + j) % 2:
                cr.rectangle(lw + i * s, lw + j * s, s, s)
    cr.set_source_rgb(0.15, 0.15, 0.18)
    cr.fill()
    cr.restore()


@recipe('beam')
def beam(cr, w, h, p, ctx):
    """A lighthouse's light: two cones of light widening from the lamp at the centre."""
    import cairo
    c = colour(p, 'colour', (1, 0.95, 0.63))
    for s in (-1, 1):
        g = cairo.LinearGradient(w / 2, 0, w / 2 + s * w / 2, 0)
        g.add_color_stop_rgba(0, *c, 0.95)
        g.add_color_stop_rgba(1, *c, 0.15)
        cr.move_to(w / 2, h / 2 - h * 0.12)
        cr.line_to(w / 2 + s * w / 2, 0)
        cr.line_to(w / 2 + s * w / 2, h)
        cr.line_to(w / 2, h / 2 + h * 0.12)
        cr.close_path()
        cr.set_source(g)
        cr.fill()
    ellipse(cr, w / 2, h / 2, h * 0.3, h * 0.3)
    cr.set_source_rgba(1, 1, 0.85, 1)
    cr.fill()
