#!/usr/bin/python3
"""Writes the translation table of every language folder from the translation sources.

Sources: assets/translations/*.json, each an object  key -> {folder code -> text}.
Output:  <out>/<code>.lproj/Translations/CombinedTranslationStrings_Original.plist for all 22
codes, an XML property list holding one flat dictionary of every key to its text.
A key without a text for some language is an error: the game looks every key up in every table.
"""
import argparse
import glob
import json
import os
import plistlib
import sys
if __name__ == '__main__' and not __package__:  # run as a file
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
    __package__ = 'tools.translations'

from ..common import write_atomically

# Folder codes in language-index order (index 0 is English, the fallback).
LANGUAGE_CODES = ["en", "ja", "es", "sv", "fr", "de", "zh-Hans", "zh-Hant", "nl", "it", "pt",
                  "da", "fi", "nb", "ko", "ru", "tr", "el", "th", "id", "ms", "vi"]
TABLE_NAME = "CombinedTranslationStrings_Original.plist"


def load_sources(paths):
    """Merges the sources into {key: {code: text}}; returns (table, problems)."""
    table, problems = {}, []
    for path in paths:
        try:
            with open(path, encoding="utf-8") as fh:
                data = json.load(fh)
        except (OSError, ValueError) as e:
            problems.append(f"{path}: cannot read: {e}")
            continue
        if not isinstance(data, dict):
            problems.append(f"{path}: expected an object of keys")
            continue
        for key, texts in data.items():
            if key in table:
                problems.append(f"{path}: key {key} is defined twice")
                continue
            if not isinstance(texts, dict):
                problems.append(f"{path}: {key}: expected an object of language codes")
                continue
            table[key] = texts
    return table, problems


def check_table(table):
    problems = []
    for key, texts in sorted(table.items()):
        missing = [c for c in LANGUAGE_CODES if not isinstance(texts.get(c), str) or not texts[c].strip()]
        unknown = sorted(set(texts) - set(LANGUAGE_CODES))
        if missing:
            problems.append(f"{key}: no text for {', '.join(missing)}")
        if unknown:
            problems.append(f"{key}: unknown language codes {', '.join(unknown)}")
    return problems


def write_tables(table, out_root):
    written = []
    for code in LANGUAGE_CODES:
        folder = os.path.join(out_root, f"{code}.lproj", "Translations")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, TABLE_NAME)
        data = {key: texts[code] for key, texts in sorted(table.items())}
        write_atomically(path, plistlib.dumps(data, fmt=plistlib.FMT_XML, sort_keys=True), suffix=".part")
        written.append(path)
    return written


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--sources", required=True, help="folder of translation sources (*.json)")
    ap.add_argument("--out", required=True, help="Lite folder of the resources tree")
    args = ap.parse_args(argv)
    paths = sorted(glob.glob(os.path.join(args.sources, "*.json")))
    table, problems = load_sources(paths)
    problems += check_table(table)
    if not table:
        problems.append(f"{args.sources}: no translation keys found")
    if problems:
        for p in problems:
            print("make_translations:", p, file=sys.stderr)
        return 1
    written = write_tables(table, args.out)
    print(f"make_translations: {len(table)} keys into {len(written)} language folders")
    return 0


if __name__ == "__main__":
    sys.exit(main())
