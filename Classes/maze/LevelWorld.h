#pragma once
// A level document built into a physics world: its objects added to a layer with their bodies,
// and the boundaries and gravity it asks for. The maze places and the map open theirs this way.

#include <string>

#include "platform/base/RefPtr.h"

class b2World;
namespace mz {
class LevelLoader;
class Node;
}  // namespace mz

class LevelWorld {
public:
    // Empty when the document cannot be opened (the caller says what the scene does without it).
    static mz::RefPtr<mz::LevelLoader> open(const std::string& file, b2World* world, mz::Node* layer);
    // The same for a level already opened (a changed document); empty when `level` is.
    static mz::RefPtr<mz::LevelLoader> build(mz::RefPtr<mz::LevelLoader> level, b2World* world,
                                             mz::Node* layer);
};
