#include "Classes/app/StringTranslator.h"

#include "Classes/app/ResourcePaths.h"
#include "platform/base/Log.h"
#include "platform/data/PropertyList.h"

StringTranslator* StringTranslator::instance = nullptr;

StringTranslator* StringTranslator::Instance() {
    if (!instance) {
        instance = new StringTranslator();
        instance->load();
    }
    return instance;
}

void StringTranslator::updateST() {
    Instance()->load();
}

std::string StringTranslator::dataForKey(const std::string& key) {
    const mz::Value* v = Instance()->dictionary_.find(key);
    if (v && v->isString()) return v->asString();
    mz::log("StringTranslator: no text for key [[ %s ]]", key.c_str());
    return key;
}

void StringTranslator::load() {
    std::string path = getTranslationPath(kTableFile);
    mz::Value table = mz::PropertyList::readFile(path);
    if (!table.isDictionary()) {
        // The reader has logged why; an empty table makes every lookup show its key.
        mz::log("StringTranslator: [[ %s ]] is not a table of texts", path.c_str());
        dictionary_ = mz::Value::dictionary();
        return;
    }
    // The texts are a word or a short line; a damaged table with megabytes in one text would
    // make every label that shows it take long to lay out.
    for (auto& [key, value] : table.mutableDictionary()) {
        if (!value.isString() || value.asString().size() <= kMaxTextBytes) continue;
        std::string text = value.asString();
        std::size_t cut = kMaxTextBytes;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
        mz::log("StringTranslator: text for key [[ %s ]] is %zu bytes long; cut to %zu", key.c_str(),
                text.size(), cut);
        text.resize(cut);
        value = mz::Value(std::move(text));
    }
    dictionary_ = std::move(table);
}
