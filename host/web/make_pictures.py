#!/usr/bin/python3
"""Draws the page's pictures with the game itself (headless host, GL renderer): the title screen in
every language for the loading screen, and the app icons (the title's car, plain and with the
margin a maskable icon needs), at 192 and 512 pixels.

    make_pictures.py GAME RESOURCES OUT CODE...
"""
import concurrent.futures
import os
import subprocess
import sys
import tempfile

import cairo

# Squares of the title (canvas points, 568 x 320, origin top left) around its car: the car fills
# most of the plain icon; a maskable icon keeps it inside the middle 80 % circle, its square
# moved up so that it stays inside the picture.
ICONS = (("icon", (284, 242), 150), ("icon-maskable", (284, 205), 230))
ICON_SCALE = 4            # the icon's screenshot is drawn at four times the canvas size
LOADING_SIZE = (568, 320)


def screenshot(game, resources, code, scale, out):
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "script.txt")
        with open(script, "w") as fh:
            fh.write(f"wait 2.5\nscreenshot {out}\nquit\n")
        subprocess.run([game, "--headless", "--renderer", "gl", "--surface", str(568 * scale), str(320 * scale),
                        "--language", code, "--resources", resources, "--store", os.path.join(tmp, "store.xml"),
                        "--script", script], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if not os.path.isfile(out):
        raise SystemExit(f"make_pictures: the game wrote no screenshot for {code}")


def crop(source, centre, side, scale, size, out):
    src = cairo.ImageSurface.create_from_png(source)
    dst = cairo.ImageSurface(cairo.FORMAT_RGB24, size, size)
    g = cairo.Context(dst)
    k = size / (side * scale)
    g.scale(k, k)
    g.set_source_surface(src, -(centre[0] - side / 2) * scale, -(centre[1] - side / 2) * scale)
    g.get_source().set_filter(cairo.FILTER_BEST)
    g.paint()
    dst.write_to_png(out)


def main():
    game, resources, out, *codes = sys.argv[1:]
    os.makedirs(out, exist_ok=True)
    jobs = [(code, 1, os.path.join(out, f"title-{code}.png")) for code in codes]
    jobs.append(("en", ICON_SCALE, os.path.join(out, "icon-source.png")))
    with concurrent.futures.ThreadPoolExecutor(max_workers=int(os.environ.get("JOBS", "4"))) as pool:
        for f in [pool.submit(screenshot, game, resources, *job) for job in jobs]:
            f.result()
    source = os.path.join(out, "icon-source.png")
    for name, centre, side in ICONS:
        for size in (192, 512):
            crop(source, centre, side, ICON_SCALE, size, os.path.join(out, f"{name}-{size}.png"))
    os.remove(source)


if __name__ == "__main__":
    main()
