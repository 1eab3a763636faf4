import concurrent.futures
import functools
import itertools
import os
import tempfile
import unittest

import numpy as np

import datatest
from tools.checker import sound_rules
from tools.sound import animals, make_sounds, measure, score
from tools.sound.synth import RATE

SOUND_LIST = os.path.join(datatest.LISTS, "sounds", "sounds.txt")
SOUND_DIR = os.path.join(datatest.LITE, "en.lproj", "SoundEffects")


@functools.lru_cache(maxsize=None)
def rendered():
    """Every entry of the sound list with its samples, synthesised once for all tests."""
    entries = make_sounds.parse_list(SOUND_LIST)
    with concurrent.futures.ProcessPoolExecutor() as pool:
        return list(zip(entries, pool.map(make_sounds.render, entries)))


def decoded(name):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "d.wav")
        make_sounds.decode(os.path.join(SOUND_DIR, name), wav)
        import wave
        with wave.open(wav, "rb") as w:
            rate, channels = w.getframerate(), w.getnchannels()
        return make_sounds.read_wav(wav), rate, channels


class SoundListTest(unittest.TestCase):
    def test_bad_lines_are_rejected_with_their_line_number(self):
        cases = [
            ("a.mp3 nosuchrecipe", "unknown recipe"),
            ("a.wav pop", ".mp3"),
            ("dir/a.mp3 pop", ".mp3"),
            ("a.mp3 pop\na.mp3 pop", "duplicate"),
            ("a.mp3 pop stray", "stray token"),
            ("a.mp3", "expected"),
        ]
        for text, why in cases:
            with self.subTest(text=text), tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as fh:
                fh.write("# header\n" + text + "\n")
            try:
                with self.assertRaisesRegex(ValueError, why):
                    make_sounds.parse_list(fh.name)
                with self.assertRaisesRegex(ValueError, r":\d+:"):
                    make_sounds.parse_list(fh.name)
            finally:
                os.unlink(fh.name)

    def test_sharp_notes_are_not_taken_for_comments(self):
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as fh:
            fh.write("a.mp3 jingle notes=F#5:1,C5:1  # trailing comment\n")
        try:
            (entry,) = make_sounds.parse_list(fh.name)
            self.assertEqual(entry.params["notes"], "F#5:1,C5:1")
        finally:
            os.unlink(fh.name)

    def test_every_listed_sound_renders_short_and_in_range(self):
        for e, x in rendered():
            with self.subTest(sound=e.name):
                self.assertTrue(np.all(np.isfinite(x)))
                self.assertLessEqual(float(np.max(np.abs(x))), 1.0)
                self.assertGreater(float(np.max(np.abs(x))), 0.1, "silent")
                longest = 90.0 if e.recipe == "music" else (12.0 if e.loop else 9.0)
                self.assertLessEqual(len(x) / RATE, longest)


class GeneratorTest(unittest.TestCase):
    def run_list(self, tmp, text):
        path = os.path.join(tmp, "list.txt")
        with open(path, "w") as fh:
            fh.write(text)
        args = ["--list", path, "--out", os.path.join(tmp, "out"), "--cache", os.path.join(tmp, "c.json"),
                "--jobs", "2"]
        import contextlib
        import io
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            rc = make_sounds.main(args)
        return rc, out.getvalue().strip()

    def test_rebuilds_only_changed_lines_and_drops_unlisted_sounds(self):
        with tempfile.TemporaryDirectory() as tmp:
            folder = os.path.join(tmp, "out", "en.lproj", "SoundEffects")
            steps = [
                ("a.mp3 pop f=500\nb.mp3 pop f=700\n", "2 built, 0 up to date", {"a.mp3", "b.mp3"}),
                ("a.mp3 pop f=500\nb.mp3 pop f=700\n", "0 built, 2 up to date", {"a.mp3", "b.mp3"}),
                ("a.mp3 pop f=500\nb.mp3 pop f=800\n", "1 built, 1 up to date", {"a.mp3", "b.mp3"}),
                ("a.mp3 pop f=500\n", "0 built, 1 up to date", {"a.mp3"}),
            ]
            for text, summary, files in steps:
                with self.subTest(text=text):
                    rc, printed = self.run_list(tmp, text)
                    self.assertEqual(rc, 0)
                    self.assertIn(summary, printed)
                    self.assertEqual(set(os.listdir(folder)), files)

    def test_a_broken_line_fails_the_build(self):
        with tempfile.TemporaryDirectory() as tmp:
            rc, _ = self.run_list(tmp, "a.mp3 jingle notes=Q9:1\n")
            self.assertEqual(rc, 1)


class LoopJoinTest(unittest.TestCase):
    def test_join_measure_catches_a_cut_waveform(self):
        n = RATE
        whole = np.sin(2 * np.pi * 441 * np.arange(n) / RATE)   # 441 whole periods
        cases = [(440.25, "ends on a crest"), (440.5, "ends on a crossing with the wrong slope")]
        self.assertLess(make_sounds.loop_join(whole), 1.5)
        for freq, why in cases:
            with self.subTest(why=why):
                cut = np.sin(2 * np.pi * freq * np.arange(n) / RATE)
                self.assertGreater(make_sounds.loop_join(cut), 3.0)

    def test_rendered_loops_wrap_seamlessly(self):
        for e, x in rendered():
            if e.loop:
                with self.subTest(sound=e.name):
                    self.assertLess(make_sounds.loop_join(x), 1.5)

    @datatest.needs_tree
    def test_decoded_loops_keep_length_and_join_without_a_jump(self):
        loops = [(e, x) for e, x in rendered() if e.loop]
        self.assertGreater(len(loops), 20)
        with concurrent.futures.ThreadPoolExecutor() as pool:
            results = list(pool.map(lambda item: decoded(item[0].name), loops))
        for (e, source), (x, rate, channels) in zip(loops, results):
            with self.subTest(sound=e.name):
                self.assertEqual((rate, channels), (RATE, 1))
                # the encoder's padding must not end up in the loop: same length as synthesised
                self.assertEqual(len(x), len(source))
                # decoded, the seam's step stays within twice the steps around it (the encoder
                # starts and ends a stream from silence, so the bend test of the synthesised
                # loop above is too fine for the decoded file; the step is what clicks)
                self.assertLessEqual(measure.seam_step(x, RATE), measure.SEAM_STEP_MAX)

    @datatest.needs_tree
    def test_files_are_small(self):
        # about the encoder's bit rate and no more: 14 KB a second, 8 KB of headers and tags
        for name in os.listdir(SOUND_DIR):
            with self.subTest(sound=name):
                x, rate, _ = decoded(name)
                budget = 14 * 1024 * len(x) / rate + 8 * 1024
                self.assertLess(os.path.getsize(os.path.join(SOUND_DIR, name)), budget)


class MeasureTest(unittest.TestCase):
    """The figures the checker holds every sound to, on signals whose answer is known."""

    def test_loudness_of_a_full_scale_sine_and_its_short_repeat(self):
        t = np.arange(RATE * 3) / RATE
        sine = np.sin(2 * np.pi * 997 * t)
        # BS.1770: a 0 dBFS 997 Hz sine on one channel reads -3.01 LUFS; as dual mono, 0
        self.assertAlmostEqual(measure.loudness(sine, RATE), 0.0, delta=0.1)
        stereo = np.stack([sine, sine], axis=1) * 0.5
        self.assertAlmostEqual(measure.loudness(stereo, RATE), -6.02, delta=0.1)
        short = sine[: int(0.1 * RATE)] * np.hanning(int(0.1 * RATE))
        self.assertTrue(np.isfinite(measure.loudness(short, RATE)), "a 0.1 s sound is measured back to back")

    def test_true_peak_sees_between_the_samples(self):
        t = np.arange(RATE) / RATE
        # a quarter-rate sine sampled at 45 degrees: samples at 0.707, the wave itself at 1.0
        x = np.sin(2 * np.pi * (RATE / 4) * t + np.pi / 4)
        self.assertAlmostEqual(20 * np.log10(np.max(np.abs(x))), -3.0, delta=0.1)
        self.assertGreater(measure.true_peak(x, RATE), -0.6)

    def test_leading_silence_end_level_and_seam(self):
        t = np.arange(RATE) / RATE
        tone = np.sin(2 * np.pi * 441 * t)  # 441 whole periods: a perfect loop
        late = np.concatenate([np.zeros(int(0.05 * RATE)), tone])
        self.assertAlmostEqual(measure.leading_silence(late, RATE), 0.05, delta=0.001)
        self.assertLess(measure.leading_silence(tone, RATE), 0.001)
        self.assertGreater(measure.end_level(tone, RATE), -4.0, "stops on a cut")
        faded = tone * np.linspace(1, 0, len(tone)) ** 3
        self.assertLess(measure.end_level(faded, RATE), -45.0)
        self.assertLess(measure.seam_step(tone, RATE), 1.1)
        # (a gap of silence is no step: the decoded length and the player's capture catch that)
        cases = [("a dropped tail", tone[:-512]), ("cut mid-swing", tone[: len(tone) - 25])]
        for why, x in cases:
            with self.subTest(why=why):
                self.assertGreater(measure.seam_step(x, RATE), measure.SEAM_STEP_MAX)


class AnimalVoiceTest(unittest.TestCase):
    @datatest.needs_tree
    def test_different_animals_differ_in_pitch_brightness_or_length(self):
        """No two animals alike within 15 % on all three figures; two calls of one animal are not
        the same sound either."""
        calls = [e for e in make_sounds.parse_list(SOUND_LIST) if e.recipe == "animal"]
        self.assertGreater(len(calls), 20)
        with concurrent.futures.ThreadPoolExecutor() as pool:
            figures = list(pool.map(lambda e: measure.voice_figures(*decoded(e.name)[:2]), calls))

        def alike(a, b, within):
            return all(abs(x - y) <= within * max(abs(x), abs(y)) for x, y in zip(a, b))
        for (e1, f1), (e2, f2) in itertools.combinations(zip(calls, figures), 2):
            same = e1.params["kind"] == e2.params["kind"]
            with self.subTest(first=e1.name, second=e2.name):
                self.assertFalse(alike(f1, f2, 0.05 if same else 0.15),
                                 f"pitch, brightness and length {f1} and {f2} are too close")

    def test_each_animal_call_has_the_shape_of_its_animal(self):
        """The figures that make each animal: a high meow, a low broadband roar, a bright trumpet,
        a horse's long high whinny, a cow's low long moo."""
        rng = np.random.default_rng(1)
        cases = [  # kind, (pitch range), (brightness range), (length range)
            ("cat", (450, 900), (500, 2000), (0.6, 1.2)),
            ("lion", (0, 700), (800, 3000), (1.2, 2.2)),
            ("elephant", (400, 900), (1400, 4000), (0.9, 1.6)),
            ("horse", (500, 1100), (700, 2500), (1.2, 2.2)),
            ("cow", (80, 200), (150, 600), (1.0, 2.0)),
            ("ostrich", (40, 90), (50, 400), (1.2, 2.2)),
        ]
        for kind, pitch, bright, length in cases:
            with self.subTest(kind=kind):
                x = animals.ANIMALS[kind]({}, rng)
                p, b, n = measure.voice_figures(x, RATE)
                self.assertTrue(pitch[0] <= p <= pitch[1], f"pitch {p:.0f} Hz")
                self.assertTrue(bright[0] <= b <= bright[1], f"brightness {b:.0f} Hz")
                self.assertTrue(length[0] <= n <= length[1], f"length {n:.2f} s")


class ScoreTest(unittest.TestCase):
    """The composer's scores, looked at as notes before they are rendered."""

    def compose(self, **params):
        p = {"key": "C4", "tempo": "100", "seed": "3"}
        p.update(params)
        return score.Tune(p, np.random.default_rng(3)).compose()

    def lead(self, s, first_bar, bars):
        channel = s.parts["lead"][0]
        return [(round(t - first_bar * s.meter, 3), n) for t, _, c, n, _ in sorted(s.notes)
                if c == channel and first_bar * s.meter <= t < (first_bar + bars) * s.meter]

    def test_tunes_have_their_bars_an_a_b_form_and_a_returning_motif(self):
        for bars, meter in [(16, 4), (24, 4), (32, 3)]:
            with self.subTest(bars=bars, meter=meter):
                s = self.compose(bars=str(bars), meter=str(meter))
                end = max(t + d for t, d, *_ in s.notes)
                self.assertLessEqual(end, bars * meter)
                self.assertGreater(end, (bars - 1) * meter)
                form = score.FORMS[bars]
                a, b = form.index("A"), form.index("B")
                last_a = len(form) - 1 - form[::-1].index("A")
                self.assertEqual(self.lead(s, 4 * a, 4), self.lead(s, 4 * last_a, 4), "A returns")
                self.assertNotEqual(self.lead(s, 4 * a, 4), self.lead(s, 4 * b, 4), "B is new")
        with self.assertRaises(ValueError):
            self.compose(bars="12")

    def test_instruments_are_real_ones_and_the_kit_can_rest(self):
        square_leads = set(range(80, 88))  # GM "Lead 1 (square)" to "Lead 8"
        self.assertFalse(square_leads & set(score.INSTRUMENTS.values()))
        self.assertNotIn("kit", self.compose(kit="off").parts)
        self.assertEqual(self.compose(kit="soft").parts["kit"][0], score.DRUMS)

    def test_a_tail_past_the_loop_point_is_added_into_the_head(self):
        x = np.concatenate([np.ones(10), np.full(4, 2.0)])
        looped = score.wrap_tail(x, 10)
        self.assertEqual(len(looped), 10)
        self.assertEqual(list(looped[:5]), [3.0, 3.0, 3.0, 3.0, 1.0])


class SoundRulesTest(unittest.TestCase):
    def test_each_figure_outside_its_target_is_named(self):
        def figures(kind, **changed):
            f = sound_rules.Figures("x.mp3", kind)
            f.rate, f.loudness, f.true_peak = 44100, measure.LOUDNESS[kind][0], -2.0
            f.leading_silence = 0.0 if kind == "moving loop" else None
            f.end_level = -60.0 if kind == "one-shot" else None
            f.seam = None if kind == "one-shot" else 1.0
            f.bars = 16.0 if kind == "music" else None
            for k, v in changed.items():
                setattr(f, k, v)
            return f
        for kind in measure.LOUDNESS:
            with self.subTest(kind=kind):
                self.assertEqual(sound_rules.problems_of(figures(kind)), [])
        cases = [
            (figures("one-shot", loudness=-12.0), "loudness -12.0 LUFS"),
            (figures("music", loudness=-19.0), "loudness -19.0 LUFS"),
            (figures("one-shot", true_peak=-0.5), "true peak -0.50 dBTP"),
            (figures("moving loop", leading_silence=0.05), "leading silence 50 ms"),
            (figures("one-shot", end_level=-30.0), "ends on a cut at -30.0 dB"),
            (figures("moving loop", seam=4.0), "loop seam step 4.0x"),
            (figures("one-shot", rate=22050), "sample rate 22050 Hz"),
            (figures("music", bars=8.0), "lasts 8.00 bars"),
            (figures("music", bars=16.5), "lasts 16.50 bars"),
        ]
        for f, text in cases:
            with self.subTest(text=text):
                found = sound_rules.problems_of(f)
                self.assertEqual(len(found), 1, found)
                self.assertIn(text, found[0])


if __name__ == "__main__":
    unittest.main()
