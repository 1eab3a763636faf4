"""Tests of the themed maze walls and the see-through seas: every wall style covers the level's
walls and stays on them, and a sea background lets the wave strips behind it show."""
import os
import sys
import unittest
from pathlib import Path

SOURCE = Path(os.environ.get('MZ_SOURCE_DIR', Path(__file__).resolve().parents[3]))
sys.path.insert(0, str(SOURCE))

import cairo  # noqa: E402
import numpy as np  # noqa: E402

from tools.art import generate  # noqa: E402
from tools.art import manifest as mf  # noqa: E402
from tools.art import walls  # noqa: E402
from tools.art.levels import Level  # noqa: E402


def alpha(surf):
    surf.flush()
    a = np.ndarray((surf.get_height(), surf.get_stride() // 4, 4), np.uint8, surf.get_data())
    return a[:, :surf.get_width(), 3].astype(np.float32) / 255


def fixture_level():
    # a long level wall across, a short one upright, and one turned by 30 degrees
    lv = Level(width=200, height=100)
    lv.walls = [[(10, 10), (190, 10), (190, 22), (10, 22)],
                [(100, 40), (112, 40), (112, 90), (100, 90)],
                [(30, 60), (30 + 52, 60 + 30), (30 + 52 - 6, 60 + 30 + 10.4), (30 - 6, 60 + 10.4)]]
    return lv


def inside_mask(level, w, h, grow):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    cr = cairo.Context(surf)
    for pts in level.walls:
        cr.move_to(*pts[0])
        for q in pts[1:]:
            cr.line_to(*q)
        cr.close_path()
    cr.set_source_rgb(0, 0, 0)
    if grow > 0:
        cr.set_line_width(2 * grow)
        cr.fill_preserve()
        cr.stroke()
    else:
        cr.fill()
    return alpha(surf) > 0.5


class WallStyleTest(unittest.TestCase):
    def test_every_style_covers_the_walls_and_stays_on_them(self):
        lv = fixture_level()
        near = inside_mask(lv, 200, 100, 3.5)  # the outline and the drop shadow lie just outside
        core = inside_mask(lv, 200, 100, 0)
        looks = {}
        for name in sorted(walls.STYLES):
            with self.subTest(style=name):
                surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, 200, 100)
                walls.draw_styled_walls(cairo.Context(surf), lv, 200, 100, name, walls.COLOURS[name], 'test')
                a = alpha(surf)
                self.assertLess(a[~near].max(initial=0), 0.05, 'drawn away from the walls')
                self.assertGreater(a[core].mean(), 0.6, 'the walls are not covered')
                looks[name] = bytes(surf.get_data())
        self.assertEqual(len(set(looks.values())), len(looks), 'two styles look the same')

    def test_unknown_style_falls_back_to_boards_and_only_rectangles_get_patterns(self):
        lv = fixture_level()
        a = cairo.ImageSurface(cairo.FORMAT_ARGB32, 200, 100)
        b = cairo.ImageSurface(cairo.FORMAT_ARGB32, 200, 100)
        walls.draw_styled_walls(cairo.Context(a), lv, 200, 100, 'no-such-style', '#9a6a48', 's')
        walls.draw_styled_walls(cairo.Context(b), lv, 200, 100, 'wood', '#9a6a48', 's')
        self.assertEqual(bytes(a.get_data()), bytes(b.get_data()))
        self.assertEqual(walls.bar_frame([(0, 0), (10, 0), (10, 4), (0, 4)])[2:], (10, 4))
        self.assertIsNone(walls.bar_frame([(0, 0), (10, 0), (5, 6)]))
        self.assertIsNone(walls.bar_frame([(0, 0), (10, 0), (12, 4), (0, 4)]))


class SeaTest(unittest.TestCase):
    def render(self, recipe, w, h, params, level=None):
        return generate.render_frame(mf.Frame('bg_test.png', w, h, recipe, params, 'test'), 'en', {}, level)

    def test_the_sea_is_see_through_and_the_walls_are_drawn_over_it(self):
        lv = Level(width=240, height=160)
        lv.walls = [[(0, 120), (240, 120), (240, 130), (0, 130)]]
        a = alpha(self.render('background', 240, 160, {'theme': 'island', 'sea': '0.5', 'wall_style': 'coral'}, lv))
        self.assertGreater(a[:140].mean(), 0.99)             # sky above the sea line (2 px per point)
        self.assertLess(a[170:230].max(), 0.01)              # open sea between shore and wall
        self.assertGreater(a[245:255].mean(), 0.9)           # the wall across the sea
        plain = alpha(self.render('background', 240, 160, {'theme': 'island'}, lv))
        self.assertGreater(plain.min(), 0.99)                # without sea= the picture stays opaque

    def test_ice_floes_float_on_the_sea(self):
        a = alpha(self.render('background', 240, 160, {'theme': 'snow', 'sea': '0.3', 'floes': '5'}))
        sea = a[110:]
        self.assertGreater((sea > 0.9).mean(), 0.03)
        self.assertGreater((sea < 0.01).mean(), 0.5)

    def test_sea_strips_are_opaque_and_join_without_a_seam(self):
        surf = self.render('water', 480, 40, {'kind': 'sea', 'colour': '#4aa8e0'})
        self.assertGreater(alpha(surf).min(), 0.99)
        px = np.ndarray((surf.get_height(), surf.get_stride() // 4, 4), np.uint8, surf.get_data())
        top, bottom = px[0, :960], px[-1, :960]
        self.assertTrue((top == top[0]).all() and (bottom == top[0]).all())
        self.assertGreater(np.abs(px[:, :960].astype(int) - top[0]).max(), 60)  # crests in between


if __name__ == '__main__':
    unittest.main()
