// The parental gate: its task (right order opens, the first wrong tap closes), the odds of a
// child mashing keys through it, the wait after a wrong key and the idle close on the simulated
// clock, a fresh seeded task each time, the words of the instruction in every language, and the
// three buttons behind it, whose host call happens only once the gate is passed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/app/HostCalls.h"
#include "Classes/app/Languages.h"
#include "Classes/app/PlayRecord.h"
#include "Classes/app/Settings.h"
#include "Classes/app/StringTranslator.h"
#include "Classes/framework/SceneRegistry.h"
#include "Classes/screens/ParentalGate.h"
#include "Classes/screens/ParentalGateChallenge.h"
#include "Classes/screens/ParentsCorner.h"
#include "Classes/screens/SettingScene.h"
#include "Classes/screens/TitleScreen.h"
#include "platform/base/Random.h"
#include "platform/director/Director.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItem.h"
#include "platform/scene/Scene.h"
#include "platform/text/Label.h"
#include "tests/game/GameTestSupport.h"

namespace {

using Step = ParentalGateChallenge::Step;

// ---- the task on its own

TEST(ParentalGateChallengeTest, TapsFollowTheSequence) {
    const std::array<int, 10> pad{3, 1, 4, 0, 5, 9, 2, 6, 8, 7};
    struct Case {
        const char* name;
        std::vector<int> taps;
        std::vector<Step> steps;
        int right;
        bool passed, failed;
    };
    const Case cases[] = {
        {"right order opens",
         {7, 2, 5, 1},
         {Step::Right, Step::Right, Step::Right, Step::Passed},
         4,
         true,
         false},
        {"three right are not enough", {7, 2, 5}, {Step::Right, Step::Right, Step::Right}, 3, false, false},
        {"a wrong first tap fails", {4}, {Step::Failed}, 0, false, true},
        {"a wrong last tap fails",
         {7, 2, 5, 4},
         {Step::Right, Step::Right, Step::Right, Step::Failed},
         3,
         false,
         true},
        {"the order matters",
         {2, 7, 5, 1},
         {Step::Failed, Step::Failed, Step::Failed, Step::Failed},
         0,
         false,
         true},
        {"a repeated right digit is wrong", {7, 7}, {Step::Right, Step::Failed}, 1, false, true},
        {"nothing changes after passing",
         {7, 2, 5, 1, 0, 0},
         {Step::Right, Step::Right, Step::Right, Step::Passed, Step::Passed, Step::Passed},
         4,
         true,
         false},
        {"nothing changes after failing",
         {0, 7, 2, 5, 1},
         {Step::Failed, Step::Failed, Step::Failed, Step::Failed, Step::Failed},
         0,
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParentalGateChallenge gate({7, 2, 5, 1}, pad);
        std::vector<Step> steps;
        for (int d : c.taps) steps.push_back(gate.tap(d));
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(gate.rightSoFar(), c.right);
        EXPECT_EQ(gate.passed(), c.passed);
        EXPECT_EQ(gate.failed(), c.failed);
    }
}

// The chance that a child tapping keys at random gets through one opening, worked out exactly
// over every way the real task can be tapped: each tap is one of the ten keys with chance 1/10,
// and the tapping goes on until the task is passed or failed.
double passChanceOfRandomTaps(const ParentalGateChallenge& task, int depth = 0) {
    if (task.passed()) return 1;
    if (task.failed()) return 0;
    if (depth > 64) {
        ADD_FAILURE() << "a random tapper is never stopped";
        return 1;
    }
    double chance = 0;
    for (int key = 0; key < ParentalGateChallenge::kPadSize; ++key) {
        ParentalGateChallenge next = task;
        next.tap(task.pad()[static_cast<std::size_t>(key)]);
        chance += passChanceOfRandomTaps(next, depth + 1) / ParentalGateChallenge::kPadSize;
    }
    return chance;
}

TEST(ParentalGateChallengeTest, RandomTapsPassAtMostOneOpeningInTenThousand) {
    mz::Random::shared().seed(11);
    for (int i = 0; i < 50; ++i) {
        ParentalGateChallenge task = ParentalGateChallenge::draw();
        EXPECT_LE(passChanceOfRandomTaps(task), 1e-4 * (1 + 1e-9));
    }
}

TEST(ParentalGateChallengeTest, EachDrawIsFreshAndFollowsTheSeed) {
    mz::Random::shared().seed(42);
    std::vector<ParentalGateChallenge> first;
    for (int i = 0; i < 200; ++i) first.push_back(ParentalGateChallenge::draw());
    std::set<std::array<int, 4>> sequences;
    std::set<std::array<int, 10>> pads;
    for (const auto& c : first) {
        // The pad holds each digit once; the sequence four different digits.
        std::array<int, 10> sorted = c.pad();
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::array<int, 10>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        std::set<int> digits(c.sequence().begin(), c.sequence().end());
        EXPECT_EQ(digits.size(), 4u);
        for (int d : c.sequence()) EXPECT_TRUE(d >= 0 && d <= 9);
        sequences.insert(c.sequence());
        pads.insert(c.pad());
    }
    // 5040 possible sequences: 200 draws with hardly any repeat, and every pad another.
    EXPECT_GT(sequences.size(), 180u);
    EXPECT_EQ(pads.size(), 200u);
    // Consecutive draws differ.
    for (std::size_t i = 1; i < first.size(); ++i)
        EXPECT_TRUE(first[i].sequence() != first[i - 1].sequence() || first[i].pad() != first[i - 1].pad());
    // The same seed gives the same draws again.
    mz::Random::shared().seed(42);
    for (const auto& c : first) {
        ParentalGateChallenge again = ParentalGateChallenge::draw();
        EXPECT_EQ(again.sequence(), c.sequence());
        EXPECT_EQ(again.pad(), c.pad());
    }
}

// ---- the scene

class ParentalGateTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        PlayRecord::setEnabledForTesting(true);
        if (resourcesRoot().empty()) GTEST_SKIP() << "the generated Resources tree is not built";
        StringTranslator::updateST();
        ParentalGate::forgetFailureForTesting();
    }
    void TearDown() override {
        ParentalGate::forgetFailureForTesting();
        global_language = 0;
        StringTranslator::updateST();
        PlayRecord::setEnabledForTesting(MAZEGAME_PARENTS_CORNER != 0);
        GameFixture::TearDown();
    }

    // A screen is the first child of its scene. The result is null when no scene runs or the scene
    // is empty, so callers check it or pass it to a dynamic_cast, which keeps null as null.
    mz::Node* runningLayer() {
        mz::Scene* s = mz::Director::shared().getRunningScene();
        return s && s->getChildrenCount() ? s->getChildren().front() : nullptr;
    }
    // Comparing class names tells which screen is up without a cast; an empty string stands for no
    // screen at all.
    std::string runningClass() {
        mz::Node* n = runningLayer();
        return n ? n->className() : "";
    }
    // Null here means that another screen has taken over, which is how the tests see that a gate
    // has closed.
    ParentalGate* runningGate() { return dynamic_cast<ParentalGate*>(runningLayer()); }

    ParentalGate* open(ParentalGate::Purpose purpose) {
        auto scene = ParentalGate::scene(purpose);
        EXPECT_TRUE(scene);
        if (!scene) return nullptr;
        run(scene.get());
        frames(1);
        return runningGate();
    }
    static mz::Vec2 centreOf(mz::Node* n) {
        mz::Size s = n->getContentSize();
        return n->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    void tapDigit(ParentalGate* gate, int digit) {
        mz::MenuItem* key = gate->digitButton(digit);
        ASSERT_NE(key, nullptr) << digit;
        tap(centreOf(key));
    }
    // The right sequence on the gate's pad, the way a grown-up taps it.
    void pass(ParentalGate* gate) {
        const auto seq = gate->challenge().sequence();
        for (int d : seq) tapDigit(gate, d);
        frames(1);
    }
    int wrongDigit(ParentalGate* gate) {
        const auto& seq = gate->challenge().sequence();
        for (int d = 0; d < 10; ++d)
            if (std::find(seq.begin(), seq.end(), d) == seq.end()) return d;
        return -1;
    }
    // Host calls other than the title's advertisement and the language question.
    std::vector<gametest::HostCall> asked() const {
        std::vector<gametest::HostCall> out;
        for (const auto& c : hostCalls)
            if (c.method == "openURL" || c.method == "sendEmail") out.push_back(c);
        return out;
    }
};

TEST_F(ParentalGateTest, LooksLikeItsTaskAndFitsAFinger) {
    ParentalGate* gate = open(ParentalGate::Purpose::ParentsCorner);
    ASSERT_NE(gate, nullptr);
    const auto& seq = gate->challenge().sequence();
    std::string text = gate->instructionLabel()->getString();
    auto word = [](int digit) {
        return StringTranslator::dataForKey("PARENTS_NUMBER_" + std::to_string(digit));
    };
    EXPECT_EQ(text, "Tap the numbers " + word(seq[0]) + ", " + word(seq[1]) + ", " + word(seq[2]) + ", " +
                        word(seq[3]) + " in order");
    // No digit is written as a digit in the instruction.
    EXPECT_EQ(text.find_first_of("0123456789"), std::string::npos) << text;
    // Ten keys, one per digit, each at least 44 points wide and high, none overlapping.
    std::vector<mz::Rect> boxes;
    for (int d = 0; d < 10; ++d) {
        mz::MenuItem* key = gate->digitButton(d);
        ASSERT_NE(key, nullptr);
        EXPECT_GE(key->getContentSize().width, 44);
        EXPECT_GE(key->getContentSize().height, 44);
        mz::Rect box = key->boundingBox();
        for (const mz::Rect& other : boxes) EXPECT_FALSE(box.intersectsRect(other)) << d;
        boxes.push_back(box);
        EXPECT_TRUE(mz::Rect(0, 0, 568, 320).containsPoint(centreOf(key)));
    }
    EXPECT_GE(gate->backButton()->getContentSize().width, 44);
    EXPECT_FALSE(gate->wrongLabel()->isVisible());
}

TEST_F(ParentalGateTest, RightSequenceOpensTheCorner) {
    ParentalGate* gate = open(ParentalGate::Purpose::ParentsCorner);
    ASSERT_NE(gate, nullptr);
    pass(gate);
    EXPECT_EQ(runningClass(), "ParentsCorner");
    // This purpose changes only the screen: even a passed gate asks nothing of the host here.
    EXPECT_TRUE(asked().empty());
}

TEST_F(ParentalGateTest, AWrongKeyClosesAndTheNextGateWaits) {
    ParentalGate* gate = open(ParentalGate::Purpose::ParentsCorner);
    ASSERT_NE(gate, nullptr);
    const auto seq = gate->challenge().sequence();
    EXPECT_EQ(gate->waitSeconds(), 0);
    EXPECT_FALSE(gate->wrongLabel()->isVisible());
    tapDigit(gate, seq[0]);
    tapDigit(gate, seq[1]);
    EXPECT_EQ(gate->challenge().rightSoFar(), 2);
    tapDigit(gate, seq[3]);  // right digit, wrong step
    frames(1);
    EXPECT_EQ(runningClass(), "TitleScreen");
    EXPECT_TRUE(asked().empty());

    // Opened again at once: a new task whose keys are dimmed and deaf for the wait, with the
    // line that says why; the right taps during it count for nothing.
    advance(1);
    gate = open(ParentalGate::Purpose::ParentsCorner);
    ASSERT_NE(gate, nullptr);
    EXPECT_GT(gate->waitSeconds(), ParentalGate::kReopenWaitSeconds - 1.2);
    EXPECT_TRUE(gate->wrongLabel()->isVisible());
    EXPECT_LT(gate->digitButton(0)->getDisplayedOpacity(), 128);
    for (int d : gate->challenge().sequence()) tapDigit(gate, d);
    frames(1);
    EXPECT_EQ(runningGate(), gate);
    EXPECT_EQ(gate->challenge().rightSoFar(), 0);
    advance(static_cast<float>(ParentalGate::kReopenWaitSeconds));
    EXPECT_EQ(gate->waitSeconds(), 0);
    EXPECT_FALSE(gate->wrongLabel()->isVisible());
    EXPECT_EQ(gate->digitButton(0)->getDisplayedOpacity(), 255);
    pass(gate);
    EXPECT_EQ(runningClass(), "ParentsCorner");

    // Long after a wrong key the gate opens without a wait.
    gate = open(ParentalGate::Purpose::ParentsCorner);
    ASSERT_NE(gate, nullptr);
    tapDigit(gate, wrongDigit(gate));
    frames(1);
    advance(static_cast<float>(ParentalGate::kReopenWaitSeconds) + 0.5f);
    gate = open(ParentalGate::Purpose::ParentsCorner);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->waitSeconds(), 0);
    EXPECT_FALSE(gate->wrongLabel()->isVisible());
}

// A child mashing the real gate: every opening as the title's parent button opens it, taps at
// random points of the pad's keys (the worst case: no tap lost on the panel or the back arrow)
// until the gate is gone. At most one opening in 10,000 may pass: among 3,000 openings
// (MAZEGAME_GATE_OPENINGS sets another number) more than 3 passes fail this test, which gates of
// 1 in 334 (three numbers, three wrong taps allowed) fail almost always.
TEST_F(ParentalGateTest, MashingPassesAtMostOneOpeningInTenThousand) {
    int openings = 3000;
    if (const char* env = std::getenv("MAZEGAME_GATE_OPENINGS")) openings = std::max(1, std::atoi(env));
    std::mt19937 child(20270103);
    int passes = 0, taps = 0;
    for (int i = 0; i < openings; ++i) {
        // The wait after a wrong key has its own test; here each opening starts once the keys
        // answer, as it would after the child sat out the wait.
        ParentalGate::forgetFailureForTesting();
        ParentalGate::ask(ParentalGate::Purpose::ParentsCorner);
        frames(1);
        ParentalGate* gate = runningGate();
        ASSERT_NE(gate, nullptr) << "opening " << i;
        ASSERT_EQ(gate->waitSeconds(), 0);
        while (runningGate() == gate && !gate->isClosed()) {
            mz::MenuItem* key = gate->digitButton(std::uniform_int_distribution<int>(0, 9)(child));
            ASSERT_NE(key, nullptr);
            mz::Size size = key->getContentSize();
            std::uniform_real_distribution<float> x(0.05f * size.width, 0.95f * size.width);
            std::uniform_real_distribution<float> y(0.05f * size.height, 0.95f * size.height);
            tap(key->convertToWorldSpace({x(child), y(child)}));
            ++taps;
            ASSERT_LE(taps, 4 * (i + 1)) << "a gate took more than four taps";
        }
        frames(1);
        if (runningClass() == "ParentsCorner")
            ++passes;
        else
            ASSERT_EQ(runningClass(), "TitleScreen");
    }
    std::printf("parental gate: %d of %d mashed openings passed (%d taps)\n", passes, openings, taps);
    // 1 in 10,000 gives 0.3 passes in 3,000 openings (10 in 100,000); the slack keeps a gate
    // of exactly those odds passing and one of 1 in 5,000 failing at larger counts.
    EXPECT_LE(passes, 3 + openings * 3 / 20000);
}

TEST_F(ParentalGateTest, TwentySecondsWithoutATapClose) {
    ParentalGate* gate = open(ParentalGate::Purpose::ParentsCorner);
    ASSERT_NE(gate, nullptr);
    // Half a second short of the limit, so a gate that closes early is caught.
    advance(19.5f);
    EXPECT_EQ(runningGate(), gate);
    // A tap (a right key, or anywhere) starts the twenty seconds again.
    tapDigit(gate, gate->challenge().sequence()[0]);
    advance(15);
    tap({540, 20});
    // By now 30 seconds have passed since the digit was tapped. The gate is open only because the
    // tap in between, which hit a bare point of the screen, restarted the count.
    advance(15);
    EXPECT_EQ(runningGate(), gate);
    // 15 + 5.5 = 20.5 seconds since the last tap, just over the limit.
    advance(5.5f);
    EXPECT_EQ(runningClass(), "TitleScreen");
    EXPECT_TRUE(asked().empty());
}

TEST_F(ParentalGateTest, BackButtonLeadsBackWhereItWasOpened) {
    struct Case {
        ParentalGate::Purpose purpose;
        const char* back;
    };
    // The way back depends on the purpose alone: these gates are opened directly, with no title or
    // settings screen run before them.
    for (const Case& c : {Case{ParentalGate::Purpose::ParentsCorner, "TitleScreen"},
                          Case{ParentalGate::Purpose::MoreApps, "TitleScreen"},
                          Case{ParentalGate::Purpose::FeedbackMail, "SettingScene"}}) {
        SCOPED_TRACE(c.back);
        ParentalGate* gate = open(c.purpose);
        ASSERT_NE(gate, nullptr);
        tap(centreOf(gate->backButton()));
        frames(1);
        EXPECT_EQ(runningClass(), c.back);
    }
    // Checked once after the loop: the calls are not cleared between the cases, so this covers all
    // three.
    EXPECT_TRUE(asked().empty());
}

TEST_F(ParentalGateTest, EveryOpeningDrawsANewTask) {
    std::set<std::pair<std::array<int, 4>, std::array<int, 10>>> seen;
    for (int i = 0; i < 6; ++i) {
        ParentalGate* gate = open(ParentalGate::Purpose::ParentsCorner);
        ASSERT_NE(gate, nullptr);
        seen.insert({gate->challenge().sequence(), gate->challenge().pad()});
        // The pad on screen is the task's pad, key by key.
        for (int k = 0; k < 10; ++k) EXPECT_NE(gate->digitButton(gate->challenge().pad()[k]), nullptr);
    }
    EXPECT_EQ(seen.size(), 6u);
}

// The three buttons behind the gate: pressing one opens the gate and asks nothing of the host;
// failing the gate asks nothing either; passing it makes exactly the button's call.
TEST_F(ParentalGateTest, TheHostIsAskedOnlyAfterTheGate) {
    struct EntryPoint {
        const char* name;
        std::function<void()> press;
        const char* after;  // class running once passed
        const char* call;   // expected host call, or null
        std::function<std::string()> argument;
    };
    auto startTitle = [this] {
        auto scene = TitleScreen::scene();
        run(scene.get());
        frames(1);
        return dynamic_cast<TitleScreen*>(runningLayer());
    };
    const std::vector<EntryPoint> entries = {
        {"title parent button",
         [&] {
             TitleScreen* t = startTitle();
             ASSERT_NE(t, nullptr);
             EXPECT_TRUE(t->getParentButton()->isVisible());
             tap(centreOf(t->getParentButton()));
         },
         "ParentsCorner", nullptr, [] { return std::string(); }},
        {"title more apps",
         [&] {
             TitleScreen* t = startTitle();
             ASSERT_NE(t, nullptr);
             tap(centreOf(t->getMoreAppsButton()));
         },
         "TitleScreen", "openURL", [] { return TitleScreen::moreAppsURL(); }},
        {"settings feedback mail",
         [&] {
             auto scene = SettingScene::scene(SettingScene::kMainPanel);
             run(scene.get());
             frames(1);
             auto* s = dynamic_cast<SettingScene*>(runningLayer());
             ASSERT_NE(s, nullptr);
             tap(centreOf(s->menu()->getChildren().back()));
         },
         "SettingScene", "sendEmail",
         [] { return StringTranslator::dataForKey("FEEDBACK_EMAIL_SUBJECT_FREE"); }},
    };
    for (const EntryPoint& e : entries) {
        SCOPED_TRACE(e.name);
        // Failing: a wrong key.
        hostCalls.clear();
        e.press();
        frames(1);
        ParentalGate* gate = runningGate();
        ASSERT_NE(gate, nullptr);
        tapDigit(gate, wrongDigit(gate));
        frames(1);
        EXPECT_NE(runningClass(), "ParentalGate");
        EXPECT_TRUE(asked().empty());
        // Leaving it alone.
        e.press();
        frames(1);
        ASSERT_NE(runningGate(), nullptr);
        advance(21);
        EXPECT_NE(runningClass(), "ParentalGate");
        EXPECT_TRUE(asked().empty());
        // Passing: one right step short asks nothing, the last one makes the call.
        e.press();
        frames(1);
        gate = runningGate();
        ASSERT_NE(gate, nullptr);
        const auto seq = gate->challenge().sequence();
        tapDigit(gate, seq[0]);
        tapDigit(gate, seq[1]);
        tapDigit(gate, seq[2]);
        EXPECT_TRUE(asked().empty());
        tapDigit(gate, seq[3]);
        frames(1);
        EXPECT_EQ(runningClass(), e.after);
        auto calls = asked();
        if (!e.call) {
            EXPECT_TRUE(calls.empty());
        } else {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].method, e.call);
            EXPECT_EQ(calls[0].args.at(0), e.argument());
        }
    }
}

// Without the parents' corner the buttons do what they always did.
TEST_F(ParentalGateTest, WithoutTheCornerTheButtonsCallTheHostAtOnce) {
    // The switch goes off before the title is built, so the whole screen is made without the
    // corner.
    PlayRecord::setEnabledForTesting(false);
    auto scene = TitleScreen::scene();
    run(scene.get());
    frames(1);
    auto* t = dynamic_cast<TitleScreen*>(runningLayer());
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->getParentButton()->isVisible());
    // A fixed point, x = 568 / 6 or about 94.7, is tapped in place of the button's centre. Neither
    // this tap nor the direct call may leave the title or ask the host.
    tap({568.0f / 6, 278});
    t->forParentSelected(nullptr);  // even when reached, it does nothing
    frames(1);
    EXPECT_EQ(runningLayer(), t);
    EXPECT_TRUE(asked().empty());
    tap(centreOf(t->getMoreAppsButton()));
    // This test runs no frame between the tap and the check: without the gate the call is made
    // within the tap itself.
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_EQ(asked()[0].method, "openURL");
    EXPECT_EQ(runningLayer(), t);

    // Cleared so that the count of one below is the mail's alone.
    hostCalls.clear();
    auto settings = SettingScene::scene(SettingScene::kMainPanel);
    run(settings.get());
    frames(1);
    auto* s = dynamic_cast<SettingScene*>(runningLayer());
    ASSERT_NE(s, nullptr);
    tap(centreOf(s->menu()->getChildren().back()));
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_EQ(asked()[0].method, "sendEmail");
    EXPECT_EQ(runningLayer(), s);
}

// With and without the corner the title is the same tree, but for the parent button's visibility.
TEST_F(ParentalGateTest, TheTitleTreeDiffersOnlyInTheParentButton) {
    // The parent button is passed in so that only its visibility is left out; its class, tag and
    // position are still compared.
    auto describe = [](mz::Node* root, mz::Node* parentButton) {
        std::vector<std::string> lines;
        // A std::function, as the lambda has to call itself for the children. It holds its
        // surroundings by reference and is used only while describe runs.
        std::function<void(mz::Node*, int)> walk = [&](mz::Node* n, int depth) {
            // Positions only of the buttons: the stripe and the car move from the first frame on.
            std::ostringstream line;
            // The depth becomes leading spaces, so a node that moved under another parent changes
            // its line even if class and tag stay the same.
            line << std::string(static_cast<std::size_t>(depth), ' ') << n->className() << ' ' << n->getTag();
            if (dynamic_cast<mz::MenuItem*>(n)) line << ' ' << n->getPositionX() << ',' << n->getPositionY();
            if (n != parentButton) line << (n->isVisible() ? " shown" : " hidden");
            lines.push_back(line.str());
            for (mz::Node* c : n->getChildren()) walk(c, depth + 1);
        };
        walk(root, 0);
        return lines;
    };
    // Index 0 is the title without the corner, index 1 the one with it.
    std::vector<std::string> trees[2];
    bool visible[2] = {};
    for (int on = 0; on < 2; ++on) {
        PlayRecord::setEnabledForTesting(on != 0);
        auto scene = TitleScreen::scene();
        run(scene.get());
        frames(1);
        auto* t = dynamic_cast<TitleScreen*>(runningLayer());
        ASSERT_NE(t, nullptr);
        // The tree is turned into text at once, because the next round puts another title in place
        // of this one.
        trees[on] = describe(t, t->getParentButton());
        visible[on] = t->getParentButton()->isVisible();
    }
    EXPECT_EQ(trees[0], trees[1]);
    EXPECT_FALSE(visible[0]);
    EXPECT_TRUE(visible[1]);
}

// The gate's words in all 22 languages: every table has them, with the numbers' places kept,
// the numbers spelt out in ten different words, and each language its own text.
TEST_F(ParentalGateTest, InstructionIsWrittenInEveryLanguage) {
    const ParentalGateChallenge task({7, 2, 5, 1}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    std::set<std::string> instructions;
    for (int i = 0; i < kLanguageCount; ++i) {
        SCOPED_TRACE(getLanguageInitial(i));
        global_language = i;
        StringTranslator::updateST();
        std::set<std::string> words;
        for (int d = 0; d < 10; ++d) {
            std::string w = StringTranslator::dataForKey("PARENTS_NUMBER_" + std::to_string(d));
            EXPECT_NE(w, "PARENTS_NUMBER_" + std::to_string(d));
            EXPECT_EQ(w.find_first_of("0123456789"), std::string::npos) << w;
            words.insert(w);
        }
        EXPECT_EQ(words.size(), 10u);
        std::string text = ParentalGate::instructionFor(task);
        EXPECT_EQ(text.find('{'), std::string::npos) << text;
        std::size_t seven = text.find(StringTranslator::dataForKey("PARENTS_NUMBER_7"));
        std::size_t two = text.find(StringTranslator::dataForKey("PARENTS_NUMBER_2"));
        std::size_t five = text.find(StringTranslator::dataForKey("PARENTS_NUMBER_5"));
        std::size_t one = text.find(StringTranslator::dataForKey("PARENTS_NUMBER_1"), five);
        ASSERT_NE(seven, std::string::npos) << text;
        ASSERT_NE(two, std::string::npos) << text;
        ASSERT_NE(five, std::string::npos) << text;
        ASSERT_NE(one, std::string::npos) << text;
        EXPECT_LT(seven, two) << text;
        EXPECT_LT(two, five) << text;
        EXPECT_LT(five, one) << text;
        instructions.insert(text);
        for (const char* key : {"PARENTS_GATE_TITLE", "PARENTS_GATE_WRONG"})
            EXPECT_NE(StringTranslator::dataForKey(key), key);
    }
    EXPECT_EQ(instructions.size(), static_cast<std::size_t>(kLanguageCount));
}

// The headless host's `scene ParentalGate KEY` and `scene ParentsCorner PANEL`.
TEST_F(ParentalGateTest, BothScenesAreRegisteredByName) {
    struct Case {
        const char* cls;
        const char* key;
        // The check may be handed a null layer; the cast keeps it null and the result is then
        // false.
        std::function<bool(mz::Node*)> check;
    };
    // The empty key stands for the default: the gate to the corner in one scene, the main panel in
    // the other.
    const Case cases[] = {
        {"ParentalGate", "mail",
         [](mz::Node* n) {
             auto* g = dynamic_cast<ParentalGate*>(n);
             return g && g->purpose() == ParentalGate::Purpose::FeedbackMail;
         }},
        {"ParentalGate", "apps",
         [](mz::Node* n) {
             auto* g = dynamic_cast<ParentalGate*>(n);
             return g && g->purpose() == ParentalGate::Purpose::MoreApps;
         }},
        {"ParentalGate", "",
         [](mz::Node* n) {
             auto* g = dynamic_cast<ParentalGate*>(n);
             return g && g->purpose() == ParentalGate::Purpose::ParentsCorner;
         }},
        {"ParentsCorner", "1",
         [](mz::Node* n) {
             auto* c = dynamic_cast<ParentsCorner*>(n);
             return c && c->panel() == ParentsCorner::kLanguagePanel;
         }},
        {"ParentsCorner", "",
         [](mz::Node* n) {
             auto* c = dynamic_cast<ParentsCorner*>(n);
             return c && c->panel() == ParentsCorner::kMainPanel;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.key);
        // Asked first, so that an unregistered name is told apart from a scene that could not be
        // made.
        ASSERT_TRUE(SceneRegistry::has(c.cls));
        auto scene = SceneRegistry::create(c.cls, c.key);
        ASSERT_TRUE(scene);
        run(scene.get());
        frames(1);
        EXPECT_TRUE(c.check(runningLayer()));
    }
}

}  // namespace
