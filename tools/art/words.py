"""The few words that are drawn into pictures, per language folder code. The translation table in
assets/translations/ is preferred when it exists and holds the key; this table is the fallback."""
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

# Keys of the translation sources (assets/translations/*.json: key -> {code: text}) that carry the
# same words, tried in order.
_TRANSLATION_KEYS = {
    'SETTINGS': ['SETTINGS_TITLE', 'SETTINGS'],
    'LANGUAGE': ['LANGUAGES_SELECTION', 'LANGUAGE'],
    'ON': ['SWITCH_ON', 'ON'],
    'OFF': ['SWITCH_OFF', 'OFF'],
    'TITLE': ['GAME_TITLE', 'TITLE'],
}

_sources_cache = {}


def _translation_sources(translations_dir):
    """All JSON translation sources of the folder merged; unreadable files are skipped with a line."""
    import json
    key = str(translations_dir)
    if key in _sources_cache:
        return _sources_cache[key]
    merged = {}
    for f in sorted(Path(translations_dir).glob('*.json')):
        try:
            data = json.loads(f.read_text(encoding='utf-8'))
        except (OSError, ValueError) as e:
            print(f'art: translation source {f} unreadable ({e}); using built-in words', file=sys.stderr)
            continue
        if isinstance(data, dict):
            for k, v in data.items():
                if isinstance(v, dict):
                    merged.setdefault(k, {}).update(v)
    _sources_cache[key] = merged
    return merged


def words_for(code, translations_dir=None):
    """The word table of one language: built-in words, overridden by the translation sources."""
    i = LANGUAGES.index(code) if code in LANGUAGES else 0
    out = {k: v[i] for k, v in _TABLE.items()}
    if translations_dir is not None and Path(translations_dir).is_dir():
        data = _translation_sources(translations_dir)
        for word, cands in _TRANSLATION_KEYS.items():
            for c in cands:
                v = data.get(c, {}).get(code)
                if isinstance(v, str) and v.strip():
                    out[word] = v.strip()
                    break
    return out


def native_name(code):
    i = LANGUAGES.index(code) if code in LANGUAGES else 0
    return _TABLE['NATIVE_NAME'][i]
