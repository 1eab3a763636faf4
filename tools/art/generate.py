#!/usr/bin/python3
"""Draws every picture of the manifest and packs each sheet into <code>.lproj/Textures/ of the
generated Lite folder. Sheets whose inputs did not change since the last run are skipped.

usage: generate.py --manifest DIR --out LITE_DIR [--assets DIR] [--state DIR] [--jobs N] [--only SHEET...]
"""
import argparse
import hashlib
import json
import math
import os
import sys
import time
from multiprocessing import Pool
from pathlib import Path

HERE = Path(__file__).resolve().parent

if __name__ == '__main__' and not __package__:  # run as a file
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
    __package__ = 'tools.art'

from ..common import worker_count, write_atomically  # noqa: E402
from . import library  # noqa: E402
from . import manifest as mf  # noqa: E402
from . import words  # noqa: E402
from .art_data import load_species, load_themes  # noqa: E402

DEFAULT_HINT_PIECES = 12
# Next to each sheet's digest in the state folder: what was drawn for each frame (recipe, words
# written, placeholder or not), read by the resource checker's picture rules.
FACTS_SUFFIX = '.facts.json'


def tool_digest():
    h = hashlib.sha256()
    for f in sorted(HERE.glob('*.py')):
        h.update(f.name.encode())
        h.update(f.read_bytes())
    # the species and the themes (shared ones and the places') are drawing inputs like the recipes
    for table in load_species(HERE.parents[1]) + load_themes(HERE.parents[1]):
        h.update(repr(sorted(table.items())).encode())
    # a new version of the art library redraws the sheets
    lib_version = library.library_root() / 'package.json'
    if lib_version.is_file():
        h.update(lib_version.read_bytes())
    return h.hexdigest()


def level_path_for(sheet_name, levels_dir):
    """scene_11_ambulance-hd.plist -> level_11_ambulance.plhs; the map sheet -> the map's level."""
    if levels_dir is None:
        return None
    base = sheet_name[:-len('-hd.plist')] if sheet_name.endswith('-hd.plist') else sheet_name
    if base == 'scene_selection':
        p = Path(levels_dir) / 'level_00_selection.plhs'
        return p if p.is_file() else None
    if not (base.startswith('scene_') and base[6:8].isdigit() and base[8:9] == '_'):
        return None
    # a place's further sheets ("scene_06_snail_static_snail") belong to the same level
    found = sorted(Path(levels_dir).glob(f'level_{base[6:8]}_*.plhs'))
    return found[0] if found else None


def find_point_list(name, args):
    """The hint point list: generated into GameData by the level stage, or committed in assets/."""
    if args.gamedata:
        p = Path(args.gamedata) / f'{name}.plist'
        if p.is_file():
            return p
    if args.assets:
        for p in sorted(Path(args.assets).rglob(f'{name}.plist')):
            return p
    return None


def hint_piece_count(path):
    import plistlib
    try:
        with open(path, 'rb') as f:
            data = plistlib.load(f)
        if isinstance(data, dict) and data:
            return len(data)
    except Exception as e:
        print(f'art: hint point list {path} unreadable ({e}); using {DEFAULT_HINT_PIECES} pieces', file=sys.stderr)
    return DEFAULT_HINT_PIECES


def expand_sheet(sheet, args, owners):
    """Adds the frames a sheet gets from outside the manifest: hint pieces counted from their point
    list, and pictures named by the place's level document that the manifest does not list."""
    from .levels import read_level
    inputs = []
    level = None
    if sheet.options.get('pieces'):
        prefix = sheet.options['pieces']
        plist = find_point_list(sheet.name[:-len('-hd.plist')], args)
        n = hint_piece_count(plist) if plist else int(sheet.options.get('count', DEFAULT_HINT_PIECES))
        if plist:
            inputs.append(plist.read_bytes())
        w, h = mf.parse_size(sheet.options.get('size', '16x16'), sheet.source)
        known = {f.name for f in sheet.frames}
        for i in range(1, n + 1):
            name = f'{prefix}_{i}.png'
            if name not in known:
                sheet.frames.append(mf.Frame(name, w, h, 'hintpiece', {}, sheet.source))
    lp = level_path_for(sheet.name, args.levels)
    if lp is not None:
        inputs.append(lp.read_bytes())
        level = read_level(str(lp))
        # only the place's main sheet takes in the pictures its level names
        if level is not None and owners.setdefault(lp, sheet.name) == sheet.name and not sheet.options.get('pieces'):
            by_name = {f.name: f for f in sheet.frames}
            for img, (w, h) in sorted(level.images.items()):
                if not img.endswith('.png'):
                    continue
                f = by_name.get(img)
                if f is None:
                    sheet.frames.append(mf.Frame(img, w or 40, h or 40, 'blob', {}, str(lp)))
                elif w > 0 and h > 0 and f.params.get('size') != 'fixed':
                    # the level's object size is what the physics uses: the picture follows it
                    f.declared = (f.width, f.height)
                    f.width, f.height = w, h
    return level, inputs


def render_frame(frame, language, word_table, level, facts=None):
    """Draws one frame. `facts` (a dict), when given, receives what the checker needs to know of
    the drawing: the words written on it and whether a placeholder stands in for it."""
    import cairo
    from . import paint
    from . import recipes
    from . import recipes_vehicles  # noqa: F401  (registers recipes)
    from . import recipes_animals  # noqa: F401
    from . import recipes_nature  # noqa: F401
    from . import recipes_buildings  # noqa: F401
    from . import recipes_objects  # noqa: F401
    from . import recipes_scenes  # noqa: F401
    from . import recipes_figures  # noqa: F401
    from . import recipes_goals  # noqa: F401
    from . import recipes_characters  # noqa: F401
    from . import recipes_widgets  # noqa: F401
    from . import recipes_walls  # noqa: F401
    s = mf.CONTENT_SCALE
    pw, ph = max(1, math.ceil(frame.width * s)), max(1, math.ceil(frame.height * s))
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, pw, ph)
    cr = cairo.Context(surf)
    cr.scale(s, s)
    placeholder = frame.recipe == 'blob'
    fn = recipes.RECIPES.get(frame.recipe)
    if fn is None:
        print(f'art: {frame.source}: unknown recipe "{frame.recipe}", drawing a placeholder', file=sys.stderr)
        fn = recipes.RECIPES['blob']
        placeholder = True
    ctx = recipes.Context(frame, language, word_table, level if frame.params.get('walls', '1') == '1' else None)
    paint.TEXT_LOG.clear()
    try:
        fn(cr, frame.width, frame.height, frame.params, ctx)
        if frame.params.get('walls_at') and level is not None:
            overlay_walls(cr, frame, level)
    except library.LibraryMissing:
        raise
    except Exception as e:  # one broken recipe must not lose the whole sheet
        print(f'art: {frame.source}: recipe "{frame.recipe}" failed ({e}); drawing a placeholder', file=sys.stderr)
        surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, pw, ph)
        cr = cairo.Context(surf)
        cr.scale(s, s)
        paint.TEXT_LOG.clear()
        recipes.RECIPES['blob'](cr, frame.width, frame.height, {}, ctx)
        placeholder = True
    surf.flush()
    placeholder = placeholder or ctx.placeholder
    if facts is not None:
        facts.update(recipe=frame.recipe, source=frame.source, placeholder=placeholder,
                     words=list(paint.TEXT_LOG), size=[frame.width, frame.height],
                     declared=list(getattr(frame, 'declared', (frame.width, frame.height))),
                     params=dict(frame.params))
    return surf


def overlay_walls(cr, frame, level):
    """Draws the level's walls on a picture that the scene shows unscaled with its centre at the
    canvas point walls_at=x,y (y up): a maze drawn on a sprite instead of the background."""
    from .paint import rgb
    from . import walls
    from .recipes_scenes import draw_walls
    try:
        cx, cy = (float(v) for v in frame.params['walls_at'].split(','))
    except ValueError:
        print(f'art: {frame.source}: walls_at wants "x,y"', file=sys.stderr)
        return
    cr.save()
    cr.translate(-(cx - frame.width / 2), -((level.height - cy) - frame.height / 2))
    style = frame.params.get('wall_style')
    default = walls.COLOURS.get(style, '#8a8f9c') if style else '#8a8f9c'
    draw_walls(cr, level, level.width, level.height, rgb(frame.params.get('wall', default)), style, frame.name)
    cr.restore()


def run_job(job):
    """job: (sheet, language, out_dir, state_file, digest, level). Returns (label, seconds, skipped)."""
    sheet, language, out_dir, state_file, digest, level, translations = job
    t0 = time.time()
    out_dir = Path(out_dir)
    png = out_dir / sheet.texture_name
    plist = out_dir / sheet.name
    facts_file = state_file.with_name(sheet.name + FACTS_SUFFIX)
    if (state_file.is_file() and png.is_file() and plist.is_file() and facts_file.is_file()
            and state_file.read_text() == digest):
        return f'{language}/{sheet.name}', 0.0, True
    from . import pack
    table = words.words_for(language, translations)
    facts = {f.name: {} for f in sheet.frames}
    images = [(f.name, render_frame(f, language, table, level, facts[f.name])) for f in sheet.frames]
    surface, text = pack.pack_sheet(images, sheet.texture_name)
    out_dir.mkdir(parents=True, exist_ok=True)
    tmp_png = png.with_suffix('.png.tmp')
    surface.write_to_png(str(tmp_png))
    os.replace(tmp_png, png)
    write_atomically(plist, text)
    state_file.parent.mkdir(parents=True, exist_ok=True)
    facts_file.write_text(json.dumps({'sheet': sheet.name, 'localised': sheet.localised, 'frames': facts},
                                     indent=1, sort_keys=True), encoding='utf-8')
    state_file.write_text(digest)
    return f'{language}/{sheet.name}', time.time() - t0, False


def remove_stale(args, jobs):
    """Deletes sheets an earlier run wrote that the manifest no longer has (known by their
    digest files), so a renamed sheet does not linger in the tree."""
    planned = {(j[1], j[0].name) for j in jobs}
    state_root = Path(args.state)
    for digest in state_root.glob('*/*.sha256'):
        lang, sheet = digest.parent.name, digest.name[:-len('.sha256')]
        if (lang, sheet) in planned:
            continue
        out = Path(args.out) / f'{lang}.lproj' / 'Textures'
        for f in (out / sheet, out / (sheet[:-len('.plist')] + '.png'), digest.with_name(sheet + FACTS_SUFFIX)):
            if f.is_file():
                f.unlink()
        digest.unlink()
        print(f'art: removed {lang}/{sheet}, no longer in the manifest')


def plan(args):
    m = mf.load(args.manifest)
    tools = tool_digest()
    jobs = []
    owners = {}  # level document -> the sheet that holds its pictures
    for sheet in m.sheets:
        if sheet.options.get('pieces'):
            continue
        lp = level_path_for(sheet.name, args.levels)
        if lp is not None:
            owners.setdefault(lp, sheet.name)
    for sheet in m.sheets:
        if args.only and sheet.name not in args.only:
            continue
        level, inputs = expand_sheet(sheet, args, owners)
        langs = words.LANGUAGES if sheet.localised else ['en']
        for lang in langs:
            h = hashlib.sha256()
            h.update(tools.encode())
            h.update(sheet.name.encode())
            for f in sheet.frames:
                h.update(f.line_text().encode())
            for b in inputs:
                h.update(b)
            if sheet.localised:
                h.update(repr(sorted(words.words_for(lang, args.translations).items())).encode())
            out_dir = Path(args.out) / f'{lang}.lproj' / 'Textures'
            state = Path(args.state) / lang / (sheet.name + '.sha256')
            jobs.append((sheet, lang, str(out_dir), state, h.hexdigest(), level, args.translations))
    return jobs


def check_library(jobs):
    """Every library picture the sheets name is there, before any drawing starts."""
    frames = [f for j in jobs for f in j[0].frames]
    for name in sorted(library.pictures_named(frames)):
        library.picture_path(name)


def write_licence(path):
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    text = library.licence_text()
    if not path.is_file() or path.read_text(encoding='utf-8') != text:
        path.write_text(text, encoding='utf-8')


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('--manifest', required=True)
    ap.add_argument('--out', required=True, help='the Lite folder')
    ap.add_argument('--assets', help='asset source root, searched for hint point lists')
    ap.add_argument('--levels', help='folder of level documents (level_<key>.plhs)')
    ap.add_argument('--translations', help='folder of translation tables')
    ap.add_argument('--gamedata', help='generated GameData folder, searched first for hint point lists')
    ap.add_argument('--state', help='folder for change-detection digests (default: <out>/../.art-state)')
    ap.add_argument('--licence', help='where to write the art library\'s licence text')
    ap.add_argument('--jobs', type=int, default=0)
    ap.add_argument('--only', nargs='*')
    args = ap.parse_args(argv)
    if args.state is None:
        args.state = str(Path(args.out).parent / '.art-state')
    if args.levels and not Path(args.levels).is_dir():
        args.levels = None
    if args.translations and not Path(args.translations).is_dir():
        args.translations = None
    t0 = time.time()
    try:
        jobs = plan(args)
        check_library(jobs)
        if args.licence:
            write_licence(args.licence)
    except mf.ManifestError as e:
        print(f'art: manifest error: {e}', file=sys.stderr)
        return 2
    except library.LibraryMissing as e:
        print(f'art: {e}', file=sys.stderr)
        return 2
    n = args.jobs or min(len(jobs), worker_count()) or 1
    # big sheets first so the pool stays busy until the end
    jobs.sort(key=lambda j: -sum(f.width * f.height for f in j[0].frames))
    done = skipped = 0
    if n == 1:
        results = map(run_job, jobs)
    else:
        pool = Pool(n)
        results = pool.imap_unordered(run_job, jobs)
    try:
        for label, secs, skip in results:
            if skip:
                skipped += 1
            else:
                done += 1
    except library.LibraryMissing as e:
        print(f'art: {e}', file=sys.stderr)
        if n != 1:
            pool.terminate()
        return 2
    if n != 1:
        pool.close()
        pool.join()
    if not args.only:
        remove_stale(args, jobs)
    print(f'art: {done} sheet(s) drawn, {skipped} unchanged, {time.time() - t0:.1f} s with {n} worker(s)')
    return 0


if __name__ == '__main__':
    sys.exit(main())
