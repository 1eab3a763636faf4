"""Tests of the picture tools: sheet packing and its property list, drawn pictures, walls from a
level document, localised words and skipping unchanged sheets."""
import math
import os
import random
import subprocess
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

SOURCE = Path(os.environ.get('MZ_SOURCE_DIR', Path(__file__).resolve().parents[3]))
# the manifests as the build assembles them (the places' parts written in)
LISTS = Path(os.environ.get('MZ_LISTS_DIR', SOURCE / 'build' / 'asset-lists'))
TOOLS = SOURCE / 'tools' / 'art'
sys.path.insert(0, str(SOURCE))

import cairo  # noqa: E402

from tools.art import generate  # noqa: E402
from tools.art import manifest as mf  # noqa: E402
from tools.art import pack  # noqa: E402
from tools.art.plist_frames import read_frames  # noqa: E402


def pixel(surf, x, y):
    """(r, g, b, a) of a pixel, premultiplied, 0-255."""
    data = surf.get_data()
    stride = surf.get_stride()
    b, g, r, a = data[y * stride + 4 * x: y * stride + 4 * x + 4]
    return r, g, b, a


def alpha_sum(surf):
    data = bytes(surf.get_data())
    return sum(data[3::4])


def overlaps(a, b, pad=0):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw + pad and bx < ax + aw + pad and ay < by + bh + pad and by < ay + ah + pad


def run_generate(out, *extra):
    cmd = [sys.executable, str(TOOLS / 'generate.py'), '--manifest', str(LISTS / 'manifest'),
           '--out', str(out), '--state', str(Path(out).parent / 'state'), '--jobs', '2', *extra]
    return subprocess.run(cmd, capture_output=True, text=True, timeout=240)


class PackTest(unittest.TestCase):
    def test_shelf_pack_keeps_frames_apart_and_inside(self):
        rnd = random.Random(7)
        for case in range(20):
            sizes = [(rnd.randint(1, 400), rnd.randint(1, 300)) for _ in range(rnd.randint(1, 40))]
            pos, (w, h) = pack.shelf_pack(sizes)
            rects = [(x, y, sw, sh) for (x, y), (sw, sh) in zip(pos, sizes)]
            for i, (x, y, sw, sh) in enumerate(rects):
                self.assertGreaterEqual(x, pack.PADDING)
                self.assertGreaterEqual(y, pack.PADDING)
                self.assertLessEqual(x + sw + pack.PADDING, w)
                self.assertLessEqual(y + sh + pack.PADDING, h)
                for other in rects[i + 1:]:
                    self.assertFalse(overlaps(rects[i], other, pack.PADDING - 1), (case, rects[i], other))

    def test_frame_edges_are_extruded_into_the_padding_and_the_frames_kept_intact(self):
        # frames with a distinct colour per edge pixel, so a copy from the wrong place shows
        images = []
        for n, (w, h) in enumerate(((5, 3), (4, 4), (1, 6), (7, 1))):
            img = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
            data = img.get_data()
            stride = img.get_stride()
            for y in range(h):
                for x in range(w):
                    data[y * stride + 4 * x: y * stride + 4 * x + 4] = bytes((10 * x, 10 * y, 40 * n, 255))
            img.mark_dirty()
            images.append((f'f{n}.png', img))
        sheet, text = pack.pack_sheet(images, 't.png')
        with tempfile.NamedTemporaryFile('w', suffix='.plist', delete=False) as f:
            f.write(text)
        try:
            frames, _ = read_frames(f.name)
        finally:
            os.unlink(f.name)
        sheet.flush()
        e = pack.EXTRUDE
        self.assertGreaterEqual(pack.PADDING, 2 * e)
        for name, img in images:
            x0, y0, w, h = frames[name]
            self.assertEqual((w, h), (img.get_width(), img.get_height()))
            for y in range(-e, h + e):
                for x in range(-e, w + e):
                    sx, sy = min(max(x, 0), w - 1), min(max(y, 0), h - 1)
                    self.assertEqual(pixel(sheet, x0 + x, y0 + y), pixel(img, sx, sy), (name, x, y))


class OpaqueRectTest(unittest.TestCase):
    """The packer records where a frame's visible pixels are; the game reads it as the picture's box."""

    def test_visible_rectangle_of_a_frame(self):
        def frame(w, h, paint):
            img = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
            data, stride = img.get_data(), img.get_stride()
            for x, y, a in paint:
                data[y * stride + 4 * x + 3] = a
            img.mark_dirty()
            return img
        cases = [
            ('solid corner pixels', frame(6, 4, [(0, 0, 255), (5, 3, 255)]), (0, 0, 6, 4)),
            ('margins all round', frame(6, 5, [(2, 1, 255), (3, 3, 200)]), (2, 1, 2, 3)),
            ('a faint fringe does not count', frame(6, 5, [(2, 2, 255), (0, 0, 10), (5, 4, 20)]), (2, 2, 1, 1)),
            ('faint all over: what shows at all', frame(6, 5, [(1, 1, 10), (4, 2, 5)]), (1, 1, 4, 2)),
            ('see-through: empty', frame(3, 3, []), (0, 0, 0, 0)),
        ]
        for name, img, expected in cases:
            with self.subTest(name):
                self.assertEqual(pack.opaque_rect(img), expected)


class FrameMeshTest(unittest.TestCase):
    """The packer's triangle meshes: everything linear filtering can draw lies inside, no two
    triangles overlap, neighbours share whole edges (a corner in the middle of another
    triangle's edge would leave a pixel-wide crack when the sprite turns), and a frame without
    margins keeps its rectangle."""

    @staticmethod
    def picture(w, h, alpha):
        """A frame whose pixel (x, y) has alpha alpha(x, y) (0-255)."""
        img = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
        data, stride = img.get_data(), img.get_stride()
        for y in range(h):
            for x in range(w):
                a = alpha(x, y)
                data[y * stride + 4 * x: y * stride + 4 * x + 4] = bytes((a, a, a, a))
        img.mark_dirty()
        return img

    @staticmethod
    def star(x, y):
        angle = math.atan2(y - 99.5, x - 99.5)
        r = math.hypot(x - 99.5, y - 99.5)
        return int(200 * (1 - r / 98)) if r < 98 and math.cos(12 * angle) > 0.6 else 0

    SHAPES = [
        ('a twelve-pointed star fading outwards', 200, 200, star.__func__, True),
        ('a soft disc', 160, 160,
         lambda x, y: max(0, 255 - int(24 * max(0.0, math.hypot(x - 79.5, y - 79.5) - 36))), True),
        ('an L', 60, 50, lambda x, y: 255 if x < 12 or y > 38 else 0, True),
        ('two specks far apart', 70, 40, lambda x, y: 9 if (x, y) in ((3, 4), (65, 33)) else 0, True),
        ('a ring', 64, 64, lambda x, y: 180 if 20 < math.hypot(x - 31.5, y - 31.5) < 28 else 0, True),
        ('a thin diagonal', 80, 80, lambda x, y: 255 if abs(x - y) < 2 else 0, True),
        ('opaque all over', 40, 30, lambda x, y: 255, False),
        ('see-through all over', 40, 30, lambda x, y: 0, False),
        ('small margins only', 40, 30, lambda x, y: 255 if 1 <= x < 39 and 1 <= y < 29 else 0, False),
    ]

    def test_meshes_hold_every_drawable_pixel_without_overlaps_or_cracks(self):
        import numpy
        for label, w, h, alpha, meshed in self.SHAPES:
            with self.subTest(label):
                img = self.picture(w, h, alpha)
                mesh = pack.frame_mesh(img)
                self.assertEqual(mesh is not None, meshed)
                if not mesh:
                    continue
                vertices, triangles, area = mesh
                v = numpy.array(vertices, dtype=float)
                for x, y in vertices:
                    self.assertTrue(0 <= x <= w and 0 <= y <= h and x == int(x) and y == int(y), (x, y))
                self.assertLess(area, 0.85 * w * h)
                tri = v[numpy.array(triangles)]  # (n, 3, 2)

                def containing(points, strict):
                    """How many triangles hold each point (edges count unless strict)."""
                    a, b, c = tri[:, 0][None], tri[:, 1][None], tri[:, 2][None]
                    p = points[:, None]

                    def side(u, w_):
                        return (w_[..., 0] - u[..., 0]) * (p[..., 1] - u[..., 1]) - \
                               (w_[..., 1] - u[..., 1]) * (p[..., 0] - u[..., 0])
                    s1, s2, s3 = side(a, b), side(b, c), side(c, a)
                    if strict:
                        inside = ((s1 > 0) & (s2 > 0) & (s3 > 0)) | ((s1 < 0) & (s2 < 0) & (s3 < 0))
                    else:
                        inside = ((s1 >= 0) & (s2 >= 0) & (s3 >= 0)) | ((s1 <= 0) & (s2 <= 0) & (s3 <= 0))
                    return inside.sum(axis=1)

                reach = pack.reach_mask(img)
                ys, xs = numpy.nonzero(reach)
                corners = numpy.concatenate([numpy.stack((xs + dx, ys + dy), axis=1)
                                             for dx, dy in ((0, 0), (1, 0), (0, 1), (1, 1), (0.5, 0.5))])
                self.assertTrue((containing(corners.astype(float), False) >= 1).all(),
                                'a drawable pixel lies outside the mesh')
                gy, gx = numpy.mgrid[0:h, 0:w]
                samples = numpy.concatenate([numpy.stack((gx.ravel() + dx, gy.ravel() + dy), axis=1)
                                             for dx, dy in ((0.13, 0.29), (0.61, 0.83))])
                self.assertLessEqual(containing(samples, True).max(), 1, 'triangles overlap')
                # no corner strictly inside another triangle's edge
                for t in triangles:
                    for i in range(3):
                        p0, p1 = v[t[i]], v[t[(i + 1) % 3]]
                        d = p1 - p0
                        rel = v - p0
                        cross = d[0] * rel[:, 1] - d[1] * rel[:, 0]
                        along = (rel @ d) / max(d @ d, 1e-9)
                        on_edge = (numpy.abs(cross) < 1e-9) & (along > 1e-9) & (along < 1 - 1e-9)
                        self.assertFalse(on_edge.any(), f'a corner lies inside edge {p0}-{p1}')

    def test_the_mesh_is_written_into_the_sheet(self):
        import plistlib
        images = [('star.png', self.picture(200, 200, self.star)), ('solid.png', self.picture(8, 8, lambda x, y: 255))]
        _, text = pack.pack_sheet(images, 't.png')
        frames = plistlib.loads(text.encode())['frames']
        self.assertNotIn('meshVertices', frames['solid.png'])
        vertices, triangles, _ = pack.frame_mesh(images[0][1])
        self.assertEqual([int(n) for n in frames['star.png']['meshVertices'].split()],
                         [n for xy in vertices for n in xy])
        self.assertEqual([int(n) for n in frames['star.png']['meshTriangles'].split()],
                         [i for t in triangles for i in t])


class GeneratedTreeTest(unittest.TestCase):
    """Generates a few sheets into a temporary Lite folder once for all cases."""

    SHEETS = ['general_images-hd.plist', 'scene_title-hd.plist', 'lng_scene_title_sprite-hd.plist',
              'scene_11_ambulance-hd.plist', 'scene_11_path-hd.plist']

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.lite = Path(cls.tmp.name) / 'Lite'
        levels = Path(cls.tmp.name) / 'levels'
        levels.mkdir()
        # A level with one rectangle wall, one polygon wall and a sensor that must not be drawn.
        (levels / 'level_11_ambulance.plhs').write_text(textwrap.dedent('''\
            <?xml version="1.0" encoding="UTF-8"?>
            <map version="1.10" orientation="orthogonal" width="71" height="40" tilewidth="8" tileheight="8">
             <tileset firstgid="1" name="sprites" tilewidth="64" tileheight="64" tilecount="2" columns="0">
              <tile id="0"><image width="64" height="64" source="pictures/cmp_extra_thing.png"/></tile>
              <tile id="1"><image width="64" height="64" source="pictures/cmp_ambulance_blank.png"/></tile>
             </tileset>
             <objectgroup id="2" name="sprites">
              <object id="10" gid="1" x="100" y="300" width="30" height="20"/>
              <object id="11" gid="2" x="200" y="300" width="50" height="40"/>
             </objectgroup>
             <objectgroup id="1" name="walls">
              <object id="1" x="0" y="100" width="284" height="20">
               <properties><property name="body" value="static"/></properties></object>
              <object id="2" x="400" y="200"><properties><property name="body" value="static"/></properties>
               <polygon points="0,0 60,0 60,60"/></object>
              <object id="3" x="300" y="250" width="100" height="60">
               <properties><property name="sensor" value="true"/><property name="tag" value="2"/></properties></object>
             </objectgroup>
            </map>
            '''))
        cls.result = run_generate(cls.lite, '--levels', str(levels), '--only', *cls.SHEETS)
        cls.levels = levels

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def textures(self, lang='en'):
        return self.lite / f'{lang}.lproj' / 'Textures'

    def test_generation_succeeds(self):
        self.assertEqual(self.result.returncode, 0, self.result.stderr)

    def test_sheet_plist_rects_lie_inside_the_texture_and_do_not_overlap(self):
        for name in self.SHEETS:
            with self.subTest(sheet=name):
                frames, texture = read_frames(self.textures() / name)
                self.assertEqual(texture, name[:-len('.plist')] + '.png')
                surf = cairo.ImageSurface.create_from_png(str(self.textures() / texture))
                rects = list(frames.values())
                self.assertTrue(rects)
                for i, (x, y, w, h) in enumerate(rects):
                    self.assertTrue(0 <= x and 0 <= y and x + w <= surf.get_width() and y + h <= surf.get_height())
                    for other in rects[i + 1:]:
                        self.assertFalse(overlaps(rects[i], other))

    def test_frames_are_drawn_at_twice_their_point_size(self):
        frames, _ = read_frames(self.textures() / 'general_images-hd.plist')
        self.assertEqual(frames['cmp_back_unpressed.png'][2:], (96, 96))  # 48 x 48 points

    def test_maze_buttons_are_in_the_general_sheet(self):
        frames, _ = read_frames(self.textures() / 'general_images-hd.plist')
        for name in ('cmp_back_unpressed.png', 'cmp_back_pressed.png', 'cmp_hint_unpressed.png',
                     'cmp_hint_pressed.png'):
            self.assertIn(name, frames)

    def frame_surface(self, sheet, frame, lang='en'):
        frames, texture = read_frames(self.textures(lang) / sheet)
        x, y, w, h = frames[frame]
        full = cairo.ImageSurface.create_from_png(str(self.textures(lang) / texture))
        out = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
        cr = cairo.Context(out)
        cr.set_source_surface(full, -x, -y)
        cr.paint()
        out.flush()
        return out

    def test_character_is_drawn_with_transparent_corners(self):
        for sheet, frame in (('scene_title-hd.plist', 'cmp_title_fox.png'),
                             ('scene_11_ambulance-hd.plist', 'cmp_ambulance_front.png'),
                             ('scene_title-hd.plist', 'cmp_car_wheel.png')):
            with self.subTest(frame=frame):
                s = self.frame_surface(sheet, frame)
                w, h = s.get_width(), s.get_height()
                opaque = alpha_sum(s) / 255 / (w * h)
                self.assertGreater(opaque, 0.25, 'picture is (almost) blank')
                for x, y in ((0, 0), (w - 1, 0)):
                    self.assertEqual(pixel(s, x, y)[3], 0, f'corner {x},{y} not transparent')

    def test_tap_area_picture_is_transparent(self):
        s = self.frame_surface('scene_11_ambulance-hd.plist', 'cmp_transparency.png')
        self.assertEqual(alpha_sum(s), 0)

    def test_background_shows_the_level_walls_and_not_its_sensors(self):
        s = self.frame_surface('scene_11_ambulance-hd.plist', 'bg_scene_11_ambulance.png')
        self.assertEqual((s.get_width(), s.get_height()), (960, 640))
        sx = 960 / 568 * 1.0  # map points -> picture pixels (the picture is 480 points, stretched)

        def at(px, py):
            return pixel(s, int(px * sx), int(py * 2))
        wall = at(100, 110)        # inside the rectangle wall
        poly = at(450, 240)        # inside the polygon (right triangle below its diagonal)
        sensor = at(350, 280)      # inside the sensor area
        open_ground = at(350, 60)  # nowhere near a wall
        m = mf.load(LISTS / 'manifest')
        frame = next(f for f in m.sheet('scene_11_ambulance-hd.plist').frames if f.name == 'bg_scene_11_ambulance.png')
        from tools.art.paint import rgb
        want = tuple(round(v * 255) for v in rgb(frame.params['wall']))

        def is_wall(c):
            return all(abs(a - b) <= 6 for a, b in zip(c[:3], want))

        self.assertTrue(is_wall(wall), (wall, want))
        self.assertTrue(is_wall(poly), (poly, want))
        self.assertFalse(is_wall(sensor), sensor)
        self.assertFalse(is_wall(open_ground), open_ground)

    def test_localised_sheet_is_drawn_in_every_language_with_its_own_words(self):
        for lang in ('en', 'ja', 'ru', 'th', 'zh-Hant'):
            self.assertTrue((self.textures(lang) / 'lng_scene_title_sprite-hd.plist').is_file(), lang)
        self.assertFalse((self.textures('ja') / 'scene_title-hd.plist').exists(), 'unlocalised sheet copied')
        en = bytes(self.frame_surface('lng_scene_title_sprite-hd.plist', 'lbl_title.png', 'en').get_data())
        ja = bytes(self.frame_surface('lng_scene_title_sprite-hd.plist', 'lbl_title.png', 'ja').get_data())
        self.assertNotEqual(en, ja)

    def test_hollow_title_lets_the_stripe_show_through_most_of_the_letter_hole(self):
        for lang in ('en', 'ru', 'ja'):
            with self.subTest(lang=lang):
                title = bytes(self.frame_surface('lng_scene_title_sprite-hd.plist', 'lbl_title.png', lang).get_data())
                sheet = 'lng_scene_title_sprite-hd.plist'
                mask = bytes(self.frame_surface(sheet, 'lbl_title_mask.png', lang).get_data())
                self.assertEqual(len(title), len(mask))
                hole = [i for i in range(3, len(mask), 4) if mask[i] == 255]
                self.assertGreater(len(hole), 1000, 'no title hole')
                clear = sum(1 for i in hole if title[i] < 128)
                self.assertGreater(clear / len(hole), 0.3, 'letters cover the stripe')
                # ... and the outline covers the hole's rim: no bare stripe next to the sky
                rim = [i for i in range(3, len(mask), 4) if 0 < mask[i] < 255]
                self.assertGreater(sum(1 for i in rim if title[i] >= 200) / len(rim), 0.95)

    def test_hint_sheet_holds_the_default_number_of_pieces(self):
        frames, _ = read_frames(self.textures() / 'scene_11_path-hd.plist')
        self.assertEqual(sorted(frames), sorted(f'cmp_scene_11_path_{i}.png' for i in range(1, 13)))

    def test_pictures_named_by_the_level_exist_in_the_place_sheet_at_the_level_size(self):
        frames, _ = read_frames(self.textures() / 'scene_11_ambulance-hd.plist')
        self.assertEqual(frames['cmp_extra_thing.png'][2:], (60, 40))      # not in the manifest
        self.assertEqual(frames['cmp_ambulance_blank.png'][2:], (100, 80))  # the level's size wins
        hints, _ = read_frames(self.textures() / 'scene_11_path-hd.plist')
        self.assertNotIn('cmp_extra_thing.png', hints)

    def test_second_run_skips_unchanged_sheets(self):
        again = run_generate(self.lite, '--levels', str(self.levels), '--only', *self.SHEETS)
        self.assertEqual(again.returncode, 0, again.stderr)
        self.assertIn(' 0 sheet(s) drawn', again.stdout)


class StaleSheetTest(unittest.TestCase):
    def test_a_sheet_dropped_from_the_manifest_is_removed_from_the_tree(self):
        with tempfile.TemporaryDirectory() as d:
            man = Path(d, 'manifest')
            man.mkdir()
            (man / 'a.txt').write_text('[one-hd.plist]\na.png 10x10 star\n[two-hd.plist]\nb.png 10x10 star\n')
            out = Path(d, 'Lite')
            cmd = [sys.executable, str(TOOLS / 'generate.py'), '--manifest', str(man), '--out', str(out),
                   '--state', str(Path(d, 'state')), '--jobs', '1']
            self.assertEqual(subprocess.run(cmd, capture_output=True).returncode, 0)
            tex = out / 'en.lproj' / 'Textures'
            self.assertTrue((tex / 'two-hd.png').is_file())
            (man / 'a.txt').write_text('[one-hd.plist]\na.png 10x10 star\n')
            self.assertEqual(subprocess.run(cmd, capture_output=True).returncode, 0)
            self.assertFalse((tex / 'two-hd.png').exists())
            self.assertFalse((tex / 'two-hd.plist').exists())
            self.assertTrue((tex / 'one-hd.plist').is_file())

    def test_manifest_error_fails_the_run_with_the_place(self):
        with tempfile.TemporaryDirectory() as d:
            man = Path(d, 'manifest')
            man.mkdir()
            (man / 'a.txt').write_text('[one-hd.plist]\na.png tiny star\n')
            r = subprocess.run([sys.executable, str(TOOLS / 'generate.py'), '--manifest', str(man),
                                '--out', str(Path(d, 'Lite'))], capture_output=True, text=True)
            self.assertNotEqual(r.returncode, 0)
            self.assertIn('a.txt:2', r.stderr)


class ManifestTest(unittest.TestCase):
    def test_committed_manifest_parses(self):
        m = mf.load(LISTS / 'manifest')
        self.assertIn('general_images-hd.plist', [s.name for s in m.sheets])

    def test_bad_lines_are_reported_with_their_place(self):
        for text, needle in (('frame.png 10x10 blob\n', 'before any sheet'),
                             ('[a-hd.plist]\nframe.png 10 blob\n', 'WxH'),
                             ('[a-hd.plist]\nframe.jpg 10x10 blob\n', '.png'),
                             ('[a-hd.plist]\nf.png 10x10 blob\nf.png 10x10 blob\n', 'twice'),
                             ('[a-hd.plist]\nf.png 10x10 blob colour\n', 'key=value')):
            with self.subTest(text=text):
                with self.assertRaises(mf.ManifestError) as e:
                    mf.parse_text(text, 'x.txt', mf.Manifest())
                self.assertIn('x.txt:', str(e.exception))
                self.assertIn(needle, str(e.exception))

    def test_unreadable_level_document_gives_no_walls_but_no_failure(self):
        from tools.art import levels
        with tempfile.NamedTemporaryFile('w', suffix='.plhs', delete=False) as f:
            f.write('<map><objectgroup><object x="1"')
        try:
            self.assertIsNone(levels.read_level(f.name))
        finally:
            os.unlink(f.name)


class SettingsPanelTest(unittest.TestCase):
    # rows of the main settings panel, points from its centre (y up), with the widget's height
    ROWS = ((62, 40), (0, 36), (-50, 36), (-100, 36))

    def test_panel_rows_are_placed_at_their_offsets_or_evenly(self):
        from tools.art import recipes
        for spec, h, want in (('62,0,-50,-100', 260, [68, 130, 180, 230]),
                              ('-10,10', 100, [60, 40]),
                              ('2', 100, [1 + 97 * 0.25, 1 + 97 * 0.75])):
            with self.subTest(spec=spec):
                self.assertEqual([round(v, 3) for v in recipes._panel_rows(spec, h, 1)], [round(v, 3) for v in want])
        self.assertEqual(recipes._panel_rows(None, 100, 1), [])

    def test_settings_panel_holds_every_row_and_draws_them_where_the_scene_puts_them(self):
        # the scene puts the panel picture this far below the rows' reference point
        drop = 19
        m = mf.load(LISTS / 'manifest')
        frame = next(f for f in m.sheet('newSettings_update-hd.plist').frames if f.name == 'bg_settings_panel.png')
        for dy, size in self.ROWS:
            self.assertLessEqual(abs(dy + drop) + size / 2 + 8, frame.height / 2, f'row {dy} comes near the panel edge')
        offsets = [float(v) for v in frame.params['rows'].split(',')]
        self.assertEqual(offsets, [dy + drop for dy, _ in self.ROWS])


class CongratulationAmbulanceTest(unittest.TestCase):
    WHEEL_AT = (-6, -73)  # where the scene puts the wheel picture, from the body's centre

    def test_body_reaches_down_over_the_tops_of_its_wheels(self):
        m = mf.load(LISTS / 'manifest')
        sheet = m.sheet('11_ambulance_congratulation-hd.plist')
        frames = {f.name: f for f in sheet.frames}
        body_f = frames['cmp_scene_11_congratulation_ambulance_body.png']
        wheel_f = frames['cmp_scene_11_congratulation_ambulance_wheel.png']
        body = generate.render_frame(body_f, 'en', {}, None)
        wheel = generate.render_frame(wheel_f, 'en', {}, None)
        s = mf.CONTENT_SCALE

        def rows_with_ink(surf):
            return [y for y in range(surf.get_height())
                    if any(pixel(surf, x, y)[3] > 128 for x in range(0, surf.get_width(), 2))]

        # y up, points, from the body's centre
        body_bottom = body_f.height / 2 - (max(rows_with_ink(body)) + 1) / s
        wheel_top = self.WHEEL_AT[1] + wheel_f.height / 2 - min(rows_with_ink(wheel)) / s
        self.assertLess(body_bottom, wheel_top - 4, (body_bottom, wheel_top))
        # ... and the wheels still show below the body
        wheel_bottom = self.WHEEL_AT[1] - wheel_f.height / 2 + (wheel.get_height() - 1 - max(rows_with_ink(wheel))) / s
        self.assertGreater(body_bottom - wheel_bottom, 15)


class CongratulationFigureLimbTest(unittest.TestCase):
    """Every figure's limbs come out of its body: each shoulder point the body is drawn for lies
    well inside the body (so the limb's inner end, turning there, never shows), and each limb is
    drawn from its anchor corner out (so it does not float apart from the shoulder)."""

    def frames(self):
        m = mf.load(LISTS / 'manifest')
        for sheet in m.sheets:
            for f in sheet.frames:
                if f.recipe == 'figure':
                    yield f

    def test_shoulders_lie_inside_the_body(self):
        s = mf.CONTENT_SCALE
        checked = 0
        for f in self.frames():
            if f.params.get('part') == 'arm' or 'shoulders' not in f.params:
                continue
            img = generate.render_frame(f, 'en', {}, None)
            lx, ly, rx, ry = (float(v) for v in f.params['shoulders'].split(','))
            r = float(f.params.get('arm_r', min(f.width, f.height) * 0.07))
            for side, (x, y) in (('left', (lx, ly)), ('right', (rx, ry))):
                if f.params.get(side) == 'none':
                    continue
                cx, cy = f.width / 2 + x, f.height / 2 - y  # picture points, y down
                for k in range(8):
                    a = k * 3.14159 / 4
                    px = int((cx + 0.9 * r * math.cos(a)) * s)
                    py = int((cy + 0.9 * r * math.sin(a)) * s)
                    self.assertGreater(pixel(img, px, py)[3], 240, (f.name, side, k))
                checked += 1
        self.assertGreater(checked, 20)

    def test_limbs_leave_their_anchor_corner(self):
        s = mf.CONTENT_SCALE
        checked = 0
        for f in self.frames():
            if f.params.get('part') != 'arm':
                continue
            img = generate.render_frame(f, 'en', {}, None)
            side = -1 if f.params.get('side') == 'left' else 1
            fx, fy = (float(v) for v in f.params.get('anchor', '1,0' if side < 0 else '0,0').split(','))
            a = math.radians(float(f.params.get('angle', 20)))
            r = float(f.params.get('r', min(f.width, f.height) * 0.22))
            # a limb's width out from the anchor along its angle, a little above that line (a
            # shallow limb starts above its anchor): the limb itself
            x = f.width * fx + side * math.cos(a) * r * 1.5
            y = f.height * (1 - fy) - math.sin(a) * r * 1.5 - r * 0.4
            self.assertGreater(pixel(img, int(x * s), int(y * s))[3], 240, f.name)
            checked += 1
        self.assertGreater(checked, 20)


class TitleRocketTest(unittest.TestCase):
    FIRE_AT = (56, 16)  # where the title scene puts the exhaust fire, in the rocket (y up)
    EXHAUST = 330       # the fire's direction, degrees

    def test_the_nozzle_ends_where_the_fire_starts(self):
        import math
        m = mf.load(LISTS / 'manifest')
        frame = next(f for f in m.sheet('scene_title-hd.plist').frames if f.name == 'cmp_title_space_rocket.png')
        self.assertGreater(frame.width, self.FIRE_AT[0])
        self.assertGreater(frame.height, self.FIRE_AT[1])
        img = generate.render_frame(frame, 'en', {}, None)
        s = mf.CONTENT_SCALE
        dx, dy = math.cos(math.radians(self.EXHAUST)), math.sin(math.radians(self.EXHAUST))

        def alpha_at(d):  # d points along the exhaust direction from the fire point
            x = (self.FIRE_AT[0] + d * dx) * s
            y = (frame.height - self.FIRE_AT[1] - d * dy) * s
            return pixel(img, int(x), int(y))[3]
        self.assertGreater(alpha_at(-2.5), 200, 'no nozzle just behind the fire point')
        self.assertEqual(alpha_at(3), 0, 'the rocket reaches past the fire point')
        # the rocket lies along the exhaust axis: its body is behind the nozzle
        self.assertGreater(alpha_at(-20), 200)


class WordsTest(unittest.TestCase):
    def test_translation_sources_override_built_in_words_and_broken_ones_are_skipped(self):
        from tools.art import words
        with tempfile.TemporaryDirectory() as d:
            Path(d, 'a.json').write_text('{"LANGUAGES_SELECTION": {"de": "Sprachen"}}', encoding='utf-8')
            Path(d, 'b.json').write_text('{"broken": ', encoding='utf-8')
            de = words.words_for('de', d)
            self.assertEqual(de['LANGUAGE'], 'Sprachen')
            self.assertEqual(de['SETTINGS'], 'Einstellungen')  # not in the sources: built-in word
            self.assertEqual(words.words_for('xx', d)['LANGUAGE'], 'Language')  # unknown code: English


if __name__ == '__main__':
    unittest.main()
