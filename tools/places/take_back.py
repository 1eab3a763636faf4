#!/usr/bin/python3
"""Takes edits made to the places' lines in the generated lists back into the place files.

  take_back.py [--source DIR]

For work that edited a place's lines where generate.py writes them (its manifest 5NN_<key>.txt,
its rows in 25_parents / 30_map / 60_congratulation_figures / 70_celebration / 80_hints, its
section of sounds.txt), e.g. a branch rebased over the change that made the place files the
source: reads those lines back into assets/places/<key>.json (pictures, map_sign, sounds,
sounds_note), then writes the lists from the place files again (which only changes what they
cannot hold exactly, such as the length of a heading's rule). Position, region and theme are not
in the lists and stay as the place files have them.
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


def _one_line(lines, pattern, rel, key):
    hits = [m for m in (re.match(pattern, line) for line in lines) if m]
    if len(hits) != 1:
        raise TakeBackError(f'{rel}: expected one line for {key} like {pattern}, found {len(hits)}')
    return hits[0].group(1)


def taken_fields(source, place):
    """The fields of `place` as the committed lists have them."""
    source = Path(source)

    def lines(rel):
        try:
            return (source / rel).read_text(encoding='utf-8').split('\n')
        except OSError as e:
            raise TakeBackError(f'{rel}: {e}') from None

    m, n, key = 'assets/manifest', place.number, place.key
    sheet = lines(f'{m}/{place.manifest_name}')
    fields = {
        'sheet': sheet[:-1] if sheet and sheet[-1] == '' else sheet,
        'parents': _one_line(lines(f'{m}/25_parents.txt'), rf'cmp_parents_place_{key}\.png\s+(\S.*)$',
                             '25_parents.txt', key),
        'party_guest': _one_line(lines(f'{m}/70_celebration.txt'), rf'cmp_party_guest_{n}\.png  (\S.*)$',
                                 '70_celebration.txt', key),
    }
    map_lines = lines(f'{m}/30_map.txt')
    sign = _one_line(map_lines, rf'cmp_selection_{key}\.png       64x64  place  (.*) number={n}$', '30_map.txt', key)
    glow = _one_line(map_lines, rf'cmp_selection_{key}_glow\.png  64x64  place  (.*) number={n} glow=1$',
                     '30_map.txt', key)
    if sign != glow:
        raise TakeBackError(f'30_map.txt: the plain and glowing signs of {key} differ ({sign!r}, {glow!r})')
    fields['map_sign'] = sign
    congratulations = _sections(lines(f'{m}/60_congratulation_figures.txt'),
                                r'\[(\d\d_[a-z0-9]+)_congratulation-hd\.plist\]', r'\[')
    if key not in congratulations:
        raise TakeBackError(f'60_congratulation_figures.txt: no [{key}_congratulation-hd.plist]')
    fields['congratulation'] = congratulations[key]
    hints, mine = [], False
    for line in lines(f'{m}/80_hints.txt'):
        if line.startswith('['):
            mine = re.match(rf'\[scene_{n}_', line) is not None
            if mine and hints:
                hints.append('')
        if mine and line.strip():
            hints.append(line)
    fields['hints'] = hints
    sounds = _sections(lines('assets/sounds/sounds.txt'), r'# ---- (\d\d .*?) -+$', r'# ---- ')
    found = [h for h in sounds if h == key.replace('_', ' ', 1) or h.startswith(key.replace('_', ' ', 1) + ' (')]
    if len(found) != 1:
        raise TakeBackError(f'sounds.txt: expected one section "# ---- {key.replace("_", " ", 1)} ...", '
                            f'found {len(found)}')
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
        pictures = dict(data['pictures'], sheet=f['sheet'], parents=f['parents'], party_guest=f['party_guest'],
                        congratulation=f['congratulation'], hints=f['hints'])
        if pictures['hints'] == place_files.default_hints(place.number):
            del pictures['hints']
        new = dict(data, map_sign=f['map_sign'], sounds=f['sounds'], pictures=pictures)
        if f['sounds_note']:
            new['sounds_note'] = f['sounds_note']
        else:
            new.pop('sounds_note', None)
        # the fields in the order the place files keep them
        order = ['key', 'region', 'map_at', 'map_sign', 'theme', 'sounds_note', 'sounds', 'pictures']
        new = {k: new[k] for k in order if k in new} | {k: v for k, v in new.items() if k not in order}
        text = place_files.dump_place(new)
        if text != path.read_text(encoding='utf-8'):
            write_atomically(path, text)
            changed.append(place.key)
    return changed


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--source', default=os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
    args = ap.parse_args()
    try:
        for key in take_back(args.source):
            print(f'places: took the lists\' lines back into assets/places/{key}.json')
        # what the place files cannot hold exactly (a heading's rule, a line's spacing) is written
        # the way generate.py writes it
        for rel in generate.write_all(args.source):
            print(f'places: wrote {rel} again from the place files; look at git diff {rel}')
    except (place_files.PlaceError, generate.GenerateError, TakeBackError) as e:
        common.fail('places', str(e))


if __name__ == '__main__':
    main()
