#pragma once
// The hint point lists of a maze drawn at run time, by hint path name: the overlay and the
// route for the test hosts read a list from here before they look for its file. A place
// clears them as it opens, so a fixed maze never shows a route of an earlier new one.

#include <string>

#include "platform/data/Value.h"

class GeneratedHintLists {
public:
    static void set(const std::string& pathName, mz::Value list);
    // The list, or null when the path is not generated.
    static const mz::Value* find(const std::string& pathName);
    static void clear();
    // The generated list, else the point list file "<pathName>.plist" of the data folder.
    static mz::Value read(const std::string& pathName);
};
