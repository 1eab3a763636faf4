/*
 * Drives a TouchDispatcher with recording delegates and compares the exact sequence of callbacks.
 * The probes of a test append to one shared log, so a single vector shows the order across
 * delegates as well as within one. Each log is declared before its probes because they keep only a
 * pointer to it.
 */
#include <gtest/gtest.h>

#include "platform/input/TouchDispatcher.h"

namespace mz {
namespace {

struct Probe : TouchDelegate {
    Probe(std::string n, bool claims, std::vector<std::string>* log)
        : name(std::move(n)), claims(claims), log(log) {}
    bool touchBegan(Touch*) override {
        log->push_back(name + ".began");
        // The return value is the claim: a probe that declines should get no later phase of that
        // touch, as the "menu declines" row shows.
        return claims;
    }
    void touchMoved(Touch*) override { log->push_back(name + ".moved"); }
    void touchEnded(Touch*) override { log->push_back(name + ".ended"); }
    void touchCancelled(Touch*) override { log->push_back(name + ".cancelled"); }
    std::string name;
    bool claims;
    std::vector<std::string>* log;
};

TEST(TouchDispatcherTest, PriorityClaimAndSwallowTable) {
    struct Case {
        const char* name;
        bool menuClaims, menuSwallows, layerClaims;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"menu claims and swallows", true, true, true, {"menu.began", "menu.ended"}},
        {"menu declines", false, true, true, {"menu.began", "layer.began", "layer.moved", "layer.ended"}},
        {"menu claims without swallowing",
         true,
         false,
         true,
         {"menu.began", "layer.began", "menu.moved", "layer.moved", "menu.ended", "layer.ended"}},
        {"nobody claims", false, true, false, {"menu.began", "layer.began"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> log;
        TouchDispatcher d;
        Probe layer("layer", c.layerClaims, &log), menu("menu", c.menuClaims, &log);
        d.addTargetedDelegate(&layer, -127, true);  // registered first, but a higher value
        d.addTargetedDelegate(&menu, kMenuHandlerPriority, c.menuSwallows);
        d.touchBegan(1, {10, 10});
        // A swallowed touch goes straight from began to ended, so that row expects two entries.
        // The other rows add a move, which shows who is still following the touch.
        if (c.menuClaims && c.menuSwallows) {
            d.touchEnded(1, {10, 10});
        } else {
            d.touchMoved(1, {11, 11});
            d.touchEnded(1, {12, 12});
        }
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

// Both probes have priority 1, so only the order of registration can put a before b. a declines,
// which lets the touch go on to b.
TEST(TouchDispatcherTest, EqualPrioritiesKeepRegistrationOrderAndRemovalDuringDispatchIsSafe) {
    std::vector<std::string> log;
    TouchDispatcher d;
    Probe a("a", false, &log), b("b", true, &log);
    d.addTargetedDelegate(&a, 1, true);
    d.addTargetedDelegate(&b, 1, true);
    d.touchBegan(1, {0, 0});
    // b has claimed touch 1, so without this removal the next call would log "b.ended".
    d.removeDelegate(&b);  // leaves mid-touch: no more callbacks
    d.touchEnded(1, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"a.began", "b.began"}));
}

TEST(TouchDispatcherTest, DisabledDispatchDropsTouches) {
    std::vector<std::string> log;
    TouchDispatcher d;
    Probe a("a", true, &log);
    d.addTargetedDelegate(&a, 0, true);
    // The delegate would claim the touch, so an empty log can only come from this switch.
    d.setDispatchEvents(false);
    d.touchBegan(1, {0, 0});
    d.touchEnded(1, {0, 0});
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace mz
