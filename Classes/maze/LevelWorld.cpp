/*
 * Opens a level document and builds it into a physics world; open only loads and leaves the rest
 * to build.
 */
#include "Classes/maze/LevelWorld.h"

#include <box2d/box2d.h>

#include "level/LevelLoader.h"

mz::RefPtr<mz::LevelLoader> LevelWorld::open(const std::string& file, b2World* world, mz::Node* layer) {
    return build(mz::LevelLoader::create(file), world, layer);
}

mz::RefPtr<mz::LevelLoader> LevelWorld::build(mz::RefPtr<mz::LevelLoader> level, b2World* world,
                                              mz::Node* layer) {
    // A document that failed to load arrives here empty, so this check serves both ways in.
    if (!level) return {};
    level->addObjectsToWorld(world, layer);
    if (level->hasPhysicBoundaries()) level->createPhysicBoundaries(world);
    if (!level->isGravityZero()) level->createGravity(world);
    return level;
}
