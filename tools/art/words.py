"""The few words that are drawn into pictures, per language folder code. The translation table in
assets/translations/ is preferred when it exists and holds the key; this table is the fallback."""
import plistlib
import sys
from pathlib import Path

LANGUAGES = ["en", "ja", "es", "sv", "fr", "de", "zh-Hans", "zh-Hant", "nl", "it", "pt", "da", "fi",
             "nb", "ko", "ru", "tr", "el", "th", "id", "ms", "vi"]

_TABLE = {
    # key: values in LANGUAGES order
    'TITLE': ['Maze', 'めいろ', 'Laberinto', 'Labyrint', 'Labyrinthe', 'Labyrinth', '迷宫', '迷宮',
              'Doolhof', 'Labirinto', 'Labirinto', 'Labyrint', 'Labyrintti', 'Labyrint', '미로',
              'Лабиринт', 'Labirent', 'Λαβύρινθος', 'เขาวงกต', 'Labirin', 'Labirin', 'Mê cung'],
    'SETTINGS': ['Settings', '設定', 'Ajustes', 'Inställningar', 'Réglages', 'Einstellungen', '设置',
                 '設定', 'Instellingen', 'Impostazioni', 'Definições', 'Indstillinger', 'Asetukset',
                 'Innstillinger', '설정', 'Настройки', 'Ayarlar', 'Ρυθμίσεις', 'การตั้งค่า', 'Pengaturan',
                 'Tetapan', 'Cài đặt'],
    'LANGUAGE': ['Language', '言語', 'Idioma', 'Språk', 'Langue', 'Sprache', '语言', '語言', 'Taal',
                 'Lingua', 'Idioma', 'Sprog', 'Kieli', 'Språk', '언어', 'Язык', 'Dil', 'Γλώσσα', 'ภาษา',
                 'Bahasa', 'Bahasa', 'Ngôn ngữ'],
    'ON': ['On', 'オン', 'Sí', 'På', 'Oui', 'An', '开', '開', 'Aan', 'Sì', 'Sim', 'Til', 'Päällä', 'På',
           '켜기', 'Вкл', 'Açık', 'Ναι', 'เปิด', 'Nyala', 'Hidup', 'Bật'],
    'OFF': ['Off', 'オフ', 'No', 'Av', 'Non', 'Aus', '关', '關', 'Uit', 'No', 'Não', 'Fra', 'Pois', 'Av',
            '끄기', 'Выкл', 'Kapalı', 'Όχι', 'ปิด', 'Mati', 'Mati', 'Tắt'],
    'NATIVE_NAME': ['English', '日本語', 'Español', 'Svenska', 'Français', 'Deutsch', '简体中文', '繁體中文',
                    'Nederlands', 'Italiano', 'Português', 'Dansk', 'Suomi', 'Norsk', '한국어', 'Русский',
                    'Türkçe', 'Ελληνικά', 'ไทย', 'Indonesia', 'Melayu', 'Tiếng Việt'],
}

# Keys of the translation table that carry the same words, tried in order.
_TRANSLATION_KEYS = {
    'SETTINGS': ['SETTINGS_TITLE', 'SETTINGS'],
    'LANGUAGE': ['LANGUAGES_SELECTION', 'LANGUAGE'],
    'ON': ['SWITCH_ON', 'ON'],
    'OFF': ['SWITCH_OFF', 'OFF'],
    'TITLE': ['GAME_TITLE', 'TITLE'],
}


def _translation_file(translations_dir, code):
    if translations_dir is None:
        return None
    d = Path(translations_dir)
    for cand in (d / f'{code}.lproj' / 'CombinedTranslationStrings_Original.plist',
                 d / code / 'CombinedTranslationStrings_Original.plist',
                 d / f'{code}.plist'):
        if cand.is_file():
            return cand
    return None


def words_for(code, translations_dir=None):
    """The word table of one language: built-in words, overridden by the translation table."""
    i = LANGUAGES.index(code) if code in LANGUAGES else 0
    out = {k: v[i] for k, v in _TABLE.items()}
    f = _translation_file(translations_dir, code)
    if f is not None:
        try:
            with open(f, 'rb') as fh:
                data = plistlib.load(fh)
        except Exception as e:  # a broken table must not stop the pictures
            print(f'art: translation table {f} unreadable ({e}); using built-in words', file=sys.stderr)
            data = {}
        if isinstance(data, dict):
            for key, cands in _TRANSLATION_KEYS.items():
                for c in cands:
                    v = data.get(c)
                    if isinstance(v, str) and v.strip():
                        out[key] = v.strip()
                        break
    return out


def native_name(code):
    i = LANGUAGES.index(code) if code in LANGUAGES else 0
    return _TABLE['NATIVE_NAME'][i]
