/*
 * Keeps one process-wide map of hint lists by path name; read looks there first and falls back to
 * the property list file.
 */
#include "Classes/maze/GeneratedHintLists.h"

#include <map>

#include "Classes/app/ResourcePaths.h"
#include "platform/data/PropertyList.h"

namespace {
std::map<std::string, mz::Value>& lists() {
    static std::map<std::string, mz::Value> kLists;
    return kLists;
}
}  // namespace

void GeneratedHintLists::set(const std::string& pathName, mz::Value list) {
    lists()[pathName] = std::move(list);
}

// The pointer leads into the shared map: a later set of the same name changes what it shows, and
// clear ends its life.
const mz::Value* GeneratedHintLists::find(const std::string& pathName) {
    auto it = lists().find(pathName);
    return it == lists().end() ? nullptr : &it->second;
}

void GeneratedHintLists::clear() {
    lists().clear();
}

mz::Value GeneratedHintLists::read(const std::string& pathName) {
    if (const mz::Value* list = find(pathName)) return *list;
    return mz::PropertyList::readFile(getGameDataPath((pathName + ".plist").c_str()));
}
