#!/usr/bin/python3
"""Writes a contact sheet: every frame of a few sheets, each on a checkerboard with its name, so
the drawings can be judged at a glance.

usage: contact_sheet.py --lite LITE_DIR --out FILE.png [--sheet NAME ...] [--posterise 32]
The copy in docs/ is written with --posterise 32 to keep it small.
"""
import argparse
import sys
from pathlib import Path

import cairo  # noqa: E402

import os
if __name__ == '__main__' and not __package__:  # run as a file
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
    __package__ = 'tools.art'

from .paint import fitted_text  # noqa: E402
from .plist_frames import read_frames  # noqa: E402
from . import preview  # noqa: E402

# the title, map and ambulance sheets, and places whose library pictures sit beside drawn ones
DEFAULT_SHEETS = ['scene_title-hd.plist', 'lng_scene_title_sprite-hd.plist', 'general_images-hd.plist',
                  'scene_selection-hd.plist', 'scene_selection_menu-hd.plist', 'scene_11_ambulance-hd.plist',
                  'scene_02_dig-hd.plist', 'scene_19_food-hd.plist', 'scene_14_home-hd.plist']


def checker(cr, x, y, w, h, s=6):
    cr.save()
    cr.rectangle(x, y, w, h)
    cr.clip()
    cr.set_source_rgb(0.93, 0.93, 0.93)
    cr.paint()
    cr.set_source_rgb(0.85, 0.85, 0.85)
    for j in range(int(h / s) + 1):
        for i in range(int(w / s) + 1):
            if (i + j) % 2:
                cr.rectangle(x + i * s, y + j * s, s, s)
    cr.fill()
    cr.restore()


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('--lite', required=True)
    ap.add_argument('--out', required=True)
    ap.add_argument('--sheet', nargs='*', default=DEFAULT_SHEETS)
    ap.add_argument('--lang', default='en')
    ap.add_argument('--scale', type=float, default=0.45, help='output pixels per sheet pixel')
    ap.add_argument('--width', type=int, default=1000)
    ap.add_argument('--no-preview', action='store_true', help='leave out the composed screens')
    ap.add_argument('--posterise', type=int, default=0, help='colour levels per channel (0: all)')
    ap.add_argument('--max-tile', type=float, default=280, help='largest side of one frame on the sheet')
    args = ap.parse_args(argv)
    tiles = []  # (sheet label, frame name, surface, rect)
    for name in args.sheet:
        d = Path(args.lite) / f'{args.lang}.lproj' / 'Textures'
        plist = d / name
        if not plist.is_file():
            plist = Path(args.lite) / 'en.lproj' / 'Textures' / name
        if not plist.is_file():
            print(f'contact sheet: {name} not found, left out', file=sys.stderr)
            continue
        frames, texture = read_frames(plist)
        surf = cairo.ImageSurface.create_from_png(str(plist.parent / texture))
        for fname, (x, y, w, h) in sorted(frames.items()):
            tiles.append((name, fname, surf, (x, y, w, h)))
    s = args.scale
    pad, label_h = 8, 12
    # composed screens first (two per row), then every frame of the chosen sheets
    shots = []
    if not args.no_preview:
        textures = Path(args.lite) / f'{args.lang}.lproj' / 'Textures'
        pw = (args.width - 3 * pad) / 2
        for label, fn in preview.SCREENS:
            try:
                shots.append((label, fn(textures, pw / preview.W)))
            except Exception as e:  # a preview is a convenience; never fail the sheet for it
                print(f'contact sheet: preview {label} failed ({e})', file=sys.stderr)
    # shelf layout of the tiles, big ones scaled down to fit the width
    placed = []
    x = y = pad
    for i, (label, shot) in enumerate(shots):
        px = pad + (i % 2) * (shot.get_width() + pad)
        placed.append(('shot', (label, shot), px, y))
        if i % 2 == 1 or i == len(shots) - 1:
            y += shot.get_height() + label_h + pad
    row_h = 0
    current = None
    for sheet, fname, surf, (fx, fy, fw, fh) in tiles:
        k = min(s, (args.width - 2 * pad) / fw, args.max_tile / max(fw, fh))
        tw, th = fw * k, fh * k
        cw = max(tw, 60)
        if sheet != current:
            if current is not None:
                y += row_h + pad
                x = pad
                row_h = 0
            placed.append(('title', sheet, pad, y))
            y += 18
            current = sheet
        if x + cw > args.width - pad:
            x = pad
            y += row_h + pad
            row_h = 0
        placed.append(('tile', (fname, surf, (fx, fy, fw, fh), k), x, y))
        x += cw + pad
        row_h = max(row_h, th + label_h)
    total_h = int(y + row_h + pad)
    out = cairo.ImageSurface(cairo.FORMAT_RGB24, args.width, total_h)
    cr = cairo.Context(out)
    cr.set_source_rgb(1, 1, 1)
    cr.paint()
    for kind, what, px, py in placed:
        if kind == 'shot':
            label, shot = what
            cr.set_source_surface(shot, px, py)
            cr.paint()
            fitted_text(cr, label, px + shot.get_width() / 2, py + shot.get_height() + 6, 300, 9,
                        fill=(0.2, 0.2, 0.2), outline=None)
            continue
        if kind == 'title':
            fitted_text(cr, what, px + 200, py + 8, 400, 14, fill=(0.15, 0.2, 0.35), outline=None)
            continue
        fname, surf, (fx, fy, fw, fh), k = what
        tw, th = fw * k, fh * k
        checker(cr, px, py, tw, th)
        cr.save()
        cr.translate(px, py)
        cr.scale(k, k)
        cr.rectangle(0, 0, fw, fh)
        cr.clip()
        cr.set_source_surface(surf, -fx, -fy)
        cr.paint()
        cr.restore()
        label = fname[:-4]
        fitted_text(cr, label, px + max(tw, 60) / 2, py + th + 6, max(tw, 60), 8, fill=(0.2, 0.2, 0.2), outline=None)
    if args.posterise:
        # fewer colour levels compress far better; used for the copy kept in the repository
        out.flush()
        import numpy as np
        buf = np.ndarray((out.get_height(), out.get_stride()), dtype=np.uint8, buffer=out.get_data())
        step = 256 // args.posterise
        buf[:] = (buf // step) * step + step // 2
        out.mark_dirty()
    Path(args.out).parent.mkdir(parents=True, exist_ok=True)
    out.write_to_png(args.out)
    print(f'contact sheet: {len(tiles)} frames -> {args.out} ({args.width}x{total_h})')
    return 0


if __name__ == '__main__':
    sys.exit(main())
