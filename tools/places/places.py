"""The place files: assets/places/<key>.json, one per place, holding a place's data side.

Fields (see assets/places/README.md):
  key             "NN_name"; the file name without ".json". The number, the map entrance tag
                  (7 + number) and the names of the place's sheets derive from it.
  region          the map region 1..4 whose roadblock the place helps open
  map_at          [x, y] of the entrance on the map canvas (points, y up)
  map_sign        recipe parameters of the map sign (plain and glowing picture)
  theme           {name, sky_top, sky_bottom, ground (null: none), wall, horizon[, extra]}
  sounds_note     [optional] what the place's section of the sound list adds to its number and
                  name in its heading ("city": "# ---- 11 ambulance (city) ---...")
  sounds          the section's lines, in the sound list's grammar
  pictures        {sheet: lines of the place's own manifest, parents: rest of its picture line in
                  the parents' corner, party_guest: rest of its guest line at the celebration,
                  congratulation: lines of its congratulation sheet, hints: [optional] lines of
                  its hint sheets}
Every file is checked when read; a damaged one stops the tools with its name and the reason.
"""
import json
import re
from dataclasses import dataclass
from pathlib import Path

KEY = re.compile(r'^(\d\d)_([a-z][a-z0-9]*)$')
COLOUR = re.compile(r'^#[0-9a-fA-F]{6}$')
TAG_OFFSET = 7  # the map's entrance tags follow the car (1), its wheels (2): place N has tag N + 7
RESERVED_TAGS = (1, 2, 29)  # the car, its wheels, the roadblocks
REGIONS = (1, 2, 3, 4)
THEME_FIELDS = ('sky_top', 'sky_bottom', 'ground', 'wall', 'horizon')


class PlaceError(Exception):
    pass


@dataclass
class Place:
    key: str
    number: int
    name: str
    region: int
    map_at: tuple
    map_sign: str
    theme: dict
    sounds_note: str
    sounds: list
    pictures: dict
    source: str

    @property
    def tag(self):
        return self.number + TAG_OFFSET

    @property
    def sounds_heading(self):
        return f'{self.number:02d} {self.name}' + (f' ({self.sounds_note})' if self.sounds_note else '')

    @property
    def manifest_name(self):
        return f'5{self.number:02d}_{self.key}.txt'

    @property
    def hints(self):
        return self.pictures.get('hints') or default_hints(self.number)


def default_hints(number):
    """The hint sheet of a place with one hint route."""
    return [f'[scene_{number}_path-hd.plist pieces=cmp_scene_{number}_path size=16x16]']


def dump_place(data):
    """The text of a place file: two-space JSON, a point [x, y] on one line."""
    text = json.dumps(data, indent=2, ensure_ascii=False) + '\n'
    # only arrays json.dumps spread over lines: a string never holds a line break
    return re.sub(r'\[\n\s*(-?[\d.]+),\n\s*(-?[\d.]+)\n\s*\]', r'[\1, \2]', text)


def places_dir(source):
    return Path(source) / 'assets' / 'places'


def _lines(value, where):
    if not isinstance(value, list) or not all(isinstance(v, str) and '\n' not in v for v in value):
        raise PlaceError(f'{where}: expected a list of lines (strings without line breaks)')
    return value


def _text(value, where):
    if not isinstance(value, str) or not value.strip() or '\n' in value:
        raise PlaceError(f'{where}: expected one line of text')
    return value


def _theme(value, where):
    if not isinstance(value, dict) or not isinstance(value.get('name'), str):
        raise PlaceError(f'{where}: expected {{"name": ..., {", ".join(THEME_FIELDS)}}}')
    for name, palette in [(value['name'], value)] + sorted((value.get('extra') or {}).items()):
        for f in THEME_FIELDS[:4]:
            c = palette.get(f)
            if not (c is None and f == 'ground') and not (isinstance(c, str) and COLOUR.match(c)):
                raise PlaceError(f'{where} {name}: {f} must be a colour "#rrggbb"')
        h = palette.get('horizon')
        if not isinstance(h, (int, float)) or not 0 <= h <= 1:
            raise PlaceError(f'{where} {name}: horizon must be a fraction 0..1')
    return value


def read_place(path):
    path = Path(path)
    where = path.name
    try:
        data = json.loads(path.read_text(encoding='utf-8'))
    except (OSError, ValueError) as e:
        raise PlaceError(f'{where}: {e}') from None
    if not isinstance(data, dict):
        raise PlaceError(f'{where}: expected an object')
    key = data.get('key')
    m = KEY.match(key) if isinstance(key, str) else None
    if not m:
        raise PlaceError(f'{where}: key must be "NN_name", not {key!r}')
    if path.stem != key:
        raise PlaceError(f'{where}: the file must be named after its key ({key}.json)')
    number = int(m.group(1))
    if number < 1:
        raise PlaceError(f'{where}: place numbers start at 01')
    if data.get('region') not in REGIONS:
        raise PlaceError(f'{where}: region must be one of {REGIONS}')
    at = data.get('map_at')
    if not (isinstance(at, list) and len(at) == 2 and all(isinstance(v, (int, float)) for v in at)):
        raise PlaceError(f'{where}: map_at must be [x, y]')
    pictures = data.get('pictures')
    if not isinstance(pictures, dict):
        raise PlaceError(f'{where}: pictures must be an object')
    for f in ('sheet', 'congratulation'):
        _lines(pictures.get(f), f'{where} pictures.{f}')
    for f in ('parents', 'party_guest'):
        _text(pictures.get(f), f'{where} pictures.{f}')
    if 'hints' in pictures:
        _lines(pictures['hints'], f'{where} pictures.hints')
    theme = _theme(data.get('theme'), f'{where} theme')
    own = {theme['name'], *(theme.get('extra') or {})}
    for line in pictures['sheet']:
        # an unknown theme would draw silently in the garden's colours
        for used in re.findall(r'(?:^|\s)theme=(\S+)', line):
            if used not in own:
                raise PlaceError(f'{where} pictures.sheet: theme={used} is not one of the place\'s themes '
                                 f'({", ".join(sorted(own))})')
    known = {'key', 'region', 'map_at', 'map_sign', 'theme', 'sounds_note', 'sounds', 'pictures'}
    unknown = sorted(set(data) - known)
    if unknown:
        raise PlaceError(f'{where}: unknown fields {", ".join(unknown)}')
    return Place(key=key, number=number, name=m.group(2), region=data['region'], map_at=tuple(at),
                 map_sign=_text(data.get('map_sign'), f'{where} map_sign'),
                 theme=theme,
                 sounds_note=_text(data['sounds_note'], f'{where} sounds_note') if 'sounds_note' in data else '',
                 sounds=_lines(data.get('sounds'), f'{where} sounds'), pictures=pictures, source=str(path))


def load_places(source):
    """Every place file of the source tree, in place order."""
    return load_places_from(places_dir(source))


def load_places_from(folder):
    """Every place file in `folder`, in place order; numbers, tags and theme names checked unique."""
    folder = Path(folder)
    places = [read_place(p) for p in sorted(folder.glob('*.json'))]
    if not places:
        raise PlaceError(f'{folder}: no place files')
    places.sort(key=lambda p: p.number)
    for a, b in zip(places, places[1:]):
        if a.number == b.number:
            raise PlaceError(f'{a.key} and {b.key} have the same number')
    for p in places:
        if p.tag in RESERVED_TAGS:
            raise PlaceError(f'{p.key}: its entrance tag {p.tag} is taken by the map')
    themes = {}
    for p in places:
        for name in [p.theme['name']] + sorted(p.theme.get('extra') or {}):
            if name in themes:
                raise PlaceError(f'{p.key}: theme {name} is already {themes[name]}\'s')
            themes[name] = p.key
    return places


def place_themes(source):
    """Theme name -> (sky top, sky bottom, ground, wall, horizon) of every place's art theme."""
    out = {}
    for p in load_places(source):
        for name, palette in [(p.theme['name'], p.theme)] + sorted((p.theme.get('extra') or {}).items()):
            out[name] = tuple(palette[f] for f in THEME_FIELDS)
    return out
