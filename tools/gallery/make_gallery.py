#!/usr/bin/python3
"""Screenshots of every place (start, hint path showing), of every congratulation and of the final
celebration, taken with the headless host on Mesa's software GL, plus contact sheets of them.

Places are found from the committed level documents (level_NN_word.plhs); a place's scene class is
WordScene and its congratulation WordCongratulation, the naming every place follows.
"""
import argparse
import concurrent.futures
import pathlib
import re
import subprocess
import sys
import tempfile

import cairo

ROOT = pathlib.Path(__file__).resolve().parents[2]
HINT_BUTTON = (544, 24)


def places():
    found = []
    for level in sorted((ROOT / "assets/levels").glob("level_[0-9][0-9]_*.plhs")):
        key = re.match(r"level_(\d\d_[a-z]+)\.plhs", level.name).group(1)
        if key.startswith("00_"):
            continue
        word = key.split("_", 1)[1]
        found.append((key, word.capitalize() + "Scene", word.capitalize() + "Congratulation"))
    return found


def shoot(binary, resources, key, scene, congratulation, out, places=True):
    names = ("start", "hint", "congratulation") if places else ("congratulation",)
    shots = {n: out / f"{key}_{n}.png" for n in names}
    lines = []
    if places:
        lines += [f"scene {scene} {key}", "frames 40", f"screenshot {shots['start']}",
                  # the pieces appear 0.2 s apart; 13 s shows the longest route whole (the pipe's, 54 pieces)
                  "tap {} {}".format(*HINT_BUTTON), "wait 13", f"screenshot {shots['hint']}"]
    # 2 s: full size, half a second into its own celebration
    lines += [f"scene {congratulation} {key}", "wait 2", f"screenshot {shots['congratulation']}", "quit", ""]
    return run_host(binary, resources, key, "\n".join(lines), shots)


def shoot_celebration(binary, resources, out):
    shots = {"celebration": out / "celebration.png"}
    # 3 s: the fireworks are up, confetti has reached the guests
    script = "\n".join(["scene CelebrationScene", "wait 3", f"screenshot {shots['celebration']}", "quit", ""])
    return run_host(binary, resources, "celebration", script, shots)


def run_host(binary, resources, key, script, shots):
    with tempfile.TemporaryDirectory() as tmp:
        cmd = [str(binary), "--headless", "--renderer", "gl", "--store", f"{tmp}/store.xml",
               "--script", "-", "--events", f"{tmp}/events.jsonl", "--seed", "1"]
        if resources:
            cmd += ["--resources", str(resources)]
        done = subprocess.run(cmd, input=script, text=True, capture_output=True, timeout=300)
    if done.returncode != 0:
        raise RuntimeError(f"{key}: headless host failed: {done.stderr[-500:]}")
    return shots


def contact_sheet(pictures, path, columns=4, scale=0.5):
    first = cairo.ImageSurface.create_from_png(str(pictures[0]))
    w, h = int(first.get_width() * scale), int(first.get_height() * scale)
    rows = (len(pictures) + columns - 1) // columns
    sheet = cairo.ImageSurface(cairo.FORMAT_RGB24, columns * w, rows * h)
    ctx = cairo.Context(sheet)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    for i, picture in enumerate(pictures):
        ctx.save()
        ctx.translate((i % columns) * w, (i // columns) * h)
        ctx.scale(scale, scale)
        ctx.set_source_surface(cairo.ImageSurface.create_from_png(str(picture)), 0, 0)
        ctx.paint()
        ctx.restore()
    sheet.write_to_png(str(path))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--binary", default=ROOT / "build/mazegame", type=pathlib.Path)
    parser.add_argument("--resources", type=pathlib.Path)
    parser.add_argument("--out", default=ROOT / "build/gallery", type=pathlib.Path)
    parser.add_argument("--docs", action="store_true", help="also refresh docs/places/ and the sheets")
    parser.add_argument("--only", nargs="*",
                        help="scene keys to shoot (default: all; with --docs only their docs/places/ pictures)")
    parser.add_argument("--rewards", action="store_true",
                        help="only the congratulations and the celebration (with --docs: only their pictures)")
    args = parser.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    chosen = [p for p in places() if not args.only or p[0] in args.only]
    with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
        jobs = [pool.submit(shoot, args.binary, args.resources, *p, args.out, not args.rewards) for p in chosen]
        celebration = pool.submit(shoot_celebration, args.binary, args.resources, args.out)
        shots = [j.result() for j in jobs]
    for s in shots + [celebration.result()]:
        print(next(iter(s.values())).parent / "", *(v.name for v in s.values()))
    if args.only:
        # some places only: their own pictures of docs/places/, the sheets stay as they are
        if args.docs and not args.rewards:
            write_place_docs(chosen, shots)
        return 0
    contact_sheet([s["congratulation"] for s in shots], args.out / "congratulations.png")
    if args.docs:
        (ROOT / "docs/congratulations.png").write_bytes((args.out / "congratulations.png").read_bytes())
        (ROOT / "docs/celebration.png").write_bytes((args.out / "celebration.png").read_bytes())
    if args.rewards:
        return 0
    contact_sheet([s["hint"] for s in shots], args.out / "places.png")
    if args.docs:
        write_place_docs(chosen, shots)
    return 0


def write_place_docs(chosen, shots):
    """Each place during its hint (the whole path showing) as docs/places/<key>.png."""
    docs = ROOT / "docs/places"
    docs.mkdir(parents=True, exist_ok=True)
    for (key, _, _), s in zip(chosen, shots):
        (docs / f"{key}.png").write_bytes(s["hint"].read_bytes())


if __name__ == "__main__":
    sys.exit(main())
