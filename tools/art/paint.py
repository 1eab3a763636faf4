"""Drawing primitives shared by the recipes: flat fills with a soft dark outline, in point units."""
import colorsys
import hashlib
import math

OUTLINE = (0.23, 0.18, 0.20)
# Words written by fitted_text since the drawing tool last cleared it: the checker refuses words
# on pictures outside the localised sheets.
TEXT_LOG = []


def rgb(text, default=(0.6, 0.6, 0.6)):
    """'#rrggbb' or a named colour -> (r, g, b) floats."""
    if text is None:
        return default
    if isinstance(text, tuple):
        return text
    text = str(text).strip()
    if text in NAMED:
        return NAMED[text]
    t = text.lstrip('#')
    try:
        if len(t) == 6:
            return tuple(int(t[i:i + 2], 16) / 255 for i in (0, 2, 4))
    except ValueError:
        pass
    return default


NAMED = {
    'white': (1, 1, 1), 'black': (0.1, 0.1, 0.1), 'red': (0.9, 0.25, 0.22), 'orange': (0.97, 0.58, 0.2),
    'yellow': (0.99, 0.84, 0.25), 'green': (0.45, 0.76, 0.3), 'darkgreen': (0.2, 0.5, 0.25),
    'blue': (0.28, 0.55, 0.9), 'lightblue': (0.6, 0.82, 0.98), 'midblue': (0.35, 0.65, 0.95),
    'darkblue': (0.15, 0.3, 0.65), 'purple': (0.6, 0.35, 0.8), 'magenta': (0.9, 0.3, 0.7),
    'lavender': (0.75, 0.65, 0.95), 'pink': (0.98, 0.68, 0.75), 'brown': (0.6, 0.4, 0.25),
    'grey': (0.6, 0.6, 0.62), 'gray': (0.6, 0.6, 0.62), 'cream': (1.0, 0.95, 0.82), 'sand': (0.95, 0.85, 0.6),
    'gold': (0.98, 0.78, 0.2), 'sky': (0.55, 0.8, 0.98), 'teal': (0.2, 0.7, 0.7),
}


def hashed_colour(name, s=0.55, v=0.88):
    h = int(hashlib.md5(name.encode()).hexdigest()[:6], 16) / 0xFFFFFF
    return colorsys.hsv_to_rgb(h, s, v)


def shade(c, f):
    """f < 1 darkens, f > 1 lightens towards white."""
    if f <= 1:
        return tuple(x * f for x in c)
    return tuple(x + (1 - x) * (f - 1) for x in c)


def line_width(w, h):
    return max(0.9, min(2.2, min(w, h) * 0.045))


def fill_stroke(cr, fill, lw, outline=OUTLINE, alpha=1.0):
    if fill is not None:
        cr.set_source_rgba(*fill, alpha)
        if lw > 0:
            cr.fill_preserve()
        else:
            cr.fill()
    if lw > 0:
        cr.set_source_rgba(*outline, 0.9 * alpha)
        cr.set_line_width(lw)
        cr.set_line_join(1)  # round
        cr.set_line_cap(1)
        cr.stroke()


def outlined_line(cr, colour, width, outline_width, outline=OUTLINE):
    """Strokes the current path as a line of `colour` inside a darker outline (legs, beaks)."""
    cr.set_source_rgba(*outline, 1)
    cr.set_line_width(outline_width)
    cr.set_line_cap(1)  # round
    cr.set_line_join(1)
    cr.stroke_preserve()
    cr.set_source_rgb(*colour)
    cr.set_line_width(width)
    cr.stroke()


def ellipse(cr, cx, cy, rx, ry):
    cr.save()
    cr.translate(cx, cy)
    cr.scale(max(rx, 0.01), max(ry, 0.01))
    cr.new_sub_path()
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()


def rounded(cr, x, y, w, h, r):
    r = max(0, min(r, w / 2, h / 2))
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    cr.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    cr.close_path()


def polygon(cr, pts):
    cr.move_to(*pts[0])
    for p in pts[1:]:
        cr.line_to(*p)
    cr.close_path()


def star_path(cr, cx, cy, r_out, r_in, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    polygon(cr, pts)


def capsule(cr, x0, y0, x1, y1, r):
    """A stadium between two centres."""
    a = math.atan2(y1 - y0, x1 - x0)
    cr.new_sub_path()
    cr.arc(x1, y1, r, a - math.pi / 2, a + math.pi / 2)
    cr.arc(x0, y0, r, a + math.pi / 2, a + 3 * math.pi / 2)
    cr.close_path()


def eye(cr, cx, cy, r, look=(0.15, 0.1)):
    ellipse(cr, cx, cy, r, r * 1.1)
    fill_stroke(cr, (1, 1, 1), r * 0.25)
    ellipse(cr, cx + look[0] * r, cy + look[1] * r, r * 0.55, r * 0.62)
    cr.set_source_rgb(0.12, 0.1, 0.12)
    cr.fill()
    ellipse(cr, cx + look[0] * r + r * 0.2, cy + look[1] * r - r * 0.25, r * 0.18, r * 0.18)
    cr.set_source_rgb(1, 1, 1)
    cr.fill()


def smile(cr, cx, cy, r, lw):
    cr.new_sub_path()
    cr.arc(cx, cy - r * 0.3, r, math.radians(25), math.radians(155))
    cr.set_source_rgba(*OUTLINE, 0.95)
    cr.set_line_width(lw)
    cr.set_line_cap(1)
    cr.stroke()


def text_layout(cr, text, size, font='Sans Bold', width=None):
    import gi
    gi.require_version('Pango', '1.0')
    gi.require_version('PangoCairo', '1.0')
    from gi.repository import Pango, PangoCairo
    layout = PangoCairo.create_layout(cr)
    desc = Pango.FontDescription.from_string(f'{font} {size:.2f}')
    desc.set_absolute_size(size * Pango.SCALE)
    layout.set_font_description(desc)
    layout.set_text(text, -1)
    if width:
        layout.set_width(int(width * Pango.SCALE))
        layout.set_alignment(Pango.Alignment.CENTER)
        layout.set_wrap(Pango.WrapMode.WORD_CHAR)
    return layout


def fitted_text(cr, text, cx, cy, max_w, max_h, fill=(1, 1, 1), outline=OUTLINE, font='Sans Bold',
                outline_w=None, wrap=False, path_only=False):
    """Draws text centred at (cx, cy), shrunk to fit max_w x max_h."""
    if any(ch.isalpha() for ch in str(text)):
        TEXT_LOG.append(str(text))
    import gi
    gi.require_version("Pango", "1.0")
    gi.require_version("PangoCairo", "1.0")
    from gi.repository import PangoCairo
    # Fit the inked glyphs (not the line box) so short words fill their picture.
    size = max_h * 1.6
    for _ in range(60):
        layout = text_layout(cr, text, size, font, max_w if wrap else None)
        ink, log = layout.get_pixel_extents()
        if (ink.width <= max_w and ink.height <= max_h) or size < 3:
            break
        size *= 0.94
    ink, log = layout.get_pixel_extents()
    cr.save()
    cr.move_to(cx - ink.width / 2 - ink.x, cy - ink.height / 2 - ink.y)
    PangoCairo.layout_path(cr, layout)
    cr.restore()
    if path_only:
        return size
    ow = outline_w if outline_w is not None else max(0.8, size * 0.14)
    if outline is not None and ow > 0:
        cr.set_source_rgba(*outline, 1)
        cr.set_line_width(ow * 2)
        cr.set_line_join(1)
        cr.stroke_preserve()
    cr.set_source_rgba(*fill, 1)
    cr.fill()
    return size
