// The bubble trail: three bubbles 0.1 s apart, each made where the tail is then.

#include "platform/core/engine.hpp"
#include "round/kontrola_ribe.hpp"

namespace zorvel {

using namespace platform;

void KontrolaRibe::makeBubble(float scaleFactor) {
    Obj bubble = instantiate(kojiMehuric, rep->transform().position(), rep->transform().rotation());
    Transform& t = bubble->transform();
    t.setLocalScale(t.localScale() * scaleFactor);
    if (auto* rb = bubble->get<Rigidbody>()) rb->addForce({0, 0, 3}, ForceMode::Force);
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
