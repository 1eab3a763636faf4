#!/usr/bin/python3
"""Screenshots of the screens around the places, taken with the headless host on Mesa's software
GL: the four map screens, the title at the peak of the animals' tap reactions, the settings and the parents' corner in
English, Japanese and Thai, and the last region's automatic drive (four moments on one sheet).

  screens.py [--binary build/mazegame] [--out build/gallery/screens] [--docs]
"""
import argparse
import pathlib
import subprocess
import sys
import tempfile

import cairo

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT))  # the tools are imported as the package they are
from tools.places.places import load_places  # noqa: E402

PLACES = [p.key for p in load_places(ROOT)]  # in place order
LANGUAGES = ("en", "ja", "th")


def store(path, finished=0, drives_played=()):
    rows = []
    for key in PLACES[:finished]:
        rows += [f"<key>is_{key}_finished</key>", "<true/>"]
    for region in drives_played:
        rows += [f"<key>is_played_auto_map_{region}</key>", "<true/>"]
    path.write_text('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n'
                    + "\n".join(rows) + "\n</dict>\n</plist>\n", encoding="utf-8")


def run(binary, lines, language="en", finished=0, drives_played=()):
    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        store(tmp / "store.xml", finished, drives_played)
        cmd = [str(binary), "--headless", "--renderer", "gl", "--store", str(tmp / "store.xml"), "--script", "-",
               "--events", str(tmp / "events.jsonl"), "--seed", "1", "--language", language]
        done = subprocess.run(cmd, input="\n".join(lines + ["quit", ""]), text=True, capture_output=True,
                              timeout=300)
        if done.returncode != 0:
            raise RuntimeError(f"headless host failed: {done.stderr[-500:]}")


def sheet(pictures, path, columns=2, scale=0.5):
    first = cairo.ImageSurface.create_from_png(str(pictures[0]))
    w, h = int(first.get_width() * scale), int(first.get_height() * scale)
    rows = (len(pictures) + columns - 1) // columns
    out = cairo.ImageSurface(cairo.FORMAT_RGB24, columns * w, rows * h)
    ctx = cairo.Context(out)
    for i, picture in enumerate(pictures):
        ctx.save()
        ctx.translate((i % columns) * w, (i // columns) * h)
        ctx.scale(scale, scale)
        ctx.set_source_surface(cairo.ImageSurface.create_from_png(str(picture)), 0, 0)
        ctx.paint()
        ctx.restore()
    out.write_to_png(str(path))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=ROOT / "build/mazegame", type=pathlib.Path)
    parser.add_argument("--out", default=ROOT / "build/gallery/screens", type=pathlib.Path)
    parser.add_argument("--docs", action="store_true", help="also copy the pictures into docs/")
    args = parser.parse_args()
    out = args.out
    out.mkdir(parents=True, exist_ok=True)
    shots = {}

    # The title at rest, and 0.3 s after taps on the monkey, the lion and the fox (the top of
    # their first hop).
    run(args.binary, ["frames 30", f"screenshot {out}/title-screen.png", "tap 112 150", "tap 345 112",
                      "tap 395 112", "wait 0.3", f"screenshot {out}/title-mid-tap.png"])
    shots["title-screen.png"] = out / "title-screen.png"
    shots["title-mid-tap.png"] = out / "title-mid-tap.png"

    # The four map screens, nothing finished: the car at a place's exit in each region.
    lines = []
    for region, key in enumerate(("", "08_lost", "13_snow", "18_treasure"), 1):
        lines += [f"scene SelectionScene {key}".strip(), "frames 10", f"screenshot {out}/map-region-{region}.png"]
        shots[f"map-region-{region}.png"] = out / f"map-region-{region}.png"
    run(args.binary, lines)

    # The last region's drive: every place finished, the first three drives already seen.
    moments = (0.05, 0.9, 1.6, 3.6)
    lines, t = ["scene SelectionScene"], 0.0
    for i, when in enumerate(moments):
        lines += [f"wait {when - t:.2f}", f"screenshot {out}/drive_{i}.png"]
        t = when
    run(args.binary, lines, finished=20, drives_played=(1, 2, 3))
    sheet([out / f"drive_{i}.png" for i in range(len(moments))], out / "map-region-4-drive.png")
    shots["map-region-4-drive.png"] = out / "map-region-4-drive.png"

    # The settings and the parents' corner in three scripts; eight places finished.
    for code in LANGUAGES:
        lines = ["scene SettingScene 0", "frames 10", f"screenshot {out}/settings-main-{code}.png",
                 "scene ParentsCorner 0", "frames 10", f"screenshot {out}/parents-corner-{code}.png"]
        run(args.binary, lines, language=code, finished=8, drives_played=(1,))
        for name in (f"settings-main-{code}.png", f"parents-corner-{code}.png"):
            shots[name] = out / name

    if args.docs:
        docs = ROOT / "docs"
        for name, picture in shots.items():
            (docs / name).write_bytes(picture.read_bytes())


if __name__ == "__main__":
    main()
