import glob
import os
import plistlib
import tempfile
import unittest

import datatest
from tools.checker import check_resources
from tools.translations import make_translations as mt

SOURCES = os.path.join(datatest.ASSETS, "translations")


class TranslationSourceTest(unittest.TestCase):
    def test_language_codes_in_index_order(self):
        self.assertEqual(len(mt.LANGUAGE_CODES), 22)
        self.assertEqual(mt.LANGUAGE_CODES, check_resources.LANGUAGE_CODES)
        for index, code in [(0, "en"), (1, "ja"), (5, "de"), (6, "zh-Hans"), (7, "zh-Hant"),
                            (13, "nb"), (19, "id"), (20, "ms"), (21, "vi")]:
            self.assertEqual(mt.LANGUAGE_CODES[index], code)

    def test_every_key_has_all_22_languages(self):
        table, problems = mt.load_sources(sorted(glob.glob(os.path.join(SOURCES, "*.json"))))
        self.assertEqual(problems, [])
        self.assertEqual(mt.check_table(table), [])
        self.assertTrue(set(check_resources.GAME_TRANSLATION_KEYS) <= set(table))
        for key, texts in table.items():
            with self.subTest(key=key):
                self.assertEqual(set(texts), set(mt.LANGUAGE_CODES))

    def test_language_titles_are_distinct(self):
        table, _ = mt.load_sources(sorted(glob.glob(os.path.join(SOURCES, "*.json"))))
        titles = list(table["LANGUAGE_TITLE"].values())
        self.assertEqual(len(set(titles)), 22)

    def test_gaps_are_reported(self):
        full = {c: "x" for c in mt.LANGUAGE_CODES}
        cases = [
            ({"K": {k: v for k, v in full.items() if k != "fi"}}, "no text for fi"),
            ({"K": dict(full, fi="  ")}, "no text for fi"),
            ({"K": dict(full, xx="y")}, "unknown language codes xx"),
        ]
        for table, why in cases:
            with self.subTest(why=why):
                self.assertTrue(any(why in p for p in mt.check_table(table)), mt.check_table(table))

    def test_generator_refuses_incomplete_sources_and_writes_complete_ones(self):
        with tempfile.TemporaryDirectory() as tmp:
            src, out = os.path.join(tmp, "src"), os.path.join(tmp, "out")
            os.makedirs(src)
            with open(os.path.join(src, "a.json"), "w", encoding="utf-8") as fh:
                fh.write('{"K": {"en": "only English"}}')
            self.assertEqual(mt.main(["--sources", src, "--out", out]), 1)
            self.assertFalse(os.path.exists(out))
            self.assertEqual(mt.main(["--sources", SOURCES, "--out", out]), 0)
            with open(os.path.join(out, "de.lproj", "Translations", mt.TABLE_NAME), "rb") as fh:
                self.assertEqual(plistlib.load(fh)["MUSIC_SWITCH"], "Musik")


class GeneratedTablesTest(unittest.TestCase):
    @datatest.needs_tree
    def test_each_language_folder_has_its_own_table(self):
        table, _ = mt.load_sources(sorted(glob.glob(os.path.join(SOURCES, "*.json"))))
        for code in mt.LANGUAGE_CODES:
            with self.subTest(code=code):
                path = os.path.join(datatest.LITE, f"{code}.lproj", "Translations", mt.TABLE_NAME)
                with open(path, "rb") as fh:
                    data = plistlib.load(fh)
                self.assertEqual(data, {k: v[code] for k, v in table.items()})


if __name__ == "__main__":
    unittest.main()
