#pragma once
// Place 3, the funfair: a tiger rides a roller-coaster cart through the maze while a balloon
// drifts across the sky and a big wheel turns. Taps blink the carousel and the wheel or send the
// balloon off; at the goal the whole fair celebrates with fireworks before the congratulation.

#include <string>
#include <vector>

#include "Classes/maze/BaseMaze.h"
#include "Classes/maze/PlaceScene.h"
#include "platform/actions/Animate.h"
#include "platform/scene/Scene.h"

// Seed and draw the fireworks' own generator (the role of the C library's srand48 / lrand48; a
// generator apart from the shared source, so seeding it leaves every other draw of a run alone).
void do_srand48(int seed);
long do_lrand48();

class FunfairScene : public PlaceScene<FunfairScene, BaseMaze> {
public:
    static constexpr int kBalloonCrossingTag = 6;
    static constexpr int kBalloonFlightTag = 5;
    static constexpr float kBalloonCycle = 10;
    static constexpr float kBalloonCrossing = 8;
    static constexpr float kBalloonY = 290;
    static constexpr float kCelebration = 3.5f;
    static constexpr int kFireworkZ = 5;

    void initializeViews() override;
    void loadGraphicsResources() override;
    void animationOfObject(mz::Vec2 point) override;
    void isGameFinished(mz::LevelContactInfo* info) override;
    void onExit() override;

    void animationOfBallon();
    void animationOfMerry();
    void animationOfFerrisWheel();
    void animationOfFireworks();
    void animationOfFireworksCallback(mz::Node* fireworks);
    // The funfair's own way to its congratulation (not the core's table).
    void isGameFinishedCallback();

    // Shuffles the list in place (seeding the generator at the first call of the process) and
    // returns a copy in the shuffled order.
    static std::vector<std::string> shuffle(std::vector<std::string>& list);
    static float randomValueBetween(float low, float high);
    // The twenty firework spots, as point texts, in their listed order.
    static const std::vector<std::string>& fireworkSpots();

    // For tests.
    bool getBalloonDirection() const { return balloonDirection; }
    mz::Sprite* getBalloon() const { return balloon; }
    mz::Sprite* getWheel() const { return wheel; }
    mz::Sprite* getCarousel() const { return carousel; }
    mz::Sprite* getWheelLight() const { return wheelLight; }
    // The spots of the last celebration, in the order they were lit.
    const std::vector<std::string>& getLastFireworkOrder() const { return lastFireworkOrder; }

protected:
    friend class SceneFactory;
    FunfairScene() = default;

private:
    float balloonFlightTime() const;

    bool balloonDirection = false;
    mz::Sprite* wheel = nullptr;
    mz::Sprite* carousel = nullptr;
    mz::Sprite* wheelLight = nullptr;
    mz::RefPtr<mz::Animate> carouselBlink;
    mz::RefPtr<mz::Animate> wheelBlink;
    mz::Sprite* balloon = nullptr;
    std::vector<std::string> lastFireworkOrder;
};
