"""Reads the picture manifest: the text files in assets/manifest/ that name every sprite sheet, its
frames, their sizes in points and the recipe that draws each one.

File format (one or more *.txt files, read in name order):

    # comment (whole lines only: "#" inside a line is a colour)
    [sheet_name-hd.plist]              a sprite sheet; add "localised" to draw it once per language
    frame.png  WxH  recipe  key=value key="value with spaces" ...

Sizes are in points; pictures are drawn at CONTENT_SCALE pixels per point. A frame may appear in
several sheets (each scene loads only its own sheets); every occurrence is drawn from its own line.
"""
import shlex
from dataclasses import dataclass, field
from pathlib import Path

CONTENT_SCALE = 2


@dataclass
class Frame:
    name: str
    width: float
    height: float
    recipe: str
    params: dict = field(default_factory=dict)
    source: str = ''  # "file:line", for error messages

    def line_text(self):
        """A canonical text of the frame, used for change detection."""
        items = ' '.join(f'{k}={v!r}' for k, v in sorted(self.params.items()))
        return f'{self.name} {self.width}x{self.height} {self.recipe} {items}'


@dataclass
class Sheet:
    name: str
    localised: bool = False
    frames: list = field(default_factory=list)
    options: dict = field(default_factory=dict)
    source: str = ''

    @property
    def texture_name(self):
        return self.name[:-len('.plist')] + '.png'


class ManifestError(Exception):
    pass


@dataclass
class Manifest:
    sheets: list = field(default_factory=list)

    def sheet(self, name):
        for s in self.sheets:
            if s.name == name:
                return s
        return None

    def frames_by_name(self):
        out = {}
        for s in self.sheets:
            for f in s.frames:
                out.setdefault(f.name, []).append((s, f))
        return out


def parse_size(text, where):
    try:
        w, h = text.lower().split('x')
        w, h = float(w), float(h)
    except ValueError:
        raise ManifestError(f'{where}: size "{text}" is not WxH')
    if w <= 0 or h <= 0 or w > 2048 or h > 2048:
        raise ManifestError(f'{where}: size "{text}" out of range')
    return w, h


def parse_text(text, filename, manifest):
    current = None
    for no, raw in enumerate(text.splitlines(), 1):
        where = f'{filename}:{no}'
        line = raw.strip()
        if not line or line.startswith('#'):
            continue
        if line.startswith('['):
            if not line.endswith(']'):
                raise ManifestError(f'{where}: unclosed sheet header')
            words = line[1:-1].split()
            if not words or not words[0].endswith('.plist'):
                raise ManifestError(f'{where}: a sheet header names a .plist file')
            if manifest.sheet(words[0]):
                raise ManifestError(f'{where}: sheet {words[0]} declared twice')
            opts = {}
            for w in words[1:]:
                k, _, v = w.partition('=')
                opts[k] = v or '1'
            current = Sheet(words[0], localised='localised' in opts, options=opts, source=where)
            manifest.sheets.append(current)
            continue
        if current is None:
            raise ManifestError(f'{where}: frame line before any sheet header')
        try:
            words = shlex.split(line)
        except ValueError as e:
            raise ManifestError(f'{where}: {e}')
        if len(words) < 3:
            raise ManifestError(f'{where}: expected "name WxH recipe [key=value...]"')
        name, size, recipe = words[:3]
        if not name.endswith('.png'):
            raise ManifestError(f'{where}: frame name {name} does not end in .png')
        if any(f.name == name for f in current.frames):
            raise ManifestError(f'{where}: frame {name} twice in {current.name}')
        w, h = parse_size(size, where)
        params = {}
        for item in words[3:]:
            k, sep, v = item.partition('=')
            if not sep:
                raise ManifestError(f'{where}: "{item}" is not key=value')
            params[k] = v
        current.frames.append(Frame(name, w, h, recipe, params, where))
    return manifest


def load(directory):
    manifest = Manifest()
    files = sorted(Path(directory).glob('*.txt'))
    if not files:
        raise ManifestError(f'no manifest files in {directory}')
    for f in files:
        parse_text(f.read_text(encoding='utf-8'), f.name, manifest)
    resolve_from(manifest)
    return manifest


def resolve_from(manifest):
    """A frame with from=NAME is drawn with NAME's settings under its own (e.g. a background's
    open form, walls=0, or a place's wall picture in its wall style), so they are written once."""
    lines = {}
    for s in manifest.sheets:
        for f in s.frames:
            lines.setdefault(f.name, f)
    for s in manifest.sheets:
        for f in s.frames:
            name = f.params.get('from')
            if name is None:
                continue
            source = lines.get(name)
            if source is None or 'from' in source.params:
                raise ManifestError(f'{f.source}: from={name} names no frame drawn on its own')
            own = {k: v for k, v in f.params.items() if k != 'from'}
            f.params = {**source.params, **own}
