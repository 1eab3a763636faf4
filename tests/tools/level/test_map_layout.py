"""The selection map: the committed level document and tables are what map_layout.json and the
place files generate, and the scenery drawn into the map screens stays clear of what the child must
see and reach (place signs, decorations, roadblocks, the road)."""
import os
import sys
import tempfile
import unittest

SOURCE = os.environ.get('MZ_SOURCE_DIR', os.path.join(os.path.dirname(__file__), '..', '..', '..'))
# the lists the build assembles (the map's level and tables, the manifests with the places' lines)
LISTS = os.environ.get('MZ_LISTS_DIR', os.path.join(SOURCE, 'build', 'asset-lists'))
sys.path.insert(0, SOURCE)  # the tools are imported as the package they are
from tools.art import manifest as mf  # noqa: E402
from tools.level import map_level  # noqa: E402

SIGN = 64  # the place pictures' size in the map's menu sheet
ROAD_HALF = 13  # half the width of the road the map screens draw
TRIM = 0.8  # library pictures leave a margin round their shape: only the inner part must be clear


def layout():
    """The map layout joined with the places' entrances from their place files."""
    return map_level.load(os.path.join(SOURCE, 'assets', 'map', 'map_layout.json'),
                          os.path.join(SOURCE, 'assets', 'places'))


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def centred(x, y, w, h, k=1.0):
    return (x - w * k / 2, y - h * k / 2, x + w * k / 2, y + h * k / 2)


def screen_items(frame):
    """(what, box) of a map screen's scenery in canvas points of its screen, y up."""
    out = []
    for item in filter(None, frame.params.get('props', '').split(';')):
        kind, _, where = item.partition('@')
        x, y, s = (float(v) for v in where.split(','))
        out.append((f'{kind} at {x:g},{y:g}', (x - s * TRIM / 2, y + s * (1 - TRIM) / 2,
                                               x + s * TRIM / 2, y + s * (1 + TRIM) / 2)))
    for item in filter(None, frame.params.get('ponds', '').split(';')):
        x, y, rx, ry = (float(v) for v in item.split(','))
        out.append((f'pond at {x:g},{y:g}', (x - rx, y - ry, x + rx, y + ry)))
    return out


class AssembledMap(unittest.TestCase):
    def test_the_builds_level_and_tables_are_what_the_layout_generates(self):
        with tempfile.TemporaryDirectory() as tmp:
            level = os.path.join(tmp, 'level.plhs')
            map_level.build(layout()).write(level)
            map_level.tables(layout(), tmp)
            pairs = [(level, os.path.join(LISTS, 'levels', 'level_00_selection.plhs'))]
            pairs += [(os.path.join(tmp, n), os.path.join(LISTS, 'map', n))
                      for n in os.listdir(tmp) if n.endswith('.plist')]
            for made, built in pairs:
                with open(made, encoding='utf-8') as a, open(built, encoding='utf-8') as b:
                    self.assertEqual(a.read(), b.read(), f'{built} is stale: the build did not assemble it again')


class DriveRoutes(unittest.TestCase):
    """Each region's drive keeps to the roads, clear of the fences and of the places' entrances;
    the generator refuses a route that does not."""

    def test_every_region_has_a_route_from_its_start(self):
        routes = map_level.drive_routes(layout(), map_level.Roads(layout()))
        self.assertEqual(sorted(routes), ['map_1', 'map_2', 'map_3', 'map_4'])

    def test_a_route_through_a_fence_or_off_the_road_is_refused(self):
        cases = {
            # straight up from the start through the beach fence's post
            'through the beach fence': [[1770, None], [1900, None], [2034, 150], [2104, 180]],
            # the straight push of the old drive, below the road
            'off the road': [[1770, None], [1790, 60], [2034, 180]],
        }
        for what, points in cases.items():
            with self.subTest(what):
                bad = layout()
                bad['drives']['map_4'] = points
                with self.assertRaises(SystemExit):
                    map_level.drive_routes(bad, map_level.Roads(bad))

    def test_the_beach_road_ends_on_the_beach_where_the_last_drive_does(self):
        lay = layout()
        roads = map_level.Roads(lay)
        beach_road = [pts for name, _, pts, _ in roads.lines if name == 'road_beach'][0]
        route = map_level.drive_routes(lay, roads)['map_4']
        self.assertEqual(route[-1], beach_road[-1])
        bx = 3 * lay['screen'][0] + lay['beach']['x']
        self.assertGreater(route[-1][0], bx + 43 + 10, 'the parked car clears the beach gate')


class MapScenery(unittest.TestCase):
    def setUp(self):
        self.layout = layout()
        self.manifest = mf.load(os.path.join(LISTS, 'manifest'))
        self.frames = {f.name: f for s in self.manifest.sheets for f in s.frames}

    def keep_clear(self, screen):
        """What scenery must not cover on one screen: boxes in that screen's canvas points."""
        sw = self.layout['screen'][0]
        x0 = (screen - 1) * sw
        out = []
        for p in self.layout['places']:
            x, y = p['at']
            if x0 <= x < x0 + sw:
                out.append((f'sign {p["key"]}', centred(x - x0, y, SIGN, SIGN)))
        for d in self.layout['decorations']:
            x, y = d['at']
            f = self.frames[d['frame']]
            if x0 <= x < x0 + sw:
                out.append((d['frame'], centred(x - x0, y, f.width, f.height)))
        road = self.layout['road_y']
        out.append(('road', (0, road - ROAD_HALF - 5, sw, road + ROAD_HALF + 5)))  # it bends a little
        w, h = self.layout['roadblock']['size']
        fx = self.layout['region_fence_x']
        if screen < 4:
            out.append(('roadblock', centred(fx, road, w, h)))
        else:
            beach = self.layout['beach']
            out.append(('roadblock', centred(beach['x'], beach['gap_y'], w, h)))
        return out

    def test_scenery_covers_no_sign_decoration_roadblock_or_road(self):
        for screen in (1, 2, 3, 4):
            frame = self.frames[f'bg_map_{screen}.png']
            items = screen_items(frame)
            self.assertTrue(items, f'{frame.name}: no scenery')
            for what, box in items:
                for other, keep in self.keep_clear(screen):
                    with self.subTest(screen=screen, item=what, covers=other):
                        self.assertFalse(overlap(box, keep), f'{frame.name}: {what} covers {other}')

    def test_a_scenery_item_that_covers_a_sign_is_found(self):
        # the check itself: a tree put onto place 1's sign
        p = self.layout['places'][0]
        frame = mf.Frame('bg_map_1.png', 480, 320, 'mapscreen',
                         {'props': f'deciduous-tree@{p["at"][0]},{p["at"][1] - 20},40'})
        hits = [o for what, box in screen_items(frame) for o, keep in self.keep_clear(1) if overlap(box, keep)]
        self.assertIn(f'sign {p["key"]}', hits)


if __name__ == '__main__':
    unittest.main()
