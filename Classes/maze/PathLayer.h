#pragma once
// The hint overlay: the pieces of a maze's solution path, shown one after the other with a
// fixed delay and hidden again on the next press. Chosen pieces can be announced with the
// "BridgeMask" notification as they appear.

#include <string>
#include <vector>

#include "platform/scene/Node.h"

namespace mz {
class Sprite;
}

class PathLayer : public mz::Node {
public:
    enum State { kHidden = 0, kDisplaying = 1, kShown = 2 };

    // N: hint path name (point list "N.plist" and sheet "N-hd.plist"); P: piece frame prefix.
    static mz::RefPtr<PathLayer> createWithFileName(const std::string& pathName,
                                                    const std::string& piecePrefix, float delay,
                                                    bool centred);
    static mz::RefPtr<PathLayer> createWithFileName(const std::string& pathName,
                                                    const std::string& piecePrefix);

    void buttonTaped();
    void showOneByOneWithDelay();
    void hideAllPath();
    void showAllPath();
    void enableNotificationWithNumbers(const std::vector<int>& numbers);

    int getState() const { return state; }
    int getPieceCount() const { return pieceCount; }
    const std::vector<mz::RefPtr<mz::Sprite>>& getPieces() const { return pieces; }

    void onExit() override;
    const char* className() const override { return "PathLayer"; }

protected:
    PathLayer() = default;
    bool initWithTextureFileName(const std::string& pathName, const std::string& piecePrefix, float delay,
                                 bool centred);

private:
    void announce(int index);

    std::vector<mz::RefPtr<mz::Sprite>> pieces;
    int pieceCount = 0;
    std::vector<int> notificationNumbers;
    int state = kHidden;
    float delayPerPiece = 0.2f;
    bool centred = false;
};
