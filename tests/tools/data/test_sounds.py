import concurrent.futures
import functools
import os
import tempfile
import unittest

import numpy as np

import datatest
from tools.sound import make_sounds
from tools.sound.synth import RATE

SOUND_LIST = os.path.join(datatest.ASSETS, "sounds", "sounds.txt")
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
                self.assertLessEqual(len(x) / RATE, 12.0 if e.loop else 9.0)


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
                self.assertLess(make_sounds.loop_join(x), 1.5)

    @datatest.needs_tree
    def test_files_are_small(self):
        for name in os.listdir(SOUND_DIR):
            with self.subTest(sound=name):
                self.assertLess(os.path.getsize(os.path.join(SOUND_DIR, name)), 120 * 1024)


if __name__ == "__main__":
    unittest.main()
