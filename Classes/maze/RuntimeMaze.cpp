/*
 * Swaps a place's fixed maze for a freshly generated one, in two stages round the place's own
 * set-up. First forVisit decides whether there is a new maze at all, and openLevel loads the level
 * without its maze but keeps the original walls and sensors. Once the layer holds its pictures,
 * lay measures them, generates the maze, and only then changes figures, level, hint lists and
 * backgrounds. Missing pictures or a failed generation go through putBackFixedMaze, which adds the
 * objects openLevel kept, so openLevel must run before lay.
 */
#include "Classes/maze/RuntimeMaze.h"

#include <algorithm>

#include "Classes/app/ResourcePaths.h"
#include "Classes/maze/GeneratedHintLists.h"
#include "Classes/maze/MazeWallSprites.h"
#include "Classes/maze/NewMazeSetting.h"
#include "level/LevelLoader.h"
#include "platform/base/Log.h"
#include "platform/data/FileUtils.h"
#include "platform/data/PropertyList.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

namespace {

constexpr int kMenuTag = 101;  // the maze's menu: the buttons keep clear by the corners' rule
// Pictures this wide or tall are the ground (the sea, a strip of grass), not scenery to go round.
constexpr float kGroundShare = 0.9f;

// Sprites with these tags are handed to the generator by name and position and may be moved by it,
// so they are not counted as obstacles.
bool isFigureTag(int tag) {
    return tag >= 1 && tag <= 6;
}

// Searching backwards from position 0 can only match at the very start, which makes this a prefix
// test.
bool isBackgroundFrame(const std::string& frame) {
    return frame.rfind("bg_", 0) == 0;
}

// The boxes of every drawn node under `node` that is scenery, each on its own.
void collectBoxes(const mz::Node* node, const mz::AffineTransform& parentToWorld, mz::Size canvas,
                  std::vector<mz::Rect>& out) {
    // A hidden node or a particle system ends the walk for its whole subtree. A picture too large
    // to count as scenery loses only its own box, and its children are still visited: on a canvas
    // 480 wide, a box of 432 or more is left out.
    if (!node->isVisible() || dynamic_cast<const mz::ParticleSystem*>(node)) return;
    const mz::AffineTransform world = parentToWorld.concat(node->nodeToParentTransform());
    if (std::optional<mz::Rect> box = node->drawnBox(world))
        if (box->size.width < kGroundShare * canvas.width &&
            box->size.height < kGroundShare * canvas.height && box->size.width > 0 && box->size.height > 0)
            out.push_back(*box);
    for (const mz::Node* child : const_cast<mz::Node*>(node)->getChildren())
        collectBoxes(child, world, canvas, out);
}

}  // namespace

RuntimeMaze::RuntimeMaze(std::string key, mz::MazeDescription description, mz::MazeVariant variant,
                         std::uint32_t seed)
    : key_(std::move(key)), description_(std::move(description)), variant_(variant), seed_(seed) {}

std::unique_ptr<RuntimeMaze> RuntimeMaze::forVisit(const std::string& sceneKey) {
    const std::optional<mz::MazeVariant> variant = NewMazeSetting::forPlace(sceneKey);
    if (!variant) return nullptr;
    // The seed is drawn only after the variant is known, so a place that keeps its fixed maze
    // takes nothing from the random source.
    return forVisit(sceneKey, *variant, NewMazeSetting::seedForVisit());
}

std::unique_ptr<RuntimeMaze> RuntimeMaze::forVisit(const std::string& sceneKey, mz::MazeVariant variant,
                                                   std::uint32_t seed) {
    const std::string file = std::string("maze_").append(sceneKey).append(".plist");
    const mz::Value root = mz::PropertyList::readFile(getGameDataPath(file));
    std::string error;
    std::optional<mz::MazeDescription> description = mz::MazeDescription::fromValue(root, error);
    if (!description) {
        mz::log("RuntimeMaze: %s cannot be used (%s); %s keeps its fixed maze", file.c_str(), error.c_str(),
                sceneKey.c_str());
        return nullptr;
    }
    return std::unique_ptr<RuntimeMaze>(new RuntimeMaze(sceneKey, std::move(*description), variant, seed));
}

std::string RuntimeMaze::sheetFile(const std::string& sceneKey) {
    return std::string("new_maze_").append(sceneKey).append("-hd.plist");
}

std::string RuntimeMaze::wallFrame(const std::string& sceneKey) {
    return std::string("bg_new_maze_").append(sceneKey).append("_wall.png");
}

// "bg_x.png" becomes "bg_x_open.png"; a name without ".png" gives an empty string.
std::string RuntimeMaze::openFrame(const std::string& frameName) {
    const std::size_t dot = frameName.rfind(".png");
    if (dot == std::string::npos) return {};
    return frameName.substr(0, dot).append("_open.png");
}

mz::RefPtr<mz::LevelLoader> RuntimeMaze::openLevel(const std::string& fileName) {
    const std::string path = mz::LevelLoader::documentFolder() + fileName;
    std::string text, error;
    mz::LevelDocument document;
    if (!mz::FileUtils::shared().getContents(path, text) ||
        !mz::LevelDocument::parse(text, document, error)) {
        mz::log("File [[ %s ]] not found!", path.c_str());
        return {};
    }
    mz::LevelDocument open = mz::GeneratedMaze::withoutMaze(document);
    // Emptied first, so that opening a second level does not keep the walls of the one before. The
    // objects are taken from the document as read, because the copy for the loader has lost its
    // maze.
    fixedMaze_.clear();
    for (const mz::LevelObjectDesc& o : document.objects)
        if (o.layerName == "walls" || o.layerName == "sensors") fixedMaze_.push_back(o);
    return mz::LevelLoader::createWithDocument(std::move(open), fileName);
}

std::vector<mz::Rect> RuntimeMaze::picturesOf(mz::Node* layer, mz::LevelLoader* level) const {
    std::vector<const mz::Node*> skipped;
    for (mz::Sprite* s : level->allSprites())
        if (isFigureTag(s->getTag())) skipped.push_back(s);
    std::vector<mz::Rect> out;
    for (const mz::Node* child : layer->getChildren()) {
        if (child->getTag() == kMenuTag || std::find(skipped.begin(), skipped.end(), child) != skipped.end())
            continue;
        if (auto* sprite = dynamic_cast<const mz::Sprite*>(child);
            sprite && isBackgroundFrame(sprite->frameName()))
            continue;
        collectBoxes(child, layer->nodeToWorldTransform(), description_.canvas, out);
    }
    return out;
}

// The hint lists are cleared so that PathLayer does not take a route from an earlier drawn maze
// for this fixed one.
void RuntimeMaze::putBackFixedMaze(mz::LevelLoader* level, const char* why) {
    mz::log("RuntimeMaze: %s keeps its fixed maze: %s", key_.c_str(), why);
    GeneratedHintLists::clear();
    if (level) level->addGeneratedObjects(fixedMaze_);
}

bool RuntimeMaze::lay(mz::Node* layer, mz::LevelLoader* level) {
    if (!layer || !level) return false;
    mz::SpriteFrameCache& frames = mz::SpriteFrameCache::shared();
    if (!frames.addSpriteFramesWithFile(getTexturePath(sheetFile(key_))) ||
        !frames.spriteFrameByName(wallFrame(key_))) {
        putBackFixedMaze(level, "its open background and wall pictures are missing");
        return false;
    }
    // Measured before any figure moves or wall is added, so the new walls never count as obstacles
    // to themselves.
    clear_ = picturesOf(layer, level);
    std::vector<std::pair<std::string, mz::Vec2>> figures;
    for (mz::Sprite* s : level->allSprites())
        if (isFigureTag(s->getTag())) figures.emplace_back(s->getName(), s->getPosition());
    std::string error;
    maze_ = mz::MazeGenerator::generate(description_, variant_, seed_, figures, clear_, error);
    if (!maze_) {
        putBackFixedMaze(level, error.c_str());
        return false;
    }
    // Figures moved into wider cells.
    for (const mz::GeneratedMaze::Placement& p : maze_->placements)
        if (mz::Sprite* s = level->spriteWithUniqueName(p.uniqueName)) {
            // Sprite and body have to move together: PhysicsStepper::syncSpritesWithBodies copies
            // the body's position to the sprite, so a sprite moved alone would jump back. The body
            // keeps its angle.
            s->setPosition(p.centre);
            if (b2Body* body = level->bodyOfSprite(s))
                body->SetTransform(mz::LevelLoader::pointsToMeters(p.centre), body->GetAngle());
        }
    level->addGeneratedObjects(maze_->levelObjects());
    // PathLayer reads its route while it is being created, so these lists must be filled before
    // the place makes its hint overlay.
    GeneratedHintLists::clear();
    for (const mz::GeneratedMaze::Route& route : maze_->routes)
        GeneratedHintLists::set(route.hintName, maze_->hintPointList(route));

    // The backgrounds without their drawn walls, then the walls on top of the highest of them.
    int z = -1;
    // Only sprites directly on the layer whose open form is in the sheet are changed. z ends as
    // the highest z-order among them, or -1 if none is higher, and the walls are added after the
    // loop, so the list of children does not change during the walk.
    for (mz::Node* child : layer->getChildren())
        if (auto* sprite = dynamic_cast<mz::Sprite*>(child); sprite && !sprite->frameName().empty())
            if (const std::string open = openFrame(sprite->frameName()); frames.hasSpriteFrame(open)) {
                sprite->setSpriteFrame(frames.spriteFrameByName(open));
                z = std::max(z, sprite->getZOrder());
            }
    if (mz::RefPtr<mz::Node> walls = MazeWallSprites::create(maze_->walls, wallFrame(key_)))
        layer->addChild(walls.get(), z);
    return true;
}
