"""Controls of the settings and the parents' corner: on/off toggles that show their state by the
knob's side and the track's colour as well as by a word, plain pill buttons in the same style,
and switch buttons with such a toggle under their icon."""
from .paint import ellipse, fill_stroke, fitted_text, line_width, rgb, rounded, shade
from .recipes import RECIPES, _text, recipe

OFF_GREY = '#9aa3b2'


def _track(cr, x, y, w, h, on, fill, lw):
    """A pill track with its knob: right and coloured when on, left and grey when off."""
    rounded(cr, x, y, w, h, h / 2)
    fill_stroke(cr, fill if on else rgb(OFF_GREY), lw)
    r = h / 2 - lw * 1.2
    kx = x + w - h / 2 if on else x + h / 2
    ellipse(cr, kx, y + h / 2 + lw * 0.3, r, r)
    cr.set_source_rgba(0, 0, 0, 0.18)
    cr.fill()
    ellipse(cr, kx, y + h / 2, r, r)
    fill_stroke(cr, (1, 1, 1), lw * 0.8)
    return kx, r


@recipe('toggle')
def toggle(cr, w, h, p, ctx):
    """on=1|0; word=ON|OFF written in the free half of the track (dark on white-edged letters);
    plate=#rrggbb the track's colour when on."""
    on = p.get('on', '1') == '1'
    lw = line_width(w, h)
    fill = rgb(p.get('plate', '#2e9e58'))
    kx, r = _track(cr, lw, lw, w - 2 * lw, h - 2 * lw, on, fill if on else shade(rgb(OFF_GREY), 0.72), lw)
    text = _text(p, ctx) if 'word' in p else ''
    if text:
        free_x0 = lw + (0 if on else 2 * r + lw * 2)
        free_x1 = w - lw - (2 * r + lw * 2 if on else 0)
        fitted_text(cr, text, (free_x0 + free_x1) / 2, h / 2, (free_x1 - free_x0) * 0.84, h * 0.5,
                    fill=(1, 1, 1), outline=shade(fill if on else rgb(OFF_GREY), 0.45), font=p.get('font', 'Sans Bold'))


@recipe('pill')
def pill(cr, w, h, p, ctx):
    """A plain button in the toggles' shape (the scene writes its words over it); pressed=1 sinks it."""
    pressed = p.get('pressed') == '1'
    base = rgb(p.get('colour', '#2468b0'))
    if pressed:
        base = shade(base, 0.82)
    lw = line_width(w, h)
    rounded(cr, lw, lw * 2.2, w - 2 * lw, h - 3.2 * lw, (h - 3.2 * lw) / 2)
    cr.set_source_rgb(*shade(base, 0.6))
    cr.fill()
    dy = lw if pressed else 0
    rounded(cr, lw, lw + dy, w - 2 * lw, h - 3.2 * lw, (h - 3.2 * lw) / 2)
    fill_stroke(cr, base, lw)
    rounded(cr, w * 0.14, lw * 2.6 + dy, w * 0.72, h * 0.16, h * 0.08)
    cr.set_source_rgba(1, 1, 1, 0.22)
    cr.fill()


@recipe('switch_button')
def switch_button(cr, w, h, p, ctx):
    """A round icon button (the `button` recipe's icon= and colour=) over a small toggle showing
    on=1|0, so the state reads without words; the picture is taller than wide."""
    on = p.get('on', '1') == '1'
    side = w
    cr.save()
    RECIPES['button'](cr, side, side, {k: v for k, v in p.items() if k in ('icon', 'colour', 'ink')}, ctx)
    cr.restore()
    lw = line_width(w, h)
    th = h - side - lw
    tw = min(w * 0.86, th * 2.4)
    _track(cr, (w - tw) / 2, side + lw * 0.5, tw, th - lw, on, rgb(p.get('plate', '#2e9e58')), lw * 0.8)
