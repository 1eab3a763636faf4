#!/usr/bin/python3
"""The selection map's level document and its tables, from the layout and the place files.

  map_level.py LAYOUT.json --places assets/places --level level_00_selection.plhs --tables FOLDER

Writes the Tiled map (four screens wide: the car, one entrance sensor per place, the roadblocks
in the gaps of the fences between the regions, the fences along the horizon and round the beach
of the last region, the roads as bodiless lines the map screens are drawn from, and one bodiless
route per region, "drive_map_N", that the region's automatic drive follows) and, into FOLDER, the
tables the map scene reads:
  SceneSelectionMenuPositionFull.plist   scene key -> [place picture, finish star]
  SceneSelectionObjectPositionFull.plist decoration frame -> position
  SceneSelectionObjectSFX.plist          decoration frame -> sound base name
  SceneExitPosition.plist                scene key or region -> exit point
  SceneSelectionRegions.plist            region -> the scene keys whose finish opens its roadblock
The layout holds the map itself (roads, fences, decorations); each place's entrance (its position,
region and tag) comes from its place file (tools/places).
Table positions are in the 480-point art frame of each screen (canvas x / 1.1833333), as the
scene converts them back through its backdrop frame.
"""
import argparse
import json
import math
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
from ..places import places as place_files  # noqa: E402


def fail(msg):
    common.fail('map_level', msg)


def frame_point(p):
    return f'{{{p[0] / FRAME_SCALE:.2f}, {float(p[1]):.2f}}}'


ROUTE_STEP = 6.0  # points between the samples of a road or route spline
# A route point may lie this far from the middle of its road; the car's round body (radius 20)
# must pass this far from every fence and every place's entrance.
ROUTE_ON_ROAD = 4.0
ROUTE_FENCE_CLEARANCE = 21.0


def spline(points, step=ROUTE_STEP):
    """Samples a Catmull-Rom spline through the points (ends held), about `step` apart."""
    if len(points) < 2:
        return list(points)
    pts = [points[0]] + list(points) + [points[-1]]
    out = [points[0]]
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        n = max(1, int(math.ceil(math.dist(p1, p2) / step)))
        for k in range(1, n + 1):
            t = k / n
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * p1[j] + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in (0, 1)))
    return out


class Roads:
    """The layout's roads as sampled polylines; a point without y lies on the main road."""

    def __init__(self, layout):
        roads = layout.get('roads') or []
        if not roads:
            fail('the layout names no roads')
        main = roads[0]
        self.main = spline([(float(x), float(y)) for x, y in main['points']])
        self.lines = []  # (name, width, samples, options)
        for road in roads:
            pts = [self.point(p) for p in road['points']]
            self.lines.append((road['name'], float(road['width']), spline(pts), road))

    def main_y(self, x):
        m = self.main
        for (x0, y0), (x1, y1) in zip(m, m[1:]):
            if x0 <= x <= x1:
                return y0 + (y1 - y0) * ((x - x0) / (x1 - x0) if x1 > x0 else 0)
        fail(f'x {x} is off the main road')

    def point(self, p):
        x, y = float(p[0]), p[1]
        return (x, round(self.main_y(x), 2) if y is None else float(y))

    def distance_to_road(self, q):
        return min(segment_distance(q, a, b) for _, _, pts, _ in self.lines for a, b in zip(pts, pts[1:]))


def segment_distance(q, a, b):
    ax, ay = a
    dx, dy = b[0] - ax, b[1] - ay
    L2 = dx * dx + dy * dy
    t = 0 if L2 == 0 else max(0.0, min(1.0, ((q[0] - ax) * dx + (q[1] - ay) * dy) / L2))
    return math.hypot(q[0] - ax - t * dx, q[1] - ay - t * dy)


def segments_distance(a, b, c, d):
    """Shortest distance between the segments ab and cd (0 when they cross)."""
    def cross(o, p, q):
        return (p[0] - o[0]) * (q[1] - o[1]) - (p[1] - o[1]) * (q[0] - o[0])
    if (cross(a, b, c) > 0) != (cross(a, b, d) > 0) and (cross(c, d, a) > 0) != (cross(c, d, b) > 0):
        return 0.0
    return min(segment_distance(a, c, d), segment_distance(b, c, d), segment_distance(c, a, b),
               segment_distance(d, a, b))


def fences(layout):
    """The fences of the map level as (name, polyline) in canvas points, y up."""
    sw, _ = layout['screen']
    width = 4 * sw
    road = float(layout['road_y'])
    top = float(layout['horizon_fence_y'])
    gap = float(layout['roadblock']['gap'])
    fx = float(layout['region_fence_x'])
    beach = layout['beach']
    out = [('fence_horizon', [(0, top), (width, top)])]
    for k in (1, 2, 3):
        x = (k - 1) * sw + fx
        out.append((f'fence_region_{k}_low', [(x, 0), (x, road - gap / 2)]))
        out.append((f'fence_region_{k}_high', [(x, road + gap / 2), (x, top)]))
    bx = 3 * sw + float(beach['x'])
    by, gy = float(beach['bottom']), float(beach['gap_y'])
    out.append(('fence_beach_low', [(width, by), (bx, by), (bx, gy - gap / 2)]))
    out.append(('fence_beach_high', [(bx, gy + gap / 2), (bx, top)]))
    # The car is wider than its round body: a fence just inside the right edge keeps the whole
    # car on screen when the last drive glides it across the beach.
    ex = width - float(beach.get('end_inset', 24))
    out.append(('fence_beach_end', [(ex, by), (ex, top)]))
    return out


def drive_routes(layout, roads):
    """Region name -> sampled route; each checked to keep to the roads and clear of the fences."""
    routes = {}
    walls = fences(layout)
    for name, points in sorted((layout.get('drives') or {}).items()):
        route = spline([roads.point(p) for p in points])
        start = roads.point(layout['region_starts'][name])
        if math.dist(route[0], start) > 0.5:
            fail(f'drive {name} does not start at the region start {start}')
        for q in route:
            if roads.distance_to_road(q) > ROUTE_ON_ROAD:
                fail(f'drive {name} leaves the road at {q[0]:.0f},{q[1]:.0f}')
        for a, b in zip(route, route[1:]):
            for wall, pts in walls:
                for c, d in zip(pts, pts[1:]):
                    if segments_distance(a, b, c, d) < ROUTE_FENCE_CLEARANCE:
                        fail(f'drive {name} comes within {ROUTE_FENCE_CLEARANCE:g} points of {wall} '
                             f'at {a[0]:.0f},{a[1]:.0f}')
        ew, eh = layout['entrance']['size']
        for place in layout['places']:
            x, y = place['at']
            box = [(x - ew / 2, y - eh / 2), (x + ew / 2, y - eh / 2), (x + ew / 2, y + eh / 2),
                   (x - ew / 2, y + eh / 2)]
            for a, b in zip(route, route[1:]):
                for c, d in zip(box, box[1:] + box[:1]):
                    if segments_distance(a, b, c, d) < ROUTE_FENCE_CLEARANCE:
                        fail(f'drive {name} would open {place["key"]} at {a[0]:.0f},{a[1]:.0f}')
        routes[name] = route
    return routes


def region_of_x(layout, x):
    """The region 1..4 whose fences enclose map x (the region fences stand in screens 1..3)."""
    sw = float(layout['screen'][0])
    fx = float(layout['region_fence_x'])
    for k in (1, 2, 3):
        if x < (k - 1) * sw + fx:
            return k
    return 4


def with_places(layout, places):
    """The layout with the places' entrances and the regions' place lists, from the place files;
    a place whose entrance lies outside its region's fences is refused."""
    out = dict(layout)
    out['places'] = [{'key': p.key, 'tag': p.tag, 'at': list(p.map_at)} for p in places]
    regions = {f'map_{k}': [] for k in place_files.REGIONS}
    for p in places:
        inside = region_of_x(layout, float(p.map_at[0]))
        if inside != p.region:
            fail(f'{p.key}: its entrance at x {p.map_at[0]:g} lies in region {inside}, not {p.region}')
        regions[f'map_{p.region}'].append(p.key)
    for name, keys in regions.items():
        if not keys:
            fail(f'region {name} has no places: its roadblock would never open')
    out['regions'] = regions
    return out


def load(layout_path, places_folder):
    """The layout file joined with the place files of `places_folder`."""
    try:
        with open(layout_path, encoding='utf-8') as f:
            layout = json.load(f)
        places = place_files.load_places_from(places_folder)
    except (OSError, ValueError, place_files.PlaceError) as e:
        fail(f'{e}')
    return with_places(layout, places)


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

    def line(layer, name, points, props):
        x0, y0 = points[0]
        el = ET.Element('polyline', {'points': ' '.join(f'{x - x0:.2f},{-(y - y0):.2f}' for x, y in points)})
        tmx.add(layer, {'name': name, 'x': round(x0, 2), 'y': round(fy(y0), 2)}, props, child=el)

    def fence(name, points):
        x0, y0 = points[0]
        el = ET.Element('polyline', {'points': ' '.join(f'{x - x0:g},{-(y - y0):g}' for x, y in points)})
        tmx.add('fences', {'name': name, 'x': x0, 'y': fy(y0)}, [('body', 'static')], child=el)

    road = float(layout['road_y'])
    rb = layout['roadblock']
    fx = float(layout['region_fence_x'])
    beach = layout['beach']
    roads = Roads(layout)

    # Roads and routes first: drawn and followed, never bumped into.
    for name, w, pts, opts in roads.lines:
        props = [('body', 'none'), ('road', w)]
        if opts.get('dashes'):
            props.append(('dashes', True))
        if opts.get('parking'):
            props.append(('parking', True))
        line('roads', name, pts, props)
    for name, pts in drive_routes(layout, roads).items():
        line('drives', f'drive_{name}', pts, [('body', 'none')])

    # Fences: along the horizon, between the regions (open on the road), round the beach.
    for name, pts in fences(layout):
        fence(name, pts)
    bx = 3 * sw + float(beach['x'])
    gy = float(beach['gap_y'])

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
    menu = [(p['key'], [frame_point(p['at']), frame_point((p['at'][0] + dx, p['at'][1] + dy))])
            for p in layout['places']]
    write_plist(os.path.join(folder, 'SceneSelectionMenuPositionFull.plist'), menu)
    decos = layout['decorations']
    write_plist(os.path.join(folder, 'SceneSelectionObjectPositionFull.plist'),
                [(d['frame'], frame_point(d['at'])) for d in decos])
    write_plist(os.path.join(folder, 'SceneSelectionObjectSFX.plist'), [(d['frame'], d['sound']) for d in decos])
    # The car comes back onto the road below or above the place it left.
    roads = Roads(layout)
    exits = [(p['key'], frame_point(roads.point((p['at'][0], None)))) for p in layout['places']]
    exits += [(name, frame_point(roads.point(at))) for name, at in sorted(layout['region_starts'].items())]
    write_plist(os.path.join(folder, 'SceneExitPosition.plist'), exits)
    write_plist(os.path.join(folder, 'SceneSelectionRegions.plist'), sorted(layout['regions'].items()))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('layout')
    ap.add_argument('--places', required=True, help='the folder of place files (assets/places)')
    ap.add_argument('--level', required=True)
    ap.add_argument('--tables', required=True)
    args = ap.parse_args()
    layout = load(args.layout, args.places)
    build(layout).write(args.level)
    tables(layout, args.tables)


if __name__ == '__main__':
    main()
