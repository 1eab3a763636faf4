"""What the game's sounds are held to, and how each figure is measured.

Loudness and true peak come from libebur128 (EBU R128 / ITU-R BS.1770), loaded with ctypes. Mono
sounds are measured as dual mono, the way the player puts them on both speakers, so a mono effect
and stereo music are compared as they sound. Sounds shorter than 0.4 s (one gating block) are
measured played back to back, as a child tapping again and again hears them.
"""
import ctypes
import ctypes.util
import functools

import numpy as np

# kind -> (integrated loudness target in LUFS, allowed deviation in LU)
LOUDNESS = {
    "one-shot": (-16.0, 1.5),
    "moving loop": (-19.0, 1.5),
    "music": (-22.0, 1.5),
}
TRUE_PEAK_MAX = -1.0          # dBTP, after decoding
LEADING_SILENCE_MAX = 0.030   # s, moving loops: dragging answers at once
END_LEVEL_MAX = -45.0         # dB below the peak, one-shots: they fade out, never stop on a cut
SEAM_STEP_MAX = 2.0           # the loop seam's step against the ordinary steps around it
MUSIC_BARS = (16, 32)
SHORT = 0.4                   # s: shorter sounds are measured back to back

_MODE_I = 1 | 4               # EBUR128_MODE_M | integrated
_MODE_TRUE_PEAK = 1 | 16 | 32
_DUAL_MONO = 6


def kind_of(recipe, loop):
    if recipe == "music":
        return "music"
    return "moving loop" if loop else "one-shot"


@functools.lru_cache(maxsize=1)
def _lib():
    name = ctypes.util.find_library("ebur128") or "libebur128.so.1"
    lib = ctypes.CDLL(name)
    lib.ebur128_init.restype = ctypes.c_void_p
    lib.ebur128_init.argtypes = [ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    lib.ebur128_destroy.argtypes = [ctypes.POINTER(ctypes.c_void_p)]
    lib.ebur128_set_channel.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int]
    lib.ebur128_add_frames_double.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_double), ctypes.c_size_t]
    lib.ebur128_loudness_global.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_double)]
    lib.ebur128_true_peak.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.POINTER(ctypes.c_double)]
    return lib


def _frames(x):
    """(frames, channels) float64 C array from a mono (n,) or multi-channel (n, ch) array."""
    a = np.asarray(x, dtype=np.float64)
    if a.ndim == 1:
        a = a[:, None]
    return np.ascontiguousarray(a)


def _measure(x, rate, mode):
    a = _frames(x)
    lib = _lib()
    st = ctypes.c_void_p(lib.ebur128_init(a.shape[1], rate, mode))
    if not st.value:
        raise RuntimeError("libebur128 could not start a measurement")
    try:
        if a.shape[1] == 1:
            lib.ebur128_set_channel(st, 0, _DUAL_MONO)
        lib.ebur128_add_frames_double(st, a.ctypes.data_as(ctypes.POINTER(ctypes.c_double)), a.shape[0])
        if mode == _MODE_I:
            out = ctypes.c_double()
            lib.ebur128_loudness_global(st, ctypes.byref(out))
            return out.value
        peaks = []
        for ch in range(a.shape[1]):
            out = ctypes.c_double()
            lib.ebur128_true_peak(st, ch, ctypes.byref(out))
            peaks.append(out.value)
        return max(peaks)
    finally:
        lib.ebur128_destroy(ctypes.byref(st))


def back_to_back(x, rate):
    """A short sound repeated until it lasts at least 2 s; longer sounds as they are."""
    a = np.asarray(x)
    if len(a) >= SHORT * rate:
        return a
    reps = int(np.ceil(2.0 * rate / max(1, len(a))))
    return np.concatenate([a] * reps, axis=0)


def loudness(x, rate):
    """Integrated loudness in LUFS (-inf for silence)."""
    return _measure(back_to_back(x, rate), rate, _MODE_I)


def true_peak(x, rate):
    """True peak in dBTP (4x oversampled by libebur128)."""
    lin = _measure(x, rate, _MODE_TRUE_PEAK)
    return 20.0 * np.log10(max(lin, 1e-12))


def _mono(x):
    a = np.asarray(x, dtype=np.float64)
    return a if a.ndim == 1 else a.mean(axis=1)


def leading_silence(x, rate, below=-36.0):
    """Seconds before the sound first comes within `below` dB of its peak."""
    a = np.abs(_mono(x))
    peak = float(np.max(a)) if len(a) else 0.0
    if peak <= 0:
        return len(a) / rate
    hits = np.nonzero(a >= peak * 10 ** (below / 20.0))[0]
    return float(hits[0]) / rate


def end_level(x, rate, window=0.010):
    """Level of the last 10 ms against the peak, in dB (a cut-off ending is loud here)."""
    a = _mono(x)
    peak = float(np.max(np.abs(a))) if len(a) else 0.0
    tail = a[-max(1, int(window * rate)):]
    rms = float(np.sqrt(np.mean(tail ** 2)))
    return 20.0 * np.log10(max(rms, 1e-12) / max(peak, 1e-12))


def seam_step(x, rate, window=0.010):
    """The step from a loop's last sample back to its first, against the ordinary steps around it.

    Ordinary is the 95th percentile of the sample steps within 10 ms either side of the seam,
    floored at 60 dB below the peak (a step that small is inaudible in a quiet stretch). Above 2
    the seam is heard as a click: a gap, a dropped tail or a waveform cut mid-swing."""
    a = _mono(x)
    k = min(len(a) // 2, max(2, int(window * rate)))
    joined = np.concatenate([a[-k:], a[:k]])
    steps = np.abs(np.diff(joined))
    seam = float(steps[k - 1])
    others = np.delete(steps, k - 1)
    floor = 1e-3 * float(np.max(np.abs(a)) or 1.0)
    ordinary = max(float(np.percentile(others, 95)), floor)
    return seam / ordinary


def voice_figures(x, rate):
    """(pitch Hz, brightness Hz, length s) of a call: the median pitch of its voiced moments
    (autocorrelation, 40 ms frames), its spectral centroid, and how long it is audible (above
    40 dB below its peak). Two animals alike in all three are hard to tell apart."""
    a = _mono(x)
    peak = float(np.max(np.abs(a))) or 1.0
    loud = np.nonzero(np.abs(a) >= peak * 0.01)[0]
    length = (loud[-1] - loud[0]) / rate if len(loud) else 0.0
    n = int(0.04 * rate)
    lo, hi = int(rate / 4000), int(rate / 40)
    pitches = []
    for s in range(0, len(a) - n, n // 2):
        seg = a[s:s + n] * np.hanning(n)
        if np.sqrt(np.mean(seg ** 2)) < 0.05 * peak:
            continue
        spec = np.fft.rfft(seg, 2 * n)
        ac = np.fft.irfft(np.abs(spec) ** 2)[:n]
        if ac[0] <= 0:
            continue
        # the pitch period is the highest peak after the autocorrelation's first dip below zero
        dips = np.nonzero(ac[lo:hi] < 0)[0]
        if not len(dips):
            continue
        start = lo + int(dips[0])
        k = start + int(np.argmax(ac[start:hi]))
        if ac[k] / ac[0] > 0.3:  # clearly periodic: a pitch, not noise
            pitches.append(rate / k)
    pitch = float(np.median(pitches)) if pitches else 0.0
    spec = np.abs(np.fft.rfft(a)) ** 2
    freqs = np.fft.rfftfreq(len(a), 1.0 / rate)
    brightness = float(np.sum(freqs * spec) / (np.sum(spec) or 1.0))
    return pitch, brightness, length
