/*
 * Puts a number task between a button and what it leads to. ask either calls the host directly or
 * puts a gate on stage; init then builds the text, dots and keys around a freshly drawn challenge.
 * Each key press goes through onDigit to the challenge, whose answer moves the dots on, passes the
 * gate or closes it, while tick counts down the wait and the idle time. pass and close both set
 * done_ first, so a gate is left only once. The time of the last wrong key is shared by all gates
 * and makes the next one wait.
 */
#include "Classes/screens/ParentalGate.h"

#include <cstdint>
#include <vector>

#include "Classes/app/HostCalls.h"
#include "Classes/app/Languages.h"
#include "Classes/app/PlayRecord.h"
#include "Classes/app/ResourcePaths.h"
#include "Classes/app/Settings.h"
#include "Classes/app/StringTranslator.h"
#include "Classes/framework/BackMenu.h"
#include "Classes/framework/SceneFactory.h"
#include "Classes/framework/SceneLinks.h"
#include "Classes/framework/SceneRegistry.h"
#include "Classes/screens/ParentsBackground.h"
#include "Classes/screens/ParentsCorner.h"
#include "Classes/screens/PlayTimeLimit.h"
#include "Classes/screens/RestScene.h"
#include "Classes/screens/TitleScreen.h"
#include "platform/app/HostServices.h"
#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemImage.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "platform/text/Label.h"

namespace {

constexpr const char* kFont = "Arial";
const mz::Color3B kHeadingColour{44, 79, 140};
const mz::Color3B kTextColour{58, 64, 84};
const mz::Color3B kWrongColour{206, 62, 62};

// The pad: two rows of five 52-point keys, 64 points apart, under the instruction.
constexpr int kPadColumns = 5;
// Five keys span four steps, so their centres lie at -128, -64, 0, 64 and 128 points from the
// middle; the second row is at 146 - 64 = 82.
constexpr float kKeyStep = 64;
constexpr float kPadTopY = 146;
constexpr float kDotStep = 26;
constexpr const char* kTickKey = "ParentalGate::tick";
constexpr std::uint8_t kWaitingKeyOpacity = 90;

struct PurposeInfo {
    ParentalGate::Purpose purpose;
    const char* key;
};
// Read in both directions by keyOf and purposeOf. The corner must stay first, because keyOf falls
// back to the first entry. A new purpose also needs a look at callHost, origin and pass.
const PurposeInfo kPurposes[] = {
    {ParentalGate::Purpose::ParentsCorner, "corner"},
    {ParentalGate::Purpose::MoreApps, "apps"},
    {ParentalGate::Purpose::FeedbackMail, "mail"},
    {ParentalGate::Purpose::EndRest, "rest"},
};

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, as that would match at every position.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The host call a purpose stands for.
void callHost(ParentalGate::Purpose purpose) {
    switch (purpose) {
        case ParentalGate::Purpose::MoreApps:
            openURL(TitleScreen::moreAppsURL());
            break;
        case ParentalGate::Purpose::FeedbackMail:
            // Only the subject comes from here; the host fills in the rest.
            sendEmail(StringTranslator::dataForKey("FEEDBACK_EMAIL_SUBJECT_FREE"));
            break;
        case ParentalGate::Purpose::ParentsCorner:
        // These two lead to scenes inside the app, so there is nothing to ask of the host.
        case ParentalGate::Purpose::EndRest:
            break;
    }
}

// Where the gate was opened from, and where closing it leads.
mz::RefPtr<mz::Scene> origin(ParentalGate::Purpose purpose) {
    // The answer follows from the purpose alone; the gate does not remember the scene it replaced.
    switch (purpose) {
        case ParentalGate::Purpose::FeedbackMail:
            return SceneLinks::settings(0);
        case ParentalGate::Purpose::EndRest:
            return RestScene::scene();
        default:
            return SceneLinks::title();
    }
}

// The width is fixed and the height left at 0. Gives null when the label cannot be made, and the
// callers then go on without that line.
mz::RefPtr<mz::Label> textLabel(const std::string& text, float size, const mz::Color3B& colour,
                                const mz::Vec2& position, float width) {
    auto label = mz::Label::create(text, kFont, size, {width, 0}, mz::TextHAlignment::Center);
    if (!label) return {};
    label->setColor(colour);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(position);
    return label;
}

}  // namespace

// One value for all gates, kept in memory only. The start value lies so far back that the first
// gate never waits.
double ParentalGate::failedAt_ = ParentalGate::kNoFailure;

const char* ParentalGate::keyOf(Purpose purpose) {
    for (const PurposeInfo& p : kPurposes)
        if (p.purpose == purpose) return p.key;
    return kPurposes[0].key;
}

// An unknown key ends at the corner, for which callHost does nothing.
ParentalGate::Purpose ParentalGate::purposeOf(const std::string& key) {
    for (const PurposeInfo& p : kPurposes)
        if (key == p.key) return p.purpose;
    return Purpose::ParentsCorner;
}

mz::RefPtr<ParentalGate> ParentalGate::create(Purpose purpose) {
    return SceneFactory::createLayer<ParentalGate>(purpose);
}

mz::RefPtr<mz::Scene> ParentalGate::scene(Purpose purpose) {
    return SceneFactory::sceneWith<ParentalGate>(purpose);
}

mz::RefPtr<ParentalGate> ParentalGate::createWithName(const std::string& key) {
    return SceneFactory::createLayerWithName<ParentalGate>(key);
}

mz::RefPtr<mz::Scene> ParentalGate::nodeWithSceneName(const std::string& key) {
    return SceneFactory::wrap(createWithName(key));
}

// A tap may have no visible effect: while the data is not ready nothing is queued, and the tap has
// to be repeated.
void ParentalGate::ask(Purpose purpose) {
    if (!PlayRecord::enabled()) {
        callHost(purpose);
        return;
    }
    // A browser may still be fetching the gate's pictures and fonts: the tap waits for them.
    if (!mz::HostServices::shared().dataReady(mz::HostServices::kSettingsPart)) return;
    // The gate is built completely before the running scene is replaced, so a failure leaves the
    // current scene on stage.
    mz::RefPtr<mz::Scene> gate = scene(purpose);
    if (!gate) {
        // Without its pictures the gate cannot be shown; what lies behind it stays closed.
        mz::log("ParentalGate: the gate could not be built; %s stays closed", keyOf(purpose));
        return;
    }
    mz::Director::shared().replaceScene(gate);
}

bool ParentalGate::initWithSceneName(const std::string& key) {
    return init(purposeOf(key));
}

// Only the layer itself, the background and the back button are required; a missing panel, label,
// dot or key is skipped and the gate is still built.
bool ParentalGate::init(Purpose purpose) {
    if (!mz::Layer::init()) return false;
    purpose_ = purpose;
    // The sprites below are looked up by frame name, so the sheet has to be registered first.
    mz::SpriteFrameCache::shared().addSpriteFramesWithFile(getTexturePath(kSheetFile));
    winSize_ = mz::Director::shared().getWinSize();
    const float W = winSize_.width, H = winSize_.height;
    if (!ParentsBackground::add(this, winSize_)) return false;
    if (auto panel = mz::Sprite::createWithSpriteFrameName("bg_parents_gate_panel.png")) {
        panel->setPosition({W * 0.5f, H * 0.47f});
        addChild(panel.get(), 0);
    }

    BackMenu::Parts back =
        BackMenu::add(this, "cmp_parents_back.png", "cmp_parents_back_pressed.png", {W * 0.08f, H * 0.9f},
                      mz::MenuItem::bind(this, &ParentalGate::onBackButton));
    if (!back) return false;
    backButton_ = back.button;

    if (auto heading = textLabel(StringTranslator::dataForKey("PARENTS_GATE_TITLE"), 20, kHeadingColour,
                                 {W * 0.5f, 279}, 360))
        addChild(heading.get(), 2);
    if (auto text = textLabel(instructionFor(challenge_), 16, kTextColour, {W * 0.5f, 238}, 370)) {
        instruction_ = text.get();
        addChild(instruction_, 2);
    }
    if (auto wrong = textLabel(StringTranslator::dataForKey("PARENTS_GATE_WRONG"), 13, kWrongColour,
                               {W * 0.5f, 30}, 380)) {
        wrongLabel_ = wrong.get();
        // Created hidden; showKeysAnswering decides further down whether it appears.
        wrongLabel_->setVisible(false);
        addChild(wrongLabel_, 2);
    }
    buildProgress();
    buildPad();
    // After a wrong key the keys wait; a clock that went back (a new run of the director) owes
    // no wait.
    const double now = mz::Director::shared().getTotalTime();
    // Example: with a wrong key at 100 s and a new gate at 102 s, 5 - 2 = 3 s of waiting remain.
    // From 105 s on there is no wait.
    if (now >= failedAt_ && now - failedAt_ < kReopenWaitSeconds)
        wait_ = kReopenWaitSeconds - (now - failedAt_);
    // Needs the pad and the label to exist, so it follows their construction.
    showKeysAnswering(wait_ <= 0);

    // A tap outside the keys counts as activity too (the keys' menu sees touches first).
    setTouchPriority(kTouchPriority);
    // Touches seen here are only noted and still reach other listeners.
    setSwallowsTouches(false);
    setTouchEnabled(true);
    schedule(kTickKey, [this](float dt) { tick(dt); });
    return true;
}

// Each placeholder is replaced by number, so a translation may put them in a different order or
// use one twice.
std::string ParentalGate::instructionFor(const ParentalGateChallenge& challenge) {
    std::string text = StringTranslator::dataForKey("PARENTS_GATE_INSTRUCTION");
    for (int i = 0; i < ParentalGateChallenge::kLength; ++i) {
        std::string word =
            StringTranslator::dataForKey("PARENTS_NUMBER_" + std::to_string(challenge.sequence()[i]));
        // Index 0 gives {1}, index 3 gives {4}. The number is a single character, which limits
        // this form to nine placeholders.
        const char placeholder[] = {'{', static_cast<char>('1' + i), '}', '\0'};
        text = replaceAll(text, placeholder, word);
    }
    return text;
}

void ParentalGate::buildProgress() {
    // Centres the row: four dots span three steps of 26 points, so they lie at -39, -13, 13 and 39
    // from the middle.
    const float x0 = winSize_.width * 0.5f - kDotStep * (ParentalGateChallenge::kLength - 1) / 2.0f;
    for (int i = 0; i < ParentalGateChallenge::kLength; ++i) {
        auto dot = mz::Sprite::createWithSpriteFrameName("cmp_parents_dot.png");
        if (!dot) continue;
        dot->setPosition({x0 + kDotStep * static_cast<float>(i), 199});
        dots_[i] = dot.get();
        addChild(dot.get(), 2);
    }
}

// Sets each dot from the challenge's count instead of switching on just the newest: after two
// right keys, dots 0 and 1 are on and the others off.
void ParentalGate::showProgress() {
    mz::SpriteFrameCache& frames = mz::SpriteFrameCache::shared();
    for (int i = 0; i < ParentalGateChallenge::kLength; ++i) {
        // A dot whose picture was missing has left a null here.
        if (!dots_[i]) continue;
        const char* name = i < challenge_.rightSoFar() ? "cmp_parents_dot_on.png" : "cmp_parents_dot.png";
        if (mz::SpriteFrame* frame = frames.spriteFrameByName(name)) dots_[i]->setDisplayFrame(frame);
    }
}

// The keys stand in the challenge's shuffled order, so a digit's place differs from gate to gate.
void ParentalGate::buildPad() {
    std::vector<mz::MenuItem*> items;
    std::vector<mz::RefPtr<mz::MenuItem>> keep;  // until the menu holds them
    const float x0 = winSize_.width * 0.5f - kKeyStep * (kPadColumns - 1) / 2.0f;
    for (int i = 0; i < ParentalGateChallenge::kPadSize; ++i) {
        int digit = challenge_.pad()[i];
        std::string name = "btn_parents_digit_" + std::to_string(digit);
        auto key =
            mz::MenuItemImage::create(name + ".png", name + "_pressed.png", this, &ParentalGate::onDigit);
        // A missing key leaves a gap; the others keep their places, since the position depends on
        // i and not on the number of keys made.
        if (!key) continue;
        // The tag carries the digit to onDigit and digitButton; the key's place says nothing about
        // it.
        key->setTag(digit);
        const int row = i / kPadColumns;  // whole rows
        key->setPosition({x0 + kKeyStep * static_cast<float>(i % kPadColumns),
                          kPadTopY - kKeyStep * static_cast<float>(row)});
        digitButtons_[i] = key.get();
        items.push_back(key.get());
        keep.push_back(key);
    }
    auto menu = mz::Menu::create(items);
    if (!menu) return;
    menu->setPosition({0, 0});
    pad_ = menu.get();
    addChild(pad_, 3);
}

void ParentalGate::showKeysAnswering(bool answering) {
    // While waiting the keys are dimmed and deaf, and the line under them says why.
    if (pad_) {
        pad_->setEnabled(answering);
        pad_->setOpacity(answering ? 255 : kWaitingKeyOpacity);
    }
    if (wrongLabel_) wrongLabel_->setVisible(!answering);
}

// Null when that key could not be built or the gate has left the stage.
mz::MenuItem* ParentalGate::digitButton(int digit) const {
    for (mz::MenuItem* key : digitButtons_)
        if (key && key->getTag() == digit) return key;
    return nullptr;
}

void ParentalGate::onDigit(mz::Ref* sender) {
    auto* key = dynamic_cast<mz::MenuItem*>(sender);
    // Once the gate is done, further presses are ignored, since it may stay on stage until the
    // director makes the switch. Presses during the wait do not reach the challenge either.
    if (!key || done_ || wait_ > 0) return;
    idle_ = 0;
    switch (challenge_.tap(key->getTag())) {
        case ParentalGateChallenge::Step::Right:
            showProgress();
            break;
        case ParentalGateChallenge::Step::Passed:
            showProgress();
            pass();
            break;
        case ParentalGateChallenge::Step::Failed:
            // Noted before closing, so that the next gate finds it. Only a wrong key sets this;
            // the back button and the idle limit cost no wait.
            failedAt_ = mz::Director::shared().getTotalTime();
            close();
            break;
    }
}

// Works during the wait too, as only the digit keys are held back.
void ParentalGate::onBackButton(mz::Ref*) {
    close();
}

// Resets the idle time but does not claim the touch.
bool ParentalGate::touchBegan(mz::Touch*) {
    idle_ = 0;
    return false;
}

void ParentalGate::tick(float dt) {
    if (done_) return;
    if (wait_ > 0) {
        wait_ -= dt;
        if (wait_ <= 0) {
            // Cut off at zero, because a frame usually overshoots and waitSeconds promises 0 once
            // the keys answer.
            wait_ = 0;
            showKeysAnswering(true);
        }
    }
    // Idle time also runs during the wait: after a full wait of 5 s without a touch, 15 of the 20
    // s are left.
    idle_ += dt;
    if (idle_ >= kIdleSeconds) close();
}

void ParentalGate::pass() {
    if (done_) return;
    done_ = true;
    // The limit is lifted before the next scene is built and shown.
    if (purpose_ == Purpose::EndRest) PlayTimeLimit::liftForToday();
    // The corner and the rest both lead on to the parents' corner; the other two return to where
    // they came from, with the host call made on the way.
    mz::RefPtr<mz::Scene> next = purpose_ == Purpose::ParentsCorner || purpose_ == Purpose::EndRest
                                     ? ParentsCorner::scene(ParentsCorner::kMainPanel)
                                     : origin(purpose_);
    callHost(purpose_);
    if (next) mz::Director::shared().replaceScene(next);
}

// Shared by the back button, a wrong key and the idle limit. The play-time limit stays as it is.
void ParentalGate::close() {
    if (done_) return;
    done_ = true;
    if (auto next = origin(purpose_)) mz::Director::shared().replaceScene(next);
}

// The scheduled tick captures this layer, so it is stopped first; then the pointers to children
// are dropped before the base class runs.
void ParentalGate::onExit() {
    unschedule(kTickKey);
    instruction_ = nullptr;
    wrongLabel_ = nullptr;
    backButton_ = nullptr;
    pad_ = nullptr;
    digitButtons_.fill(nullptr);
    dots_.fill(nullptr);
    mz::Layer::onExit();
}

// The scene's text argument is a purpose key such as "mail", turned into a purpose by purposeOf.
MZ_REGISTER_SCENE(ParentalGate,
                  [](const std::string& purpose) { return ParentalGate::nodeWithSceneName(purpose); });
