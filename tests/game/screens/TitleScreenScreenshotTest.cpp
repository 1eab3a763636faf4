// The title drawn with OpenGL ES 2 on an off-screen context: every part of the picture shows,
// and the scrolling stripe shows only through the title-shaped hole in the sky. Parts are
// found by hiding them and comparing the pixels with the full picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/screens/TitleScreen.h"
#include "platform/director/Director.h"
#include "platform/render/Image.h"
#include "platform/scene/RenderTexture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "tests/game/GlGameFixture.h"

namespace {

constexpr int kPixW = gametest::GlGameFixture::kPixW, kPixH = gametest::GlGameFixture::kPixH;
constexpr float kScale = 2;  // pixels per point

struct Shot {
    int width = 0, height = 0;
    std::vector<std::uint8_t> px;  // RGBA rows, top row first
    const std::uint8_t* at(int x, int yFromBottom) const {
        return px.data() + (static_cast<std::size_t>(height - 1 - yFromBottom) * width + x) * 4;
    }
};

// Pixel rectangle of a rectangle in canvas points, clipped to the frame.
struct PixelRect {
    int x0, y0, x1, y1;  // y from the bottom, half open
    int area() const { return (x1 - x0) * (y1 - y0); }
    bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

PixelRect toPixels(const mz::Rect& r, int margin = 0) {
    auto clamp = [](int v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); };
    return {clamp(static_cast<int>(r.minX() * kScale) - margin, kPixW),
            clamp(static_cast<int>(r.minY() * kScale) - margin, kPixH),
            clamp(static_cast<int>(r.maxX() * kScale + 0.999f) + margin, kPixW),
            clamp(static_cast<int>(r.maxY() * kScale + 0.999f) + margin, kPixH)};
}

// World rectangle of a node's content.
mz::Rect worldBox(mz::Node* n) {
    mz::Size s = n->getContentSize();
    mz::Vec2 a = n->convertToWorldSpace({0, 0}), b = n->convertToWorldSpace({s.width, s.height});
    mz::Vec2 c = n->convertToWorldSpace({0, s.height}), d = n->convertToWorldSpace({s.width, 0});
    float minX = std::min({a.x, b.x, c.x, d.x}), maxX = std::max({a.x, b.x, c.x, d.x});
    float minY = std::min({a.y, b.y, c.y, d.y}), maxY = std::max({a.y, b.y, c.y, d.y});
    return {minX, minY, maxX - minX, maxY - minY};
}

bool differs(const Shot& a, const Shot& b, int x, int y, int tolerance = 8) {
    const std::uint8_t* p = a.at(x, y);
    const std::uint8_t* q = b.at(x, y);
    for (int i = 0; i < 3; ++i)
        if (std::abs(p[i] - q[i]) > tolerance) return true;
    return false;
}

class TitleScreenScreenshotTest : public gametest::GlGameFixture {
protected:
    void SetUp() override {
        GlGameFixture::SetUp();
        mz::Director::shared().setClearColor({0, 0, 0, 1});
    }

    Shot draw() {
        Shot s;
        s.px = drawPixels(s.width, s.height);
        return s;
    }
    // The picture with one node hidden.
    Shot without(mz::Node* n) {
        n->setVisible(false);
        Shot s = draw();
        n->setVisible(true);
        return s;
    }
    static int countDiffs(const Shot& a, const Shot& b, const PixelRect& r) {
        int n = 0;
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) n += differs(a, b, x, y);
        return n;
    }
};

TEST_F(TitleScreenScreenshotTest, EveryPartShowsAndTheStripeOnlyThroughTheTitle) {
    // The title draws its masked sky at set-up, so it is built on the GL renderer.
    mz::RefPtr<mz::Scene> scene = TitleScreen::scene();
    ASSERT_TRUE(scene);
    run(scene.get());
    frames(1);
    auto* t = dynamic_cast<TitleScreen*>(scene->getChildByTag(0));
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->getMaskedSky(), nullptr);
    // Stop the clock-driven movement so that every picture shows the same moment.
    for (mz::Node* n : {static_cast<mz::Node*>(t->getStripe()), static_cast<mz::Node*>(t->getCarBody())})
        n->stopAllActions();

    Shot full = draw();
    ASSERT_EQ(full.width, kPixW);
    ASSERT_EQ(full.height, kPixH);
    // A copy for people to look at (the README's picture), when asked for.
    if (const char* file = std::getenv("MAZEGAME_TITLE_SCREENSHOT")) {
        EXPECT_TRUE(mz::Image::writePng(file, full.width, full.height, full.px.data()));
    }

    // Each part changes the picture where it stands.
    struct Part {
        const char* what;
        mz::Node* node;
        double minShare;  // of its own box that it covers at least
    };
    const std::vector<Part> parts = {
        {"sky", t->getMaskedSky(), 0.3}, {"land", t->getLand(), 0.3},     {"title", t->getTitle(), 0.05},
        {"car", t->getCar(), 0.2},       {"monkey", t->getMonkey(), 0.2}, {"fox", t->getFox(), 0.2},
        {"lion", t->getLion(), 0.2},     {"rocket", t->getRocket(), 0.1},
    };
    for (const Part& p : parts) {
        SCOPED_TRACE(p.what);
        PixelRect box = toPixels(p.node == t->getMaskedSky() ? mz::Rect{0, 0, 568, 320} : worldBox(p.node));
        if (p.node == t->getCar() || p.node == t->getMonkey() || p.node == t->getFox() ||
            p.node == t->getLion())
            box = toPixels(worldBox(p.node->getChildren().back()));  // the body / the car picture
        if (p.node == t->getMonkey()) box = toPixels(worldBox(t->getMonkeyCar()));
        ASSERT_GT(box.area(), 0);
        int changed = countDiffs(full, without(p.node), box);
        EXPECT_GT(changed, p.minShare * box.area()) << changed << " of " << box.area();
    }

    // The sky is opaque and coloured at the top corners, away from the title.
    for (int x : {4, kPixW - 5}) {
        const std::uint8_t* sky = full.at(x, kPixH - 5);
        EXPECT_GT(sky[0] + sky[1] + sky[2], 60) << "not black at x " << x;
    }

    // The stripe shows only through the hole: hiding it changes pixels inside the title's box
    // and nowhere else. (The outermost pixel columns are left out: there the stretched sky's
    // frame edge is sampled together with the sheet's transparent surroundings.)
    PixelRect maskBox = toPixels(worldBox(t->getTitle()), 2);
    Shot noStripe = without(t->getStripe());
    int inside = 0, outside = 0;
    for (int y = 0; y < kPixH; ++y)
        for (int x = 1; x < kPixW - 1; ++x) {
            if (!differs(full, noStripe, x, y)) continue;
            (maskBox.contains(x, y) ? inside : outside) += 1;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 0);

    // With the title's own picture hidden, the hole has the letters' shape: it covers part of
    // the box, not all of it, and through it the stripe's own colours show (the stripe drawn
    // alone, without the sky, agrees there).
    t->getTitle()->setVisible(false);
    Shot holes = draw();
    Shot holesNoStripe = without(t->getStripe());
    t->getMaskedSky()->setVisible(false);
    Shot stripeAlone = draw();
    t->getMaskedSky()->setVisible(true);
    t->getTitle()->setVisible(true);
    int holePixels = 0, matching = 0;
    for (int y = maskBox.y0; y < maskBox.y1; ++y)
        for (int x = maskBox.x0; x < maskBox.x1; ++x) {
            if (!differs(holes, holesNoStripe, x, y)) continue;  // the sky covers the stripe here
            ++holePixels;
            matching += !differs(holes, stripeAlone, x, y, 24);
        }
    EXPECT_GT(holePixels, maskBox.area() / 5) << "the stripe shows through the letters";
    EXPECT_LT(holePixels, maskBox.area() * 9 / 10) << "around the letters the sky covers the stripe";
    ASSERT_GT(holePixels, 0);
    EXPECT_GT(matching, holePixels * 8 / 10) << matching << " of " << holePixels;
}

}  // namespace

namespace {

// The monkey's car stands on the hill, not in it: the land hides nothing of the car's picture
// above its lowest 3 points (the tyres may press into the dirt track).
TEST_F(TitleScreenScreenshotTest, TheMonkeysCarStandsOnTheHillNotInIt) {
    mz::RefPtr<mz::Scene> scene = TitleScreen::scene();
    ASSERT_TRUE(scene);
    run(scene.get());
    frames(1);
    auto* t = dynamic_cast<TitleScreen*>(scene->getChildByTag(0));
    ASSERT_NE(t, nullptr);
    t->getStripe()->stopAllActions();
    t->getCarBody()->stopAllActions();
    const mz::Rect car = worldBox(t->getMonkeyCar());
    const PixelRect r = toPixels({car.minX(), car.minY() + 3, car.size.width, car.size.height - 3});
    const Shot full = draw(), noCar = without(t->getMonkeyCar());
    t->getLand()->setVisible(false);
    const Shot noLand = draw(), neither = without(t->getMonkeyCar());
    t->getLand()->setVisible(true);
    int carPixels = 0, hidden = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            if (!differs(noLand, neither, x, y)) continue;  // the car's picture is see-through here
            ++carPixels;
            hidden += !differs(full, noCar, x, y);
        }
    ASSERT_GT(carPixels, r.area() / 4);
    EXPECT_LT(hidden, carPixels / 50)
        << hidden << " of the car's " << carPixels << " pixels are behind the hill";
}

}  // namespace
