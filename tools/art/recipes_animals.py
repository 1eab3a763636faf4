"""Recipes for animals drawn whole in a pose of their own (a grub, a figure lying down, a crocodile
walking), in the outline and colours of the standing figures of `animal`."""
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


@recipe('crocodile')
def crocodile(cr, w, h, p, ctx):
    """A crocodile walking to the right, seen from the side (the view of the cars above it): long
    toothy snout, an eye on a bump, a ridged back and a tapering tail; `flip=1` faces it left."""
    lw = line_width(w, h)
    green = colour(p, 'colour', (0.37, 0.68, 0.29))
    belly = colour(p, 'belly', (0.85, 0.94, 0.69))
    if p.get('flip') == '1':
        cr.translate(w, 0)
        cr.scale(-1, 1)
    # legs behind the body
    for x in (0.3, 0.62):
        cr.rectangle(w * (x - 0.05), h * 0.62, w * 0.1, h * 0.3)
        fill_stroke(cr, shade(green, 0.85), lw)
        ellipse(cr, w * (x + 0.02), h * 0.92, w * 0.08, h * 0.05)
        fill_stroke(cr, shade(green, 0.85), lw * 0.8)
    # tail, body and snout as one outline
    cr.move_to(lw, h * 0.5)
    cr.curve_to(w * 0.1, h * 0.46, w * 0.16, h * 0.36, w * 0.28, h * 0.36)
    cr.curve_to(w * 0.45, h * 0.3, w * 0.6, h * 0.3, w * 0.7, h * 0.34)
    cr.curve_to(w * 0.74, h * 0.2, w * 0.84, h * 0.2, w * 0.86, h * 0.36)
    cr.line_to(w - lw, h * 0.46)
    cr.curve_to(w, h * 0.56, w * 0.98, h * 0.6, w * 0.94, h * 0.6)
    cr.line_to(w * 0.72, h * 0.62)
    cr.curve_to(w * 0.6, h * 0.74, w * 0.36, h * 0.76, w * 0.24, h * 0.64)
    cr.curve_to(w * 0.16, h * 0.58, w * 0.1, h * 0.54, lw, h * 0.5)
    cr.close_path()
    fill_stroke(cr, green, lw)
    # pale belly along the underside
    cr.save()
    cr.move_to(w * 0.24, h * 0.6)
    cr.curve_to(w * 0.36, h * 0.7, w * 0.58, h * 0.7, w * 0.7, h * 0.6)
    cr.curve_to(w * 0.58, h * 0.64, w * 0.36, h * 0.64, w * 0.24, h * 0.6)
    cr.set_source_rgb(*belly)
    cr.fill()
    cr.restore()
    # ridges along the back
    for i in range(6):
        x = w * (0.22 + i * 0.075)
        y = h * (0.37 - 0.03 * math.sin(i / 5 * math.pi))
        cr.move_to(x - w * 0.03, y + h * 0.02)
        cr.line_to(x, y - h * 0.08)
        cr.line_to(x + w * 0.03, y + h * 0.02)
        cr.close_path()
        fill_stroke(cr, shade(green, 0.8), lw * 0.7)
    # teeth along the jaw and the mouth line
    cr.move_to(w * 0.74, h * 0.5)
    cr.line_to(w * 0.97, h * 0.52)
    cr.set_source_rgba(*OUTLINE, 1)
    cr.set_line_width(lw * 0.8)
    cr.stroke()
    for i in range(4):
        x = w * (0.8 + i * 0.045)
        cr.move_to(x, h * 0.505)
        cr.line_to(x + w * 0.015, h * 0.57)
        cr.line_to(x + w * 0.03, h * 0.51)
        cr.close_path()
        fill_stroke(cr, (1, 1, 1), lw * 0.5)
    # the eye on its bump, the nostril at the tip
    ellipse(cr, w * 0.79, h * 0.27, w * 0.06, w * 0.06)
    fill_stroke(cr, (1, 1, 1), lw * 0.7)
    eye(cr, w * 0.8, h * 0.27, w * 0.035)
    ellipse(cr, w * 0.95, h * 0.42, w * 0.012, w * 0.012)
    cr.set_source_rgba(*OUTLINE, 1)
    cr.fill()
