#!/usr/bin/python3
"""The selection map's level document and its four tables, from one layout description.

  map_level.py LAYOUT.json --level level_00_selection.plhs --tables FOLDER

Writes the Tiled map (four screens wide: the car, one entrance sensor per place, the roadblocks
in the gaps of the fences between the regions, the fences along the horizon and round the beach
of the last region) and, into FOLDER, the tables the map scene reads:
  SceneSelectionMenuPositionFull.plist   scene key -> [place picture, finish star]
  SceneSelectionObjectPositionFull.plist decoration frame -> position
  SceneSelectionObjectSFX.plist          decoration frame -> sound base name
  SceneExitPosition.plist                scene key or region -> exit point
Table positions are in the 480-point art frame of each screen (canvas x / 1.1833333), as the
scene converts them back through its backdrop frame.
"""
import argparse
import json
import os
import sys
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape
if __name__ == '__main__' and not __package__:  # run as a file
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
    __package__ = 'tools.level'

from .. import common
from ..common import write_atomically
from .maze_level import FRAME_SCALE, Tmx  # noqa: E402


def fail(msg):
    common.fail('map_level', msg)


def frame_point(p):
    return f'{{{p[0] / FRAME_SCALE:.2f}, {float(p[1]):.2f}}}'


def write_plist(path, items):
    """items: (key, value) with value a text or a list of texts."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', '<dict>']
    for key, value in items:
        lines.append(f'\t<key>{escape(key)}</key>')
        if isinstance(value, list):
            lines.append('\t<array>')
            lines += [f'\t\t<string>{escape(v)}</string>' for v in value]
            lines.append('\t</array>')
        else:
            lines.append(f'\t<string>{escape(value)}</string>')
    lines += ['</dict>', '</plist>', '']
    write_atomically(path, '\n'.join(lines))


def build(layout):
    sw, sh = layout['screen']
    width, height = 4 * sw, sh
    tmx = Tmx(width, height)
    tmx.map_props = [('boundaries', True), ('gravity_x', 0.0), ('gravity_y', 0.0)]

    def fy(y):  # canvas y (up) to Tiled y (down)
        return height - y

    def tile(layer, name, frame, size, centre, props):
        w, h = size
        gid = tmx.tile(frame, w, h)
        # A tile object's (x, y) is its bottom-left corner.
        tmx.add(layer, {'name': name, 'gid': gid, 'x': centre[0] - w / 2, 'y': fy(centre[1] - h / 2),
                        'width': w, 'height': h}, [('unique_name', name)] + props)

    def fence(name, points):
        x0, y0 = points[0]
        line = ET.Element('polyline', {'points': ' '.join(f'{x - x0:g},{-(y - y0):g}' for x, y in points)})
        tmx.add('fences', {'name': name, 'x': x0, 'y': fy(y0)}, [('body', 'static')], child=line)

    road = float(layout['road_y'])
    top = float(layout['horizon_fence_y'])
    rb = layout['roadblock']
    gap = float(rb['gap'])
    fx = float(layout['region_fence_x'])
    beach = layout['beach']

    # Fences: along the horizon, between the regions (open on the road), round the beach.
    fence('fence_horizon', [(0, top), (width, top)])
    for k in (1, 2, 3):
        x = (k - 1) * sw + fx
        fence(f'fence_region_{k}_low', [(x, 0), (x, road - gap / 2)])
        fence(f'fence_region_{k}_high', [(x, road + gap / 2), (x, top)])
    bx = 3 * sw + float(beach['x'])
    by, gy = float(beach['bottom']), float(beach['gap_y'])
    fence('fence_beach_low', [(width, by), (bx, by), (bx, gy - gap / 2)])
    fence('fence_beach_high', [(bx, gy + gap / 2), (bx, top)])
    # The car is wider than its round body: a fence just inside the right edge keeps the whole
    # car on screen when the last drive glides it across the beach.
    ex = width - float(beach.get('end_inset', 24))
    fence('fence_beach_end', [(ex, by), (ex, top)])

    block_at = {1: (fx, road), 2: (sw + fx, road), 3: (2 * sw + fx, road), 4: (bx, gy)}
    for k in (1, 2, 3, 4):
        frame = f'cmp_roadblock_map_{k}.png'
        tile('roadblocks', f'cmp_roadblock_map_{k}', frame, rb['size'], block_at[k],
             [('tag', int(rb['tag'])), ('z', int(rb['z'])), ('body', 'static')])

    ent = layout['entrance']
    seen_tags = set()
    for p in layout['places']:
        if p['tag'] in seen_tags or p['tag'] in (1, 2, 29):
            fail(f'place {p["key"]}: tag {p["tag"]} is taken')
        seen_tags.add(p['tag'])
        tile('entrances', f'cmp_selection_entrance_{p["key"]}', ent['frame'], ent['size'], p['at'],
             [('tag', int(p['tag'])), ('z', int(ent['z'])), ('body', 'static'), ('sensor', True)])

    car = layout['car']
    tile('car', car['unique_name'], car['frame'], car['size'], car['at'],
         [('tag', int(car['tag'])), ('z', int(car['z'])), ('body', 'dynamic'), ('shape', 'circle'),
          ('density', float(car['density'])), ('friction', float(car['friction'])), ('fixed_rotation', True)])
    return tmx


def tables(layout, folder):
    os.makedirs(folder, exist_ok=True)
    dx, dy = layout['star_offset']
    road = float(layout['road_y'])
    menu = [(p['key'], [frame_point(p['at']), frame_point((p['at'][0] + dx, p['at'][1] + dy))])
            for p in layout['places']]
    write_plist(os.path.join(folder, 'SceneSelectionMenuPositionFull.plist'), menu)
    decos = layout['decorations']
    write_plist(os.path.join(folder, 'SceneSelectionObjectPositionFull.plist'),
                [(d['frame'], frame_point(d['at'])) for d in decos])
    write_plist(os.path.join(folder, 'SceneSelectionObjectSFX.plist'), [(d['frame'], d['sound']) for d in decos])
    # The car comes back onto the road below or above the place it left.
    exits = [(p['key'], frame_point((p['at'][0], road))) for p in layout['places']]
    exits += [(name, frame_point(at)) for name, at in sorted(layout['region_starts'].items())]
    write_plist(os.path.join(folder, 'SceneExitPosition.plist'), exits)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('layout')
    ap.add_argument('--level', required=True)
    ap.add_argument('--tables', required=True)
    args = ap.parse_args()
    try:
        with open(args.layout, encoding='utf-8') as f:
            layout = json.load(f)
    except (OSError, ValueError) as e:
        fail(f'{args.layout}: {e}')
    build(layout).write(args.level)
    tables(layout, args.tables)


if __name__ == '__main__':
    main()
