#!/usr/bin/python3
"""Takes edits made to the places' lines in the committed lists back into the place files.

  take_back.py [--source DIR]

For work from before the place files were the only source (a branch that edited a place's
manifest 5NN_<key>.txt, its rows in 25_parents / 30_map / 60_congratulation_figures /
70_celebration / 80_hints or its section of sounds.txt, rebased over the change that made those
build outputs: keep your side of the conflict, then run this): reads the places' lines still in
the lists back into assets/places/<key>.json (pictures, map_sign, sounds, sounds_note), then
takes them out of the lists (a marker line where they stood) and removes the files the build
writes (place manifests, the map's level and generated tables). What the place files cannot hold
exactly (the length of a heading's rule) is written the build's way. Position, region and theme
are not in the lists and stay as the place files have them.
"""
import argparse
import json
import os
import re
import sys
from pathlib import Path
if __name__ == '__main__' and not __package__:  # run as a file
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
    __package__ = 'tools.places'

from .. import common  # noqa: E402
from ..common import write_atomically  # noqa: E402
from . import generate  # noqa: E402
from . import places as place_files  # noqa: E402


class TakeBackError(Exception):
    pass


def _trim(lines):
    while lines and lines[-1] == '':
        lines = lines[:-1]
    return lines


def _sections(lines, header, boundary):
    """name -> lines under each header line matching `header` (group 1 the name), up to the next
    line matching `boundary` (any section's header) or the end; trailing blank lines left off."""
    out, current = {}, None
    for line in lines:
        if re.match(boundary, line):
            m = re.match(header, line)
            current = m.group(1) if m else None
            if current in out:
                raise TakeBackError(f'{current} has two sections')
            if current is not None:
                out[current] = []
        elif current is not None:
            out[current].append(line)
    return {k: _trim(v) for k, v in out.items()}


def _holds_places(lines, rel):
    """Whether a shared list still holds the places' lines (work from before) or is as committed
    now, with none of them."""
    pattern = next(p for r, _, p, _ in generate.SHARED if r.endswith('/' + rel))
    return any(re.match(pattern, line) for line in lines)


def _one_line(lines, pattern, rel, key):
    """The one line of `key` (group 1), or None when the list holds no place's lines at all."""
    hits = [m for m in (re.match(pattern, line) for line in lines) if m]
    if len(hits) != 1 and (hits or _holds_places(lines, rel)):
        raise TakeBackError(f'{rel}: expected one line for {key} like {pattern}, found {len(hits)}')
    return hits[0].group(1) if hits else None


def taken_fields(source, place):
    """The fields of `place` that the committed lists still hold (a list without the place's
    lines gives nothing)."""
    source = Path(source)

    def lines(rel):
        try:
            return (source / rel).read_text(encoding='utf-8').split('\n')
        except OSError as e:
            raise TakeBackError(f'{rel}: {e}') from None

    m, n, key = 'assets/manifest', place.number, place.key
    fields = {}
    if (source / m / place.manifest_name).exists():
        sheet = lines(f'{m}/{place.manifest_name}')
        fields['sheet'] = sheet[:-1] if sheet and sheet[-1] == '' else sheet
    for field, rel, pattern in [
            ('parents', '25_parents.txt', rf'cmp_parents_place_{key}\.png\s+(\S.*)$'),
            ('party_guest', '70_celebration.txt', rf'cmp_party_guest_{n}\.png  (\S.*)$')]:
        found = _one_line(lines(f'{m}/{rel}'), pattern, rel, key)
        if found is not None:
            fields[field] = found
    map_lines = lines(f'{m}/30_map.txt')
    sign = _one_line(map_lines, rf'cmp_selection_{key}\.png       64x64  place  (.*) number={n}$', '30_map.txt', key)
    glow = _one_line(map_lines, rf'cmp_selection_{key}_glow\.png  64x64  place  (.*) number={n} glow=1$',
                     '30_map.txt', key)
    if sign != glow:
        raise TakeBackError(f'30_map.txt: the plain and glowing signs of {key} differ ({sign!r}, {glow!r})')
    if sign is not None:
        fields['map_sign'] = sign
    congratulations = _sections(lines(f'{m}/60_congratulation_figures.txt'),
                                r'\[(\d\d_[a-z0-9]+)_congratulation-hd\.plist\]', r'\[')
    if key in congratulations:
        fields['congratulation'] = congratulations[key]
    elif congratulations:
        raise TakeBackError(f'60_congratulation_figures.txt: no [{key}_congratulation-hd.plist]')
    hints, mine = [], False
    for line in lines(f'{m}/80_hints.txt'):
        if line.startswith('['):
            mine = re.match(rf'\[scene_{n}_', line) is not None
            if mine and hints:
                hints.append('')
        if mine and line.strip():
            hints.append(line)
    if hints:
        fields['hints'] = hints
    sounds = _sections(lines('assets/sounds/sounds.txt'), r'# ---- (\d\d .*?) -+$', r'# ---- ')
    found = [h for h in sounds if h == key.replace('_', ' ', 1) or h.startswith(key.replace('_', ' ', 1) + ' (')]
    if len(found) > 1 or (not found and any(re.match(r'\d\d ', h) for h in sounds)):
        raise TakeBackError(f'sounds.txt: expected one section "# ---- {key.replace("_", " ", 1)} ...", '
                            f'found {len(found)}')
    if found:
        fields['sounds'] = sounds[found[0]]
        note = re.match(r'\d\d \S+ \((.*)\)$', found[0])
        fields['sounds_note'] = note.group(1) if note else ''
    return fields


def take_back(source):
    """Rewrites the place files whose lines differ in the lists; returns the keys rewritten."""
    changed = []
    for place in place_files.load_places(source):
        f = taken_fields(source, place)
        path = Path(place.source)
        data = json.loads(path.read_text(encoding='utf-8'))
        pictures = dict(data['pictures'], **{k: f[k] for k in PICTURE_FIELDS if k in f})
        if pictures.get('hints') == place_files.default_hints(place.number):
            del pictures['hints']
        new = dict(data, pictures=pictures, **{k: f[k] for k in ('map_sign', 'sounds') if k in f})
        if f.get('sounds_note'):
            new['sounds_note'] = f['sounds_note']
        elif 'sounds_note' in f:
            new.pop('sounds_note', None)
        # the fields in the order the place files keep them
        order = ['key', 'region', 'map_at', 'map_sign', 'theme', 'sounds_note', 'sounds', 'pictures']
        new = {k: new[k] for k in order if k in new} | {k: v for k, v in new.items() if k not in order}
        text = place_files.dump_place(new)
        if text != path.read_text(encoding='utf-8'):
            write_atomically(path, text)
            changed.append(place.key)
    return changed


PICTURE_FIELDS = ('sheet', 'parents', 'party_guest', 'congratulation', 'hints')


def strip(source):
    """Leaves the committed lists as the build wants them: the places' lines out of the shared
    lists (a marker line where they stood), the files the build writes removed. Returns the
    relative paths changed."""
    source = Path(source)
    changed = []
    for rel, _, place_line, ran_to_end in generate.SHARED:
        rel = f'assets/{rel}'
        old = (source / rel).read_text(encoding='utf-8').split('\n')
        hits = [i for i, line in enumerate(old) if re.match(place_line, line)]
        marked = any(line.startswith(generate.MARKER) for line in old)
        if not hits:
            if not marked:
                raise TakeBackError(f'{rel}: neither the places\' lines nor the line "{generate.MARKER} ..." '
                                    'where they go')
            continue
        marker = [] if marked else [MARKER_LINE]
        if ran_to_end:
            # every section from the first place's on is a place's: a shared one would be lost
            boundary = r'# ---- ' if rel.endswith('sounds.txt') else r'\['
            for line in old[hits[0]:]:
                if re.match(boundary, line) and not re.match(place_line, line):
                    raise TakeBackError(f'{rel}: "{line}" is not a place\'s section but stands among them; '
                                        'move it before the places\' sections')
            new = old[:hits[0]] + marker + ['']
        else:
            if hits[-1] - hits[0] + 1 != len(hits):
                raise TakeBackError(f'{rel}: the place lines ({place_line}) must stand together')
            new = old[:hits[0]] + marker + old[hits[-1] + 1:]
        write_atomically(source / rel, '\n'.join(new))
        changed.append(rel)
    for rel in generate.committed_outputs(source):
        (source / rel).unlink()
        changed.append(rel)
    return changed


MARKER_LINE = (f"{generate.MARKER}: each place's lines go here, written in by the build from its file "
               "assets/places/<key>.json")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--source', default=os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
    args = ap.parse_args()
    try:
        for key in take_back(args.source):
            print(f'places: took the lists\' lines back into assets/places/{key}.json')
        for rel in strip(args.source):
            print(f'places: {rel}: the places\' lines left it (the build writes them in)'
                  if (Path(args.source) / rel).exists() else f'places: removed {rel} (the build writes it)')
    except (place_files.PlaceError, generate.GenerateError, TakeBackError) as e:
        common.fail('places', str(e))


if __name__ == '__main__':
    main()
