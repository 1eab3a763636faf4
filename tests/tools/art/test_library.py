"""Tests of the library pictures: rendering at the frame's pixel density with the house outline,
crop, flip, tint and composition, the licence text, and a clear failure when the library or one of
its pictures is missing."""
import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SOURCE = Path(os.environ.get('MZ_SOURCE_DIR', Path(__file__).resolve().parents[3]))
TOOLS = SOURCE / 'tools' / 'art'
sys.path.insert(0, str(SOURCE))

import numpy as np  # noqa: E402

from tools.art import generate  # noqa: E402
from tools.art import library  # noqa: E402
from tools.art import manifest as mf  # noqa: E402
from tools.art.paint import OUTLINE  # noqa: E402


def draw(params, w=40, h=40, recipe='library'):
    return generate.render_frame(mf.Frame('t.png', w, h, recipe, params, 'test'), 'en', {}, None)


def rgba(surf):
    """Straight (not premultiplied) RGBA floats, rows first."""
    px = library.pixels(surf).astype(np.float32) / 255
    a = px[..., 3:4]
    rgb = np.where(a > 0, px[..., 2::-1] / np.where(a > 0, a, 1), 0)
    return np.concatenate([rgb, a], axis=2)


class LibraryPictureTest(unittest.TestCase):
    def test_picture_fills_its_frame_at_twice_the_point_size_inside_a_house_outline(self):
        surf = draw({"picture": "television"}, 40, 30)
        self.assertEqual((surf.get_width(), surf.get_height()), (80, 60))
        px = rgba(surf)
        opaque = px[..., 3] > 0.5
        ys, xs = np.nonzero(opaque)
        self.assertGreaterEqual(ys.max() - ys.min(), 45)  # contain-fit: most of the height is used
        # walking in from the left edge along the middle row, the first drawn pixels are outline
        row = px[30]
        first = int(np.argmax(row[:, 3] > 0.5))
        np.testing.assert_allclose(row[first, :3], OUTLINE, atol=0.08)
        # and the middle of the picture is the picture's own colours, not outline
        self.assertGreater(np.abs(px[30, 40, :3] - np.array(OUTLINE)).max(), 0.2)

    def test_without_outline_nothing_is_drawn_in_the_outline_colour_at_the_rim(self):
        px = rgba(draw({'picture': 'television', 'outline': '0'}))
        row = px[40]
        first = int(np.argmax(row[:, 3] > 0.5))
        self.assertGreater(np.abs(row[first, :3] - np.array(OUTLINE)).max(), 0.1)

    def test_flip_mirrors_and_crop_magnifies(self):
        plain = rgba(draw({'picture': 'running-shoe', 'outline': '0'}))
        flipped = rgba(draw({'picture': 'running-shoe', 'outline': '0', 'flip': 'x'}))
        self.assertLess(np.abs(flipped - plain[:, ::-1]).mean(), 0.01)
        # the left half cropped and stretched over the whole (square) frame: each of its columns is
        # a column of the plain picture's left half
        half = rgba(draw({'picture': 'running-shoe', 'outline': '0', 'crop': '0,0,0.5,1', 'fit': 'fill'}))
        self.assertLess(np.abs(half[:, 1::2, 3] - plain[:, :40, 3]).mean(), 0.05)

    def test_tint_moves_the_colours_towards_the_tint_and_keeps_the_alpha(self):
        plain = rgba(draw({'picture': 'television'}))
        red = rgba(draw({'picture': 'television', 'tint': '#ff0000', 'tint_amount': '1'}))
        np.testing.assert_allclose(red[..., 3], plain[..., 3], atol=0.01)
        inside = plain[..., 3] > 0.9
        redness = (red[..., 0] - red[..., 2])[inside].mean()
        self.assertGreater(redness, (plain[..., 0] - plain[..., 2])[inside].mean() + 0.2)

    def test_compose_draws_each_layer_in_its_box(self):
        surf = draw({'layers': '@honey-pot box=0,0.5,0.5,1; star box=0.5,0,1,0.5'}, 40, 40, 'compose')
        a = rgba(surf)[..., 3]
        self.assertGreater(a[40:, :40].mean(), 0.2)   # pot at the bottom left
        self.assertGreater(a[:40, 40:].mean(), 0.2)   # star at the top right
        self.assertLess(a[:40, :40].mean(), 0.02)     # nothing elsewhere
        self.assertLess(a[40:, 40:].mean(), 0.02)
        with self.assertRaises(ValueError):
            library.parse_layers('@honey-pot box')
        self.assertEqual(library.pictures_named([mf.Frame('a.png', 1, 1, 'compose', {'layers': '@ant; star; @bee x=1'}),
                                                 mf.Frame('b.png', 1, 1, 'library', {'picture': 'fish'})]),
                         {'ant', 'bee', 'fish'})

    def test_a_composed_layer_is_outlined_as_thick_as_a_whole_picture(self):
        def band(px, row):
            """Outline-coloured pixels from the first drawn one along a row, walking right."""
            first = int(np.argmax(px[row, :, 3] > 0.5))
            n = 0
            while np.abs(px[row, first + n, :3] - np.array(OUTLINE)).max() < 0.1:
                n += 1
            return n
        whole = rgba(draw({'picture': 'red-apple'}, 60, 60))
        layer = rgba(draw({'layers': '@red-apple box=0,0,0.5,0.5'}, 120, 120, 'compose'))
        small = rgba(draw({'picture': 'red-apple'}, 30, 30))
        self.assertGreater(band(whole, 60), band(small, 30))  # the weight grows with the picture
        self.assertLessEqual(abs(band(layer, 60) - band(whole, 60)), 1)
        self.assertGreater(band(layer, 60), band(small, 30))

    def test_licence_names_the_set_and_carries_its_licence(self):
        text = library.licence_text()
        self.assertIn('Fluent Emoji', text)
        self.assertIn('Permission is hereby granted', text)


class LibraryFailureTest(unittest.TestCase):
    def run_tool(self, d, line, env_library=None):
        man = Path(d, 'manifest')
        man.mkdir(exist_ok=True)
        (man / 'a.txt').write_text(f'[one-hd.plist]\n{line}\n')
        env = dict(os.environ)
        if env_library is not None:
            env[library.LIBRARY_ENV] = env_library
        return subprocess.run([sys.executable, str(TOOLS / 'generate.py'), '--manifest', str(man),
                               '--out', str(Path(d, 'Lite')), '--state', str(Path(d, 'state')), '--jobs', '1'],
                              capture_output=True, text=True, env=env, timeout=120)

    def test_missing_library_or_picture_stops_the_run_naming_it(self):
        with tempfile.TemporaryDirectory() as d:
            r = self.run_tool(d, 'a.png 10x10 library picture=fish', env_library=str(Path(d, 'nowhere')))
            self.assertEqual(r.returncode, 2, r.stderr)
            self.assertIn('art library is not installed', r.stderr)
            self.assertIn('scripts/install-deps', r.stderr)
            r = self.run_tool(d, 'a.png 10x10 compose layers="star; @no-such-thing"')
            self.assertEqual(r.returncode, 2, r.stderr)
            self.assertIn('no picture "no-such-thing"', r.stderr)
            self.assertFalse(Path(d, 'Lite', 'en.lproj', 'Textures', 'one-hd.png').exists())
            r = self.run_tool(d, 'a.png 10x10 library picture=fish')
            self.assertEqual(r.returncode, 0, r.stderr)


if __name__ == '__main__':
    unittest.main()
