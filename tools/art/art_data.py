"""The drawing tool's data: the animals' species (assets/art/species.json) and the art themes, the
shared ones (assets/art/themes.json) and each place's (the "theme" of assets/places/<key>.json).

A species: {"colour", "belly": "#rrggbb", "ears": one of EARS, "extra": a mark of its kind ("" for
none)[, "figure": its congratulation figure's body plan and, where the figure differs from the
maze character, "colour" and "belly"]}.

A theme: {"sky_top", "sky_bottom", "ground" (null: none), "wall": "#rrggbb", "horizon": 0..1
from the top[, "scenery": SCENERY]}, where the scenery says what the background draws besides
the sky and the ground (every field optional): "sky" (plain, stars, confetti: a starry or a
confetti sky and nothing else), "clouds" (true), "rain" (false), "skyline" (false: a row of town
houses on the horizon), "ground_cover" (null, soil, pavement), "sprinkle" (grass, snow, stars,
pebbles, ripples: the small marks on the ground), "props" (a list of PROPS, drawn in order on the
horizon).

Every file is checked when read; a damaged one stops the tool with its name and the reason.
"""
import json
import re
from pathlib import Path

from ..places.places import load_places

COLOUR = re.compile(r'^#[0-9a-fA-F]{6}$')
EARS = ('pointy', 'roo', 'long', 'round', 'small', 'biground', 'fluffy', 'side', 'floppy', 'elephant',
        'tufts', 'drop', 'none')
SKIES = ('plain', 'stars', 'confetti')
GROUND_COVERS = (None, 'soil', 'pavement')
SPRINKLES = ('grass', 'snow', 'stars', 'pebbles', 'ripples')
# the props the backgrounds know how to draw (recipes_scenes.PROPS)
PROPS = ('race_track', 'fence', 'farmhouse', 'orchard_trees', 'pyramids', 'pine_trees', 'beach', 'beach_toys',
         'palm', 'tents', 'house', 'waterfall', 'pipes', 'kitchen_tiles', 'trees_flowers')
SCENERY_DEFAULTS = {'sky': 'plain', 'clouds': True, 'rain': False, 'skyline': False, 'ground_cover': None,
                    'sprinkle': 'grass', 'props': []}
PALETTE = ('sky_top', 'sky_bottom', 'ground', 'wall', 'horizon')


class ArtDataError(Exception):
    pass


def data_dir(source):
    return Path(source) / 'assets' / 'art'


def _read(path):
    try:
        data = json.loads(Path(path).read_text(encoding='utf-8'))
    except (OSError, ValueError) as e:
        raise ArtDataError(f'{path}: {e}') from None
    if not isinstance(data, dict) or not data:
        raise ArtDataError(f'{path}: expected an object of named entries')
    return data


def _colour(value, where, nullable=False):
    if value is None and nullable:
        return None
    if not isinstance(value, str) or not COLOUR.match(value):
        raise ArtDataError(f'{where}: expected a colour "#rrggbb", not {value!r}')
    return value


def read_species(path):
    """{name: (colour, belly, ears, extra)} and {name: figure plan} of a species file."""
    species, figures = {}, {}
    for name, e in _read(path).items():
        where = f'{Path(path).name} {name}'
        if not isinstance(e, dict):
            raise ArtDataError(f'{where}: expected an object')
        unknown = sorted(set(e) - {'colour', 'belly', 'ears', 'extra', 'figure'})
        if unknown:
            raise ArtDataError(f'{where}: unknown fields {", ".join(unknown)}')
        if e.get('ears') not in EARS:
            raise ArtDataError(f'{where}: ears must be one of {", ".join(EARS)}')
        if not isinstance(e.get('extra'), str):
            raise ArtDataError(f'{where}: extra must be a word ("" for none)')
        species[name] = (_colour(e.get('colour'), f'{where} colour'), _colour(e.get('belly'), f'{where} belly'),
                         e['ears'], e['extra'])
        if 'figure' in e:
            f = e['figure']
            if not isinstance(f, dict) or not isinstance(f.get('plan'), str):
                raise ArtDataError(f'{where}: figure must be an object with its "plan"')
            for k in ('colour', 'belly'):
                if k in f:
                    _colour(f[k], f'{where} figure {k}')
            figures[name] = dict(f)
    return species, figures


def scenery_of(value, where):
    """The scenery of a theme with the defaults filled in."""
    if value is None:
        value = {}
    if not isinstance(value, dict):
        raise ArtDataError(f'{where}: scenery must be an object')
    unknown = sorted(set(value) - set(SCENERY_DEFAULTS))
    if unknown:
        raise ArtDataError(f'{where}: unknown scenery fields {", ".join(unknown)}')
    out = dict(SCENERY_DEFAULTS, **value)
    for field, allowed in (('sky', SKIES), ('ground_cover', GROUND_COVERS), ('sprinkle', SPRINKLES)):
        if out[field] not in allowed:
            raise ArtDataError(f'{where}: scenery {field} must be one of {", ".join(map(str, allowed))}')
    for field in ('clouds', 'rain', 'skyline'):
        if not isinstance(out[field], bool):
            raise ArtDataError(f'{where}: scenery {field} must be true or false')
    if not isinstance(out['props'], list) or any(p not in PROPS for p in out['props']):
        raise ArtDataError(f'{where}: scenery props must be a list of {", ".join(PROPS)}')
    return out


def _theme(name, t, where):
    if not isinstance(t, dict):
        raise ArtDataError(f'{where}: expected an object')
    for f in PALETTE[:4]:
        _colour(t.get(f), f'{where} {f}', nullable=(f == 'ground'))
    h = t.get('horizon')
    if isinstance(h, bool) or not isinstance(h, (int, float)) or not 0 <= h <= 1:
        raise ArtDataError(f'{where}: horizon must be a fraction 0..1')
    return tuple(t[f] for f in PALETTE), scenery_of(t.get('scenery'), where)


def read_themes(path):
    """{name: palette tuple} and {name: scenery} of a themes file."""
    palettes, sceneries = {}, {}
    for name, t in _read(path).items():
        unknown = sorted(set(t) - set(PALETTE) - {'scenery'}) if isinstance(t, dict) else []
        if unknown:
            raise ArtDataError(f'{Path(path).name} {name}: unknown fields {", ".join(unknown)}')
        palettes[name], sceneries[name] = _theme(name, t, f'{Path(path).name} {name}')
    return palettes, sceneries


def load_species(source):
    return read_species(data_dir(source) / 'species.json')


def load_themes(source):
    """Every art theme: the shared ones and the places' (a place's "theme" and its "extra" ones),
    as ({name: (sky top, sky bottom, ground, wall, horizon)}, {name: scenery})."""
    palettes, sceneries = read_themes(data_dir(source) / 'themes.json')
    for place in load_places(source):
        t = place.theme
        for name, palette in [(t['name'], t)] + sorted((t.get('extra') or {}).items()):
            if name in palettes:
                raise ArtDataError(f'{place.key}: theme {name} is also a shared theme')
            palettes[name], sceneries[name] = _theme(name, palette, f'{place.key} theme {name}')
    return palettes, sceneries
