"""The checker's picture rules on a small drawn tree: one place whose pictures break each rule
once, drawn by the real drawing tool, then checked with and without an allow-list."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import datatest
from tools.checker import art_rules

TOOLS = os.path.join(datatest.REPO, "tools", "art")

MANIFEST = """\
[scene_07_test-hd.plist]
cmp_blob.png  20x20  blob
cmp_said.png  40x20  button  text=Hello
cmp_wave_1.png  20x20  star
cmp_wave_2.png  20x20  star
cmp_walk_1.png  20x20  star
cmp_walk_2.png  20x20  heart
cmp_post_1.png  20x20  star  still=1
cmp_post_2.png  20x20  star  still=1
cmp_car.png  110x46  vehicle  type=bus wheels=0 wheel_x=0.27,0.73 wheel_y=0.76
cmp_fine.png  30x20  vehicle  type=bus
cmp_kept.png  110x46  vehicle  type=bus wheels=0 wheel_x=0.27,0.73 wheel_y=0.76 size=fixed
cmp_squashed.png  110x46  vehicle  type=bus wheels=0 wheel_x=0.27,0.73 wheel_y=0.76 size=fixed
[general-hd.plist]
btn_lang.png  40x20  button  text=EN subtitle=English
"""

LEVEL = """\
<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" width="71" height="40" tilewidth="8" tileheight="8">
 <tileset firstgid="1" name="sprites" tilewidth="64" tileheight="64" tilecount="5" columns="0">
  <tile id="0"><image width="64" height="64" source="pictures/cmp_car.png"/></tile>
  <tile id="1"><image width="64" height="64" source="pictures/cmp_gone.png"/></tile>
  <tile id="2"><image width="64" height="64" source="pictures/cmp_fine.png"/></tile>
  <tile id="3"><image width="64" height="64" source="pictures/cmp_kept.png"/></tile>
  <tile id="4"><image width="64" height="64" source="pictures/cmp_squashed.png"/></tile>
 </tileset>
 <objectgroup id="2" name="sprites">
  <object id="10" gid="1" x="100" y="300" width="66" height="28"/>
  <object id="11" gid="2" x="200" y="300" width="40" height="40"/>
  <object id="12" gid="3" x="300" y="300" width="44" height="30"/>
  <object id="13" gid="4" x="400" y="300" width="66" height="28"/>
  <object id="14" gid="5" x="400" y="200" width="66" height="40"/>
 </objectgroup>
</map>
"""

SOURCE = """\
void TestScene::initializeViews() {
    sceneName = "07_test";
    addPicture(this, "cmp_fine.png", {1, 2});
    addPicture(this, "cmp_nowhere.png", {1, 2});
}
"""

EXPECTED = {
    ("07_test", "placeholder", "cmp_blob.png"),
    ("07_test", "words", "cmp_blob.png"),
    ("07_test", "words", "cmp_said.png"),
    ("07_test", "still", "cmp_wave_2.png"),
    ("07_test", "unlisted", "cmp_gone.png"),
    ("07_test", "unlisted", "cmp_nowhere.png"),
    ("07_test", "scale", "cmp_car.png"),
    # kept at its drawn size and scaled as a whole: only a change of shape moves its parts
    ("07_test", "scale", "cmp_squashed.png"),
}


class ArtRulesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp()
        assets = os.path.join(cls.tmp, "assets")
        for sub, name, text in (("manifest", "a.txt", MANIFEST), ("levels", "level_07_test.plhs", LEVEL)):
            os.makedirs(os.path.join(assets, sub))
            with open(os.path.join(assets, sub, name), "w", encoding="utf-8") as fh:
                fh.write(text)
        cls.classes = os.path.join(cls.tmp, "Classes")
        os.makedirs(os.path.join(cls.classes, "places"))
        with open(os.path.join(cls.classes, "places", "TestScene.cpp"), "w", encoding="utf-8") as fh:
            fh.write(SOURCE)
        cls.assets, cls.lite, cls.state = assets, os.path.join(cls.tmp, "Lite"), os.path.join(cls.tmp, "state")
        cls.drawn = subprocess.run(
            [sys.executable, os.path.join(TOOLS, "generate.py"), "--manifest", os.path.join(assets, "manifest"),
             "--out", cls.lite, "--levels", os.path.join(assets, "levels"), "--state", cls.state, "--jobs", "1"],
            capture_output=True, text=True, timeout=240)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def check(self, allow=None):
        path = None
        if allow is not None:
            path = os.path.join(self.tmp, "allow.txt")
            with open(path, "w", encoding="utf-8") as fh:
                fh.write(allow)
        return art_rules.check(self.lite, self.assets, self.state, path, self.classes)

    def test_each_rule_finds_its_picture_and_nothing_else(self):
        self.assertEqual(self.drawn.returncode, 0, self.drawn.stderr)
        found = {f.key for f in art_rules.collect(self.lite, self.assets, self.state, self.classes)}
        self.assertEqual(found, EXPECTED)
        problems, remaining = self.check()
        self.assertEqual(remaining, {})
        self.assertEqual(len(problems), len(EXPECTED))
        text = "\n".join(problems)
        for needle in ("cmp_wave_2.png: still: the same picture as cmp_wave_1.png",
                       "cmp_gone.png: unlisted: named by level_07_test.plhs",
                       "cmp_nowhere.png: unlisted: named by TestScene.cpp",
                       "cmp_car.png: scale: the level shows it at 66x28 but the manifest lays out its parts "
                       "(wheel_x, wheel_y) for 110x46",
                       "cmp_said.png: words: words written on it (Hello)"):
            self.assertIn(needle, text)

    def test_allowed_findings_are_remaining_work_and_finished_ones_must_leave_the_list(self):
        allow = "# comment\n" + "".join(f"{p}  {r}  {n}\n" for p, r, n in sorted(EXPECTED))
        problems, remaining = self.check(allow)
        self.assertEqual(problems, [])
        self.assertEqual(sorted(f.picture for f in remaining["07_test"]),
                         sorted(n for _, _, n in EXPECTED))
        problems, _ = self.check(allow + "07_test  still  cmp_walk_2.png\n07_test  nonsense  x.png\n")
        self.assertEqual(len(problems), 2, problems)
        self.assertIn("07_test still cmp_walk_2.png is finished: take it off the allow-list", problems[0] + problems[1])
        self.assertTrue(any("expected 'PLACE RULE PICTURE'" in p for p in problems))

    def test_missing_facts_fail_instead_of_passing_unchecked(self):
        problems, _ = art_rules.check(self.lite, self.assets, os.path.join(self.tmp, "nowhere"), None, None)
        self.assertEqual(len(problems), 1)
        self.assertIn("no drawing facts", problems[0])


if __name__ == "__main__":
    unittest.main()
