"""Packs frame images into one sheet picture and writes the sheet's property list in the common
texture-packer layout (format 2): pixel rectangles, no rotation, no trimming. Each frame also
records "opaqueRect", the rectangle of its visible pixels (alpha of at least OPAQUE_ALPHA), which
the game reads to tell where a picture really is (layout checks, tap areas).

Each frame's outermost pixels are repeated EXTRUDE pixels into the padding around it: a sprite
drawn scaled or at a fractional position samples its neighbours with linear filtering, and
without the extrusion its edge would blend with the transparent padding (a faint see-through
seam on stretched backgrounds). The frame rectangles in the property list stay the drawn size."""
from xml.sax.saxutils import escape

PADDING = 4
EXTRUDE = 2  # at most PADDING / 2: two neighbours share the padding between them
MAX_WIDTH = 2048
OPAQUE_ALPHA = 32  # of 255: fainter pixels (soft shadows, anti-aliased fringes) do not count


def shelf_pack(sizes, padding=PADDING, max_width=MAX_WIDTH):
    """sizes: list of (w, h) in pixels. Returns (positions, (sheet_w, sheet_h)).

    Tallest-first shelves, tried at a few widths around the square root of the area; the packing
    with the shortest longest side wins (then the smallest area)."""
    if not sizes:
        return [], (1, 1)
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0]))
    widest = max(w for w, _ in sizes) + 2 * padding
    area = sum((w + padding) * (h + padding) for w, h in sizes)
    best = None
    side = int(area ** 0.5)
    candidates = sorted({max(widest, min(max_width, int(side * f))) for f in (0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 2.0)})
    for width in candidates:
        pos = [None] * len(sizes)
        x = y = padding
        shelf_h = 0
        used_w = 0
        for i in order:
            w, h = sizes[i]
            if x + w + padding > width and x > padding:
                y += shelf_h + padding
                x = padding
                shelf_h = 0
            pos[i] = (x, y)
            x += w + padding
            used_w = max(used_w, x)
            shelf_h = max(shelf_h, h)
        total = (used_w, y + shelf_h + padding)
        # the longest side decides whether a texture fits a device's limit: keep it short
        score = (max(total), total[0] * total[1])
        if best is None or score < best[0]:
            best = (score, pos, total)
    return best[1], best[2]


def opaque_rect(img):
    """(x, y, w, h) in pixels, y down, of the frame's pixels with alpha >= OPAQUE_ALPHA. A picture
    that is faint all over counts by its pixels that show at all; an invisible one (a tap area)
    gives an empty rectangle."""
    import numpy
    w, h = img.get_width(), img.get_height()
    data = numpy.frombuffer(img.get_data(), dtype=numpy.uint8).reshape(h, img.get_stride())[:, :w * 4]
    alpha = data.reshape(h, w, 4)[:, :, 3]  # cairo ARGB32 is BGRA in memory on little-endian
    for threshold in (OPAQUE_ALPHA, 1):
        shown = alpha >= threshold
        rows = numpy.nonzero(shown.any(axis=1))[0]
        if len(rows):
            cols = numpy.nonzero(shown.any(axis=0))[0]
            return int(cols[0]), int(rows[0]), int(cols[-1] - cols[0] + 1), int(rows[-1] - rows[0] + 1)
    return 0, 0, 0, 0


def plist_text(frames, texture_name, size):
    """frames: list of (name, x, y, w, h) or (name, x, y, w, h, opaque) in pixels, opaque being
    (x, y, w, h) inside the frame."""
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '<dict>', '    <key>frames</key>', '    <dict>']
    for name, x, y, w, h, *rest in sorted(frames):
        ox, oy, ow, oh = rest[0] if rest else (0, 0, w, h)
        out += [f'        <key>{escape(name)}</key>', '        <dict>',
                '            <key>frame</key>', f'            <string>{{{{{x},{y}}},{{{w},{h}}}}}</string>',
                '            <key>offset</key>', '            <string>{0,0}</string>',
                '            <key>opaqueRect</key>', f'            <string>{{{{{ox},{oy}}},{{{ow},{oh}}}}}</string>',
                '            <key>rotated</key>', '            <false/>',
                '            <key>sourceColorRect</key>', f'            <string>{{{{0,0}},{{{w},{h}}}}}</string>',
                '            <key>sourceSize</key>', f'            <string>{{{w},{h}}}</string>',
                '        </dict>']
    out += ['    </dict>', '    <key>metadata</key>', '    <dict>',
            '        <key>format</key>', '        <integer>2</integer>',
            '        <key>realTextureFileName</key>', f'        <string>{escape(texture_name)}</string>',
            '        <key>size</key>', f'        <string>{{{size[0]},{size[1]}}}</string>',
            '        <key>textureFileName</key>', f'        <string>{escape(texture_name)}</string>',
            '    </dict>', '</dict>', '</plist>', '']
    return '\n'.join(out)


def pack_sheet(images, texture_name):
    """images: list of (name, cairo.ImageSurface). Returns (sheet surface, plist text)."""
    import cairo
    sizes = [(img.get_width(), img.get_height()) for _, img in images]
    pos, (sw, sh) = shelf_pack(sizes)
    sheet = cairo.ImageSurface(cairo.FORMAT_ARGB32, sw, sh)
    cr = cairo.Context(sheet)
    cr.set_operator(cairo.OPERATOR_SOURCE)
    rects = []
    for (name, img), (x, y) in zip(images, pos):
        w, h = img.get_width(), img.get_height()
        # pad extension with nearest sampling at a whole-pixel offset: the frame's own pixels
        # are copied as they are and its edge rows/columns repeat into the border
        cr.set_source_surface(img, x, y)
        source = cr.get_source()
        source.set_extend(cairo.EXTEND_PAD)
        source.set_filter(cairo.FILTER_NEAREST)
        cr.rectangle(x - EXTRUDE, y - EXTRUDE, w + 2 * EXTRUDE, h + 2 * EXTRUDE)
        cr.fill()
        rects.append((name, x, y, img.get_width(), img.get_height(), opaque_rect(img)))
    sheet.flush()
    return sheet, plist_text(rects, texture_name, (sw, sh))
