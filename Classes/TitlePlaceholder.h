#pragma once
// Stands in for the title scene until it exists: a tag-0 layer that does what the title does
// at set-up apart from its pictures (loads the stored settings, asks for an ad) and logs its name.

#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"

namespace mz {
class Scene;
}

class TitlePlaceholder : public mz::Layer {
public:
    static mz::RefPtr<TitlePlaceholder> create();
    // A new scene holding a new placeholder layer with tag 0, like the title's.
    static mz::RefPtr<mz::Scene> scene();

    bool init() override;
    void onEnter() override;
    const char* className() const override { return "TitlePlaceholder"; }

protected:
    TitlePlaceholder() = default;
};
