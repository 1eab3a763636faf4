#pragma once
// The game's twenty characters at the final celebration's table, one per place: eight stand
// behind the table either side of the cake (the table's front, a sprite of its own, hides their
// feet), twelve in front of it, clear of the back button's corner. The five of each region hop
// together, one region after the other, for as long as the party lasts.

#include <array>

#include "platform/base/Geometry.h"

namespace mz {
class Node;
}  // namespace mz

class PartyGuests {
public:
    struct Guest {
        const char* frame;
        mz::Vec2 position;  // canvas points from the 568-point picture's lower left corner
        bool behindTable;
    };
    static constexpr int kGuestCount = 20;
    static constexpr int kRegionSize = 5;
    static constexpr int kRegionCount = kGuestCount / kRegionSize;
    static constexpr float kPictureWidth = 568;
    // A region's turn: its five hop twice in kHopTime, then the next region's turn begins.
    static constexpr float kTurnTime = 1.2f;
    static constexpr float kHopTime = 0.6f;
    static constexpr float kHopHeight = 9;
    static constexpr const char* kTableFrame = "cmp_party_table.png";
    static constexpr mz::Vec2 kTablePosition{284, 48};  // the table front's centre, same grid

    // Places 1 to 20 in order; place n's region is (n - 1) / 5.
    static const std::array<Guest, kGuestCount>& guests();

    // Adds the guests behind the table, the table's front and the guests in front of it to
    // `layer` at z-order `z` (in that order, so they overlap the right way), for a picture
    // centred on the layer's width; starts their hops. Guest i is named "party_guest_<i + 1>".
    static void addTo(mz::Node* layer, float layerWidth, int z);
    // Guest i's region (0 to 3): places 1 to 5 are the first.
    static int regionOf(int guest) { return guest / kRegionSize; }
    // The start of guest i's region's first turn, in seconds after addTo.
    static float firstHopAt(int guest) { return static_cast<float>(regionOf(guest)) * kTurnTime; }
};
