#!/usr/bin/python3
"""Assembles, for the build, every list the asset tools read, with the places' lines written in.

  generate.py --out DIR [--source DIR]

From assets/places/*.json (tools/places/places.py) and the committed lists it writes, under DIR
(laid out as under assets/):
  manifest/5NN_<key>.txt             each place's own sheets (pictures.sheet)
  manifest/25_parents.txt            the place pictures of the parents' corner
  manifest/30_map.txt                the map signs, plain and glowing
  manifest/60_congratulation_figures.txt  the congratulation sheets
  manifest/70_celebration.txt        the party guests
  manifest/80_hints.txt              the hint sheets
  sounds/sounds.txt                  the places' sections of the sound list
  levels/level_00_selection.plhs and map/*.plist (tools/level/map_level.py)
and every other manifest, level document and map table as committed. In the shared lists the
places' lines replace the one marker line ("#@places ..."); the lines round it stay as written,
and a place's line written into a committed list is refused (it belongs in its place file).
Only files whose text changes are written, files no list names any more are removed, and
DIR/<folder>.sha256 (sha256sum's format) changes only when its folder does, so the stages that
read one folder run again only when it changed. The build runs this (assets/cmake/places.cmake)
into build/asset-lists/.
"""
import argparse
import hashlib
import os
import re
import sys
import tempfile
from pathlib import Path
if __name__ == '__main__' and not __package__:  # run as a file
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
    __package__ = 'tools.places'

from .. import common  # noqa: E402
from ..common import write_atomically  # noqa: E402
from . import places as place_files  # noqa: E402

SOUND_HEADING_WIDTH = 93  # "# ---- 01 race ------...": the sound list's section rule
PLACE_SOUND_HEADING = r'# ---- \d\d '
CONGRATULATION_SHEET = r'\[\d\d_[a-z0-9]+_congratulation-hd\.plist\]'
HINT_SHEET = r'\[scene_\d+_(\w+_)?path-hd\.plist '
MARKER = '#@places'  # the line of a shared list where the places' lines go


class GenerateError(Exception):
    pass


def sections(blocks):
    """Blocks of lines, one blank line between them."""
    out = []
    for block in blocks:
        if out:
            out.append('')
        out += block
    return out


def parents_lines(places):
    return [f'{"cmp_parents_place_" + p.key + ".png":<34}  {p.pictures["parents"]}' for p in places]


def map_sign_lines(places):
    out = []
    for p in places:
        recipe = f'64x64  place  {p.map_sign} number={p.number}'
        out.append(f'cmp_selection_{p.key}.png       {recipe}')
        out.append(f'cmp_selection_{p.key}_glow.png  {recipe} glow=1')
    return out


def party_guest_lines(places):
    return [f'cmp_party_guest_{p.number}.png  {p.pictures["party_guest"]}' for p in places]


def congratulation_lines(places):
    return sections([[f'[{p.key}_congratulation-hd.plist]'] + p.pictures['congratulation'] for p in places])


def hint_lines(places):
    return sections([p.hints for p in places])


def sound_lines(places):
    def heading(p):
        return f'# ---- {p.sounds_heading} '.ljust(SOUND_HEADING_WIDTH, '-')
    return sections([[heading(p)] + p.sounds for p in places])


# The shared lists the places' lines go into: (path under assets/, the places' lines, a place's
# line (a pattern), whether the places' part ran to the end of the list before it had a marker).
SHARED = [
    ('manifest/25_parents.txt', parents_lines, r'cmp_parents_place_', False),
    ('manifest/30_map.txt', map_sign_lines, r'cmp_selection_\d+_', False),
    ('manifest/60_congratulation_figures.txt', congratulation_lines, CONGRATULATION_SHEET, True),
    ('manifest/70_celebration.txt', party_guest_lines, r'cmp_party_guest_\d+\.png', False),
    ('manifest/80_hints.txt', hint_lines, HINT_SHEET, True),
    ('sounds/sounds.txt', sound_lines, PLACE_SOUND_HEADING, True),
]


def fill(text, lines, place_line, where):
    """`text` with its marker line replaced by `lines`; refuses a list without exactly one marker
    and one that holds a place's line itself."""
    old = text.split('\n')
    at = [i for i, line in enumerate(old) if line.startswith(MARKER)]
    if len(at) != 1:
        raise GenerateError(f'{where}: expected one line "{MARKER} ..." where the places\' lines go, found {len(at)}')
    for line in old:
        if re.match(place_line, line):
            raise GenerateError(f'{where}: "{line}" is a place\'s line; it belongs in the place\'s file '
                                '(assets/places/<key>.json), where the build takes it from')
    return '\n'.join(old[:at[0]] + lines + old[at[0] + 1:])


def list_outputs(source, places):
    """(path relative to the source, text) of every manifest and sound list the places feed."""
    source = Path(source)

    def read(rel):
        try:
            return (source / rel).read_text(encoding='utf-8')
        except OSError as e:
            raise GenerateError(f'{rel}: {e}') from None

    out = [(f'assets/manifest/{p.manifest_name}', '\n'.join(p.pictures['sheet']) + '\n') for p in places]
    for rel, make, place_line, _ in SHARED:
        rel = f'assets/{rel}'
        out.append((rel, fill(read(rel), make(places), place_line, rel)))
    return out


def map_outputs(source):
    """(relative path, text) of the map level and its tables."""
    from ..level import map_level
    source = Path(source)
    layout = map_level.load(source / 'assets' / 'map' / 'map_layout.json', place_files.places_dir(source))
    with tempfile.TemporaryDirectory() as tmp:
        map_level.build(layout).write(os.path.join(tmp, 'level_00_selection.plhs'))
        map_level.tables(layout, os.path.join(tmp, 'tables'))
        out = [('assets/levels/level_00_selection.plhs',
                Path(tmp, 'level_00_selection.plhs').read_text(encoding='utf-8'))]
        for name in sorted(os.listdir(os.path.join(tmp, 'tables'))):
            out.append((f'assets/map/{name}', Path(tmp, 'tables', name).read_text(encoding='utf-8')))
    return out


def outputs(source):
    """(path relative to the source, as under assets/, text) of every list the place files feed."""
    places = place_files.load_places(source)
    return list_outputs(source, places) + map_outputs(source)


def committed_outputs(source, generated=None):
    """Files committed under assets/ that the build writes: place manifests (5NN_<key>.txt), the
    map's level and generated tables. The build refuses them: their text would be overridden."""
    source = Path(source)
    names = generated if generated is not None else [rel for rel, _ in map_outputs(source)]
    shared = {f'assets/{rel}' for rel, _, _, _ in SHARED}
    found = {rel for rel in names if rel not in shared and (source / rel).exists()}
    found |= {f'assets/manifest/{f.name}' for f in (source / 'assets' / 'manifest').glob('5[0-9][0-9]_*.txt')}
    return sorted(found)


# What the build assembles: (folder under assets/ and under --out, the committed files it takes).
ASSEMBLED = [('manifest', '*.txt'), ('sounds', 'sounds.txt'), ('levels', 'level_*.plhs'), ('map', '*.plist')]


def assembled(source):
    """{folder: {file name: text}} of every list the asset tools read."""
    source = Path(source)
    made = outputs(source)
    left = committed_outputs(source, [rel for rel, _ in made])
    if left:
        raise GenerateError(', '.join(left) + ': the build writes these from the place files; take edits made to '
                            'them back into assets/places/ with python3 tools/places/take_back.py (it also '
                            'removes them), or git rm them')
    out = {}
    for folder, pattern in ASSEMBLED:
        committed = sorted((source / 'assets' / folder).glob(pattern))
        out[folder] = {f.name: f.read_text(encoding='utf-8') for f in committed}
    for rel, text in made:
        folder, name = Path(rel).relative_to('assets').parts
        out[folder][name] = text
    return out


def assemble(source, out):
    """Writes the assembled lists under `out`; returns the relative paths written or removed."""
    out = Path(out)
    changed = []
    for folder, files in assembled(source).items():
        target = out / folder
        target.mkdir(parents=True, exist_ok=True)
        for name, text in files.items():
            path = target / name
            if not path.exists() or path.read_text(encoding='utf-8') != text:
                write_atomically(path, text)
                changed.append(f'{folder}/{name}')
        for path in sorted(target.iterdir()):
            if path.name not in files:
                path.unlink()
                changed.append(f'{folder}/{path.name}')
        digest = ''.join(f'{hashlib.sha256(files[n].encode("utf-8")).hexdigest()}  {n}\n' for n in sorted(files))
        path = out / f'{folder}.sha256'
        if not path.exists() or path.read_text(encoding='utf-8') != digest:
            write_atomically(path, digest)
    return changed


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--source', default=os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
    ap.add_argument('--out', help='the folder to assemble the lists in (the build uses build/asset-lists)')
    args = ap.parse_args()
    if not args.out:
        common.fail('places', 'the lists are build outputs: scripts/build assembles them into build/asset-lists/; '
                    'give --out DIR to write them elsewhere')
    try:
        changed = assemble(args.source, args.out)
    except (place_files.PlaceError, GenerateError) as e:
        common.fail('places', str(e))
    if changed:
        print(f'places: {len(changed)} lists assembled into {args.out}: ' + ', '.join(changed[:6])
              + (', ...' if len(changed) > 6 else ''))


if __name__ == '__main__':
    main()
