#!/usr/bin/python3
"""Builds the game's sounds from the sound list: synthesises each line and encodes it with lame.

Sound list lines:  <file name> <recipe> [loop] key=value ...   ('#' starts a comment)
Output: <out>/en.lproj/SoundEffects/<file name>, mono 44.1 kHz mp3 at 96 kbps: the device's own rate,
so the player plays every sample as written (no rate conversion that could drop a tail). Each
sound is brought to its EBU R128 loudness target (tools/sound/measure.py) and checked again once
decoded: a true peak over the limit lowers the gain and encodes it again.
Sounds whose line and tool sources are unchanged since the last run are kept as they are.
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import subprocess
import sys
import tempfile
import wave
import zlib

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))

if __name__ == '__main__' and not __package__:  # run as a file
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
    __package__ = 'tools.sound'

from scipy import ndimage  # noqa: E402

from ..common import worker_count  # noqa: E402
from . import measure, recipes  # noqa: E402
from .synth import RATE, fade_edges  # noqa: E402

LAME = "lame"
# kbit/s: effects 96; the tunes, long and under the effects, 56 (the page's first title frame
# carries the title's and the map's tunes within its transfer budget)
BITRATE = "96"
MUSIC_BITRATE = "56"
# Sample peaks stay below this before encoding; the encoder's ringing adds up to about a dB, and
# what is checked is the true peak of the decoded file (measure.TRUE_PEAK_MAX).
SAMPLE_CEILING = -2.0


class Entry:
    def __init__(self, name, recipe, loop, params, line, lineno):
        self.name, self.recipe, self.loop, self.params = name, recipe, loop, params
        self.line, self.lineno = line, lineno


def parse_list(path):
    """Returns the entries of a sound list; raises ValueError naming the bad line."""
    entries, seen = [], set()
    with open(path, encoding="utf-8") as fh:
        for lineno, raw in enumerate(fh, 1):
            line = re.split(r"(?:^|\s)#", raw, maxsplit=1)[0].strip()
            if not line:
                continue
            parts = line.split()
            if len(parts) < 2:
                raise ValueError(f"{path}:{lineno}: expected '<name> <recipe> ...'")
            name, rec = parts[0], parts[1]
            if not name.endswith(".mp3") or "/" in name:
                raise ValueError(f"{path}:{lineno}: sound name must be a plain .mp3 file name")
            if rec not in recipes.RECIPES:
                raise ValueError(f"{path}:{lineno}: unknown recipe '{rec}'")
            if name in seen:
                raise ValueError(f"{path}:{lineno}: duplicate sound '{name}'")
            seen.add(name)
            loop, params = False, {}
            for tok in parts[2:]:
                if tok == "loop":
                    loop = True
                elif "=" in tok:
                    k, v = tok.split("=", 1)
                    params[k] = v
                else:
                    raise ValueError(f"{path}:{lineno}: stray token '{tok}'")
            entries.append(Entry(name, rec, loop, params, line, lineno))
    return entries


def render(entry):
    """Synthesises one entry into float samples in [-1, 1], at its loudness target."""
    seed = zlib.crc32(entry.name.encode()) ^ int(entry.params.get("seed", 0))
    rng = np.random.default_rng(seed)
    x = np.asarray(recipes.RECIPES[entry.recipe](entry.params, rng, entry.loop), dtype=np.float64)
    if entry.loop:
        x = x - x.mean()  # a constant shift keeps the loop continuous
        # tunes keep their downbeat near the start; effects start on their first sound
        x = quiet_before_downbeat(x) if entry.recipe == "music" else start_on_onset(x)
    else:
        x = fade_edges(x)
        x = fade_tail(x)
    return normalise(x, target_of(entry), wrap=entry.loop).astype(np.float32)


def target_of(entry):
    level, _ = measure.LOUDNESS[measure.kind_of(entry.recipe, entry.loop)]
    return float(entry.params.get("level", level))


def normalise(x, target, ceiling=SAMPLE_CEILING, wrap=False):
    """Brings x to `target` LUFS; peaks that would pass `ceiling` (dBFS) are limited, not clipped.

    A loop is limited as a circle, so the gain at its end leads into the gain at its start."""
    for _ in range(4):
        level = measure.loudness(x, RATE)
        if not np.isfinite(level):
            break
        x = x * 10.0 ** ((target - level) / 20.0)
        x = limit(x, 10.0 ** (ceiling / 20.0), wrap)
        if abs(measure.loudness(x, RATE) - target) < 0.2:
            break
    return x


def limit(x, ceiling, wrap=False, hold=0.004):
    """Look-ahead peak limiter: a smooth gain that dips just enough around each loud peak."""
    mag = np.abs(x)
    if float(np.max(mag)) <= ceiling:
        return x
    need = np.minimum(1.0, ceiling / np.maximum(mag, 1e-12))
    k = max(3, int(hold * RATE)) | 1
    mode = "wrap" if wrap else "nearest"
    # every sample within k/2 of a peak gets at most the peak's gain; smoothing with a window no
    # wider than that keeps the gain at or below what each peak needs
    gain = ndimage.minimum_filter1d(need, size=2 * k + 1, mode=mode)
    w = np.hanning(k + 2)[1:-1]
    gain = ndimage.convolve1d(gain, w / w.sum(), mode=mode)
    return x * np.minimum(gain, need)


def fade_tail(x, seconds=0.08):
    """A one-shot dies away instead of stopping on a cut: where its end is not already quiet,
    the last 80 ms (at most a third of it) fade out steeply."""
    if measure.end_level(x, RATE) <= measure.END_LEVEL_MAX - 6:
        return x
    k = min(len(x) // 3, int(seconds * RATE))
    if k > 1:
        x[-k:] *= (1.0 - np.linspace(0, 1, k)) ** 3
    return x


def quiet_before_downbeat(x, reach=0.060):
    """Turns a tune back by up to 60 ms so it starts at a quiet moment just before its downbeat;
    the encoder's edges then fall where little sounds."""
    k = max(1, int(0.002 * RATE))
    m = int(reach * RATE)
    tail = np.concatenate([x[-m - k:], x[:k]])
    level = np.convolve(tail ** 2, np.ones(2 * k + 1), "valid")  # level[i] centred on x[-m + i]
    back = m - int(np.argmin(level))
    return np.roll(x, back)


def start_on_onset(x, lead=0.020, below=-36.0):
    """Turns a loop round so it starts just before a sound begins, at a quiet moment.

    Dragging answers at once (no silence before the first event), and the seam falls where the
    loop is quiet, so the encoder's start and end meet without a tick."""
    x = quiet_seam(x)
    a = np.abs(x)
    hits = np.nonzero(a >= float(np.max(a)) * 10 ** (below / 20.0))[0]
    if not len(hits) or hits[0] <= lead * RATE:
        return x
    onset = int(hits[0])
    lo = onset - int(lead * RATE)
    k = max(1, int(0.002 * RATE))
    level = np.convolve(x ** 2, np.ones(2 * k + 1), "same")[lo:onset - k]
    start = lo + int(np.argmin(level)) if len(level) else lo
    return np.roll(x, -start)


def quiet_seam(x, window=0.005):
    """Turns a loop round so it starts and ends at its quietest moment."""
    k = max(1, int(window * RATE))
    level = np.convolve(np.concatenate([x[-k:], x, x[:k]]) ** 2, np.ones(2 * k + 1), "valid")
    level = level[: len(x)]
    return np.roll(x, -int(np.argmin(level)))


def write_wav(path, x):
    pcm = np.clip(np.round(x * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def read_wav(path):
    with wave.open(path, "rb") as w:
        n = w.getnframes()
        data = np.frombuffer(w.readframes(n), dtype="<i2").astype(np.float32) / 32768.0
        ch = w.getnchannels()
    if ch > 1:
        data = data.reshape(-1, ch).mean(axis=1)
    return data


def encode(wav, mp3, lame=LAME, bitrate=BITRATE):
    # An argument vector, never a shell: names come from a data file. The rate is kept at 44.1 kHz
    # (lame would lower it for a low bit rate).
    subprocess.run([lame, "--quiet", "-q", "2", "-m", "m", "-b", bitrate, "--resample", "44.1", wav, mp3],
                   check=True)


def decode(mp3, wav, lame=LAME):
    subprocess.run([lame, "--quiet", "--decode", mp3, wav], check=True)


def tool_digest():
    h = hashlib.sha256()
    for name in sorted(n for n in os.listdir(HERE) if n.endswith(".py")):
        with open(os.path.join(HERE, name), "rb") as fh:
            h.update(fh.read())
    return h.hexdigest()


def build_one(entry, out_dir, lame=LAME):
    x = render(entry)
    target = os.path.join(out_dir, entry.name)
    with tempfile.TemporaryDirectory() as tmp:
        wav, back = os.path.join(tmp, "in.wav"), os.path.join(tmp, "back.wav")
        part = target + ".part"
        goal, ceiling = target_of(entry), SAMPLE_CEILING
        for _ in range(4):
            write_wav(wav, x)
            encode(wav, part, lame, MUSIC_BITRATE if entry.recipe == "music" else BITRATE)
            decode(part, back, lame)
            y = read_wav(back)
            # as decoded: on target within 0.3 LU, the true peak under its limit
            peak, level = measure.true_peak(y, RATE), measure.loudness(y, RATE)
            if peak <= measure.TRUE_PEAK_MAX - 0.1 and abs(goal - level) <= 0.3:
                break
            over = peak + (goal - level) - (measure.TRUE_PEAK_MAX - 0.3)
            if over > 0:  # the encoder rings past the limit at this loudness: limit harder
                ceiling -= over
                x = normalise(x, goal, ceiling, wrap=entry.loop)
            else:
                x = x * 10.0 ** ((goal - level) / 20.0)
        os.replace(part, target)
    return entry.name, len(x) / RATE


def loop_join(samples_):
    """How much the seam (last sample back to the first) bends the signal, against its usual bends.

    Uses the second difference, so both a jump in value and a kink in slope show; about 1 or less
    means the seam is as smooth as the rest of the sound."""
    x = np.asarray(samples_, dtype=np.float64)
    curv = np.abs(x[:-2] - 2 * x[1:-1] + x[2:])
    # a floor at -46 dB of the peak: a bend that small is inaudible even in a mostly silent loop
    typical = max(float(np.percentile(curv, 99)), 0.005 * float(np.max(np.abs(x))), 1e-9)
    seam = max(abs(x[-2] - 2 * x[-1] + x[0]), abs(x[-1] - 2 * x[0] + x[1]))
    return float(seam) / typical


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--list", required=True, help="sound list file")
    ap.add_argument("--out", required=True, help="Lite folder of the resources tree")
    ap.add_argument("--cache", help="file remembering what was built from which line")
    ap.add_argument("--jobs", type=int, default=worker_count())
    ap.add_argument("--only", nargs="*", help="build only these names")
    ap.add_argument("--lame", default=LAME, help="the lame program")
    ap.add_argument("--fluidsynth", help="the fluidsynth program (music and jingles)")
    args = ap.parse_args(argv)

    if args.fluidsynth:
        os.environ["MAZEGAME_FLUIDSYNTH"] = args.fluidsynth  # seen by the worker processes too
    try:
        entries = parse_list(args.list)
    except ValueError as e:
        print("make_sounds:", e, file=sys.stderr)
        return 1
    if args.only:
        entries = [e for e in entries if e.name in set(args.only)]
    out_dir = os.path.join(args.out, "en.lproj", "SoundEffects")
    os.makedirs(out_dir, exist_ok=True)

    digest = tool_digest()
    cache = {}
    if args.cache and os.path.exists(args.cache):
        try:
            with open(args.cache, encoding="utf-8") as fh:
                cache = json.load(fh)
        except (OSError, ValueError):
            cache = {}

    def key(e):
        return hashlib.sha256((digest + "\n" + e.line).encode()).hexdigest()

    todo = [e for e in entries
            if cache.get(e.name) != key(e) or not os.path.exists(os.path.join(out_dir, e.name))]
    failed = 0
    with concurrent.futures.ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = {pool.submit(build_one, e, out_dir, args.lame): e for e in todo}
        for fut in concurrent.futures.as_completed(futures):
            e = futures[fut]
            try:
                fut.result()
                cache[e.name] = key(e)
            except Exception as exc:  # report every broken line, not only the first
                failed += 1
                cache.pop(e.name, None)
                print(f"make_sounds: {args.list}:{e.lineno}: {e.name}: {exc}", file=sys.stderr)
    if not args.only:
        # the folder belongs to this tool: sounds dropped from the list must not linger
        listed = {e.name for e in entries}
        for name in os.listdir(out_dir):
            if (name.endswith(".mp3") and name not in listed) or name.endswith(".part"):
                os.remove(os.path.join(out_dir, name))
                cache.pop(name, None)
    if args.cache:
        with open(args.cache, "w", encoding="utf-8") as fh:
            json.dump(cache, fh, indent=0, sort_keys=True)
    print(f"make_sounds: {len(todo)} built, {len(entries) - len(todo)} up to date, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
