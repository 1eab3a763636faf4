/*
 * Collects the places in one table sorted by number while static objects start, then answers
 * lookups from it. add() has describe() check the key and derive the entry, refuses a taken number
 * or class, and inserts the rest. Lookups return pointers into the table, which a later add() can
 * invalidate, and sceneKeys() copies the keys once, so both belong after the last registration.
 */
#include "Classes/app/PlaceRegistry.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/base/Log.h"

namespace {

// A function-local static is built on the first call, so a registration in any .cpp finds the
// table ready, whatever order static objects start in.
std::vector<PlaceEntry>& table() {
    static std::vector<PlaceEntry> places;
    return places;
}

}  // namespace

const std::vector<PlaceEntry>& PlaceRegistry::places() {
    return table();
}

const PlaceEntry* PlaceRegistry::find(const std::string& sceneKey) {
    for (const PlaceEntry& e : places())
        if (sceneKey == e.key) return &e;
    return nullptr;
}

const PlaceEntry* PlaceRegistry::byNumber(int number) {
    for (const PlaceEntry& e : places())
        if (e.number == number) return &e;
    return nullptr;
}

const PlaceEntry* PlaceRegistry::byClass(const std::string& sceneClass) {
    for (const PlaceEntry& e : places())
        if (sceneClass == e.sceneClass) return &e;
    return nullptr;
}

const std::vector<std::string>& PlaceRegistry::sceneKeys() {
    // Built on first use, after every registration has run.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (const PlaceEntry& e : places()) k.emplace_back(e.key);
        return k;
    }();
    return keys;
}

bool PlaceRegistry::describe(const PlaceDescription& d, PlaceEntry& out, std::string& why) {
    const char* key = d.key ? d.key : "";
    const std::size_t length = std::strlen(key);
    // The character tests are undefined for a negative char, hence the casts to unsigned char.
    auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    auto isNameChar = [](char c) {
        return std::islower(static_cast<unsigned char>(c)) != 0 ||
               std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '_';
    };
    // The length test runs first, so the indexed reads stay inside the string; "01_a" is the
    // shortest form accepted.
    if (length < 4 || !isDigit(key[0]) || !isDigit(key[1]) || key[2] != '_' ||
        !std::all_of(key + 3, key + length, isNameChar)) {
        why = "the key is not two digits, '_' and a lower-case name";
        return false;
    }
    const int number = (key[0] - '0') * 10 + (key[1] - '0');
    if (number < 1) {
        why = "place numbers start at 01";
        return false;
    }
    // Nothing is written to out before this point, so a refused key leaves it untouched.
    out = PlaceEntry{};
    out.number = number;
    // Only the pointer is kept, as for player, music and movingLoop, so these strings must outlive
    // the table; literals do.
    out.key = key;
    out.entranceTag = kFirstEntranceTag + number - 1;
    out.finishedByCore = d.finish == PlaceFinish::byCore;
    out.flags = d.flags;
    out.player = d.player;
    out.music = d.music;
    out.movingLoop = d.movingLoop;
    out.sheet = std::string("scene_").append(key).append("-hd.plist");
    // The hint names use the number without its leading zero, unlike the sheet: 7 for
    // "07_pyramid".
    const std::string n = std::to_string(number);
    out.hintPathName = std::string("scene_").append(n).append("_path");
    out.hintPiecePrefix = std::string("cmp_").append(out.hintPathName);
    return true;
}

bool PlaceRegistry::add(const PlaceDescription& d, const char* sceneClass, const char* congratulationClass,
                        mz::RefPtr<mz::Scene> (*newScene)(),
                        mz::RefPtr<mz::Scene> (*newCongratulation)(const std::string& key)) {
    PlaceEntry entry;
    std::string why;
    if (!describe(d, entry, why)) {
        mz::log("PlaceRegistry: %s \"%s\" is left out: %s", sceneClass, d.key ? d.key : "", why.c_str());
        return false;
    }
    for (const PlaceEntry& e : table()) {
        // Equal keys have equal numbers, so the number test also catches a repeated key.
        if (e.number == entry.number || std::strcmp(e.sceneClass, sceneClass) == 0) {
            mz::log("PlaceRegistry: %s \"%s\" is left out: %s \"%s\" has its number or class", sceneClass,
                    entry.key, e.sceneClass, e.key);
            return false;
        }
    }
    entry.sceneClass = sceneClass;
    entry.congratulationClass = congratulationClass;
    entry.newScene = newScene;
    entry.newCongratulation = newCongratulation;
    std::vector<PlaceEntry>& t = table();
    // Registrations run in link order; the map's order is the number's.
    auto at = std::upper_bound(t.begin(), t.end(), entry.number,
                               [](int n, const PlaceEntry& e) { return n < e.number; });
    // With 1, 3 and 7 in the table, 5 goes in before 7.
    t.insert(at, std::move(entry));
    return true;
}
