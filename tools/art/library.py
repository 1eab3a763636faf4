"""Pictures from the vector art library (the flat style of the Fluent Emoji set, installed by
scripts/install-deps into assets/art-library/node_modules), rendered with librsvg and given the
house outline so they sit beside the drawn pictures.

Manifest lines:

    cmp_tv.png     44x44  library  picture=television
    cmp_merry.png  90x70  library  picture=carousel-horse tint=#e8508a flip=x rotate=-8
    cmp_hive.png   44x50  compose  layers="@honey-pot; @honeybee box=0.45,0,1,0.5 flip=x"

`library` parameters: picture=NAME (a file icons/flat/NAME.svg of the set), crop=X0,Y0,X1,Y1
(fractions of the picture, y down), flip=x|y|xy, rotate=DEG (clockwise), tint=#rrggbb with
tint_amount=0..1 (default 0.7; the picture's shading is kept), fit=contain|fill (default
contain: the aspect is kept and the picture centred), outline=0 (no house outline), inset=F
(fraction of the frame left free at each side).

`compose` draws its layers bottom first, each ";"-separated: "@NAME key=value ..." is a library
picture, "RECIPE key=value ..." a drawn recipe; box=X0,Y0,X1,Y1 puts a layer into that part of
the frame (fractions, y down; default the whole frame).
"""
import math
import os
import shlex
from pathlib import Path

from .paint import OUTLINE, line_width, rgb

LIBRARY_ENV = 'MZ_ART_LIBRARY'
DEFAULT_LIBRARY = Path(__file__).resolve().parents[2] / 'assets' / 'art-library' / 'node_modules' / 'fluentui-emoji'
STYLE = 'flat'


class LibraryMissing(Exception):
    """The art library is not installed, or lacks a picture the manifest names: the build stops."""


def library_root():
    return Path(os.environ.get(LIBRARY_ENV) or DEFAULT_LIBRARY)


def picture_path(name):
    root = library_root()
    folder = root / 'icons' / STYLE
    if not folder.is_dir():
        raise LibraryMissing(f'the art library is not installed ({folder} missing); '
                             'run scripts/install-deps (npm ci in assets/art-library)')
    if not name or '/' in name or name.startswith('.'):
        raise LibraryMissing(f'"{name}" is not a picture name of the art library')
    path = folder / f'{name}.svg'
    if not path.is_file():
        raise LibraryMissing(f'the art library has no picture "{name}" ({path} missing)')
    return path


def licence_text():
    """The licence of the art set, as it ships inside the generated Resources."""
    root = library_root()
    lic = root / 'LICENSE'
    if not lic.is_file():
        raise LibraryMissing(f'the art library is not installed ({lic} missing); run scripts/install-deps')
    return ('Pictures of this app come from Fluent Emoji (flat style) by Microsoft, MIT licence,\n'
            'as packaged in the npm package fluentui-emoji. Its licence follows.\n\n'
            + lic.read_text(encoding='utf-8'))


_handles = {}


def load_svg(name):
    import gi
    gi.require_version('Rsvg', '2.0')
    from gi.repository import Rsvg
    path = picture_path(name)
    h = _handles.get(path)
    if h is None:
        try:
            h = Rsvg.Handle.new_from_file(str(path))
        except Exception as e:
            raise LibraryMissing(f'the art library picture {path} does not load ({e})')
        _handles[path] = h
    ok, w, h_ = h.get_intrinsic_size_in_pixels()
    if not ok or w <= 0 or h_ <= 0:
        w, h_ = 32.0, 32.0
    return h, w, h_


def floats(text, n, where):
    try:
        vals = [float(v) for v in str(text).split(',')]
    except ValueError:
        vals = []
    if len(vals) != n:
        raise ValueError(f'{where} wants {n} comma-separated numbers, not "{text}"')
    return vals


def device_scale(cr):
    dx, dy = cr.user_to_device_distance(1, 0)
    return math.hypot(dx, dy) or 1.0


def draw_picture(cr, w, h, p):
    """Draws library picture p['picture'] into the w x h box at the cr origin, at the device's
    pixel density, with crop, flip, rotation, tint and the house outline."""
    import cairo
    handle, sw, sh = load_svg(p.get('picture', ''))
    crop = floats(p['crop'], 4, 'crop') if p.get('crop') else [0, 0, 1, 1]
    cx0, cy0, cx1, cy1 = (min(1.0, max(0.0, v)) for v in crop)
    if cx1 <= cx0 or cy1 <= cy0:
        raise ValueError(f'crop "{p.get("crop")}" is empty')
    scale = device_scale(cr)
    pw, ph = max(1, math.ceil(w * scale)), max(1, math.ceil(h * scale))
    outline = p.get('outline', '1') != '0'
    # The stroke of drawn pictures, in pixels: a layer of a composed picture takes the whole
    # picture's (`line`, points), so a small layer is not outlined thinner than its neighbours.
    lw = (float(p['line']) if p.get('line') else line_width(w, h)) * scale
    pad = lw if outline else 0  # the outline lies outside the picture: leave room for it
    pad += float(p.get('inset', 0)) * min(pw, ph)
    box_w, box_h = max(1.0, pw - 2 * pad), max(1.0, ph - 2 * pad)
    cw, ch = (cx1 - cx0) * sw, (cy1 - cy0) * sh  # the cropped part, in picture units
    angle = math.radians(float(p.get('rotate', 0)))
    rot_w = abs(cw * math.cos(angle)) + abs(ch * math.sin(angle))
    rot_h = abs(cw * math.sin(angle)) + abs(ch * math.cos(angle))
    if p.get('fit', 'contain') == 'fill':
        kx, ky = box_w / rot_w, box_h / rot_h
    else:
        kx = ky = min(box_w / rot_w, box_h / rot_h)
    flip = p.get('flip', '')

    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, pw, ph)
    c = cairo.Context(surf)
    c.translate(pw / 2, ph / 2)
    c.scale(kx, ky)
    c.rotate(angle)
    c.scale(-1 if 'x' in flip else 1, -1 if 'y' in flip else 1)
    c.translate(-cw / 2, -ch / 2)
    c.rectangle(0, 0, cw, ch)
    c.clip()
    from gi.repository import Rsvg
    vp = Rsvg.Rectangle()
    vp.x, vp.y, vp.width, vp.height = -cx0 * sw, -cy0 * sh, sw, sh
    handle.render_document(c, vp)
    surf.flush()
    if p.get('tint'):
        tint(surf, rgb(p['tint']), float(p.get('tint_amount', 0.7)))
    if outline:
        surf = with_outline(surf, lw)
    cr.save()
    cr.scale(w / pw, h / ph)
    cr.set_source_surface(surf, 0, 0)
    cr.paint()
    cr.restore()


def pixels(surf):
    import numpy as np
    surf.flush()
    return np.ndarray((surf.get_height(), surf.get_stride() // 4, 4), np.uint8, surf.get_data())[:, :surf.get_width()]


def tint(surf, colour, amount):
    """Recolours the picture towards `colour`, keeping its light and dark parts."""
    import numpy as np
    px = pixels(surf)
    a = px[..., 3:4].astype(np.float32) / 255
    bgr = px[..., :3].astype(np.float32) / 255
    safe = np.where(a > 0, a, 1)
    straight = bgr / safe
    lum = straight @ np.array([0.114, 0.587, 0.299], np.float32)
    target = np.array(colour[::-1], np.float32)
    t_lum = max(0.05, float(target @ np.array([0.114, 0.587, 0.299], np.float32)))
    shaded = np.clip(lum[..., None] / t_lum * target, 0, 1)
    out = straight * (1 - amount) + shaded * amount
    px[..., :3] = np.clip(out * a * 255 + 0.5, 0, 255).astype(np.uint8)
    surf.mark_dirty()


def with_outline(surf, lw):
    """The picture over the house outline: its alpha grown by `lw` pixels (round, anti-aliased
    at the rim) in the outline colour, as the drawn pictures' strokes lie around their shapes."""
    import cairo
    import numpy as np
    src = pixels(surf)
    alpha = src[..., 3].astype(np.float32) / 255
    h, w = alpha.shape
    r = max(0.5, lw)
    grown = np.zeros_like(alpha)
    n = int(math.ceil(r))
    for dy in range(-n, n + 1):
        for dx in range(-n, n + 1):
            d = math.hypot(dx, dy)
            weight = min(1.0, max(0.0, r + 0.5 - d))
            if weight <= 0:
                continue
            shifted = np.zeros_like(alpha)
            ys, yd = (slice(0, h - dy), slice(dy, h)) if dy >= 0 else (slice(-dy, h), slice(0, h + dy))
            xs, xd = (slice(0, w - dx), slice(dx, w)) if dx >= 0 else (slice(-dx, w), slice(0, w + dx))
            shifted[yd, xd] = alpha[ys, xs]
            np.maximum(grown, shifted * weight, out=grown)
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    dst = pixels(out)
    oa = grown * 0.9
    for i, v in enumerate(OUTLINE[::-1]):
        dst[..., i] = np.clip(v * oa * 255 + 0.5, 0, 255).astype(np.uint8)
    dst[..., 3] = np.clip(oa * 255 + 0.5, 0, 255).astype(np.uint8)
    out.mark_dirty()
    c = cairo.Context(out)
    c.set_source_surface(surf, 0, 0)
    c.paint()
    out.flush()
    return out


def parse_layers(text):
    """'@honey-pot; @honeybee box=0.5,0,1,0.5' -> [(kind, name, params)]."""
    layers = []
    for part in str(text).split(';'):
        words = shlex.split(part)
        if not words:
            continue
        params = {}
        for item in words[1:]:
            k, sep, v = item.partition('=')
            if not sep:
                raise ValueError(f'layer "{part.strip()}": "{item}" is not key=value')
            params[k] = v
        head = words[0]
        if head.startswith('@'):
            params['picture'] = head[1:]
            layers.append(('library', head[1:], params))
        else:
            layers.append(('recipe', head, params))
    if not layers:
        raise ValueError('compose without layers')
    return layers


def draw_layers(cr, w, h, p, ctx, recipes):
    for kind, name, params in parse_layers(p.get('layers', '')):
        x0, y0, x1, y1 = floats(params['box'], 4, 'box') if params.get('box') else (0, 0, 1, 1)
        bw, bh = (x1 - x0) * w, (y1 - y0) * h
        if bw <= 0 or bh <= 0:
            raise ValueError(f'layer {name}: empty box')
        cr.save()
        cr.translate(x0 * w, y0 * h)
        if kind == 'library':
            draw_picture(cr, bw, bh, {'line': line_width(w, h), **params})
        else:
            fn = recipes.get(name)
            if fn is None:
                raise ValueError(f'layer: unknown recipe "{name}"')
            fn(cr, bw, bh, params, ctx)
        cr.restore()


def pictures_named(frames):
    """Every library picture a list of manifest frames names (for the licence and the checks)."""
    out = set()
    for f in frames:
        if f.recipe == 'library' and f.params.get('picture'):
            out.add(f.params['picture'])
        elif f.recipe == 'compose':
            try:
                out |= {n for k, n, _ in parse_layers(f.params.get('layers', '')) if k == 'library'}
            except ValueError:
                pass
    return out
