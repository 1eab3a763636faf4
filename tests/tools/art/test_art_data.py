"""Tests of the drawing tool's data: the species and theme files are checked when read (a damaged
entry names its file, its entry and the fault), every theme a picture line names exists, and the
props a scenery may list are the ones the backgrounds draw."""
import json
import os
import sys
import tempfile
import unittest
from pathlib import Path

SOURCE = Path(os.environ.get('MZ_SOURCE_DIR', Path(__file__).resolve().parents[3]))
# the manifests as the build assembles them (the places' parts written in)
LISTS = Path(os.environ.get('MZ_LISTS_DIR', SOURCE / 'build' / 'asset-lists'))
sys.path.insert(0, str(SOURCE))

from tools.art import art_data  # noqa: E402
from tools.art import manifest as mf  # noqa: E402
from tools.art import recipes_scenes  # noqa: E402

GOOD_SPECIES = {'colour': '#f28c38', 'belly': '#fff3e0', 'ears': 'pointy', 'extra': ''}
GOOD_THEME = {'sky_top': '#9fd8ff', 'sky_bottom': '#e3f5ff', 'ground': None, 'wall': '#8a8f9c', 'horizon': 0.35}


class DataFileTest(unittest.TestCase):
    def write(self, data):
        tmp = tempfile.NamedTemporaryFile('w', suffix='.json', delete=False, encoding='utf-8')
        tmp.write(data if isinstance(data, str) else json.dumps(data))
        tmp.close()
        self.addCleanup(os.unlink, tmp.name)
        return tmp.name

    def test_damaged_species_entries_are_refused_with_their_name(self):
        cases = [
            ('not json', '{"fox": ', 'Expecting'),
            ('empty file', {}, 'expected an object'),
            ('colour not a colour', {'fox': dict(GOOD_SPECIES, colour='orange')}, 'fox colour'),
            ('unknown ears', {'fox': dict(GOOD_SPECIES, ears='antlers')}, 'ears must be one of'),
            ('extra not a word', {'fox': dict(GOOD_SPECIES, extra=None)}, 'extra must be'),
            ('unknown field', {'fox': dict(GOOD_SPECIES, wings=2)}, 'unknown fields wings'),
            ('figure without plan', {'fox': dict(GOOD_SPECIES, figure={'hand': 'paw'})}, 'figure must be'),
            ('figure colour', {'fox': dict(GOOD_SPECIES, figure={'plan': 'mammal', 'colour': 'red'})},
             'fox figure colour'),
        ]
        for what, data, message in cases:
            with self.subTest(what):
                with self.assertRaises(art_data.ArtDataError) as e:
                    art_data.read_species(self.write(data))
                self.assertIn(message, str(e.exception))

    def test_a_species_reads_as_the_recipes_use_it(self):
        mole = {'plan': 'mammal', 'colour': '#6c5a6e', 'belly': '#f2b8c6'}
        data = {'fox': GOOD_SPECIES, 'mole': dict(GOOD_SPECIES, figure=mole)}
        species, figures = art_data.read_species(self.write(data))
        self.assertEqual(species['fox'], ('#f28c38', '#fff3e0', 'pointy', ''))
        self.assertEqual(figures, {'mole': {'plan': 'mammal', 'colour': '#6c5a6e', 'belly': '#f2b8c6'}})

    def test_damaged_themes_are_refused_with_their_name(self):
        cases = [
            ('wall not a colour', {'city': dict(GOOD_THEME, wall='grey')}, 'city wall'),
            ('horizon outside', {'city': dict(GOOD_THEME, horizon=1.5)}, 'horizon must be'),
            ('horizon a flag', {'city': dict(GOOD_THEME, horizon=True)}, 'horizon must be'),
            ('unknown field', {'city': dict(GOOD_THEME, fog=1)}, 'unknown fields fog'),
            ('unknown prop', {'city': dict(GOOD_THEME, scenery={'props': ['volcano']})}, 'props must be'),
            ('props not a list', {'city': dict(GOOD_THEME, scenery={'props': 'tents'})}, 'props must be'),
            ('unknown sky', {'city': dict(GOOD_THEME, scenery={'sky': 'aurora'})}, 'sky must be'),
            ('clouds not a flag', {'city': dict(GOOD_THEME, scenery={'clouds': 'yes'})}, 'clouds must be'),
            ('unknown scenery field', {'city': dict(GOOD_THEME, scenery={'moon': True})}, 'unknown scenery'),
        ]
        for what, data, message in cases:
            with self.subTest(what):
                with self.assertRaises(art_data.ArtDataError) as e:
                    art_data.read_themes(self.write(data))
                self.assertIn(message, str(e.exception))

    def test_a_scenery_fills_in_its_defaults(self):
        palettes, sceneries = art_data.read_themes(self.write(
            {'city': dict(GOOD_THEME, scenery={'skyline': True, 'props': ['tents']})}))
        self.assertEqual(palettes['city'], ('#9fd8ff', '#e3f5ff', None, '#8a8f9c', 0.35))
        self.assertEqual(sceneries['city'], dict(art_data.SCENERY_DEFAULTS, skyline=True, props=['tents']))


class ThemesOfTheGameTest(unittest.TestCase):
    def test_every_theme_a_picture_names_exists(self):
        palettes, _ = art_data.load_themes(SOURCE)
        manifest = mf.load(LISTS / 'manifest')
        named = {(f.params['theme'], f.source) for s in manifest.sheets for f in s.frames if 'theme' in f.params}
        self.assertTrue(named)
        for theme, where in sorted(named):
            with self.subTest(where):
                self.assertIn(theme, palettes)

    def test_the_props_a_scenery_may_list_are_the_ones_the_backgrounds_draw(self):
        self.assertEqual(set(art_data.PROPS), set(recipes_scenes.PROPS))

    def test_every_place_theme_has_its_scenery(self):
        # a place without a "scenery" would draw a bare background: say so in its place file
        for path in sorted((SOURCE / 'assets' / 'places').glob('*.json')):
            with self.subTest(path.name):
                self.assertIn('scenery', json.loads(path.read_text(encoding='utf-8'))['theme'])


if __name__ == '__main__':
    unittest.main()
