"""Picture rules of the resource checker: what makes a picture unfinished, found in the generated
sheets, the facts the drawing tool wrote about each frame, the level documents and the places'
sources.

Rules (each finding names the picture, its place and the rule):
- placeholder: drawn by the placeholder recipe (also a recipe that failed and fell back to it);
- words: words written on a picture that are not its subject: words are allowed in the localised
  sheets, and outside the places' sheets on pictures whose line asks for them (text= or word=,
  such as the language buttons); a placeholder's label is never allowed;
- unlisted: a picture a level document or a place's source names is not in the manifest (the
  drawing tool fills such names in with placeholders);
- still: two frames of a frame animation (NAME_1.png, NAME_2.png ... of one sheet) are the same
  picture, so nothing moves (a numbered set that is no animation says still=1 in the manifest);
- scale: the level shows a picture at another size than the manifest lays out its parts for
  (e.g. wheel positions), so the parts do not sit where the scene puts them.

Findings listed in the allow-list (place, rule, picture) are reported as remaining work and do not
fail the check; an allow-list entry that no longer finds anything fails it, so the list only
shrinks.
"""
import glob
import json
import os
import re
from collections import defaultdict

RULES = ("placeholder", "words", "unlisted", "still", "scale")
FACTS_SUFFIX = ".facts.json"
# Manifest parameters that lay out parts of a picture (in fractions or points of its own size),
# which the scene then places sprites against.
PART_PARAMS = ("wheel_x", "wheel_y", "wheel_r", "nozzle", "walls_at", "rows")
ANIMATION_FRAME = re.compile(r"^(.+)_(\d+)\.png$")
PNG_NAME = re.compile(r'"([A-Za-z0-9_]+\.png)"')


class Finding:
    def __init__(self, place, rule, picture, why):
        self.place, self.rule, self.picture, self.why = place, rule, picture, why

    @property
    def key(self):
        return (self.place, self.rule, self.picture)

    def text(self):
        return f"{self.place}: {self.picture}: {self.rule}: {self.why}"


def place_keys(levels_dir):
    """'02' -> '02_dig' from the level documents' names."""
    out = {}
    for path in glob.glob(os.path.join(levels_dir, "level_*.plhs")):
        key = os.path.basename(path)[len("level_"):-len(".plhs")]
        if key[:2].isdigit():
            out[key[:2]] = key
    return out


def place_of(sheet, frame, keys):
    """The place a picture belongs to: its sheet's, or for the shared sheets the place its name
    carries (cmp_scene_16_congratulation_...), else "shared"."""
    for text in (sheet, frame):
        m = re.match(r"^(?:cmp_)?scene_(\d\d)_", text)
        if m:
            return keys.get(m.group(1), m.group(1))
    return "shared"


def words_allowed(sheet, localised, facts):
    if localised:
        return True
    params = facts.get("params", {})
    asked = facts.get("recipe") == "label" or "text" in params or "word" in params
    return asked and not re.match(r"^scene_\d\d_", sheet) and not facts.get("placeholder")


def load_facts(state_dir):
    """{sheet: {"localised": bool, "frames": {name: facts}}} of the English drawing run."""
    out = {}
    for path in sorted(glob.glob(os.path.join(state_dir, "en", "*" + FACTS_SUFFIX))):
        try:
            with open(path, encoding="utf-8") as fh:
                data = json.load(fh)
            out[data["sheet"]] = data
        except (OSError, ValueError, KeyError):
            continue
    return out


def read_allow_list(path):
    """{(place, rule, picture): line number}; unknown rules and malformed lines are findings."""
    allowed, bad = {}, []
    if not path or not os.path.exists(path):
        return allowed, bad
    with open(path, encoding="utf-8") as fh:
        for no, raw in enumerate(fh, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            words = line.split()
            if len(words) != 3 or words[1] not in RULES:
                bad.append(f"{path}:{no}: expected 'PLACE RULE PICTURE' with RULE one of {', '.join(RULES)}")
                continue
            allowed[tuple(words)] = no
    return allowed, bad


def frame_pixels(sheet_png, rect):
    """Bytes of one frame's pixels out of a packed sheet (cairo ARGB rows)."""
    x, y, w, h = rect
    stride = sheet_png.get_stride()
    data = bytes(sheet_png.get_data())
    return b"".join(data[(y + j) * stride + 4 * x:(y + j) * stride + 4 * (x + w)] for j in range(h))


def nearly_same(a, b):
    """Pixels equal but for rounding: no channel apart by more than 2 anywhere."""
    if len(a) != len(b):
        return False
    if a == b:
        return True
    try:
        import numpy as np
        return int(np.abs(np.frombuffer(a, np.uint8).astype(np.int16)
                          - np.frombuffer(b, np.uint8).astype(np.int16)).max()) <= 2
    except ImportError:
        return all(abs(p - q) <= 2 for p, q in zip(a, b))


def still_animations(root, sheet, facts, keys):
    """Frames NAME_1, NAME_2 ... of one sheet that are pixel for pixel the same picture."""
    import cairo
    import plistlib
    tex = os.path.join(root, "en.lproj", "Textures")
    plist = os.path.join(tex, sheet)
    if not os.path.exists(plist):
        return []
    try:
        with open(plist, "rb") as fh:
            data = plistlib.load(fh)
        png = cairo.ImageSurface.create_from_png(os.path.join(tex, data["metadata"]["textureFileName"]))
    except Exception:  # an unreadable sheet is the sheet check's finding
        return []
    rect_re = re.compile(r"^\{\{(-?\d+),(-?\d+)\},\{(\d+),(\d+)\}\}$")
    groups = defaultdict(list)
    for name, entry in data.get("frames", {}).items():
        m = ANIMATION_FRAME.match(name)
        f = facts.get(name, {})
        if not m or f.get("recipe") in ("hintpiece", "transparent") or f.get("params", {}).get("still") == "1":
            continue
        r = rect_re.match(str(entry.get("frame", "")).replace(" ", ""))
        if r:
            groups[m.group(1)].append((int(m.group(2)), name, tuple(int(v) for v in r.groups())))
    out = []
    for stem, items in sorted(groups.items()):
        if len(items) < 2:
            continue
        items.sort()
        pixels = [(name, frame_pixels(png, rect)) for _, name, rect in items]
        for i, (a, pa) in enumerate(pixels):
            for b, pb in pixels[i + 1:]:
                if nearly_same(pa, pb):
                    out.append(Finding(place_of(sheet, b, keys), "still", b,
                                       f"the same picture as {a}: the animation does not move"))
    return out


def source_names(classes_dir, keys):
    """{picture: (place, file)} of the picture names written in the places' sources."""
    out = {}
    for path in sorted(glob.glob(os.path.join(classes_dir, "places", "*.cpp"))):
        with open(path, encoding="utf-8", errors="replace") as fh:
            text = fh.read()
        m = re.search(r'sceneName\s*=\s*"(\d\d)_', text)
        place = keys.get(m.group(1), m.group(1)) if m else os.path.basename(path)
        for name in PNG_NAME.findall(text):
            out.setdefault(name, (place, os.path.basename(path)))
    return out


def collect(root, assets, state_dir, classes_dir=None):
    """Every finding of the rules, or None when the drawing tool left no facts to check."""
    from ..art.levels import read_level
    levels_dir = os.path.join(assets, "levels")
    keys = place_keys(levels_dir)
    facts = load_facts(state_dir)
    findings = []
    if not facts:
        return None
    manifest_frames = {}  # picture -> (sheet, facts) of the manifest's own lines
    for sheet, data in sorted(facts.items()):
        for name, f in sorted(data.get("frames", {}).items()):
            place = place_of(sheet, name, keys)
            from_level = str(f.get("source", "")).endswith(".plhs")
            if not from_level:
                manifest_frames.setdefault(name, (sheet, f))
            if f.get("placeholder") and not from_level:
                findings.append(Finding(place, "placeholder", name,
                                        f"drawn by the placeholder recipe ({f.get('source', '?')})"))
            if f.get("words") and not from_level and not words_allowed(sheet, data.get("localised"), f):
                findings.append(Finding(place, "words", name,
                                        f"words written on it ({', '.join(sorted(set(f['words'])))}) "
                                        "that are not the picture's subject"))
        findings += still_animations(root, sheet, data.get("frames", {}), keys)

    # Pictures the level documents name: listed in the manifest, laid out for the level's size.
    for path in sorted(glob.glob(os.path.join(levels_dir, "level_*.plhs"))):
        level = read_level(path)
        if level is None:
            continue
        key = os.path.basename(path)[len("level_"):-len(".plhs")]
        for name, (w, h) in sorted(level.images.items()):
            if not name.endswith(".png"):
                continue
            if name not in manifest_frames:
                findings.append(Finding(key, "unlisted", name,
                                        f"named by {os.path.basename(path)} but not in the manifest"))
                continue
            _, f = manifest_frames[name]
            params = f.get("params", {})
            parts = [p for p in PART_PARAMS if p in params]
            declared = f.get("declared")
            if parts and declared and w > 0 and h > 0:
                dw, dh = declared
                if params.get("size") == "fixed":
                    # drawn at its own size and scaled as a whole by the level, children and all:
                    # the parts stay in place unless the level stretches it out of shape
                    off = abs((w / h) / (dw / dh) - 1) > 0.03
                else:
                    off = abs(dw - w) > 0.5 or abs(dh - h) > 0.5
                if off:
                    findings.append(Finding(key, "scale", name,
                                            f"the level shows it at {w:g}x{h:g} but the manifest lays out "
                                            f"its parts ({', '.join(parts)}) for {dw:g}x{dh:g}"))
    if classes_dir and os.path.isdir(classes_dir):
        for name, (place, src) in sorted(source_names(classes_dir, keys).items()):
            if name not in manifest_frames:
                findings.append(Finding(place, "unlisted", name, f"named by {src} but not in the manifest"))
    return findings


def check(root, assets, state_dir, allow_path=None, classes_dir=None):
    """Returns (problems, remaining): lines that fail the check, and allowed findings by place."""
    findings = collect(root, assets, state_dir, classes_dir)
    if findings is None:
        return [f"{state_dir}: no drawing facts of the pictures (run the drawing stage first)"], {}
    allowed, problems = read_allow_list(allow_path)
    remaining = defaultdict(list)
    seen = set()
    for fnd in findings:
        if fnd.key in seen:
            continue
        seen.add(fnd.key)
        if fnd.key in allowed:
            remaining[fnd.place].append(fnd)
        else:
            problems.append(fnd.text())
    for key, no in sorted(allowed.items(), key=lambda kv: kv[1]):
        if key not in seen:
            problems.append(f"{allow_path}:{no}: {' '.join(key)} is finished: take it off the allow-list")
    return problems, dict(remaining)
