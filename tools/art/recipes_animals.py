"""The `animal` recipe: a friendly animal (or figure) from its species' colours and ears, as a
whole body or one part (head, limb, tail, wing, eye, eye ball, lid, mouth); and the drawn animal
parts the scenes lay over pictures (a cicada, an ibis, a swan's wing, beaks, face parts)."""
import math
from pathlib import Path

from .art_data import load_species
from .paint import (OUTLINE, capsule, ellipse, eye, fill_stroke, line_width, outlined_line,
                    polygon, rgb, rounded, shade, smile, star_path)
from .recipes import colour, recipe
from .recipes_buildings import house


# species -> colour, belly/muzzle, ears, extra mark; and the congratulation figures' body plans
# (assets/art/species.json, see art_data.py)
SPECIES, FIGURE_PLANS = load_species(Path(__file__).resolve().parents[2])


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


def _animal(cr, w, h, p, ctx):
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


@recipe('animal')
def animal(cr, w, h, p, ctx):
    """`_animal`, and two parts drawn alone: an eye ball, a lid (closed, or open=1; pair=1 for two)."""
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
    return _animal(cr, w, h, p, ctx)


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
