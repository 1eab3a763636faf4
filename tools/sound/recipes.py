"""Sound recipes: each turns the parameters of one line of the sound list into samples.

A recipe gets (params, rng, loop) and returns a float array. Recipes that can loop honour the
loop flag by rendering into a wrapping buffer whose length is a whole number of beats or periods.
"""

import numpy as np

from . import animals, score
from .synth import (RATE, Buffer, band, drum, env_adsr, env_perc, formants, instrument,
                    lowpass_sweep, midi_freq, noise, note_freq, osc, periodic_lfo, periodic_noise,
                    samples, spectral_filter)

RECIPES = {}


def recipe(fn):
    RECIPES[fn.__name__] = fn
    return fn


def _f(p, key, default):
    return float(p.get(key, default))


def _list(p, key, default=""):
    text = str(p.get(key, default))
    return [s for s in text.split(",") if s]


# ------------------------------------------------------------------ melodic

def _parse_notes(text):
    """'C5:1,E5:0.5,R:1,C5+E5+G5:2' -> list of ([freqs], beats)."""
    out = []
    for item in text.split(","):
        item = item.strip()
        if not item:
            continue
        name, _, beats = item.partition(":")
        beats = float(beats or 1)
        freqs = [] if name.upper() == "R" else [note_freq(n) for n in name.split("+")]
        out.append((freqs, beats))
    return out


def _claps(buf, start, end, rng, density=40.0, gain=0.35):
    count = int((end - start) / RATE * density)
    for _ in range(count):
        at = int(rng.uniform(start, end))
        buf.add(drum("clap", rng) * rng.uniform(0.4, 1.0), at, gain)


@recipe
def jingle(p, rng, loop):
    """A short tune on real instruments (tools/sound/score.py): fanfares, finishes, successes."""
    return score.jingle(p, rng)


def _ambience(kind, n, rng):
    """A steady background layer that is periodic in n samples."""
    if kind == "rain":
        x = periodic_noise(n, rng, band(800, 8000)) * 0.12
        drops = Buffer(n, loop=True)
        for _ in range(int(n / RATE * 25)):
            m = samples(0.02)
            drops.add(osc(rng.uniform(2000, 4000), m, "sine") * env_perc(m, 0.001, 0.006),
                      int(rng.uniform(0, n)), 0.15)
        return x + drops.x
    if kind == "water":
        return periodic_noise(n, rng, band(200, 3000)) * 0.12 * (1 + 0.3 * periodic_lfo(n, 3))
    if kind == "waterfall":
        return periodic_noise(n, rng, band(100, 5000)) * 0.2
    if kind == "wind":
        return periodic_noise(n, rng, band(150, 900)) * 0.12 * (1 + 0.6 * periodic_lfo(n, 1))
    if kind == "space":
        return periodic_noise(n, rng, band(60, 400)) * 0.1 * (1 + 0.5 * periodic_lfo(n, 1, 0.25))
    if kind == "bubbles":
        b = Buffer(n, loop=True)
        for _ in range(int(n / RATE * 4)):
            b.add(_bubble(rng.uniform(400, 1200), 0.06), int(rng.uniform(0, n)), 0.12)
        return b.x + periodic_noise(n, rng, band(80, 600)) * 0.05
    if kind == "birds":
        b = Buffer(n, loop=True)
        for _ in range(max(1, int(n / RATE * 0.8))):
            b.add(_chirp_one(rng, rng.uniform(2500, 4000), 0.08) * 0.5, int(rng.uniform(0, n)), 0.12)
        return b.x
    if kind == "crickets":
        b = Buffer(n, loop=True)
        period = samples(0.5)
        for k in range(n // period):
            m = samples(0.12)
            tone = osc(4200, m, "sine") * (0.5 + 0.5 * np.sign(np.sin(2 * np.pi * 30 * np.arange(m) / RATE)))
            b.add(tone * env_adsr(m, 0.005, 0.01, 1, 0.02), k * period, 0.05)
        return b.x
    if kind == "city":
        return periodic_noise(n, rng, band(80, 1200)) * 0.08
    return np.zeros(n)


@recipe
def music(p, rng, loop):
    """A place's tune on real instruments (tools/sound/score.py), 16 to 32 bars in A/B form,
    seamless at its loop point; an ambience layer may lie under it."""
    x = score.tune(p, rng)
    amb = p.get("ambience")
    if amb:
        x = x / (np.max(np.abs(x)) or 1.0) + _ambience(amb, len(x), rng) * _f(p, "ambience_gain", 1.0) * 0.25
    return x


@recipe
def arp(p, rng, loop):
    """Repeating arpeggio (a note that sings while it is dragged)."""
    notes = [note_freq(s) for s in _list(p, "notes", "C5,E5,G5,E5")]
    step = samples(_f(p, "step", 0.15))
    n = step * len(notes) * int(p.get("reps", 2))
    buf = Buffer(n, loop=True)
    for k in range(n // step):
        buf.add(instrument(notes[k % len(notes)], step / RATE * 0.8, p.get("voice", "marimba")), k * step, 0.5)
    return buf.x


@recipe
def chime(p, rng, loop):
    notes = [note_freq(s) for s in _list(p, "notes", "C6,G6")]
    step = _f(p, "step", 0.12)
    n = samples(step * len(notes) + 1.0)
    buf = Buffer(n)
    for k, f in enumerate(notes):
        buf.add(instrument(f, step, p.get("voice", "bell")), samples(k * step), 0.5)
    return buf.x


@recipe
def sparkle(p, rng, loop):
    dur = _f(p, "dur", 1.0)
    n = samples(dur + 0.6)
    buf = Buffer(n)
    base = int(p.get("base", 84))
    for k in range(int(p.get("count", 10))):
        at = dur * k / max(1, int(p.get("count", 10)))
        f = midi_freq(base + int(rng.choice([0, 2, 4, 7, 9, 12, 14, 16])))
        buf.add(instrument(f, 0.05, "bell"), samples(at + rng.uniform(0, 0.04)), 0.35)
    if p.get("shimmer"):
        m = samples(dur)
        buf.add(spectral_filter(noise(m, rng), band(6000, 10000)) * env_adsr(m, 0.1, 0.1, 0.5, 0.3) * 0.1, 0)
    return buf.x


# ------------------------------------------------------------------ engines

@recipe
def engine(p, rng, loop):
    """Motor hum: a pulse wave at a whole number of periods, with a periodic rough edge."""
    n = samples(_f(p, "dur", 1.0))
    f0 = _f(p, "f0", 40)
    cycles = max(1, round(f0 * n / RATE))
    f0 = cycles * RATE / n
    wobble = _f(p, "wobble", 0.03)
    fm = 1 + wobble * periodic_lfo(n, int(p.get("wobble_cycles", 4)))
    # integrate the modulated frequency so the phase still ends on a whole number of cycles
    x = osc(f0 * fm, n, "pulse", harmonics=30) * 0.6 + osc(f0 * 2 * fm, n, "saw", harmonics=12) * 0.25
    x = spectral_filter(x, band(0, _f(p, "bright", 1500)))
    x += periodic_noise(n, rng, band(100, 2500)) * _f(p, "rough", 0.15)
    return x


@recipe
def rocket(p, rng, loop):
    n = samples(_f(p, "dur", 1.5))
    x = periodic_noise(n, rng, band(40, 900)) * 0.8 + periodic_noise(n, rng, band(1500, 6000)) * 0.25
    x *= 1 + 0.15 * periodic_lfo(n, 6)
    return x


@recipe
def siren(p, rng, loop):
    """Two-tone siren; both tones and the switch rate fit the loop exactly."""
    period = _f(p, "period", 1.2)
    n = samples(period * int(p.get("reps", 2)))
    f1, f2 = _f(p, "f1", 660), _f(p, "f2", 880)
    half = n // (2 * int(p.get("reps", 2)))
    sel = (np.arange(n) // half) % 2
    freq = np.where(sel == 0, f1, f2).astype(float)
    # smooth the switch a little so the steps do not click
    k = samples(0.01)
    freq = np.convolve(np.concatenate([freq[-k:], freq, freq[:k]]), np.ones(k) / k, "same")[k:-k]
    # trim the phase: scale so the whole loop holds a whole number of cycles
    total = freq.sum() / RATE
    freq *= round(total) / total
    x = osc(freq, n, "triangle")
    return spectral_filter(x, band(300, 4000))


@recipe
def buzz(p, rng, loop):
    n = samples(_f(p, "dur", 1.0))
    f0 = _f(p, "f0", 220)
    vib = 1 + _f(p, "depth", 0.04) * periodic_lfo(n, int(p.get("cycles", 6)))
    freq = f0 * vib
    total = freq.sum() / RATE
    freq *= round(total) / total
    x = osc(freq, n, "saw", harmonics=25)
    x = spectral_filter(x, formants([(f0 * 3, 300, 1.0), (2500, 600, 0.4)]))
    return x * (1 + 0.2 * periodic_lfo(n, int(p.get("cycles", 6)) * 2))


@recipe
def hiss(p, rng, loop):
    n = samples(_f(p, "dur", 1.0))
    x = periodic_noise(n, rng, band(3000, 9000))
    rate = int(p.get("rattle", 0))
    if rate:
        x *= 0.55 + 0.45 * np.sign(periodic_lfo(n, rate)) * 0.8
    return x * 0.6


@recipe
def pulses(p, rng, loop):
    """Evenly spaced short events (steps, hops, flaps, scratches), looping or not."""
    count = int(p.get("count", 4))
    period = samples(_f(p, "period", 0.25))
    kind = p.get("kind", "step")
    n = period * count
    buf = Buffer(n + (0 if loop else samples(0.4)), loop=loop)
    for k in range(count):
        # looping: events sit mid-period so the seam falls in the quiet between two of them
        at = k * period + (period // 2 if loop else 0)
        buf.add(_zero_mean(_event(kind, p, rng, k)), at, 1.0 if k % 2 == 0 else _f(p, "alt", 0.8))
    if p.get("bed"):
        bed = periodic_noise(len(buf.x), rng, band(60, _f(p, "bed_hi", 400))) * _f(p, "bed", 0.1)
        buf.x += bed if loop else bed * env_adsr(len(bed), 0.05, 0.05, 1, 0.2)
    return buf.x


def _zero_mean(x):
    """Removes an event's offset with a smooth window, so quiet gaps between events stay at zero."""
    w = np.hanning(len(x) + 2)[1:-1]
    return x - (x.sum() / (w.sum() or 1.0)) * w


def _event(kind, p, rng, k):
    if kind == "step":
        m = samples(0.12)
        tone = _f(p, "tone", 90)
        x = osc(tone * (1 + 0.3 * np.exp(-np.arange(m) / 200)), m, "sine") * 0.8
        x += spectral_filter(noise(m, rng), band(200, _f(p, "hi", 1500))) * _f(p, "grit", 0.4)
        return x * env_perc(m, 0.002, 0.04)
    if kind == "crunch":  # snow underfoot, paws on sand
        m = samples(0.14)
        x = spectral_filter(noise(m, rng), band(1500, 7000))
        grains = (rng.random(m) < 0.08).astype(float)
        return x * (0.3 + grains) * env_adsr(m, 0.01, 0.03, 0.6, 0.05) * 0.7
    if kind == "flap":
        m = samples(0.09)
        return spectral_filter(noise(m, rng), band(300, 2500)) * np.sin(np.linspace(0, np.pi, m)) ** 2
    if kind == "tick":
        m = samples(0.02)
        return osc(_f(p, "tone", 3000) * rng.uniform(0.9, 1.1), m, "sine") * env_perc(m, 0.0005, 0.004)
    if kind == "scratch":
        m = samples(0.11)
        x = spectral_filter(noise(m, rng), band(800, 5000))
        return x * env_adsr(m, 0.02, 0.02, 0.7, 0.05) * (1 + 0.5 * np.sin(np.arange(m) * 0.05))
    if kind == "hop":
        return _ribbit(p, rng)
    if kind == "clack":
        m = samples(0.08)
        return osc(_f(p, "tone", 700), m, "sine") * env_perc(m, 0.001, 0.02) + \
            spectral_filter(noise(m, rng), band(1500, 6000)) * env_perc(m, 0.001, 0.01) * 0.5
    if kind == "oink":
        return _voice(dict(f="120,150,110", dur="0.16", vowel="o", rough="0.6", size="1.0"), rng)
    if kind == "thump":
        m = samples(0.2)
        f = 60 + 40 * np.exp(-np.arange(m) / 400)
        return osc(f, m, "sine") * env_perc(m, 0.002, 0.07)
    raise ValueError(kind)


@recipe
def rolling(p, rng, loop):
    """Rolling rumble with regular clicks (carts on rails, a marble in a tube)."""
    n = samples(_f(p, "dur", 1.2))
    x = periodic_noise(n, rng, band(40, _f(p, "hi", 500))) * 0.6
    buf = Buffer(n, loop=True)
    clicks = int(p.get("clicks", 4))
    for k in range(clicks):
        m = samples(0.03)
        buf.add(osc(_f(p, "tone", 900), m, "square", 6) * env_perc(m, 0.001, 0.008), k * n // clicks, 0.3)
    return x + buf.x


# ------------------------------------------------------------------ voices

VOWELS = {
    "a": [(800, 90, 1.0), (1200, 110, 0.6), (2500, 160, 0.25)],
    "e": [(500, 80, 1.0), (1900, 120, 0.5), (2600, 160, 0.25)],
    "i": [(300, 60, 1.0), (2300, 130, 0.4), (3000, 180, 0.3)],
    "o": [(500, 80, 1.0), (850, 100, 0.6), (2400, 160, 0.15)],
    "u": [(330, 60, 1.0), (800, 90, 0.4), (2300, 160, 0.1)],
    "n": [(1000, 150, 1.0), (2200, 200, 0.7), (3300, 250, 0.4)],  # nasal, for quacks
}


def _contour(text, m):
    pts = [float(v) for v in str(text).split(",")]
    if len(pts) == 1:
        return np.full(m, pts[0])
    xs = np.linspace(0, 1, len(pts))
    return np.exp(np.interp(np.linspace(0, 1, m), xs, np.log(pts)))


def _voice(p, rng):
    dur = _f(p, "dur", 0.5)
    m = samples(dur)
    f = _contour(p.get("f", "300"), m)
    vr, vd = _f(p, "vib_rate", 0), _f(p, "vib", 0)
    if vd:
        f = f * (1 + vd * np.sin(2 * np.pi * vr * np.arange(m) / RATE))
    src = osc(f, m, p.get("source", "saw"), harmonics=40)
    breath = _f(p, "breath", 0.1)
    src = src + breath * noise(m, rng)
    size = _f(p, "size", 1.0)
    shape = formants([(c / size, w / size, a) for c, w, a in VOWELS[p.get("vowel", "a")]])
    x = spectral_filter(src, shape)
    rough = _f(p, "rough", 0)
    if rough:
        am = np.sin(2 * np.pi * _f(p, "rough_hz", 40) * np.arange(m) / RATE)
        x *= 1 - rough * 0.5 * (1 + am)
    x /= np.max(np.abs(x)) or 1.0
    return x * env_adsr(m, _f(p, "attack", 0.02), 0.05, 0.85, _f(p, "release", 0.08))


@recipe
def call(p, rng, loop):
    """Animal-like call: a pitched source through vowel formants, repeated with a pitch step."""
    reps = int(p.get("reps", 1))
    gap = _f(p, "gap", 0.1)
    dur = _f(p, "dur", 0.5)
    stepf = _f(p, "step", 1.0)
    n = samples((dur + gap) * reps + 0.2)
    buf = Buffer(n)
    for k in range(reps):
        q = dict(p)
        pts = [float(v) * stepf ** k for v in str(p.get("f", "300")).split(",")]
        q["f"] = ",".join(str(v) for v in pts)
        buf.add(_voice(q, rng), samples(k * (dur + gap)), 1.0)
    return buf.x


def _chirp_one(rng, f, dur):
    m = samples(dur)
    t = np.arange(m) / m
    freq = f * (1 + 0.35 * np.sin(np.pi * t)) * (1 + 0.04 * np.sin(2 * np.pi * 40 * t * dur))
    return osc(freq, m, "sine") * np.sin(np.pi * t) ** 2


@recipe
def chirp(p, rng, loop):
    reps = int(p.get("reps", 3))
    dur = _f(p, "dur", 0.08)
    gap = _f(p, "gap", 0.05)
    f = _f(p, "f", 3000)
    n = samples((dur + gap) * reps + 0.1)
    buf = Buffer(n)
    for k in range(reps):
        buf.add(_chirp_one(rng, f * rng.uniform(0.92, 1.1), dur), samples(k * (dur + gap)), 0.8)
    return buf.x


def _ribbit(p, rng):
    m = samples(0.22)
    t = np.arange(m) / RATE
    src = osc(_f(p, "tone", 180) * (1 + 0.2 * np.sin(2 * np.pi * 3 * t)), m, "pulse", 30)
    src *= 0.5 + 0.5 * np.sign(np.sin(2 * np.pi * 28 * t))
    x = spectral_filter(src, formants([(600, 150, 1.0), (1400, 250, 0.5)]))
    x /= np.max(np.abs(x)) or 1
    return x * env_adsr(m, 0.01, 0.03, 0.8, 0.05)


@recipe
def squeak(p, rng, loop):
    reps = int(p.get("reps", 2))
    dur = _f(p, "dur", 0.09)
    n = samples((dur + 0.06) * reps + 0.1)
    buf = Buffer(n)
    for k in range(reps):
        m = samples(dur)
        f = np.geomspace(_f(p, "f1", 3500), _f(p, "f2", 4500), m)
        buf.add(osc(f, m, "sine") * np.sin(np.linspace(0, np.pi, m)), samples(k * (dur + 0.06)), 0.8)
    return buf.x


# ------------------------------------------------------------------ noises and objects

def _bubble(f, dur):
    m = samples(dur)
    freq = f * np.geomspace(1, 2.2, m)
    return osc(freq, m, "sine") * env_perc(m, 0.001, dur / 3)


@recipe
def pop(p, rng, loop):
    reps = int(p.get("reps", 1))
    gap = _f(p, "gap", 0.08)
    n = samples(0.2 + reps * gap)
    buf = Buffer(n)
    for k in range(reps):
        buf.add(_bubble(_f(p, "f", 500) * (1 + 0.15 * k), _f(p, "dur", 0.08)), samples(k * gap), 0.9)
    return buf.x


@recipe
def whoosh(p, rng, loop):
    dur = _f(p, "dur", 0.6)
    n = samples(dur)
    x = noise(n, rng)
    x = lowpass_sweep(x, _f(p, "from", 300), _f(p, "to", 4000))
    x = spectral_filter(x, band(_f(p, "lo", 150), 0))
    shape = np.sin(np.linspace(0, np.pi, n)) ** _f(p, "sharp", 1.5)
    if p.get("tone"):
        x += 0.3 * osc(np.geomspace(_f(p, "tone", 400), _f(p, "tone", 400) * 2, n), n, "sine")
    return x * shape


@recipe
def splash(p, rng, loop):
    dur = _f(p, "dur", 0.7)
    n = samples(dur + 0.3)
    buf = Buffer(n)
    m = samples(dur)
    burst = spectral_filter(noise(m, rng), band(400, 7000)) * env_perc(m, 0.005, dur / 4)
    buf.add(burst, 0, 0.8)
    for _ in range(int(p.get("bubbles", 6))):
        buf.add(_bubble(rng.uniform(500, 1500), 0.05), samples(rng.uniform(0.05, dur)), 0.25)
    return buf.x


@recipe
def boing(p, rng, loop):
    dur = _f(p, "dur", 0.5)
    n = samples(dur)
    t = np.arange(n) / RATE
    f = np.geomspace(_f(p, "f1", 150), _f(p, "f2", 400), n) * (1 + 0.15 * np.sin(2 * np.pi * 14 * t) * np.exp(-t * 4))
    return osc(f, n, "triangle") * env_perc(n, 0.002, dur / 2.5)


@recipe
def knock(p, rng, loop):
    reps = int(p.get("reps", 1))
    gap = _f(p, "gap", 0.15)
    n = samples(reps * gap + 0.3)
    buf = Buffer(n)
    for k in range(reps):
        m = samples(0.15)
        x = osc(_f(p, "tone", 300) * rng.uniform(0.95, 1.05), m, "sine") * env_perc(m, 0.001, _f(p, "ring", 0.04))
        x += spectral_filter(noise(m, rng), band(500, 4000)) * env_perc(m, 0.001, 0.01) * 0.6
        buf.add(x, samples(k * gap), 0.9)
    return buf.x


@recipe
def beeps(p, rng, loop):
    freqs = [float(v) for v in _list(p, "f", "1200,1500,1200")]
    length, gap = _f(p, "len", 0.08), _f(p, "gap", 0.05)
    n = samples((length + gap) * len(freqs) + 0.1)
    buf = Buffer(n)
    for k, f in enumerate(freqs):
        m = samples(length)
        buf.add(osc(f, m, p.get("wave", "square"), 8) * env_adsr(m, 0.003, 0.01, 0.8, 0.01),
                samples(k * (length + gap)), 0.4)
    return buf.x


@recipe
def sonar(p, rng, loop):
    n = samples(_f(p, "dur", 1.6))
    buf = Buffer(n)
    m = samples(0.4)
    ping = osc(_f(p, "f", 1100), m, "sine") * env_perc(m, 0.003, 0.12)
    for k in range(4):
        buf.add(ping, samples(k * 0.35), 0.8 * 0.45 ** k)
    return buf.x


@recipe
def static(p, rng, loop):
    n = samples(_f(p, "dur", 1.0))
    x = spectral_filter(noise(n, rng), band(500, 8000)) * 0.4
    x += 0.2 * osc(120, n, "square", 10)
    for k in range(int(p.get("blips", 4))):
        m = samples(0.06)
        at = samples(k * 0.2 + 0.1)
        if at + m < n:
            x[at:at + m] += osc(rng.uniform(600, 1600), m, "square", 8) * 0.4
    return x * env_adsr(n, 0.01, 0.05, 0.9, 0.1)


@recipe
def snore(p, rng, loop):
    cycles = int(p.get("reps", 2))
    period = _f(p, "period", 2.4)
    n = samples(cycles * period)
    buf = Buffer(n)
    for k in range(cycles):
        m = samples(period * 0.45)
        t = np.arange(m) / RATE
        inhale = spectral_filter(noise(m, rng), formants([(300, 80, 1.0), (700, 150, 0.4)]))
        inhale *= 0.6 + 0.4 * np.sign(np.sin(2 * np.pi * 32 * t))
        buf.add(inhale / (np.max(np.abs(inhale)) or 1) * np.sin(np.linspace(0, np.pi, m)), samples(k * period), 0.8)
        m2 = samples(period * 0.35)
        whistle = osc(np.geomspace(900, 600, m2), m2, "sine") * np.sin(np.linspace(0, np.pi, m2)) ** 2
        whistle += spectral_filter(noise(m2, rng), band(800, 2500)) * 0.3 * np.sin(np.linspace(0, np.pi, m2))
        buf.add(whistle, samples(k * period + period * 0.55), 0.3)
    return buf.x


@recipe
def horn(p, rng, loop):
    reps = int(p.get("reps", 2))
    length, gap = _f(p, "len", 0.25), _f(p, "gap", 0.08)
    n = samples(reps * (length + gap) + 0.2)
    buf = Buffer(n)
    for k in range(reps):
        m = samples(length)
        x = osc(_f(p, "f", 400), m, "saw", 30) + osc(_f(p, "f", 400) * _f(p, "ratio", 1.26), m, "saw", 30)
        x = spectral_filter(x, band(150, _f(p, "bright", 2500)))
        buf.add(x / (np.max(np.abs(x)) or 1) * env_adsr(m, 0.01, 0.03, 0.9, 0.04), samples(k * (length + gap)), 0.7)
    return buf.x


@recipe
def munch(p, rng, loop):
    reps = int(p.get("reps", 4))
    gap = _f(p, "gap", 0.18)
    n = samples(reps * gap + 0.3)
    buf = Buffer(n)
    for k in range(reps):
        m = samples(0.12)
        x = spectral_filter(noise(m, rng), band(600, 5000)) * (0.3 + (rng.random(m) < 0.1))
        buf.add(x * env_adsr(m, 0.005, 0.03, 0.6, 0.04), samples(k * gap), 0.7)
    return buf.x


@recipe
def puff(p, rng, loop):
    dur = _f(p, "dur", 1.2)
    n = samples(dur)
    x = spectral_filter(noise(n, rng), band(_f(p, "lo", 80), _f(p, "hi", 1500)))
    reps = int(p.get("reps", 1))
    shape = np.abs(np.sin(np.linspace(0, np.pi * reps, n))) ** 0.8
    return x * shape * env_adsr(n, 0.05, 0.1, 1.0, 0.2)


@recipe
def applause(p, rng, loop):
    n = samples(_f(p, "dur", 3.0))
    buf = Buffer(n)
    _claps(buf, 0, n, rng, density=_f(p, "density", 40))
    buf.x *= env_adsr(n, 0.2, 0.1, 1, 0.8)
    return buf.x


@recipe
def animal(p, rng, loop):
    """An animal's own voice (tools/sound/animals.py): kind= names the animal."""
    kind = p.get("kind", "")
    if kind not in animals.ANIMALS:
        raise ValueError(f"unknown animal '{kind}'")
    return animals.ANIMALS[kind](p, rng)
