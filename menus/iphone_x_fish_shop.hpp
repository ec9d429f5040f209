#pragma once
// On the fish selection's scrolling camera: on very tall screens the roster
// keeps to the middle band of the screen.

#include "platform/core/behaviour.hpp"

namespace zorvel {

class IphoneXFishShop : public platform::Script<IphoneXFishShop> {
public:
    static constexpr const char* kClass = "IphoneXFishShop";
    static constexpr float kVisina = 3.43f;
    static constexpr platform::Rect kPogled{0, 0.23f, 1, 0.54f};
    void start() override;
};

}  // namespace zorvel
