"""The place files: the lists the build assembles hold the places' lines from the place files and
nothing of a place is committed elsewhere, a new place needs only its own file, and a damaged
place file is refused with its name and the reason."""
import contextlib
import io
import json
import os
import re
import shutil
import sys
import tempfile
import unittest
from pathlib import Path

SOURCE = os.environ.get('MZ_SOURCE_DIR', os.path.join(os.path.dirname(__file__), '..', '..', '..'))
LISTS = os.environ.get('MZ_LISTS_DIR', os.path.join(SOURCE, 'build', 'asset-lists'))
sys.path.insert(0, SOURCE)  # the tools are imported as the package they are
from tools.places import generate  # noqa: E402
from tools.places import places as place_files  # noqa: E402
from tools.places import take_back  # noqa: E402

# What generate.py reads, copied into a scratch tree for the cases that change it.
TREE = ['assets/places', 'assets/manifest', 'assets/sounds/sounds.txt', 'assets/map', 'assets/levels']


def scratch_tree(tmp):
    for rel in TREE:
        src, dst = Path(SOURCE, rel), Path(tmp, rel)
        dst.parent.mkdir(parents=True, exist_ok=True)
        if src.is_dir():
            shutil.copytree(src, dst)
        else:
            shutil.copy(src, dst)
    return Path(tmp)


def place_json(key='20_ant'):
    return json.loads(Path(SOURCE, 'assets', 'places', f'{key}.json').read_text(encoding='utf-8'))


def old_form(tree):
    """The tree as it was committed before the places' lines became build outputs: every list the
    build assembles written back under assets/ (work from then, rebased)."""
    for folder, files in generate.assembled(tree).items():
        for name, text in files.items():
            (tree / 'assets' / folder / name).write_text(text, encoding='utf-8')
    return tree


class CommittedLists(unittest.TestCase):
    def test_nothing_of_a_place_is_committed_outside_its_file(self):
        self.assertEqual(generate.committed_outputs(SOURCE), [], 'the build writes these: git rm them')
        for rel, _, place_line, _ in generate.SHARED:
            with self.subTest(rel):
                lines = Path(SOURCE, 'assets', rel).read_text(encoding='utf-8').split('\n')
                self.assertEqual([line for line in lines if re.match(place_line, line)], [],
                                 'a place\'s lines go into its file assets/places/<key>.json')
                self.assertEqual(sum(line.startswith(generate.MARKER) for line in lines), 1)

    def test_every_place_has_one_file_and_its_region_holds_it(self):
        places = place_files.load_places(SOURCE)
        self.assertEqual([p.number for p in places], list(range(1, len(places) + 1)), 'numbers without gaps')
        regions = place_files.REGIONS
        for k in regions:
            with self.subTest(region=k):
                self.assertTrue(any(p.region == k for p in places), f'region {k} has no place')


class AssembledLists(unittest.TestCase):
    """The build's lists (what the asset stages read) are what the place files give, and the
    digests the stages depend on change only with their folder."""

    def test_the_builds_lists_are_what_the_generator_writes(self):
        for folder, files in generate.assembled(SOURCE).items():
            with self.subTest(folder):
                built = Path(LISTS, folder)
                self.assertEqual(sorted(p.name for p in built.iterdir()), sorted(files),
                                 f'{built}: not the files the generator assembles (rebuild)')
                for name, text in files.items():
                    self.assertEqual((built / name).read_text(encoding='utf-8'), text,
                                     f'{built / name} is stale: the build did not assemble it again')

    def test_a_change_touches_only_its_folders(self):
        with tempfile.TemporaryDirectory() as tmp:
            tree = scratch_tree(Path(tmp, 'src'))
            out = Path(tmp, 'lists')
            self.assertTrue(generate.assemble(tree, out))
            digests = {f: (out / f'{f}.sha256').read_text(encoding='utf-8') for f, _ in generate.ASSEMBLED}
            self.assertEqual(generate.assemble(tree, out), [], 'a second run writes nothing')
            ant = place_json('20_ant')
            ant['sounds'] = ant['sounds'] + ['sfx_scene_20_ant_extra.mp3  pop f=400']
            (tree / 'assets' / 'places' / '20_ant.json').write_text(json.dumps(ant), encoding='utf-8')
            self.assertEqual(generate.assemble(tree, out), ['sounds/sounds.txt'])
            changed = [f for f in digests if (out / f'{f}.sha256').read_text(encoding='utf-8') != digests[f]]
            self.assertEqual(changed, ['sounds'], 'only the sound stage runs again')
            (tree / 'assets' / 'places' / '19_food.json').unlink()
            removed = generate.assemble(tree, out)
            self.assertIn('manifest/519_19_food.txt', removed)
            self.assertFalse((out / 'manifest' / '519_19_food.txt').exists(), 'a removed place is not drawn')


class NewPlace(unittest.TestCase):
    """A new place (the next number) is one new file: every list that names the places gains its
    lines, and no other place's line changes."""

    def test_a_new_place_file_appears_in_every_list(self):
        with tempfile.TemporaryDirectory() as tmp:
            tree = scratch_tree(tmp)
            before = dict(generate.outputs(tree))
            known = place_files.load_places(tree)
            n = max(p.number for p in known) + 1
            while n + place_files.TAG_OFFSET in place_files.RESERVED_TAGS:  # (22 would be the roadblocks' tag)
                n += 1
            name = 'kite' if all(p.name != 'kite' for p in known) else f'kite{n}'
            key = f'{n:02d}_{name}'
            new = place_json('20_ant')
            new.pop('sounds_note')
            new.update(key=key, region=4, map_at=[2160, 150], map_sign='emblem=animal e.species=bird',
                       sounds=[f'sfx_scene_{n}_kite_wind.mp3  whoosh dur=0.8 from=200 to=900'])
            new['theme'] = dict(new['theme'], name=name)
            new['pictures'] = {'sheet': [f'[scene_{key}-hd.plist]', f'cmp_{name}.png  40x40  library  picture=kite'],
                               'parents': '42x42  library  picture=kite', 'party_guest': '38x38  library  picture=kite',
                               'congratulation': [f'cmp_scene_{n}_congratulation.png  200x150  library  picture=kite']}
            (tree / 'assets' / 'places' / f'{key}.json').write_text(json.dumps(new), encoding='utf-8')
            after = dict(generate.outputs(tree))

            expected = {
                f'assets/manifest/5{n:02d}_{key}.txt': [f'cmp_{name}.png  40x40  library  picture=kite'],
                'assets/manifest/30_map.txt': [
                    f'cmp_selection_{key}.png       64x64  place  emblem=animal e.species=bird number={n}',
                    f'cmp_selection_{key}_glow.png  64x64  place  emblem=animal e.species=bird number={n} glow=1'],
                'assets/manifest/25_parents.txt': [f'cmp_parents_place_{key}.png'],
                'assets/manifest/70_celebration.txt': [f'cmp_party_guest_{n}.png  38x38  library  picture=kite'],
                'assets/manifest/60_congratulation_figures.txt': [f'[{key}_congratulation-hd.plist]'],
                'assets/manifest/80_hints.txt': [f'[scene_{n}_path-hd.plist pieces=cmp_scene_{n}_path size=16x16]'],
                'assets/sounds/sounds.txt': [f'# ---- {n} {name} ---', f'sfx_scene_{n}_kite_wind.mp3  whoosh'],
                'assets/map/SceneSelectionMenuPositionFull.plist': [f'<key>{key}</key>'],
                'assets/map/SceneExitPosition.plist': [f'<key>{key}</key>'],
                'assets/map/SceneSelectionRegions.plist': [f'<string>{key}</string>'],
                'assets/levels/level_00_selection.plhs': [f'cmp_selection_entrance_{key}'],
            }
            for rel, wanted in expected.items():
                with self.subTest(rel):
                    for text in wanted:
                        self.assertIn(text, after[rel])
                    # (the level document numbers its objects, so a new entrance renumbers those after it)
                    if rel in before and not rel.endswith('.plhs'):
                        old = [line for line in before[rel].split('\n') if line.strip()]
                        self.assertTrue(is_subsequence(old, after[rel].split('\n')),
                                        f'{rel}: another place\'s line changed')
            regions = after['assets/map/SceneSelectionRegions.plist']
            map_4 = regions[regions.index('<key>map_4</key>'):]
            self.assertIn(key, map_4.split('</array>')[0], 'the new place opens the last roadblock')
            level = after['assets/levels/level_00_selection.plhs']
            entrance = level[level.index(f'cmp_selection_entrance_{key}'):]
            self.assertRegex(entrance[:600], rf'name="tag"[^>]*value="{n + place_files.TAG_OFFSET}"',
                             'its tag is 7 + its number')


class TakeBack(unittest.TestCase):
    """Edits made to the places' lines in the committed lists (work from before the place files
    were their only source) go back into the place files, after which the committed lists hold
    nothing of a place and the build assembles the edited lines."""

    # file, the line to edit (a pattern matched from its start), what to do to it; the lines are
    # found as they are today, so the case keeps working while the art changes
    EDITS = [
        ('assets/manifest/506_06_snail.txt', r'\[scene_06_snail-hd\.plist\]',
         lambda line: line + '\ncmp_snail_bar.png  20x80  blob'),
        ('assets/manifest/30_map.txt', r'cmp_selection_12_waterfall(_glow)?\.png ',
         lambda line: line.replace(' number=12', ' e.acorn=1 number=12')),
        ('assets/manifest/25_parents.txt', r'cmp_parents_place_12_waterfall\.png ', lambda line: line + ' flip=x'),
        ('assets/manifest/70_celebration.txt', r'cmp_party_guest_12\.png ', lambda line: line + ' acorn=1'),
        ('assets/manifest/60_congratulation_figures.txt', r'cmp_scene_12_congratulation_\w+_body\.png ',
         lambda line: line + ' acorn=1'),
        ('assets/manifest/80_hints.txt', r'\[scene_6_path-hd\.plist ',
         lambda line: line + '\ncmp_scene_6_path_3.png  16x16  hintpiece'),
        ('assets/sounds/sounds.txt', r'# ---- 12 waterfall ',
         lambda line: '# ---- 12 waterfall (squirrel) ' + line[20:]),
        ('assets/sounds/sounds.txt', r'sfx_scene_12_waterfall_squirrel\.mp3 ', lambda line: line + ' seed=2'),
    ]

    def edit(self, tree, rel, pattern, change):
        path = tree / rel
        lines = path.read_text(encoding='utf-8').split('\n')
        hits = [i for i, line in enumerate(lines) if re.match(pattern, line)]
        self.assertTrue(hits, f'{rel}: no line like {pattern}')
        for i in hits:
            lines[i] = change(lines[i])
        path.write_text('\n'.join(lines), encoding='utf-8')

    def test_edited_lines_go_back_into_the_place_files(self):
        with tempfile.TemporaryDirectory() as tmp:
            tree = old_form(scratch_tree(tmp))
            for rel, pattern, change in self.EDITS:
                self.edit(tree, rel, pattern, change)
            edited = {rel: (tree / rel).read_text(encoding='utf-8') for rel, _, _ in self.EDITS}
            self.assertEqual(sorted(take_back.take_back(tree)), ['06_snail', '12_waterfall'])
            take_back.strip(tree)
            self.assertEqual(generate.committed_outputs(tree), [])
            # the longer heading gets its rule cut back to the list's width; nothing else changes
            sounds = 'assets/sounds/sounds.txt'
            heading = '# ---- 12 waterfall (squirrel) '
            edited[sounds] = re.sub(re.escape(heading) + '-+', heading + '-' * (93 - len(heading)), edited[sounds])
            built = generate.assembled(tree)
            for rel, text in edited.items():
                folder, name = Path(rel).relative_to('assets').parts
                self.assertEqual(built[folder][name], text, rel)
            frog = json.loads((tree / 'assets' / 'places' / '12_waterfall.json').read_text(encoding='utf-8'))
            self.assertTrue(frog['map_sign'].endswith(' e.acorn=1'), frog['map_sign'])
            self.assertEqual(frog['sounds_note'], 'squirrel')
            self.assertEqual(take_back.take_back(tree), [], 'a second run changes nothing')
            self.assertEqual(take_back.strip(tree), [])

    def test_the_lists_taken_back_are_the_committed_ones(self):
        with tempfile.TemporaryDirectory() as tmp:
            tree = old_form(scratch_tree(tmp))
            self.assertEqual(take_back.take_back(tree), [], 'unedited lists change no place file')
            take_back.strip(tree)
            for rel in ['assets/manifest', 'assets/sounds/sounds.txt', 'assets/map', 'assets/levels']:
                with self.subTest(rel):
                    if Path(SOURCE, rel).is_dir():
                        self.assertEqual(sorted(f.name for f in (tree / rel).iterdir()),
                                         sorted(f.name for f in Path(SOURCE, rel).iterdir()))
                    else:
                        self.assertEqual((tree / rel).read_text(encoding='utf-8'),
                                         Path(SOURCE, rel).read_text(encoding='utf-8'))

    def test_lines_the_place_files_cannot_say_are_refused(self):
        cases = [
            ('a plain sign unlike its glowing one', 'assets/manifest/30_map.txt', r'cmp_selection_02_dig\.png ',
             lambda line: line.replace(' number=2', ' e.tail=1 number=2'), 'signs of 02_dig differ'),
            ('a place without its guest', 'assets/manifest/70_celebration.txt', r'cmp_party_guest_2\.png ',
             lambda line: line.replace('guest_2', 'guest_two'), 'expected one line for 02_dig'),
        ]
        for what, rel, pattern, change, words in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as tmp:
                tree = old_form(scratch_tree(tmp))
                self.edit(tree, rel, pattern, change)
                with self.assertRaisesRegex(take_back.TakeBackError, words):
                    take_back.take_back(tree)


def is_subsequence(part, whole):
    it = iter(whole)
    return all(any(x == y for y in it) for x in part)


class DamagedPlaceFile(unittest.TestCase):
    """Each damage is refused, naming the file and what is wrong, before anything is written."""

    CASES = [
        # what, change to 20_ant.json's data (or raw text), expected words in the message
        ('not JSON', '{"key": "20_ant",', '20_ant.json'),
        ('key unlike NN_name', {'key': 'ant'}, 'NN_name'),
        ('file not named after its key', {'key': '21_ant'}, 'named after its key'),
        ('region off the map', {'region': 5}, 'region must be one of'),
        ('entrance without a position', {'map_at': [2224]}, 'map_at'),
        ('theme colour not a colour', {'theme': {'name': 'ant', 'sky_top': 'blue', 'sky_bottom': '#ffffff',
                                                 'ground': None, 'wall': '#000000', 'horizon': 0.2}}, 'sky_top'),
        ('horizon outside the picture', {'theme': {'name': 'ant', 'sky_top': '#ffffff', 'sky_bottom': '#ffffff',
                                                   'ground': None, 'wall': '#000000', 'horizon': 3}}, 'horizon'),
        ('sheet lines not a list', {'pictures': {'sheet': 'cmp_ant.png 10x10 blob', 'congratulation': [],
                                                 'parents': 'x', 'party_guest': 'x'}}, 'pictures.sheet'),
        ('a line break inside a sound line', {'sounds': ['a.mp3 pop\nb.mp3 pop']}, 'sounds'),
        ('a field nobody reads', {'musik': 'x.mp3'}, 'unknown fields musik'),
        ('a picture in a theme the place does not have',
         {'pictures': dict(place_json()['pictures'], sheet=['[s-hd.plist]', 'bg.png  480x320  background  theme=dgi'])},
         'theme=dgi is not one of the place\'s themes (ant)'),
    ]

    def test_damaged_files_are_refused_with_their_reason(self):
        for what, change, words in self.CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as tmp:
                tree = scratch_tree(tmp)
                path = tree / 'assets' / 'places' / '20_ant.json'
                if isinstance(change, str):
                    path.write_text(change, encoding='utf-8')
                else:
                    path.write_text(json.dumps(dict(place_json(), **change)), encoding='utf-8')
                with self.assertRaises(place_files.PlaceError) as caught:
                    generate.outputs(tree)
                self.assertIn(words, str(caught.exception))
                self.assertIn('20_ant', str(caught.exception))

    def test_two_places_with_one_number_are_refused(self):
        with tempfile.TemporaryDirectory() as tmp:
            tree = scratch_tree(tmp)
            twin = dict(place_json(), key='20_bee', theme=dict(place_json()['theme'], name='bee'))
            twin['pictures'] = dict(twin['pictures'], sheet=['[scene_20_bee-hd.plist]'])
            (tree / 'assets' / 'places' / '20_bee.json').write_text(json.dumps(twin), encoding='utf-8')
            with self.assertRaisesRegex(place_files.PlaceError, 'same number'):
                generate.outputs(tree)

    def test_an_entrance_outside_its_region_is_refused(self):
        with tempfile.TemporaryDirectory() as tmp:
            tree = scratch_tree(tmp)
            path = tree / 'assets' / 'places' / '20_ant.json'
            path.write_text(json.dumps(dict(place_json(), region=3)), encoding='utf-8')
            err = io.StringIO()
            with self.assertRaises(SystemExit), contextlib.redirect_stderr(err):  # map_level stops
                generate.outputs(tree)
            self.assertIn('20_ant: its entrance at x 2224 lies in region 4, not 3', err.getvalue())

    def test_a_place_line_or_a_lost_marker_in_a_committed_list_is_refused(self):
        marker = re.compile(r'^#@places[^\n]*$', re.M)
        cases = [
            # what, list, change to its text, expected words
            ('a place\'s line by hand', 'assets/manifest/25_parents.txt',
             lambda t: t + 'cmp_parents_place_21_kite.png  42x42  library  picture=kite\n', "is a place's line"),
            ('a place\'s section by hand', 'assets/sounds/sounds.txt',
             lambda t: t + '\n# ---- 21 kite ----\nsfx_scene_21_kite_wind.mp3  whoosh dur=0.8\n', "is a place's line"),
            ('no marker', 'assets/manifest/70_celebration.txt', lambda t: marker.sub('', t), 'found 0'),
            ('two markers', 'assets/manifest/80_hints.txt', lambda t: t + '\n#@places again\n', 'found 2'),
        ]
        for what, rel, change, words in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as tmp:
                tree = scratch_tree(tmp)
                path = tree / rel
                path.write_text(change(path.read_text(encoding='utf-8')), encoding='utf-8')
                with self.assertRaisesRegex(generate.GenerateError, words):
                    generate.outputs(tree)

    def test_a_committed_copy_of_what_the_build_writes_is_refused(self):
        # e.g. a place manifest or the map level brought back by a rebase: its text would be
        # overridden without a word
        for rel in ['assets/manifest/506_06_snail.txt', 'assets/levels/level_00_selection.plhs',
                    'assets/map/SceneSelectionRegions.plist']:
            with self.subTest(rel), tempfile.TemporaryDirectory() as tmp:
                tree = scratch_tree(tmp)
                (tree / rel).write_text('edited by hand\n', encoding='utf-8')
                with self.assertRaisesRegex(generate.GenerateError, re.escape(rel) + '.*take_back'):
                    generate.assembled(tree)

    def test_a_shared_section_after_the_places_is_refused_when_taking_back(self):
        cases = [
            ('assets/manifest/60_congratulation_figures.txt', '\n[shared_glow-hd.plist]\ncmp_glow.png  10x10  blob\n'),
            ('assets/manifest/80_hints.txt', '\n[scene_selection_path-hd.plist pieces=x size=16x16]\n'),
            ('assets/sounds/sounds.txt', '\n# ---- title ----\nsfx_title_extra.mp3  pop f=400\n'),
        ]
        for rel, tail in cases:
            with self.subTest(rel), tempfile.TemporaryDirectory() as tmp:
                tree = old_form(scratch_tree(tmp))
                path = tree / rel
                path.write_text(path.read_text(encoding='utf-8') + tail, encoding='utf-8')
                with self.assertRaisesRegex(take_back.TakeBackError, "is not a place's section"):
                    take_back.strip(tree)


if __name__ == '__main__':
    unittest.main()
