/*
 * Turns a live node tree and a physics world into flat lists of items and walls that composition
 * rules can compare. CompositionSnapshot::of numbers the visible nodes in drawing order, then
 * gives the stage's children a role, a picture name and a box; addWallsOf separately appends boxes
 * of the world's fixtures. Boxes come from subtreeBox, which joins what a node and its visible
 * descendants draw. Items and walls keep plain node pointers without owning them, so the tree must
 * outlive their use.
 */
#include "tests/game/CompositionSnapshot.h"

#include <algorithm>
#include <map>
#include <set>

#include "Classes/maze/PathLayer.h"
#include "level/LevelLoader.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

namespace mz::test {
namespace {

using Role = CompositionSnapshot::Role;

constexpr Size kCanvas{568, 320};
// Both sides must reach the share: at least 539.6 by 304 points on this canvas.
constexpr float kBackdropShare = 0.95f;

bool isParticles(const Node* n) {
    return dynamic_cast<const ParticleSystem*>(n) != nullptr;
}

// Visit order of every shown node that draws, as the renderer walks the tree.
void numberDrawing(Node* node, int& next, std::map<const Node*, int>& order) {
    // A hidden node hides its whole subtree, so nothing below it gets a number either.
    if (!node->isVisible()) return;
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = 0;
    // Children with negative z are drawn before their parent. With children at z -1 and 0 the
    // numbers run: first child 0, parent 1, second child 2. The split expects children in
    // ascending z order, as it stops at the first one not negative.
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) numberDrawing(children[i], next, order);
    order[node] = next++;
    for (; i < children.size(); ++i) numberDrawing(children[i], next, order);
}

// Joins boxes in world space, passing the accumulated transform down. A node that draws nothing
// itself adds no box, but its children are still visited.
void unionBoxes(const Node* node, const AffineTransform& parentToWorld, std::optional<Rect>& out) {
    if (!node->isVisible() || isParticles(node)) return;
    const AffineTransform world = parentToWorld.concat(node->nodeToParentTransform());
    if (std::optional<Rect> own = node->drawnBox(world)) out = out ? out->unionWith(*own) : *own;
    for (const Node* child : const_cast<Node*>(node)->getChildren()) unionBoxes(child, world, out);
}

// unionBoxes applies the node's own transform itself, so it must start from the parent's; starting
// from the node's would apply it twice.
AffineTransform parentToWorldOf(const Node* node) {
    return node->getParent() ? node->getParent()->nodeToWorldTransform() : AffineTransform::identity();
}

}  // namespace

const char* roleName(Role role) {
    switch (role) {
        case Role::backdrop:
            return "backdrop";
        case Role::button:
            return "button";
        case Role::character:
            return "character";
        case Role::goal:
            return "goal";
        case Role::hintPiece:
            return "hint piece";
        case Role::decoration:
            return "decoration";
    }
    return "?";
}

// Visibility is checked from this node down, not in its ancestors.
std::optional<Rect> CompositionSnapshot::subtreeBox(const Node* node) {
    std::optional<Rect> box;
    unionBoxes(node, parentToWorldOf(node), box);
    return box;
}

std::string CompositionSnapshot::pictureName(const Node* node) {
    if (auto* sprite = dynamic_cast<const Sprite*>(node); sprite && !sprite->frameName().empty())
        return sprite->frameName();
    // A group is named by its largest picture (a spectator by its body, not its arm).
    std::string best;
    // Starting below zero lets a picture without a box, counted as area 0, still name the group
    // when nothing larger is found. On equal areas the first child wins.
    float bestArea = -1;
    for (const Node* child : const_cast<Node*>(node)->getChildren()) {
        const std::string inner = pictureName(child);
        // Without ".png" the inner name is a fallback to a node or class name, which must not win
        // over a real picture.
        if (inner.find(".png") == std::string::npos) continue;
        const std::optional<Rect> box = subtreeBox(child);
        const float area = box ? box->size.width * box->size.height : 0;
        if (area > bestArea) {
            best = inner;
            bestArea = area;
        }
    }
    if (!best.empty()) return best;
    return node->getName().empty() ? node->className() : node->getName();
}

// Roles are settled by precedence: hint overlay, menu tag, level sprite, size, then the "bg_"
// prefix. A large character thus stays a character.
CompositionSnapshot CompositionSnapshot::of(const Node* stage, const LevelLoader* level, int menuTag) {
    CompositionSnapshot snap;
    std::map<const Node*, int> order;
    int next = 0;
    Node* root = const_cast<Node*>(stage);
    while (root->getParent()) root = root->getParent();
    numberDrawing(root, next, order);

    // Without a level this stays empty, and characters and goals are sorted like any other child.
    std::map<const Node*, Role> levelRoles;
    if (level)
        for (Sprite* s : level->allSprites()) {
            const int tag = s->getTag();
            if (tag == 1 || tag == 3 || tag == 5) levelRoles[s] = Role::character;
            if (tag == 2 || tag == 4 || tag == 6) levelRoles[s] = Role::goal;
        }

    for (Node* child : const_cast<Node*>(stage)->getChildren()) {
        if (!child->isVisible() || isParticles(child)) continue;
        // The overlay is taken apart here and skipped below; otherwise all its pieces would merge
        // into one large box.
        if (auto* overlay = dynamic_cast<const PathLayer*>(child)) {
            for (const auto& piece : overlay->getPieces()) {
                // A piece without a parent is not in the tree and so has no place in the drawing
                // order.
                if (!piece->isVisible() || piece->getParent() == nullptr) continue;
                if (std::optional<Rect> box = subtreeBox(piece.get()))
                    snap.items_.push_back(
                        {Role::hintPiece, pictureName(piece.get()), *box, order[piece.get()], piece.get()});
            }
            continue;
        }
        std::optional<Rect> box = subtreeBox(child);
        if (!box || box->size.width <= 0 || box->size.height <= 0) continue;
        Role role = Role::decoration;
        if (child->getTag() == menuTag)
            role = Role::button;
        else if (auto it = levelRoles.find(child); it != levelRoles.end())
            role = it->second;
        else if (box->size.width >= kBackdropShare * kCanvas.width &&
                 box->size.height >= kBackdropShare * kCanvas.height)
            role = Role::backdrop;  // a picture over nearly the whole canvas is the scene's ground
        std::string name = pictureName(child);
        if (role == Role::decoration && name.rfind("bg_", 0) == 0) role = Role::backdrop;  // sky, ground
        snap.items_.push_back({role, std::move(name), *box, order[child], child});
    }
    return snap;
}

// Appends to the walls already held, so a second call for the same world would list them twice. A
// null world adds nothing.
void CompositionSnapshot::addWallsOf(b2World* world, const LevelLoader* level) {
    if (!world) return;
    // Characters and goals are not walls. (Every fixture of the level carries the level as its
    // owner, so the canvas edges are told by their bodies, not by that.)
    std::set<std::uintptr_t> skipped;
    if (level) {
        for (Sprite* s : level->allSprites()) {
            const int tag = s->getTag();
            if (tag >= 1 && tag <= 6) skipped.insert(reinterpret_cast<std::uintptr_t>(s));
        }
    }
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        // Skipped sprites are matched by the address in the body's user data, compared as a number
        // without following it.
        if (body->GetType() == b2_dynamicBody || skipped.count(body->GetUserData().pointer)) continue;
        if (level && level->isPhysicBoundary(body)) continue;
        // User data of zero gives a null owner, which the wall rule reads as belonging to no
        // picture.
        const Node* owner = reinterpret_cast<const Node*>(body->GetUserData().pointer);
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (f->IsSensor()) continue;
            // A chain shape has one child per edge. Boxing each edge apart keeps the hollow inside
            // a chain from counting as wall.
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                b2AABB aabb;
                f->GetShape()->ComputeAABB(&aabb, body->GetTransform(), child);
                const Vec2 lo = LevelLoader::metersToPoints(aabb.lowerBound);
                const Vec2 hi = LevelLoader::metersToPoints(aabb.upperBound);
                walls_.push_back({Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y), owner});
            }
        }
    }
}

// The pointers lead into items_, so they hold only while this snapshot lives and is not assigned
// over.
std::vector<const CompositionSnapshot::Item*> CompositionSnapshot::withRole(Role role) const {
    std::vector<const Item*> out;
    for (const Item& item : items_)
        if (item.role == role) out.push_back(&item);
    return out;
}

}  // namespace mz::test
