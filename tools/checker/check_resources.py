#!/usr/bin/python3
"""Looks over a generated resources tree (the Lite folder) and reports everything the game would
trip over: missing manifest entries, unreadable property lists, sheet frames outside their picture,
sounds that do not decode, language folders without a translation table, localised files without
an English fallback, and files in folders where the game never looks.

Exit status 0 when the tree is sound, 1 with one line per problem otherwise.
"""
import argparse
import base64
import concurrent.futures
import glob
import gzip
import json
import os
import plistlib
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
import zlib
if __name__ == '__main__' and not __package__:  # run as a file
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
    __package__ = 'tools.checker'

from ..common import worker_count  # noqa: E402
from tools.checker import sound_rules  # noqa: E402
from tools.sound import make_sounds  # noqa: E402

LANGUAGE_CODES = ["en", "ja", "es", "sv", "fr", "de", "zh-Hans", "zh-Hant", "nl", "it", "pt",
                  "da", "fi", "nb", "ko", "ru", "tr", "el", "th", "id", "ms", "vi"]
LOCALISED_KINDS = ("Textures", "Translations", "VoiceOvers")
ENGLISH_ONLY_KINDS = ("GameData", "SoundEffects", "ParticleEffects")
TRANSLATION_TABLE = "CombinedTranslationStrings_Original.plist"
# Keys the settings scene looks up; every table must hold them whatever the sources say.
GAME_TRANSLATION_KEYS = ("LANGUAGES_SELECTION", "MUSIC_SWITCH", "SOUND_SWITCH", "HINT_BUTTON",
                         "LANGUAGE_TITLE", "FEEDBACK_EMAIL_SUBJECT_FREE")
PARTICLE_NUMBER_KEYS = (
    "maxParticles", "duration", "emitterType", "angle", "angleVariance", "speed", "speedVariance",
    "gravityx", "gravityy", "radialAcceleration", "tangentialAcceleration", "particleLifespan",
    "particleLifespanVariance", "startParticleSize", "finishParticleSize",
    "startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha",
    "startColorVarianceRed", "startColorVarianceGreen", "startColorVarianceBlue", "startColorVarianceAlpha",
    "finishColorRed", "finishColorGreen", "finishColorBlue", "finishColorAlpha",
    "rotationStart", "rotationEnd", "blendFuncSource", "blendFuncDestination",
    "sourcePositionVariancex", "sourcePositionVariancey", "maxRadius", "minRadius", "rotatePerSecond")
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
NUM = r"\s*(-?\d+(?:\.\d+)?)\s*"
RECT_RE = re.compile(r"^\{\{" + NUM + "," + NUM + r"\},\{" + NUM + "," + NUM + r"\}\}$")
POINT_RE = re.compile(r"^\{" + NUM + "," + NUM + r"\}$")


class Report:
    def __init__(self):
        self.problems = []
        self.checked = 0
        self.sounds = []  # (figures, path, problems) of every listed sound

    def bad(self, path, text):
        self.problems.append(f"{path}: {text}")


# ------------------------------------------------------------------ helpers

def png_size(data):
    """(width, height) of PNG bytes, or None when they are not a PNG."""
    if len(data) < 24 or not data.startswith(PNG_SIGNATURE) or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", data[16:24])


def read_plist(path, report):
    try:
        with open(path, "rb") as fh:
            return plistlib.load(fh)
    except Exception as e:  # any parse failure is a finding, not a crash
        report.bad(path, f"does not parse as a property list ({e.__class__.__name__}: {e})")
        return None


def rel(root, path):
    return os.path.relpath(path, root)


# ------------------------------------------------------------------ manifests

def sound_manifest(assets):
    path = os.path.join(assets, "sounds", "sounds.txt")
    names = []
    if os.path.exists(path):
        with open(path, encoding="utf-8") as fh:
            for raw in fh:
                line = re.split(r"(?:^|\s)#", raw, maxsplit=1)[0].strip()
                if line:
                    names.append(line.split()[0])
    return names


def sound_entries(assets):
    """The sound list's entries (name, recipe, loop flag); none when the list is unreadable."""
    try:
        return make_sounds.parse_list(os.path.join(assets, "sounds", "sounds.txt"))
    except (OSError, ValueError):
        return []


def particle_manifest(assets):
    path = os.path.join(assets, "particles", "effects.json")
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as fh:
        return [k for k in json.load(fh) if not k.startswith("_")]


def translation_keys(assets):
    keys = set()
    for path in glob.glob(os.path.join(assets, "translations", "*.json")):
        with open(path, encoding="utf-8") as fh:
            keys |= set(json.load(fh))
    return keys


def picture_manifest(assets):
    """Sheets of the picture manifest: {sheet name: (localised, [frame names])}. Read tolerantly:
    '[name.plist ...]' opens a sheet, the first word of other lines names a frame."""
    sheets = {}
    current = None
    for path in sorted(glob.glob(os.path.join(assets, "manifest", "*.txt"))):
        with open(path, encoding="utf-8", errors="replace") as fh:
            for raw in fh:
                line = re.split(r"(?:^|\s)#", raw, maxsplit=1)[0].strip()
                if not line:
                    continue
                if line.startswith("["):
                    # "[name.plist]", "[name.plist localised]" or "[name.plist] localised"
                    words = line[1:].replace("]", " ").split()
                    if words and words[0].endswith(".plist"):
                        current = words[0]
                        entry = sheets.setdefault(current, [False, []])
                        entry[0] = entry[0] or "localised" in words[1:]
                    else:
                        current = None
                    continue
                word = line.split()[0]
                if current and word.endswith(".png"):
                    sheets[current][1].append(word)
    return {k: (v[0], v[1]) for k, v in sheets.items()}


# ------------------------------------------------------------------ checks

def check_sheet(path, data, report):
    """A texture-packer sheet: its picture exists and every frame lies inside it."""
    frames = data.get("frames")
    meta = data.get("metadata", {})
    if not isinstance(frames, dict) or not isinstance(meta, dict):
        report.bad(path, "sheet needs a 'frames' dictionary and a 'metadata' dictionary")
        return set()
    tex = meta.get("realTextureFileName") or meta.get("textureFileName") or \
        os.path.splitext(os.path.basename(path))[0] + ".png"
    tex_path = os.path.join(os.path.dirname(path), tex)
    size = None
    try:
        with open(tex_path, "rb") as fh:
            size = png_size(fh.read(32))
    except OSError:
        report.bad(path, f"sheet picture {tex} is missing")
    if size is None and os.path.exists(tex_path):
        report.bad(tex_path, "is not a PNG")
    for name, fr in frames.items():
        if not isinstance(fr, dict):
            report.bad(path, f"frame {name} is not a dictionary")
            continue
        rect = fr.get("frame") or fr.get("textureRect")
        if isinstance(rect, str):
            m = RECT_RE.match(rect.replace(" ", ""))
            if not m:
                report.bad(path, f"frame {name}: cannot read rectangle '{rect}'")
                continue
            x, y, w, h = (float(v) for v in m.groups())
        elif all(k in fr for k in ("x", "y", "width", "height")):
            x, y, w, h = (float(fr[k]) for k in ("x", "y", "width", "height"))
        else:
            report.bad(path, f"frame {name} has no rectangle")
            continue
        if fr.get("rotated") or fr.get("textureRotated"):
            w, h = h, w
        if w <= 0 or h <= 0:
            report.bad(path, f"frame {name} has an empty rectangle")
        elif size and (x < 0 or y < 0 or x + w > size[0] or y + h > size[1]):
            report.bad(path, f"frame {name} ({x:g},{y:g} {w:g}x{h:g}) lies outside its "
                             f"{size[0]}x{size[1]} picture")
    return set(frames)


def check_particle(path, data, report):
    if not isinstance(data, dict):
        report.bad(path, "particle description is not a dictionary")
        return
    for key in PARTICLE_NUMBER_KEYS:
        v = data.get(key)
        if isinstance(v, bool) or not isinstance(v, (int, float)):
            report.bad(path, f"particle key {key} missing or not a number")
    if isinstance(data.get("maxParticles"), (int, float)) and data["maxParticles"] <= 0:
        report.bad(path, "maxParticles must be positive")
    if data.get("emitterType") not in (0, 1, 0.0, 1.0):
        report.bad(path, "emitterType must be 0 (gravity) or 1 (radial)")
    tex_name = data.get("textureFileName")
    embedded = data.get("textureImageData")
    ok = False
    if isinstance(embedded, str) and embedded:
        try:
            raw = base64.b64decode(embedded, validate=False)
            if raw[:2] == b"\x1f\x8b":
                raw = gzip.decompress(raw)
            elif raw[:1] == b"\x78":
                raw = zlib.decompress(raw)
            ok = png_size(raw) is not None
            if not ok:
                report.bad(path, "textureImageData does not hold a PNG")
        except Exception as e:
            report.bad(path, f"textureImageData does not decode ({e})")
    if not ok and isinstance(tex_name, str) and tex_name:
        ok = os.path.exists(os.path.join(os.path.dirname(path), tex_name))
    if not ok:
        report.bad(path, "particle description has no usable texture")


def check_translation_table(path, data, keys, report):
    if not isinstance(data, dict):
        report.bad(path, "translation table is not a dictionary")
        return
    for k, v in data.items():
        if not isinstance(v, str):
            report.bad(path, f"key {k} does not map to a string")
    for k in sorted(keys):
        if k not in data:
            report.bad(path, f"translation key {k} is missing")
        elif isinstance(data[k], str) and not data[k].strip():
            report.bad(path, f"translation key {k} is empty")


def compile_fragment_shader(path):
    """None when the shader compiles (or no compiler is installed), else the compiler's complaint."""
    tool = shutil.which("glslangValidator")
    if tool is None:
        return None
    with tempfile.TemporaryDirectory() as tmp:
        # the validator picks the stage from the file name; no #version line means GLSL ES 1.00
        frag = os.path.join(tmp, "shader.frag")
        shutil.copyfile(path, frag)
        r = subprocess.run([tool, "-S", "frag", frag], capture_output=True, text=True, timeout=60)
    if r.returncode != 0:
        lines = [ln.strip() for ln in (r.stdout + r.stderr).splitlines() if "ERROR" in ln]
        return "fragment shader does not compile: " + ("; ".join(lines[:3]) or "unknown error")
    return None


def decode_mp3(path):
    """None when the file decodes to some audio, else the reason it does not."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "out.wav")
        try:
            r = subprocess.run(["lame", "--quiet", "--decode", path, out], capture_output=True, timeout=60)
        except (OSError, subprocess.TimeoutExpired) as e:
            return f"cannot run the decoder ({e})"
        if r.returncode != 0 or not os.path.exists(out):
            return "does not decode as mp3"
        try:
            with wave.open(out, "rb") as w:
                if w.getnframes() == 0:
                    return "decodes to no audio"
        except (wave.Error, EOFError) as e:
            return f"decodes to an unreadable wav ({e})"
    return None


def check_tree(root, assets, decode=True, jobs=None, lists=None):
    """`lists`: the folder the build assembles the manifests and the sound list in (default: those
    of `assets`, for a tree that holds them whole)."""
    lists = lists or assets
    report = Report()
    if not os.path.isdir(root):
        report.bad(root, "resources folder does not exist")
        return report
    en = os.path.join(root, "en.lproj")

    # Folder layout: only the language folders, each with known content folders.
    for entry in sorted(os.listdir(root)):
        full = os.path.join(root, entry)
        if not entry.endswith(".lproj") or entry[:-6] not in LANGUAGE_CODES:
            report.bad(full, "is not a language folder the game knows")
            continue
        for kind in sorted(os.listdir(full)):
            kpath = os.path.join(full, kind)
            if kind not in LOCALISED_KINDS + ENGLISH_ONLY_KINDS:
                report.bad(kpath, "is not a content folder the game reads")
            elif kind in ENGLISH_ONLY_KINDS and entry != "en.lproj":
                report.bad(kpath, "the game reads this kind from en.lproj only")

    # English covers every localised name.
    for code in LANGUAGE_CODES[1:]:
        for kind in LOCALISED_KINDS:
            folder = os.path.join(root, f"{code}.lproj", kind)
            if not os.path.isdir(folder):
                continue
            for name in sorted(os.listdir(folder)):
                if not os.path.exists(os.path.join(en, kind, name)):
                    report.bad(os.path.join(folder, name), f"has no English fallback in en.lproj/{kind}/")

    # Every property list parses; sheets and particle descriptions are looked at closely.
    frames_by_sheet = {}
    mp3s = []
    for dirpath, _, files in os.walk(root):
        for name in sorted(files):
            path = os.path.join(dirpath, name)
            kind = os.path.basename(dirpath)
            if name.endswith(".plist"):
                report.checked += 1
                data = read_plist(path, report)
                if data is None:
                    continue
                if kind == "Textures" and isinstance(data, dict) and "frames" in data:
                    frames_by_sheet[rel(root, path)] = check_sheet(path, data, report)
                elif kind == "ParticleEffects":
                    check_particle(path, data, report)
            elif name.endswith(".mp3"):
                mp3s.append(path)
            elif name.endswith(".part"):
                report.bad(path, "left over from an interrupted build")

    # Sounds: the manifest's names exist, and every mp3 decodes.
    for name in sound_manifest(lists):
        if not os.path.exists(os.path.join(en, "SoundEffects", name)):
            report.bad(os.path.join(en, "SoundEffects", name), "listed in the sound list but missing")
    if decode and mp3s:
        if shutil.which("lame") is None:
            report.bad(root, "lame is not installed, sounds cannot be decoded")
        else:
            # the listed sounds are measured against their targets; anything else must decode
            entries = sound_entries(lists)
            listed = {os.path.join(en, "SoundEffects", e.name) for e in entries}
            report.sounds = sound_rules.check_sounds(os.path.join(en, "SoundEffects"), entries, jobs)
            for _, path, problems in report.sounds:
                report.checked += 1
                for why in problems:
                    report.bad(path, why)
            others = [p for p in mp3s if p not in listed]
            with concurrent.futures.ThreadPoolExecutor(max_workers=jobs or worker_count()) as pool:
                for path, why in zip(others, pool.map(decode_mp3, others)):
                    report.checked += 1
                    if why:
                        report.bad(path, why)

    # Particles of the manifest.
    for name in particle_manifest(assets):
        if not os.path.exists(os.path.join(en, "ParticleEffects", name)):
            report.bad(os.path.join(en, "ParticleEffects", name), "listed in effects.json but missing")

    # Game data copied as it is; fragment shaders must compile as GLSL ES 1.00.
    for src in sorted(glob.glob(os.path.join(assets, "gamedata", "*"))):
        if not os.path.exists(os.path.join(en, "GameData", os.path.basename(src))):
            report.bad(os.path.join(en, "GameData", os.path.basename(src)), "game data file missing")
    for path in sorted(glob.glob(os.path.join(en, "GameData", "*.fsh"))):
        report.checked += 1
        why = compile_fragment_shader(path)
        if why:
            report.bad(path, why)

    # Translation table in every language folder, with every key.
    keys = set(GAME_TRANSLATION_KEYS) | translation_keys(assets)
    for code in LANGUAGE_CODES:
        path = os.path.join(root, f"{code}.lproj", "Translations", TRANSLATION_TABLE)
        if not os.path.exists(path):
            report.bad(path, "translation table missing")
            continue
        data = read_plist(path, report)
        if data is not None:
            check_translation_table(path, data, keys, report)

    # Pictures: every sheet of the manifest exists with its frames.
    for sheet, (localised, frames) in sorted(picture_manifest(lists).items()):
        codes = LANGUAGE_CODES if localised else ["en"]
        for code in codes:
            relpath = os.path.join(f"{code}.lproj", "Textures", sheet)
            if relpath not in frames_by_sheet:
                if not os.path.exists(os.path.join(root, relpath)):
                    report.bad(os.path.join(root, relpath), "sheet of the picture manifest missing")
                continue
            missing = [f for f in frames if f not in frames_by_sheet[relpath]]
            for f in missing:
                report.bad(os.path.join(root, relpath), f"frame {f} of the picture manifest missing")

    # The map's decoration sounds name files of the sound folder.
    sfx_table = os.path.join(en, "GameData", "SceneSelectionObjectSFX.plist")
    if os.path.exists(sfx_table):
        data = read_plist(sfx_table, Report())
        if isinstance(data, dict):
            for frame, base in sorted(data.items()):
                if not isinstance(base, str) or not os.path.exists(os.path.join(en, "SoundEffects", base + ".mp3")):
                    report.bad(sfx_table, f"decoration {frame} names sound {base!r}.mp3, which is missing")
    return report


def check_pictures(args, report):
    """The picture rules (art_rules.py) over the drawing tool's facts; the allowed findings are
    printed by place as remaining work."""
    from . import art_rules
    classes = args.classes or os.path.join(args.assets, "..", "Classes")
    problems, remaining = art_rules.check(args.root, args.lists or args.assets, args.art_state,
                                          args.allow_list, classes)
    for p in problems:
        report.problems.append(f"picture rule: {p}")
    total = sum(len(v) for v in remaining.values())
    if total:
        print(f"check_resources: {total} unfinished pictures allowed for now, by place:")
        for place in sorted(remaining):
            items = remaining[place]
            print(f"  {place} ({len(items)}): " + ", ".join(f"{f.picture} [{f.rule}]" for f in items))


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--root", required=True, help="the Lite folder of the resources tree")
    ap.add_argument("--assets", required=True, help="the assets source folder (manifests)")
    ap.add_argument("--lists", help="the build's assembled lists (manifest/, sounds/, levels/); default --assets")
    ap.add_argument("--no-decode", action="store_true", help="skip decoding the sounds")
    ap.add_argument("--sound-report", help="write every sound's measured figures to this file")
    ap.add_argument("--art-state", help="the drawing tool's state folder: also check the picture rules")
    ap.add_argument("--allow-list", default=os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                         "art_allowlist.txt"),
                    help="findings of the picture rules allowed for now (PLACE RULE PICTURE lines)")
    ap.add_argument("--classes", help="the game's Classes folder (picture names in the places' sources)")
    args = ap.parse_args(argv)
    report = check_tree(args.root, args.assets, decode=not args.no_decode, lists=args.lists)
    if args.sound_report:
        with open(args.sound_report, "w", encoding="utf-8") as fh:
            fh.write("\n".join(sound_rules.report_lines(report.sounds)) + "\n")
    if args.art_state:
        check_pictures(args, report)
    for p in report.problems:
        print("check_resources:", p)
    print(f"check_resources: {report.checked} files checked, {len(report.problems)} problems")
    return 1 if report.problems else 0


if __name__ == "__main__":
    sys.exit(main())
