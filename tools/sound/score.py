"""Music with real instruments: scores written as MIDI (mido) and rendered by fluidsynth with
MuseScore's General MIDI SoundFont (MIT licence; Debian's musescore-general-soundfont-small).

A background tune is composed from its line in the sound list: a one-bar motif in the place's
key and mode, built into four-bar phrases (the motif, its sequence a step higher, a variant and a
cadence) and laid out in an A/B form (A A' B A for 16 bars). A lead, an accompaniment, a bass and
an optional soft kit play it, each on a GM instrument chosen for the place's character. A tune
loops: one pass is rendered with room for its last notes to ring, and that tail is added into
the head, so the loop point is seamless.
"""
import os
import shutil
import subprocess
import tempfile
import wave

import mido
import numpy as np

from .synth import RATE

SOUNDFONT = "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3"

# GM programs (0-based) by the names the sound list uses.
INSTRUMENTS = {
    "piano": 0, "epiano": 4, "celesta": 8, "glockenspiel": 9, "music_box": 10, "vibraphone": 11,
    "marimba": 12, "xylophone": 13, "tubular_bells": 14, "accordion": 21, "guitar": 24,
    "steel_guitar": 25, "muted_guitar": 28, "acoustic_bass": 32, "fingered_bass": 33, "cello": 42,
    "pizzicato": 45, "harp": 46, "strings": 48, "choir": 52, "trumpet": 56, "tuba": 58, "horn": 60,
    "oboe": 68, "bassoon": 70, "clarinet": 71, "piccolo": 72, "flute": 73, "recorder": 74,
    "pan_flute": 75, "ocarina": 79, "warm_pad": 89, "sitar": 104, "banjo": 105, "kalimba": 108,
    "steel_drums": 114, "bird_tweet": 123, "applause": 126,
}
DRUMS = 9  # the GM percussion channel
KICK, SIDE_STICK, SNARE, CLOSED_HAT, SHAKER, HIGH_BONGO, LOW_BONGO, TAMBOURINE, TRIANGLE = \
    36, 37, 38, 42, 70, 60, 61, 54, 81

SCALES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "minor": [0, 2, 3, 5, 7, 8, 10],
    "dorian": [0, 2, 3, 5, 7, 9, 10],
    "mixolydian": [0, 2, 4, 5, 7, 9, 10],
    "lydian": [0, 2, 4, 6, 7, 9, 11],
    "arabic": [0, 1, 4, 5, 7, 8, 11],
}

# Chords of a four-bar phrase, as scale degrees (0 = the tonic). A ends on the dominant (the loop
# leads back into its first bar), A' closes on the tonic, B wanders off and turns back.
PHRASE_CHORDS = {
    "A": [[0, 5, 3, 4], [0, 3, 5, 4], [0, 2, 3, 4]],
    "A2": [[0, 5, 4, 0], [0, 3, 4, 0], [0, 2, 4, 0]],
    "B": [[3, 4, 2, 5], [3, 0, 1, 4], [5, 3, 1, 4]],
}
FORMS = {16: ["A", "A2", "B", "A"], 24: ["A", "A2", "B", "B", "A2", "A"],
         32: ["A", "A2", "B", "A", "A", "A2", "B", "A"]}

# One-bar rhythms in eighths (1 starts a note, 0 holds or rests), four and three beats a bar.
RHYTHMS = {
    4: [[1, 0, 1, 1, 1, 0, 1, 0], [1, 1, 1, 0, 1, 0, 0, 0], [1, 0, 0, 1, 1, 0, 1, 0],
        [1, 0, 1, 0, 1, 1, 1, 0], [1, 1, 0, 1, 1, 0, 1, 1]],
    3: [[1, 0, 1, 1, 1, 0], [1, 0, 0, 0, 1, 1], [1, 1, 1, 0, 1, 0], [1, 0, 1, 0, 1, 0]],
}


def note_number(name):
    """'A4' -> 69; sharps ('F#4') and flats ('Bb3') too."""
    semis = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}[name[0].upper()]
    rest = name[1:]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + semis


class Score:
    """Notes in beats on named parts; each part gets a MIDI channel and a GM program."""

    def __init__(self, tempo, meter=4):
        self.tempo, self.meter = float(tempo), int(meter)
        self.parts = {}   # name -> (channel, program)
        self.notes = []   # (start beat, length in beats, channel, note, velocity)

    def part(self, name, instrument):
        if name not in self.parts:
            channel = DRUMS if instrument == "kit" else [c for c in range(16) if c != DRUMS][len(
                [p for p in self.parts.values() if p[0] != DRUMS])]
            self.parts[name] = (channel, None if instrument == "kit" else INSTRUMENTS[instrument])
        return self.parts[name][0]

    def add(self, part, start, length, note, velocity):
        channel = self.parts[part][0]
        self.notes.append((float(start), float(length), channel, int(note), int(max(1, min(127, velocity)))))

    def midi(self, path, ring_beats):
        """Writes a type-0 MIDI file; a last, silent event `ring_beats` after the end keeps the
        renderer going while the final notes and the reverb die away."""
        tpb = 480
        mid = mido.MidiFile(type=0, ticks_per_beat=tpb)
        track = mido.MidiTrack()
        mid.tracks.append(track)
        track.append(mido.MetaMessage("set_tempo", tempo=int(round(60e6 / self.tempo)), time=0))
        events = []
        for channel, program in self.parts.values():
            if program is not None:
                events.append((0, 0, mido.Message("program_change", program=program, channel=channel)))
            events.append((0, 0, mido.Message("control_change", control=91, value=40, channel=channel)))
        end = 0.0
        for start, length, channel, note, vel in self.notes:
            on, off = int(round(start * tpb)), int(round((start + length) * tpb))
            events.append((on, 2, mido.Message("note_on", note=note, velocity=vel, channel=channel)))
            events.append((off, 1, mido.Message("note_off", note=note, velocity=0, channel=channel)))
            end = max(end, start + length)
        events.append((int(round((end + ring_beats) * tpb)), 3,
                       mido.Message("control_change", control=7, value=100, channel=0)))
        events.sort(key=lambda e: (e[0], e[1]))
        now = 0
        for tick, _, msg in events:
            track.append(msg.copy(time=tick - now))
            now = tick
        mid.save(path)

    def render(self, ring_beats=8.0):
        """Mono samples at RATE of the whole score plus its ringing tail."""
        with tempfile.TemporaryDirectory() as tmp:
            mid, out = os.path.join(tmp, "score.mid"), os.path.join(tmp, "score.wav")
            self.midi(mid, ring_beats)
            # an argument vector, never a shell; -ni: no shell, no MIDI input; reverb on, chorus off
            fluidsynth = os.environ.get("MAZEGAME_FLUIDSYNTH") or shutil.which("fluidsynth") or "fluidsynth"
            subprocess.run([fluidsynth, "-ni", "-q", "-R", "1", "-C", "0", "-g", "0.6", "-r", str(RATE),
                            "-F", out, SOUNDFONT, mid], check=True, capture_output=True, timeout=300)
            with wave.open(out, "rb") as w:
                ch, n = w.getnchannels(), w.getnframes()
                data = np.frombuffer(w.readframes(n), dtype="<i2").astype(np.float64) / 32768.0
        return data.reshape(-1, ch).mean(axis=1) if ch > 1 else data


def wrap_tail(x, length):
    """The first `length` samples, with everything after them added back into the head."""
    out = np.zeros(length)
    for start in range(0, len(x), length):
        piece = x[start:start + length]
        out[:len(piece)] += piece
    return out


def beats_samples(score, beats):
    return int(round(beats * 60.0 / score.tempo * RATE))


# ------------------------------------------------------------------ the composer

class Tune:
    def __init__(self, p, rng):
        self.rng = rng
        self.tempo = float(p.get("tempo", 110))
        self.meter = int(p.get("meter", 4))
        self.bars = int(p.get("bars", 16))
        if self.bars not in FORMS:
            raise ValueError(f"bars={self.bars}: a tune has 16, 24 or 32 bars")
        self.root = note_number(p.get("key", "C4"))
        self.scale = SCALES[p.get("scale", "major")]
        self.p = p

    def pitch(self, degree, octave=0):
        return self.root + self.scale[degree % 7] + 12 * (degree // 7 + octave)

    def chord(self, degree):
        return [self.pitch(degree), self.pitch(degree + 2), self.pitch(degree + 4)]

    def motif(self):
        """(rhythm, contour): a bar's rhythm and the steps of its notes, from chord tones."""
        rhythm = RHYTHMS[self.meter][int(self.rng.integers(len(RHYTHMS[self.meter])))]
        hits = sum(rhythm)
        steps = [0]
        for _ in range(hits - 1):
            steps.append(steps[-1] + int(self.rng.choice([-2, -1, 1, 2, 1, -1, 3])))
        return rhythm, steps

    def compose(self):
        s = Score(self.tempo, self.meter)
        p = self.p
        s.part("lead", p.get("lead", "marimba"))
        s.part("comp", p.get("comp", "pizzicato"))
        s.part("bass", p.get("bass", "pizzicato"))
        kit = p.get("kit", "soft")
        if kit != "off":
            s.part("kit", "kit")
        motif_a, motif_b = self.motif(), self.motif()
        # the B motif moves against the A motif: its contour is mirrored
        motif_b = (motif_b[0], [-v for v in motif_a[1][: sum(motif_b[0])]] +
                   [0] * max(0, sum(motif_b[0]) - len(motif_a[1])))
        chords = {k: v[int(self.rng.integers(len(v)))] for k, v in PHRASE_CHORDS.items()}
        bar = 0
        for section in FORMS[self.bars]:
            motif = motif_b if section == "B" else motif_a
            for i, degree in enumerate(chords[section]):
                self.bar_of_lead(s, bar, i, degree, motif, section)
                self.bar_of_accompaniment(s, bar, degree, p.get("style", "arp"))
                if kit != "off":
                    self.bar_of_kit(s, bar, kit, last=(i == 3))
                bar += 1
        return s

    def bar_of_lead(self, s, bar, i, degree, motif, section):
        rhythm, steps = motif
        start = bar * self.meter
        eighth = 0.5
        if i == 3:  # cadence: a held chord tone, the tonic when the phrase closes
            target = 0 if section == "A2" else degree + 2
            s.add("lead", start, self.meter * 0.9, self.pitch(target, 1), 84)
            return
        # bar 1 the motif, bar 2 its sequence a step up, bar 3 a variant with a new ending
        shift = {0: 0, 1: 1, 2: 2}[i]
        base = degree + 2 * (i == 2)
        k = 0
        for j, hit in enumerate(rhythm):
            if not hit:
                continue
            held = 1
            while j + held < len(rhythm) and not rhythm[j + held]:
                held += 1
            step = steps[k] + shift
            if i == 2 and k == len(steps) - 1:  # the variant's new ending, the same every time
                step += 1 if sum(steps) % 2 else -1
            note = self.pitch(min(max(base + step, -2), 9), 1)
            accent = 92 if j == 0 else (80 if j % 2 == 0 else 70)
            s.add("lead", start + j * eighth, held * eighth * 0.92, note, accent)
            k += 1

    def bar_of_accompaniment(self, s, bar, degree, style):
        start = bar * self.meter
        chord = self.chord(degree)
        root = chord[0] - 12
        while root > self.root - 5:
            root -= 12
        # bass: the root on the downbeat, the fifth on beat 3 (in three: the root alone)
        s.add("bass", start, 0.9, root, 90)
        if self.meter == 4:
            s.add("bass", start + 2, 0.9, root + 7, 78)
        if style == "arp":  # broken chord in eighths, up and back
            order = [0, 1, 2, 1] * 2
            for j in range(self.meter * 2):
                s.add("comp", start + j * 0.5, 0.45, chord[order[j % len(order)]], 58 if j % 2 else 66)
        elif style == "strum":  # chords on the beats, spread like a strum
            for beat in range(self.meter):
                for k, note in enumerate(chord):
                    s.add("comp", start + beat + k * 0.03, 0.8, note - 12, 62 if beat == 0 else 50)
        elif style == "waltz":  # um-pa-pa: the chord on beats 2 and 3
            for beat in range(1, self.meter):
                for note in chord:
                    s.add("comp", start + beat, 0.6, note, 52)
        elif style == "offbeat":
            for beat in range(self.meter):
                for note in chord:
                    s.add("comp", start + beat + 0.5, 0.35, note, 54)
        elif style == "pad":
            for note in chord:
                s.add("comp", start, self.meter * 0.98, note - 12, 48)
        else:
            raise ValueError(f"unknown accompaniment style '{style}'")

    def bar_of_kit(self, s, bar, kit, last):
        start = bar * self.meter
        if kit == "soft":
            s.add("kit", start, 0.25, KICK, 60)
            for beat in range(1, self.meter):
                s.add("kit", start + beat, 0.2, SIDE_STICK if beat % 2 else KICK, 34 if beat % 2 else 40)
            for j in range(self.meter * 2):
                s.add("kit", start + j * 0.5, 0.1, CLOSED_HAT, 26 if j % 2 else 34)
        elif kit == "brisk":
            for beat in range(self.meter):
                s.add("kit", start + beat, 0.2, KICK if beat % 2 == 0 else SNARE, 72 if beat % 2 == 0 else 58)
            for j in range(self.meter * 2):
                s.add("kit", start + j * 0.5, 0.1, CLOSED_HAT, 38 if j % 2 else 48)
        elif kit == "hand":
            for j in range(self.meter * 2):
                s.add("kit", start + j * 0.5, 0.15, HIGH_BONGO if j % 3 else LOW_BONGO, 54 if j % 2 else 66)
            s.add("kit", start + self.meter - 0.5, 0.1, TAMBOURINE, 40)
        elif kit == "shaker":
            for j in range(self.meter * 2):
                s.add("kit", start + j * 0.5, 0.1, SHAKER, 36 if j % 2 else 48)
        else:
            raise ValueError(f"unknown kit '{kit}'")
        if last and kit != "shaker":
            s.add("kit", start + self.meter - 0.5, 0.1, TRIANGLE, 34)


def tune(p, rng):
    """A looping background tune: (samples of exactly `bars` bars, samples per bar)."""
    t = Tune(p, rng)
    score = t.compose()
    bar = 60.0 / t.tempo * t.meter
    length = int(round(t.bars * bar * RATE))
    return wrap_tail(score.render(), length)


def jingle(p, rng):
    """A one-shot tune from a note list: melody, optional bass, doubling, kit and applause."""
    tempo = float(p.get("tempo", 160))
    s = Score(tempo)
    s.part("lead", p.get("voice", "glockenspiel"))

    def notes(text):
        out, at = [], 0.0
        for item in text.split(","):
            name, _, beats = item.strip().partition(":")
            beats = float(beats or 1)
            if name.upper() != "R":
                out.append((at, beats, [note_number(n) for n in name.split("+")]))
            at += beats
        return out, at

    melody, total = notes(p["notes"])
    for at, beats, chord in melody:
        for n in chord:
            s.add("lead", at, beats * 0.92, n, 96)
    if p.get("double"):
        s.part("double", p["double"])
        for at, beats, chord in melody:
            s.add("double", at, beats * 0.9, chord[0] + 12, 60)
    if p.get("bass"):
        s.part("bass", p.get("bass_voice", "pizzicato"))
        for at, beats, chord in notes(p["bass"])[0]:
            for n in chord:
                s.add("bass", at, beats * 0.9, n, 88)
    if p.get("drums"):
        s.part("kit", "kit")
        for beat in range(int(total)):
            s.add("kit", beat, 0.2, KICK if beat % 2 == 0 else SNARE, 62 if beat % 2 == 0 else 46)
        s.add("kit", total - 1, 0.5, TRIANGLE, 60)
    if p.get("sparkle"):
        s.part("sparkle", "celesta")
        for k in range(int(total * 2)):
            s.add("sparkle", k * 0.5 + 0.25, 0.2, 84 + int(rng.choice([0, 2, 4, 7, 9, 12])), 40)
    applause = float(p.get("applause", 0))
    if applause:
        s.part("applause", "applause")
        s.add("applause", total * 0.5, applause * tempo / 60.0, 60, 80)
    x = s.render(ring_beats=float(p.get("tail", 1.5)) * tempo / 60.0)
    loud = np.nonzero(np.abs(x) > 1e-4)[0]
    return x[: loud[-1] + 1] if len(loud) else x
