// The language table, the device-language mapping and the translation table.

#include <gtest/gtest.h>

#include <climits>

#include "Classes/app/HostCalls.h"
#include "Classes/app/Languages.h"
#include "Classes/app/Settings.h"
#include "Classes/app/StringTranslator.h"
#include "platform/data/PropertyList.h"
#include "tests/game/GameTestSupport.h"

namespace {

// Checks that language indices, folder codes and the codes a host reports agree, and that texts
// are served for the language in global_language. The first group installs a host answer and reads
// an index back; the second writes small property lists into an asset root of its own and looks
// keys up in them. global_language and the loaded table are shared state: a test sets the index,
// calls StringTranslator::updateST(), and then reads with dataForKey(). The position of a code in
// this array is its language index, so reordering it changes what each test expects.
const char* const kCodes[kLanguageCount] = {"en", "ja", "es", "sv", "fr", "de", "zh-Hans", "zh-Hant",
                                            "nl", "it", "pt", "da", "fi", "nb", "ko",      "ru",
                                            "tr", "el", "th", "id", "ms", "vi"};

using LanguageTest = gametest::GameFixture;

TEST_F(LanguageTest, IndexAndFolderCodeMapBothWays) {
    for (int i = 0; i < kLanguageCount; ++i) {
        EXPECT_EQ(getLanguageInitial(i), kCodes[i]);
        EXPECT_EQ(languageIndexForCode(kCodes[i]), i) << kCodes[i];
    }
    // The table ends at index 21 ("vi"), so 22 is the first index past it. Both ends of the int
    // range are tried as well, since each must give English rather than a read outside the table.
    for (int outside : {22, 23, -1, INT_MIN, INT_MAX})
        EXPECT_EQ(getLanguageInitial(outside), "en") << outside;
}

TEST_F(LanguageTest, EveryDeviceCodeGivesItsIndexAndIsLogged) {
    for (int i = 0; i < kLanguageCount; ++i) {
        SCOPED_TRACE(kCodes[i]);
        installHost(std::string(kCodes[i]));
        // Installing the host comes first and clearing second, so that the exact comparison below
        // sees the lines of this one call: the fixed text, then the code.
        clearLog();
        EXPECT_EQ(getCurrentDeviceLanguageCode(), i);
        EXPECT_EQ(logLines(), (std::vector<std::string>{
                                  "*****   getCurrentDeviceLanguageCode, current language is", kCodes[i]}));
    }
}

TEST_F(LanguageTest, UnrecognisedCodesAndNoAnswerGiveEnglish) {
    // Matching is by the exact text. Wrong case, a region suffix, a bare "zh" or a blank at either
    // end all give index 0, although "de" and "pt" themselves are in the table.
    for (const char* code :
         {"ZH-HANT", "zh", "zh-TW", "en-US", "de_DE", "De", "pt-BR", "", " de", "de ", "xx"}) {
        installHost(std::string(code));
        EXPECT_EQ(getCurrentDeviceLanguageCode(), 0) << '"' << code << '"';
    }
    // Here the host gives no answer at all, which differs from an empty one. The index is still 0
    // and the current language reads as an empty text.
    installHost(std::nullopt);
    clearLog();
    EXPECT_EQ(getCurrentDeviceLanguageCode(), 0);
    EXPECT_TRUE(logged("*****   getCurrentDeviceLanguageCode, current language is"));
    EXPECT_EQ(getCurrentLanguage(), "");
}

TEST_F(LanguageTest, CurrentLanguageIsTheHostTextUnchanged) {
    installHost(std::string("zh-Hant"));
    EXPECT_EQ(getCurrentLanguage(), "zh-Hant");
    EXPECT_EQ(callsOf("getCurrentLanguage").size(), 1u);
}

// ---------------------------------------------------------------- translation table

class TranslatorTest : public gametest::GameFixture {
protected:
    // Each test starts with English loaded from a fresh asset root. The tables must be written
    // before updateST(), which reads them, and the log is cleared last so that set-up lines don't
    // count in a test.
    void SetUp() override {
        GameFixture::SetUp();
        root = useOwnAssets();
        writeTable("en",
                   {{"MUSIC_SWITCH", "Music"}, {"SOUND_SWITCH", "Sound"}, {"LANGUAGE_TITLE", "English"}});
        writeTable("de",
                   {{"MUSIC_SWITCH", "Musik"}, {"SOUND_SWITCH", "Töne"}, {"LANGUAGE_TITLE", "Deutsch"}});
        global_language = 0;
        StringTranslator::updateST();
        clearLog();
    }
    void writeTable(const std::string& code, const std::vector<std::pair<std::string, std::string>>& texts) {
        mz::Value table = mz::Value::dictionary();
        for (const auto& [k, v] : texts) table.set(k, v);
        std::filesystem::path p = tablePath(code);
        std::filesystem::create_directories(p.parent_path());
        // A fatal assertion needs a function returning void, and it leaves just this helper, not
        // the test that called it.
        ASSERT_TRUE(mz::PropertyList::writeFile(p.string(), table));
    }
    // The resource directory and the edition folder are part of the path. For "de" the table lies
    // below iphone5/Lite/de.lproj/Translations.
    std::filesystem::path tablePath(const std::string& code) const {
        return root / "iphone5/Lite" / (code + ".lproj") / "Translations" / StringTranslator::kTableFile;
    }
    std::filesystem::path root;
};

TEST_F(TranslatorTest, SingleInstanceServesTheLoadedLanguage) {
    StringTranslator* a = StringTranslator::Instance();
    EXPECT_EQ(a, StringTranslator::Instance());
    EXPECT_EQ(StringTranslator::dataForKey("MUSIC_SWITCH"), "Music");
    EXPECT_EQ(StringTranslator::Instance()->dataForKey("LANGUAGE_TITLE"), "English");
}

TEST_F(TranslatorTest, LanguageChangeTakesEffectOnlyWithUpdate) {
    // Index 5 is "de" in kCodes. Setting it alone leaves the English texts in place until
    // updateST() loads the other table.
    global_language = 5;
    EXPECT_EQ(StringTranslator::dataForKey("MUSIC_SWITCH"), "Music");
    StringTranslator::updateST();
    EXPECT_EQ(StringTranslator::dataForKey("MUSIC_SWITCH"), "Musik");
    EXPECT_EQ(StringTranslator::dataForKey("SOUND_SWITCH"), "Töne");
    global_language = 0;
    StringTranslator::updateST();
    EXPECT_EQ(StringTranslator::dataForKey("MUSIC_SWITCH"), "Music");
}

TEST_F(TranslatorTest, LanguageWithoutTableUsesEnglishWithTheLogLine) {
    // Index 9 is "it", for which SetUp() writes no table.
    global_language = 9;
    StringTranslator::updateST();
    EXPECT_TRUE(
        logged("Android Translation File [[ "
               "Lite/it.lproj/Translations/CombinedTranslationStrings_Original.plist ]] not found!"));
    EXPECT_EQ(StringTranslator::dataForKey("MUSIC_SWITCH"), "Music");
}

TEST_F(TranslatorTest, DamagedOrMissingTablesGiveKeysNotCrashes) {
    const char* damaged[] = {
        "<?xml version=\"1.0\"?><plist><dict><key>MUSIC_SWITCH</key>",                  // cut short
        "<?xml version=\"1.0\"?><plist><array><string>Musik</string></array></plist>",  // not a table
        "\xff\xfe garbage",
        "",
    };
    global_language = 5;
    // The English table still exists during this loop, yet the key itself comes back: a damaged
    // table is not replaced by English, unlike a missing one.
    for (const char* text : damaged) {
        writeFile(tablePath("de"), text);
        clearLog();
        StringTranslator::updateST();
        EXPECT_FALSE(logLines().empty());
        EXPECT_EQ(StringTranslator::dataForKey("MUSIC_SWITCH"), "MUSIC_SWITCH");
    }
    // English gone too: still only logs and keys.
    std::filesystem::remove(tablePath("en"));
    // With both tables gone the fallback to English fails too, and a lookup must still return
    // something that can be shown, which is the key.
    std::filesystem::remove(tablePath("de"));
    StringTranslator::updateST();
    EXPECT_EQ(StringTranslator::dataForKey("SOUND_SWITCH"), "SOUND_SWITCH");
}

TEST_F(TranslatorTest, MissingKeyOrNonTextValueGivesTheKeyWithALogLine) {
    mz::Value table = mz::Value::dictionary();
    // The key is present but holds a number, so it is treated like a key that is missing.
    table.set("MUSIC_SWITCH", mz::Value(3));
    ASSERT_TRUE(mz::PropertyList::writeFile(tablePath("en").string(), table));
    StringTranslator::updateST();
    EXPECT_EQ(StringTranslator::dataForKey("MUSIC_SWITCH"), "MUSIC_SWITCH");
    EXPECT_EQ(StringTranslator::dataForKey("HINT_BUTTON"), "HINT_BUTTON");
    EXPECT_TRUE(logged("HINT_BUTTON"));
}

// A damaged table with a huge text must not slow every frame that shows it: the text is cut,
// whole characters only, with a log line.
TEST_F(TranslatorTest, OverlongTextsAreCutWithALogLine) {
    // One repeat is 6 bytes: T, two bytes for the umlaut, n, e and a blank. The loop stops after
    // 174763 repeats, at 1048578 bytes, the first length not below 1 MiB.
    std::string huge;
    while (huge.size() < 1024 * 1024) huge += "T\xC3\xB6ne ";  // two-byte characters across the cut
    writeTable("en", {{"MUSIC_SWITCH", huge}, {"SOUND_SWITCH", "Sound"}});
    StringTranslator::updateST();
    std::string text = StringTranslator::dataForKey("MUSIC_SWITCH");
    EXPECT_LE(text.size(), StringTranslator::kMaxTextBytes);
    // A UTF-8 character has at most 4 bytes, so backing up to a whole one drops at most 3. The
    // lower bound catches a cut that throws away more than that.
    EXPECT_GE(text.size(), StringTranslator::kMaxTextBytes - 3);
    EXPECT_EQ(text, huge.substr(0, text.size()));
    // 0xC3 is the first byte of the two-byte character. A text ending in it would have lost the
    // second half.
    EXPECT_NE(static_cast<unsigned char>(text.back()), 0xC3) << "no half character at the end";
    EXPECT_TRUE(logged("MUSIC_SWITCH"));
    EXPECT_EQ(StringTranslator::dataForKey("SOUND_SWITCH"), "Sound");
}

// The generated tables: every language has its own, with every key the game asks for.
TEST_F(LanguageTest, GeneratedTablesHoldEveryKeyInEveryLanguage) {
    if (resourcesRoot().empty()) GTEST_SKIP() << "Resources tree not generated";
    mz::FileUtils::shared().setAssetRoot(resourcesRoot().string());
    const char* keys[] = {"LANGUAGES_SELECTION", "MUSIC_SWITCH",   "SOUND_SWITCH",
                          "HINT_BUTTON",         "LANGUAGE_TITLE", "FEEDBACK_EMAIL_SUBJECT_FREE"};
    std::string englishTitle;
    for (int i = 0; i < kLanguageCount; ++i) {
        SCOPED_TRACE(kCodes[i]);
        global_language = i;
        clearLog();
        StringTranslator::updateST();
        // A missing table is logged before English steps in, so a silent load shows that this
        // language has its own table.
        EXPECT_TRUE(logLines().empty()) << "table missing or damaged";
        for (const char* key : keys) {
            std::string text = StringTranslator::dataForKey(key);
            EXPECT_FALSE(text.empty()) << key;
            // A failed lookup returns the key, which is not empty, so the check above could not
            // notice it.
            EXPECT_NE(text, key);
        }
        // Index 0 is English and comes first, so its title is known before another language is
        // compared with it. An equal title would point to a copied English table.
        if (i == 0)
            englishTitle = StringTranslator::dataForKey("LANGUAGE_TITLE");
        else
            EXPECT_NE(StringTranslator::dataForKey("LANGUAGE_TITLE"), englishTitle);
    }
    // Both are shared beyond this test, so English is selected and loaded again.
    global_language = 0;
    StringTranslator::updateST();
}

}  // namespace
