/*
 * Turns a level document into sprites and Box2D bodies and looks after them until release. The
 * create functions parse the text where needed and prepare the named paths; addObjectsToWorld()
 * then builds the objects once and hangs a timer on the layer. Each tick first carries out
 * removals put off during a world step, then moves the sprites that follow paths. A body carries
 * its sprite's address in its user data, and its fixtures carry the loader's address, which is how
 * the loader finds its own bodies again. The world must outlive the loader, or releaseAll() must
 * run first.
 */
#include "level/LevelLoader.h"

#include <algorithm>
#include <cmath>

#include "level/LevelBodyBuilder.h"
#include "platform/base/Log.h"
#include "platform/data/FileUtils.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Node.h"

namespace mz {

namespace {
// Shared by all loaders. The file name is appended as it is, so the folder has to end with a
// separator.
std::string g_folder = "Lite/en.lproj/GameData/";
constexpr float kDefaultPathSpeed = 50.0f;  // points per second when a document names none
const char* const kTimerKey = "mz.level.update";

// Canvas points of a polyline or polygon object, rotation applied.
std::vector<Vec2> canvasPoints(const LevelObjectDesc& o) {
    // Document angles run clockwise, the rotation formula below counter-clockwise with y up, hence
    // the minus. With rotation 90 the vertex (10, 0) lands at (0, -10) from the anchor.
    float a = -o.rotation * kPi / 180.0f;
    float c = std::cos(a), s = std::sin(a);
    std::vector<Vec2> out;
    for (Vec2 p : o.points) out.push_back(o.position + Vec2(c * p.x - s * p.y, s * p.x + c * p.y));
    return out;
}
}  // namespace

// self_ is a shared cell holding the loader's address. The layer's timer keeps only a weak
// reference to it, so it can tell when the loader is gone.
LevelLoader::LevelLoader() : self_(std::make_shared<LevelLoader*>(this)) {}

// The cell is cleared before anything is released, so a late timer tick finds null or an expired
// reference and does nothing.
LevelLoader::~LevelLoader() {
    *self_ = nullptr;
    releaseAll();
}

void LevelLoader::setDocumentFolder(const std::string& folder) {
    g_folder = folder;
}
const std::string& LevelLoader::documentFolder() {
    return g_folder;
}

// An empty name is treated as a file that was not found. Failure of any kind gives an empty
// reference, but LevelUnits has been reset by then, as in every create function.
RefPtr<LevelLoader> LevelLoader::create(const std::string& fileName) {
    LevelUnits::reset();
    std::string text;
    if (fileName.empty() || !FileUtils::shared().getContents(g_folder + fileName, text)) {
        log("File [[ %s ]] not found!", (g_folder + fileName).c_str());
        return {};
    }
    return createWithContents(text, fileName);
}

// For a document already in memory: parse() is not run, only the paths and the contact resolver
// are set up.
RefPtr<LevelLoader> LevelLoader::createWithDocument(LevelDocument document, const std::string& name) {
    LevelUnits::reset();
    RefPtr<LevelLoader> l(new LevelLoader());
    l->document_ = std::move(document);
    if (!l->prepare(name)) return {};
    return l;
}

RefPtr<LevelLoader> LevelLoader::createWithContents(const std::string& text, const std::string& name) {
    LevelUnits::reset();
    RefPtr<LevelLoader> l(new LevelLoader());
    if (!l->init(text, name)) return {};
    return l;
}

bool LevelLoader::init(const std::string& text, const std::string& name) {
    name_ = name;
    std::string error;
    if (!LevelDocument::parse(text, document_, error)) {
        log("Level: %s cannot be used: %s", name.c_str(), error.c_str());
        return false;
    }
    return prepare(name);
}

// Needs no world. Only named polylines and polygons become paths, since followers refer to a path
// by its unique name; a polygon gives a closed one. Shapes that LevelPath::create() turns down are
// left out.
bool LevelLoader::prepare(const std::string& name) {
    name_ = name;
    for (const LevelObjectDesc& o : document_.objects) {
        if ((o.kind == LevelShapeKind::Polyline || o.kind == LevelShapeKind::Polygon) &&
            !o.uniqueName.empty())
            if (auto p = LevelPath::create(o.uniqueName, canvasPoints(o), o.kind == LevelShapeKind::Polygon))
                paths_.push_back(p);
    }
    // The user data is just a number until sprites_ confirms it: walls carry 0, and a removed
    // sprite is no longer in the set, so neither is dereferenced. The tag is read from the sprite,
    // so a later setTag() counts.
    listener_.setResolver([this](b2Body* body, Sprite*& sprite, int& tag) {
        auto* s = reinterpret_cast<Sprite*>(body->GetUserData().pointer);
        if (!s || !sprites_.count(s)) return false;
        sprite = s;
        tag = s->getTag();
        return true;
    });
    return true;
}

// Works once per loader. A refused call (no world, no layer, or a world in mid-step) leaves added_
// false, so it can be repeated.
void LevelLoader::addObjectsToWorld(b2World* world, Node* layer) {
    if (added_) {
        log("Level: %s objects were already added", name_.c_str());
        return;
    }
    if (!world || !layer) {
        log("Level: %s needs a world and a layer to add its objects to", name_.c_str());
        return;
    }
    if (world->IsLocked()) {
        log("Level: %s cannot add objects during a world step", name_.c_str());
        return;
    }
    added_ = true;
    world_ = world;
    layer_ = layer;
    for (const LevelObjectDesc& o : document_.objects) addObject(o);
    for (Entry& e : entries_)
        if (e.path && e.desc->pathStartAtLaunch) startPathMovement(e.sprite.get());

    // The timer belongs to the layer and may outlast the loader; capturing this directly would
    // leave it with a dangling pointer.
    std::weak_ptr<LevelLoader*> weak = self_;
    layer->schedule(kTimerKey, [weak](float dt) {
        if (auto s = weak.lock(); s && *s) (*s)->update(dt);
    });
}

// Each description is moved into generated_ before use because its entry keeps a pointer to it, so
// that container must not relocate its elements as it grows. prepare() and the launch loop do not
// run for these objects: a generated polyline makes no path, and a follower moves only after
// startPathMovement().
void LevelLoader::addGeneratedObjects(std::vector<LevelObjectDesc> objects) {
    if (!added_ || !world_ || world_->IsLocked()) {
        log("Level: %s takes generated objects only after its own, between world steps", name_.c_str());
        return;
    }
    for (LevelObjectDesc& o : objects) {
        generated_.push_back(std::move(o));
        addObject(generated_.back());
    }
}

void LevelLoader::addObject(const LevelObjectDesc& o) {
    b2World* world = world_;
    Node* layer = layer_;
    const auto owner = reinterpret_cast<std::uintptr_t>(this);
    bool isPath = o.kind == LevelShapeKind::Polyline || o.kind == LevelShapeKind::Polygon;
    // Tiles and tagged objects of any shape get a sprite, and so do named rectangles and ellipses.
    // A name alone gives a polyline or polygon no sprite, because there it names the path. An
    // unnamed rectangle with tag 0 is a plain wall.
    bool wantsSprite = o.kind == LevelShapeKind::Tile || o.tag != 0 ||
                       (!o.uniqueName.empty() && !isPath && o.kind != LevelShapeKind::Point);
    if (!wantsSprite) {
        // Walls and paths: a body without a sprite, no callbacks.
        b2Body* body = LevelBodyBuilder::build(*world, o, 0, owner);
        // The path remembers its body so that removePathWithUniqueName() can destroy both
        // together.
        if (body && isPath)
            if (LevelPath* p = pathWithUniqueName(o.uniqueName)) p->setBody(body);
        return;
    }
    RefPtr<Sprite> sprite;
    if (o.kind == LevelShapeKind::Tile) {
        SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(o.frameName);
        // A missing picture must not make a place unplayable: the sprite stays, blank, with
        // its body, and the log says what is missing.
        if (!frame)
            log("Level: %s object %d: sprite frame %s not found", name_.c_str(), o.id, o.frameName.c_str());
        sprite = frame ? Sprite::createWithSpriteFrame(frame) : Sprite::create();
    } else {
        sprite = Sprite::create();
    }
    if (!sprite) return;
    Size content = sprite->getContentSize();
    // The picture is stretched to the document's size: 64 x 32 shown at 128 x 32 gives scales 2
    // and 1. If either size has a zero side there is no usable ratio, so the size is set directly.
    if (content.width > 0 && content.height > 0 && o.size.width > 0 && o.size.height > 0) {
        sprite->setScaleX(o.size.width / content.width);
        sprite->setScaleY(o.size.height / content.height);
    } else {
        sprite->setContentSize(o.size);
    }
    sprite->setTag(o.tag);
    sprite->setName(o.uniqueName);
    sprite->setFlipX(o.flipX);
    sprite->setFlipY(o.flipY);
    sprite->setVisible(o.visible);
    sprite->setRotation(o.rotation);
    sprite->setPosition(o.position);

    b2Body* body = LevelBodyBuilder::build(*world, o, reinterpret_cast<std::uintptr_t>(sprite.get()), owner);
    // Where there is a body, its position overrides the document's, so the two start in the same
    // place.
    if (body) sprite->setPosition(LevelUnits::metersToPoints(body->GetPosition()));

    Node* parent = layer;
    // The first object naming a batch creates it; later ones share it. Batches sit at z 0 in the
    // layer, so o.z then orders the sprite only among its batch neighbours.
    if (!o.batch.empty()) {
        auto it =
            std::find_if(batches_.begin(), batches_.end(), [&](Node* n) { return n->getName() == o.batch; });
        if (it == batches_.end()) {
            RefPtr<Node> batch = Node::create();
            batch->setName(o.batch);
            layer->addChild(batch.get(), 0);
            batches_.push_back(batch.get());
            // push_back may have moved the storage, so the iterator has to be taken afresh.
            it = batches_.end() - 1;
        }
        parent = *it;
    }
    parent->addChild(sprite.get(), o.z);

    Entry e;
    e.sprite = sprite;
    // Points into document_.objects or generated_; neither may drop or move the description while
    // the entry exists.
    e.desc = &o;
    if (!o.path.empty()) {
        for (auto& p : paths_)
            if (p->uniqueName() == o.path) e.path = p;
        if (!e.path)
            log("Level: %s object %d follows path %s, which is not in the level", name_.c_str(), o.id,
                o.path.c_str());
    }
    sprites_.insert(sprite.get());
    entries_.push_back(std::move(e));
}

// A second call returns the first boundary body again, which relies on buildBoundaries() filling
// boundaries_. May be called before the objects are added; the loader then adopts this world.
b2Body* LevelLoader::createPhysicBoundaries(b2World* world) {
    if (boundaries_[0]) return boundaries_[0];
    if (!world || world->IsLocked()) return nullptr;
    if (!world_) world_ = world;
    if (world != world_) {
        log("Level: %s boundaries belong in the world of its objects", name_.c_str());
        return nullptr;
    }
    return LevelBodyBuilder::buildBoundaries(*world, physicBoundariesRect(),
                                             reinterpret_cast<std::uintptr_t>(this), boundaries_);
}

void LevelLoader::createGravity(b2World* world) {
    if (world) world->SetGravity(b2Vec2(document_.gravity.x, document_.gravity.y));
}

// Compares addresses only, so an unknown or stale pointer simply gives null. The result is good
// only until entries_ gains or loses an element.
LevelLoader::Entry* LevelLoader::entryOf(Sprite* sprite) {
    for (Entry& e : entries_)
        if (e.sprite.get() == sprite) return &e;
    return nullptr;
}
const LevelLoader::Entry* LevelLoader::entryOf(Sprite* sprite) const {
    return const_cast<LevelLoader*>(this)->entryOf(sprite);
}

// An empty name finds nothing, because many objects may be unnamed. Among duplicates the first
// added wins. Objects built without a sprite, such as plain walls, are not found here, nor by
// bodyWithUniqueName().
Sprite* LevelLoader::spriteWithUniqueName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (const Entry& e : entries_)
        if (e.desc->uniqueName == name) return e.sprite.get();
    return nullptr;
}

b2Body* LevelLoader::bodyWithUniqueName(const std::string& name) const {
    return bodyOfSprite(spriteWithUniqueName(name));
}

// The mark sits on the fixtures, not the body, so a body without fixtures counts as foreign.
bool LevelLoader::owns(b2Body* body) const {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        if (f->GetUserData().pointer == reinterpret_cast<std::uintptr_t>(this)) return true;
    return false;
}

// Searches the world on every call instead of caching the body, so a body the game has destroyed
// itself is just not found.
b2Body* LevelLoader::bodyOfSprite(Sprite* sprite) const {
    if (!sprite || !world_ || !sprites_.count(sprite)) return nullptr;
    auto want = reinterpret_cast<std::uintptr_t>(sprite);
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (b->GetUserData().pointer == want && owns(b)) return b;
    return nullptr;
}

// Matches the sprites' present tags, not those in the document.
std::vector<Sprite*> LevelLoader::spritesWithTag(int tag) const {
    std::vector<Sprite*> out;
    for (const Entry& e : entries_)
        if (e.sprite->getTag() == tag) out.push_back(e.sprite.get());
    return out;
}

std::vector<Sprite*> LevelLoader::allSprites() const {
    std::vector<Sprite*> out;
    for (const Entry& e : entries_) out.push_back(e.sprite.get());
    return out;
}

// The world must be unlocked; callers check that first. Null is accepted, so a sprite without a
// body needs no special case.
void LevelLoader::destroyBodyNow(b2Body* body) {
    if (!body || !world_) return;
    // Box2D reports the ended contacts of a destroyed body; the sprite is still alive here.
    world_->DestroyBody(body);
}

// The sprite and its entry stay; a path follower is from then on positioned directly. During a
// world step the body is only queued, once however often this is called, and true means that it
// will go.
bool LevelLoader::makeSpriteNonPhysical(Sprite* sprite) {
    b2Body* body = bodyOfSprite(sprite);
    if (!body) return false;
    if (world_->IsLocked()) {
        if (std::find(pendingBodies_.begin(), pendingBodies_.end(), body) == pendingBodies_.end())
            pendingBodies_.push_back(body);
        return true;
    }
    destroyBodyNow(body);
    return true;
}

bool LevelLoader::removeSprite(Sprite* sprite) {
    Entry* e = entryOf(sprite);
    if (!e) return false;
    // Erasing the entry drops the loader's reference, and the sprite is still needed after that to
    // be taken off its parent.
    RefPtr<Sprite> keep = e->sprite;
    if (world_ && world_->IsLocked()) {
        // Destroying inside the step would corrupt the world: hide now, finish after the step.
        keep->setVisible(false);
        if (std::find(pendingRemoval_.begin(), pendingRemoval_.end(), keep) == pendingRemoval_.end())
            pendingRemoval_.push_back(keep);
        return true;
    }
    destroyBodyNow(bodyOfSprite(sprite));
    pendingBodies_.erase(
        std::remove_if(
            pendingBodies_.begin(), pendingBodies_.end(),
            [&](b2Body* b) { return b->GetUserData().pointer == reinterpret_cast<std::uintptr_t>(sprite); }),
        pendingBodies_.end());
    // Only after the body is destroyed: the contacts that end with it are resolved through
    // sprites_.
    sprites_.erase(sprite);
    entries_.erase(entries_.begin() + (e - entries_.data()));
    keep->removeFromParent();
    return true;
}

bool LevelLoader::removeSpriteWithUniqueName(const std::string& name) {
    return removeSprite(spriteWithUniqueName(name));
}

void LevelLoader::destroyPendingBodies() {
    if (!world_ || world_->IsLocked()) return;
    // The queues are swapped into locals, so a contact callback that queues something more does
    // not disturb the loops.
    std::vector<b2Body*> bodies;
    bodies.swap(pendingBodies_);
    for (b2Body* b : bodies) {
        // Only bodies still in the world: the game may have destroyed one itself meanwhile.
        for (b2Body* w = world_->GetBodyList(); w; w = w->GetNext())
            if (w == b) {
                destroyBodyNow(b);
                break;
            }
    }
    std::vector<RefPtr<Sprite>> sprites;
    sprites.swap(pendingRemoval_);
    // The world is unlocked now, so removeSprite() takes its immediate route instead of queueing
    // again.
    for (auto& s : sprites) removeSprite(s.get());
}

LevelPath* LevelLoader::pathWithUniqueName(const std::string& name) const {
    for (const auto& p : paths_)
        if (p->uniqueName() == name) return p.get();
    return nullptr;
}

bool LevelLoader::removePathWithUniqueName(const std::string& name) {
    auto it =
        std::find_if(paths_.begin(), paths_.end(), [&](const auto& p) { return p->uniqueName() == name; });
    if (it == paths_.end()) return false;
    // Holds the path while the list and the followers let go of it, since its body is still to be
    // dealt with.
    RefPtr<LevelPath> path = *it;
    paths_.erase(it);
    for (Entry& e : entries_)
        if (e.path == path) {
            e.moving = false;
            e.path = nullptr;
        }
    if (b2Body* b = path->body()) {
        if (world_ && world_->IsLocked())
            pendingBodies_.push_back(b);
        else
            destroyBodyNow(b);
        path->setBody(nullptr);
    }
    return true;
}

// Calling it on a moving sprite starts the run again from the first point. The time step of 0
// makes placeOnPath() jump there instead of setting a velocity.
void LevelLoader::startPathMovement(Sprite* sprite) {
    Entry* e = entryOf(sprite);
    if (!e || !e->path) return;
    e->moving = true;
    e->distance = 0;
    e->direction = 1;
    placeOnPath(*e, e->path->pointAt(0), 0);
}

void LevelLoader::stopPathMovement(Sprite* sprite) {
    if (Entry* e = entryOf(sprite)) {
        e->moving = false;
        // Box2D keeps a kinematic body going at its last velocity, so without this it would drift
        // on.
        if (b2Body* b = bodyOfSprite(sprite); b && b->GetType() == b2_kinematicBody && !world_->IsLocked())
            b->SetLinearVelocity(b2Vec2(0, 0));
    }
}

bool LevelLoader::isMovingOnPath(Sprite* sprite) const {
    const Entry* e = entryOf(sprite);
    return e && e->moving;
}

// Without a body the sprite is set directly. A kinematic body gets the velocity that covers the
// gap in one step: from 1.5 m to 2 m in 0.1 s is 5 m/s. Other bodies, and placements with dt 0,
// are moved at once together with the sprite.
void LevelLoader::placeOnPath(Entry& e, Vec2 point, float dt) {
    b2Body* body = bodyOfSprite(e.sprite.get());
    if (!body) {
        e.sprite->setPosition(point);
        return;
    }
    if (world_->IsLocked()) return;
    b2Vec2 target = LevelUnits::pointsToMeters(point);
    if (body->GetType() == b2_kinematicBody && dt > 0) {
        // Moved by the solver, so dynamic bodies are pushed properly instead of overlapped.
        body->SetLinearVelocity(
            b2Vec2((target.x - body->GetPosition().x) / dt, (target.y - body->GetPosition().y) / dt));
    } else {
        body->SetTransform(target, body->GetAngle());
        e.sprite->setPosition(point);
    }
}

void LevelLoader::advancePath(Entry& e, float dt) {
    const LevelPath& p = *e.path;
    const LevelObjectDesc& o = *e.desc;
    // pathSpeed comes first, then pathTime: 300 points in 6 seconds gives 50 points per second.
    // The default applies when neither is positive.
    float speed =
        o.pathSpeed > 0 ? o.pathSpeed : (o.pathTime > 0 ? p.length() / o.pathTime : kDefaultPathSpeed);
    e.distance += e.direction * speed * dt;
    // On a looping closed path the distance is not wrapped here and grows past the length, so
    // pointAt() has to accept such values.
    if (p.isClosed()) {
        if (!o.pathLoop && e.distance >= p.length()) {
            e.distance = p.length();
            e.moving = false;
        }
    } else if (e.distance >= p.length() || e.distance <= 0) {
        if (!o.pathLoop) {
            e.distance = std::clamp(e.distance, 0.0f, p.length());
            e.moving = false;
        } else {
            // Back and forth: bounce off the end by the distance overshot.
            e.distance = e.distance >= p.length() ? 2 * p.length() - e.distance : -e.distance;
            // On a path of 100 points, 104 becomes 96 and -3 becomes 3. A step longer than the
            // path would still land outside: 250 gives -50, which is held at 0.
            e.distance = std::clamp(e.distance, 0.0f, p.length());
            e.direction = -e.direction;
            // Toggles the present state, so a sprite flipped in the document keeps its sense and
            // turns over at each end.
            if (o.pathFlipX) e.sprite->setFlipX(!e.sprite->isFlipX());
            if (o.pathFlipY) e.sprite->setFlipY(!e.sprite->isFlipY());
        }
    }
    placeOnPath(e, p.pointAt(e.distance), dt);
    if (!e.moving) stopPathMovement(e.sprite.get());
}

// Queued removals come first, even when dt is 0, so no sprite due to go is moved again. The
// negated test also turns away a NaN dt.
void LevelLoader::update(float dt) {
    destroyPendingBodies();
    if (!(dt > 0) || (world_ && world_->IsLocked())) return;
    for (Entry& e : entries_)
        if (e.moving && e.path) advancePath(e, dt);
}

void LevelLoader::enableCollisionHandling() {
    if (!world_) {
        log("Level: %s collision handling needs the objects added to a world first", name_.c_str());
        return;
    }
    // A Box2D world has a single contact listener, so this replaces whichever was set before.
    world_->SetContactListener(&listener_);
    listening_ = true;
}

void LevelLoader::registerBeginOrEndCollisionCallback(int tagA, int tagB,
                                                      std::function<void(LevelContactInfo*)> callback) {
    listener_.registerCallback(tagA, tagB, std::move(callback));
}

void LevelLoader::cancelBeginOrEndCollisionCallback(int tagA, int tagB) {
    listener_.cancelCallback(tagA, tagB);
}

// Muting comes first because destroying bodies reports their ended contacts, and no game callback
// should run during teardown. The sprites stay children of the layer; only the loader's references
// go. added_ stays true, so the same loader cannot add its objects again.
void LevelLoader::releaseAll() {
    listener_.setMuted(true);
    listener_.cancelAll();
    if (world_ && !world_->IsLocked()) {
        // Bodies are gathered first, because destroying one unlinks it from the list being walked.
        std::vector<b2Body*> mine;
        for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
            if (owns(b)) mine.push_back(b);
        for (b2Body* b : mine) world_->DestroyBody(b);
        // The listener is a member of this loader, so the world must not keep its address.
        if (listening_) world_->SetContactListener(nullptr);
    }
    listening_ = false;
    for (auto& b : boundaries_) b = nullptr;
    for (auto& p : paths_) p->setBody(nullptr);
    pendingBodies_.clear();
    pendingRemoval_.clear();
    sprites_.clear();
    entries_.clear();
    batches_.clear();
    world_ = nullptr;
    layer_ = nullptr;
}

}  // namespace mz
