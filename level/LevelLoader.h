#pragma once
// The level object of a maze or of the map: opens one level document and puts its objects into a
// Box2D world and a layer as sprites with bodies (body user data = the sprite), makes the physic
// boundaries and gravity, finds sprites by unique name and tag, moves sprites along their paths
// and reports contacts between tag pairs through one contact listener.
//
// Lifetime: release the loader before deleting the world it filled; its bodies go with it.

#include <box2d/box2d.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "level/LevelContactInfo.h"
#include "level/LevelContactListener.h"
#include "level/LevelDocument.h"
#include "level/LevelPath.h"
#include "level/LevelUnits.h"
#include "platform/base/Ref.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Sprite.h"

namespace mz {

class Node;

class LevelLoader : public Ref {
public:
    // Reads the document through FileUtils from documentFolder() + fileName. Empty (with a log
    // line) when it is missing or unusable. Resets the points-per-metre ratio to 32.
    static RefPtr<LevelLoader> create(const std::string& fileName);
    // The same from a document's text; name is only used in log lines.
    static RefPtr<LevelLoader> createWithContents(const std::string& text, const std::string& name = "level");

    // The same from a document read (and changed) by the caller.
    static RefPtr<LevelLoader> createWithDocument(LevelDocument document, const std::string& name = "level");

    static void setDocumentFolder(const std::string& folder);
    static const std::string& documentFolder();  // "Lite/en.lproj/GameData/"

    const LevelDocument& document() const { return document_; }

    // Makes every sprite (child of the layer, or of a batch node at the layer's origin) and its
    // body; starts the paths marked to start at launch. Once per loader.
    void addObjectsToWorld(b2World* world, Node* layer);

    // Objects made after the document's own (a maze drawn at run time): sprites and bodies as
    // above, their contacts reported like the document's. After addObjectsToWorld, between steps.
    void addGeneratedObjects(std::vector<LevelObjectDesc> objects);

    bool hasPhysicBoundaries() const { return document_.hasBoundaries; }
    // Four static edges around the map; returns the bottom one. Again: the same bodies.
    b2Body* createPhysicBoundaries(b2World* world);
    b2Body* bottomBoundaryBody() const { return boundaries_[0]; }
    // Whether the body is one of the canvas edges made by createPhysicBoundaries.
    bool isPhysicBoundary(const b2Body* body) const {
        return body && (body == boundaries_[0] || body == boundaries_[1] || body == boundaries_[2] ||
                        body == boundaries_[3]);
    }
    Rect physicBoundariesRect() const { return Rect(Vec2(), document_.mapSize); }

    bool isGravityZero() const { return document_.gravity.x == 0 && document_.gravity.y == 0; }
    void createGravity(b2World* world);

    Sprite* spriteWithUniqueName(const std::string& name) const;
    b2Body* bodyWithUniqueName(const std::string& name) const;
    // The body whose user data is this sprite (found in the world, so a body the game destroyed
    // itself is never handed out).
    b2Body* bodyOfSprite(Sprite* sprite) const;
    std::vector<Sprite*> spritesWithTag(int tag) const;
    std::vector<Sprite*> allSprites() const;

    // The sprite leaves its parent and the level, its body the world. Inside a world step the
    // body is destroyed when the step is over (at the next destroyPendingBodies or frame).
    bool removeSprite(Sprite* sprite);
    bool removeSpriteWithUniqueName(const std::string& name);
    // The body leaves the world; the sprite stays where it is. Deferred like removeSprite.
    bool makeSpriteNonPhysical(Sprite* sprite);
    void destroyPendingBodies();

    // Polylines and polygons by unique name (paths, curves).
    LevelPath* pathWithUniqueName(const std::string& name) const;
    // Also stops sprites that follow it and destroys its body, if any.
    bool removePathWithUniqueName(const std::string& name);

    void startPathMovement(Sprite* sprite);
    void stopPathMovement(Sprite* sprite);
    bool isMovingOnPath(Sprite* sprite) const;

    // Installs the contact listener on the world the objects were added to.
    void enableCollisionHandling();
    template <typename T>
    void registerBeginOrEndCollisionCallback(int tagA, int tagB, T* target,
                                             void (T::*method)(LevelContactInfo*)) {
        registerBeginOrEndCollisionCallback(
            tagA, tagB, [target, method](LevelContactInfo* info) { (target->*method)(info); });
    }
    void registerBeginOrEndCollisionCallback(int tagA, int tagB,
                                             std::function<void(LevelContactInfo*)> callback);
    void cancelBeginOrEndCollisionCallback(int tagA, int tagB);

    // Per-frame work (path motion, deferred destruction). A timer on the layer calls it; tests
    // may call it directly.
    void update(float dt);

    static float pointsToMeters(float v) { return LevelUnits::pointsToMeters(v); }
    static float metersToPoints(float v) { return LevelUnits::metersToPoints(v); }
    static b2Vec2 pointsToMeters(Vec2 p) { return LevelUnits::pointsToMeters(p); }
    static Vec2 metersToPoints(b2Vec2 m) { return LevelUnits::metersToPoints(m); }

    // Destroys the bodies and drops the sprites (they stay in their parents until those clear).
    void releaseAll();

protected:
    LevelLoader();
    ~LevelLoader() override;

private:
    struct Entry {
        RefPtr<Sprite> sprite;
        const LevelObjectDesc* desc = nullptr;
        // Path motion.
        RefPtr<LevelPath> path;
        bool moving = false;
        float distance = 0;  // along the path
        int direction = 1;
    };
    bool init(const std::string& text, const std::string& name);
    bool prepare(const std::string& name);  // paths and the contact resolver of the document
    void addObject(const LevelObjectDesc& o);
    Entry* entryOf(Sprite* sprite);
    const Entry* entryOf(Sprite* sprite) const;
    bool owns(b2Body* body) const;
    void destroyBodyNow(b2Body* body);
    void advancePath(Entry& e, float dt);
    void placeOnPath(Entry& e, Vec2 point, float dt);

    LevelDocument document_;
    std::deque<LevelObjectDesc> generated_;  // a deque: entries point at its objects
    std::string name_;
    b2World* world_ = nullptr;
    Node* layer_ = nullptr;
    bool added_ = false;
    b2Body* boundaries_[4] = {nullptr, nullptr, nullptr, nullptr};
    std::vector<Entry> entries_;
    std::unordered_set<Sprite*> sprites_;
    std::vector<RefPtr<LevelPath>> paths_;
    std::vector<Node*> batches_;
    std::vector<RefPtr<Sprite>> pendingRemoval_;
    std::vector<b2Body*> pendingBodies_;
    LevelContactListener listener_;
    bool listening_ = false;
    std::shared_ptr<LevelLoader*> self_;  // cleared at destruction so a leftover timer does nothing
};

}  // namespace mz
