#!/usr/bin/python3
"""Draws spectrograms of generated sounds into one PNG, a row per sound, to look at by eye.

    python3 tools/sound/spectrogram.py --out sheet.png build/Resources/.../SoundEffects/*cat*.mp3

Frequency runs up on a log scale from 50 Hz to 16 kHz, time to the right (2.5 s across unless --span says otherwise),
level from -60 dB (black) to 0 dB of the sound's peak (white).
"""
import argparse
import os
import sys

import cairo
import numpy as np

if __name__ == '__main__' and not __package__:  # run as a file
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
    __package__ = 'tools.sound'

from ..checker.sound_rules import read_decoded  # noqa: E402

WIDTH, ROW, LABEL, SPAN = 900, 120, 260, 2.5


def image(x, rate, width, height, span=SPAN):
    """Grey levels (height, width) of the log-frequency spectrogram of x."""
    a = np.asarray(x if x.ndim == 1 else x.mean(axis=1), dtype=np.float64)
    frame = 2048
    hop = max(1, int(span * rate / width))
    a = np.concatenate([np.zeros(frame // 2), a, np.zeros(frame)])
    cols = min(width, max(1, (len(a) - frame) // hop))
    win = np.hanning(frame)
    spec = np.array([np.abs(np.fft.rfft(a[i * hop:i * hop + frame] * win)) for i in range(cols)])
    freqs = np.fft.rfftfreq(frame, 1.0 / rate)
    rows = np.geomspace(16000, 50, height)
    idx = np.clip(np.searchsorted(freqs, rows), 1, len(freqs) - 1)
    db = 20 * np.log10(np.maximum(spec[:, idx].T, 1e-9))
    db -= db.max()
    grey = np.clip((db + 60) / 60, 0, 1)
    out = np.zeros((height, width))
    out[:, :cols] = grey
    return out


def draw(paths, out, span=SPAN):
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, WIDTH + LABEL, ROW * len(paths))
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(0.1, 0.1, 0.15)
    ctx.paint()
    for r, path in enumerate(paths):
        x, rate = read_decoded(path)
        grey = (image(x, rate, WIDTH, ROW - 6, span) * 255).astype(np.uint8)
        rgb = np.zeros((ROW - 6, WIDTH, 4), dtype=np.uint8)
        rgb[..., 0] = grey                     # blue
        rgb[..., 1] = grey                     # green
        rgb[..., 2] = np.minimum(255, grey.astype(int) * 5 // 4).astype(np.uint8)  # red, a warm tint
        img = cairo.ImageSurface.create_for_data(memoryview(np.ascontiguousarray(rgb)), cairo.FORMAT_RGB24,
                                                 WIDTH, ROW - 6, WIDTH * 4)
        ctx.set_source_surface(img, LABEL, r * ROW + 3)
        ctx.paint()
        ctx.set_source_rgb(1, 1, 1)
        ctx.select_font_face("DejaVu Sans")
        ctx.set_font_size(13)
        ctx.move_to(6, r * ROW + 20)
        ctx.show_text(os.path.basename(path).replace("sfx_", "").replace(".mp3", "")[:34])
        ctx.move_to(6, r * ROW + 40)
        ctx.set_font_size(11)
        ctx.show_text(f"{len(x) / rate:.2f} s")
        for f in (100, 1000, 10000):  # frequency marks
            y = r * ROW + 3 + (ROW - 6) * np.log(16000 / f) / np.log(16000 / 50)
            ctx.move_to(LABEL - 40, y + 4)
            ctx.show_text(f"{f // 1000}k" if f >= 1000 else str(f))
    surface.write_to_png(out)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", required=True)
    ap.add_argument("--span", type=float, default=2.5, help="seconds across (default 2.5)")
    ap.add_argument("files", nargs="+")
    args = ap.parse_args(argv)
    draw(args.files, args.out, args.span)
    return 0


if __name__ == "__main__":
    sys.exit(main())
