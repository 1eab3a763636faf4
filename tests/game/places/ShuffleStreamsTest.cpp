// The orchard's apple spots and the funfair's fireworks are shuffled by generators of their own:
// a shuffle leaves the shared random source where it was (so a seeded run stays seeded), repeats
// with the same seed and changes with another.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/places/FunfairScene.h"
#include "Classes/places/OrchardScene.h"
#include "platform/base/Random.h"

namespace {

std::vector<std::uint32_t> draws(int n) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(mz::Random::shared().nextU32());
    return out;
}

std::vector<mz::Vec2> spots() {
    std::vector<mz::Vec2> out;
    for (int i = 0; i < 12; ++i) out.push_back({static_cast<float>(i), 0});
    return out;
}

std::vector<std::string> names() {
    std::vector<std::string> out;
    for (int i = 0; i < 20; ++i) out.push_back(std::to_string(i));
    return out;
}

struct Orders {
    std::vector<mz::Vec2> orchard;
    std::vector<std::string> funfair;
    bool operator==(const Orders&) const = default;
};

// A visit's worth of shuffles: twice each, as two finishes in one run would.
Orders shuffleBoth() {
    Orders o;
    for (int k = 0; k < 2; ++k) {
        for (const mz::Vec2& p : OrchardScene::shuffle(spots())) o.orchard.push_back(p);
        std::vector<std::string> list = names();
        for (const std::string& s : FunfairScene::shuffle(list)) o.funfair.push_back(s);
    }
    return o;
}

TEST(ShuffleStreams, LeaveTheSharedSourceWhereItWas) {
    for (std::uint64_t seed : {1u, 42u, 7777u}) {
        SCOPED_TRACE(seed);
        mz::Random::shared().seed(seed);
        const std::vector<std::uint32_t> expected = draws(16);
        mz::Random::shared().seed(seed);
        const std::vector<std::uint32_t> before = draws(4);
        shuffleBoth();
        std::vector<std::uint32_t> seen = before;
        for (std::uint32_t v : draws(12)) seen.push_back(v);
        EXPECT_EQ(seen, expected);
    }
}

TEST(ShuffleStreams, RepeatWithTheSeedAndChangeWithAnother) {
    mz::Random::shared().setClock(1000);
    mz::Random::shared().seed(5);
    const Orders first = shuffleBoth();
    mz::Random::shared().seed(5);
    EXPECT_EQ(shuffleBoth(), first);

    // The two shuffles of one run differ (seeded once, then drawn on), and another seed gives
    // other orders even at the same clock.
    const std::vector<mz::Vec2> once(first.orchard.begin(), first.orchard.begin() + 12);
    const std::vector<mz::Vec2> twice(first.orchard.begin() + 12, first.orchard.end());
    EXPECT_NE(once, twice);
    mz::Random::shared().seed(6);
    const Orders other = shuffleBoth();
    EXPECT_NE(other.orchard, first.orchard);
    EXPECT_NE(other.funfair, first.funfair);
}

}  // namespace
