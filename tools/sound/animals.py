"""Animal voices: one recipe per animal, each built on what makes that animal recognisable.

The building block is a source-filter voice whose pitch and vocal-tract resonances (formants)
move over time: a glottal source (harmonics up to the Nyquist limit, plus breath noise, jitter,
roughness) goes through formant filters that glide from vowel to vowel. The filtering is done
frame by frame on a short-time spectrum (overlap-add), so the vowel can change within a call:
a meow's i-a-u, a monkey's ooh and aah, a cow's m-oo.
"""
import numpy as np

from .synth import RATE, Buffer, band, env_adsr, env_perc, noise, samples, spectral_filter

# Vowel resonances of an adult-sized tract: (centre Hz, bandwidth Hz, gain). A smaller animal's
# tract scales them up (size < 1), a bigger one down.
VOWELS = {
    "i": [(300, 60, 1.0), (2300, 120, 0.5), (3000, 180, 0.35)],
    "e": [(500, 80, 1.0), (1900, 120, 0.55), (2600, 160, 0.3)],
    "a": [(800, 100, 1.0), (1250, 120, 0.7), (2600, 180, 0.3)],
    "o": [(480, 80, 1.0), (850, 100, 0.6), (2400, 160, 0.15)],
    "u": [(320, 60, 1.0), (760, 90, 0.35), (2300, 160, 0.08)],
    "m": [(250, 60, 1.0), (1200, 300, 0.05), (2500, 300, 0.03)],   # closed mouth, hummed
    "n": [(1000, 150, 1.0), (2200, 200, 0.75), (3300, 260, 0.45)],  # nasal: quacks, honks
    "r": [(600, 250, 1.0), (1500, 400, 0.8), (3000, 600, 0.6)],     # wide open, roars
}


def curve(points, m):
    """Per-sample values from (time 0..1, value) points, interpolated on a log scale."""
    ts = [t for t, _ in points]
    vs = [np.log(max(v, 1e-6)) for _, v in points]
    return np.exp(np.interp(np.linspace(0, 1, m), ts, vs))


def glottal(f0, rng, jitter=0.0, bright=1.0, sub=0.0):
    """Harmonic source following the pitch curve f0 (Hz per sample), falling 6 dB/octave less
    `bright`; `jitter` wobbles the pitch randomly (rough, animal-like), `sub` adds a subharmonic."""
    m = len(f0)
    if jitter:
        wob = spectral_filter(noise(m, rng), band(0, 40))
        f0 = f0 * (1 + jitter * wob / (np.std(wob) or 1.0))
    phase = np.cumsum(f0) / RATE
    out = np.zeros(m)
    top = int((RATE / 2 - 500) / max(float(np.min(f0)), 30.0))
    tilt = 1.0 / max(bright, 0.1)
    for k in range(1, min(top, 120) + 1):
        amp = k ** (-tilt)
        # harmonics above the Nyquist limit at this moment are left out (no aliasing)
        alive = (f0 * k < RATE / 2 - 300).astype(float)
        out += amp * alive * np.sin(2 * np.pi * k * phase)
    if sub:
        out += sub * np.sin(np.pi * phase)
    return out / (np.max(np.abs(out)) or 1.0)


def _formant_gain(freqs, peaks):
    g = np.full_like(freqs, 0.01)
    for c, w, a in peaks:
        g += a / (1.0 + ((freqs - c) / w) ** 2)
    return g


def formant_filter(x, vowels, size=1.0, frame=1024, hop=256):
    """Filters x through formants gliding along `vowels`: [(time 0..1, vowel name), ...].

    Frame-by-frame on the short-time spectrum; the formants at each frame are interpolated
    between the neighbouring vowels, scaled by 1/size."""
    m = len(x)
    pad = np.concatenate([np.zeros(frame), x, np.zeros(frame)])
    win = np.hanning(frame + 1)[:-1]
    out = np.zeros_like(pad)
    norm = np.zeros_like(pad)
    freqs = np.fft.rfftfreq(frame, 1.0 / RATE)
    times = [t for t, _ in vowels]
    for start in range(0, len(pad) - frame, hop):
        t = min(1.0, max(0.0, (start + frame / 2 - frame) / max(m, 1)))
        i = int(np.searchsorted(times, t, side="right")) - 1
        i = min(max(i, 0), len(vowels) - 1)
        j = min(i + 1, len(vowels) - 1)
        span = (times[j] - times[i]) or 1.0
        w = min(1.0, max(0.0, (t - times[i]) / span)) if j != i else 0.0
        a, b = VOWELS[vowels[i][1]], VOWELS[vowels[j][1]]
        peaks = [((ca * (1 - w) + cb * w) / size, (wa * (1 - w) + wb * w) / size, ga * (1 - w) + gb * w)
                 for (ca, wa, ga), (cb, wb, gb) in zip(a, b)]
        seg = pad[start:start + frame] * win
        spec = np.fft.rfft(seg) * _formant_gain(freqs, peaks)
        out[start:start + frame] += np.fft.irfft(spec, frame) * win
        norm[start:start + frame] += win ** 2
    out = out / np.maximum(norm, 1e-6)
    return out[frame:frame + m]


def voice(dur, pitch, vowels, rng, size=1.0, breath=0.05, jitter=0.0, bright=1.0, sub=0.0,
          vib=0.0, vib_rate=0.0, rough=0.0, rough_hz=30.0, attack=0.02, release=0.08, noise_band=None):
    """One call: pitch points [(t, Hz)], vowel points [(t, vowel)], the rest shapes its texture."""
    m = samples(dur)
    f0 = curve(pitch, m)
    if vib:
        t = np.arange(m) / RATE
        f0 = f0 * (1 + vib * np.sin(2 * np.pi * vib_rate * t))
    src = glottal(f0, rng, jitter, bright, sub)
    if breath:
        n = noise(m, rng)
        if noise_band:
            n = spectral_filter(n, band(*noise_band))
        src = src + breath * n / (np.std(n) or 1.0) * 0.3
    x = formant_filter(src, vowels, size)
    if rough:
        am = np.sin(2 * np.pi * rough_hz * np.arange(m) / RATE)
        x *= 1 - rough * 0.5 * (1 + am)
    x /= np.max(np.abs(x)) or 1.0
    return x * env_adsr(m, attack, 0.05, 0.85, release)


def sequence(parts, tail=0.15):
    """Calls one after another: [(start seconds, samples, gain)] into one buffer."""
    end = max(s + len(x) / RATE for s, x, _ in parts)
    buf = Buffer(samples(end + tail))
    for s, x, g in parts:
        buf.add(x, samples(s), g)
    return buf.x


# ------------------------------------------------------------------ the animals

def cat(p, rng):
    """Meow: the vowel glides i-a-u while the pitch rises and falls."""
    x = voice(0.85, [(0, 520), (0.3, 760), (0.7, 640), (1, 430)],
              [(0, "i"), (0.35, "a"), (0.8, "u"), (1, "u")], rng, size=0.6, breath=0.15,
              vib=0.02, vib_rate=6, attack=0.04, release=0.2)
    return sequence([(0, x, 1.0)])


def lion(p, rng):
    """Roar: a low rough pitch drowned in broadband noise, a slow swell and a long fall."""
    dur = float(p.get("dur", 1.6))
    m = samples(dur)
    body = voice(dur, [(0, 110), (0.3, 170), (0.7, 140), (1, 90)], [(0, "o"), (0.3, "r"), (1, "a")],
                 rng, size=1.4, breath=2.5, jitter=0.08, bright=1.6, sub=0.6, rough=0.6,
                 rough_hz=float(p.get("rough_hz", 27)), noise_band=(80, 5000), attack=0.12, release=0.5)
    rasp = spectral_filter(noise(m, rng), band(300, 3500)) * env_adsr(m, 0.15, 0.2, 0.6, 0.5)
    rasp /= np.max(np.abs(rasp)) or 1.0
    swell = np.interp(np.linspace(0, 1, m), [0, 0.25, 0.6, 1], [0.3, 1.0, 0.8, 0.0])
    return sequence([(0, (body + 0.35 * rasp) * swell, 1.0)], tail=0.1)


def elephant(p, rng):
    """Trumpet: a bright brassy buzz through the trunk, bending up and back down."""
    x = voice(1.2, [(0, 420), (0.25, 700), (0.6, 760), (1, 520)], [(0, "n"), (0.5, "a"), (1, "n")],
              rng, size=0.7, breath=0.3, jitter=0.02, bright=2.6, vib=0.015, vib_rate=9,
              attack=0.06, release=0.3)
    return sequence([(0, x, 1.0)])


def horse(p, rng):
    """Whinny: a high call falling in pitch with a fast, widening vibrato, ending in a snort."""
    dur = 1.4
    m = samples(dur)
    f0 = curve([(0, 1150), (0.15, 1250), (0.7, 700), (1, 430)], m)
    t = np.arange(m) / RATE
    depth = np.linspace(0.03, 0.12, m)
    f0 = f0 * (1 + depth * np.sin(2 * np.pi * 11 * t))
    src = glottal(f0, rng, jitter=0.02, bright=1.4)
    src = src + 0.08 * noise(m, rng)
    x = formant_filter(src, [(0, "i"), (0.5, "e"), (1, "a")], size=0.8)
    x = x / (np.max(np.abs(x)) or 1.0) * env_adsr(m, 0.05, 0.1, 0.85, 0.35)
    snort = spectral_filter(noise(samples(0.25), rng), band(150, 1800))
    snort = snort / (np.max(np.abs(snort)) or 1.0) * env_perc(len(snort), 0.01, 0.08)
    return sequence([(0, x, 1.0), (dur + 0.05, snort, 0.5)])


def monkey(p, rng):
    """Ooh-ooh-aah-aah: two rising hoots with rounded lips, then two open, higher calls."""
    parts = []
    at = 0.0
    for k, (vowel, lo, hi) in enumerate([("u", 330, 470), ("u", 370, 520), ("a", 620, 900), ("a", 680, 980)]):
        d = 0.2 if vowel == "u" else 0.24
        x = voice(d, [(0, lo), (0.6, hi), (1, hi * 0.9)],
                  [(0, vowel if vowel == "a" else "u"), (1, "a" if vowel == "a" else "o")], rng,
                  size=0.8, breath=0.12, jitter=0.03, bright=1.2, attack=0.02, release=0.06)
        parts.append((at, x, 0.8 if vowel == "u" else 1.0))
        at += d + 0.05
    return sequence(parts)


def penguin(p, rng):
    """Bray: a donkey-like run of breathing in and out, rough and nasal, then a long call."""
    parts, at = [], 0.0
    for k in range(4):
        inhale = k % 2 == 0
        d = 0.13 if inhale else 0.17
        x = voice(d, [(0, 520 if inhale else 330), (1, 580 if inhale else 290)],
                  [(0, "e" if inhale else "a"), (1, "n")], rng, size=0.9, breath=0.4,
                  jitter=0.05, rough=0.5, rough_hz=45, attack=0.01, release=0.04)
        parts.append((at, x, 0.8 if inhale else 1.0))
        at += d + 0.02
    long = voice(0.5, [(0, 360), (0.5, 400), (1, 300)], [(0, "a"), (1, "n")], rng, size=0.9,
                 breath=0.35, jitter=0.05, rough=0.45, rough_hz=40, attack=0.02, release=0.2)
    parts.append((at + 0.03, long, 1.0))
    return sequence(parts)


def swan(p, rng):
    """Honk: short nasal trumpet blasts, a little hoarse."""
    parts = []
    for k in range(2):
        x = voice(0.28, [(0, 560), (0.3, 620), (1, 520)], [(0, "n"), (1, "n")], rng, size=1.0,
                  breath=0.3, jitter=0.03, bright=2.0, attack=0.015, release=0.08)
        parts.append((k * 0.42, x, 1.0 if k == 0 else 0.85))
    return sequence(parts)


def dog(p, rng):
    """Woof woof: two short barks whose pitch drops fast, opening on a noisy burst."""
    parts = []
    for k in range(2):
        x = voice(0.17, [(0, 420), (0.3, 380), (1, 220)], [(0, "o"), (0.4, "a"), (1, "u")], rng,
                  size=1.1, breath=0.6, jitter=0.05, bright=1.5, rough=0.2, attack=0.006, release=0.07)
        parts.append((k * 0.3, x, 1.0 if k == 0 else 0.9))
    return sequence(parts)


def cow(p, rng):
    """Moo: a hummed m that opens into a long low oo, falling at the end."""
    x = voice(float(p.get("dur", 1.5)), [(0, 105), (0.25, 135), (0.75, 130), (1, 95)],
              [(0, "m"), (0.2, "u"), (0.6, "o"), (1, "u")], rng, size=1.3, breath=0.1,
              bright=1.3, attack=0.15, release=0.35)
    return sequence([(0, x, 1.0)])


def sheep(p, rng):
    """Baa: a bleating e-a with a fast shaking tremolo of pitch and loudness."""
    dur = 0.95
    m = samples(dur)
    x = voice(dur, [(0, 300), (0.3, 320), (1, 270)], [(0, "e"), (0.4, "a"), (1, "a")], rng,
              size=0.9, breath=0.15, jitter=0.02, vib=0.06, vib_rate=7.5, attack=0.03, release=0.2)
    trem = 1 - 0.45 * (0.5 + 0.5 * np.sin(2 * np.pi * 7.5 * np.arange(m) / RATE))
    return sequence([(0, x * trem, 1.0)])


def chicken(p, rng):
    """Cluck-cluck-bawk: short dry clucks and a last, higher falling bawk."""
    parts, at = [], 0.0
    for k in range(3):
        x = voice(0.07, [(0, 380), (1, 330)], [(0, "o"), (1, "a")], rng, size=0.7, breath=0.3,
                  attack=0.003, release=0.03)
        parts.append((at, x, 0.7))
        at += 0.16
    bawk = voice(0.32, [(0, 820), (0.3, 900), (1, 560)], [(0, "a"), (1, "e")], rng, size=0.7,
                 breath=0.25, jitter=0.03, bright=1.6, attack=0.01, release=0.1)
    parts.append((at + 0.05, bawk, 1.0))
    return sequence(parts)


def duck(p, rng):
    """Quack: nasal, buzzy, with a drop in pitch."""
    parts = []
    for k in range(3):
        x = voice(0.17, [(0, 260), (0.4, 250), (1, 190)], [(0, "n"), (1, "n")], rng, size=0.85,
                  breath=0.25, bright=2.2, rough=0.3, rough_hz=60, attack=0.005, release=0.06)
        parts.append((k * 0.26, x, 1.0 if k != 1 else 0.85))
    return sequence(parts)


def fox(p, rng):
    """Yips: short high barks that jump up and fall."""
    reps = int(p.get("reps", 3))
    base = float(p.get("f", 900))
    parts = []
    for k in range(reps):
        x = voice(0.13, [(0, base), (0.35, base * 1.45), (1, base * 0.8)], [(0, "a"), (1, "e")], rng,
                  size=0.6, breath=0.35, jitter=0.03, bright=1.3, attack=0.005, release=0.05)
        parts.append((k * 0.21, x, 1.0 - 0.1 * k))
    return sequence(parts)


def koala(p, rng):
    """Bellow: a deep snoring grunt on the in-breath and a rumbling belch on the out-breath."""
    parts, at = [], 0.0
    for k in range(3):
        d = 0.32
        x = voice(d, [(0, 70), (1, 62)], [(0, "o"), (1, "u")], rng, size=1.3, breath=0.6, jitter=0.1,
                  sub=0.5, rough=0.7, rough_hz=22, bright=1.5, noise_band=(60, 1500), attack=0.05,
                  release=0.08)
        parts.append((at, x, 0.8 + 0.1 * k))
        at += d + 0.08
    return sequence(parts)


def ostrich(p, rng):
    """Boom: three very low, closed-mouth hoots, like blowing over a bottle."""
    parts = []
    for k in range(3):
        x = voice(0.45, [(0, 58), (0.5, 62), (1, 52)], [(0, "m"), (1, "u")], rng, size=1.6,
                  breath=0.05, bright=0.7, attack=0.08, release=0.15)
        parts.append((k * 0.6, x, 0.8 + 0.1 * k))
    return sequence(parts)


def camel(p, rng):
    """Grumble: a gurgling, bubbling groan."""
    dur = 1.2
    m = samples(dur)
    x = voice(dur, [(0, 150), (0.3, 210), (1, 120)], [(0, "o"), (0.4, "a"), (1, "o")], rng, size=1.2,
              breath=0.4, jitter=0.12, sub=0.7, rough=0.8, rough_hz=18, attack=0.08, release=0.3)
    gurgle = 1 - 0.5 * (rng.random(m // 600 + 2)[np.arange(m) // 600] > 0.6)
    return sequence([(0, x * gurgle, 1.0)])


def bear(p, rng):
    """Growl: low, rough and breathy, swelling and falling away."""
    x = voice(1.1, [(0, 95), (0.4, 125), (1, 80)], [(0, "o"), (0.5, "r"), (1, "o")], rng, size=1.4,
              breath=0.9, jitter=0.1, sub=0.4, rough=0.6, rough_hz=32, bright=1.3, noise_band=(60, 2500),
              attack=0.15, release=0.35)
    return sequence([(0, x, 1.0)])


def sealion(p, rng):
    """Bark: a row of loud, hoarse arr-arr-arr."""
    parts = []
    for k in range(3):
        x = voice(0.2, [(0, 420), (0.3, 470), (1, 330)], [(0, "a"), (1, "o")], rng, size=1.1,
                  breath=0.6, jitter=0.06, bright=1.6, rough=0.4, rough_hz=50, attack=0.008, release=0.06)
        parts.append((k * 0.3, x, 1.0))
    return sequence(parts)


def ibis(p, rng):
    """Croak: hoarse, low honking grunts of a wading bird."""
    parts = []
    for k in range(3):
        x = voice(0.16, [(0, 230), (1, 200)], [(0, "n"), (1, "a")], rng, size=0.9, breath=0.5,
                  jitter=0.08, rough=0.5, rough_hz=70, bright=1.8, attack=0.005, release=0.05)
        parts.append((k * 0.22, x, 1.0))
    return sequence(parts)


def squirrel(p, rng):
    """Chatter: a fast run of sharp, high 'chk' calls."""
    parts = []
    for k in range(10):
        x = voice(0.04, [(0, 1800), (1, 1500)], [(0, "i"), (1, "e")], rng, size=0.45, breath=0.5,
                  attack=0.002, release=0.015)
        parts.append((k * 0.075, x, 1.0 if k % 3 else 0.8))
    return sequence(parts)


def chipmunk(p, rng):
    """Chips: single high, bird-like notes with a small downward flick."""
    parts = []
    for k in range(5):
        x = voice(0.06, [(0, 3400), (0.3, 3600), (1, 2700)], [(0, "i"), (1, "i")], rng, size=0.35,
                  breath=0.05, bright=0.6, attack=0.003, release=0.02)
        parts.append((k * 0.18, x, 1.0))
    return sequence(parts)


def snail(p, rng):
    """A giant snail has no voice: a long, slurpy slide up and a wet pop, happy and slow."""
    dur = 1.3
    m = samples(dur)
    f0 = curve([(0, 220), (0.7, 520), (1, 560)], m)
    slide = glottal(f0, rng, bright=0.5)
    slide = formant_filter(slide, [(0, "u"), (1, "o")], size=1.0)
    slide = slide / (np.max(np.abs(slide)) or 1.0) * env_adsr(m, 0.2, 0.1, 0.8, 0.3)
    slurp = spectral_filter(noise(m, rng), band(200, 1200)) * (rng.random(m) < 0.002).cumsum() % 2
    slurp = slurp / (np.max(np.abs(slurp)) or 1.0) * env_adsr(m, 0.1, 0.1, 0.5, 0.3)
    pop_m = samples(0.08)
    pop = np.sin(2 * np.pi * np.cumsum(np.linspace(300, 900, pop_m)) / RATE) * env_perc(pop_m, 0.002, 0.02)
    return sequence([(0, slide, 1.0), (0, slurp, 0.25), (dur + 0.02, pop, 0.7)])


def sleeper(p, rng):
    """A big, slow yawn that sinks into a sleepy hum."""
    x = voice(1.3, [(0, 260), (0.25, 330), (0.8, 200), (1, 150)], [(0, "a"), (0.4, "a"), (0.8, "o"), (1, "m")],
              rng, size=0.9, breath=0.5, attack=0.15, release=0.4)
    return sequence([(0, x, 1.0)])


def climbers(p, rng):
    """Explorers calling 'hey-ho' to one another, the second one higher."""
    parts = []
    for k, (lo, vowel) in enumerate([(220, "e"), (180, "o"), (280, "e")]):
        x = voice(0.28, [(0, lo), (0.4, lo * 1.2), (1, lo * 0.9)], [(0, "a"), (1, vowel)], rng, size=1.0,
                  breath=0.15, jitter=0.01, attack=0.02, release=0.08)
        parts.append((k * 0.34, x, 1.0))
    return sequence(parts)


def farm(p, rng):
    """The map's farm: a cow's moo answered by a sheep's baa."""
    moo = cow({"dur": "0.9"}, rng)
    baa = sheep(p, rng)
    return sequence([(0, moo, 1.0), (1.0, baa, 0.9)])


ANIMALS = {f.__name__: f for f in (
    cat, lion, elephant, horse, monkey, penguin, swan, dog, cow, sheep, chicken, duck, fox, koala,
    ostrich, camel, bear, sealion, ibis, squirrel, chipmunk, snail, sleeper, climbers, farm)}
