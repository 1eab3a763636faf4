#!/usr/bin/python3
"""Writes everything the place files describe into the committed lists that name the places.

  generate.py [--source DIR] [--check]
  generate.py [--source DIR] --out DIR

From assets/places/*.json (tools/places/places.py) it writes:
  assets/manifest/5NN_<key>.txt              each place's own sheets (pictures.sheet)
  assets/manifest/25_parents.txt             the place pictures of the parents' corner
  assets/manifest/30_map.txt                 the map signs, plain and glowing
  assets/manifest/60_congratulation_figures.txt  the congratulation sheets
  assets/manifest/70_celebration.txt         the party guests
  assets/manifest/80_hints.txt               the hint sheets
  assets/sounds/sounds.txt                   the places' sections of the sound list
  assets/levels/level_00_selection.plhs and assets/map/*.plist (tools/level/map_level.py)
In the shared files only the places' lines are rewritten; the lines round them stay as written.
--check writes nothing and fails, naming the files, when a committed file is not what the place
files give.
--out assembles, for the build, every list the asset tools read into DIR (manifest/, sounds/,
levels/, map/, laid out as under assets/): the committed lists as they are, the places' parts
written in. Only files whose text changes are written, files no list names any more are removed,
and DIR/<folder>.sha256 (sha256sum's format) changes only when its folder does, so the stages
that read one folder run again only when it changed.
"""
import hashlib
import argparse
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


class GenerateError(Exception):
    pass


def splice_run(text, pattern, lines, where):
    """Replaces the one run of consecutive lines matching `pattern` with `lines`."""
    old = text.split('\n')
    hits = [i for i, line in enumerate(old) if re.match(pattern, line)]
    if not hits:
        raise GenerateError(f'{where}: no place lines ({pattern}) to replace')
    first, last = hits[0], hits[-1]
    if last - first + 1 != len(hits):
        raise GenerateError(f'{where}: the place lines ({pattern}) must stand together')
    return '\n'.join(old[:first] + lines + old[last + 1:])


def replace_tail(text, pattern, lines, where, boundary, allowed):
    """Replaces everything from the first line matching `pattern` to the end with `lines`. Every
    section header there (`boundary`) must be a place's (`allowed`): a shared section after the
    places' would otherwise be dropped."""
    old = text.split('\n')
    for i, line in enumerate(old):
        if re.match(pattern, line):
            for later in old[i:]:
                if re.match(boundary, later) and not re.match(allowed, later):
                    raise GenerateError(f'{where}: "{later}" is not a place\'s section but stands among them; '
                                        'move it before the places\' sections')
            return '\n'.join(old[:i] + lines + [''])
    raise GenerateError(f'{where}: no line matching {pattern} where the places begin')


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


def list_outputs(source, places):
    """(path relative to the source, new text) of every manifest and sound list the places feed."""
    source = Path(source)
    manifest = 'assets/manifest'

    def read(rel):
        try:
            return (source / rel).read_text(encoding='utf-8')
        except OSError as e:
            raise GenerateError(f'{rel}: {e}') from None

    out = [(f'{manifest}/{p.manifest_name}', '\n'.join(p.pictures['sheet']) + '\n') for p in places]
    shared = [
        ('25_parents.txt', lambda t, w: splice_run(t, r'cmp_parents_place_', parents_lines(places), w)),
        ('30_map.txt', lambda t, w: splice_run(t, r'cmp_selection_\d+_', map_sign_lines(places), w)),
        ('60_congratulation_figures.txt',
         lambda t, w: replace_tail(t, CONGRATULATION_SHEET, congratulation_lines(places), w, r'\[',
                                   CONGRATULATION_SHEET)),
        ('70_celebration.txt', lambda t, w: splice_run(t, r'cmp_party_guest_\d+\.png', party_guest_lines(places), w)),
        ('80_hints.txt', lambda t, w: replace_tail(t, r'\[', hint_lines(places), w, r'\[', HINT_SHEET)),
    ]
    for name, make in shared:
        rel = f'{manifest}/{name}'
        out.append((rel, make(read(rel), rel)))
    rel = 'assets/sounds/sounds.txt'
    out.append((rel, replace_tail(read(rel), PLACE_SOUND_HEADING, sound_lines(places), rel, r'# ---- ',
                                  PLACE_SOUND_HEADING)))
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
    places = place_files.load_places(source)
    return list_outputs(source, places) + map_outputs(source)


def orphans(source):
    """Place manifests (5NN_<key>.txt) without a place file, e.g. left by a removed place."""
    wanted = {p.manifest_name for p in place_files.load_places(source)}
    folder = Path(source) / 'assets' / 'manifest'
    return sorted(f'assets/manifest/{f.name}' for f in folder.glob('5[0-9][0-9]_*.txt') if f.name not in wanted)


def stale(source):
    """The relative paths whose committed text is not what the place files give, and place
    manifests no place file names."""
    out = orphans(source)
    for rel, text in outputs(source):
        path = Path(source) / rel
        if not path.exists() or path.read_text(encoding='utf-8') != text:
            out.append(rel)
    return out


def write_all(source):
    """Writes every list that is not what the place files give; returns their relative paths."""
    written = []
    for rel, text in outputs(source):
        path = Path(source) / rel
        if not path.exists() or path.read_text(encoding='utf-8') != text:
            write_atomically(path, text)
            written.append(rel)
    return written


# What the build assembles: (folder under assets/ and under --out, the committed files it takes).
ASSEMBLED = [('manifest', '*.txt'), ('sounds', 'sounds.txt'), ('levels', 'level_*.plhs'), ('map', '*.plist')]


def assembled(source):
    """{folder: {file name: text}} of every list the asset tools read."""
    source = Path(source)
    out = {}
    for folder, pattern in ASSEMBLED:
        committed = sorted((source / 'assets' / folder).glob(pattern))
        out[folder] = {f.name: f.read_text(encoding='utf-8') for f in committed}
    for rel, text in outputs(source):
        folder, name = Path(rel).relative_to('assets').parts
        out[folder][name] = text
    for stale_name in orphans(source):  # a removed place's manifest is not the build's any more
        out['manifest'].pop(Path(stale_name).name, None)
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
    ap.add_argument('--check', action='store_true')
    ap.add_argument('--out', help='assemble the lists for the build into this folder')
    args = ap.parse_args()
    try:
        if args.out:
            changed = assemble(args.source, args.out)
            if changed:
                print(f'places: {len(changed)} lists assembled into {args.out}: ' + ', '.join(changed[:6])
                      + (', ...' if len(changed) > 6 else ''))
            return
        if args.check:
            old = stale(args.source)
            if old:
                common.fail('places', 'not what the place files give (edit assets/places/<key>.json, then run '
                            'tools/places/generate.py): ' + ', '.join(old))
            return
        for rel in write_all(args.source):
            print(f'places: wrote {rel}')
        left = orphans(args.source)
        if left:
            common.fail('places', 'no place file for ' + ', '.join(left) + ': git rm them, or bring back the '
                        'place file')
    except (place_files.PlaceError, GenerateError) as e:
        common.fail('places', str(e))


if __name__ == '__main__':
    main()
