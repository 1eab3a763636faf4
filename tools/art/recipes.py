"""The drawing recipes. Each recipe draws one picture of w x h points on a transparent cairo context
(y down, 1 unit = 1 point) from the parameters of its manifest line. Improving a drawing means
editing its recipe parameters in the manifest, or a recipe here."""
import math

from .paint import (OUTLINE, capsule, ellipse, fill_stroke, fitted_text, hashed_colour,
                    line_width, polygon, rgb, rounded, shade, star_path)

RECIPES = {}


def recipe(name):
    def wrap(fn):
        RECIPES[name] = fn
        return fn
    return wrap


class Context:
    """What a recipe may use besides its parameters."""
    def __init__(self, frame, language='en', words=None, level=None):
        self.frame = frame
        self.language = language
        self.words = words or {}
        self.level = level
        self.placeholder = False  # set by a recipe that could only draw a stand-in

    def word(self, key, default=''):
        return self.words.get(key, default)


def colour(p, key, default):
    return rgb(p.get(key), default)


def short_label(name):
    base = name[:-4] if name.endswith('.png') else name
    for prefix in ('cmp_scene_', 'cmp_', 'bg_', 'lbl_', 'btn_', 'anim_'):
        if base.startswith(prefix):
            base = base[len(prefix):]
            break
    return base.replace('_', ' ')


# ---------------------------------------------------------------- placeholders and basics

@recipe('blob')
def blob(cr, w, h, p, ctx):
    """A coloured rounded shape with a short name label: the placeholder of pictures not yet drawn."""
    c = colour(p, 'colour', hashed_colour(ctx.frame.name))
    lw = line_width(w, h)
    shape = p.get('shape', 'round')
    if shape == 'ellipse':
        ellipse(cr, w / 2, h / 2, w / 2 - lw, h / 2 - lw)
    else:
        rounded(cr, lw, lw, w - 2 * lw, h - 2 * lw, min(w, h) * 0.3)
    fill_stroke(cr, c, lw)
    ellipse(cr, w * 0.35, h * 0.3, w * 0.18, h * 0.1)
    cr.set_source_rgba(1, 1, 1, 0.35)
    cr.fill()
    label = p.get('label', short_label(ctx.frame.name))
    if label and w >= 14 and h >= 8:
        fitted_text(cr, label, w / 2, h / 2, w * 0.86, min(h * 0.4, 14), fill=(1, 1, 1), wrap=True)


@recipe('transparent')
def transparent(cr, w, h, p, ctx):
    """An invisible tap area."""


@recipe('glow')
def glow(cr, w, h, p, ctx):
    import cairo
    c = colour(p, 'colour', (1, 0.95, 0.55))
    g = cairo.RadialGradient(w / 2, h / 2, 0, w / 2, h / 2, min(w, h) / 2)
    g.add_color_stop_rgba(0, *c, float(p.get('alpha', 0.9)))
    g.add_color_stop_rgba(0.55, *c, float(p.get('alpha', 0.9)) * 0.45)
    g.add_color_stop_rgba(1, *c, 0)
    cr.set_source(g)
    cr.paint()


@recipe('ray')
def ray(cr, w, h, p, ctx):
    """Sun-burst rays about the centre, for the rotating congratulation rays."""
    n = int(p.get('count', 12))
    c = colour(p, 'colour', (1, 0.97, 0.75))
    a = float(p.get('alpha', 0.45))
    r = min(w, h) / 2
    import cairo
    g = cairo.RadialGradient(w / 2, h / 2, r * 0.1, w / 2, h / 2, r)
    g.add_color_stop_rgba(0, *c, a)
    g.add_color_stop_rgba(1, *c, 0)
    off = float(p.get('phase', 0))
    for i in range(n):
        a0 = 2 * math.pi * i / n + off
        a1 = a0 + math.pi / n * float(p.get('width', 0.8))
        cr.move_to(w / 2, h / 2)
        cr.arc(w / 2, h / 2, r, a0, a1)
        cr.close_path()
    cr.set_source(g)
    cr.fill()


@recipe('star')
def star(cr, w, h, p, ctx):
    c = colour(p, 'colour', (1, 0.85, 0.2))
    lw = line_width(w, h)
    r = min(w, h) / 2 - lw
    star_path(cr, w / 2, h / 2 + r * 0.08, r, r * 0.48)
    fill_stroke(cr, c, lw)
    star_path(cr, w / 2, h / 2 + r * 0.08, r * 0.45, r * 0.22)
    cr.set_source_rgba(1, 1, 1, 0.45)
    cr.fill()


@recipe('pointer')
def pointer(cr, w, h, p, ctx):
    """A bouncing arrow that points down at a place."""
    c = colour(p, 'colour', (0.95, 0.3, 0.3))
    lw = line_width(w, h)
    pts = [(w * 0.3, lw), (w * 0.7, lw), (w * 0.7, h * 0.45), (w - lw, h * 0.45), (w / 2, h - lw),
           (lw, h * 0.45), (w * 0.3, h * 0.45)]
    polygon(cr, pts)
    fill_stroke(cr, c, lw * 1.2)


@recipe('heart')
def heart(cr, w, h, p, ctx):
    c = colour(p, 'colour', (0.95, 0.3, 0.4))
    lw = line_width(w, h)
    cr.move_to(w / 2, h * 0.95)
    cr.curve_to(-w * 0.1, h * 0.5, w * 0.15, -h * 0.1, w / 2, h * 0.28)
    cr.curve_to(w * 0.85, -h * 0.1, w * 1.1, h * 0.5, w / 2, h * 0.95)
    cr.close_path()
    fill_stroke(cr, c, lw)
    ellipse(cr, w * 0.32, h * 0.3, w * 0.08, h * 0.06)
    cr.set_source_rgba(1, 1, 1, 0.6)
    cr.fill()


@recipe('shadow')
def shadow(cr, w, h, p, ctx):
    ellipse(cr, w / 2, h / 2, w / 2, h / 2)
    cr.set_source_rgba(0, 0, 0, float(p.get('alpha', 0.25)))
    cr.fill()


@recipe('oval')
def oval(cr, w, h, p, ctx):
    c = colour(p, 'colour', (0.5, 0.75, 0.35))
    ellipse(cr, w / 2, h / 2, w / 2 - 1, h / 2 - 1)
    fill_stroke(cr, c, 0)
    ellipse(cr, w / 2, h / 2, w / 2 - 1, h / 2 - 1)
    cr.set_source_rgba(*shade(c, 0.7), 0.7)
    cr.set_line_width(1)
    cr.stroke()


@recipe('wheel')
def wheel(cr, w, h, p, ctx):
    lw = line_width(w, h)
    r = min(w, h) / 2 - lw / 2
    ellipse(cr, w / 2, h / 2, r, r)
    fill_stroke(cr, colour(p, 'tyre', (0.2, 0.2, 0.24)), lw)
    ellipse(cr, w / 2, h / 2, r * 0.55, r * 0.55)
    fill_stroke(cr, colour(p, 'colour', (0.82, 0.84, 0.88)), lw * 0.6)
    cr.set_source_rgba(*OUTLINE, 0.8)
    cr.set_line_width(lw * 0.6)
    for i in range(5):  # spokes make the turning visible
        a = i * 2 * math.pi / 5
        cr.move_to(w / 2, h / 2)
        cr.line_to(w / 2 + r * 0.5 * math.cos(a), h / 2 + r * 0.5 * math.sin(a))
    cr.stroke()
    ellipse(cr, w / 2, h / 2, r * 0.15, r * 0.15)
    cr.set_source_rgb(*OUTLINE)
    cr.fill()


@recipe('panel')
def panel(cr, w, h, p, ctx):
    c = colour(p, 'colour', (1, 0.97, 0.88))
    lw = line_width(w, h) * 1.5
    r = float(p.get('radius', min(w, h) * 0.12))
    rounded(cr, lw, lw * 2, w - 2 * lw, h - 3 * lw, r)
    cr.set_source_rgba(0, 0, 0, 0.18)
    cr.fill()
    rounded(cr, lw, lw, w - 2 * lw, h - 3 * lw, r)
    fill_stroke(cr, c, lw, outline=colour(p, 'border', (0.3, 0.62, 0.78)))
    rows = _panel_rows(p.get('rows'), h, lw)
    if rows:
        border = colour(p, 'border', (0.3, 0.62, 0.78))
        band = float(p.get('row_height', 42))
        # a soft band behind each row and a thin rule half-way between neighbours, so the
        # scene's labels and switches sit inside the drawn rows
        inset = float(p.get('row_inset', 0.04))  # of the width, at each side
        for i, y in enumerate(rows):
            rounded(cr, w * inset, y - band / 2, w * (1 - 2 * inset), band, band * 0.3)
            cr.set_source_rgba(*border, 0.10 if i % 2 == 0 else 0.05)
            cr.fill()
        cr.set_source_rgba(*border, 0.4)
        cr.set_line_width(1)
        for a, b in zip(rows, rows[1:]):
            y = round((a + b) / 2) + 0.5
            cr.move_to(w * 0.06, y)
            cr.line_to(w * 0.94, y)
        cr.stroke()


def _panel_rows(spec, h, lw):
    """Row centres in picture coordinates (y down). rows=N: N equal rows; rows=dy1,dy2,...: rows
    at those offsets from the picture's centre, y up (as the scene places its widgets)."""
    if not spec:
        return []
    if ',' in spec or spec.startswith('-'):
        return [h / 2 - float(v) for v in spec.split(',') if v.strip()]
    n = int(spec)
    return [lw + (h - 3 * lw) * (i + 0.5) / n for i in range(n)]


@recipe('stripe')
def stripe(cr, w, h, p, ctx):
    """Rainbow band, seen only through the title letters; repeats seamlessly along x."""
    cols = [rgb(c) for c in p.get('colours', '#ff5a5a,#ffb347,#ffe066,#7ed957,#5ab4ff,#b07cff').split(',')]
    band = float(p.get('band', 24))
    period = band * len(cols)
    k = max(1, round(w / period))
    band = w / (k * len(cols))
    x = -h
    i = 0
    while x < w + h:
        cr.move_to(x, h)
        cr.line_to(x + band, h)
        cr.line_to(x + band + h, 0)
        cr.line_to(x + h, 0)
        cr.close_path()
        cr.set_source_rgb(*cols[i % len(cols)])
        cr.fill()
        x += band
        i += 1


@recipe('cloud')
def cloud(cr, w, h, p, ctx):
    c = colour(p, 'colour', (1, 1, 1))
    lw = line_width(w, h) * 0.8
    puffs = [(0.25, 0.62, 0.22), (0.45, 0.42, 0.28), (0.68, 0.5, 0.25), (0.8, 0.66, 0.18), (0.5, 0.7, 0.22)]
    for x, y, r in puffs:
        ellipse(cr, w * x, h * y, w * r, h * r * 1.3)
    cr.set_source_rgba(*shade(c, 0.8), 1)
    cr.set_line_width(lw * 2)
    cr.stroke_preserve()
    cr.set_source_rgb(*c)
    cr.fill()


# ---------------------------------------------------------------- text pictures

def _text(p, ctx):
    if 'word' in p:
        return ctx.word(p['word'], p.get('text', p['word']))
    return p.get('text', short_label(ctx.frame.name))


def _hollow_letters(cr, text, w, h, p, outline):
    """Letters as a strong outline around a see-through body: the scene shows a scrolling band
    through a letter-shaped hole (the mask picture, drawn from the same glyphs with a stroke of
    h * 0.06), so the outline lies mostly outside the glyphs and covers that hole's rim; inside,
    only a thin dark edge and a faint glassy rim."""
    import cairo
    size = fitted_text(cr, text, w / 2, h / 2, w * 0.94, h * 0.8, path_only=True,
                       font=p.get('font', 'Sans Heavy'))
    glyphs = cr.copy_path()
    cr.new_path()
    outside = max(h * 0.03 + 2.0, size * 0.045)
    edge = max(0.8, size * 0.012)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)

    def stroke_outside(width, rgba):
        # the stroke with the glyphs' inside cleared (non-zero winding: overlapping contours of
        # a letter stay inside, counters stay outside)
        cr.push_group()
        cr.append_path(glyphs)
        cr.set_source_rgba(*rgba)
        cr.set_line_width(2 * width)
        cr.stroke()
        cr.append_path(glyphs)
        cr.set_operator(cairo.OPERATOR_CLEAR)
        cr.fill()
        cr.pop_group_to_source()
        cr.paint()

    # a soft dark halo so the outline stands out on the sky too
    stroke_outside(outside + max(1.0, size * 0.015), (*shade(outline, 0.6), 0.35))
    stroke_outside(outside, (*outline, 1))
    _glass_body(cr, glyphs, outline, edge, edge * 3, float(p.get('body_alpha', 0.06)))


def _erode(a, radius):
    """Grey-level erosion by about `radius` pixels (alternating square and cross steps: a near
    disk), so it follows the glyphs' true edge even where their contours overlap."""
    import numpy as np
    out = a
    for i in range(max(0, int(round(radius)))):
        p = np.pad(out, 1)
        m = np.minimum.reduce([p[1:-1, 1:-1], p[:-2, 1:-1], p[2:, 1:-1], p[1:-1, :-2], p[1:-1, 2:]])
        if i % 2:
            m = np.minimum.reduce([m, p[:-2, :-2], p[:-2, 2:], p[2:, :-2], p[2:, 2:]])
        out = m
    return out


def _glass_body(cr, glyphs, outline, edge, rim, body_alpha):
    """Fills the glyphs as faint glass: a thin dark edge, a light rim inside it and an almost
    clear middle. Worked on the glyph coverage in pixels, because a stroke of the glyph path would
    also draw the contours that overlap inside a letter."""
    import cairo
    import numpy as np
    target = cr.get_target()
    pw, ph = target.get_width(), target.get_height()
    cover = cairo.ImageSurface(cairo.FORMAT_A8, pw, ph)
    c2 = cairo.Context(cover)
    c2.set_matrix(cr.get_matrix())
    c2.append_path(glyphs)
    c2.fill()
    cover.flush()
    stride = cover.get_stride()
    g = np.frombuffer(cover.get_data(), np.uint8).reshape(ph, stride)[:, :pw].astype(np.float32) / 255
    px = abs(cr.get_matrix()[0]) or 1.0
    e1 = _erode(g, edge * px)
    e2 = _erode(e1, (rim - edge) * px)
    rgb_ = np.zeros((ph, pw, 3), np.float32)
    alpha = np.zeros((ph, pw), np.float32)

    def over(colour, a):
        nonlocal rgb_, alpha
        rgb_ = np.asarray(colour, np.float32) * a[..., None] + rgb_ * (1 - a[..., None])
        alpha = a + alpha * (1 - a)

    over((1, 1, 1), g * body_alpha)
    over((1, 1, 1), (e1 - e2) * 0.3)
    over(outline, g - e1)
    img = cairo.ImageSurface(cairo.FORMAT_ARGB32, pw, ph)
    buf = np.frombuffer(img.get_data(), np.uint8).reshape(ph, img.get_stride() // 4, 4)
    buf[:, :pw, 0] = np.clip(rgb_[..., 2] * 255 + 0.5, 0, 255)  # premultiplied B, G, R, A
    buf[:, :pw, 1] = np.clip(rgb_[..., 1] * 255 + 0.5, 0, 255)
    buf[:, :pw, 2] = np.clip(rgb_[..., 0] * 255 + 0.5, 0, 255)
    buf[:, :pw, 3] = np.clip(alpha * 255 + 0.5, 0, 255)
    img.mark_dirty()
    cr.save()
    cr.identity_matrix()
    cr.set_source_surface(img, 0, 0)
    cr.paint()
    cr.restore()


@recipe('label')
def label(cr, w, h, p, ctx):
    """A word picture (headings, on/off); with mask=1 only the letters' silhouette, fully opaque."""
    text = _text(p, ctx)
    fill = colour(p, 'colour', (1, 1, 1))
    outline = colour(p, 'outline', (0.2, 0.45, 0.7))
    if p.get('mask') == '1':
        fitted_text(cr, text, w / 2, h / 2, w * 0.94, h * 0.8, path_only=True, font=p.get('font', 'Sans Heavy'))
        cr.set_source_rgb(0, 0, 0)
        cr.set_line_width(h * 0.06)
        cr.stroke_preserve()
        cr.fill()
        return
    if p.get('plate'):
        lw = line_width(w, h)
        rounded(cr, lw, lw, w - 2 * lw, h - 2 * lw, h * 0.45)
        fill_stroke(cr, rgb(p['plate']), lw)
        fitted_text(cr, text, w / 2, h / 2, w * 0.8, h * 0.6, fill=fill, outline=outline,
                    font=p.get('font', 'Sans Bold'))
        return
    if p.get('hollow') == '1':
        _hollow_letters(cr, text, w, h, p, outline)
        return
    fitted_text(cr, text, w / 2, h / 2, w * 0.94, h * 0.8, fill=fill, outline=outline,
                font=p.get('font', 'Sans Bold'))


# ---------------------------------------------------------------- buttons and icons

def icon(cr, kind, cx, cy, s, lw, c=(1, 1, 1)):
    """Draws an icon of size s centred at (cx, cy)."""
    cr.save()
    cr.translate(cx, cy)
    if kind == 'back':
        polygon(cr, [(-s * 0.45, 0), (-s * 0.02, -s * 0.4), (-s * 0.02, -s * 0.16), (s * 0.42, -s * 0.16),
                     (s * 0.42, s * 0.16), (-s * 0.02, s * 0.16), (-s * 0.02, s * 0.4)])
        fill_stroke(cr, c, lw)
    elif kind == 'hint':  # light bulb
        ellipse(cr, 0, -s * 0.1, s * 0.3, s * 0.3)
        fill_stroke(cr, (1, 0.9, 0.3), lw)
        rounded(cr, -s * 0.14, s * 0.18, s * 0.28, s * 0.22, s * 0.05)
        fill_stroke(cr, (0.8, 0.82, 0.86), lw)
        for a in (-150, -110, -70, -30, 10, -190):
            r0, r1 = s * 0.38, s * 0.5
            ar = math.radians(a)
            cr.move_to(r0 * math.cos(ar), -s * 0.1 + r0 * math.sin(ar))
            cr.line_to(r1 * math.cos(ar), -s * 0.1 + r1 * math.sin(ar))
        cr.set_source_rgb(*c)
        cr.set_line_width(lw)
        cr.stroke()
    elif kind == 'gear':
        n, r0, r1 = 8, s * 0.3, s * 0.44
        for i in range(2 * n):
            a0 = i * math.pi / n
            a1 = (i + 1) * math.pi / n
            r = r1 if i % 2 == 0 else r0
            cr.arc(0, 0, r, a0, a1)
        cr.close_path()
        fill_stroke(cr, c, lw)
        ellipse(cr, 0, 0, s * 0.13, s * 0.13)
        fill_stroke(cr, (0.35, 0.55, 0.75), lw)
    elif kind == 'apps':
        g = s * 0.36
        for i, col in enumerate([(1, 0.45, 0.4), (1, 0.8, 0.3), (0.45, 0.8, 0.4), (0.4, 0.65, 1)]):
            x = -g + (i % 2) * g * 1.1
            y = -g + (i // 2) * g * 1.1
            rounded(cr, x, y, g * 0.9, g * 0.9, g * 0.25)
            fill_stroke(cr, col, lw * 0.8)
    elif kind == 'parent':  # grown-up and child
        ellipse(cr, -s * 0.15, -s * 0.25, s * 0.13, s * 0.13)
        fill_stroke(cr, c, lw)
        capsule(cr, -s * 0.15, -s * 0.02, -s * 0.15, s * 0.32, s * 0.14)
        fill_stroke(cr, c, lw)
        ellipse(cr, s * 0.2, -s * 0.02, s * 0.1, s * 0.1)
        fill_stroke(cr, c, lw)
        capsule(cr, s * 0.2, s * 0.16, s * 0.2, s * 0.34, s * 0.1)
        fill_stroke(cr, c, lw)
    elif kind == 'mail':
        rounded(cr, -s * 0.42, -s * 0.28, s * 0.84, s * 0.56, s * 0.06)
        fill_stroke(cr, c, lw)
        cr.move_to(-s * 0.42, -s * 0.26)
        cr.line_to(0, s * 0.06)
        cr.line_to(s * 0.42, -s * 0.26)
        cr.set_source_rgb(*OUTLINE)
        cr.set_line_width(lw)
        cr.stroke()
    elif kind in ('sound_on', 'sound_off', 'music_on', 'music_off'):
        if kind.startswith('sound'):
            polygon(cr, [(-s * 0.4, -s * 0.13), (-s * 0.2, -s * 0.13), (s * 0.05, -s * 0.38), (s * 0.05, s * 0.38),
                         (-s * 0.2, s * 0.13), (-s * 0.4, s * 0.13)])
            fill_stroke(cr, c, lw)
            if kind.endswith('on'):
                for r in (0.2, 0.34):
                    cr.new_sub_path()
                    cr.arc(s * 0.08, 0, s * r, -0.8, 0.8)
                cr.set_source_rgb(*c)
                cr.set_line_width(lw * 1.2)
                cr.stroke()
        else:
            ellipse(cr, -s * 0.2, s * 0.22, s * 0.13, s * 0.1)
            ellipse(cr, s * 0.2, s * 0.14, s * 0.13, s * 0.1)
            fill_stroke(cr, c, lw)
            polygon(cr, [(-s * 0.1, s * 0.22), (-s * 0.1, -s * 0.3), (s * 0.32, -s * 0.38), (s * 0.32, s * 0.14),
                         (s * 0.28, s * 0.14), (s * 0.28, -s * 0.22), (-s * 0.06, -s * 0.14), (-s * 0.06, s * 0.22)])
            fill_stroke(cr, c, lw * 0.7)
        if kind.endswith('off'):
            cr.move_to(-s * 0.42, -s * 0.42)
            cr.line_to(s * 0.42, s * 0.42)
            cr.set_source_rgb(0.9, 0.2, 0.2)
            cr.set_line_width(lw * 2)
            cr.stroke()
    elif kind == 'globe':
        ellipse(cr, 0, 0, s * 0.4, s * 0.4)
        fill_stroke(cr, (0.45, 0.7, 1), lw)
        ellipse(cr, 0, 0, s * 0.17, s * 0.4)
        cr.move_to(-s * 0.4, 0)
        cr.line_to(s * 0.4, 0)
        cr.set_source_rgb(*OUTLINE)
        cr.set_line_width(lw * 0.7)
        cr.stroke()
    elif kind == 'tick':
        cr.move_to(-s * 0.35, 0)
        cr.line_to(-s * 0.08, s * 0.28)
        cr.line_to(s * 0.38, -s * 0.3)
        cr.set_source_rgb(*c)
        cr.set_line_width(lw * 2.5)
        cr.stroke()
    cr.restore()


@recipe('button')
def button(cr, w, h, p, ctx):
    """A round or rounded-square button with an icon and/or a word; pressed= draws it pushed in."""
    pressed = p.get('pressed') == '1'
    base = colour(p, 'colour', (0.33, 0.7, 0.92))
    if pressed:
        base = shade(base, 0.78)
    lw = line_width(w, h) * 1.2
    dy = h * 0.06 if pressed else 0
    shape = p.get('shape', 'round')
    inset = lw
    bh = h - 2 * inset - h * 0.06
    if shape == 'round':
        r = min(w, h) / 2 - inset
        ellipse(cr, w / 2, h / 2 + h * 0.03, r, r * (bh / (h - 2 * inset)))
        cr.set_source_rgba(*shade(base, 0.6), 1)
        cr.fill()
        ellipse(cr, w / 2, h / 2 - h * 0.03 + dy, r, r * (bh / (h - 2 * inset)))
    else:
        rounded(cr, inset, inset + h * 0.06, w - 2 * inset, bh, min(w, h) * 0.25)
        cr.set_source_rgba(*shade(base, 0.6), 1)
        cr.fill()
        rounded(cr, inset, inset + dy, w - 2 * inset, bh, min(w, h) * 0.25)
    fill_stroke(cr, base, lw)
    ellipse(cr, w * 0.4, h * 0.25 + dy, w * 0.22, h * 0.08)
    cr.set_source_rgba(1, 1, 1, 0.3)
    cr.fill()
    cy = h / 2 - h * 0.03 + dy
    text = _text(p, ctx) if ('text' in p or 'word' in p) else ''
    kind = p.get('icon')
    if kind and text:
        s = min(w * 0.4, h * 0.55)
        icon(cr, kind, w * 0.25, cy, s, lw * 0.7, colour(p, 'ink', (1, 1, 1)))
        fitted_text(cr, text, w * 0.62, cy, w * 0.62, h * 0.45, outline=shade(base, 0.5))
    elif kind:
        s = min(w, h) * 0.62
        icon(cr, kind, w / 2, cy, s, lw * 0.8, colour(p, 'ink', (1, 1, 1)))
    elif text:
        if p.get('subtitle'):
            fitted_text(cr, text, w / 2, cy - bh * 0.14, w * 0.78, bh * 0.38, outline=shade(base, 0.5))
            fitted_text(cr, p['subtitle'], w / 2, cy + bh * 0.24, w * 0.8, bh * 0.2, outline=shade(base, 0.5))
        else:
            fitted_text(cr, text, w / 2, cy, w * 0.8, bh * 0.5, outline=shade(base, 0.5), wrap=True)
    if pressed and p.get('mark') == 'tick':
        icon(cr, 'tick', w * 0.8, h * 0.22, min(w, h) * 0.3, lw, (0.3, 0.85, 0.3))


# ---------------------------------------------------------------- the art library

@recipe('library')
def library_picture(cr, w, h, p, ctx):
    """A picture of the vector art library (see library.py for its parameters)."""
    from . import library
    library.draw_picture(cr, w, h, p)


@recipe('compose')
def compose(cr, w, h, p, ctx):
    """Library pictures and drawn recipes layered in one frame (see library.py)."""
    from . import library
    library.draw_layers(cr, w, h, p, ctx, RECIPES)
