// The settings and the parents' corner as a child's grown-up sees them, drawn with OpenGL ES 2 on
// an off-screen context: every text stands out from what is behind it (at least 4.5 : 1, the
// contrast small text needs), measured on the drawn pixels, and in every language every text
// and button lies inside its panel with room to the edge and clear of the others.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/app/Languages.h"
#include "Classes/app/Settings.h"
#include "Classes/app/StringTranslator.h"
#include "Classes/screens/ParentsCorner.h"
#include "Classes/screens/RestScene.h"
#include "Classes/screens/SettingScene.h"
#include "platform/director/Director.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Menu.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "platform/text/Label.h"
#include "tests/game/GlGameFixture.h"

namespace {

// Has to agree with the size drawPixels() draws at, because contrastOf() uses it to turn a label's
// box in points into pixel positions.
constexpr float kScale = 2;  // pixels per point
constexpr float kMinContrast = 4.5f;
constexpr float kEdgeRoom = 3;  // points between a text or button and its panel's edge

// Takes two opposite corners to world space and orders them, so a mirrored node still gets a box
// of positive size.
mz::Rect worldBox(mz::Node* n) {
    mz::Size s = n->getContentSize();
    mz::Vec2 a = n->convertToWorldSpace({0, 0}), b = n->convertToWorldSpace({s.width, s.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// A node counts as shown only if it and all its ancestors are visible, since a hidden parent hides
// what is inside it.
bool shown(mz::Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// The room is required on all four sides; with a room of 0 the inner box may touch the outer edge.
bool inside(const mz::Rect& inner, const mz::Rect& outer, float room) {
    return inner.minX() >= outer.minX() + room && inner.maxX() <= outer.maxX() - room &&
           inner.minY() >= outer.minY() + room && inner.maxY() <= outer.maxY() - room;
}

// The comparisons are strict, so boxes that merely share an edge do not overlap.
bool overlaps(const mz::Rect& a, const mz::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// Relative luminance of an sRGB pixel.
double luminance(const std::uint8_t* p) {
    // Each channel is made linear before weighting, because sRGB values are not proportional to
    // light. Black gives 0 and white gives 1.
    auto lin = [](std::uint8_t v) {
        double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(p[0]) + 0.7152 * lin(p[1]) + 0.0722 * lin(p[2]);
}

// Walks the whole tree. Empty or hidden labels are left out, and any visible direct child of a
// menu counts as a button. A label inside a button lands in the first list while its button lands
// in the second, which the overlap test has to allow for.
void collect(mz::Node* n, std::vector<mz::Label*>& labels, std::vector<mz::Node*>& buttons) {
    if (auto* l = dynamic_cast<mz::Label*>(n); l && !l->getString().empty() && shown(l)) labels.push_back(l);
    if (dynamic_cast<mz::Menu*>(n->getParent()) && shown(n)) buttons.push_back(n);
    for (mz::Node* c : n->getChildren()) collect(c, labels, buttons);
}

class ScreensReadabilityTest : public gametest::GlGameFixture {
protected:
    std::vector<std::uint8_t> draw(int& w, int& h) { return drawPixels(w, h); }

    // The contrast of a label against what is drawn behind it: the label's own pixels (where
    // hiding it changes the picture) at their strongest, against the same pixels without it.
    double contrastOf(mz::Label* label) {
        int w = 0, h = 0;
        const std::vector<std::uint8_t> full = draw(w, h);
        // The two pictures differ only in this label, so every changed pixel is its own. It is
        // shown again before anything else is drawn, or it would be missing from the pictures
        // taken for the next labels.
        label->setVisible(false);
        const std::vector<std::uint8_t> bare = draw(w, h);
        label->setVisible(true);
        const mz::Rect r = worldBox(label);
        // The box is cut to the picture, and one is added at the far end so that a pixel covered
        // only in part is still looked at.
        const int x0 = std::max(0, static_cast<int>(r.minX() * kScale)),
                  x1 = std::min(w, static_cast<int>(r.maxX() * kScale) + 1);
        const int y0 = std::max(0, static_cast<int>(r.minY() * kScale)),
                  y1 = std::min(h, static_cast<int>(r.maxY() * kScale) + 1);
        struct Px {
            int change;
            double text, behind;
        };
        std::vector<Px> ink;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // World y counts up from the bottom while the picture's rows start at the top,
                // hence the turned row: with 640 rows, y 0 is row 639. Each pixel takes four
                // bytes, of which the first three are compared.
                const std::size_t at = (static_cast<std::size_t>(h - 1 - y) * w + x) * 4;
                int change = 0;
                for (int i = 0; i < 3; ++i) change += std::abs(full[at + i] - bare[at + i]);
                // The sum over three channels can reach 765; changes of 30 or less are too faint
                // to count as part of the text.
                if (change > 30) ink.push_back({change, luminance(&full[at]), luminance(&bare[at])});
            }
        // A label that changes nothing in the picture cannot be read, so it gets 0 and fails the
        // minimum.
        if (ink.empty()) return 0;
        // The strongest quarter: the glyphs' cores, not their smoothed edges.
        std::sort(ink.begin(), ink.end(), [](const Px& a, const Px& b) { return a.change > b.change; });
        // At least one pixel is kept even for tiny texts: 400 changed pixels give 100, and 3 give
        // 1 instead of 0, which would divide by zero below.
        const std::size_t core = std::max<std::size_t>(1, ink.size() / 4);
        double text = 0, behind = 0;
        for (std::size_t i = 0; i < core; ++i) {
            text += ink[i].text;
            behind += ink[i].behind;
        }
        text /= static_cast<double>(core);
        behind /= static_cast<double>(core);
        // The lighter side goes on top, so light text on dark and dark on light are treated alike.
        // Luminances of 1.0 and 0.1 give 1.05 / 0.15 = 7.
        return (std::max(text, behind) + 0.05) / (std::min(text, behind) + 0.05);
    }

    mz::Layer* show(mz::RefPtr<mz::Scene> scene) {
        EXPECT_TRUE(scene);
        if (!scene) return nullptr;
        run(scene.get());
        frames(2);
        return dynamic_cast<mz::Layer*>(scene->getChildren().front());
    }

    // Has to be called before a screen is made, as the tests do, so that its labels are created
    // with the new texts.
    static void setLanguage(int index) {
        global_language = index;
        StringTranslator::updateST();
    }

    // The panel pictures of a layer, by frame name.
    static std::vector<mz::Rect> panels(mz::Node* layer, const std::vector<std::string>& names) {
        std::vector<mz::Rect> out;
        for (mz::Node* c : layer->getChildren())
            for (const std::string& name : names)
                if (auto* s = dynamic_cast<mz::Sprite*>(c);
                    s && s->isFrameDisplayed(mz::SpriteFrameCache::shared().spriteFrameByName(name)))
                    out.push_back(worldBox(s));
        return out;
    }
};

struct Screen {
    const char* what;
    // A function and not a finished scene, so each screen is built anew after the language has
    // been set.
    std::function<mz::RefPtr<mz::Scene>()> make;
    std::vector<std::string> panelFrames;
    float headingAbove;            // texts above this canvas y are headings over the sky, outside panels
    std::size_t fewestLabels = 4;  // the screen shows at least these
};

const std::vector<Screen>& screens() {
    // The rest screen names no panel, so any text or button of it that starts below 190 fails:
    // there is no panel it could lie in.
    static const std::vector<Screen> all = {
        {"settings",
         [] { return SettingScene::scene(SettingScene::kMainPanel); },
         {"bg_settings_panel.png"},
         250},
        {"parents' corner",
         [] { return ParentsCorner::scene(ParentsCorner::kMainPanel); },
         {"bg_parents_places_panel.png", "bg_parents_side_panel.png"},
         270},
        {"parents' options",
         [] { return ParentsCorner::scene(ParentsCorner::kOptionsPanel); },
         {"bg_parents_options_panel.png"},
         270},
        {"time to rest", [] { return RestScene::scene(); }, {}, 190, 2},
    };
    return all;
}

TEST_F(ScreensReadabilityTest, EveryTextStandsOutFromItsBackground) {
    for (const char* code : {"en", "ja", "th"}) {
        int index = 0;
        // Finds the language by its code, so the test does not depend on the order of the language
        // list.
        for (int i = 0; i < kLanguageCount; ++i)
            if (getLanguageInitial(i) == code) index = i;
        setLanguage(index);
        for (const Screen& screen : screens()) {
            SCOPED_TRACE(std::string(screen.what) + " in " + code);
            mz::Layer* layer = show(screen.make());
            ASSERT_NE(layer, nullptr);
            std::vector<mz::Label*> labels;
            std::vector<mz::Node*> buttons;
            collect(layer, labels, buttons);
            // Without a minimum a screen that came up empty would pass, as there would be no label
            // to measure.
            ASSERT_GE(labels.size(), screen.fewestLabels);
            for (mz::Label* label : labels) {
                SCOPED_TRACE(label->getString());
                EXPECT_GE(contrastOf(label), kMinContrast);
            }
        }
    }
}

TEST_F(ScreensReadabilityTest, InEveryLanguageNothingIsClippedOrTouchesAPanelEdge) {
    for (int index = 0; index < kLanguageCount; ++index) {
        setLanguage(index);
        for (const Screen& screen : screens()) {
            SCOPED_TRACE(std::string(screen.what) + " in " + getLanguageInitial(index));
            mz::Layer* layer = show(screen.make());
            ASSERT_NE(layer, nullptr);
            const std::vector<mz::Rect> boxes = panels(layer, screen.panelFrames);
            // Each named panel must appear exactly once, otherwise the checks below would measure
            // against the wrong set of boxes.
            ASSERT_EQ(boxes.size(), screen.panelFrames.size());
            std::vector<mz::Label*> labels;
            std::vector<mz::Node*> buttons;
            collect(layer, labels, buttons);
            std::vector<std::pair<std::string, mz::Rect>> parts;
            for (mz::Label* l : labels) parts.emplace_back(l->getString(), worldBox(l));
            for (mz::Node* b : buttons) parts.emplace_back("a button", worldBox(b));
            for (const auto& [what, box] : parts) {
                SCOPED_TRACE(what);
                // Judged by the lower edge: a box that starts at or above the line is a heading
                // and only has to stay on the 568 by 320 canvas, while one that dips below it must
                // lie in a panel.
                if (box.minY() >= screen.headingAbove) {
                    EXPECT_TRUE(inside(box, {0, 0, 568, 320}, 0)) << "off the screen";
                    continue;
                }
                // The whole box has to fit in one panel; lying partly in each of two neighbouring
                // panels does not count.
                const bool inPanel = std::any_of(
                    boxes.begin(), boxes.end(), [&](const mz::Rect& p) { return inside(box, p, kEdgeRoom); });
                EXPECT_TRUE(inPanel) << "at " << box.minX() << "," << box.minY() << " " << box.size.width
                                     << "x" << box.size.height;
            }
            // Texts do not run into one another or into a button they do not belong to.
            for (mz::Label* l : labels) {
                // Each pair is looked at from both sides, so one collision is reported twice, once
                // under each text.
                for (mz::Label* other : labels)
                    if (other != l && overlaps(worldBox(l), worldBox(other)))
                        ADD_FAILURE()
                            << "\"" << l->getString() << "\" runs into \"" << other->getString() << "\"";
                for (mz::Node* b : buttons) {
                    bool own = false;
                    // Climbs from the label to the root to see whether this button is among its
                    // ancestors; a button's own caption naturally lies over it and is let through.
                    for (mz::Node* n = l->getParent(); n; n = n->getParent()) own = own || n == b;
                    if (!own && overlaps(worldBox(l), worldBox(b)))
                        ADD_FAILURE() << "\"" << l->getString() << "\" runs into a button";
                }
            }
        }
    }
}

}  // namespace
