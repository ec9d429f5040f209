#pragma once
// Every delayed self-call of the game, declared once and bound to its class:
// the class registers the handler and schedules the call with the same
// token, so a misspelt name, or a call of another class's method, does not
// compile. The engine still logs and lists them by these names.

#include "platform/core/message.hpp"

namespace zorvel {

class komunikacija;
class KontrolaCPURibe;
class Loader;

namespace self {

using platform::SelfCall;

// The host bridge: the banner after start-up, the main scene after the continue button.
inline constexpr SelfCall<komunikacija> UcitajBaner{"UcitajBaner"};
inline constexpr SelfCall<komunikacija> LoadScene{"LoadScene"};
// The loading screen's own continue, without a bridge.
inline constexpr SelfCall<Loader> UcitajGlavnu{"UcitajGlavnu"};
// The computer fish's re-flap routine.
inline constexpr SelfCall<KontrolaCPURibe> PokreniOpet{"PokreniOpet"};
inline constexpr SelfCall<KontrolaCPURibe> Kombinacija2{"Kombinacija2"};

}  // namespace self
}  // namespace zorvel
