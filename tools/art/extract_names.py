#!/usr/bin/python3
"""One-off helper: lists the picture and sheet names that the design text mentions, per section.

Used once to seed assets/manifest/; the manifest is the source of truth afterwards, and the build
never reads the design text. Usage: extract_names.py <text.md> [--missing <manifest-dir>]
"""
import re
import sys
from pathlib import Path
import os
if __name__ == '__main__' and not __package__:  # run as a file
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
    __package__ = 'tools.art'


NAME = re.compile(r'"([A-Za-z0-9_%\-.]+\.(?:png|plist))"')
HEADING = re.compile(r'^# (.+)$')


def sections(text):
    current = 'preamble'
    for line in text.splitlines():
        m = HEADING.match(line)
        if m:
            current = m.group(1)
            continue
        for name in NAME.findall(line):
            yield current, name


def main(argv):
    text = Path(argv[1]).read_text(encoding='utf-8')
    seen = {}
    for sec, name in sections(text):
        seen.setdefault(name, [])
        if sec not in seen[name]:
            seen[name].append(sec)
    if len(argv) > 3 and argv[2] == '--missing':
        from . import manifest
        m = manifest.load(Path(argv[3]))
        known = set(m.frames_by_name()) | {s.name for s in m.sheets}
        for name, secs in sorted(seen.items()):
            if '%' in name or name in known:
                continue
            if name.endswith('.plist') and not name.endswith('-hd.plist'):
                continue  # particle descriptions and data tables belong to other stages
            print(f'{name}\t{"; ".join(secs)}')
        return 0
    by_sec = {}
    for name, secs in seen.items():
        by_sec.setdefault(secs[0], []).append(name)
    for sec, names in by_sec.items():
        print(f'## {sec}')
        for n in names:
            print(f'  {n}')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
