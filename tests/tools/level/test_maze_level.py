"""The maze generator keeps the free space of a level clear of the menu buttons in the bottom
corners, and every committed level that has a description is what its description generates."""
import glob
import json
import os
import re
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

SOURCE = os.environ.get('MZ_SOURCE_DIR', os.path.join(os.path.dirname(__file__), '..', '..', '..'))
sys.path.insert(0, SOURCE)  # the tools are imported as the package they are
from tools.level import maze_level as ml  # noqa: E402


def description(**over):
    d = {'scene_key': '99_test', 'canvas': [568, 320], 'area': [8, 8, 552, 304], 'grid': [6, 4], 'wall': 14,
         'min_corridor': 60, 'seed': 5, 'loops': 0, 'start': [0, 3], 'goal': [5, 0],
         'character': {'unique_name': 'hero', 'frame': 'hero.png', 'size': [30, 30], 'tag': 1},
         'goal_object': {'unique_name': 'goal', 'frame': 'goal.png', 'size': [40, 40], 'tag': 2},
         'hint': {'name': 'test_path', 'prefix': 'cmp_test_path'}}
    d.update(over)
    return d


def level_of(desc):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, 'level.plhs')
        ml.generate(desc).write(path)
        return ET.parse(path).getroot()


def free_space(root):
    """Points (1-point grid, y down) outside the wall rectangles reachable from the character."""
    w = int(root.get('width')) * int(root.get('tilewidth'))
    h = int(root.get('height')) * int(root.get('tileheight'))
    wall = bytearray(w * h)
    hero = None
    for g in root.iter('objectgroup'):
        for o in g.iter('object'):
            x, y = float(o.get('x')), float(o.get('y'))
            ow, oh = float(o.get('width', 0)), float(o.get('height', 0))
            if g.get('name') == 'walls':
                for py in range(max(0, int(y)), min(h, int(y + oh) + 1)):
                    for px in range(max(0, int(x)), min(w, int(x + ow) + 1)):
                        if x <= px + 0.5 <= x + ow and y <= py + 0.5 <= y + oh:
                            wall[py * w + px] = 1
            if o.get('name') == 'hero':
                hero = (int(x + ow / 2), int(y - oh / 2))  # a tile object's (x, y) is its bottom left
    seen = bytearray(w * h)
    todo = [hero]
    while todo:
        x, y = todo.pop()
        if not (0 <= x < w and 0 <= y < h) or wall[y * w + x] or seen[y * w + x]:
            continue
        seen[y * w + x] = 1
        todo += [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]
    return seen, w, h, hero


def under_buttons(seen, w, h):
    n = 0
    for x0, y0, x1, y1 in ml.menu_zones(w, h):
        for y in range(int(y0), int(y1)):
            n += sum(seen[y * w + int(x0):y * w + int(x1)])
    return n


class MenuCorners(unittest.TestCase):
    def test_fill_walls_up_the_corners_and_moves_the_character_out(self):
        seen, w, h, hero = free_space(level_of(description()))
        self.assertEqual(under_buttons(seen, w, h), 0)
        size = ml.MENU_BUTTON + ml.MENU_MARGIN
        self.assertTrue(hero[0] - 15 >= size or hero[1] + 15 <= h - size, hero)

    def test_close_leaves_the_corner_cells_out_of_the_maze(self):
        root = level_of(description(menu_corners='close', start=[0, 0]))
        seen, w, h, _ = free_space(root)
        self.assertEqual(under_buttons(seen, w, h), 0)
        # nothing of the two corner cells is reachable at all
        cell_w, cell_h = 552 / 6, 304 / 4
        for cx in (8 + cell_w / 2, 8 + 5.5 * cell_w):
            self.assertFalse(seen[int(8 + 3.5 * cell_h) * w + int(cx)])

    def test_close_refuses_a_character_in_a_corner_cell(self):
        with self.assertRaises(SystemExit):
            level_of(description(menu_corners='close'))

    def test_a_maze_away_from_the_corners_is_left_alone(self):
        d = description(area=[8, 8, 552, 264], grid=[6, 3], start=[0, 2], goal=[5, 0])
        root = level_of(d)
        walls = [o for g in root.iter('objectgroup') if g.get('name') == 'walls' for o in g.iter('object')]
        seen, w, h, _ = free_space(root)
        self.assertEqual(under_buttons(seen, w, h), 0)
        # only the merged grid lines: no block added for the corners
        self.assertFalse(any(float(o.get('width')) > 14 and float(o.get('height')) > 14 for o in walls))


def hint_points(root):
    line = next(o for o in root.iter('object') if o.get('name') == 'hint_path')
    x0, y0 = float(line.get('x')), float(line.get('y'))
    return [(x0 + float(a), y0 + float(b)) for a, b in
            (p.split(',') for p in line.find('polyline').get('points').split())]


class HintOffset(unittest.TestCase):
    def test_offset_moves_every_point_of_the_route(self):
        plain = hint_points(level_of(description()))
        moved = hint_points(level_of(description(hint={'name': 't', 'prefix': 'c', 'offset': [-6, 20]})))
        # ... and a last step brings it back onto the goal
        self.assertEqual(moved, [(x - 6, y + 20) for x, y in plain] + [plain[-1]])
        # only the rows asked for: the route starts in row 3 and ends in row 0
        rows = hint_points(level_of(description(hint={'name': 't', 'prefix': 'c', 'offset': [0, 20],
                                                      'offset_rows': [3]})))
        self.assertEqual(rows[0], (plain[0][0], plain[0][1] + 20))
        self.assertEqual(rows[-1], plain[-1])

    def test_a_cell_offset_moves_only_that_cell_and_wins_over_the_row_offset(self):
        plain = hint_points(level_of(description()))
        # the route starts in cell (0, 3); move it alone, against a row offset for every row
        moved = hint_points(level_of(description(hint={'name': 't', 'prefix': 'c', 'offset': [2, 0],
                                                       'cell_offsets': [[0, 3, 10, -5]]})))
        self.assertEqual(moved[0], (plain[0][0] + 10, plain[0][1] - 5))
        self.assertEqual(moved[1:-1], [(x + 2, y) for x, y in plain[1:]])
        with self.assertRaises(SystemExit):
            level_of(description(hint={'name': 't', 'prefix': 'c', 'cell_offsets': [[0, 3, 60, 0]]}))

    def test_the_route_ends_on_a_goal_placed_off_its_cell_centre(self):
        d = description()
        d['goal_object'] = dict(d['goal_object'], at=[500, 50])
        points = hint_points(level_of(d))
        self.assertEqual(points[-1], (500.0, 50.0))
        self.assertEqual(points[:-1], hint_points(level_of(description())))

    def test_a_piece_shown_twice_leaves_no_gap(self):
        # the overlay shows piece 9 at piece 10's point: the list gives both that point and moves
        # every later piece up one place, so consecutive points stay one spacing apart
        def points(**hint):
            d = description(hint=dict({'name': 't', 'prefix': 'c'}, **hint))
            with tempfile.TemporaryDirectory() as tmp:
                level = os.path.join(tmp, 'level.plhs')
                ml.generate(d).write(level)
                ml.hints([level], tmp)
                with open(os.path.join(tmp, 't.plist'), encoding='utf-8') as f:
                    text = f.read()
            return dict(re.findall(r'<key>c_(\d+)</key>\s*<string>\{([^}]*)\}', text))
        plain, twice = points(), points(shown_twice=9)
        self.assertEqual(len(twice), len(plain) + 1)
        self.assertEqual(twice['9'], twice['10'])
        self.assertEqual(twice['10'], plain['9'])
        self.assertEqual(twice[str(len(twice))], plain[str(len(plain))])

    def test_an_offset_out_of_the_corridors_is_refused(self):
        for offset in ([0, 40], [-50, 0]):
            with self.subTest(offset=offset), self.assertRaises(SystemExit):
                level_of(description(hint={'name': 't', 'prefix': 'c', 'offset': offset}))


def wall_boxes(root):
    return [(float(o.get('x')), float(o.get('y')), float(o.get('x')) + float(o.get('width')),
             float(o.get('y')) + float(o.get('height')))
            for g in root.iter('objectgroup') if g.get('name') == 'walls' for o in g.iter('object')]


class Pictures(unittest.TestCase):
    # a wheel of about two by two cells in the middle of the 6 x 4 grid (cells of 92 x 76)
    WHEEL = {'name': 'wheel', 'rect': [200, 90, 150, 130]}

    def test_no_wall_crosses_a_picture_and_the_route_goes_round_it(self):
        root = level_of(description(pictures=[self.WHEEL], seed=9, loops=3))
        x, y, w, h = self.WHEEL['rect']
        for box in wall_boxes(root):
            depth_x = min(box[2], x + w) - max(box[0], x)
            depth_y = min(box[3], y + h) - max(box[1], y)
            self.assertFalse(depth_x > 2 and depth_y > 2, f'the wall {box} crosses the wheel')
        for px, py in ml.spaced(hint_points(root), 24):
            self.assertFalse(x < px < x + w and y < py < y + h, f'a hint piece at {px}, {py} lies on the wheel')
        seen, cw, _, _ = free_space(root)
        self.assertFalse(seen[int(y + h / 2) * cw + int(x + w / 2)], 'the wheel stands outside the corridors')

    def test_the_route_still_ends_on_the_goal(self):
        d = description(pictures=[self.WHEEL])
        d['goal_object'] = dict(d['goal_object'], at=[500, 50])
        self.assertEqual(hint_points(level_of(d))[-1], (500.0, 50.0))

    def test_a_character_or_goal_under_a_picture_is_refused(self):
        for where in ({'start': [2, 1]}, {'goal': [3, 2]}):
            with self.subTest(**where), self.assertRaises(SystemExit):
                level_of(description(pictures=[self.WHEEL], **where))

    def test_a_picture_that_cuts_the_maze_in_two_is_refused(self):
        with self.assertRaises(SystemExit):
            level_of(description(pictures=[{'name': 'wall of trees', 'rect': [200, 0, 60, 320]}]))


class Obstacles(unittest.TestCase):
    # a round shell in the middle of the 6 x 4 grid (cells of 92 x 76), drawn a little wider
    SHELL = {'name': 'shell', 'circle': [284, 160, 70], 'keep': [204, 88, 160, 144]}

    def obstacle_of(self, root):
        return [o for o in root.iter('object') if o.get('name') == 'shell']

    def test_a_round_wall_stands_there_and_no_bar_over_its_picture(self):
        root = level_of(description(obstacles=[self.SHELL], seed=9, loops=2))
        shell = self.obstacle_of(root)
        self.assertEqual(len(shell), 1)
        self.assertIsNotNone(shell[0].find('ellipse'), 'a round wall')
        props = {p.get('name'): p.get('value') for p in shell[0].iter('property')}
        self.assertEqual(props.get('drawn'), 'false', 'the scene draws it, not the wall drawing')
        x0, y0, w, h = self.SHELL['keep']
        for box in wall_boxes(root):
            if box == (214.0, 90.0, 354.0, 230.0):
                continue  # the round wall's own box
            depth_x = min(box[2], x0 + w) - max(box[0], x0)
            depth_y = min(box[3], y0 + h) - max(box[1], y0)
            self.assertFalse(depth_x > 0 and depth_y > 0, f'the bar {box} stands over the shell')

    def test_the_route_goes_round_it(self):
        root = level_of(description(obstacles=[self.SHELL], seed=9))
        cx, cy, r = self.SHELL['circle']
        for px, py in ml.spaced(hint_points(root), 12):
            self.assertGreater(((px - cx) ** 2 + (py - cy) ** 2) ** 0.5, r, f'the route at {px}, {py}')

    def test_a_character_next_to_it_is_refused(self):
        with self.assertRaises(SystemExit):
            level_of(description(obstacles=[self.SHELL], start=[2, 1]))

    def test_open_corners_have_neither_block_nor_rim(self):
        root = level_of(description(menu_corners='open', start=[0, 2], goal=[4, 0]))
        for box in wall_boxes(root):
            for x0, y0, x1, y1 in ml.menu_zones(568, 320):
                self.assertFalse(box[0] < x1 - 20 and x0 + 20 < box[2] and box[1] < y1 - 20 and y0 + 20 < box[3],
                                 f'the wall {box} stands in a button corner')
        self.assertEqual(under_buttons(*free_space(root)[:3]), 0)


# A place's level has one source. With a description (assets/levels/maze_<key>.json) the description
# is the source and the committed .plhs is its output; without one the .plhs is the source, edited
# in Tiled. What the test tells a person whose Tiled edit it refuses:
STALE = """level_{key}.plhs is not what maze_{key}.json generates.
The description is the source of this level, so an edit made in Tiled is lost at the next
generation. Either
  - put the change into the description and generate the level again:
      python3 tools/level/maze_level.py generate assets/levels/maze_{key}.json -o assets/levels/level_{key}.plhs
  - or keep the level as edited in Tiled and make the .plhs its source from now on:
      git rm assets/levels/maze_{key}.json
    (see assets/levels/README.md, "Where a level comes from")."""


class CommittedLevels(unittest.TestCase):
    def test_every_described_level_is_what_its_description_generates(self):
        levels = os.path.join(SOURCE, 'assets', 'levels')
        descriptions = sorted(glob.glob(os.path.join(levels, 'maze_*.json')))
        self.assertTrue(descriptions)
        for path in descriptions:
            with self.subTest(os.path.basename(path)):
                with open(path, encoding='utf-8') as f:
                    desc = json.load(f)
                key = desc['scene_key']
                self.assertEqual(os.path.basename(path), f'maze_{key}.json', 'the file is named by its scene key')
                with tempfile.TemporaryDirectory() as tmp:
                    out = os.path.join(tmp, 'level.plhs')
                    ml.generate(desc).write(out)
                    with open(out, encoding='utf-8') as a, \
                            open(os.path.join(levels, f'level_{key}.plhs'), encoding='utf-8') as b:
                        if a.read() != b.read():
                            self.fail(STALE.format(key=key))


if __name__ == '__main__':
    unittest.main()
