// The bubble trail: three bubbles 0.1 s apart, each made where the tail is then.

#include "platform/core/engine.hpp"
#include "round/fish_helpers.hpp"
#include "round/kontrola_ribe.hpp"

namespace zorvel {

using namespace platform;

void KontrolaRibe::makeBubble(float scaleFactor) {
    fish::makeTrailBubble(engine(), kojiMehuric, rep->transform().position(), rep->transform().rotation(), scaleFactor);
}

void KontrolaRibe::Trag() {
    makeBubble(0.6f);
    startSequence(drugi());
}

Sequence KontrolaRibe::drugi() {
    co_await Wait{0.1};
    makeBubble(0.9f);
    startSequence(treci());
}

Sequence KontrolaRibe::treci() {
    co_await Wait{0.1};
    makeBubble(1.2f);
}

}  // namespace zorvel
