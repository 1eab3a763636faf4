#pragma once
// The contact tags the maze levels give their bodies, which the places register their contact
// callbacks for. Characters and their goals come in pairs (1-2, 3-4, 5-6) in the places with
// several characters.

struct ContactTag {
    enum : int {
        player = 1,
        goal = 2,
        secondCharacter = 3,
        secondGoal = 4,
        thirdCharacter = 5,
        thirdGoal = 6,
        // Areas where a facing character is shown from the side.
        facingSensor = 7,
        // Bridge sensors: the first two lead under the bridge, the last two over it.
        firstBridgeSensor = 30,
        lastUnderBridgeSensor = 31,
        lastBridgeSensor = 33,
    };
    // Whether a bridge sensor's tag leads under the bridge.
    static constexpr bool leadsUnderTheBridge(int tag) {
        return tag == firstBridgeSensor || tag == lastUnderBridgeSensor;
    }
};
