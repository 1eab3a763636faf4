"""Recipes for animals drawn whole in a pose of their own (a grub, a figure lying down, a crocodile
walking), in the outline and colours of the standing figures of `animal`."""
import math

from .paint import (OUTLINE, capsule, ellipse, eye, fill_stroke, line_width, outlined_line, polygon, rounded,
                    shade, smile)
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


# ---------------------------------------------------------------- the waterfall's squirrel

SQUIRREL_COAT = (0.80, 0.44, 0.20)
SQUIRREL_BELLY = (0.98, 0.88, 0.74)


def _acorn(cr, cx, cy, r, lw):
    """An acorn of radius r, its cap up."""
    ellipse(cr, cx, cy + r * 0.25, r * 0.8, r * 0.95)
    fill_stroke(cr, (0.78, 0.55, 0.25), lw)
    ellipse(cr, cx - r * 0.28, cy + r * 0.1, r * 0.18, r * 0.32)
    cr.set_source_rgba(1, 1, 1, 0.35)
    cr.fill()
    cr.new_path()
    cr.move_to(cx - r * 0.95, cy - r * 0.05)
    cr.curve_to(cx - r * 0.9, cy - r * 0.85, cx + r * 0.9, cy - r * 0.85, cx + r * 0.95, cy - r * 0.05)
    cr.close_path()
    fill_stroke(cr, (0.5, 0.33, 0.18), lw)
    cr.move_to(cx, cy - r * 0.65)
    cr.line_to(cx + r * 0.2, cy - r * 1.05)
    cr.set_source_rgba(*OUTLINE, 1)
    cr.set_line_width(lw)
    cr.set_line_cap(1)
    cr.stroke()


def _squirrel_tail(cr, w, h, c, lw):
    """A big bushy tail rising from its base at the bottom right up the squirrel's back and curling
    over at the top towards the right, where the head is: overlapping tufts outlined as one shape."""
    spine = [(0.88, 0.92, 0.1), (0.62, 0.86, 0.17), (0.4, 0.74, 0.22), (0.3, 0.56, 0.25),
             (0.32, 0.37, 0.26), (0.45, 0.21, 0.24), (0.64, 0.15, 0.2), (0.8, 0.22, 0.15),
             (0.84, 0.34, 0.1)]
    s = min(w, h * 0.7)
    tufts = []
    for x, y, r in spine:
        r = min(s * r, w * x - lw * 1.5, h * y - lw * 1.5, w * (1 - x) + s * 0.2)
        tufts.append((w * x, h * y, r))
    for x, y, r in tufts:
        ellipse(cr, x, y, r, r)
    fill_stroke(cr, None, lw * 2)
    for x, y, r in tufts:
        ellipse(cr, x, y, r, r)
    fill_stroke(cr, c, 0)
    # a light stripe along its middle and fur strokes at the rim, so it reads as fluffy
    pts = [(x, y) for x, y, _ in tufts[1:-1]]
    cr.move_to(*pts[0])
    for i in range(1, len(pts) - 1):
        mx, my = (pts[i][0] + pts[i + 1][0]) / 2, (pts[i][1] + pts[i + 1][1]) / 2
        cr.curve_to(pts[i][0], pts[i][1], pts[i][0], pts[i][1], mx, my)
    cr.set_source_rgba(*shade(c, 1.3), 0.7)
    cr.set_line_width(s * 0.07)
    cr.set_line_cap(1)
    cr.set_line_join(1)
    cr.stroke()
    cr.set_source_rgba(*OUTLINE, 0.5)
    cr.set_line_width(lw * 0.6)
    for x, y, r in tufts[2:7]:
        for a in (-2.3, -2.9, 2.7):
            cr.move_to(x + math.cos(a) * r * 0.5, y + math.sin(a) * r * 0.5)
            cr.line_to(x + math.cos(a) * r * 0.8, y + math.sin(a) * r * 0.8)
    cr.stroke()


@recipe('squirrel')
def squirrel(cr, w, h, p, ctx):
    """A squirrel sitting up, turned to the right: small round ears, big eyes, puffed cheeks and
    two front teeth. part=body (the default), tail (its bushy tail, base at the bottom right),
    arm (a front leg from the left end, the paw at the right; nut=1 puts an acorn in the paw).
    line=W: the outline weight, for the parts to share the body's."""
    lw = float(p['line']) if p.get('line') else line_width(w, h)
    c = colour(p, 'colour', SQUIRREL_COAT)
    belly = colour(p, 'belly', SQUIRREL_BELLY)
    part = p.get('part', 'body')
    if part == 'tail':
        _squirrel_tail(cr, w, h, c, lw)
        return
    if part == 'arm':
        r = h * 0.2
        y = h * 0.55
        capsule(cr, r + lw, y, w - r * 2.2, y, r)
        fill_stroke(cr, c, lw)
        px = w - r * 2.2
        if p.get('nut') == '1':  # held up in the paw, over it
            ellipse(cr, px, y, r * 1.2, r * 1.15)
            fill_stroke(cr, shade(c, 1.1), lw)
            nr = h * 0.36
            _acorn(cr, w - nr * 0.85 - lw, nr * 0.95 + lw * 0.5, nr, lw)
            ellipse(cr, px + r * 0.3, y + r * 0.5, r * 0.9, r * 0.7)
            fill_stroke(cr, shade(c, 1.1), lw)
            return
        ellipse(cr, px, y, r * 1.2, r * 1.15)
        fill_stroke(cr, shade(c, 1.1), lw)
        return
    # body: a pear sitting on big hind feet, the head above it
    cx = w * 0.5
    ellipse(cr, cx, h * 0.66, w * 0.27, h * 0.28)
    fill_stroke(cr, c, lw)
    ellipse(cr, cx + w * 0.04, h * 0.7, w * 0.16, h * 0.2)
    fill_stroke(cr, belly, 0)
    # the haunch and the long hind foot in front
    ellipse(cr, cx - w * 0.12, h * 0.78, w * 0.16, h * 0.14)
    fill_stroke(cr, shade(c, 0.95), lw)
    for dx in (-0.16, 0.14):
        ellipse(cr, cx + w * dx + w * 0.05, h - lw - h * 0.045, w * 0.15, h * 0.05)
        fill_stroke(cr, shade(c, 0.9), lw)
    hx, hy, r = w * 0.56, h * 0.3, min(w * 0.27, h * 0.23)
    for sx in (-1, 1):  # small round ears on top
        ex, ey = hx + sx * r * 0.6, hy - r * 0.82
        ellipse(cr, ex, ey, r * 0.3, r * 0.33)
        fill_stroke(cr, c, lw)
        ellipse(cr, ex, ey + r * 0.04, r * 0.15, r * 0.18)
        cr.set_source_rgb(*shade(belly, 0.92))
        cr.fill()
    ellipse(cr, hx, hy, r, r * 0.94)
    fill_stroke(cr, c, lw)
    # puffed pale cheeks and muzzle, turned a little to the right
    for sx in (-1, 1):
        ellipse(cr, hx + r * 0.1 + sx * r * 0.4, hy + r * 0.42, r * 0.42, r * 0.34)
    cr.set_source_rgb(*belly)
    cr.fill()
    for sx in (-1, 1):
        eye(cr, hx + r * 0.1 + sx * r * 0.4, hy - r * 0.12, r * 0.27, (0.25, 0.05))
    nx, ny = hx + r * 0.12, hy + r * 0.22
    ellipse(cr, nx, ny, r * 0.13, r * 0.1)
    fill_stroke(cr, (0.35, 0.2, 0.2), lw * 0.5)
    # two front teeth under a small mouth
    cr.rectangle(nx - r * 0.11, ny + r * 0.2, r * 0.22, r * 0.22)
    fill_stroke(cr, (1, 1, 1), lw * 0.5)
    cr.move_to(nx, ny + r * 0.2)
    cr.line_to(nx, ny + r * 0.42)
    cr.move_to(nx - r * 0.2, ny + r * 0.14)
    cr.curve_to(nx - r * 0.1, ny + r * 0.24, nx + r * 0.1, ny + r * 0.24, nx + r * 0.2, ny + r * 0.14)
    cr.set_source_rgba(*OUTLINE, 0.9)
    cr.set_line_width(lw * 0.5)
    cr.stroke()
    for sx in (-1, 1):
        ellipse(cr, hx + r * 0.1 + sx * r * 0.66, hy + r * 0.32, r * 0.13, r * 0.08)
        cr.set_source_rgba(1, 0.45, 0.5, 0.4)
        cr.fill()


# ---------------------------------------------------------------- the pyramid's dancer

SKIN = (0.80, 0.56, 0.38)
LINEN = (0.99, 0.97, 0.92)
GOLD = (0.96, 0.76, 0.25)
TURQUOISE = (0.2, 0.7, 0.72)
LAPIS = (0.2, 0.32, 0.72)
WIG = (0.14, 0.11, 0.14)

# pose -> per arm (left, right as the viewer sees them): the upper arm's and the forearm's angle
# (degrees, 0 = out to that side, 90 = up); the lifted foot; the dress's sway
DANCER_POSES = {
    '1': dict(arms=((10, 95), (-10, -85)), lift='right', sway=1),
    '2': dict(arms=((18, 78), (18, 78)), lift='left', sway=-1),
}


def _dancer_arm(cr, x, y, side, upper, fore, length, r, lw):
    a0, a1 = math.radians(upper), math.radians(fore)
    ex, ey = x + side * math.cos(a0) * length, y - math.sin(a0) * length
    hx, hy = ex + side * math.cos(a1) * length, ey - math.sin(a1) * length
    cr.move_to(x, y)
    cr.line_to(ex, ey)
    cr.line_to(hx, hy)
    outlined_line(cr, SKIN, r * 2, r * 2 + lw * 1.4)
    # gold bands on the upper arm and the wrist; a flat hand, fingers together, as in the old paintings
    for (bx, by), (dx, dy) in (((x + (ex - x) * 0.55, y + (ey - y) * 0.55), (ex - x, ey - y)),
                               ((ex + (hx - ex) * 0.7, ey + (hy - ey) * 0.7), (hx - ex, hy - ey))):
        n = math.hypot(dx, dy) or 1
        px, py = -dy / n * r * 1.05, dx / n * r * 1.05
        cr.move_to(bx - px, by - py)
        cr.line_to(bx + px, by + py)
        outlined_line(cr, GOLD, r * 0.8, r * 0.8 + lw * 1.4)
    # an open hand: a flat palm with the fingers together and the thumb out to the side
    ang = math.atan2(hy - ey, hx - ex)
    cr.save()
    cr.translate(hx, hy)
    cr.rotate(ang)
    thumb = -side if abs(math.cos(ang)) < 0.5 else (1 if math.sin(ang) < 0 else -1)
    ellipse(cr, r * 0.5, thumb * r * 0.75, r * 0.55, r * 0.32)
    fill_stroke(cr, SKIN, lw * 0.7)
    ellipse(cr, r * 1.0, 0, r * 1.45, r * 0.8)
    fill_stroke(cr, SKIN, lw * 0.7)
    cr.move_to(r * 1.5, -r * 0.28)
    cr.line_to(r * 2.1, -r * 0.28)
    cr.move_to(r * 1.5, r * 0.28)
    cr.line_to(r * 2.1, r * 0.28)
    cr.set_source_rgba(*OUTLINE, 0.5)
    cr.set_line_width(lw * 0.4)
    cr.stroke()
    cr.restore()


@recipe('dancer')
def dancer(cr, w, h, p, ctx):
    """An Egyptian dancer, standing, in a linen dress with a broad collar, a black wig under a gold
    band, arms bent at the elbows as in the old wall paintings. pose=1 (one arm up, one down, the
    right foot lifted) or pose=2 (both arms up, the left foot lifted): the two frames of her dance."""
    lw = line_width(w, h)
    pose = DANCER_POSES.get(p.get('pose', '1'), DANCER_POSES['1'])
    sway = pose['sway']
    cx = w / 2
    head_r = min(w * 0.2, h * 0.15)
    hy = head_r + lw * 1.5 + h * 0.02
    sh_y = hy + head_r * 1.25
    sh_dx = head_r * 0.75
    hem_y = h * 0.88
    arm_r = max(1.6, head_r * 0.3)
    # one arm length for every pose (the frames are one dancer), as long as the picture allows
    length = w
    for arms in (q['arms'] for q in DANCER_POSES.values()):
        for upper, fore in arms:
            a0, a1 = math.radians(upper), math.radians(fore)
            out = max(math.cos(a0), math.cos(a0) + math.cos(a1))
            up = max(math.sin(a0), math.sin(a0) + math.sin(a1))
            if out > 0:
                length = min(length, (w / 2 - sh_dx - arm_r * 2.2 - lw) / out)
            if up > 0:
                length = min(length, (sh_y - arm_r * 2.2 - lw) / up)
    # feet under the dress: one flat, the lifted one on tiptoe, heel up
    for side in (-1, 1):
        lifted = pose['lift'] == ('left' if side < 0 else 'right')
        fx = cx + side * w * 0.09
        fy = h - lw - h * 0.035 - (h * 0.04 if lifted else 0)
        cr.save()
        cr.translate(fx, fy)
        cr.rotate(side * (0.55 if lifted else 0))
        ellipse(cr, side * w * 0.03, 0, w * 0.075, h * 0.032)
        cr.restore()
        fill_stroke(cr, SKIN, lw)
    # the dress: narrow at the waist, swinging out at the hem
    top = sh_y - arm_r * 0.5
    cr.new_path()
    cr.move_to(cx - sh_dx * 0.95, top)
    cr.line_to(cx + sh_dx * 0.95, top)
    cr.curve_to(cx + sh_dx * 0.7, h * 0.5, cx + sh_dx * 0.8 + sway * w * 0.05, h * 0.7,
                cx + w * 0.24 + sway * w * 0.07, hem_y - sway * h * 0.02)
    cr.curve_to(cx + w * 0.08, hem_y + h * 0.02, cx - w * 0.08, hem_y + h * 0.02,
                cx - w * 0.24 + sway * w * 0.07, hem_y + sway * h * 0.02)
    cr.curve_to(cx - sh_dx * 0.8 + sway * w * 0.05, h * 0.7, cx - sh_dx * 0.7, h * 0.5, cx - sh_dx * 0.95, top)
    cr.close_path()
    fill_stroke(cr, LINEN, lw)
    # pleats and a coloured sash at the waist
    cr.set_source_rgba(*OUTLINE, 0.25)
    cr.set_line_width(lw * 0.5)
    for k in (-1, 0, 1):
        cr.move_to(cx + k * sh_dx * 0.3, h * 0.56)
        cr.line_to(cx + k * w * 0.1 + sway * w * 0.05, hem_y - h * 0.02)
    cr.stroke()
    wy = h * 0.5
    rounded(cr, cx - sh_dx * 0.72, wy - h * 0.025, sh_dx * 1.44, h * 0.05, h * 0.02)
    fill_stroke(cr, LAPIS, lw * 0.8)
    polygon(cr, [(cx - w * 0.025, wy), (cx + w * 0.025, wy), (cx + w * 0.04 + sway * w * 0.03, wy + h * 0.17),
                 (cx - w * 0.04 + sway * w * 0.03, wy + h * 0.17)])
    fill_stroke(cr, (0.85, 0.25, 0.25), lw * 0.8)
    # arms out of the shoulders
    for side, (upper, fore) in zip((-1, 1), pose['arms']):
        _dancer_arm(cr, cx + side * sh_dx, sh_y, side, upper, fore, length, arm_r, lw)
    # the broad collar: rings of gold, turquoise and lapis over the shoulders
    for k, c in enumerate((GOLD, TURQUOISE, GOLD, LAPIS)):
        rr = sh_dx * (1.15 - k * 0.2)
        ellipse(cr, cx, top + h * 0.005, rr, rr * 0.62)
        fill_stroke(cr, c, lw * 0.8 if k == 0 else 0)
    # wig: a straight black bob with a fringe, behind and around the face
    rounded(cr, cx - head_r * 1.18, hy - head_r * 1.1, head_r * 2.36, head_r * 2.25, head_r * 0.75)
    fill_stroke(cr, WIG, lw)
    ellipse(cr, cx, hy + head_r * 0.08, head_r * 0.82, head_r * 0.9)
    fill_stroke(cr, SKIN, 0)
    cr.new_path()
    cr.move_to(cx - head_r * 1.0, hy - head_r * 0.3)
    cr.curve_to(cx - head_r * 0.9, hy - head_r * 1.15, cx + head_r * 0.9, hy - head_r * 1.15,
                cx + head_r * 1.0, hy - head_r * 0.3)
    cr.line_to(cx + head_r * 0.8, hy - head_r * 0.35)
    cr.line_to(cx - head_r * 0.8, hy - head_r * 0.35)
    cr.close_path()
    cr.set_source_rgb(*WIG)
    cr.fill()
    # the gold band with a blue jewel
    cr.new_path()
    cr.move_to(cx - head_r * 1.15, hy - head_r * 0.45)
    cr.curve_to(cx - head_r * 0.6, hy - head_r * 0.62, cx + head_r * 0.6, hy - head_r * 0.62,
                cx + head_r * 1.15, hy - head_r * 0.45)
    outlined_line(cr, GOLD, head_r * 0.2, head_r * 0.2 + lw * 1.2)
    ellipse(cr, cx, hy - head_r * 0.58, head_r * 0.16, head_r * 0.16)
    fill_stroke(cr, LAPIS, lw * 0.6)
    # big eyes with the painted wing at the outer corner, a smile, rosy cheeks
    for side in (-1, 1):
        ex, ey = cx + side * head_r * 0.38, hy + head_r * 0.02
        cr.move_to(ex + side * head_r * 0.18, ey - head_r * 0.05)
        cr.line_to(ex + side * head_r * 0.46, ey - head_r * 0.2)
        cr.set_source_rgba(*WIG, 1)
        cr.set_line_width(lw * 0.8)
        cr.set_line_cap(1)
        cr.stroke()
        eye(cr, ex, ey, head_r * 0.24, (0.1 * sway, 0.05))
        ellipse(cr, cx + side * head_r * 0.55, hy + head_r * 0.45, head_r * 0.15, head_r * 0.09)
        cr.set_source_rgba(1, 0.45, 0.5, 0.45)
        cr.fill()
    smile(cr, cx, hy + head_r * 0.5, head_r * 0.25, lw * 0.8)
