#pragma once
// The fish on "CPURiba": the second player's fish, drawn upside down in its
// mirrored world, or the computer fish. Either starts hidden.

#include "platform/core/engine.hpp"

namespace scenes {

platform::GameObject& buildSecondPlayerFish(platform::Engine& e);
platform::GameObject& buildComputerFish(platform::Engine& e);

}  // namespace scenes
