/*
 * Holds sprites to a single texture, which is set at creation. Each child passes the check in
 * addChild before the base node takes it, so a rejected child leaves the batch unchanged.
 */
#include "platform/scene/SpriteBatchNode.h"

#include "platform/base/Log.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Sprite.h"

namespace mz {

RefPtr<SpriteBatchNode> SpriteBatchNode::create(const std::string& file) {
    Texture2D* t = TextureCache::shared().addImage(file);
    if (!t) log("SpriteBatchNode: picture \"%s\" missing; the batch stays empty", file.c_str());
    return createWithTexture(t);
}

RefPtr<SpriteBatchNode> SpriteBatchNode::createWithTexture(Texture2D* texture) {
    RefPtr<SpriteBatchNode> b(new SpriteBatchNode());
    b->texture_.reset(texture);
    return b;
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    if (!child) return;
    auto* sprite = dynamic_cast<Sprite*>(child);
    // Textures are compared by pointer, so equal pictures in two texture objects do not match. A
    // batch without a texture refuses every child.
    if (!sprite || !texture_ || sprite->getTexture() != texture_.get()) {
        log("SpriteBatchNode: child \"%s\" is not a sprite of the batch's texture; not added",
            child->getName().c_str());
        return;
    }
    Node::addChild(child, zOrder, tag);
}

}  // namespace mz
