"""Recipes for plants, fruit, the sun and planets, water and waves."""
import math
import random

import cairo

from .paint import (OUTLINE, capsule, ellipse, eye, fill_stroke, line_width, polygon, rgb, rounded,
                    shade, smile)
from .recipes import colour, recipe


TREE_GREEN = (0.36, 0.72, 0.32)  # the crowns of every drawn tree


@recipe('tree')
def tree(cr, w, h, p, ctx):
    lw = line_width(w, h)
    c = colour(p, 'colour', TREE_GREEN)
    kind = p.get('type', 'round')
    rounded(cr, w * 0.44, h * 0.5, w * 0.12, h * 0.48 - lw, w * 0.04)
    fill_stroke(cr, (0.55, 0.36, 0.22), lw)
    if kind == 'pine':
        for i in range(3):
            y0 = h * (0.05 + i * 0.2)
            polygon(cr, [(w / 2, y0), (w * (0.2 - i * 0.05), y0 + h * 0.35), (w * (0.8 + i * 0.05), y0 + h * 0.35)])
            fill_stroke(cr, shade(c, 0.85 + i * 0.05), lw)
        return
    if kind == 'palm':
        for a in (-2.6, -2.0, -1.2, -0.5, 0.1):
            cr.move_to(w / 2, h * 0.25)
            cr.curve_to(w / 2 + w * 0.2 * math.cos(a), h * 0.25 + h * 0.2 * math.sin(a),
                        w / 2 + w * 0.45 * math.cos(a), h * 0.3 + h * 0.25 * math.sin(a) + h * 0.15,
                        w / 2 + w * 0.48 * math.cos(a), h * 0.35 + h * 0.2 * math.sin(a) + h * 0.2)
        cr.set_source_rgb(*c)
        cr.set_line_width(min(w, h) * 0.1)
        cr.stroke()
        return
    for x, y, r in ((0.5, 0.28, 0.3), (0.3, 0.42, 0.22), (0.7, 0.42, 0.22), (0.5, 0.45, 0.24)):
        ellipse(cr, w * x, h * y, w * r, h * r * 0.9)
    fill_stroke(cr, c, lw)
    for x, y in ((0.4, 0.22), (0.62, 0.35), (0.32, 0.46)):
        ellipse(cr, w * x, h * y, w * 0.06, h * 0.04)
        cr.set_source_rgba(1, 1, 1, 0.3)
        cr.fill()
    if p.get('fruit'):
        fc = rgb(p['fruit'])
        for x, y in ((0.35, 0.3), (0.6, 0.22), (0.7, 0.45), (0.45, 0.5), (0.25, 0.5)):
            ellipse(cr, w * x, h * y, min(w, h) * 0.05, min(w, h) * 0.05)
            fill_stroke(cr, fc, lw * 0.5)


def standing_tree(cr, cx, cy, r, base, lw, c=TREE_GREEN):
    """A round-crowned tree: the crown (about radius r) centred on (cx, cy), the trunk down to
    height base (y down)."""
    tw = r * 0.34
    rounded(cr, cx - tw / 2, cy, tw, base - cy, tw * 0.3)
    fill_stroke(cr, (0.55, 0.36, 0.22), lw)
    # outline the crown as one shape: stroke every lobe twice as wide, then fill them all over it
    lobes = ((0, -0.2, 0.78), (-0.45, 0.18, 0.58), (0.45, 0.18, 0.58), (0, 0.3, 0.66))
    for dx, dy, k in lobes:
        ellipse(cr, cx + dx * r, cy + dy * r, k * r, k * r)
    fill_stroke(cr, None, lw * 2)
    for dx, dy, k in lobes:
        ellipse(cr, cx + dx * r, cy + dy * r, k * r, k * r)
    fill_stroke(cr, c, 0)
    # a lighter lobe edge inside the crown, so it does not read as one flat disc
    for dx, dy, k in lobes[1:3]:
        cr.new_path()
        cr.arc(cx + dx * r, cy + dy * r, k * r * 0.92, math.pi * 1.1, math.pi * 1.6)
        cr.set_source_rgba(*shade(c, 0.85), 0.9)
        cr.set_line_width(lw * 0.8)
        cr.stroke()
    for dx, dy in ((-0.3, -0.5), (0.35, -0.1), (-0.5, 0.25)):
        ellipse(cr, cx + dx * r, cy + dy * r, r * 0.12, r * 0.08)
        cr.set_source_rgba(1, 1, 1, 0.3)
        cr.fill()


def tree_list(text):
    """"CX,CY,R,BASE;..." -> [(cx, cy, r, base), ...]"""
    return [tuple(float(v) for v in item.split(',')) for item in filter(None, text.split(';'))]


@recipe('tree_group')
def tree_group(cr, w, h, p, ctx):
    """Trees standing together, drawn back to front: trees="CX,CY,R,BASE;..." in points of the
    picture (y down), crown centre, crown radius and the foot of the trunk."""
    lw = line_width(w, h)
    c = colour(p, 'colour', TREE_GREEN)
    for cx, cy, r, base in tree_list(p.get('trees', '')):
        standing_tree(cr, cx, cy, r, base, lw, c)


@recipe('flower')
def flower(cr, w, h, p, ctx):
    lw = line_width(w, h)
    c = colour(p, 'colour', (0.95, 0.4, 0.55))
    cr.move_to(w / 2, h * 0.45)
    cr.line_to(w / 2, h - lw)
    cr.set_source_rgb(0.3, 0.65, 0.3)
    cr.set_line_width(max(1.5, w * 0.08))
    cr.stroke()
    ellipse(cr, w * 0.65, h * 0.75, w * 0.15, h * 0.06)
    fill_stroke(cr, (0.4, 0.75, 0.35), lw * 0.6)
    r = min(w, h * 0.5) * 0.22
    for i in range(6):
        a = i * math.pi / 3
        ellipse(cr, w / 2 + r * math.cos(a), h * 0.3 + r * math.sin(a), r * 0.8, r * 0.8)
        fill_stroke(cr, c, lw * 0.7)
    ellipse(cr, w / 2, h * 0.3, r * 0.7, r * 0.7)
    fill_stroke(cr, (1, 0.85, 0.25), lw * 0.7)


@recipe('grass')
def grass(cr, w, h, p, ctx):
    c = colour(p, 'colour', (0.4, 0.75, 0.3))
    n = max(3, int(w / 6))
    for i in range(n):
        x = w * (i + 0.5) / n
        cr.move_to(x - w / n * 0.4, h)
        cr.line_to(x + (w / n) * (0.3 if i % 2 else -0.3), h * (0.05 + 0.3 * (i % 3) / 2))
        cr.line_to(x + w / n * 0.4, h)
        cr.close_path()
    fill_stroke(cr, c, line_width(w, h) * 0.6)


FRUIT = {'apple': '#e84a3c', 'orange': '#f8a030', 'banana': '#ffe060', 'pineapple': '#f5c040',
         'mangosteen': '#7a3a6a', 'watermelon': '#48a848', 'lollipop': '#ff6aa0', 'honey': '#f0b030',
         'cake': '#f8c8d8', 'cheese': '#ffd84a', 'fish': '#6ab0e0', 'meat': '#d86050', 'bone': '#f4eee0'}


# The kinds the fruit recipe has a drawing of (the round fruits share one); others fall back to it.
DRAWN_FOOD = ('apple', 'orange', 'mangosteen', 'banana', 'bone', 'lollipop', 'watermelon', 'cake', 'pineapple')


@recipe('fruit')
def fruit(cr, w, h, p, ctx):
    kind = p.get('type', 'apple')
    if kind not in DRAWN_FOOD and ctx is not None:
        ctx.placeholder = True  # drawn as a plain round fruit: the checker counts it as unfinished
    c = colour(p, 'colour', rgb(FRUIT.get(kind, '#e84a3c')))
    lw = line_width(w, h)
    if kind == 'banana':
        cr.move_to(w * 0.1, h * 0.3)
        cr.curve_to(w * 0.2, h * 0.95, w * 0.8, h * 0.95, w * 0.92, h * 0.2)
        cr.curve_to(w * 0.7, h * 0.65, w * 0.3, h * 0.65, w * 0.1, h * 0.3)
        fill_stroke(cr, c, lw)
        return
    if kind == 'bone':
        capsule(cr, w * 0.25, h / 2, w * 0.75, h / 2, h * 0.16)
        fill_stroke(cr, c, lw)
        for x in (0.15, 0.85):
            for y in (0.35, 0.65):
                ellipse(cr, w * x, h * y, h * 0.18, h * 0.18)
                fill_stroke(cr, c, lw)
        capsule(cr, w * 0.25, h / 2, w * 0.75, h / 2, h * 0.16)
        fill_stroke(cr, c, 0)
        return
    if kind == 'lollipop':
        cr.move_to(w / 2, h * 0.5)
        cr.line_to(w / 2, h - lw)
        cr.set_source_rgb(0.95, 0.95, 0.95)
        cr.set_line_width(w * 0.08)
        cr.stroke()
        ellipse(cr, w / 2, h * 0.32, w * 0.4, h * 0.3)
        fill_stroke(cr, c, lw)
        return
    if kind == 'watermelon':
        cr.move_to(lw, h * 0.3)
        cr.arc_negative(w / 2, h * 0.3, w / 2 - lw, math.pi, 0)
        cr.close_path()
        cr.new_path()
        cr.arc(w / 2, h * 0.25, w / 2 - lw, 0, math.pi)
        cr.close_path()
        fill_stroke(cr, (0.95, 0.35, 0.4), lw)
        cr.arc(w / 2, h * 0.25, w / 2 - lw, 0, math.pi)
        cr.set_source_rgb(*c)
        cr.set_line_width(h * 0.1)
        cr.stroke()
        return
    if kind == 'cake':
        rounded(cr, w * 0.1, h * 0.4, w * 0.8, h * 0.55, 4)
        fill_stroke(cr, c, lw)
        rounded(cr, w * 0.1, h * 0.4, w * 0.8, h * 0.14, 4)
        fill_stroke(cr, (1, 1, 1), lw)
        ellipse(cr, w / 2, h * 0.3, w * 0.07, w * 0.07)
        fill_stroke(cr, (0.9, 0.2, 0.25), lw)
        return
    ellipse(cr, w / 2, h * 0.55, w * 0.42, h * 0.4)
    fill_stroke(cr, c, lw)
    if kind == 'pineapple':
        cr.set_source_rgba(*shade(c, 0.6), 1)
        cr.set_line_width(lw * 0.6)
        for i in range(-3, 4):
            cr.move_to(w / 2 + i * w * 0.12 - w * 0.3, h * 0.2)
            cr.line_to(w / 2 + i * w * 0.12 + w * 0.3, h * 0.95)
        cr.stroke()
        for a in (-0.5, 0, 0.5):
            polygon(cr, [(w / 2 - w * 0.06, h * 0.18), (w / 2 + w * 0.3 * math.sin(a), 0),
                         (w / 2 + w * 0.06, h * 0.18)])
            fill_stroke(cr, (0.3, 0.7, 0.3), lw * 0.6)
        return
    cr.move_to(w / 2, h * 0.2)
    cr.line_to(w * 0.55, h * 0.05)
    cr.set_source_rgb(0.45, 0.3, 0.2)
    cr.set_line_width(lw)
    cr.stroke()
    ellipse(cr, w * 0.66, h * 0.12, w * 0.12, h * 0.06)
    fill_stroke(cr, (0.35, 0.72, 0.3), lw * 0.6)
    ellipse(cr, w * 0.36, h * 0.4, w * 0.08, h * 0.1)
    cr.set_source_rgba(1, 1, 1, 0.4)
    cr.fill()


@recipe('basket')
def basket(cr, w, h, p, ctx):
    lw = line_width(w, h)
    if p.get('fruit'):
        kind = p['fruit']
        for i, x in enumerate((0.3, 0.5, 0.7)):
            cr.save()
            cr.translate(w * x - w * 0.16, h * 0.1 + (i % 2) * h * 0.05)
            fruit(cr, w * 0.32, h * 0.4, {'type': kind}, ctx)
            cr.restore()
    polygon(cr, [(w * 0.08, h * 0.42), (w * 0.92, h * 0.42), (w * 0.8, h - lw), (w * 0.2, h - lw)])
    fill_stroke(cr, (0.8, 0.58, 0.32), lw)
    cr.set_source_rgba(*OUTLINE, 0.4)
    cr.set_line_width(lw * 0.6)
    for i in range(1, 4):
        y = h * 0.42 + (h * 0.58) * i / 4
        cr.move_to(w * 0.12, y)
        cr.line_to(w * 0.88, y)
    cr.stroke()


@recipe('sun')
def sun(cr, w, h, p, ctx):
    lw = line_width(w, h)
    c = colour(p, 'colour', (1, 0.84, 0.25))
    r = min(w, h) * 0.3
    for i in range(12):
        a = i * math.pi / 6
        polygon(cr, [(w / 2 + r * 1.1 * math.cos(a - 0.15), h / 2 + r * 1.1 * math.sin(a - 0.15)),
                     (w / 2 + r * 1.6 * math.cos(a), h / 2 + r * 1.6 * math.sin(a)),
                     (w / 2 + r * 1.1 * math.cos(a + 0.15), h / 2 + r * 1.1 * math.sin(a + 0.15))])
        fill_stroke(cr, (1, 0.7, 0.2), lw * 0.6)
    ellipse(cr, w / 2, h / 2, r, r)
    fill_stroke(cr, c, lw)
    if p.get('face', '1') == '1':
        eye(cr, w / 2 - r * 0.35, h / 2 - r * 0.1, r * 0.15)
        eye(cr, w / 2 + r * 0.35, h / 2 - r * 0.1, r * 0.15)
        smile(cr, w / 2, h / 2 + r * 0.3, r * 0.3, lw)


@recipe('planet')
def planet(cr, w, h, p, ctx):
    lw = line_width(w, h)
    kind = p.get('type', 'earth')
    r = min(w, h) / 2 - lw
    if kind == 'moon':
        ellipse(cr, w / 2, h / 2, r, r)
        fill_stroke(cr, (0.9, 0.9, 0.85), lw)
        for x, y, rr in ((-0.3, -0.2, 0.2), (0.3, 0.2, 0.15), (0.05, 0.45, 0.1)):
            ellipse(cr, w / 2 + x * r, h / 2 + y * r, rr * r, rr * r)
            fill_stroke(cr, (0.75, 0.75, 0.72), lw * 0.5)
        return
    ellipse(cr, w / 2, h / 2, r, r)
    fill_stroke(cr, (0.35, 0.6, 0.95), lw)
    for x, y, rx, ry in ((-0.3, -0.3, 0.35, 0.25), (0.35, 0.2, 0.3, 0.35), (-0.2, 0.45, 0.25, 0.15)):
        ellipse(cr, w / 2 + x * r, h / 2 + y * r, rx * r, ry * r)
        cr.set_source_rgb(0.4, 0.75, 0.35)
        cr.fill()


def falling_water(cr, x, y, w, h, blue, period=None):
    """A sheet of falling water in the w x h box at (x, y): white streaks that sway down it, darker
    at the sides; the streaks repeat every `period` points down (default h: the box tiles)."""
    period = period or h
    cr.rectangle(x, y, w, h)
    cr.set_source_rgb(*blue)
    cr.fill()
    streaks = ((0.12, 0.05, 0.5, 0.0), (0.27, 0.09, 0.85, 1.3), (0.43, 0.05, 0.6, 2.1),
               (0.57, 0.1, 0.9, 3.4), (0.74, 0.06, 0.7, 4.4), (0.88, 0.08, 0.8, 5.2))
    steps = max(2, int(round(24 * h / period)))
    for x0, width, alpha, phase in streaks:
        for k in range(steps + 1):
            t = h * k / steps
            sx = x + w * x0 + min(w, period * 1.25) * 0.035 * math.sin(2 * math.pi * t / period + phase)
            (cr.line_to if k else cr.move_to)(sx, y + t)
        cr.set_source_rgba(1, 1, 1, alpha)
        cr.set_line_width(w * width)
        cr.set_line_cap(0)
        cr.stroke()
    for edge, sx in ((x, 1), (x + w, -1)):
        g = cairo.LinearGradient(edge, 0, edge + sx * w * 0.22, 0)
        g.add_color_stop_rgba(0, *shade(blue, 0.75), 0.8)
        g.add_color_stop_rgba(1, *shade(blue, 0.75), 0)
        cr.rectangle(x, y, w, h)
        cr.set_source(g)
        cr.fill()


def foam(cr, x, y, w, h, blue, lw, rnd):
    """White foam at the foot of falling water in the w x h box at (x, y), a few drops thrown up."""
    rmax = h * 0.28
    puffs = [(x + lw + rmax + (w - 2 * (lw + rmax)) * i / 6 + rnd.uniform(-1, 1), y + h * rnd.uniform(0.62, 0.72),
              h * rnd.uniform(0.2, 0.28)) for i in range(7)]
    for px, py, r in puffs:
        ellipse(cr, px, py, r, r * 0.85)
    fill_stroke(cr, None, lw * 2)
    for px, py, r in puffs:
        ellipse(cr, px, py, r, r * 0.85)
    fill_stroke(cr, (1, 1, 1), 0)
    for px, py, r in puffs[1:-1:2]:
        ellipse(cr, px, py + r * 0.3, r * 0.5, r * 0.3)
        cr.set_source_rgba(*shade(blue, 1.5), 0.8)
        cr.fill()
    for i in range(5):
        px = x + w * (0.15 + 0.7 * i / 4) + rnd.uniform(-2, 2)
        py = y + h * rnd.uniform(0.12, 0.35)
        r = h * rnd.uniform(0.06, 0.09)
        ellipse(cr, px, py, r * 0.8, r)
        fill_stroke(cr, (0.85, 0.95, 1), lw * 0.6)


@recipe('water')
def water(cr, w, h, p, ctx):
    """Water: kind=wave (a curling wave), fall (a waterfall), splash, puddle."""
    lw = line_width(w, h)
    kind = p.get('kind', 'wave')
    blue = colour(p, 'colour', (0.35, 0.65, 0.95))
    if kind == 'fall':
        # A band of falling water that repeats from its bottom to its top (the scene slides two
        # copies down one after the other).
        falling_water(cr, 0, 0, w, h, blue)
        return
    if kind == 'splash':
        foam(cr, 0, 0, w, h, blue, lw, random.Random(ctx.frame.name if ctx else 'splash'))
        return
    if kind == 'sea':
        # a full-width strip of open water for the sliding wave strips: plain at its top and
        # bottom rows so stacked strips join without a seam, crests in between
        cr.rectangle(0, 0, w, h)
        cr.set_source_rgb(*blue)
        cr.fill()
        rnd = random.Random(ctx.frame.name if ctx else 'sea')
        for i in range(int(w / 40)):
            x, y = (i + rnd.uniform(0.1, 0.6)) * 40, rnd.uniform(h * 0.3, h * 0.7)
            r = rnd.uniform(5, 8)
            cr.arc(x, y + r * 0.6, r, math.pi * 1.15, math.pi * 1.85)
            cr.set_source_rgba(1, 1, 1, 0.75)
            cr.set_line_width(1.4)
            cr.set_line_cap(1)
            cr.stroke()
        return
    if kind == 'puddle':
        ellipse(cr, w / 2, h / 2, w / 2 - lw, h / 2 - lw)
        fill_stroke(cr, shade(blue, 1.3), lw * 0.6)
        return
    cr.move_to(lw, h - lw)
    cr.curve_to(w * 0.2, h * 0.2, w * 0.7, lw, w * 0.85, h * 0.35)
    cr.curve_to(w * 0.7, h * 0.3, w * 0.6, h * 0.5, w * 0.7, h * 0.6)
    cr.curve_to(w * 0.8, h * 0.7, w * 0.95, h * 0.8, w - lw, h - lw)
    cr.close_path()
    fill_stroke(cr, blue, lw)


@recipe('waves')
def waves(cr, w, h, p, ctx):
    """Radio waves: arcs=1..3 rings spreading to the right."""
    n = int(p.get('arcs', 3))
    c = colour(p, 'colour', (1, 0.85, 0.3))
    cr.set_line_cap(1)
    for i in range(n):
        r = min(w, h) * (0.2 + 0.25 * i)
        cr.new_sub_path()
        cr.arc(2, h / 2, r, -0.7, 0.7)
        cr.set_source_rgba(*OUTLINE, 0.9)
        cr.set_line_width(min(w, h) * 0.12 + 2)
        cr.stroke_preserve()
        cr.set_source_rgb(*c)
        cr.set_line_width(min(w, h) * 0.12)
        cr.stroke()
