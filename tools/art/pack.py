"""Packs frame images into one sheet picture and writes the sheet's property list in the common
texture-packer layout (format 2): pixel rectangles, no rotation, no trimming. Each frame also
records "opaqueRect", the rectangle of its visible pixels (alpha of at least OPAQUE_ALPHA), which
the game reads to tell where a picture really is (layout checks, tap areas).

Each frame's outermost pixels are repeated EXTRUDE pixels into the padding around it: a sprite
drawn scaled or at a fractional position samples its neighbours with linear filtering, and
without the extrusion its edge would blend with the transparent padding (a faint see-through
seam on stretched backgrounds). The frame rectangles in the property list stay the drawn size.

A frame with large transparent margins (rays, glows, figures) also gets "meshVertices" and
"meshTriangles": a triangle mesh, in pixels from the frame's top-left corner, that holds every
pixel linear filtering can draw, so the game shades only that instead of the whole rectangle.
The mesh is made of trapezoids in horizontal bands; where two of them meet along a band line
each has the other's corners on that edge too, so the triangles share their edges exactly and
no pixel falls through a seam when the sprite turns."""
from xml.sax.saxutils import escape

PADDING = 4
EXTRUDE = 2  # at most PADDING / 2: two neighbours share the padding between them
MAX_WIDTH = 2048
OPAQUE_ALPHA = 32  # of 255: fainter pixels (soft shadows, anti-aliased fringes) do not count
# What one more triangle costs the renderer (vertices, set-up, binning), in shaded pixels: a mesh
# band height is chosen for the fewest pixels plus triangles at this rate.
TRIANGLE_COST = 48
BAND_HEIGHTS = (8, 12, 16, 24, 32, 48, 64)
# A mesh is kept only when it saves at least this share of the rectangle's cost.
MESH_MIN_SAVING = 0.15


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


def reach_mask(img):
    """The frame's pixels a linear-filtered sample can take colour from: every pixel with any
    alpha and the ring of pixels around it (a sample mixes the texels within one texel of it).
    numpy bool array (h, w)."""
    import numpy
    w, h = img.get_width(), img.get_height()
    data = numpy.frombuffer(img.get_data(), dtype=numpy.uint8).reshape(h, img.get_stride())[:, :w * 4]
    shown = data.reshape(h, w, 4)[:, :, 3] > 0
    rows = shown.copy()
    rows[1:] |= shown[:-1]
    rows[:-1] |= shown[1:]
    reach = rows.copy()
    reach[:, 1:] |= rows[:, :-1]
    reach[:, :-1] |= rows[:, 1:]
    return reach


def _runs(cols, bridge):
    """Runs of True in a bool vector as (start, end) pairs, gaps narrower than `bridge` closed."""
    import numpy
    padded = numpy.concatenate(([False], cols, [False]))
    edges = numpy.flatnonzero(padded[1:] != padded[:-1])
    runs = []
    for start, end in zip(edges[::2], edges[1::2]):
        if runs and start - runs[-1][1] < bridge:
            runs[-1][1] = int(end)
        else:
            runs.append([int(start), int(end)])
    return runs


def _side_line(limits, height, lo, hi, left):
    """Integer ends (top, bottom) of the straightest-fitting side of a trapezoid `height` rows
    tall: every row r with a pixel at limits[r] (column of its first pixel for the left side, one
    past its last for the right; -1 for a row with none) lies inside, both ends within [lo, hi].
    The line is tested at the top and bottom edge of every such row."""
    import numpy
    rows = numpy.flatnonzero(limits >= 0)
    t = numpy.concatenate((rows, rows + 1)).astype(float) / height
    c = numpy.concatenate((limits[rows], limits[rows])).astype(float)
    if not left:  # mirror: the right side is a left side of the negated columns
        c, lo, hi = -c, -hi, -lo
    best = None
    for bottom in range(lo, int(c[t == 1].min()) + 1 if (t == 1).any() else hi + 1):
        upper = t < 1
        top = numpy.floor(((c[upper] - bottom * t[upper]) / (1 - t[upper])).min()) if upper.any() else hi
        top = int(min(top, hi))
        if top < lo:
            continue
        if best is None or top + bottom > best[0] + best[1]:
            best = (top, bottom)
    if best is None:
        best = (int(c.min()), int(c.min()))
    return best if left else (-best[0], -best[1])


def _trapezoids(reach, band):
    """(y0, y1, top_left, top_right, bottom_left, bottom_right) covering every True pixel."""
    import numpy
    h, w = reach.shape
    traps = []
    for y0 in range(0, h, band):
        part = reach[y0:y0 + band]
        for start, end in _runs(part.any(axis=0), max(2, band // 2)):
            cell = part[:, start:end]
            filled = numpy.flatnonzero(cell.any(axis=1))
            top, bottom = int(filled[0]), int(filled[-1]) + 1
            cell = cell[top:bottom]
            height = bottom - top
            has = cell.any(axis=1)
            first = numpy.where(has, cell.argmax(axis=1) + start, -1)
            last = numpy.where(has, end - cell[:, ::-1].argmax(axis=1), -1)
            lt, lb = _side_line(first, height, start, end, True)
            rt, rb = _side_line(last, height, start, end, False)
            if lt > rt or lb > rb:  # the sides would cross: the plain rectangle instead
                lt = lb = int(first[has].min())
                rt = rb = int(last[has].max())
            traps.append((y0 + top, y0 + bottom, lt, rt, lb, rb))
    return traps


def _triangulate(traps):
    """Shared vertices and triangles of the trapezoids. Each edge lying on a band line gets the
    corners of the other side's edges on that line that fall inside it, and the strip between a
    trapezoid's top and bottom chains is zipped into triangles, so neighbours share whole edges."""
    on_line = {}
    for y0, y1, lt, rt, lb, rb in traps:
        on_line.setdefault(y0, set()).update((lt, rt))
        on_line.setdefault(y1, set()).update((lb, rb))
    vertices, index, triangles = [], {}, []

    def vid(x, y):
        if (x, y) not in index:
            index[(x, y)] = len(vertices)
            vertices.append((x, y))
        return index[(x, y)]

    for y0, y1, lt, rt, lb, rb in traps:
        top = [vid(x, y0) for x in sorted(x for x in on_line[y0] if lt <= x <= rt)]
        bottom = [vid(x, y1) for x in sorted(x for x in on_line[y1] if lb <= x <= rb)]
        i = j = 0
        while i < len(top) - 1 or j < len(bottom) - 1:
            # advance along the chain whose next corner lies further left (relative to its edge)
            step_top = j == len(bottom) - 1 or (
                i < len(top) - 1 and
                (vertices[top[i + 1]][0] - lt) * max(1, rb - lb) <= (vertices[bottom[j + 1]][0] - lb) * max(1, rt - lt))
            if step_top:
                triangles.append((top[i], bottom[j], top[i + 1]))
                i += 1
            else:
                triangles.append((top[i], bottom[j], bottom[j + 1]))
                j += 1
    return vertices, triangles


def frame_mesh(img):
    """(vertices, triangles, covered pixels) of the cheapest trapezoid mesh over the frame's
    drawable pixels, or None when the plain rectangle costs about as little."""
    reach = reach_mask(img)
    w, h = img.get_width(), img.get_height()
    whole = w * h + 2 * TRIANGLE_COST
    if not reach.any() or reach.all():
        return None
    best = None
    for band in BAND_HEIGHTS:
        if band > h and best is not None:
            break
        traps = _trapezoids(reach, band)
        vertices, triangles = _triangulate(traps)
        area = sum((rt - lt + rb - lb) * (y1 - y0) / 2 for y0, y1, lt, rt, lb, rb in traps)
        cost = area + TRIANGLE_COST * len(triangles)
        if best is None or cost < best[0]:
            best = (cost, vertices, triangles, area)
    if best[0] > whole * (1 - MESH_MIN_SAVING) or len(best[1]) > 65535:
        return None
    return best[1], best[2], best[3]


def plist_text(frames, texture_name, size):
    """frames: list of (name, x, y, w, h), (name, x, y, w, h, opaque) or (name, x, y, w, h,
    opaque, mesh) in pixels, opaque being (x, y, w, h) inside the frame and mesh None or
    (vertices, triangles) as frame_mesh gives them."""
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '<dict>', '    <key>frames</key>', '    <dict>']
    for name, x, y, w, h, *rest in sorted(frames, key=lambda f: f[0]):
        ox, oy, ow, oh = rest[0] if rest else (0, 0, w, h)
        mesh = rest[1] if len(rest) > 1 else None
        out += [f'        <key>{escape(name)}</key>', '        <dict>',
                '            <key>frame</key>', f'            <string>{{{{{x},{y}}},{{{w},{h}}}}}</string>']
        if mesh:
            vertices, triangles = mesh[0], mesh[1]
            out += ['            <key>meshTriangles</key>',
                    f'            <string>{" ".join(str(i) for t in triangles for i in t)}</string>',
                    '            <key>meshVertices</key>',
                    f'            <string>{" ".join(f"{vx} {vy}" for vx, vy in vertices)}</string>']
        out += ['            <key>offset</key>', '            <string>{0,0}</string>',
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
        rects.append((name, x, y, img.get_width(), img.get_height(), opaque_rect(img), frame_mesh(img)))
    sheet.flush()
    return sheet, plist_text(rects, texture_name, (sw, sh))
