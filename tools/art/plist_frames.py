"""Reads a packed sheet's property list back: frame name -> pixel rectangle, and the texture name.
Used by the contact sheet and the tests."""
import plistlib
import re

_RECT = re.compile(r'^\{\{\s*(-?\d+)\s*,\s*(-?\d+)\s*\}\s*,\s*\{\s*(\d+)\s*,\s*(\d+)\s*\}\}$')


def parse_rect(text):
    m = _RECT.match(text.strip())
    if not m:
        raise ValueError(f'not a rectangle: {text!r}')
    return tuple(int(v) for v in m.groups())


def read_frames(path):
    with open(path, 'rb') as f:
        data = plistlib.load(f)
    frames = {name: parse_rect(d['frame']) for name, d in data['frames'].items()}
    return frames, data['metadata']['textureFileName']
