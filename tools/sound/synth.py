"""Small additive/subtractive synthesiser for the game's sound effects and music loops.

Everything renders mono float32 at RATE. Loops are rendered into a circular buffer: a note or event
whose tail runs past the end is wrapped round to the start, and every steady component has a whole
number of periods in the loop, so the last sample leads straight back into the first.
"""
import math

import numpy as np

RATE = 44100

_NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_freq(name):
    """'A4' -> 440.0; accepts sharps ('F#4') and flats ('Bb3')."""
    letter = name[0].upper()
    rest = name[1:]
    semis = _NOTE_INDEX[letter]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    midi = 12 * (octave + 1) + semis
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def midi_freq(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def samples(seconds):
    return max(1, int(round(seconds * RATE)))


# ---------------------------------------------------------------- oscillators

def phase_of(freq, n):
    """Running phase (in cycles) for a constant or per-sample frequency."""
    f = np.broadcast_to(np.asarray(freq, dtype=np.float64), (n,))
    return np.cumsum(f) / RATE - f[0] / RATE


def osc(freq, n, wave="sine", harmonics=None):
    ph = phase_of(freq, n)
    if wave == "sine":
        return np.sin(2 * np.pi * ph)
    f0 = float(np.max(np.asarray(freq)))
    top = max(1, int((RATE / 2 - 200) / max(f0, 1.0)))
    if harmonics:
        top = min(top, harmonics)
    out = np.zeros(n)
    for k in range(1, top + 1):
        if wave == "square":
            if k % 2 == 0:
                continue
            a = 1.0 / k
        elif wave == "saw":
            a = 1.0 / k
        elif wave == "triangle":
            if k % 2 == 0:
                continue
            a = (1.0 / (k * k)) * (1 if (k // 2) % 2 == 0 else -1)
        elif wave == "pulse":  # narrow pulse: nasal, reedy
            a = math.sin(math.pi * k * 0.2) / k
        else:
            raise ValueError("unknown wave " + wave)
        out += a * np.sin(2 * np.pi * k * ph)
    peak = np.max(np.abs(out)) or 1.0
    return out / peak


def noise(n, rng):
    return rng.standard_normal(n)


def spectral_filter(x, shape):
    """Filters x by a gain curve shape(freqs_hz) in the frequency domain (circular, zero phase)."""
    spec = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1.0 / RATE)
    spec *= shape(f)
    return np.fft.irfft(spec, len(x))


def band(lo, hi, soft=0.3):
    """Gain curve: a band between lo and hi Hz with soft shoulders."""
    def shape(f):
        g = np.ones_like(f)
        if lo > 0:
            g *= 1.0 / (1.0 + (lo / np.maximum(f, 1.0)) ** (2 / soft))
        if hi > 0:
            g *= 1.0 / (1.0 + (f / hi) ** (2 / soft))
        return g
    return shape


def formants(peaks):
    """Gain curve with resonances: peaks is a list of (centre Hz, width Hz, gain)."""
    def shape(f):
        g = np.full_like(f, 0.004)
        for c, w, a in peaks:
            g += a * np.exp(-0.5 * ((f - c) / (1.6 * w)) ** 2)
        return g / (1.0 + (f / 5000.0) ** 2)  # voices roll off above the formants
    return shape


def lowpass_sweep(x, start_hz, end_hz):
    """One-pole low-pass whose cut-off glides from start to end (for whooshes and swells)."""
    n = len(x)
    cut = np.geomspace(max(start_hz, 20), max(end_hz, 20), n)
    a = 1.0 - np.exp(-2 * np.pi * cut / RATE)
    y = np.empty(n)
    s = 0.0
    for i in range(n):
        s += a[i] * (x[i] - s)
        y[i] = s
    return y


# ------------------------------------------------------------------ envelopes

def env_adsr(n, attack=0.005, decay=0.05, sustain=0.7, release=0.05):
    a, d, r = samples(attack), samples(decay), samples(release)
    e = np.full(n, float(sustain))
    a = min(a, n)
    e[:a] = np.linspace(0, 1, a, endpoint=False)
    d_end = min(n, a + d)
    e[a:d_end] = np.linspace(1, sustain, d_end - a, endpoint=False)
    r = min(r, n)
    e[n - r:] *= np.linspace(1, 0, r)
    return e


def env_perc(n, attack=0.003, decay=0.2):
    t = np.arange(n) / RATE
    e = np.exp(-t / max(decay, 1e-4))
    a = min(samples(attack), n)
    e[:a] *= np.linspace(0, 1, a)
    r = min(samples(0.005), n)
    e[n - r:] *= np.linspace(1, 0, r)
    return e


def fade_edges(x, ms=4.0):
    k = min(len(x) // 2, samples(ms / 1000.0))
    if k > 0:
        x[:k] *= np.linspace(0, 1, k)
        x[-k:] *= np.linspace(1, 0, k)
    return x


# ---------------------------------------------------------------- instruments

def instrument(freq, dur, kind="triangle", vel=1.0):
    """One note of an instrument voice; dur is the held length, the tail may ring on."""
    if kind == "bell":
        n = samples(dur + 0.8)
        t = np.arange(n) / RATE
        idx = 3.0 * np.exp(-t / 0.25)
        mod = np.sin(2 * np.pi * freq * 3.5 * t)
        x = np.sin(2 * np.pi * freq * t + idx * mod)
        return vel * x * env_perc(n, 0.002, 0.35 + dur * 0.5)
    if kind == "marimba":
        n = samples(min(dur, 0.3) + 0.35)
        t = np.arange(n) / RATE
        x = np.sin(2 * np.pi * freq * t) + 0.3 * np.sin(2 * np.pi * freq * 4 * t) * np.exp(-t / 0.03)
        return vel * 0.8 * x * env_perc(n, 0.002, 0.18)
    if kind == "pluck":
        n = samples(dur + 0.4)
        t = np.arange(n) / RATE
        x = np.zeros(n)
        for k in range(1, 9):
            if freq * k > RATE / 2 - 500:
                break
            x += (1.0 / k) * np.sin(2 * np.pi * freq * k * t) * np.exp(-t * k * 4.0)
        return vel * 0.7 * x * env_perc(n, 0.002, 0.25 + dur * 0.3)
    if kind == "flute":
        n = samples(dur + 0.08)
        vib = 1 + 0.006 * np.sin(2 * np.pi * 5.0 * np.arange(n) / RATE)
        x = osc(freq * vib, n, "sine") + 0.15 * osc(freq * 2 * vib, n, "sine")
        return vel * 0.7 * x * env_adsr(n, 0.04, 0.1, 0.8, 0.08)
    if kind == "bass":
        n = samples(dur + 0.05)
        x = osc(freq, n, "triangle") + 0.25 * osc(freq * 2, n, "sine")
        return vel * 0.8 * x * env_adsr(n, 0.005, 0.15, 0.6, 0.05)
    if kind == "pad":
        n = samples(dur + 0.2)
        x = osc(freq, n, "saw", harmonics=6) * 0.5 + osc(freq * 1.003, n, "saw", harmonics=6) * 0.5
        x = spectral_filter(x, band(0, 1800))
        return vel * 0.45 * x * env_adsr(n, 0.12, 0.2, 0.8, 0.2)
    # plain waves: square, triangle, saw, sine, pulse
    n = samples(dur + 0.03)
    x = osc(freq, n, kind)
    return vel * 0.6 * x * env_adsr(n, 0.004, 0.08, 0.75, 0.03)


def drum(kind, rng):
    if kind == "kick":
        n = samples(0.25)
        t = np.arange(n) / RATE
        f = 45 + 90 * np.exp(-t / 0.03)
        return np.sin(2 * np.pi * np.cumsum(f) / RATE) * env_perc(n, 0.001, 0.09)
    if kind == "snare":
        n = samples(0.18)
        x = spectral_filter(noise(n, rng), band(1200, 7000)) * 0.7
        x += 0.4 * osc(190, n, "sine")
        return x * env_perc(n, 0.001, 0.05)
    if kind == "hat":
        n = samples(0.06)
        return 0.5 * spectral_filter(noise(n, rng), band(6000, 0)) * env_perc(n, 0.001, 0.015)
    if kind == "shaker":
        n = samples(0.08)
        return 0.35 * spectral_filter(noise(n, rng), band(4000, 9000)) * env_adsr(n, 0.02, 0.02, 0.5, 0.04)
    if kind == "clap":
        n = samples(0.15)
        x = spectral_filter(noise(n, rng), band(900, 4000))
        e = np.zeros(n)
        for off in (0, 0.01, 0.02):
            s = samples(off)
            e[s:] += env_perc(n - s, 0.001, 0.02)
        return 0.6 * x * e
    raise ValueError(kind)


# ----------------------------------------------------------------- mix buffer

class Buffer:
    """Mix buffer; with loop=True anything written past the end wraps round to the start."""

    def __init__(self, n, loop=False):
        self.x = np.zeros(n)
        self.loop = loop

    def add(self, sig, at_sample, gain=1.0):
        n = len(self.x)
        at = int(at_sample)
        if self.loop:
            idx = (at + np.arange(len(sig))) % n
            np.add.at(self.x, idx, sig * gain)
        else:
            if at >= n:
                return
            end = min(n, at + len(sig))
            self.x[at:end] += sig[: end - at] * gain


def periodic_noise(n, rng, shape=None):
    """Noise that is exactly periodic in n samples (made in the frequency domain)."""
    x = noise(n, rng)
    if shape is not None:
        x = spectral_filter(x, shape)
    return x / (np.std(x) or 1.0)


def periodic_lfo(n, cycles, phase=0.0):
    """Sine with a whole number of cycles over n samples, so it joins at the loop point."""
    return np.sin(2 * np.pi * (cycles * np.arange(n) / n + phase))
