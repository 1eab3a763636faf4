"""Recipes for vehicles, animals, plants and objects."""
import math
import random

import cairo

from .paint import (OUTLINE, capsule, ellipse, eye, fill_stroke, line_width, outlined_line, polygon,
                    rgb, rounded, shade, smile, star_path)
from .recipes import colour, recipe, RECIPES

TREE_GREEN = (0.36, 0.72, 0.32)  # the crowns of every drawn tree


# ---------------------------------------------------------------- vehicles

def _wheel_at(cr, x, y, r, lw):
    ellipse(cr, x, y, r, r)
    fill_stroke(cr, (0.2, 0.2, 0.24), lw)
    ellipse(cr, x, y, r * 0.45, r * 0.45)
    fill_stroke(cr, (0.85, 0.86, 0.9), lw * 0.6)


def _cross(cr, cx, cy, s, lw):
    polygon(cr, [(cx - s / 6, cy - s / 2), (cx + s / 6, cy - s / 2), (cx + s / 6, cy - s / 6), (cx + s / 2, cy - s / 6),
                 (cx + s / 2, cy + s / 6), (cx + s / 6, cy + s / 6), (cx + s / 6, cy + s / 2), (cx - s / 6, cy + s / 2),
                 (cx - s / 6, cy + s / 6), (cx - s / 2, cy + s / 6), (cx - s / 2, cy - s / 6),
                 (cx - s / 6, cy - s / 6)])
    fill_stroke(cr, (0.92, 0.15, 0.18), lw * 0.6)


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
    import cairo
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


# ---------------------------------------------------------------- animals

SPECIES = {
    # colour, belly/muzzle, ears, extras
    'fox': ('#f28c38', '#fff3e0', 'pointy', ''),
    'lion': ('#f2b640', '#fff0c8', 'round', 'mane'),
    'monkey': ('#a0693f', '#f2d2a9', 'side', ''),
    'cat': ('#f0a860', '#fff0dc', 'pointy', 'whiskers'),
    'tiger': ('#f39a2e', '#fff4e0', 'round', 'stripes'),
    'dog': ('#c98b55', '#f6e2c8', 'drop', ''),
    'mouse': ('#b9b3c2', '#f5d0d8', 'biground', 'whiskers'),
    'rabbit': ('#f2f0f0', '#f8d0dc', 'long', ''),
    'bear': ('#a0683c', '#e8c9a0', 'round', ''),
    'polar_bear': ('#f4f7fa', '#ffffff', 'round', ''),
    'koala': ('#a9acb5', '#eceef2', 'fluffy', 'bignose'),
    'hippo': ('#9aa6d6', '#d8ddf5', 'small', 'wide'),
    'otter': ('#9b6b45', '#e9cfae', 'small', 'whiskers'),
    'kangaroo': ('#c88b55', '#f1d7b5', 'roo', 'pouch'),
    'mole': ('#6c5a6e', '#f2b8c6', 'none', 'bignose'),
    'goat': ('#f1ece4', '#ffffff', 'floppy', 'horns'),
    'pig': ('#f6a8b8', '#ffd0da', 'pointy', 'snout'),
    'cow': ('#ffffff', '#f8c6cf', 'side', 'spots'),
    'sheep': ('#f7f4ef', '#3d3537', 'side', 'wool'),
    'horse': ('#b8784a', '#e6c09a', 'pointy', 'mane'),
    'hedgehog': ('#8c6a52', '#f0dcc0', 'small', 'spikes'),
    'racoon': ('#9d9ba3', '#f0f0f0', 'pointy', 'mask'),
    'chipmunk': ('#c2804a', '#f6e0c4', 'small', 'stripes'),
    'squirrel': ('#d07a3a', '#f8dcc0', 'pointy', ''),
    'elephant': ('#a7b0bd', '#d9dee6', 'elephant', 'trunk'),
    'camel': ('#d9a766', '#f3d9b2', 'small', ''),
    'walrus': ('#a67b5b', '#e8cdb4', 'none', 'tusks'),
    'penguin': ('#343a48', '#ffffff', 'none', 'beak'),
    'ostrich': ('#5a4a48', '#f0c8b8', 'none', 'beak'),
    'duck': ('#ffe066', '#fff6c0', 'none', 'beak'),
    'chick': ('#ffe45c', '#fff6b0', 'none', 'beak'),
    'swan': ('#ffffff', '#ffffff', 'none', 'beak'),
    'owl': ('#a57a52', '#f0dcbc', 'tufts', 'beak'),
    'bird': ('#5fb0f0', '#d8f0ff', 'none', 'beak'),
    'frog': ('#6cc24a', '#d8f5b8', 'none', 'frog'),
    'crocodile': ('#5fae4a', '#d8efb0', 'none', 'teeth'),
    'turtle': ('#7cc460', '#e0f0b0', 'none', ''),
    'snail': ('#f2c9a0', '#fff0dc', 'none', 'antennae'),
    'ant': ('#c0503c', '#f0b0a0', 'none', 'antennae'),
    'bee': ('#ffd23c', '#fff2a0', 'none', 'antennae'),
    'spider': ('#5a4a6a', '#a898b8', 'none', 'legs'),
    'cicada': ('#7a9a4a', '#d8e8a8', 'none', 'antennae'),
    'scarab': ('#3a8a8a', '#a8e0d8', 'none', 'antennae'),
    'earthworm': ('#f2a0a8', '#ffd0d5', 'none', ''),
    'crab': ('#f06a4a', '#ffc0a8', 'none', 'claws'),
    'starfish': ('#ff9a50', '#ffd0a0', 'none', ''),
    'octopus': ('#c86ad2', '#f0c0f5', 'none', ''),
    'crane': ('#f4f4f6', '#ff5a5a', 'none', 'beak'),
    'explorer': ('#f4cda8', '#f8dcc0', 'side', 'hat'),
    'egyptian': ('#e0b080', '#f4d0a8', 'side', 'hat'),
    'mummy': ('#eee6d2', '#f8f2e4', 'none', 'bandage'),
    'person': ('#f4cda8', '#f8dcc0', 'side', ''),
}


def _species(p):
    sp = p.get('species', 'cat')
    base = SPECIES.get(sp, SPECIES['cat'])
    return sp, rgb(p.get('colour', base[0])), rgb(p.get('belly', base[1])), base[2], base[3]


def _ear(cr, kind, x, y, r, c, inner, lw, side):
    if kind == 'pointy':
        polygon(cr, [(x - r * 0.7, y + r * 0.5), (x + side * r * 0.2, y - r * 1.1), (x + r * 0.7, y + r * 0.5)])
        fill_stroke(cr, c, lw)
        polygon(cr, [(x - r * 0.35, y + r * 0.3), (x + side * r * 0.15, y - r * 0.6), (x + r * 0.35, y + r * 0.3)])
        cr.set_source_rgb(*inner)
        cr.fill()
    elif kind == 'roo':
        # a kangaroo's broad pointed ears, set wide and leaning out (a rabbit's stand straight up)
        cr.save()
        cr.translate(x, y)
        cr.rotate(side * 0.5)
        polygon(cr, [(-r * 0.42, r * 0.2), (-r * 0.3, -r * 0.7), (0, -r * 1.15), (r * 0.3, -r * 0.7),
                     (r * 0.42, r * 0.2)])
        fill_stroke(cr, c, lw)
        polygon(cr, [(-r * 0.2, r * 0.05), (-r * 0.14, -r * 0.55), (0, -r * 0.85), (r * 0.14, -r * 0.55),
                     (r * 0.2, r * 0.05)])
        cr.set_source_rgb(*inner)
        cr.fill()
        cr.restore()
    elif kind == 'long':
        ellipse(cr, x, y - r * 0.9, r * 0.38, r * 1.2)
        fill_stroke(cr, c, lw)
        ellipse(cr, x, y - r * 0.9, r * 0.18, r * 0.9)
        cr.set_source_rgb(*inner)
        cr.fill()
    elif kind in ('round', 'small', 'biground', 'fluffy', 'side'):
        rr = {'round': 0.5, 'small': 0.32, 'biground': 0.75, 'fluffy': 0.7, 'side': 0.45}[kind]
        ox = 0.45 * side * r if kind == 'side' else 0
        ellipse(cr, x + ox, y + (r * 0.4 if kind == 'side' else 0), r * rr, r * rr)
        fill_stroke(cr, c, lw)
        ellipse(cr, x + ox, y + (r * 0.4 if kind == 'side' else 0), r * rr * 0.55, r * rr * 0.55)
        cr.set_source_rgb(*inner)
        cr.fill()
    elif kind == 'floppy':
        ellipse(cr, x + side * r * 0.35, y + r * 0.5, r * 0.3, r * 0.65)
        fill_stroke(cr, shade(c, 0.8), lw)
    elif kind == 'elephant':
        ellipse(cr, x + side * r * 0.5, y + r * 0.6, r * 0.75, r * 0.9)
        fill_stroke(cr, c, lw)
        ellipse(cr, x + side * r * 0.5, y + r * 0.6, r * 0.45, r * 0.6)
        cr.set_source_rgb(*shade(c, 1.25))
        cr.fill()
    elif kind == 'tufts':
        polygon(cr, [(x - r * 0.4, y + r * 0.4), (x + side * r * 0.5, y - r * 0.5), (x + r * 0.4, y + r * 0.4)])
        fill_stroke(cr, shade(c, 0.85), lw)


def _head(cr, sp, cx, cy, r, lw, p=None, look=(0.15, 0.1), mouth='smile'):
    """Friendly head of radius r centred at (cx, cy)."""
    p = p or {}
    base = SPECIES.get(sp, SPECIES['cat'])
    c = rgb(p.get('colour', base[0]))
    belly = rgb(p.get('belly', base[1]))
    ears, extra = base[2], base[3]
    if extra == 'mane':
        n = 14
        for i in range(n):
            a = 2 * math.pi * i / n
            ellipse(cr, cx + r * 1.05 * math.cos(a), cy + r * 1.05 * math.sin(a), r * 0.42, r * 0.42)
        fill_stroke(cr, (0.85, 0.45, 0.15) if sp == 'lion' else shade(c, 0.6), lw)
    if extra == 'spikes':
        for i in range(11):
            a = math.pi + math.pi * i / 10 - 0.3
            polygon(cr, [(cx + r * 0.8 * math.cos(a - 0.2), cy + r * 0.8 * math.sin(a - 0.2)),
                         (cx + r * 1.45 * math.cos(a), cy + r * 1.45 * math.sin(a)),
                         (cx + r * 0.8 * math.cos(a + 0.2), cy + r * 0.8 * math.sin(a + 0.2))])
            fill_stroke(cr, shade(c, 0.7), lw * 0.7)
    if extra == 'wool':
        for i in range(10):
            a = 2 * math.pi * i / 10
            ellipse(cr, cx + r * 0.85 * math.cos(a), cy - r * 0.2 + r * 0.75 * math.sin(a), r * 0.35, r * 0.35)
        fill_stroke(cr, (1, 1, 1), lw)
    if extra == 'horns':
        for s in (-1, 1):
            polygon(cr, [(cx + s * r * 0.35, cy - r * 0.6), (cx + s * r * 0.7, cy - r * 1.35),
                         (cx + s * r * 0.6, cy - r * 0.5)])
            fill_stroke(cr, (0.85, 0.78, 0.6), lw)
    if sp == 'cow':
        # short horns curving up, so the cow does not read as a panda
        for s in (-1, 1):
            cr.move_to(cx + s * r * 0.3, cy - r * 0.75)
            cr.curve_to(cx + s * r * 0.55, cy - r * 1.0, cx + s * r * 0.7, cy - r * 1.05,
                        cx + s * r * 0.72, cy - r * 1.3)
            cr.curve_to(cx + s * r * 0.85, cy - r * 1.05, cx + s * r * 0.75, cy - r * 0.8,
                        cx + s * r * 0.55, cy - r * 0.6)
            cr.close_path()
            fill_stroke(cr, (0.95, 0.9, 0.75), lw)
    for s in (-1, 1):
        if ears not in ('none', 'drop'):
            _ear(cr, ears, cx + s * r * 0.68, cy - r * 0.62, r * 0.5, c, belly if ears != 'side' else shade(c, 1.3),
                 lw, s)
    if extra == 'frog':
        for s in (-1, 1):
            ellipse(cr, cx + s * r * 0.45, cy - r * 0.75, r * 0.35, r * 0.35)
            fill_stroke(cr, c, lw)
    wide = 1.15 if extra == 'wide' else 1.0
    ellipse(cr, cx, cy, r * wide, r * (0.9 if extra == 'frog' else 1.0))
    fill_stroke(cr, c, lw)
    if ears == 'drop':
        # a dog's ears hang down over the sides of its head
        for s in (-1, 1):
            cr.save()
            cr.translate(cx + s * r * 0.82, cy - r * 0.2)
            cr.rotate(-s * 0.25)
            ellipse(cr, 0, 0, r * 0.26, r * 0.55)
            cr.restore()
            fill_stroke(cr, shade(c, 0.72), lw)
    if extra == 'stripes':
        cr.set_source_rgba(*OUTLINE, 0.75)
        cr.set_line_width(lw * 1.3)
        for s in (-1, 1):
            cr.move_to(cx + s * r * 0.95, cy - r * 0.15)
            cr.line_to(cx + s * r * 0.6, cy - r * 0.05)
            cr.move_to(cx + s * r * 0.9, cy + r * 0.2)
            cr.line_to(cx + s * r * 0.6, cy + r * 0.15)
        cr.move_to(cx, cy - r * 0.95)
        cr.line_to(cx, cy - r * 0.6)
        cr.stroke()
    if extra == 'spots':
        for x, y, rr in ((-0.5, -0.4, 0.25), (0.55, 0.1, 0.2)):
            ellipse(cr, cx + x * r, cy + y * r, rr * r, rr * r * 0.8)
            cr.set_source_rgb(0.2, 0.2, 0.22)
            cr.fill()
    if extra == 'mask':
        # the raccoon's black bandit mask: one band across both eyes, white brows above it
        for sx in (-1, 1):
            ellipse(cr, cx + sx * r * 0.4, cy - r * 0.3, r * 0.3, r * 0.12)
        cr.set_source_rgb(0.97, 0.97, 0.97)
        cr.fill()
        for sx in (-1, 1):
            ellipse(cr, cx + sx * r * 0.4, cy - r * 0.08, r * 0.4, r * 0.26)
        rounded(cr, cx - r * 0.4, cy - r * 0.2, r * 0.8, r * 0.2, r * 0.08)
        cr.set_source_rgb(0.2, 0.2, 0.23)
        cr.fill()
    if extra == 'bandage' or p.get('bandage') == '1':
        cr.set_source_rgba(*shade(c, 0.8), 1)
        cr.set_line_width(lw)
        for i in range(5):
            y = cy - r * 0.8 + i * r * 0.4
            cr.move_to(cx - r * 0.9, y)
            cr.line_to(cx + r * 0.9, y + r * 0.15)
        cr.stroke()
    if extra == 'hat':
        if sp == 'egyptian':
            polygon(cr, [(cx - r * 1.1, cy + r * 0.4), (cx - r * 0.9, cy - r * 0.9), (cx + r * 0.9, cy - r * 0.9),
                         (cx + r * 1.1, cy + r * 0.4)])
            fill_stroke(cr, (0.3, 0.45, 0.85), lw)
            ellipse(cr, cx, cy + r * 0.05, r * 0.8, r * 0.85)
            fill_stroke(cr, c, lw)
        else:
            ellipse(cr, cx, cy - r * 0.55, r * 1.3, r * 0.25)
            fill_stroke(cr, (0.82, 0.68, 0.42), lw)
            rounded(cr, cx - r * 0.7, cy - r * 1.2, r * 1.4, r * 0.65, r * 0.3)
            fill_stroke(cr, (0.82, 0.68, 0.42), lw)
    muzzle_y = cy + r * 0.38
    if sp in ('fox', 'cat', 'dog', 'lion', 'tiger', 'bear', 'polar_bear', 'otter', 'mouse',
              'rabbit', 'kangaroo', 'squirrel', 'racoon', 'chipmunk', 'hedgehog', 'horse', 'cow', 'hippo', 'goat',
              'camel', 'koala'):
        ellipse(cr, cx, muzzle_y, r * (0.62 if sp != 'hippo' else 0.8), r * 0.42)
        fill_stroke(cr, belly, 0)
    if sp == 'fox':
        # white cheeks that meet at the snout
        for s in (-1, 1):
            polygon(cr, [(cx + s * r * 0.98, cy + r * 0.05), (cx + s * r * 0.1, cy + r * 0.2), (cx, cy + r * 0.75),
                         (cx + s * r * 0.6, cy + r * 0.7)])
            cr.set_source_rgb(1, 0.97, 0.92)
            cr.fill()
    if sp == 'monkey':
        ellipse(cr, cx - r * 0.33, cy - r * 0.1, r * 0.36, r * 0.36)
        ellipse(cr, cx + r * 0.33, cy - r * 0.1, r * 0.36, r * 0.36)
        cr.set_source_rgb(*belly)
        cr.fill()
        ellipse(cr, cx, muzzle_y + r * 0.05, r * 0.6, r * 0.42)
        cr.set_source_rgb(*belly)
        cr.fill()
    er = r * 0.2
    if p.get('eyes') != '0':  # eyes=0: the eyes are a separate sprite
        eye(cr, cx - r * 0.36, cy - r * 0.12, er, look)
        eye(cr, cx + r * 0.36, cy - r * 0.12, er, look)
    if extra == 'beak' and sp in ('duck', 'swan'):
        ellipse(cr, cx, cy + r * 0.38, r * 0.42, r * 0.2)  # a flat bill
        fill_stroke(cr, (1, 0.6, 0.15), lw)
        cr.move_to(cx - r * 0.3, cy + r * 0.38)
        cr.line_to(cx + r * 0.3, cy + r * 0.38)
        cr.set_source_rgba(*OUTLINE, 0.6)
        cr.set_line_width(lw * 0.6)
        cr.stroke()
    elif extra == 'beak' and mouth == 'open':
        # beak wide open: upper and lower halves apart, a dark mouth between them
        bc = (1, 0.6, 0.15)
        polygon(cr, [(cx - r * 0.3, cy + r * 0.22), (cx + r * 0.3, cy + r * 0.22), (cx, cy + r * 0.72)])
        cr.set_source_rgb(0.55, 0.12, 0.2)
        cr.fill()
        polygon(cr, [(cx - r * 0.3, cy + r * 0.16), (cx + r * 0.3, cy + r * 0.16), (cx, cy + r * 0.42)])
        fill_stroke(cr, bc, lw)
        polygon(cr, [(cx - r * 0.2, cy + r * 0.6), (cx + r * 0.2, cy + r * 0.6), (cx, cy + r * 0.8)])
        fill_stroke(cr, bc, lw)
    elif extra == 'beak':
        bc = (1, 0.6, 0.15) if sp != 'penguin' else (1, 0.65, 0.2)
        polygon(cr, [(cx - r * 0.25, cy + r * 0.2), (cx + r * 0.25, cy + r * 0.2), (cx, cy + r * 0.6)])
        fill_stroke(cr, bc, lw)
    elif extra == 'trunk' and p.get('trunk') == '0':
        # the trunk is a separate sprite: only nostrils where it starts
        ellipse(cr, cx, muzzle_y, r * 0.22, r * 0.16)
        fill_stroke(cr, shade(c, 0.95), lw * 0.6)
    elif extra == 'trunk':
        cr.move_to(cx - r * 0.18, cy + r * 0.2)
        cr.curve_to(cx - r * 0.2, cy + r * 1.2, cx + r * 0.4, cy + r * 1.4, cx + r * 0.5, cy + r * 1.0)
        cr.line_to(cx + r * 0.3, cy + r * 0.95)
        cr.curve_to(cx + r * 0.2, cy + r * 1.1, cx + r * 0.1, cy + r * 0.9, cx + r * 0.18, cy + r * 0.2)
        fill_stroke(cr, c, lw)
    elif extra == 'snout':
        ellipse(cr, cx, muzzle_y, r * 0.34, r * 0.24)
        fill_stroke(cr, shade(c, 1.15), lw)
        for s in (-1, 1):
            ellipse(cr, cx + s * r * 0.12, muzzle_y, r * 0.06, r * 0.09)
            cr.set_source_rgb(*shade(c, 0.5))
            cr.fill()
    elif extra == 'tusks':
        ellipse(cr, cx, muzzle_y, r * 0.5, r * 0.3)
        fill_stroke(cr, belly, lw)
        for s in (-1, 1):
            polygon(cr, [(cx + s * r * 0.2, muzzle_y + r * 0.2), (cx + s * r * 0.28, muzzle_y + r * 0.85),
                         (cx + s * r * 0.08, muzzle_y + r * 0.25)])
            fill_stroke(cr, (1, 1, 0.95), lw * 0.7)
    elif sp == 'cow':
        # a broad pink muzzle with two nostrils
        ellipse(cr, cx, muzzle_y + r * 0.05, r * 0.62, r * 0.4)
        fill_stroke(cr, belly, lw * 0.7)
        for s in (-1, 1):
            ellipse(cr, cx + s * r * 0.24, muzzle_y - r * 0.02, r * 0.09, r * 0.12)
        cr.set_source_rgb(0.55, 0.3, 0.35)
        cr.fill()
        smile(cr, cx, muzzle_y + r * 0.22, r * 0.16, lw * 0.6)
    else:
        nose = r * (0.17 if extra != 'bignose' else 0.3)
        ellipse(cr, cx, muzzle_y - r * 0.1, nose, nose * 0.75)
        fill_stroke(cr, (0.25, 0.18, 0.2) if extra != 'bignose' else (0.95, 0.5, 0.6), lw * 0.5)
        if mouth == 'open':
            ellipse(cr, cx, muzzle_y + r * 0.2, r * 0.2, r * 0.16)
            fill_stroke(cr, (0.75, 0.2, 0.3), lw * 0.6)
        elif mouth != 'none':  # none: the mouth is a sprite of its own
            smile(cr, cx, muzzle_y + r * 0.08, r * 0.2, lw * 0.7)
    if extra == 'whiskers':
        cr.set_source_rgba(*OUTLINE, 0.6)
        cr.set_line_width(lw * 0.5)
        for s in (-1, 1):
            for dy in (-0.05, 0.08):
                cr.move_to(cx + s * r * 0.35, muzzle_y + dy * r)
                cr.line_to(cx + s * r * 0.95, muzzle_y + dy * r * 2.2)
        cr.stroke()
    if extra == 'antennae':
        cr.set_source_rgb(*OUTLINE)
        cr.set_line_width(lw)
        for s in (-1, 1):
            cr.move_to(cx + s * r * 0.3, cy - r * 0.85)
            cr.line_to(cx + s * r * 0.6, cy - r * 1.4)
        cr.stroke()
        for s in (-1, 1):
            ellipse(cr, cx + s * r * 0.6, cy - r * 1.4, r * 0.12, r * 0.12)
            fill_stroke(cr, c, lw * 0.6)
    # rosy cheeks make every face friendlier
    for s in (-1, 1):
        ellipse(cr, cx + s * r * 0.6, cy + r * 0.3, r * 0.14, r * 0.09)
        cr.set_source_rgba(1, 0.45, 0.5, 0.35)
        cr.fill()


@recipe('animal')
def animal(cr, w, h, p, ctx):
    """An animal or figure. part=body (head on a body, the default), head, arm, tail, wing, eye,
    mouth; the limbs are drawn so that the anchors the scenes give sit at their inner end."""
    sp, c, belly, ears, extra = _species(p)
    part = p.get('part', 'body')
    lw = line_width(w, h)
    if part == 'arm':
        # Limb from one end to the other along the longer side; a paw at the far end.
        side = p.get('side', 'right')
        if w >= h:
            x0, x1 = (w - h * 0.4, h * 0.4) if side == 'left' else (h * 0.4, w - h * 0.4)
            y0 = y1 = h / 2
            r = h * 0.32
        else:
            # upright; side=down hangs it from the top with the paw at the bottom
            x0 = x1 = w / 2
            y0, y1 = (w * 0.4, h - w * 0.4) if side == 'down' else (h - w * 0.4, w * 0.4)
            r = w * 0.32
        capsule(cr, x0, y0, x1, y1, r)
        fill_stroke(cr, c, lw)
        if extra == 'stripes':
            # dark bands across the limb, so a tiger's arm reads as a tiger's
            n = max(3, int(abs(x1 - x0 + y1 - y0) / (r * 1.2)))
            cr.save()
            capsule(cr, x0, y0, x1, y1, r)
            cr.clip()
            cr.set_source_rgba(*OUTLINE, 0.8)
            cr.set_line_width(max(lw * 1.2, r * 0.3))
            for k in range(1, n):
                t = k / n * 0.8
                mx, my = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
                if w >= h:
                    cr.move_to(mx - r * 0.3, my - r * 1.1)
                    cr.line_to(mx + r * 0.1, my + r * 0.2)
                else:
                    cr.move_to(mx - r * 1.1, my - r * 0.3)
                    cr.line_to(mx + r * 0.2, my + r * 0.1)
            cr.stroke()
            cr.restore()
        ellipse(cr, x1, y1, r * 1.15, r * 1.15)
        fill_stroke(cr, shade(c, 1.05) if p.get('hoof') != '1' else (0.55, 0.32, 0.3), lw)
        if p.get('hoof') == '1':  # a cloven trotter
            cr.move_to(x1 + (r * 1.1 if x1 >= x0 else -r * 1.1), y1)
            cr.line_to(x1, y1)
            cr.set_source_rgba(*OUTLINE, 0.9)
            cr.set_line_width(lw * 0.8)
            cr.stroke()
        if extra == 'stripes' or p.get('pads') == '1':
            # toe pads on the paw
            for a in (-0.85, 0, 0.85):
                dx = math.cos(a) * r * 0.62 * (1 if x1 >= x0 else -1) if w >= h else math.sin(a) * r * 0.62
                dy = math.sin(a) * r * 0.62 if w >= h else -math.cos(a) * r * 0.62
                ellipse(cr, x1 + dx, y1 + dy, r * 0.24, r * 0.24)
            cr.set_source_rgba(*shade(c, 0.7), 1)
            cr.fill()
        return
    if part == 'tail':
        cr.move_to(w * 0.1, h * 0.9)
        cr.curve_to(w * 0.2, h * 0.2, w * 0.8, h * 0.9, w * 0.85, h * 0.2)
        cr.set_source_rgba(*OUTLINE, 0.9)
        cr.set_line_width(min(w, h) * 0.32 + lw * 2)
        cr.set_line_cap(1)
        cr.stroke_preserve()
        cr.set_source_rgb(*c)
        cr.set_line_width(min(w, h) * 0.32)
        cr.stroke()
        tip = (1, 1, 1) if sp == 'fox' else (0.8, 0.4, 0.15) if sp == 'lion' else shade(c, 0.85)
        ellipse(cr, w * 0.85, h * 0.2, min(w, h) * 0.2, min(w, h) * 0.2)
        fill_stroke(cr, tip, lw)
        return
    if part == 'wing':
        ellipse(cr, w / 2, h / 2, w / 2 - lw, h / 2 - lw)
        fill_stroke(cr, shade(c, 0.9), lw)
        cr.set_source_rgba(*OUTLINE, 0.5)
        cr.set_line_width(lw * 0.6)
        for i in range(3):
            cr.move_to(w * (0.3 + i * 0.2), h * 0.3)
            cr.line_to(w * (0.3 + i * 0.2), h * 0.75)
        cr.stroke()
        return
    if part == 'eye':
        r = min(w, h) / 2 - lw
        capsule(cr, w / 2, h - r * 0.6, w / 2, r * 1.2, r * 0.3)
        fill_stroke(cr, c, lw)
        eye(cr, w / 2, r, r * 0.8)
        return
    if part == 'mouth' and extra == 'beak':
        # a bird's beak seen from the front, pointing down; open=1 parts its halves
        ellipse(cr, w / 2, h / 2, w / 2 - lw, h / 2 - lw)
        fill_stroke(cr, c, 0)
        orange = (1, 0.6, 0.15)
        if p.get('open') == '1':
            polygon(cr, [(w * 0.28, h * 0.2), (w * 0.72, h * 0.2), (w / 2, h * 0.5)])
            fill_stroke(cr, orange, lw * 0.8)
            polygon(cr, [(w * 0.36, h * 0.62), (w * 0.64, h * 0.62), (w / 2, h - lw)])
            fill_stroke(cr, shade(orange, 0.9), lw * 0.8)
        else:
            polygon(cr, [(w * 0.3, h * 0.2), (w * 0.7, h * 0.2), (w / 2, h - lw * 1.5)])
            fill_stroke(cr, orange, lw * 0.8)
        return
    if part == 'mouth':
        ellipse(cr, w / 2, h / 2, w / 2 - lw, h / 2 - lw)
        if p.get('open') == '1':
            fill_stroke(cr, (0.7, 0.15, 0.25), lw)
            ellipse(cr, w / 2, h * 0.65, w * 0.25, h * 0.18)
            cr.set_source_rgb(1, 0.5, 0.6)
            cr.fill()
        else:
            fill_stroke(cr, c, 0)
            smile(cr, w / 2, h / 2, min(w, h) * 0.3, lw)
        return
    if part == 'head':
        r = min(w, h) * 0.36
        _head(cr, sp, w / 2, h * 0.55, r, lw, p, mouth=p.get('mouth', 'smile'))
        return
    if part == 'shell':
        _shell(cr, w, h, c, lw)
        return
    # body: a pear-shaped body under a big head (children's-book proportions)
    if extra == 'legs':  # spider
        cr.set_source_rgb(*OUTLINE)
        cr.set_line_width(lw * 1.4)
        for s in (-1, 1):
            for i in range(4):
                cr.move_to(w / 2, h * 0.55)
                cr.line_to(w / 2 + s * w * 0.45, h * (0.3 + i * 0.18))
        cr.stroke()
        _head(cr, sp, w / 2, h * 0.55, min(w, h) * 0.3, lw, p)
        return
    if sp in ('snail',):
        ellipse(cr, w * 0.45, h * 0.82, w * 0.42, h * 0.14)
        fill_stroke(cr, c, lw)
        _shell(cr, w * 0.7, h * 0.7, colour(p, 'shell', (0.9, 0.55, 0.35)), lw, ox=w * 0.05, oy=h * 0.05)
        hx, hy = w * float(p.get('head_x', 0.82)), h * float(p.get('head_y', 0.55))
        hr = min(w, h) * float(p.get('head_r', 0.15))
        if p.get('stalks') == '1':
            # the eyes are separate sprites on stalks: a neck up from the foot and a face
            # without eyes of its own, where the stalks stand
            capsule(cr, hx - hr * 0.2, h * 0.8, hx, hy, hr * 0.75)
            fill_stroke(cr, c, lw)
            ellipse(cr, hx, hy, hr, hr)
            fill_stroke(cr, c, lw)
            smile(cr, hx, hy + hr * 0.25, hr * 0.35, lw)
            for s_ in (-1, 1):
                ellipse(cr, hx + s_ * hr * 0.55, hy + hr * 0.15, hr * 0.16, hr * 0.1)
                cr.set_source_rgba(1, 0.45, 0.5, 0.4)
                cr.fill()
            return
        _head(cr, sp, hx, hy, hr, lw, p)
        return
    if sp in ('turtle',):
        ellipse(cr, w * 0.2, h * 0.55, w * 0.14, h * 0.16)
        fill_stroke(cr, c, lw)
        _shell(cr, w * 0.8, h * 0.8, (0.45, 0.7, 0.35), lw, ox=w * 0.1)
        return
    if sp in ('earthworm',):
        cr.move_to(w * 0.1, h * 0.7)
        cr.curve_to(w * 0.3, h * 0.2, w * 0.6, h * 1.0, w * 0.85, h * 0.4)
        cr.set_source_rgba(*OUTLINE, 0.9)
        cr.set_line_width(min(w, h) * 0.28 + lw * 2)
        cr.set_line_cap(1)
        cr.stroke_preserve()
        cr.set_source_rgb(*c)
        cr.set_line_width(min(w, h) * 0.28)
        cr.stroke()
        eye(cr, w * 0.86, h * 0.36, min(w, h) * 0.07)
        return
    if sp in ('starfish',):
        star_path(cr, w / 2, h / 2, min(w, h) / 2 - lw, min(w, h) * 0.22)
        fill_stroke(cr, c, lw)
        eye(cr, w * 0.43, h * 0.45, min(w, h) * 0.06)
        eye(cr, w * 0.57, h * 0.45, min(w, h) * 0.06)
        return
    if sp in ('octopus',):
        for i in range(6):
            x = w * (0.15 + i * 0.14)
            capsule(cr, x, h * 0.55, x + (i - 2.5) * w * 0.03, h * 0.9, min(w, h) * 0.07)
            fill_stroke(cr, c, lw)
        _head(cr, sp, w / 2, h * 0.42, min(w, h) * 0.36, lw, p)
        return
    if sp in ('crab',):
        for s in (-1, 1):
            ellipse(cr, w / 2 + s * w * 0.38, h * 0.35, w * 0.11, h * 0.13)
            fill_stroke(cr, c, lw)
        ellipse(cr, w / 2, h * 0.62, w * 0.34, h * 0.26)
        fill_stroke(cr, c, lw)
        eye(cr, w * 0.42, h * 0.38, min(w, h) * 0.08)
        eye(cr, w * 0.58, h * 0.38, min(w, h) * 0.08)
        smile(cr, w / 2, h * 0.66, min(w, h) * 0.1, lw)
        return
    four_legged = (sp in ('horse', 'cow', 'sheep', 'pig', 'goat', 'camel', 'kangaroo_side')
                   and p.get('pose', '') == 'side')
    if four_legged:
        ellipse(cr, w * 0.45, h * 0.55, w * 0.34, h * 0.22)
        # legs=3 leaves out the front leg nearest the viewer, for a figure that lifts it as a
        # separate sprite to wave
        for x in (0.22, 0.35, 0.58, 0.68)[:3 if p.get('legs') == '3' else 4]:
            rounded(cr, w * x - w * 0.04, h * 0.6, w * 0.08, h * 0.36, w * 0.03)
            fill_stroke(cr, shade(c, 0.9), lw)
        ellipse(cr, w * 0.45, h * 0.55, w * 0.34, h * 0.22)
        fill_stroke(cr, c, lw)
        if sp == 'camel':
            ellipse(cr, w * 0.42, h * 0.34, w * 0.14, h * 0.14)
            fill_stroke(cr, c, lw)
        if p.get('head') != '0':
            _head(cr, sp, w * float(p.get('head_x', 0.8)), h * float(p.get('head_y', 0.3)), min(w, h) * 0.2, lw, p)
        return
    head_r = min(w * 0.36, h * 0.26)
    body_top = h * 0.4
    if p.get('neck') == '1':
        # a long neck up to the top edge, where the separate head sprite sits
        capsule(cr, w / 2, h * 0.62, w / 2, h * 0.04 + lw, w * 0.07)
        fill_stroke(cr, shade(c, 1.1), lw)
    # girth=F: a broader body (half-width F of the picture), for limbs set far out
    bx = w * float(p['girth']) if p.get('girth') else min(w * 0.4, h * 0.32)
    if sp == 'crocodile':
        # a long ridged tail sweeping out behind, the crocodile's mark
        tx0, ty0, tx1, ty1 = w / 2, h * 0.92, w - lw * 2 - h * 0.04, h * 0.84
        for k in range(4):
            t = 0.35 + k * 0.17
            px, py = tx0 + (tx1 - tx0) * t, ty0 + (ty1 - ty0) * t
            polygon(cr, [(px - w * 0.05, py - h * 0.02), (px + w * 0.01, py - h * 0.085),
                         (px + w * 0.05, py - h * 0.01)])
            fill_stroke(cr, shade(c, 0.8), lw * 0.8)
        capsule(cr, tx0, ty0, tx1, ty1, h * 0.05)
        fill_stroke(cr, c, lw)
    if extra == 'pouch':
        # the thick tail a kangaroo leans on, out behind its right foot
        capsule(cr, w / 2, h * 0.8, w - lw * 2 - h * 0.05, h - lw - h * 0.05, h * 0.055)
        fill_stroke(cr, shade(c, 0.92), lw)
    if sp == 'ant':
        # an ant: four thin legs from the waist (the arms are the other two), a narrow waist
        # between a small chest and a big round rear
        for s in (-1, 1):
            for k, (kx, ky, fx, fy) in enumerate(((0.75, 0.52, 0.98, 0.66), (0.7, 0.62, 0.92, 0.92))):
                x0, y0 = w / 2 + s * bx * 0.3, h * (0.56 + k * 0.06)
                cr.move_to(x0, y0)
                cr.line_to(w / 2 + s * w * (kx - 0.5), h * ky)
                cr.line_to(w / 2 + s * w * (fx - 0.5), h * fy)
                outlined_line(cr, c, lw * 1.2, lw * 2.4)
        ellipse(cr, w / 2, h * 0.5, bx * 0.55, h * 0.1)
        fill_stroke(cr, c, lw)
        ellipse(cr, w / 2, h * 0.77, bx, h * 0.21)
        fill_stroke(cr, c, lw)
        ellipse(cr, w / 2 - bx * 0.3, h * 0.72, bx * 0.22, h * 0.06)
        cr.set_source_rgba(1, 1, 1, 0.25)
        cr.fill()
    else:
        ellipse(cr, w / 2, h * 0.7, bx, h * 0.28)
        fill_stroke(cr, c, lw)
        ellipse(cr, w / 2, h * 0.74, min(w * 0.26, h * 0.2), h * 0.18)
        fill_stroke(cr, belly, 0)
    if extra == 'pouch':
        # a joey looking out of the pouch
        jr = min(w * 0.26, h * 0.2) * 0.42
        jx, jy = w / 2, h * 0.76
        for sx in (-1, 1):
            ellipse(cr, jx + sx * jr * 0.6, jy - jr * 0.9, jr * 0.25, jr * 0.45)
            fill_stroke(cr, c, lw * 0.7)
        ellipse(cr, jx, jy, jr, jr * 0.9)
        fill_stroke(cr, c, lw * 0.7)
        for sx in (-1, 1):
            ellipse(cr, jx + sx * jr * 0.38, jy - jr * 0.1, jr * 0.14, jr * 0.14)
        cr.set_source_rgb(0.2, 0.17, 0.17)
        cr.fill()
        cr.move_to(jx - jr * 2.1, jy + jr * 0.35)
        cr.curve_to(jx - jr * 1.7, jy + jr * 2.6, jx + jr * 1.7, jy + jr * 2.6, jx + jr * 2.1, jy + jr * 0.35)
        cr.curve_to(jx + jr, jy + jr * 0.9, jx - jr, jy + jr * 0.9, jx - jr * 2.1, jy + jr * 0.35)
        cr.close_path()
        fill_stroke(cr, belly, lw * 0.8)
    if p.get('bandage') == '1':  # wrapped like a mummy
        cr.save()
        ellipse(cr, w / 2, h * 0.7, bx, h * 0.28)
        cr.clip()
        cr.set_source_rgba(*shade(c, 0.78), 1)
        cr.set_line_width(lw)
        for i in range(7):
            y = h * (0.44 + i * 0.08)
            cr.move_to(w * 0.05, y)
            cr.line_to(w * 0.95, y + h * (0.05 if i % 2 else -0.04))
        cr.stroke()
        cr.restore()
    fx, fw = (0.22, 0.17) if extra == 'pouch' else (0.17, 0.12)  # a kangaroo's feet are long
    for s in (-1, 1):  # feet
        ellipse(cr, w / 2 + s * w * fx, h - lw - h * 0.04, w * fw, h * 0.05)
        fill_stroke(cr, shade(c, 0.9), lw)
    if p.get('head') == '0':  # the head is a separate sprite
        return
    _head(cr, sp, w / 2, body_top - head_r * 0.3, head_r, lw, p, mouth=p.get('mouth', 'smile'))


def _shell(cr, w, h, c, lw, ox=0, oy=0):
    cx, cy, r = ox + w / 2, oy + h / 2, min(w, h) / 2 - lw
    ellipse(cr, cx, cy, r, r)
    fill_stroke(cr, c, lw)
    cr.set_source_rgba(*shade(c, 0.6), 1)
    cr.set_line_width(lw)
    a = 0
    cr.move_to(cx, cy)
    for i in range(40):
        a += 0.35
        rr = r * i / 40
        cr.line_to(cx + rr * math.cos(a), cy + rr * math.sin(a))
    cr.stroke()


# ---------------------------------------------------------------- plants, food, objects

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


@recipe('group')
def group(cr, w, h, p, ctx):
    """Several figures standing side by side in one picture; house=1 puts a house behind them."""
    members = [m for m in p.get('members', 'cat').split(',') if m]
    if p.get('house') == '1':
        cr.save()
        cr.translate(w * 0.2, 0)
        house(cr, w * 0.6, h * 0.75, {}, ctx)
        cr.restore()
    n = len(members)
    cw = w / n
    for i, sp in enumerate(members):
        cr.save()
        top = h * 0.35 if p.get('house') == '1' else 0
        cr.translate(i * cw, top)
        animal(cr, cw, h - top, {'species': sp}, ctx)
        cr.restore()


_orig_animal = animal


@recipe('animal')
def animal(cr, w, h, p, ctx):  # noqa: F811  (extends the parts of the first version)
    part = p.get('part')
    if part == 'eyeball':
        sp, c, belly, ears, extra = _species(p)
        lw = line_width(w, h)
        r = min(w, h) / 2 - lw
        ellipse(cr, w / 2, h / 2, r, r)
        fill_stroke(cr, c, lw)
        eye(cr, w / 2, h / 2 - r * 0.05, r * 0.6)
        return
    if part == 'lid':
        sp, c, belly, ears, extra = _species(p)
        lw = line_width(w, h)
        if p.get('pair') == '1':
            # two eyes on bumps side by side, as a crocodile's sit on top of its head
            er = min(w / 4, h / 2) - lw
            for x in (w * 0.27, w * 0.73):
                ellipse(cr, x, h * 0.55, er, er)
                fill_stroke(cr, c, lw)
                if p.get('open') == '1':
                    eye(cr, x, h * 0.5, er * 0.72)
                else:
                    cr.move_to(x - er * 0.6, h * 0.5)
                    cr.curve_to(x - er * 0.3, h * 0.72, x + er * 0.3, h * 0.72, x + er * 0.6, h * 0.5)
                    cr.set_source_rgb(*OUTLINE)
                    cr.set_line_width(lw)
                    cr.stroke()
            return
        if p.get('open') == '1':
            eye(cr, w / 2, h / 2, min(w, h) / 2 - lw)
        else:
            ellipse(cr, w / 2, h / 2, w / 2 - lw, h / 2 - lw)
            fill_stroke(cr, c, lw)
            cr.move_to(w * 0.2, h / 2)
            cr.curve_to(w * 0.4, h * 0.75, w * 0.6, h * 0.75, w * 0.8, h / 2)
            cr.set_source_rgb(*OUTLINE)
            cr.set_line_width(lw)
            cr.stroke()
        return
    return _orig_animal(cr, w, h, p, ctx)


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


@recipe('water')
def water(cr, w, h, p, ctx):
    """Water: kind=wave (a curling wave), fall (a waterfall), splash, puddle."""
    lw = line_width(w, h)
    kind = p.get('kind', 'wave')
    blue = colour(p, 'colour', (0.35, 0.65, 0.95))
    if kind == 'fall':
        rounded(cr, lw, lw, w - 2 * lw, h - 2 * lw, 4)
        fill_stroke(cr, blue, lw)
        cr.set_source_rgba(1, 1, 1, 0.6)
        cr.set_line_width(max(1, w * 0.03))
        for i in range(1, 6):
            cr.move_to(w * i / 6, h * 0.05)
            cr.line_to(w * i / 6, h * 0.95)
        cr.stroke()
        return
    if kind == 'splash':
        for i in range(5):
            a = math.pi + i * math.pi / 4
            ellipse(cr, w / 2 + w * 0.35 * math.cos(a), h * 0.8 + h * 0.55 * math.sin(a), w * 0.08, w * 0.08)
            fill_stroke(cr, blue, lw * 0.6)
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


@recipe('trunk')
def trunk(cr, w, h, p, ctx):
    """An elephant's trunk holding a little flag, for a trunk sprite beside the elephant's face.
    It starts at the right edge (where the face is) and curls out to the left; pose=1 hangs down,
    poses 2 to 4 lift the flag ever higher."""
    lw = line_width(w, h)
    pose = int(p.get('pose', '1'))
    c = colour(p, 'colour', (0.655, 0.69, 0.74))
    root = (w - lw, h * 0.62)
    tip = {1: (w * 0.6, h * 0.92), 2: (w * 0.5, h * 0.74), 3: (w * 0.5, h * 0.56), 4: (w * 0.6, h * 0.42)}[pose]
    bend = {1: (w * 0.78, h * 0.98), 2: (w * 0.58, h * 0.95), 3: (w * 0.4, h * 0.8), 4: (w * 0.38, h * 0.64)}[pose]
    thick = min(w, h) * 0.26
    for width, col in ((thick + lw * 2, OUTLINE), (thick, c)):
        cr.move_to(*root)
        cr.curve_to(root[0] - w * 0.15, root[1], bend[0], bend[1], tip[0], tip[1])
        cr.set_source_rgb(*col)
        cr.set_line_width(width)
        cr.set_line_cap(1)
        cr.stroke()
    # the flag's stick stands up from the curled tip, leaning with the pose
    lean = {1: 0.2, 2: -0.1, 3: 0.05, 4: 0.0}[pose]
    top = (tip[0] + lean * h * 0.4, max(lw * 2, tip[1] - h * 0.42))
    cr.move_to(*tip)
    cr.line_to(*top)
    cr.set_source_rgb(0.45, 0.3, 0.2)
    cr.set_line_width(lw * 1.2)
    cr.stroke()
    fw, fh = -w * 0.5, h * 0.16  # the flag flies away from the face
    wave = {1: 0.0, 2: 0.08, 3: -0.08, 4: 0.1}[pose] * h
    cr.move_to(*top)
    cr.curve_to(top[0] + fw * 0.4, top[1] - wave, top[0] + fw * 0.6, top[1] + wave, top[0] + fw, top[1] + fh * 0.2)
    cr.line_to(top[0] + fw * 0.95, top[1] + fh * 1.1)
    cr.curve_to(top[0] + fw * 0.6, top[1] + fh + wave, top[0] + fw * 0.4, top[1] + fh - wave, top[0], top[1] + fh)
    cr.close_path()
    fill_stroke(cr, colour(p, 'flag', (0.95, 0.3, 0.3)), lw * 0.7)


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


@recipe('cicada')
def cicada(cr, w, h, p, ctx):
    """A cicada seen from above, built from sprites: part=segment is drawn twice by the scene, one
    copy a little above the other, so its top (a wide head with big eyes) must cover the lower
    copy's head and its bottom (a striped body) shows below; part=wing side=left|right hangs from
    its top inner corner."""
    lw = line_width(w, h)
    green, dark = (0.45, 0.62, 0.3), (0.3, 0.42, 0.2)
    if p.get('part') == 'wing':
        s = -1 if p.get('side', 'left') == 'left' else 1
        x0 = w - lw if s < 0 else lw
        cr.move_to(x0, lw)
        cr.curve_to(x0 + s * w * 0.9, h * 0.1, x0 + s * w * 0.95, h * 0.75, x0 + s * w * 0.45, h - lw)
        cr.curve_to(x0 + s * w * 0.1, h * 0.8, x0, h * 0.4, x0, lw)
        cr.close_path()
        fill_stroke(cr, (0.82, 0.93, 0.88), lw * 0.8)
        cr.set_source_rgba(*OUTLINE, 0.45)
        cr.set_line_width(lw * 0.5)
        for f in (0.3, 0.55, 0.8):
            cr.move_to(x0, lw + h * 0.05)
            cr.line_to(x0 + s * w * f * 0.7, h * (0.35 + f * 0.6))
        cr.stroke()
        return
    # striped body first, then the head over its top
    ellipse(cr, w / 2, h * 0.6, w * 0.4, h * 0.38)
    fill_stroke(cr, dark, lw)
    cr.set_source_rgba(*green, 1)
    cr.set_line_width(lw * 0.9)
    for f in (0.6, 0.75, 0.88):
        cr.move_to(w / 2 - w * 0.24 * (1.1 - f), h * f)
        cr.line_to(w / 2 + w * 0.24 * (1.1 - f), h * f)
    cr.stroke()
    ellipse(cr, w / 2, h * 0.28, w * 0.36, h * 0.22)
    fill_stroke(cr, green, lw)
    for s in (-1, 1):
        ellipse(cr, w / 2 + s * w * 0.27, h * 0.22, w * 0.11, h * 0.11)
        fill_stroke(cr, (0.85, 0.25, 0.2), lw * 0.7)
        ellipse(cr, w / 2 + s * w * 0.29, h * 0.19, w * 0.035, h * 0.035)
        cr.set_source_rgb(1, 1, 1)
        cr.fill()
    smile(cr, w / 2, h * 0.34, w * 0.1, lw * 0.7)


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


@recipe('ibis_head')
def ibis_head(cr, w, h, p, ctx):
    """An ibis's neck and head for a sprite that turns about a point near its bottom centre: the
    neck rises from there, the black head at the top carries a long down-curved beak."""
    lw = line_width(w, h)
    capsule(cr, w * 0.55, h - lw * 2, w * 0.55, h * 0.25, w * 0.14)
    fill_stroke(cr, (0.96, 0.96, 0.97), lw)
    ellipse(cr, w * 0.55, h * 0.18, w * 0.26, h * 0.13)
    fill_stroke(cr, (0.2, 0.2, 0.24), lw)
    eye(cr, w * 0.5, h * 0.15, w * 0.07)
    cr.move_to(w * 0.32, h * 0.17)
    cr.curve_to(w * 0.1, h * 0.2, lw, h * 0.32, lw * 1.5, h * 0.44)
    cr.set_source_rgba(*OUTLINE, 1)
    cr.set_line_width(lw * 2.6)
    cr.set_line_cap(1)
    cr.stroke_preserve()
    cr.set_source_rgb(0.25, 0.25, 0.28)
    cr.set_line_width(lw * 1.4)
    cr.stroke()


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


@recipe('swan_wing')
def swan_wing(cr, w, h, p, ctx):
    """A swan's folded wing for a sprite hinged at its right middle: white, rounded at the hinge,
    its feather tips fanning out to the left and up, so it reads as part of the white body."""
    lw = line_width(w, h)
    cr.move_to(w - lw, h * 0.5)
    cr.curve_to(w - lw, h * 0.95, w * 0.45, h - lw, lw, h * 0.62)
    # three feather tips along the top edge, from the tip back to the hinge
    for k, (x, y) in enumerate(((0.3, 0.28), (0.55, 0.18), (0.8, 0.12))):
        cr.line_to(w * (x - 0.12), h * (y + 0.22))
        cr.curve_to(w * (x - 0.1), h * y, w * x, h * (y - 0.1), w * (x + 0.05), h * (y + 0.05))
    cr.curve_to(w * 0.95, h * 0.1, w - lw, h * 0.3, w - lw, h * 0.5)
    cr.close_path()
    fill_stroke(cr, (0.99, 0.99, 1.0), lw)
    for x in (0.35, 0.6):
        cr.move_to(w * x, h * 0.5)
        cr.curve_to(w * (x + 0.1), h * 0.62, w * (x + 0.25), h * 0.66, w * (x + 0.35), h * 0.62)
    cr.set_source_rgba(0.7, 0.72, 0.8, 0.9)
    cr.set_line_width(lw * 0.7)
    cr.stroke()


@recipe('ibis_body')
def ibis_body(cr, w, h, p, ctx):
    """A sacred ibis standing, seen from the side and facing left, without its neck: a white body
    in the top part of the picture with a folded wing, black tail plumes at the back, and long
    dark legs down to the bottom. The neck (ibis_head) rises behind the body's front."""
    lw = line_width(w, h)
    dark = (0.2, 0.2, 0.24)
    bx, by, rx, ry = w * 0.58, h * 0.37, w * 0.4, h * 0.2
    # legs first, so the body covers their tops
    for x0, x1 in ((0.5, 0.42), (0.66, 0.7)):
        cr.move_to(w * x0, by + ry * 0.5)
        cr.line_to(w * (x0 + x1) / 2 + w * 0.03, h * 0.78)
        cr.line_to(w * x1, h - lw * 2.2)
        cr.line_to(w * x1 - w * 0.16, h - lw * 2.2)
        outlined_line(cr, dark, lw * 1.1, lw * 2.2)
    # black plumes hanging over the tail
    polygon(cr, [(bx + rx * 0.5, by - ry * 0.3), (w - lw, by + ry * 0.5), (bx + rx * 0.9, by + ry * 1.2),
                 (bx + rx * 0.3, by + ry * 0.6)])
    fill_stroke(cr, dark, lw)
    cr.save()
    cr.translate(bx, by)
    cr.rotate(0.18)
    ellipse(cr, 0, 0, rx, ry)
    cr.restore()
    fill_stroke(cr, (0.97, 0.97, 0.98), lw)
    # the folded wing, its tip dark
    cr.move_to(bx - rx * 0.55, by - ry * 0.25)
    cr.curve_to(bx - rx * 0.1, by - ry * 0.7, bx + rx * 0.6, by - ry * 0.4, bx + rx * 0.95, by + ry * 0.35)
    cr.curve_to(bx + rx * 0.4, by + ry * 0.5, bx - rx * 0.2, by + ry * 0.4, bx - rx * 0.55, by - ry * 0.25)
    cr.close_path()
    fill_stroke(cr, (0.88, 0.88, 0.9), lw * 0.8)
    cr.move_to(bx + rx * 0.55, by + ry * 0.05)
    cr.line_to(bx + rx * 0.95, by + ry * 0.35)
    cr.line_to(bx + rx * 0.5, by + ry * 0.4)
    cr.close_path()
    fill_stroke(cr, dark, lw * 0.6)


@recipe('beak')
def beak(cr, w, h, p, ctx):
    """A chick's beak pointing left; open=1 opens it wide."""
    lw = line_width(w, h)
    orange = (1, 0.6, 0.15)
    if p.get('open') == '1':
        polygon(cr, [(w - lw, h * 0.15), (lw, h * 0.05), (w - lw, h * 0.45)])
        fill_stroke(cr, orange, lw * 0.7)
        polygon(cr, [(w - lw, h * 0.6), (lw * 1.5, h - lw), (w - lw, h * 0.9)])
        fill_stroke(cr, shade(orange, 0.9), lw * 0.7)
        return
    polygon(cr, [(w - lw, h * 0.25), (lw, h * 0.5), (w - lw, h * 0.75)])
    fill_stroke(cr, orange, lw * 0.7)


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


@recipe('faceparts')
def faceparts(cr, w, h, p, ctx):
    """Blink and beak frames laid over a library face: part=lid (a closed eye) or part=beak
    (an opened beak pointing right), at=X,Y points in the frame, size=S points."""
    lw = line_width(w, h)
    x, y = (float(v) for v in p.get('at', f'{w / 2},{h / 2}').split(','))
    s = float(p.get('size', '4'))
    if p.get('part') == 'lid':
        ellipse(cr, x, y, s, s)
        cr.set_source_rgb(*colour(p, 'colour', (1, 1, 1)))
        cr.fill()
        cr.arc(x, y - s * 0.2, s * 0.8, 0.15 * math.pi, 0.85 * math.pi)
        cr.set_source_rgb(*OUTLINE)
        cr.set_line_width(max(0.8, lw * 0.8))
        cr.set_line_cap(1)
        cr.stroke()
        return
    # beak: upper and lower jaw opened around a dark mouth
    polygon(cr, [(x - s * 0.2, y - s * 0.55), (x + s * 1.5, y - s * 0.7), (x - s * 0.2, y + s * 0.05)])
    fill_stroke(cr, (0.55, 0.1, 0.15), lw * 0.6)
    polygon(cr, [(x - s * 0.3, y - s * 0.6), (x + s * 1.4, y - s * 0.9), (x - s * 0.3, y - s * 0.15)])
    fill_stroke(cr, (1, 0.55, 0.15), lw * 0.6)
    polygon(cr, [(x - s * 0.3, y + s * 0.1), (x + s * 1.2, y + s * 0.55), (x - s * 0.3, y + s * 0.5)])
    fill_stroke(cr, (1, 0.55, 0.15), lw * 0.6)
