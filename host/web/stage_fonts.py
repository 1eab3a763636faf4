#!/usr/bin/python3
"""Stages the fonts of the browser page: the Latin, Greek, Cyrillic and Thai faces of the
sans-serif chain (the one every label of the game asks for) as they are, and its CJK collections
cut down to the characters the game's texts use
(all languages), so that no visitor downloads the full collections of tens of megabytes. The
collections keep their regional faces in their order, so the face indexes stay valid.

usage: stage_fonts.py OUT_DIR RESOURCES_DIR FONT_ROOT
OUT_DIR gets the same relative paths as under FONT_ROOT (/usr/share/fonts)."""

import hashlib
import os
import shutil
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

# The sans-serif chain of platform/text/FontRegistry.cpp, found under FONT_ROOT. The bold, serif
# and monospace chains end in it, so a label asking for them still finds every script.
WHOLE = [
    "NotoSans-Regular.ttf", "DejaVuSans.ttf", "NotoSansThai-Regular.ttf", "Loma.ttf", "Garuda.ttf",
]
# The game's labels ask for the sans-serif chain only; its CJK collection is cut down.
CUT = ["NotoSansCJK-Regular.ttc"]
# Faces kept of a collection: JP, KR, SC, TC (FontRegistry picks no other).
CUT_FACES = 4
TEXT_SUFFIXES = (".plist", ".json", ".strings", ".txt", ".xml")


def find(root, name):
    for folder, _, files in os.walk(root):
        if name in files:
            return os.path.join(folder, name)
    return None


def text_characters(resources):
    chars = set(chr(c) for c in range(0x20, 0x7F))
    chars |= set(chr(c) for c in range(0x3000, 0x3040))  # CJK punctuation
    chars |= set(chr(c) for c in range(0xFF01, 0xFF5F))  # full-width forms
    for folder, _, files in os.walk(resources):
        for name in files:
            if not name.endswith(TEXT_SUFFIXES):
                continue
            try:
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    chars |= set(f.read())
            except (UnicodeDecodeError, OSError):
                continue
    return sorted(c for c in chars if c.isprintable())


def cut_collection(source, target, chars):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.recalc_bounds = True
    count = min(CUT_FACES, len(TTCollection(source, lazy=True).fonts))
    faces = []
    for index in range(count):
        font = TTFont(source, fontNumber=index, lazy=False)
        subsetter = subset.Subsetter(options=options)
        subsetter.populate(unicodes=[ord(c) for c in chars])
        subsetter.subset(font)
        faces.append(font)
    collection = TTCollection()
    collection.fonts = faces
    collection.save(target)


def main():
    out, resources, root = sys.argv[1:4]
    chars = text_characters(resources)
    key = hashlib.sha256(("".join(chars) + f"/{CUT_FACES}").encode("utf-8")).hexdigest()
    staged = set()
    for name in WHOLE + CUT:
        source = find(root, name)
        if not source:
            print(f"stage_fonts: {name} is not installed; the page goes without it", file=sys.stderr)
            continue
        target = os.path.join(out, os.path.relpath(source, root))
        os.makedirs(os.path.dirname(target), exist_ok=True)
        staged |= {target, target + ".chars"}
        if name in WHOLE:
            if not os.path.exists(target) or os.path.getsize(target) != os.path.getsize(source):
                shutil.copyfile(source, target)
            continue
        stamp = target + ".chars"
        if os.path.exists(target) and os.path.exists(stamp) and open(stamp).read() == key:
            continue
        cut_collection(source, target + ".new", chars)
        os.replace(target + ".new", target)
        with open(stamp, "w") as f:
            f.write(key)
        print(f"stage_fonts: {name} cut to {len(chars)} characters, {os.path.getsize(target)} bytes")
    # Whatever else is in the folder would be packed into the page too.
    for folder, _, files in os.walk(out):
        for name in files:
            if os.path.join(folder, name) not in staged:
                os.remove(os.path.join(folder, name))


if __name__ == "__main__":
    main()
