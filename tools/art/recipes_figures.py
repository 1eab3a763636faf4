"""The congratulation figures: each place's character drawn whole, from its own kind's body plan
(an upright four-legged animal, a frog, a reptile, a bird, an octopus, an insect), in a pose of its
own.

A figure's limbs are separate sprites that the scene hangs behind the body and turns about their
inner end, so both pictures are laid out from the same points: `shoulders=LX,LY,RX,RY` are the
limbs' offsets from the body picture's centre in points, y up (the numbers of the scene's figure
table, less the body's own offset). The body puts a round shoulder over each of those points, so
that a limb seems to come out of it whatever its angle; `part=arm` draws the limb from its picture's
anchor corner (`anchor=FX,FY` in the scene's sense, y up) out at `angle=DEG` (0 = straight out to
its side, 90 = straight up), bent at the elbow by `bend=DEG`, ending in its kind's hand."""
import math

from .paint import (OUTLINE, capsule, ellipse, eye, fill_stroke, line_width, outlined_line, polygon,
                    rgb, shade, smile)
from .recipes import recipe
from .recipes_animals import FIGURE_PLANS, SPECIES, _head

# Per kind: the body plan and what sets it apart (the species' "figure" in assets/art/species.json);
# colours follow the maze characters unless the figure gives its own
FIGURES = {sp: {k: v for k, v in plan.items() if k not in ('colour', 'belly')} for sp, plan in FIGURE_PLANS.items()}
COLOURS = {sp: (plan['colour'], plan['belly']) for sp, plan in FIGURE_PLANS.items() if 'colour' in plan}
HOOF = (0.42, 0.33, 0.32)


def _coat(p):
    sp = p.get('species', 'cat')
    base = COLOURS.get(sp) or SPECIES.get(sp, SPECIES['cat'])[:2]
    return sp, rgb(p.get('colour', base[0])), rgb(p.get('belly', base[1]))


def _floats(text, n, default):
    if not text:
        return default
    vals = [float(v) for v in str(text).split(',')]
    if len(vals) != n:
        raise ValueError(f'expected {n} numbers, got {text!r}')
    return vals


def _shoulders(p, w, h):
    """The limbs' points in picture coordinates (y down): [(x, y) or None, (x, y) or None]."""
    lx, ly, rx, ry = _floats(p.get('shoulders'), 4, (-w * 0.2, h * 0.05, w * 0.2, h * 0.05))
    left = None if p.get('left') == 'none' else (w / 2 + lx, h / 2 - ly)
    right = None if p.get('right') == 'none' else (w / 2 + rx, h / 2 - ry)
    return left, right


# ---------------------------------------------------------------- limbs

def _hand(cr, kind, x, y, r, c, lw, a):
    """The end of a limb at (x, y), pointing along angle a (radians, cairo's y down)."""
    ux, uy = math.cos(a), math.sin(a)
    if kind == 'hoof':
        cr.save()
        cr.translate(x, y)
        cr.rotate(a)
        polygon(cr, [(-r * 0.2, -r * 1.05), (r * 1.05, -r * 0.9), (r * 1.05, r * 0.9), (-r * 0.2, r * 1.05)])
        fill_stroke(cr, HOOF, lw)
        cr.move_to(r * 0.35, 0)
        cr.line_to(r * 1.05, 0)
        cr.set_source_rgba(*OUTLINE, 0.9)
        cr.set_line_width(lw * 0.8)
        cr.stroke()
        cr.restore()
        return
    if kind == 'claw':
        # a broad digging hand with three pale claws fanned out ahead of it
        for k in (-1, 0, 1):
            b = a + k * 0.45
            cx, cy = x + math.cos(b) * r * 1.05, y + math.sin(b) * r * 1.05
            cr.save()
            cr.translate(cx, cy)
            cr.rotate(b)
            ellipse(cr, r * 0.25, 0, r * 0.55, r * 0.26)
            cr.restore()
            fill_stroke(cr, (0.98, 0.93, 0.86), lw * 0.8)
        ellipse(cr, x, y, r * 1.2, r * 1.2)
        fill_stroke(cr, shade(c, 1.05), lw)
        return
    if kind == 'webbed':
        for k in (-1, 0, 1):
            b = a + k * 0.55
            ellipse(cr, x + math.cos(b) * r * 1.2, y + math.sin(b) * r * 1.2, r * 0.42, r * 0.42)
            fill_stroke(cr, shade(c, 1.08), lw * 0.8)
        ellipse(cr, x, y, r * 0.95, r * 0.95)
        fill_stroke(cr, c, lw)
        return
    if kind == 'fingers':
        for k in (-1.2, -0.4, 0.4):
            b = a + k * 0.5
            capsule(cr, x, y, x + math.cos(b) * r * 1.5, y + math.sin(b) * r * 1.5, r * 0.32)
            fill_stroke(cr, c, lw * 0.8)
        b = a + 1.4  # the thumb
        capsule(cr, x, y, x + math.cos(b) * r * 1.2, y + math.sin(b) * r * 1.2, r * 0.32)
        fill_stroke(cr, c, lw * 0.8)
        ellipse(cr, x, y, r * 1.0, r * 1.0)
        fill_stroke(cr, c, lw)
        return
    if kind == 'leg':  # an insect's foot: a small hooked tip
        ellipse(cr, x, y, r * 1.1, r * 1.1)
        fill_stroke(cr, c, lw)
        return
    # paw: a round mitten with toe pads towards the tip
    ellipse(cr, x + ux * r * 0.2, y + uy * r * 0.2, r * 1.25, r * 1.2)
    fill_stroke(cr, shade(c, 1.04), lw)
    for k in (-0.7, 0, 0.7):
        b = a + k
        ellipse(cr, x + math.cos(b) * r * 0.85, y + math.sin(b) * r * 0.85, r * 0.22, r * 0.22)
    cr.set_source_rgba(*shade(c, 0.7), 1)
    cr.fill()


def _limb_path(cr, pts):
    cr.move_to(*pts[0])
    for q in pts[1:]:
        cr.line_to(*q)


def _arm(cr, w, h, p):
    """A limb from the anchor corner out at its angle, fitted to the picture."""
    sp, c, belly = _coat(p)
    kind = FIGURES.get(sp, {}).get('hand', 'paw')
    hand = p.get('hand', kind)
    side = -1 if p.get('side', 'right') == 'left' else 1
    fx, fy = _floats(p.get('anchor'), 2, (1.0 if side < 0 else 0.0, 0.0))
    sx, sy = w * fx, h * (1 - fy)
    a1 = math.radians(float(p.get('angle', 20)))
    a2 = a1 + math.radians(float(p.get('bend', 0)))
    r = float(p.get('r', min(w, h) * 0.22))
    # unit directions (cairo y down): out to the side and up by the angle
    d1 = (side * math.cos(a1), -math.sin(a1))
    d2 = (side * math.cos(a2), -math.sin(a2))
    # A shallow limb's centre line starts above its anchor: from an anchor on the bottom edge its
    # underside would otherwise be cut flat out beyond the shoulder that hides the inner end (a
    # steep one's cut stays behind the shoulder).
    lift = min(1.0, max(0.0, (r - h * fy) / r)) * min(1.0, max(0.0, 1 - math.tan(a1)))
    sy -= r * lift / math.cos(a1)
    split = float(p.get('elbow', 0.55))
    lw = line_width(w, h) * 0.9
    reach = r * 1.5  # the hand's size beyond the wrist
    # the longest limb whose hand stays inside the picture
    best = 0
    for k in range(1, 400):
        length = k * 0.5
        ex, ey = sx + d1[0] * length * split, sy + d1[1] * length * split
        hx, hy = ex + d2[0] * length * (1 - split), ey + d2[1] * length * (1 - split)
        if reach <= hx <= w - reach and reach <= hy <= h - reach:
            best = length
    if best < r * 2:
        raise ValueError(f'a limb at {p.get("angle", 20)} degrees does not fit a {w:g} x {h:g} picture')
    length = best
    ex, ey = sx + d1[0] * length * split, sy + d1[1] * length * split
    hx, hy = ex + d2[0] * length * (1 - split), ey + d2[1] * length * (1 - split)
    # start well behind the anchor, so the shoulder end is never cut off where it shows
    bx, by = sx - d1[0] * r * 2, sy - d1[1] * r * 2
    pts = [(bx, by), (ex, ey), (hx, hy)]
    if sp == 'ant' or hand == 'leg':
        _limb_path(cr, pts)
        outlined_line(cr, c, r * 1.1, r * 1.1 + lw * 2)
    elif hand == 'wing':
        cr.save()
        cr.translate(sx, sy)
        cr.rotate(math.atan2(hy - sy, hx - sx))
        span = math.hypot(hx - sx, hy - sy) + reach * 0.6
        cr.move_to(-r, -r * 0.9)
        cr.curve_to(span * 0.4, -r * 1.8, span * 0.9, -r * 0.8, span, 0)
        cr.curve_to(span * 0.7, r * 0.6, span * 0.6, r * 1.3, span * 0.45, r * 0.8)
        cr.curve_to(span * 0.35, r * 1.4, span * 0.2, r * 1.2, -r, r * 0.9)
        cr.close_path()
        fill_stroke(cr, shade(c, 0.92), lw)
        cr.set_source_rgba(*OUTLINE, 0.45)
        cr.set_line_width(lw * 0.7)
        for t in (0.45, 0.65, 0.82):
            cr.move_to(span * t, -r * 0.2)
            cr.line_to(span * (t - 0.12), r * 0.7)
        cr.stroke()
        cr.restore()
        return
    else:
        _limb_path(cr, pts)
        outlined_line(cr, c, r * 2, r * 2 + lw * 2)
        if FIGURES.get(sp, {}).get('stripes'):
            cr.set_source_rgba(*OUTLINE, 0.75)
            cr.set_line_width(max(lw, r * 0.35))
            for t in (0.35, 0.55, 0.75):
                px = sx + (hx - sx) * t
                py = sy + (hy - sy) * t
                nx, ny = -(hy - sy), (hx - sx)
                nn = math.hypot(nx, ny) or 1
                cr.move_to(px + nx / nn * r * 0.95, py + ny / nn * r * 0.95)
                cr.line_to(px + nx / nn * r * 0.1 + (hx - sx) * 0.03, py + ny / nn * r * 0.1 + (hy - sy) * 0.03)
            cr.stroke()
        if p.get('bandage') == '1':
            cr.set_source_rgba(*shade(c, 0.72), 1)
            cr.set_line_width(lw * 0.9)
            for t in (0.3, 0.5, 0.7, 0.88):
                px, py = sx + (hx - sx) * t, sy + (hy - sy) * t
                nx, ny = -(hy - sy), (hx - sx)
                nn = math.hypot(nx, ny) or 1
                cr.move_to(px + nx / nn * r, py + ny / nn * r)
                cr.line_to(px - nx / nn * r + (hx - sx) * 0.06, py - ny / nn * r + (hy - sy) * 0.06)
            cr.stroke()
    _hand(cr, hand, hx, hy, r, c, lw, math.atan2(hy - ey, hx - ex))


def _shoulder_cap(cr, x, y, r, c, lw):
    ellipse(cr, x, y, r, r)
    fill_stroke(cr, c, lw)


# ---------------------------------------------------------------- upright four-legged animals

def _tail(cr, kind, x, y, s, c, lw, side=1):
    """A tail from (x, y) out to `side`, s its size."""
    def stroke_tail(pts, width, colour):
        cr.move_to(*pts[0])
        cr.curve_to(*pts[1], *pts[2], *pts[3])
        outlined_line(cr, colour, width, width + lw * 2)

    if kind == 'stub':
        ellipse(cr, x + side * s * 0.15, y, s * 0.2, s * 0.18)
        fill_stroke(cr, c, lw)
    elif kind in ('long', 'lion', 'thin', 'wag', 'curl'):
        width = {'long': s * 0.2, 'lion': s * 0.14, 'thin': s * 0.08, 'wag': s * 0.2, 'curl': s * 0.12}[kind]
        pts = [(x, y), (x + side * s * 0.9, y + s * 0.1), (x + side * s * 0.9, y - s * 0.7),
               (x + side * s * (0.55 if kind == 'curl' else 0.75), y - s * 1.0)]
        stroke_tail(pts, width, c)
        if kind == 'lion':
            ellipse(cr, *pts[3], s * 0.18, s * 0.22)
            fill_stroke(cr, (0.85, 0.45, 0.15), lw)
        if kind == 'long' and side:
            ellipse(cr, *pts[3], width * 0.55, width * 0.55)
            fill_stroke(cr, c, 0)
    elif kind == 'ringed':
        pts = [(x, y), (x + side * s * 0.8, y + s * 0.1), (x + side * s * 1.0, y - s * 0.5),
               (x + side * s * 0.7, y - s * 0.95)]
        stroke_tail(pts, s * 0.34, c)
        cr.save()
        cr.move_to(*pts[0])
        cr.curve_to(*pts[1], *pts[2], *pts[3])
        cr.set_line_width(s * 0.34)
        cr.set_line_cap(1)
        cr.set_dash([s * 0.13, s * 0.13], 0)
        cr.set_source_rgb(*shade(c, 0.45))
        cr.stroke()
        cr.restore()
    elif kind == 'thick':
        pts = [(x, y), (x + side * s * 0.8, y + s * 0.25), (x + side * s * 1.05, y - s * 0.1),
               (x + side * s * 1.1, y - s * 0.45)]
        stroke_tail(pts, s * 0.24, shade(c, 0.92))
    elif kind == 'kangaroo':
        pts = [(x, y - s * 0.3), (x + side * s * 0.5, y + s * 0.2), (x + side * s * 0.9, y + s * 0.55),
               (x + side * s * 1.25, y + s * 0.62)]
        stroke_tail(pts, s * 0.3, shade(c, 0.95))


def _goat_head(cr, cx, cy, r, c, belly, lw):
    # curved horns, long drooping ears, a long face with a tuft of beard
    for s in (-1, 1):
        cr.move_to(cx + s * r * 0.25, cy - r * 0.8)
        cr.curve_to(cx + s * r * 0.35, cy - r * 1.45, cx + s * r * 0.9, cy - r * 1.5, cx + s * r * 1.0, cy - r * 1.05)
        outlined_line(cr, (0.78, 0.72, 0.62), r * 0.2, r * 0.2 + lw * 2)
        cr.save()
        cr.translate(cx + s * r * 0.85, cy - r * 0.35)
        cr.rotate(s * 0.9)
        ellipse(cr, 0, r * 0.25, r * 0.22, r * 0.5)
        cr.restore()
        fill_stroke(cr, shade(c, 0.9), lw)
    polygon(cr, [(cx - r * 0.2, cy + r * 0.95), (cx + r * 0.2, cy + r * 0.95), (cx, cy + r * 1.45)])
    fill_stroke(cr, shade(c, 0.88), lw)
    cr.move_to(cx - r * 0.75, cy - r * 0.45)
    cr.curve_to(cx - r * 0.85, cy + r * 0.55, cx - r * 0.45, cy + r * 1.1, cx, cy + r * 1.1)
    cr.curve_to(cx + r * 0.45, cy + r * 1.1, cx + r * 0.85, cy + r * 0.55, cx + r * 0.75, cy - r * 0.45)
    cr.curve_to(cx + r * 0.6, cy - r * 1.0, cx - r * 0.6, cy - r * 1.0, cx - r * 0.75, cy - r * 0.45)
    cr.close_path()
    fill_stroke(cr, c, lw)
    # a small dark nose over a split lip, as goats have
    polygon(cr, [(cx - r * 0.14, cy + r * 0.55), (cx + r * 0.14, cy + r * 0.55), (cx, cy + r * 0.68)])
    fill_stroke(cr, (0.42, 0.33, 0.35), lw * 0.5)
    cr.move_to(cx, cy + r * 0.68)
    cr.line_to(cx, cy + r * 0.8)
    cr.set_source_rgba(*OUTLINE, 0.9)
    cr.set_line_width(lw * 0.7)
    cr.stroke()
    smile(cr, cx, cy + r * 0.86, r * 0.14, lw * 0.7)
    for s in (-1, 1):
        eye(cr, cx + s * r * 0.35, cy - r * 0.1, r * 0.2)
        ellipse(cr, cx + s * r * 0.55, cy + r * 0.3, r * 0.13, r * 0.08)
        cr.set_source_rgba(1, 0.45, 0.5, 0.35)
        cr.fill()


HEAD_REACH = {  # how far a head reaches above and below its centre, in head radii
    'goat': (1.45, 1.45), 'kangaroo': (1.45, 1.0), 'mouse': (1.4, 1.0), 'lion': (1.5, 1.5),
    'cat': (1.3, 1.0), 'tiger': (1.15, 1.0), 'racoon': (1.35, 1.0),
}


def _torso_path(cr, cx, top, sy, bot, hs, hb):
    """A body with shoulders: narrow at the top, hs wide at the shoulder line, hb at the hips."""
    wy = sy + (bot - sy) * 0.55
    cr.new_path()
    cr.move_to(cx, top)
    cr.curve_to(cx + hs * 0.8, top, cx + hs, sy - (sy - top) * 0.6, cx + hs, sy)
    cr.curve_to(cx + hs, sy + (wy - sy) * 0.4, cx + hb, wy - (wy - sy) * 0.4, cx + hb, wy)
    cr.curve_to(cx + hb, wy + (bot - wy) * 0.6, cx + hb * 0.6, bot, cx, bot)
    cr.curve_to(cx - hb * 0.6, bot, cx - hb, wy + (bot - wy) * 0.6, cx - hb, wy)
    cr.curve_to(cx - hb, wy - (wy - sy) * 0.4, cx - hs, sy + (wy - sy) * 0.4, cx - hs, sy)
    cr.curve_to(cx - hs, sy - (sy - top) * 0.6, cx - hs * 0.8, top, cx, top)
    cr.close_path()


def _mammal(cr, w, h, p, ctx):
    sp, c, belly = _coat(p)
    cfg = FIGURES[sp]
    lw = line_width(w, h)
    left, right = _shoulders(p, w, h)
    arm_r = float(p.get('arm_r', min(w, h) * 0.07))
    pts = [q for q in (left, right) if q]
    cx = float(p.get('cx', 0)) + (sum(q[0] for q in pts) / len(pts) if len(pts) == 2 else w / 2)
    sy = sum(q[1] for q in pts) / len(pts)
    half = max(abs(q[0] - cx) for q in pts) if len(pts) == 2 else float(p.get('half', w * 0.2))
    bottom = h - lw
    legs = h * cfg.get('legs', 0.15)
    hip = bottom - legs
    # the head sits on the shoulders, as big as the room above them allows
    up, down = HEAD_REACH.get(sp, (1.1, 1.0))
    neck = sy + arm_r * 0.6
    head_r = min(min(w, h) * float(p.get('head_r', cfg['head'])), (neck - lw * 1.5) / (up + down))
    hx = cx + float(p.get('head_dx', 0)) * head_r
    hy = neck - head_r * down
    top = min(sy - arm_r * 2, hy + head_r * 0.5)
    # wide enough at the shoulders that each limb's end lies a limb's width inside the side
    hs = min(half + arm_r * 1.25, cx - lw * 1.5, w - cx - lw * 1.5)
    hb = min(max(hs, hs * float(cfg.get('torso', 1.1))), cx - lw * 1.5, w - cx - lw * 1.5)
    bot = hip + legs * 0.35
    tail_side = -1 if p.get('tail_side') == 'left' else 1
    # behind the body: the tail, then the legs
    tx, ty = cx + tail_side * hb * 0.6, hip - (hip - sy) * 0.15
    kind = cfg.get('tail', 'stub')
    room = (w - lw * 3 - tx) if tail_side > 0 else (tx - lw * 3)
    spread = {'kangaroo': 1.4, 'ringed': 1.2, 'thick': 1.25}.get(kind, 1.05)
    ts = max(4.0, min(hb * 1.3, h * 0.4, room / spread)) * float(p.get('tail', 1.0))
    _tail(cr, kind, tx, ty, ts, c, lw, tail_side)
    foot_w = hb * 0.42 * cfg.get('feet', 1.0)
    stance = float(p.get('stance', 0.5))
    for s in (-1, 1):
        fx = cx + s * hb * stance
        kick = p.get('kick') == ('left' if s < 0 else 'right')
        lift = legs * 0.55 if kick else 0
        foot_y = bottom - foot_w * 0.36 - lw * 0.5 - lift
        # the leg ends inside its foot, which is flatter than the leg is thick
        capsule(cr, fx, hip - legs * 0.3, fx + (s * hb * 0.2 if kick else 0),
                foot_y - (hb * 0.12 if cfg['hand'] != 'hoof' else foot_w * 0.2), hb * 0.22)
        fill_stroke(cr, shade(c, 0.95), lw)
        if cfg['hand'] == 'hoof':
            polygon(cr, [(fx - hb * 0.22, bottom - foot_w * 0.5 - lift), (fx + hb * 0.22, bottom - foot_w * 0.5 - lift),
                         (fx + hb * 0.25, bottom - lift), (fx - hb * 0.25, bottom - lift)])
            fill_stroke(cr, HOOF, lw)
        else:
            ellipse(cr, fx + s * foot_w * 0.3 + (s * hb * 0.2 if kick else 0), foot_y, foot_w, foot_w * 0.36)
            fill_stroke(cr, shade(c, 0.9), lw)
    # shoulders under the body's outline, so the limbs come out of round joints
    for q_ in pts:
        _shoulder_cap(cr, q_[0], q_[1], arm_r * 1.4, c, lw)
    _torso_path(cr, cx, top, sy, bot, hs, hb)
    fill_stroke(cr, c, lw)
    cr.save()
    _torso_path(cr, cx, top, sy, bot, hs, hb)
    cr.clip()
    if cfg.get('stripes'):
        cr.set_source_rgba(*OUTLINE, 0.75)
        cr.set_line_width(lw * 1.6)
        for k in range(4):
            y = sy + k * (bot - sy) * 0.2
            for s in (-1, 1):
                cr.move_to(cx + s * hb * 1.05, y)
                cr.line_to(cx + s * hb * 0.62, y + (bot - sy) * 0.04)
        cr.stroke()
    if p.get('bandage') == '1':
        cr.set_source_rgba(*shade(c, 0.75), 1)
        cr.set_line_width(lw)
        for k in range(9):
            y = top + k * (bot - top) / 8
            cr.move_to(cx - hb * 1.1, y)
            cr.line_to(cx + hb * 1.1, y + (bot - top) * (0.06 if k % 2 else -0.05))
        cr.stroke()
    cr.restore()
    ellipse(cr, cx, sy + (bot - sy) * 0.45, hb * 0.62, (bot - sy) * 0.42)
    fill_stroke(cr, belly, 0)
    if sp == 'kangaroo':
        _joey(cr, cx, sy + (bot - sy) * 0.45, hb * 0.45, c, belly, lw)
    if p.get('ring') == '1':
        _swim_ring(cr, cx, sy + (bot - sy) * 0.62, hb * 1.3, (bot - sy) * 0.3, lw)
    if p.get('drawn_arms'):  # both limbs raised, drawn with the body (no limb sprites)
        a = math.radians(float(p['drawn_arms']))
        for q_ in pts:
            s = -1 if q_[0] < cx else 1
            ex, ey = q_[0] + s * math.cos(a) * hs * 0.9, q_[1] - math.sin(a) * hs * 0.9
            cr.move_to(*q_)
            cr.line_to(ex, ey)
            outlined_line(cr, c, arm_r * 2, arm_r * 2 + lw * 2)
            _hand(cr, cfg['hand'], ex, ey, arm_r, c, lw, math.atan2(ey - q_[1], ex - q_[0]))
            ellipse(cr, q_[0], q_[1], arm_r * 1.2, arm_r * 1.2)
            fill_stroke(cr, c, 0)
    if p.get('hang'):  # a limb hanging at the side, drawn with the body
        s = -1 if p['hang'] == 'left' else 1
        ax, ay = cx + s * half, sy
        hx_, hy_ = ax + s * arm_r * 1.6, sy + (bot - sy) * 0.55
        capsule(cr, ax, ay, hx_, hy_, arm_r)
        fill_stroke(cr, c, lw)
        _hand(cr, cfg['hand'], hx_, hy_, arm_r, c, lw, math.atan2(hy_ - ay, hx_ - ax))
        ellipse(cr, ax, ay, arm_r * 1.3, arm_r * 1.3)
        fill_stroke(cr, c, 0)
    if sp == 'goat':
        _goat_head(cr, hx, hy, head_r, c, belly, lw)
        if p.get('scarf') == '1':
            _scarf(cr, cx, neck - arm_r * 0.3, hs * 0.95, lw)
        return
    look = (float(p.get('look', 0.15)), 0.1)
    _head(cr, sp, hx, hy, head_r, lw, p, look=look, mouth=p.get('mouth', 'smile'))


def _joey(cr, jx, jy, jr, c, belly, lw):
    for sx in (-1, 1):
        ellipse(cr, jx + sx * jr * 0.55, jy - jr * 0.95, jr * 0.24, jr * 0.45)
        fill_stroke(cr, c, lw * 0.7)
    ellipse(cr, jx, jy - jr * 0.1, jr * 0.8, jr * 0.72)
    fill_stroke(cr, c, lw * 0.7)
    for sx in (-1, 1):
        ellipse(cr, jx + sx * jr * 0.3, jy - jr * 0.2, jr * 0.12, jr * 0.13)
    cr.set_source_rgb(0.2, 0.17, 0.17)
    cr.fill()
    ellipse(cr, jx, jy + jr * 0.05, jr * 0.12, jr * 0.09)
    cr.set_source_rgb(0.25, 0.18, 0.2)
    cr.fill()
    cr.move_to(jx - jr * 1.5, jy + jr * 0.2)
    cr.curve_to(jx - jr * 1.3, jy + jr * 1.9, jx + jr * 1.3, jy + jr * 1.9, jx + jr * 1.5, jy + jr * 0.2)
    cr.curve_to(jx + jr * 0.7, jy + jr * 0.6, jx - jr * 0.7, jy + jr * 0.6, jx - jr * 1.5, jy + jr * 0.2)
    cr.close_path()
    fill_stroke(cr, shade(belly, 0.95), lw * 0.8)


def _swim_ring(cr, cx, cy, rx, ry, lw):
    ellipse(cr, cx, cy, rx, ry)
    fill_stroke(cr, (0.98, 0.42, 0.35), lw)
    cr.save()
    ellipse(cr, cx, cy, rx, ry)
    cr.clip()
    cr.set_source_rgb(1, 0.93, 0.5)
    for k in (-0.6, 0.0, 0.6):
        cr.rectangle(cx + k * rx - rx * 0.14, cy - ry, rx * 0.28, ry * 2)
    cr.fill()
    cr.restore()
    ellipse(cr, cx, cy, rx, ry)
    fill_stroke(cr, None, lw)


def _scarf(cr, cx, cy, r, lw):
    red = (0.9, 0.25, 0.3)
    cr.move_to(cx - r, cy - r * 0.15)
    cr.curve_to(cx - r * 0.5, cy + r * 0.3, cx + r * 0.5, cy + r * 0.3, cx + r, cy - r * 0.15)
    outlined_line(cr, red, r * 0.4, r * 0.4 + lw * 2)
    polygon(cr, [(cx + r * 0.4, cy + r * 0.05), (cx + r * 0.75, cy + r * 0.1), (cx + r * 0.7, cy + r * 1.0),
                 (cx + r * 0.35, cy + r * 0.95)])
    fill_stroke(cr, red, lw)
    cr.set_source_rgba(1, 1, 1, 0.8)
    cr.set_line_width(lw)
    for t in (0.35, 0.65):
        cr.move_to(cx + r * 0.37, cy + r * (0.05 + t * 0.9))
        cr.line_to(cx + r * 0.73, cy + r * (0.1 + t * 0.9))
    cr.stroke()


# ---------------------------------------------------------------- the other plans

def _frog(cr, w, h, p, ctx):
    """A frog sitting up, seen from the front: a wide head whose top carries the eye balls (their
    own sprites), folded back legs with big webbed feet at the sides, a pale belly between the front
    legs, its mouth wide open in song. eyes=1 draws the eye balls too, where the congratulation puts
    their sprites (for the same frog in one picture: the maze's, the map sign's)."""
    sp, c, belly = _coat(p)
    if p.get('eyes') == '1':
        # the congratulation's balls: 40 pt across at (-54, 62) and (49, 62) from its 150 x 130 body's
        # centre, behind the body; here the body is drawn lower, under room for them
        k = 20 / 150
        top = (w * k + line_width(w, h) - h * 0.023) / (1 - 0.023)
        hb = h - top
        r = w * k
        for dx in (-54 / 150, 49 / 150):
            blw = line_width(2 * r, 2 * r)
            ellipse(cr, w / 2 + dx * w, top + hb * (0.5 - 62 / 130), r - blw, r - blw)
            fill_stroke(cr, c, blw)
            eye(cr, w / 2 + dx * w, top + hb * (0.5 - 62 / 130) - (r - blw) * 0.05, (r - blw) * 0.6)
        cr.save()
        cr.translate(0, top)
        _frog(cr, w, hb, {**p, 'eyes': '0'}, ctx)
        cr.restore()
        return
    lw = line_width(w, h)
    dark = shade(c, 0.82)
    # back legs, folded at the sides
    for s in (-1, 1):
        ellipse(cr, w / 2 + s * w * 0.3, h * 0.78, w * 0.17, h * 0.15)
        fill_stroke(cr, dark, lw)
        for k in (-1, 0, 1):
            ellipse(cr, w / 2 + s * (w * 0.36 + k * w * 0.05), h * 0.95 - abs(k) * h * 0.01, w * 0.04, h * 0.035)
            fill_stroke(cr, dark, lw * 0.8)
        ellipse(cr, w / 2 + s * w * 0.36, h * 0.93, w * 0.1, h * 0.045)
        fill_stroke(cr, dark, lw)
    # the body
    ellipse(cr, w / 2, h * 0.7, w * 0.24, h * 0.27)
    fill_stroke(cr, c, lw)
    ellipse(cr, w / 2, h * 0.74, w * 0.16, h * 0.19)
    fill_stroke(cr, belly, 0)
    # both front legs planted either side of the belly
    for sx in (-1, 1):
        x0, x1 = w / 2 + sx * w * 0.13, w / 2 + sx * w * 0.17
        capsule(cr, x0, h * 0.62, x1, h * 0.9, w * 0.05)
        fill_stroke(cr, c, lw)
        _hand(cr, 'webbed', x1, h * 0.92, w * 0.032, c, lw, math.pi / 2)
    # the wide head: its top lies just under the eye balls
    ellipse(cr, w / 2, h * 0.33, w * 0.47, h * 0.27)
    fill_stroke(cr, c, lw)
    for s in (-1, 1):  # the bumps the eye balls sit in
        ellipse(cr, w / 2 + s * w * 0.345, h * 0.13, w * 0.12, h * 0.11)
        fill_stroke(cr, c, 0)
    ellipse(cr, w / 2, h * 0.33, w * 0.47, h * 0.27)
    cr.save()
    cr.rectangle(0, h * 0.2, w, h)
    cr.clip()
    fill_stroke(cr, None, lw)
    cr.restore()
    # the singing mouth: wide open, a pink tongue inside
    cr.move_to(w * 0.27, h * 0.36)
    cr.curve_to(w * 0.35, h * 0.6, w * 0.65, h * 0.6, w * 0.73, h * 0.36)
    cr.curve_to(w * 0.6, h * 0.42, w * 0.4, h * 0.42, w * 0.27, h * 0.36)
    cr.close_path()
    fill_stroke(cr, (0.62, 0.16, 0.24), lw)
    ellipse(cr, w / 2, h * 0.5, w * 0.09, h * 0.04)
    cr.set_source_rgb(1, 0.55, 0.62)
    cr.fill()
    for s in (-1, 1):
        ellipse(cr, w / 2 + s * w * 0.05, h * 0.27, w * 0.012, h * 0.012)
        cr.set_source_rgba(*OUTLINE, 0.8)
        cr.fill()
        ellipse(cr, w / 2 + s * w * 0.33, h * 0.4, w * 0.06, h * 0.035)
        cr.set_source_rgba(1, 0.45, 0.5, 0.4)
        cr.fill()
    # a few darker spots on the back of the head
    for x, y, r in ((0.2, 0.27, 0.035), (0.78, 0.25, 0.03), (0.7, 0.42, 0.022)):
        ellipse(cr, w * x, h * y, w * r, w * r * 0.8)
        cr.set_source_rgba(*dark, 1)
        cr.fill()


def _crocodile(cr, w, h, p, ctx):
    """A crocodile standing up on its short legs to read: a long ridged tail sweeping out behind
    it, a scaly pale belly, both hands holding the book (its own sprite, laid over the chest) and a
    long toothy snout turned to the side under the eyes (their own sprite on top of the head)."""
    sp, c, belly = _coat(p)
    lw = line_width(w, h)
    dark = shade(c, 0.78)
    bx0, by0, bx1, by1 = [float(v) for v in p.get('book', '0.19,0.31,0.81,0.6').split(',')]
    # the tail, from behind the hips out to the lower left, with ridges along its top
    tail = [(w * 0.55, h * 0.8), (w * 0.2, h * 0.98), (w * 0.02, h * 0.86), (w * 0.05, h * 0.66)]
    for k in range(5):
        t = 0.25 + k * 0.15
        mt = 1 - t
        x = (mt ** 3 * tail[0][0] + 3 * mt * mt * t * tail[1][0] + 3 * mt * t * t * tail[2][0] + t ** 3 * tail[3][0])
        y = (mt ** 3 * tail[0][1] + 3 * mt * mt * t * tail[1][1] + 3 * mt * t * t * tail[2][1] + t ** 3 * tail[3][1])
        polygon(cr, [(x - w * 0.04, y - h * 0.005), (x - w * 0.01, y - h * 0.05), (x + w * 0.035, y + h * 0.005)])
        fill_stroke(cr, dark, lw * 0.8)
    cr.move_to(*tail[0])
    cr.curve_to(*tail[1], *tail[2], *tail[3])
    outlined_line(cr, c, h * 0.07, h * 0.07 + lw * 2)
    # legs
    for s in (-1, 1):
        capsule(cr, w / 2 + s * w * 0.17, h * 0.78, w / 2 + s * w * 0.2, h * 0.93, w * 0.09)
        fill_stroke(cr, c, lw)
        ellipse(cr, w / 2 + s * w * 0.24, h * 0.95, w * 0.13, h * 0.035)
        fill_stroke(cr, dark, lw)
        for k in (-1, 0, 1):
            ellipse(cr, w / 2 + s * w * 0.24 + s * w * 0.1 + k * w * 0.035, h * 0.96, w * 0.02, h * 0.014)
            fill_stroke(cr, (0.98, 0.96, 0.9), lw * 0.5)
    # the body
    ellipse(cr, w / 2, h * 0.56, w * 0.36, h * 0.3)
    fill_stroke(cr, c, lw)
    cr.save()
    ellipse(cr, w / 2, h * 0.6, w * 0.24, h * 0.24)
    cr.clip()
    cr.set_source_rgb(*belly)
    cr.paint()
    cr.set_source_rgba(*shade(belly, 0.8), 1)
    cr.set_line_width(lw * 0.7)
    for k in range(8):
        y = h * (0.4 + k * 0.06)
        cr.move_to(w * 0.2, y)
        cr.line_to(w * 0.8, y)
    cr.stroke()
    cr.restore()
    # arms round to the book's edges; the hands grip them
    for s, bx in ((-1, bx0), (1, bx1)):
        sxp, syp = w / 2 + s * w * 0.28, h * 0.42
        hxp, hyp = w * bx + s * w * 0.01, h * (by0 + by1) / 2 + h * 0.03
        cr.move_to(sxp, syp)
        cr.curve_to(sxp + s * w * 0.1, syp + h * 0.08, hxp + s * w * 0.08, hyp, hxp, hyp)
        outlined_line(cr, c, w * 0.09, w * 0.09 + lw * 2)
        for k in (-1, 0, 1):
            ellipse(cr, hxp - s * w * 0.03, hyp + k * h * 0.022, w * 0.04, h * 0.014)
            fill_stroke(cr, shade(c, 1.06), lw * 0.7)
    # the head: a long snout turned to the right, the eye bumps' sprite over its top
    hx, hy = w * 0.52, h * 0.17

    def skull():
        ellipse(cr, hx, hy, w * 0.25, h * 0.12)

    def snout():
        cr.move_to(hx, hy - h * 0.07)
        cr.curve_to(hx + w * 0.2, hy - h * 0.08, w * 0.95, hy - h * 0.02, w * 0.97, hy + h * 0.04)
        cr.curve_to(w * 0.98, hy + h * 0.1, w * 0.85, hy + h * 0.12, hx + w * 0.1, hy + h * 0.11)
        cr.line_to(hx, hy + h * 0.1)
        cr.close_path()

    # one outline round both: each outlined, then both filled again over the lines inside
    for shape in (skull, snout):
        shape()
        fill_stroke(cr, c, lw)
    for shape in (skull, snout):
        shape()
        cr.set_source_rgb(*c)
        cr.fill()
    # teeth along the grin, nostrils at the snout's tip
    cr.move_to(hx - w * 0.12, hy + h * 0.04)
    cr.curve_to(hx + w * 0.1, hy + h * 0.1, w * 0.8, hy + h * 0.08, w * 0.95, hy + h * 0.05)
    cr.set_source_rgba(*OUTLINE, 0.9)
    cr.set_line_width(lw)
    cr.stroke()
    for k in range(6):
        x = hx + w * 0.02 + k * w * 0.065
        y = hy + h * (0.075 + 0.004 * math.sin(k))
        polygon(cr, [(x - w * 0.018, y), (x + w * 0.018, y), (x, y + h * 0.022)])
        fill_stroke(cr, (1, 1, 0.97), lw * 0.5)
    for dx in (0.0, 0.035):
        ellipse(cr, w * (0.9 + dx), hy - h * 0.01, w * 0.012, h * 0.008)
        cr.set_source_rgb(*shade(c, 0.5))
        cr.fill()
    ellipse(cr, hx - w * 0.05, hy + h * 0.045, w * 0.05, h * 0.016)
    cr.set_source_rgba(1, 0.45, 0.5, 0.45)
    cr.fill()
    # a few darker scales on the head and shoulders
    for x, y in ((0.38, 0.12), (0.66, 0.13), (0.3, 0.36), (0.72, 0.34)):
        ellipse(cr, w * x, h * y, w * 0.025, h * 0.012)
        cr.set_source_rgba(*dark, 1)
        cr.fill()


def _octopus(cr, cx, cy, r, c, lw, mouth=True):
    """A round-headed octopus whose eight arms curl about; the two raised ones wave."""
    belly = shade(c, 1.35)
    for k in range(8):
        a = math.pi * (0.1 + k * 0.8 / 7)
        x0, y0 = cx + math.cos(a) * r * 0.55, cy + r * 0.55
        curl = 1 if k < 4 else -1
        x1, y1 = cx + math.cos(a) * r * 1.35, cy + r * (1.1 + 0.15 * math.sin(k * 1.7))
        if k in (0, 7):  # the two outer arms raised high
            x1, y1 = cx + math.cos(a) * r * 1.75, cy - r * 0.2
        cr.move_to(x0, y0)
        cr.curve_to(x0 + (x1 - x0) * 0.5, y0 + r * 0.5, x1 - curl * r * 0.2, y1 + r * 0.2, x1, y1)
        outlined_line(cr, c, r * 0.26, r * 0.26 + lw * 2)
        ellipse(cr, x1, y1, r * 0.14, r * 0.14)
        fill_stroke(cr, c, lw * 0.8)
        if k in (0, 7):
            for t in (0.3, 0.5, 0.7):
                ellipse(cr, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t + r * 0.2 * math.sin(t * math.pi),
                        r * 0.05, r * 0.05)
            cr.set_source_rgb(*belly)
            cr.fill()
    ellipse(cr, cx, cy, r, r * 0.95)
    fill_stroke(cr, c, lw)
    ellipse(cr, cx - r * 0.35, cy - r * 0.45, r * 0.22, r * 0.13)
    cr.set_source_rgba(1, 1, 1, 0.35)
    cr.fill()
    for s in (-1, 1):
        eye(cr, cx + s * r * 0.35, cy - r * 0.05, r * 0.22)
        ellipse(cr, cx + s * r * 0.62, cy + r * 0.3, r * 0.15, r * 0.09)
        cr.set_source_rgba(1, 0.45, 0.5, 0.45)
        cr.fill()
    for x, y in ((0.6, -0.55), (0.75, -0.2), (-0.7, -0.35)):
        ellipse(cr, cx + x * r, cy + y * r, r * 0.08, r * 0.08)
        cr.set_source_rgb(*shade(c, 0.85))
        cr.fill()


def _owl(cr, cx, cy, r, c, belly, lw):
    """An owl standing on its feet: ear tufts, a pale facial disc with big round eyes (its beak is a
    sprite of its own), folded wings and a speckled chest; one wing holds up a music note."""
    for s in (-1, 1):  # feet
        for k in (-1, 0, 1):
            ellipse(cr, cx + s * r * 0.3 + k * r * 0.1, cy + r * 1.28, r * 0.06, r * 0.1)
            fill_stroke(cr, (1, 0.65, 0.2), lw * 0.7)
    ellipse(cr, cx, cy + r * 0.45, r * 0.8, r * 0.85)
    fill_stroke(cr, c, lw)
    ellipse(cr, cx, cy + r * 0.6, r * 0.5, r * 0.6)
    fill_stroke(cr, belly, 0)
    cr.set_source_rgba(*shade(c, 0.8), 1)
    cr.set_line_width(lw * 0.8)
    for x, y in ((-0.2, 0.4), (0.2, 0.4), (0, 0.6), (-0.25, 0.8), (0.25, 0.8), (0, 1.0)):
        cr.move_to(cx + x * r - r * 0.08, cy + y * r)
        cr.curve_to(cx + x * r - r * 0.03, cy + y * r + r * 0.07, cx + x * r + r * 0.03, cy + y * r + r * 0.07,
                    cx + x * r + r * 0.08, cy + y * r)
    cr.stroke()
    # the head with its tufts
    for s in (-1, 1):
        polygon(cr, [(cx + s * r * 0.35, cy - r * 0.45), (cx + s * r * 0.78, cy - r * 0.95),
                     (cx + s * r * 0.72, cy - r * 0.25)])
        fill_stroke(cr, shade(c, 0.85), lw)
    ellipse(cr, cx, cy - r * 0.15, r * 0.78, r * 0.6)
    fill_stroke(cr, c, lw)
    for s in (-1, 1):
        ellipse(cr, cx + s * r * 0.32, cy - r * 0.15, r * 0.34, r * 0.34)
        fill_stroke(cr, belly, lw * 0.6)
        eye(cr, cx + s * r * 0.32, cy - r * 0.15, r * 0.2, (0.0, 0.05))
    # the right wing folded; the left one raised towards the octopus, holding the note
    cr.move_to(cx + r * 0.7, cy + r * 0.1)
    cr.curve_to(cx + r * 1.05, cy + r * 0.5, cx + r * 0.95, cy + r * 1.0, cx + r * 0.55, cy + r * 1.15)
    cr.curve_to(cx + r * 0.6, cy + r * 0.7, cx + r * 0.55, cy + r * 0.4, cx + r * 0.7, cy + r * 0.1)
    fill_stroke(cr, shade(c, 0.88), lw)
    cr.move_to(cx - r * 0.65, cy + r * 0.3)
    cr.curve_to(cx - r * 1.1, cy + r * 0.1, cx - r * 1.25, cy - r * 0.3, cx - r * 1.2, cy - r * 0.75)
    cr.curve_to(cx - r * 1.0, cy - r * 0.4, cx - r * 0.8, cy - r * 0.1, cx - r * 0.7, cy + r * 0.05)
    cr.close_path()
    fill_stroke(cr, shade(c, 0.88), lw)
    nx, ny = cx - r * 1.3, cy - r * 0.95
    cr.move_to(nx + r * 0.15, ny)
    cr.line_to(nx + r * 0.15, ny - r * 0.6)
    cr.curve_to(nx + r * 0.3, ny - r * 0.5, nx + r * 0.5, ny - r * 0.45, nx + r * 0.45, ny - r * 0.2)
    cr.set_source_rgba(*OUTLINE, 1)
    cr.set_line_width(lw * 1.4)
    cr.stroke()
    ellipse(cr, nx, ny, r * 0.19, r * 0.14)
    fill_stroke(cr, (0.95, 0.3, 0.5), lw)


def _duet(cr, w, h, p, ctx):
    """The phone place's octopus singing with its friend the owl, the note held up between them."""
    lw = line_width(w, h)
    c = rgb(p.get('colour', SPECIES['octopus'][0]))
    ox, oy, orad = [float(v) for v in p.get('octopus', '89,60,46').split(',')]
    wx, wy, wr = [float(v) for v in p.get('owl', '236,88,30').split(',')]
    _octopus(cr, ox, oy, orad, c, lw)
    oc, ob = rgb(SPECIES['owl'][0]), rgb(SPECIES['owl'][1])  # as its beak's sprite
    _owl(cr, wx, wy, wr, oc, ob, lw)


def _ant(cr, cx, top, hgt, c, lw, arm_at, queen=False):
    """An ant standing up: a round head with antennae, a small chest, a narrow waist, a big rear,
    four legs from the chest (the raised front one is the arm's sprite)."""
    r = hgt / 5.5
    hy = top + r * 1.65
    ty = hy + r * 1.4
    ay = ty + r * 1.25
    for s in (-1, 1):  # the middle and back legs
        cr.move_to(cx + s * r * 0.3, ty)
        cr.line_to(cx + s * r * 1.25, ty + r * 0.2)
        cr.line_to(cx + s * r * 1.45, ty + r * 0.9)
        outlined_line(cr, c, lw * 1.6, lw * 3.2)
        cr.move_to(cx + s * r * 0.3, ty + r * 0.3)
        cr.line_to(cx + s * r * 0.8, ty + r * 1.3)
        cr.line_to(cx + s * r * 0.7, top + hgt - lw * 2)
        outlined_line(cr, c, lw * 1.8, lw * 3.4)
        ellipse(cr, cx + s * r * 0.74, top + hgt - lw * 2.2, r * 0.22, r * 0.12)
        fill_stroke(cr, c, lw)
    # the other front leg hangs beside the body
    s = 1 if arm_at[0] < cx else -1
    cr.move_to(cx + s * r * 0.4, ty - r * 0.25)
    cr.line_to(cx + s * r * 1.1, ty - r * 0.05)
    cr.line_to(cx + s * r * 1.35, ty - r * 0.7)
    outlined_line(cr, c, lw * 1.6, lw * 3.2)
    ellipse(cr, cx + s * r * 1.35, ty - r * 0.75, r * 0.14, r * 0.14)
    fill_stroke(cr, c, lw)
    ellipse(cr, cx, ay, r * 0.95, r * 1.1)
    fill_stroke(cr, c, lw)
    cr.set_source_rgba(*shade(c, 0.8), 1)
    cr.set_line_width(lw * 0.8)
    for k in (-0.3, 0.2):
        cr.move_to(cx - r * 0.85, ay + k * r)
        cr.curve_to(cx - r * 0.3, ay + k * r + r * 0.25, cx + r * 0.3, ay + k * r + r * 0.25, cx + r * 0.85, ay + k * r)
    cr.stroke()
    ellipse(cr, cx - r * 0.35, ay - r * 0.45, r * 0.25, r * 0.15)
    cr.set_source_rgba(1, 1, 1, 0.25)
    cr.fill()
    ellipse(cr, cx, ty, r * 0.55, r * 0.6)
    fill_stroke(cr, c, lw)
    # the shoulder the raised front leg turns in, under the head
    ellipse(cr, arm_at[0], arm_at[1], r * 0.3, r * 0.3)
    fill_stroke(cr, c, lw)
    for s in (-1, 1):  # antennae
        cr.move_to(cx + s * r * 0.3, hy - r * 0.8)
        cr.curve_to(cx + s * r * 0.5, hy - r * 1.5, cx + s * r * 0.9, hy - r * 1.5, cx + s * r * 1.05, hy - r * 1.2)
        outlined_line(cr, c, lw * 1.2, lw * 2.6)
        ellipse(cr, cx + s * r * 1.05, hy - r * 1.2, r * 0.14, r * 0.14)
        fill_stroke(cr, c, lw)
    ellipse(cr, cx, hy, r * 1.05, r * 0.95)
    fill_stroke(cr, c, lw)
    for s in (-1, 1):
        eye(cr, cx + s * r * 0.38, hy - r * 0.1, r * 0.26)
        ellipse(cr, cx + s * r * 0.65, hy + r * 0.35, r * 0.16, r * 0.1)
        cr.set_source_rgba(1, 0.5, 0.55, 0.5)
        cr.fill()
    smile(cr, cx, hy + r * 0.45, r * 0.28, lw)
    if queen:
        gold = (1, 0.8, 0.2)
        polygon(cr, [(cx - r * 0.6, hy - r * 0.75), (cx - r * 0.7, hy - r * 1.45), (cx - r * 0.3, hy - r * 1.05),
                     (cx, hy - r * 1.6), (cx + r * 0.3, hy - r * 1.05), (cx + r * 0.7, hy - r * 1.45),
                     (cx + r * 0.6, hy - r * 0.75)])
        fill_stroke(cr, gold, lw)
        for x in (-0.35, 0, 0.35):
            ellipse(cr, cx + x * r, hy - r * 0.92, r * 0.08, r * 0.08)
            cr.set_source_rgb(0.9, 0.2, 0.35)
            cr.fill()


def _one_octopus(cr, w, h, p, ctx):
    lw = line_width(w, h)
    r = min(w / 3.6, h / 2.6)
    _octopus(cr, w / 2, min(h * 0.4, h - lw - r * 1.45), r, rgb(p.get('colour', SPECIES['octopus'][0])), lw)


def _one_ant(cr, w, h, p, ctx):
    sp, c, belly = _coat({'species': 'ant', **p})
    lw = line_width(w, h)
    hgt = min(h, w * 1.6) - lw * 2
    r = hgt / 5.5
    cx, top = w / 2, h - lw - hgt
    _ant(cr, cx, top, hgt, c, lw, (cx + r * 0.95, top + r * 1.9), queen=p.get('queen') == '1')


def _ants(cr, w, h, p, ctx):
    sp, c, belly = _coat({'species': 'ant', **p})
    lw = line_width(w, h)
    left, right = _shoulders(p, w, h)
    # each stands where its raised leg's inner end lies at the side of its head
    r = h * 0.96 / 5.5
    _ant(cr, left[0] + r * 0.95, h * 0.02, h * 0.96, c, lw, left, queen=True)
    _ant(cr, right[0] - r * 0.95, h * 0.02, h * 0.96, c, lw, right)


def _pig(cr, w, h, p, ctx):
    """A pig standing on three legs, seen from the side and facing right: round pink body, curly
    tail, big head with a snout and floppy-tipped ears; its nearer front leg is the arm's sprite."""
    sp, c, belly = _coat(p)
    lw = line_width(w, h)
    _, right = _shoulders(p, w, h)
    bx, by, brx, bry = w * 0.45, h * 0.58, w * 0.33, h * 0.24
    # curly tail
    cr.move_to(bx - brx * 0.95, by - bry * 0.3)
    cr.curve_to(bx - brx * 1.25, by - bry * 0.5, bx - brx * 1.2, by - bry * 1.0, bx - brx * 1.05, by - bry * 0.85)
    cr.curve_to(bx - brx * 0.95, by - bry * 0.7, bx - brx * 1.1, by - bry * 0.55, bx - brx * 1.2, by - bry * 0.75)
    outlined_line(cr, c, lw * 2, lw * 4)
    legs = [(bx - brx * 0.6, 0.9), (bx - brx * 0.3, 1.0), (bx + brx * 0.45, 0.95)]
    if not right:  # no front leg of its own to wave: it stands on all four
        legs.append((bx + brx * 0.7, 1.0))
    for x, f in legs:
        capsule(cr, x, by, x, h - lw - h * 0.06, w * 0.045)
        fill_stroke(cr, shade(c, 0.93 * f), lw)
        polygon(cr, [(x - w * 0.045, h - lw - h * 0.07), (x + w * 0.045, h - lw - h * 0.07),
                     (x + w * 0.048, h - lw), (x - w * 0.048, h - lw)])
        fill_stroke(cr, HOOF, lw)
    if right:
        _shoulder_cap(cr, right[0], right[1], float(p.get('arm_r', w * 0.035)) * 1.5, c, lw)
    ellipse(cr, bx, by, brx, bry)
    fill_stroke(cr, c, lw)
    ellipse(cr, bx + brx * 0.05, by + bry * 0.35, brx * 0.7, bry * 0.45)
    fill_stroke(cr, shade(c, 1.15), 0)
    ellipse(cr, bx - brx * 0.45, by - bry * 0.55, brx * 0.2, bry * 0.12)
    cr.set_source_rgba(1, 1, 1, 0.3)
    cr.fill()
    # the head, up and forward
    hx, hy, hr = w * 0.76, h * 0.33, min(w, h) * 0.22
    for s, dx in ((-1, -0.45), (1, 0.25)):
        polygon(cr, [(hx + dx * hr - hr * 0.3, hy - hr * 0.6), (hx + dx * hr + s * hr * 0.05, hy - hr * 1.25),
                     (hx + dx * hr + hr * 0.35, hy - hr * 0.55)])
        fill_stroke(cr, shade(c, 0.92), lw)
    ellipse(cr, hx, hy, hr, hr * 0.92)
    fill_stroke(cr, c, lw)
    ellipse(cr, hx + hr * 0.95, hy + hr * 0.2, hr * 0.3, hr * 0.36)
    fill_stroke(cr, shade(c, 1.1), lw)
    for dy in (-0.05, 0.4):
        ellipse(cr, hx + hr * 1.0, hy + hr * dy, hr * 0.07, hr * 0.09)
        cr.set_source_rgb(*shade(c, 0.5))
        cr.fill()
    eye(cr, hx + hr * 0.3, hy - hr * 0.2, hr * 0.2)
    eye(cr, hx - hr * 0.15, hy - hr * 0.22, hr * 0.18)
    cr.new_sub_path()
    cr.arc(hx + hr * 0.35, hy + hr * 0.35, hr * 0.3, math.radians(20), math.radians(150))
    cr.set_source_rgba(*OUTLINE, 0.95)
    cr.set_line_width(lw)
    cr.stroke()
    ellipse(cr, hx - hr * 0.2, hy + hr * 0.4, hr * 0.16, hr * 0.1)
    cr.set_source_rgba(1, 0.4, 0.5, 0.45)
    cr.fill()


@recipe('figure')
def figure(cr, w, h, p, ctx):
    """A congratulation figure: part=body (the default) or part=arm; see the module's text."""
    if p.get('part') == 'arm':
        _arm(cr, w, h, p)
        return
    sp = p.get('species', 'cat')
    plan = p.get('plan') or FIGURES.get(sp, {}).get('plan', 'mammal')
    if sp not in FIGURES and plan == 'mammal':
        ctx.placeholder = True
    {'mammal': _mammal, 'frog': _frog, 'reptile': _crocodile, 'duet': _duet, 'octopus': _one_octopus,
     'insect': _ants, 'ant': _one_ant, 'side': _pig}[plan](cr, w, h, p, ctx)
