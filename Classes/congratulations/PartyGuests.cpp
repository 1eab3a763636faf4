#include "Classes/congratulations/PartyGuests.h"

#include <string>

#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/JumpBy.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/Sequence.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

const std::array<PartyGuests::Guest, PartyGuests::kGuestCount>& PartyGuests::guests() {
    // Behind the table the taller ones, feet hidden; in front the rest, on the cloth.
    static const std::array<Guest, kGuestCount> table = {{
        {"cmp_party_guest_1.png", {544, 115}, true},   // the monkey
        {"cmp_party_guest_2.png", {70, 34}, false},    // the mole
        {"cmp_party_guest_3.png", {113, 34}, false},   // the tiger
        {"cmp_party_guest_4.png", {156, 34}, false},   // the raccoon
        {"cmp_party_guest_5.png", {424, 115}, true},   // the hippo
        {"cmp_party_guest_6.png", {199, 24}, false},   // the snail
        {"cmp_party_guest_7.png", {242, 34}, false},   // the mummy cat
        {"cmp_party_guest_8.png", {464, 115}, true},   // the bear
        {"cmp_party_guest_9.png", {285, 34}, false},   // the otter
        {"cmp_party_guest_10.png", {104, 115}, true},  // the kangaroo
        {"cmp_party_guest_11.png", {328, 21}, false},  // the ambulance
        {"cmp_party_guest_12.png", {371, 34}, false},  // the frog
        {"cmp_party_guest_13.png", {64, 115}, true},   // the goat
        {"cmp_party_guest_14.png", {414, 29}, false},  // the bee
        {"cmp_party_guest_15.png", {24, 115}, true},   // the lion
        {"cmp_party_guest_16.png", {144, 115}, true},  // the crocodile
        {"cmp_party_guest_17.png", {504, 115}, true},  // the octopus
        {"cmp_party_guest_18.png", {457, 25}, false},  // the pig
        {"cmp_party_guest_19.png", {500, 34}, false},  // the dog
        {"cmp_party_guest_20.png", {543, 34}, false},  // the ant
    }};
    return table;
}

namespace {
void addGuest(mz::Node* layer, int i, float left, int z) {
    const PartyGuests::Guest& g = PartyGuests::guests()[static_cast<std::size_t>(i)];
    mz::RefPtr<mz::Sprite> s = mz::Sprite::createWithSpriteFrameName(g.frame);
    if (!s) return;  // logged by the frame cache
    s->setPosition(left + g.position.x, g.position.y);
    s->setName("party_guest_" + std::to_string(i + 1));
    layer->addChild(s.get(), z);
    // Its region's turn comes round every kRegionCount turns.
    mz::Node* guest = s.get();
    auto hops = [guest] {
        guest->runAction(mz::RepeatForever::create(mz::Sequence::create(
            {mz::JumpBy::create(PartyGuests::kHopTime, {0, 0}, PartyGuests::kHopHeight, 2),
             mz::DelayTime::create(PartyGuests::kRegionCount * PartyGuests::kTurnTime -
                                   PartyGuests::kHopTime)})));
    };
    const float wait = PartyGuests::firstHopAt(i);
    if (wait <= 0)
        hops();
    else
        s->runAction(mz::Sequence::create({mz::DelayTime::create(wait), mz::CallFunc::create(hops)}));
}
}  // namespace

void PartyGuests::addTo(mz::Node* layer, float layerWidth, int z) {
    if (!layer) return;
    const float left = 0.5f * (layerWidth - kPictureWidth);
    for (int i = 0; i < kGuestCount; ++i)
        if (guests()[static_cast<std::size_t>(i)].behindTable) addGuest(layer, i, left, z);
    if (mz::RefPtr<mz::Sprite> front = mz::Sprite::createWithSpriteFrameName(kTableFrame)) {
        front->setPosition(left + kTablePosition.x, kTablePosition.y);
        front->setName("party_table");
        layer->addChild(front.get(), z);
    }
    for (int i = 0; i < kGuestCount; ++i)
        if (!guests()[static_cast<std::size_t>(i)].behindTable) addGuest(layer, i, left, z);
}
