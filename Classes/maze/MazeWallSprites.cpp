/*
 * Covers wall rectangles with stretched copies of one bar picture, gathered under a single node.
 * Each wall is cut into equal steps along its longer side, and one sprite is centred on each step.
 */
#include "Classes/maze/MazeWallSprites.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

mz::RefPtr<mz::Node> MazeWallSprites::create(const std::vector<mz::Rect>& walls,
                                             const std::string& barFrame) {
    mz::SpriteFrame* frame = mz::SpriteFrameCache::shared().spriteFrameByName(barFrame);
    if (!frame) {
        mz::log("MazeWallSprites: the wall picture %s is not loaded", barFrame.c_str());
        return {};
    }
    mz::RefPtr<mz::Node> node = mz::Node::create();
    node->setName("maze_walls");
    for (const mz::Rect& wall : walls) {
        const bool upright = wall.size.height > wall.size.width;
        const float length = upright ? wall.size.height : wall.size.width;
        const float thickness = upright ? wall.size.width : wall.size.height;
        if (length <= 0 || thickness <= 0) continue;
        // A wall 100 long and 10 thick gives 100 / 40 = 2.5, rounded to 3 pieces of about 33.3; a
        // short one that rounds to 0 still gets one piece.
        const int pieces =
            std::max(1, static_cast<int>(std::lround(length / (kPieceLengthInThicknesses * thickness))));
        const float step = length / static_cast<float>(pieces);
        for (int i = 0; i < pieces; ++i) {
            mz::RefPtr<mz::Sprite> piece = mz::Sprite::createWithSpriteFrame(frame);
            const mz::Size size = piece->getContentSize();
            // An empty picture size would make the scales below divide by zero.
            if (size.width <= 0 || size.height <= 0) continue;
            piece->setScaleX(step / size.width);
            piece->setScaleY(thickness / size.height);
            const float along = (static_cast<float>(i) + 0.5f) * step;
            if (upright) {
                // The quarter turn puts the scaled picture width along the wall's height; these
                // pieces are laid from maxY downwards.
                piece->setRotation(90);
                piece->setPosition(wall.midX(), wall.maxY() - along);
            } else {
                piece->setPosition(wall.minX() + along, wall.midY());
            }
            node->addChild(piece.get());
        }
    }
    return node;
}
