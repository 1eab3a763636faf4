import os
import plistlib
import shutil
import tempfile
import unittest

import datatest
from tools.checker import check_resources as cr
from tools.particles import make_particles

SHEET = """<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>a.png</key><dict><key>frame</key><string>{{0,0},{10,10}}</string><key>rotated</key><false/></dict>
  <key>b.png</key><dict><key>frame</key><string>{{10,0},{%d,10}}</string><key>rotated</key><false/></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>t-hd.png</string></dict>
</dict></plist>
"""


@datatest.needs_tree
class CheckerTest(unittest.TestCase):
    """Runs the checker on a copy of the generated tree, spoilt in one way per case."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp()
        cls.clean = os.path.join(cls.tmp, "clean")
        # the pictures are another stage's; leaving them out keeps every spoilt copy small
        shutil.copytree(datatest.LITE, cls.clean, ignore=shutil.ignore_patterns("Textures"))
        # assets with a picture manifest of one small sheet, beside the real sound/particle sources
        cls.assets = os.path.join(cls.tmp, "assets")
        os.makedirs(os.path.join(cls.assets, "manifest"))
        os.symlink(os.path.join(datatest.LISTS, "sounds"), os.path.join(cls.assets, "sounds"))
        for sub in ("particles", "translations", "gamedata"):
            os.symlink(os.path.join(datatest.ASSETS, sub), os.path.join(cls.assets, sub))
        with open(os.path.join(cls.assets, "manifest", "test.txt"), "w") as fh:
            fh.write("# a test sheet\n[t-hd.plist]\na.png 5x5 box\nb.png 5x5 box\n")
        tex = os.path.join(cls.clean, "en.lproj", "Textures")
        os.makedirs(tex, exist_ok=True)
        with open(os.path.join(tex, "t-hd.png"), "wb") as fh:
            fh.write(make_particles.png_bytes(make_particles.texture_alpha("dot")[:10, :20]))
        with open(os.path.join(tex, "t-hd.plist"), "w") as fh:
            fh.write(SHEET % 10)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def spoilt(self, spoil, decode=False):
        root = os.path.join(self.tmp, "case")
        shutil.rmtree(root, ignore_errors=True)
        shutil.copytree(self.clean, root)
        spoil(root)
        return cr.check_tree(root, self.assets, decode=decode, jobs=4).problems

    def test_generated_tree_passes(self):
        # pictures are another stage's; the full tree check runs as its own CTest test
        no_pictures = os.path.join(self.tmp, "assets_without_pictures")
        os.makedirs(no_pictures, exist_ok=True)
        for sub in ("sounds", "particles", "translations", "gamedata"):
            if not os.path.exists(os.path.join(no_pictures, sub)):
                home = datatest.LISTS if sub == "sounds" else datatest.ASSETS
                os.symlink(os.path.join(home, sub), os.path.join(no_pictures, sub))
        report = cr.check_tree(datatest.LITE, no_pictures, decode=True)
        self.assertEqual(report.problems, [])
        self.assertGreater(report.checked, 150)

    def test_clean_copy_with_sheet_passes(self):
        self.assertEqual(self.spoilt(lambda root: None), [])

    def test_each_fault_is_reported(self):
        def write(path, data, mode="w"):
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, mode) as fh:
                fh.write(data)

        def en(root, *parts):
            return os.path.join(root, "en.lproj", *parts)

        cases = [
            ("translation table missing",
             lambda r: os.remove(os.path.join(r, "fi.lproj", "Translations", cr.TRANSLATION_TABLE))),
            ("translation key MUSIC_SWITCH is missing",
             lambda r: write(os.path.join(r, "ko.lproj", "Translations", cr.TRANSLATION_TABLE),
                             plistlib.dumps({"HINT_BUTTON": "x"}), "wb")),
            ("does not parse", lambda r: write(en(r, "ParticleEffects", "par_snow.plist"), "<plist><dict>")),
            ("listed in effects.json but missing", lambda r: os.remove(en(r, "ParticleEffects", "par_music.plist"))),
            ("no usable texture",
             lambda r: write(en(r, "ParticleEffects", "par_snow.plist"),
                             plistlib.dumps({k: 1 for k in cr.PARTICLE_NUMBER_KEYS} | {"emitterType": 0}), "wb")),
            ("listed in the sound list but missing", lambda r: os.remove(en(r, "SoundEffects", "bg_music.mp3"))),
            ("game data file missing", lambda r: os.remove(en(r, "GameData", "CSEWheat.fsh"))),
            ("lies outside its 20x10 picture", lambda r: write(en(r, "Textures", "t-hd.plist"), SHEET % 11)),
            ("frame b.png of the picture manifest missing",
             lambda r: write(en(r, "Textures", "t-hd.plist"), SHEET.replace("b.png", "c.png") % 10)),
            ("sheet of the picture manifest missing", lambda r: os.remove(en(r, "Textures", "t-hd.plist"))),
            ("sheet picture t-hd.png is missing", lambda r: os.remove(en(r, "Textures", "t-hd.png"))),
            ("has no English fallback", lambda r: write(os.path.join(r, "de.lproj", "Textures", "only_de.png"), "x")),
            ("reads this kind from en.lproj only",
             lambda r: write(os.path.join(r, "ja.lproj", "SoundEffects", "bg_music.mp3"), "x")),
            ("not a language folder", lambda r: os.makedirs(os.path.join(r, "xx.lproj"))),
            ("not a content folder", lambda r: os.makedirs(en(r, "Sounds"))),
            ("decoration cmp_tree.png names sound 'sfx_nothing'.mp3",
             lambda r: write(en(r, "GameData", "SceneSelectionObjectSFX.plist"),
                             plistlib.dumps({"cmp_tree.png": "sfx_nothing", "cmp_bell.png": "sfx_map_bell"}), "wb")),
        ]
        for why, spoil in cases:
            with self.subTest(why=why):
                problems = self.spoilt(spoil)
                self.assertTrue(any(why in p for p in problems), problems)

    def test_broken_mp3_is_reported(self):
        def spoil(root):
            with open(os.path.join(root, "en.lproj", "SoundEffects", "sfx_car_bumper.mp3"), "wb") as fh:
                fh.write(b"not an mp3 at all" * 10)
        problems = self.spoilt(spoil, decode=True)
        self.assertTrue(any("sfx_car_bumper.mp3" in p for p in problems), problems)


class ManifestReadingTest(unittest.TestCase):
    def test_picture_manifest_is_read_tolerantly(self):
        with tempfile.TemporaryDirectory() as tmp:
            os.makedirs(os.path.join(tmp, "manifest"))
            with open(os.path.join(tmp, "manifest", "m.txt"), "w") as fh:
                fh.write("orphan.png 1x1 box\n[a-hd.plist] localised\nx.png 2x2 box k=\"v w\"\n"
                         "[b-hd.plist]\n# comment\ny.png 3x3 box\n\n[not a sheet]\nz.png 1x1 box\n")
            self.assertEqual(cr.picture_manifest(tmp),
                             {"a-hd.plist": (True, ["x.png"]), "b-hd.plist": (False, ["y.png"])})


if __name__ == "__main__":
    unittest.main()
