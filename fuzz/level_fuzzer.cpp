// Level documents through the whole runtime: the reader, then the loader's sprites and Box2D
// bodies in a world that steps a few frames, then the release of everything.

#include <box2d/box2d.h>

#include "fuzz/FuzzSupport.h"
#include "level/LevelLoader.h"
#include "platform/scene/Layer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mz::fuzz::quietLogs();
    mz::RefPtr<mz::LevelLoader> level =
        mz::LevelLoader::createWithContents(mz::fuzz::asText(data, size), "fuzz");
    if (!level) return 0;
    const mz::LevelDocument& doc = level->document();
    b2World world(b2Vec2(doc.gravity.x, doc.gravity.y));
    auto layer = mz::Layer::create();
    level->addObjectsToWorld(&world, layer.get());
    if (level->hasPhysicBoundaries()) level->createPhysicBoundaries(&world);
    level->createGravity(&world);
    level->enableCollisionHandling();
    level->registerBeginOrEndCollisionCallback(1, 2, [](mz::LevelContactInfo*) {});
    for (int i = 0; i < 3; ++i) {
        world.Step(1.0f / 60, 8, 3);
        level->update(1.0f / 60);
    }
    level->releaseAll();
    layer->removeAllChildrenWithCleanup(true);
    return 0;
}
