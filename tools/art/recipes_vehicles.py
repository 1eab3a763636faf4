"""Recipes for vehicles: cars, vans and buses, rockets, boats and wheels."""
import math

import cairo

from .paint import OUTLINE, ellipse, fill_stroke, line_width, polygon, rounded, shade
from .recipes import colour, recipe, RECIPES
from .recipes_animals import _head
from .recipes_buildings import _cross


def _wheel_at(cr, x, y, r, lw):
    ellipse(cr, x, y, r, r)
    fill_stroke(cr, (0.2, 0.2, 0.24), lw)
    ellipse(cr, x, y, r * 0.45, r * 0.45)
    fill_stroke(cr, (0.85, 0.86, 0.9), lw * 0.6)


@recipe('vehicle')
def vehicle(cr, w, h, p, ctx):
    """Cars and their kin, seen from the side (default), the front or the back. wheels=0 leaves the
    wheels to separate sprites."""
    kind = p.get('type', 'car')
    view = p.get('view', 'side')
    lw = line_width(w, h)
    c = colour(p, 'colour', {'car': (0.92, 0.3, 0.25), 'ambulance': (1, 1, 1), 'taxi': (1, 0.82, 0.2),
                             'bus': (0.3, 0.6, 0.95), 'monkey_car': (0.35, 0.75, 0.4),
                             'rabbit_car': (0.95, 0.55, 0.75)}.get(kind, (0.8, 0.4, 0.3)))
    wheels = p.get('wheels', '1') == '1'
    glass = (0.7, 0.88, 1)
    if kind == 'rocket':
        return rocket(cr, w, h, p, ctx)
    if view in ('front', 'back'):
        # Boxy body seen head-on: windscreen (front) or rear doors (back), two tyres below.
        bx, by, bw, bh = w * 0.08, h * 0.08, w * 0.84, h * 0.78
        if wheels or True:
            for x in (w * 0.2, w * 0.8):
                rounded(cr, x - w * 0.09, h * 0.78, w * 0.18, h * 0.2, w * 0.05)
                fill_stroke(cr, (0.2, 0.2, 0.24), lw)
        rounded(cr, bx, by, bw, bh, w * 0.14)
        fill_stroke(cr, c, lw)
        if view == 'front':
            rounded(cr, w * 0.18, h * 0.16, w * 0.64, h * 0.26, w * 0.06)
            fill_stroke(cr, glass, lw * 0.8)
            for x in (w * 0.22, w * 0.78):
                ellipse(cr, x, h * 0.6, w * 0.08, w * 0.08)
                fill_stroke(cr, (1, 0.95, 0.6), lw * 0.6)
            rounded(cr, w * 0.36, h * 0.56, w * 0.28, h * 0.1, 2)
            fill_stroke(cr, (0.75, 0.76, 0.8), lw * 0.5)
        else:
            cr.move_to(w / 2, h * 0.16)
            cr.line_to(w / 2, h * 0.8)
            cr.set_source_rgba(*OUTLINE, 0.8)
            cr.set_line_width(lw * 0.7)
            cr.stroke()
            for x in (w * 0.3, w * 0.7):
                rounded(cr, x - w * 0.13, h * 0.16, w * 0.26, h * 0.2, 3)
                fill_stroke(cr, glass, lw * 0.6)
                ellipse(cr, x + (w * 0.24 if x > w / 2 else -w * 0.24) * 0.8, h * 0.7, w * 0.05, w * 0.05)
                fill_stroke(cr, (0.95, 0.3, 0.25), lw * 0.5)
        if kind == 'ambulance':
            _cross(cr, w / 2, h * (0.55 if view == 'back' else 0.5), min(w, h) * 0.22, lw)
            rounded(cr, w * 0.38, h * 0.02, w * 0.24, h * 0.08, 2)
            fill_stroke(cr, (0.3, 0.55, 1), lw * 0.6)
        return
    # Side view, facing right.
    wheel_r = h * 0.17
    ground = h - lw
    wy = ground - wheel_r
    if kind in ('bus', 'ambulance'):
        _van(cr, w, h, p, kind, c, lw, wheels, wy, wheel_r)
        return
    # Cars: rounded body with a cabin. Taxi gets a roof sign; monkey and rabbit cars are open.
    open_car = kind in ('monkey_car', 'rabbit_car', 'kart')
    if not open_car:
        cr.move_to(w * 0.24, h * 0.42)
        cr.curve_to(w * 0.28, h * 0.08, w * 0.66, h * 0.06, w * 0.74, h * 0.42)
        cr.close_path()
        fill_stroke(cr, shade(c, 0.92), lw)
        cr.move_to(w * 0.3, h * 0.42)
        cr.curve_to(w * 0.33, h * 0.18, w * 0.48, h * 0.16, w * 0.48, h * 0.18)
        cr.line_to(w * 0.48, h * 0.42)
        cr.close_path()
        fill_stroke(cr, (0.7, 0.88, 1), lw * 0.6)
        cr.move_to(w * 0.53, h * 0.18)
        cr.curve_to(w * 0.62, h * 0.18, w * 0.67, h * 0.3, w * 0.68, h * 0.42)
        cr.line_to(w * 0.53, h * 0.42)
        cr.close_path()
        fill_stroke(cr, (0.7, 0.88, 1), lw * 0.6)
    if wheels:
        rounded(cr, w * 0.03, h * 0.4, w * 0.94, h * 0.34, h * 0.14)
        fill_stroke(cr, c, lw)
    else:
        # Wheels are separate sprites: the body reaches down to their centres and has arches
        # for them to sit in.
        wxs = [float(v) for v in p.get('wheel_x', '0.22,0.76').split(',')]
        wyf = float(p.get('wheel_y', '0.85'))
        bottom = min(h - lw, h * wyf + h * 0.02)
        rounded(cr, w * 0.03, h * 0.4, w * 0.94, bottom - h * 0.4, h * 0.14)
        fill_stroke(cr, c, lw)
        for xf in wxs:
            cr.new_sub_path()
            cr.arc(w * xf, h * wyf, min(w * 0.13, (h * wyf - h * 0.42)), math.pi, 2 * math.pi)
            cr.close_path()
            fill_stroke(cr, (0.25, 0.22, 0.25), lw * 0.6)
        rounded(cr, w * 0.46, h * 0.48, w * 0.06, h * 0.04, 1)
        cr.set_source_rgba(*OUTLINE, 0.8)
        cr.fill()
    ellipse(cr, w * 0.92, h * 0.5, w * 0.035, h * 0.05)
    fill_stroke(cr, (1, 0.95, 0.55), lw * 0.5)
    if kind == 'taxi':
        rounded(cr, w * 0.4, h * 0.0 + lw, w * 0.18, h * 0.1, 2)
        fill_stroke(cr, (1, 0.95, 0.7), lw * 0.6)
        for i in range(6):
            cr.rectangle(w * (0.1 + i * 0.13), h * 0.56, w * 0.065, h * 0.06)
        cr.set_source_rgb(0.15, 0.15, 0.15)
        cr.fill()
    if open_car:
        cr.move_to(w * 0.7, h * 0.4)
        cr.line_to(w * 0.78, h * 0.2)
        cr.set_source_rgba(*OUTLINE, 1)
        cr.set_line_width(lw * 1.3)
        cr.stroke()
        rounded(cr, w * 0.74, h * 0.14, w * 0.04, h * 0.14, 2)
        fill_stroke(cr, (0.3, 0.3, 0.3), lw * 0.5)
        animal = 'monkey' if kind == 'monkey_car' else 'rabbit'
        if p.get('driver', '1') == '1':
            _head(cr, animal, w * 0.42, h * 0.26, min(w * 0.2, h * 0.26), lw)
    if wheels:
        for x in (w * 0.22, w * 0.76):
            _wheel_at(cr, x, wy, wheel_r, lw)


def _van(cr, w, h, p, kind, c, lw, wheels, wy, wheel_r):
    """Bus and ambulance from the side. With wheels=0 and wheel_x=fx,... wheel_y=fy wheel_r=R
    (fractions of the picture, R in points) the wheels are separate sprites behind the body at
    those centres: the body then reaches down over their tops and has arches cut out for them."""
    arches = []
    if not wheels and p.get('wheel_x'):
        wyf = float(p.get('wheel_y', '0.85'))
        r = float(p.get('wheel_r', h * 0.17))
        arches = [(w * float(v), h * wyf, r) for v in p['wheel_x'].split(',')]
        top = h * float(p.get('roof', '0.2'))
        bottom = min(h - lw, h * wyf - r * 0.45)
        bx, by, bw, bh = w * 0.04, top, w * 0.92, bottom - top
    else:
        bx, by, bw, bh = w * 0.04, h * 0.12, w * 0.92, h * 0.62
    cr.push_group()
    rounded(cr, bx, by, bw, bh, min(h * 0.12, bh * 0.2))
    fill_stroke(cr, c, lw)
    if kind == 'bus':
        for i in range(4):
            rounded(cr, w * (0.1 + i * 0.18), by + bh * 0.13, w * 0.14, bh * 0.32, 2)
            fill_stroke(cr, (0.7, 0.88, 1), lw * 0.6)
        rounded(cr, w * 0.82, by + bh * 0.13, w * 0.1, bh * 0.58, 2)
        fill_stroke(cr, (0.7, 0.88, 1), lw * 0.6)
    else:
        rounded(cr, w * 0.68, by + bh * 0.13, w * 0.22, bh * 0.355, 3)
        fill_stroke(cr, (0.7, 0.88, 1), lw * 0.6)
        cr.rectangle(bx, by + bh * 0.613, bw, bh * 0.097)
        cr.set_source_rgb(0.92, 0.2, 0.2)
        cr.fill()
        _cross(cr, w * 0.36, by + bh * 0.355, min(bh * 0.484, h * 0.3), lw)
    for ax, ay, r in arches:
        # the cut-out first, then its rim where it bites into the body
        ellipse(cr, ax, ay, r + lw * 2, r + lw * 2)
        cr.set_operator(cairo.OPERATOR_CLEAR)
        cr.fill()
        cr.set_operator(cairo.OPERATOR_OVER)
    for ax, ay, r in arches:
        cr.save()
        rounded(cr, bx - lw, by, bw + 2 * lw, bh + lw, min(h * 0.12, bh * 0.2))
        cr.clip()
        cr.new_sub_path()
        cr.arc(ax, ay, r + lw * 2, math.pi, 2 * math.pi)
        cr.set_source_rgb(*OUTLINE)
        cr.set_line_width(lw)
        cr.stroke()
        cr.restore()
    cr.pop_group_to_source()
    cr.paint()
    if kind == 'ambulance':  # the beacon on the roof
        rounded(cr, w * 0.5, by - bh * 0.145, w * 0.14, bh * 0.16, 2)
        fill_stroke(cr, (0.3, 0.55, 1), lw * 0.6)
    if wheels:
        for x in (w * 0.22, w * 0.76):
            _wheel_at(cr, x, wy, wheel_r, lw)


def rocket(cr, w, h, p, ctx):
    """An upright rocket filling the picture; with nozzle=x,y (points from the picture's bottom
    left, y up: where the scene puts the exhaust fire) and heading=degrees (the nose's direction,
    counter-clockwise from the right) a tilted rocket whose nozzle exit is at that point."""
    if p.get('nozzle'):
        return _tilted_rocket(cr, w, h, p, ctx)
    lw = line_width(w, h)
    c = colour(p, 'colour', (0.95, 0.95, 0.98))
    horizontal = p.get('angle', 'up') == 'right'
    cr.save()
    if horizontal:
        cr.translate(w, 0)
        cr.rotate(math.pi / 2)
        w, h = h, w
    # fins
    polygon(cr, [(w * 0.28, h * 0.6), (w * 0.05, h * 0.88), (w * 0.3, h * 0.82)])
    fill_stroke(cr, (0.9, 0.3, 0.25), lw)
    polygon(cr, [(w * 0.72, h * 0.6), (w * 0.95, h * 0.88), (w * 0.7, h * 0.82)])
    fill_stroke(cr, (0.9, 0.3, 0.25), lw)
    cr.move_to(w / 2, lw)
    cr.curve_to(w * 0.85, h * 0.2, w * 0.78, h * 0.7, w * 0.68, h * 0.86)
    cr.line_to(w * 0.32, h * 0.86)
    cr.curve_to(w * 0.22, h * 0.7, w * 0.15, h * 0.2, w / 2, lw)
    cr.close_path()
    fill_stroke(cr, c, lw)
    cr.move_to(w / 2, lw)
    cr.curve_to(w * 0.66, h * 0.08, w * 0.72, h * 0.15, w * 0.74, h * 0.2)
    cr.line_to(w * 0.26, h * 0.2)
    cr.curve_to(w * 0.28, h * 0.15, w * 0.34, h * 0.08, w / 2, lw)
    fill_stroke(cr, (0.9, 0.3, 0.25), lw)
    ellipse(cr, w / 2, h * 0.42, w * 0.14, w * 0.14)
    fill_stroke(cr, (0.6, 0.85, 1), lw)
    polygon(cr, [(w * 0.36, h * 0.86), (w * 0.64, h * 0.86), (w * 0.58, h - lw), (w * 0.42, h - lw)])
    fill_stroke(cr, (0.5, 0.5, 0.55), lw)
    cr.restore()


def _tilted_rocket(cr, w, h, p, ctx):
    nx, ny = (float(v) for v in p['nozzle'].split(','))
    heading = math.radians(float(p.get('heading', 90)))
    length = float(p.get('length', min(w, h) * 1.2))
    width = float(p.get('girth', length * 0.46))
    cr.save()
    cr.translate(nx, h - ny)
    # the upright drawing points up (-y); turn it to the heading (y down here, so negate)
    cr.rotate(math.pi / 2 - heading)
    cr.translate(-width / 2, -length)
    rocket(cr, width, length, {k: v for k, v in p.items() if k not in ('nozzle', 'heading')}, ctx)
    cr.restore()


@recipe('boat')
def boat(cr, w, h, p, ctx):
    lw = line_width(w, h)
    c = colour(p, 'colour', (0.9, 0.35, 0.3))
    kind = p.get('type', 'sailboat')
    if kind == 'submarine':
        ellipse(cr, w * 0.48, h * 0.6, w * 0.44, h * 0.3)
        fill_stroke(cr, colour(p, 'colour', (1, 0.8, 0.2)), lw)
        rounded(cr, w * 0.36, h * 0.12, w * 0.22, h * 0.24, 3)
        fill_stroke(cr, colour(p, 'colour', (1, 0.8, 0.2)), lw)
        for x in (0.3, 0.5, 0.7):
            ellipse(cr, w * x, h * 0.6, h * 0.1, h * 0.1)
            fill_stroke(cr, (0.6, 0.85, 1), lw * 0.6)
        return
    if kind == 'raft':
        for i in range(5):
            rounded(cr, w * (0.04 + i * 0.185), h * 0.35, w * 0.18, h * 0.5, 3)
            fill_stroke(cr, (0.72, 0.5, 0.3), lw)
        return
    cr.move_to(w * 0.05, h * 0.7)
    cr.line_to(w * 0.95, h * 0.7)
    cr.line_to(w * 0.8, h * 0.95)
    cr.line_to(w * 0.2, h * 0.95)
    cr.close_path()
    fill_stroke(cr, c, lw)
    cr.move_to(w * 0.5, h * 0.7)
    cr.line_to(w * 0.5, h * 0.05)
    cr.set_source_rgb(*OUTLINE)
    cr.set_line_width(lw)
    cr.stroke()
    polygon(cr, [(w * 0.52, h * 0.06), (w * 0.52, h * 0.64), (w * 0.88, h * 0.64)])
    fill_stroke(cr, (1, 1, 1), lw)
    polygon(cr, [(w * 0.48, h * 0.16), (w * 0.48, h * 0.64), (w * 0.18, h * 0.64)])
    fill_stroke(cr, colour(p, 'sail', (1, 0.85, 0.3)), lw)


_orig_wheel = RECIPES['wheel']


@recipe('wheel')
def wheel(cr, w, h, p, ctx):
    """One wheel, or count=N wheels in a row (an undercarriage)."""
    n = int(p.get('count', 1))
    if n <= 1:
        return _orig_wheel(cr, w, h, p, ctx)
    s = min(h, w / n)
    span = w - s
    for i in range(n):
        cx = s / 2 + span * i / (n - 1)
        cr.save()
        cr.translate(cx - s / 2, (h - s) / 2)
        _orig_wheel(cr, s, s, {}, ctx)
        cr.restore()
