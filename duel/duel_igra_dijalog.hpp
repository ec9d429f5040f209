#pragma once
// Dialog 3, over the playfield while a duel game is flown: each side's wins
// so far as small stars at that player's edge. Takes no input, so every
// touch reaches the players' areas.

#include <array>

#include "platform/core/behaviour.hpp"

namespace zorvel {

class DuelIgraDijalog : public platform::Script<DuelIgraDijalog> {
public:
    static constexpr const char* kClass = "DuelIgraDijalog";
    static void reflect(platform::Reflect<DuelIgraDijalog>& r);

    std::array<platform::Obj, 3> zvezdiceIgrac1;
    std::array<platform::Obj, 3> zvezdiceIgrac2;

    void onEnable() override;
};

}  // namespace zorvel
