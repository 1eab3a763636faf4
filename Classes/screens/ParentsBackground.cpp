/*
 * Sets the font language before anything can fail, then adds the backdrop at z-order -1, so the
 * language is set even when the picture is missing.
 */
#include "Classes/screens/ParentsBackground.h"

#include "Classes/app/Languages.h"
#include "Classes/app/Settings.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Sprite.h"
#include "platform/text/FontRegistry.h"

bool ParentsBackground::add(mz::Layer* layer, const mz::Size& screen) {
    mz::FontRegistry::shared().setPreferredLanguage(getLanguageInitial(global_language));
    auto background = mz::Sprite::createWithSpriteFrameName("bg_parents.png");
    if (!background) return false;
    // A canvas of 568 x 320 gives (284, 160).
    background->setPosition({screen.width * 0.5f, screen.height * 0.5f});
    layer->addChild(background.get(), -1);
    return true;
}
