#pragma once
// The keyed table of translated texts (the few texts drawn as font labels and the mail
// subject), read from the current language's translation table. One instance per process.

#include <string>

#include "platform/data/Value.h"

class StringTranslator {
public:
    static constexpr const char* kTableFile = "CombinedTranslationStrings_Original.plist";
    // Longer texts are cut (at a character boundary) with a log line.
    static constexpr std::size_t kMaxTextBytes = 1024;

    // The single instance, created (and its table loaded) on first use; never destroyed.
    static StringTranslator* Instance();
    // Drops the table and loads the one of the current language (after a language change).
    static void updateST();
    // The text under a key; the key itself (logged) when the table has no text for it.
    static std::string dataForKey(const std::string& key);

    // Number of texts in the loaded table.
    std::size_t size() const { return dictionary_.size(); }

private:
    StringTranslator() = default;
    void load();

    static StringTranslator* instance;
    mz::Value dictionary_ = mz::Value::dictionary();
};
