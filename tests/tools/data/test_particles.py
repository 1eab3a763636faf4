import base64
import gzip
import json
import os
import plistlib
import unittest

import datatest
from tools.checker import check_resources
from tools.particles import make_particles as mp

SOURCE = os.path.join(datatest.ASSETS, "particles", "effects.json")
NAMES_USED = ["par_cake_firework.plist", "par_confetti.plist", "par_confetti_celerbration.plist",
              "par_exhaust.plist", "par_firework.plist", "par_music.plist", "par_rocket_fire.plist",
              "par_sleeping.plist", "par_snow.plist", "particle_rain.plist", "sfx_scene_11_smoke.plist"]


def effects():
    with open(SOURCE, encoding="utf-8") as fh:
        return {k: v for k, v in json.load(fh).items() if not k.startswith("_")}


class ParticleSourceTest(unittest.TestCase):
    def test_every_effect_the_scenes_use_is_described(self):
        self.assertEqual(sorted(effects()), sorted(NAMES_USED))

    def test_descriptions_carry_every_key_with_a_png_texture(self):
        for name, spec in effects().items():
            with self.subTest(effect=name):
                desc, _, _ = mp.build_description(name, spec)
                for key in check_resources.PARTICLE_NUMBER_KEYS:
                    self.assertIsInstance(desc[key], (int, float), key)
                png = gzip.decompress(base64.b64decode(desc["textureImageData"]))
                self.assertEqual(check_resources.png_size(png), (mp.TEXTURE_SIZE, mp.TEXTURE_SIZE))
                self.assertIn(desc["blendFuncSource"], (1, 770))

    def test_effects_that_stay_in_the_scene_stop_emitting(self):
        # the snore and smoke systems are left in the scene after each tap, so they must end
        for name in ("par_sleeping.plist", "sfx_scene_11_smoke.plist", "par_firework.plist"):
            self.assertGreater(effects()[name]["duration"], 0, name)

    def test_bad_entries_are_refused(self):
        cases = [
            ("x.plist", {"maxParticles": 0}, "maxParticles"),
            ("x.plist", {"emitterType": 2}, "emitterType"),
            ("x.plist", {"blendFuncSource": 5}, "blend factor"),
            ("x.plist", {"startColor": [1, 1]}, "four numbers"),
            ("x.plist", {"speeed": 3}, "unknown key"),
            ("x.plist", {"texture": "cloud"}, "unknown texture"),
            ("x.png", {}, "plain .plist"),
        ]
        for name, spec, why in cases:
            with self.subTest(why=why), self.assertRaisesRegex(ValueError, why):
                mp.build_description(name, spec)


class GeneratedParticlesTest(unittest.TestCase):
    @datatest.needs_tree
    def test_generated_plists_parse_with_required_keys(self):
        folder = os.path.join(datatest.LITE, "en.lproj", "ParticleEffects")
        for name in NAMES_USED:
            with self.subTest(effect=name):
                with open(os.path.join(folder, name), "rb") as fh:
                    data = plistlib.load(fh)
                report = check_resources.Report()
                check_resources.check_particle(os.path.join(folder, name), data, report)
                self.assertEqual(report.problems, [])


if __name__ == "__main__":
    unittest.main()
