// The parental gate: its task (right order opens, wrong taps count and start over, the third
// closes), the idle close on the simulated clock, a fresh seeded task each time, the words of
// the instruction in every language, and the three buttons behind it, whose host call happens
// only once the gate is passed.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/app/GameResources.h"
#include "Classes/app/PlayRecord.h"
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
    // The pad is out of order so that digits and key positions can't be mixed up. Position 7 holds
    // 6, so if tap() took a position, the first tap of 7 would already be wrong.
    const std::array<int, 10> pad{3, 1, 4, 0, 5, 9, 2, 6, 8, 7};
    struct Case {
        const char* name;
        std::vector<int> taps;
        std::vector<Step> steps;
        // Both are read after the last tap: right falls back to 0 on a wrong tap, while wrong
        // keeps growing until the gate is passed or failed.
        int right, wrong;
        bool passed, failed;
    };
    // In the case of wrong taps adding up, 7 is right, 1 is the first wrong tap, 7 and 2 are right
    // again from the start, 1 is the second wrong tap and 0 the third, which fails. The three need
    // not come in a row.
    const Case cases[] = {
        {"right order opens", {7, 2, 5}, {Step::Right, Step::Right, Step::Passed}, 3, 0, true, false},
        {"a wrong tap starts over", {7, 2, 4}, {Step::Right, Step::Right, Step::Wrong}, 0, 1, false, false},
        {"after a wrong tap the whole sequence again",
         {7, 9, 7, 2, 5},
         {Step::Right, Step::Wrong, Step::Right, Step::Right, Step::Passed},
         3,
         1,
         true,
         false},
        {"the order matters", {2, 7, 5}, {Step::Wrong, Step::Right, Step::Wrong}, 0, 2, false, false},
        {"a repeated right digit is wrong", {7, 7}, {Step::Right, Step::Wrong}, 0, 1, false, false},
        {"third wrong tap fails", {1, 1, 1}, {Step::Wrong, Step::Wrong, Step::Failed}, 0, 3, false, true},
        {"wrong taps add up across tries",
         {7, 1, 7, 2, 1, 0},
         {Step::Right, Step::Wrong, Step::Right, Step::Right, Step::Wrong, Step::Failed},
         0,
         3,
         false,
         true},
        {"nothing changes after passing",
         {7, 2, 5, 1, 1, 1},
         {Step::Right, Step::Right, Step::Passed, Step::Passed, Step::Passed, Step::Passed},
         3,
         0,
         true,
         false},
        {"nothing changes after failing",
         {0, 0, 0, 7, 2, 5},
         {Step::Wrong, Step::Wrong, Step::Failed, Step::Failed, Step::Failed, Step::Failed},
         0,
         3,
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own gate, since a passed or failed one answers further taps with the
        // same final step.
        ParentalGateChallenge gate({7, 2, 5}, pad);
        std::vector<Step> steps;
        for (int d : c.taps) steps.push_back(gate.tap(d));
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(gate.rightSoFar(), c.right);
        EXPECT_EQ(gate.wrongTaps(), c.wrong);
        // Cases that stop midway expect both flags to be false: the gate is then still open for
        // taps.
        EXPECT_EQ(gate.passed(), c.passed);
        EXPECT_EQ(gate.failed(), c.failed);
    }
}

TEST(ParentalGateChallengeTest, EachDrawIsFreshAndFollowsTheSeed) {
    // A fixed seed makes the counts below the same on each run, and lets the end of the test
    // replay the draws.
    mz::Random::shared().seed(42);
    std::vector<ParentalGateChallenge> first;
    // The draws are kept in order because the replay compares them one by one.
    for (int i = 0; i < 200; ++i) first.push_back(ParentalGateChallenge::draw());
    std::set<std::array<int, 3>> sequences;
    std::set<std::array<int, 10>> pads;
    for (const auto& c : first) {
        // The pad holds each digit once; the sequence three different digits.
        std::array<int, 10> sorted = c.pad();
        // Comparing the sorted copy with 0 to 9 finds a missing digit and a doubled one in a
        // single check.
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::array<int, 10>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        // A set drops repeats, so a size of 3 means three different digits.
        std::set<int> digits(c.sequence().begin(), c.sequence().end());
        EXPECT_EQ(digits.size(), 3u);
        for (int d : c.sequence()) EXPECT_TRUE(d >= 0 && d <= 9);
        // Sequences may repeat: with 10 * 9 * 8 = 720 of them, 200 even draws give about 175
        // different ones, so the bound of 150 leaves room for chance.
        sequences.insert(c.sequence());
        pads.insert(c.pad());
    }
    // 720 possible sequences: 200 draws with hardly any repeat, and every pad another.
    EXPECT_GT(sequences.size(), 150u);
    // There are 10! = 3,628,800 orders of the pad, so even one repeat within 200 draws would be a
    // strong sign of a poor shuffle.
    EXPECT_EQ(pads.size(), 200u);
    // Consecutive draws differ.
    for (std::size_t i = 1; i < first.size(); ++i)
        EXPECT_TRUE(first[i].sequence() != first[i - 1].sequence() || first[i].pad() != first[i - 1].pad());
    // The same seed gives the same draws again.
    mz::Random::shared().seed(42);
    // Draws take their numbers from the shared generator one after another, so the replay must run
    // in the same order, with no other use of the generator in between.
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
        // The corner is switched on whatever the build says, and before any scene is made. A skip
        // further down still leads to TearDown, which puts the switch back.
        PlayRecord::setEnabledForTesting(true);
        if (resourcesRoot().empty()) GTEST_SKIP() << "the generated Resources tree is not built";
        StringTranslator::updateST();
    }
    // The language and the switch are global state. The language test ends on the last language,
    // so both are restored here before the base class takes down the rest.
    void TearDown() override {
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

    // The gate comes back as a bare pointer while the local scene handle ends here, so it is good
    // only as long as its scene is the one in use. Fetch a new one after each change of screen.
    ParentalGate* open(ParentalGate::Purpose purpose) {
        auto scene = ParentalGate::scene(purpose);
        EXPECT_TRUE(scene);
        // ASSERT macros return without a value and can't be used in a function that returns a
        // pointer, hence the EXPECT with a return of its own.
        if (!scene) return nullptr;
        run(scene.get());
        // One frame lets the director make the scene the running one before it is asked for it.
        frames(1);
        return runningGate();
    }
    // The middle is worked out in the node's own space, half its width and height, and then turned
    // into the world point that tap() needs, so it holds for nested nodes too.
    static mz::Vec2 centreOf(mz::Node* n) {
        mz::Size s = n->getContentSize();
        return n->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    void tapDigit(ParentalGate* gate, int digit) {
        // The key is looked up by its digit, since its place on the pad changes with each task.
        mz::MenuItem* key = gate->digitButton(digit);
        // In a helper ASSERT leaves only the helper: the test is marked as failed but goes on with
        // its next line.
        ASSERT_NE(key, nullptr) << digit;
        tap(centreOf(key));
    }
    // The right sequence on the gate's pad, the way a grown-up taps it.
    void pass(ParentalGate* gate) {
        // The sequence is copied because the last tap leads away from the gate, and a reference
        // into it might not live that long.
        std::array<int, 3> seq = gate->challenge().sequence();
        for (int d : seq) tapDigit(gate, d);
        frames(1);
    }
    // The digit found is in no place of the sequence and so is wrong at every step. Three digits
    // can't cover 0, 1, 2 and 3, so the search ends by 3: the sequence 7, 2, 5 gives 0, and 0, 1,
    // 2 gives 3.
    int wrongDigit(ParentalGate* gate) {
        const auto& seq = gate->challenge().sequence();
        for (int d = 0; d < 10; ++d)
            if (std::find(seq.begin(), seq.end(), d) == seq.end()) return d;
        return -1;
    }
    // Host calls other than the title's advertisement and the language question.
    std::vector<gametest::HostCall> asked() const {
        std::vector<gametest::HostCall> out;
        // The order of the calls is kept, so tests can read the first entry as the first call.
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
    EXPECT_EQ(text,
              "Tap the numbers " + StringTranslator::dataForKey("PARENTS_NUMBER_" + std::to_string(seq[0])) +
                  ", " + StringTranslator::dataForKey("PARENTS_NUMBER_" + std::to_string(seq[1])) + ", " +
                  StringTranslator::dataForKey("PARENTS_NUMBER_" + std::to_string(seq[2])) + " in order");
    // No digit is written as a digit in the instruction.
    EXPECT_EQ(text.find_first_of("0123456789"), std::string::npos) << text;
    // Ten keys, one per digit, each at least 44 points wide and high, none overlapping.
    std::vector<mz::Rect> boxes;
    // Each new box is compared with those before it, which covers all 45 pairs of the ten keys
    // once.
    for (int d = 0; d < 10; ++d) {
        mz::MenuItem* key = gate->digitButton(d);
        ASSERT_NE(key, nullptr);
        EXPECT_GE(key->getContentSize().width, 44);
        EXPECT_GE(key->getContentSize().height, 44);
        mz::Rect box = key->boundingBox();
        for (const mz::Rect& other : boxes) EXPECT_FALSE(box.intersectsRect(other)) << d;
        boxes.push_back(box);
        // Only the centre has to lie within the 568 by 320 points of the screen, in world
        // coordinates.
        EXPECT_TRUE(mz::Rect(0, 0, 568, 320).containsPoint(centreOf(key)));
    }
    EXPECT_GE(gate->backButton()->getContentSize().width, 44);
    // The message for a wrong tap must be hidden until there has been one.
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

TEST_F(ParentalGateTest, WrongTapsCountAndTheThirdCloses) {
    ParentalGate* gate = open(ParentalGate::Purpose::ParentsCorner);
    ASSERT_NE(gate, nullptr);
    // A copy, as the sequence is used across taps that change the gate's state.
    const auto seq = gate->challenge().sequence();
    int wrong = wrongDigit(gate);

    tapDigit(gate, seq[0]);
    EXPECT_EQ(gate->challenge().rightSoFar(), 1);
    tapDigit(gate, wrong);
    EXPECT_EQ(gate->challenge().wrongTaps(), 1);
    EXPECT_EQ(gate->challenge().rightSoFar(), 0) << "a wrong tap starts the sequence over";
    // The message comes up at once, with no frame run in between by this test, and the next right
    // tap takes it away again.
    EXPECT_TRUE(gate->wrongLabel()->isVisible());
    tapDigit(gate, seq[0]);
    EXPECT_FALSE(gate->wrongLabel()->isVisible());
    tapDigit(gate, seq[2]);  // right digit, wrong step
    EXPECT_EQ(gate->challenge().wrongTaps(), 2);
    frames(1);
    // Comparing the pointers shows that it is still the same gate with its two wrong taps, and not
    // a new one opened in its place.
    EXPECT_EQ(runningGate(), gate);
    // This is the third wrong tap, so the gate closes; from here on only the running class is
    // asked for, not the gate.
    tapDigit(gate, wrong);
    frames(1);
    EXPECT_EQ(runningClass(), "TitleScreen");
    EXPECT_TRUE(asked().empty());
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
    // Two openings count as the same only if both sequence and pad agree.
    std::set<std::pair<std::array<int, 3>, std::array<int, 10>>> seen;
    for (int i = 0; i < 6; ++i) {
        ParentalGate* gate = open(ParentalGate::Purpose::ParentsCorner);
        ASSERT_NE(gate, nullptr);
        seen.insert({gate->challenge().sequence(), gate->challenge().pad()});
        // The pad on screen is the task's pad, key by key.
        for (int k = 0; k < 10; ++k) EXPECT_NE(gate->digitButton(gate->challenge().pad()[k]), nullptr);
    }
    // With 720 * 3,628,800 possible tasks, two equal ones among six openings would point to a task
    // that is kept or reseeded.
    EXPECT_EQ(seen.size(), 6u);
}

// The three buttons behind the gate: pressing one opens the gate and asks nothing of the host;
// failing the gate asks nothing either; passing it makes exactly the button's call.
TEST_F(ParentalGateTest, TheHostIsAskedOnlyAfterTheGate) {
    // The press is a function because it is run three times per entry, each time from a newly
    // started screen. The argument is one too, so its text is looked up only when it is compared.
    struct EntryPoint {
        const char* name;
        std::function<void()> press;
        const char* after;  // class running once passed
        const char* call;   // expected host call, or null
        std::function<std::string()> argument;
    };
    // Yields null if the title did not come up; the presses check that before they touch the
    // button.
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
             // The mail button is found as the last child of the settings menu, so an item added
             // after it would make this tap hit the wrong one.
             tap(centreOf(s->menu()->getChildren().back()));
         },
         "SettingScene", "sendEmail",
         [] { return StringTranslator::dataForKey("FEEDBACK_EMAIL_SUBJECT_FREE"); }},
    };
    // Each entry goes through three rounds: failed, left alone and passed. The calls are cleared
    // only before the first, so the single call expected at the end is the only one in all three.
    for (const EntryPoint& e : entries) {
        SCOPED_TRACE(e.name);
        // Failing: three wrong taps.
        hostCalls.clear();
        e.press();
        frames(1);
        ParentalGate* gate = runningGate();
        ASSERT_NE(gate, nullptr);
        int wrong = wrongDigit(gate);
        // The same wrong digit three times over counts as three wrong taps.
        for (int i = 0; i < 3; ++i) tapDigit(gate, wrong);
        frames(1);
        EXPECT_NE(runningClass(), "ParentalGate");
        EXPECT_TRUE(asked().empty());
        // Leaving it alone.
        e.press();
        frames(1);
        ASSERT_NE(runningGate(), nullptr);
        // One second past the idle limit of twenty.
        advance(21);
        EXPECT_NE(runningClass(), "ParentalGate");
        EXPECT_TRUE(asked().empty());
        // Passing: one right step short asks nothing, the last one makes the call.
        e.press();
        frames(1);
        gate = runningGate();
        ASSERT_NE(gate, nullptr);
        // Copied, because the third tap closes the gate it comes from.
        const auto seq = gate->challenge().sequence();
        tapDigit(gate, seq[0]);
        tapDigit(gate, seq[1]);
        EXPECT_TRUE(asked().empty());
        tapDigit(gate, seq[2]);
        frames(1);
        EXPECT_EQ(runningClass(), e.after);
        auto calls = asked();
        if (!e.call) {
            EXPECT_TRUE(calls.empty());
        } else {
            // Exactly one call: a second one, made at the press or in an earlier round, would fail
            // here.
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].method, e.call);
            // The first argument is what the host is asked to open or, for the mail, its subject.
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
    // A fixed task makes the expected order known: seven, two, five.
    const ParentalGateChallenge task({7, 2, 5}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    std::set<std::string> instructions;
    for (int i = 0; i < kLanguageCount; ++i) {
        SCOPED_TRACE(getLanguageInitial(i));
        global_language = i;
        // The tables must be loaded again after the language index changes, or the lookups below
        // would still see the language before.
        StringTranslator::updateST();
        std::set<std::string> words;
        for (int d = 0; d < 10; ++d) {
            std::string w = StringTranslator::dataForKey("PARENTS_NUMBER_" + std::to_string(d));
            // A lookup that gives back its own key is taken to mean that the table has no such
            // entry.
            EXPECT_NE(w, "PARENTS_NUMBER_" + std::to_string(d));
            EXPECT_EQ(w.find_first_of("0123456789"), std::string::npos) << w;
            words.insert(w);
        }
        EXPECT_EQ(words.size(), 10u);
        std::string text = ParentalGate::instructionFor(task);
        // A brace left in the text would mean that a number's place was not filled.
        EXPECT_EQ(text.find('{'), std::string::npos) << text;
        std::size_t seven = text.find(StringTranslator::dataForKey("PARENTS_NUMBER_7"));
        std::size_t two = text.find(StringTranslator::dataForKey("PARENTS_NUMBER_2"));
        std::size_t five = text.find(StringTranslator::dataForKey("PARENTS_NUMBER_5"));
        // These checks must stop the test before the comparisons: npos is the largest value of its
        // type, so a missing five would pass as coming after two.
        ASSERT_NE(seven, std::string::npos) << text;
        ASSERT_NE(two, std::string::npos) << text;
        ASSERT_NE(five, std::string::npos) << text;
        EXPECT_LT(seven, two) << text;
        EXPECT_LT(two, five) << text;
        instructions.insert(text);
        for (const char* key : {"PARENTS_GATE_TITLE", "PARENTS_GATE_WRONG"})
            EXPECT_NE(StringTranslator::dataForKey(key), key);
    }
    // A set keeps equal texts once, so a language that shares its instruction with another makes
    // the count too small.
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
