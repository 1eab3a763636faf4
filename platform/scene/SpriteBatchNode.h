#pragma once
// A parent for sprites that all show one texture (one sheet). The renderer already merges
// consecutive quads of one texture into a draw call, so the batch node mainly guarantees the
// grouping: a child of another texture is refused with a log line.

#include <string>

#include "platform/base/RefPtr.h"
#include "platform/scene/Node.h"

namespace mz {

class Texture2D;

class SpriteBatchNode : public Node {
public:
    // The sheet's picture (through the texture cache); an empty batch with a log line when it is missing.
    static RefPtr<SpriteBatchNode> create(const std::string& file);
    static RefPtr<SpriteBatchNode> createWithTexture(Texture2D* texture);

    Texture2D* getTexture() const { return texture_.get(); }

    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;

    const char* className() const override { return "SpriteBatchNode"; }

protected:
    SpriteBatchNode() = default;

private:
    RefPtr<Texture2D> texture_;
};

}  // namespace mz
