#pragma once
// Congratulation of place 16 ("16_pipe"): the crocodile pops up, turns the pages of its book,
// then blinks twice.

#include <string>

#include "Classes/congratulations/CongratulationOf.h"
#include "platform/actions/Animate.h"

class PipeCongratulation : public CongratulationOf<PipeCongratulation> {
public:
    static constexpr float kFrameTime = 0.2f;
    // The book animation's length: six frames once.
    static constexpr float kBookTime = 1.2f;

    void runActionsOfPlayer() override;
    // The book's pages turn.
    void runActionsOfPlayerCallback1();
    // The eye blinks.
    void runActionsOfPlayerCallback2();
    // Back to the map through the grey.
    void runActionsOfPlayerCallback3();
    // Gives up the held animations before the base layer's leaving step.
    void onExit() override;

    mz::Sprite* getBook() const { return book; }
    mz::Sprite* getEye() const { return eye; }
    mz::Animate* getBookAnimation() const { return bookAnimation.get(); }
    mz::Animate* getEyeAnimation() const { return eyeAnimation.get(); }

protected:
    friend class SceneFactory;
    PipeCongratulation() = default;

private:
    mz::RefPtr<mz::Animate> bookAnimation;
    mz::RefPtr<mz::Animate> eyeAnimation;
    mz::Sprite* book = nullptr;
    mz::Sprite* eye = nullptr;
};
