"""The sound rows of the resource checker: every generated sound, decoded, against its targets.

Each sound is decoded the way a device decodes it (lame honours the encoder's delay and padding,
as the player's decoder does) and measured with tools/sound/measure.py: integrated loudness, true
peak, leading silence of the moving loops, the level at the end of the one-shots and the step at
every loop's seam. A problem names the file and the figure.
"""
import concurrent.futures
import os
import subprocess
import tempfile
import wave

import numpy as np

from tools.common import worker_count
from tools.sound import measure


class Figures:
    """What was measured of one decoded sound; None for a figure that does not apply."""

    def __init__(self, name, kind):
        self.name, self.kind = name, kind
        self.seconds = self.loudness = self.true_peak = None
        self.leading_silence = self.end_level = self.seam = None
        self.rate = self.channels = None
        self.bars = None  # music: how many bars of its tempo and metre it lasts


def read_decoded(path):
    """(samples as float (n,) or (n, ch), rate) of an mp3 decoded with lame; raises OSError."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "out.wav")
        r = subprocess.run(["lame", "--quiet", "--decode", path, out], capture_output=True, timeout=120)
        if r.returncode != 0 or not os.path.exists(out):
            raise OSError("does not decode as mp3")
        with wave.open(out, "rb") as w:
            rate, ch, n = w.getframerate(), w.getnchannels(), w.getnframes()
            data = np.frombuffer(w.readframes(n), dtype="<i2").astype(np.float64) / 32768.0
    if n == 0:
        raise OSError("decodes to no audio")
    return (data if ch == 1 else data.reshape(-1, ch)), rate


def measure_file(path, kind, loop):
    f = Figures(os.path.basename(path), kind)
    x, rate = read_decoded(path)
    f.rate, f.channels = rate, (1 if x.ndim == 1 else x.shape[1])
    f.seconds = len(x) / rate
    f.loudness = measure.loudness(x, rate)
    f.true_peak = measure.true_peak(x, rate)
    if kind == "moving loop":
        f.leading_silence = measure.leading_silence(x, rate)
    if not loop:
        f.end_level = measure.end_level(x, rate)
    if loop:
        f.seam = measure.seam_step(x, rate)
    return f


def problems_of(f):
    """The figures of one sound outside their targets, each as a sentence."""
    out = []
    target, tolerance = measure.LOUDNESS[f.kind]
    if f.rate != 44100:
        out.append(f"sample rate {f.rate} Hz, not the device's 44100 Hz (the player would convert it)")
    if not np.isfinite(f.loudness) or abs(f.loudness - target) > tolerance:
        out.append(f"loudness {f.loudness:.1f} LUFS, {f.kind} target {target:.0f} +-{tolerance} LU")
    if f.true_peak > measure.TRUE_PEAK_MAX:
        out.append(f"true peak {f.true_peak:+.2f} dBTP, at most {measure.TRUE_PEAK_MAX:+.1f}")
    if f.leading_silence is not None and f.leading_silence > measure.LEADING_SILENCE_MAX:
        out.append(f"leading silence {f.leading_silence * 1000:.0f} ms, at most "
                   f"{measure.LEADING_SILENCE_MAX * 1000:.0f} ms for a moving loop")
    if f.end_level is not None and f.end_level > measure.END_LEVEL_MAX:
        out.append(f"ends on a cut at {f.end_level:.1f} dB below its peak, at most {measure.END_LEVEL_MAX:.0f}")
    if f.bars is not None:
        lo, hi = measure.MUSIC_BARS
        if abs(f.bars - round(f.bars)) > 0.02 or not lo <= round(f.bars) <= hi:
            out.append(f"lasts {f.bars:.2f} bars, a tune loops after a whole {lo} to {hi} bars")
    if f.seam is not None and f.seam > measure.SEAM_STEP_MAX:
        out.append(f"loop seam step {f.seam:.1f}x its ordinary step, at most {measure.SEAM_STEP_MAX:.0f}x")
    return out


def check_sounds(folder, entries, jobs=None):
    """[(Figures or None, path, [problems])] for every entry of the sound list found in folder."""
    def one(e):
        path = os.path.join(folder, e.name)
        kind = measure.kind_of(e.recipe, e.loop)
        try:
            f = measure_file(path, kind, e.loop)
            if kind == "music":
                bar = float(e.params.get("meter", 4)) * 60.0 / float(e.params.get("tempo", 110))
                f.bars = f.seconds / bar
        except (OSError, subprocess.TimeoutExpired, ValueError) as exc:
            return None, path, [str(exc)]
        return f, path, problems_of(f)

    present = [e for e in entries if os.path.exists(os.path.join(folder, e.name))]
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs or worker_count()) as pool:
        return list(pool.map(one, present))


def report_lines(results):
    """A table of every sound's figures, for the checker's --sound-report."""
    lines = [f"{'sound':58} {'kind':11} {'s':>6} {'LUFS':>6} {'dBTP':>6} {'lead ms':>7} {'end dB':>6} {'seam':>5}"
             f" {'bars':>5}"]
    for f, path, problems in results:
        if f is None:
            lines.append(f"{os.path.basename(path):58} {'':11} {'':>6} {'':>6} {'':>6} {'':>7} {'':>6} {'':>5}  "
                         + "; ".join(problems))
            continue

        def opt(v, fmt):
            return format(v, fmt) if v is not None else "-"
        lines.append(f"{f.name:58} {f.kind:11} {f.seconds:6.2f} {f.loudness:6.1f} {f.true_peak:6.2f} "
                     f"{opt(None if f.leading_silence is None else f.leading_silence * 1000, '7.0f'):>7} "
                     f"{opt(f.end_level, '6.1f'):>6} {opt(f.seam, '5.2f'):>5} {opt(f.bars, '5.1f'):>5}"
                     + ("  <- " + "; ".join(problems) if problems else ""))
    return lines
