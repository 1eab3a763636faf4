#!/usr/bin/python3
"""The maze descriptions (assets/levels/maze_<key>.json) as property lists for the game, which
draws new mazes from them at run time (the game reads property lists, not JSON).

  description_plist.py DESCRIPTION.json... -o FOLDER
      FOLDER/maze_<key>.plist for every description, the same data.
"""
import argparse
import json
import os
import plistlib
import sys
if __name__ == '__main__' and not __package__:  # run as a file
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
    __package__ = 'tools.level'

from .. import common
from ..common import write_atomically


def convert(path):
    try:
        with open(path, encoding='utf-8') as f:
            desc = json.load(f)
    except (OSError, ValueError) as e:
        common.fail('description_plist', f'{path}: {e}')
    if not isinstance(desc, dict):
        common.fail('description_plist', f'{path}: not a JSON object')
    return plistlib.dumps(desc, fmt=plistlib.FMT_XML, sort_keys=False)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('descriptions', nargs='+')
    ap.add_argument('-o', '--output', required=True)
    args = ap.parse_args()
    os.makedirs(args.output, exist_ok=True)
    for path in args.descriptions:
        name = os.path.splitext(os.path.basename(path))[0] + '.plist'
        write_atomically(os.path.join(args.output, name), convert(path))


if __name__ == '__main__':
    main()
