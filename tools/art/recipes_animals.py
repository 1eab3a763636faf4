"""Recipes for animals drawn whole in a pose of their own (a grub, a figure lying down), in the
outline and colours of the standing figures of `animal`."""
import math

from .paint import OUTLINE, ellipse, eye, fill_stroke, line_width, shade, smile
from .recipes import colour, recipe, RECIPES


@recipe('larva')
def larva(cr, w, h, p, ctx):
    """An ant's larva: a plump, pale, curled grub of rings with a small smiling face."""
    lw = line_width(w, h)
    c = colour(p, 'colour', (1.0, 0.95, 0.8))
    n = 6
    cx, cy = w * 0.5, h * 0.56
    rad = min(w, h) * 0.3
    pts = []
    for i in range(n):
        a = math.pi * 0.95 + i * math.pi * 1.1 / (n - 1)
        pts.append((cx + math.cos(a) * rad, cy + math.sin(a) * rad * 0.8))
    # ring by ring from the tail to the head, each over the one before
    for i, (x, y) in enumerate(pts):
        r = min(w, h) * (0.11 + 0.028 * i)
        ellipse(cr, x, y, r, r * 0.95)
        fill_stroke(cr, c if i % 2 else shade(c, 0.95), lw)
    hx, hy = pts[-1]
    r = min(w, h) * (0.11 + 0.028 * (n - 1))
    eye(cr, hx - r * 0.35, hy - r * 0.15, r * 0.22)
    eye(cr, hx + r * 0.3, hy - r * 0.15, r * 0.22)
    smile(cr, hx, hy + r * 0.1, r * 0.4, lw * 0.8)
    ellipse(cr, hx + r * 0.55, hy + r * 0.25, r * 0.15, r * 0.1)
    cr.set_source_rgba(1, 0.5, 0.55, 0.5)
    cr.fill()


@recipe('lying')
def lying(cr, w, h, p, ctx):
    """Another recipe's figure turned on its side (a sleeper): `of=RECIPE`, `angle=DEG` (clockwise),
    the figure's own parameters; it is drawn into a square of the frame's longer side, then turned
    about the frame's centre."""
    name = p.get('of', 'animal')
    fn = RECIPES.get(name)
    if fn is None or name == 'lying':
        raise ValueError(f'lying: unknown recipe "{name}"')
    angle = math.radians(float(p.get('angle', 80)))
    side = min(w, h)
    cr.save()
    cr.translate(w / 2, h / 2)
    cr.rotate(angle)
    cr.translate(-side / 2, -side / 2)
    fn(cr, side, side, {k: v for k, v in p.items() if k not in ('of', 'angle')}, ctx)
    cr.restore()
    if p.get('asleep') == '1':
        # closed eyes are not drawn by the figure: three Z rising from it say it sleeps
        lw = line_width(w, h)
        cr.set_line_width(lw)
        cr.set_line_cap(1)
        for i, s in enumerate((0.09, 0.12, 0.15)):
            x, y = w * (0.62 + i * 0.12), h * (0.34 - i * 0.13)
            sz = min(w, h) * s
            cr.move_to(x, y)
            cr.line_to(x + sz, y)
            cr.line_to(x, y + sz)
            cr.line_to(x + sz, y + sz)
            cr.set_source_rgba(*OUTLINE, 1)
            cr.stroke_preserve()
            cr.set_source_rgb(0.45, 0.6, 1)
            cr.set_line_width(lw * 0.5)
            cr.stroke()
            cr.set_line_width(lw)
