#pragma once
// The parental gate in front of everything a parent owns: the parents' corner, the store's page
// of other apps and the feedback mail. A written instruction names four numbers in words; the
// grown-up taps them in order on a shuffled pad of digits. A wrong key, 20 s without a tap or the
// back button close the gate and lead back to where it was opened; the host is only asked once
// the gate is passed. After a wrong key, a gate opened again keeps its keys dimmed and deaf
// until kReopenWaitSeconds have passed since, which a grown-up spends reading the new task.

#include <array>
#include <string>

#include "Classes/screens/ParentalGateChallenge.h"
#include "platform/base/Geometry.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"

namespace mz {
class Label;
class Menu;
class MenuItem;
class Scene;
class Sprite;
}  // namespace mz

class SceneFactory;

class ParentalGate : public mz::Layer {
public:
    // What lies behind the gate.
    enum class Purpose { ParentsCorner, MoreApps, FeedbackMail, EndRest };

    static constexpr float kIdleSeconds = 20;
    static constexpr double kReopenWaitSeconds = 5;
    static constexpr const char* kSheetFile = "parents-hd.plist";
    static constexpr int kTouchPriority = -127;  // after the menus, so a tap anywhere counts as activity

    // The scene key of a purpose for the headless `scene ParentalGate KEY`: "corner", "apps",
    // "mail", "rest" (from the rest picture: passing lifts today's play-time limit and opens the
    // corner; closing goes back to the rest); a purpose from a key (unknown keys give the corner).
    static const char* keyOf(Purpose purpose);
    static Purpose purposeOf(const std::string& key);

    static mz::RefPtr<ParentalGate> create(Purpose purpose);
    static mz::RefPtr<mz::Scene> scene(Purpose purpose);
    // createWithName / nodeWithSceneName take the purpose's key.
    static mz::RefPtr<ParentalGate> createWithName(const std::string& key);
    static mz::RefPtr<mz::Scene> nodeWithSceneName(const std::string& key);

    // What a button behind the gate does: with the parents' corner built, open the gate for
    // `purpose`; without it, what the button always did (the host call; nothing for the corner).
    static void ask(Purpose purpose);

    using mz::Layer::init;
    bool init(Purpose purpose);
    bool initWithSceneName(const std::string& key);

    void onDigit(mz::Ref* sender);
    void onBackButton(mz::Ref* sender);

    bool touchBegan(mz::Touch* touch) override;
    void onExit() override;
    const char* className() const override { return "ParentalGate"; }

    // The instruction in the current language, e.g. "Tap the numbers seven, two, five in order".
    static std::string instructionFor(const ParentalGateChallenge& challenge);

    // For tests and tools.
    Purpose purpose() const { return purpose_; }
    const ParentalGateChallenge& challenge() const { return challenge_; }
    mz::Label* instructionLabel() const { return instruction_; }
    mz::Label* wrongLabel() const { return wrongLabel_; }
    mz::MenuItem* backButton() const { return backButton_; }
    // The pad button showing `digit`.
    mz::MenuItem* digitButton(int digit) const;
    float idleSeconds() const { return idle_; }
    bool isClosed() const { return done_; }
    // Seconds until the keys answer (0 once they do).
    double waitSeconds() const { return wait_; }
    // Tests: no earlier wrong key makes the next gate wait.
    static void forgetFailureForTesting() { failedAt_ = kNoFailure; }

protected:
    ParentalGate() = default;
    friend class SceneFactory;

private:
    void buildPad();
    void buildProgress();
    void showProgress();
    void showKeysAnswering(bool answering);
    void tick(float dt);
    // The gate is passed: the host call or the corner.
    void pass();
    // Back to where the gate was opened, nothing asked of the host.
    void close();

    mz::Size winSize_;
    Purpose purpose_ = Purpose::ParentsCorner;
    ParentalGateChallenge challenge_ = ParentalGateChallenge::draw();
    float idle_ = 0;
    double wait_ = 0;
    bool done_ = false;
    // The director's time of the last wrong key, of any gate.
    static constexpr double kNoFailure = -1e300;
    static double failedAt_;

    // Children, held by the tree.
    mz::Label* instruction_ = nullptr;
    mz::Label* wrongLabel_ = nullptr;
    mz::MenuItem* backButton_ = nullptr;
    mz::Menu* pad_ = nullptr;
    std::array<mz::MenuItem*, ParentalGateChallenge::kPadSize> digitButtons_{};
    std::array<mz::Sprite*, ParentalGateChallenge::kLength> dots_{};
};
