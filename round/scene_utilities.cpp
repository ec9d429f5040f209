/*
 * Removes an object after a delay and fixes where others are drawn. The removal waits in a
 * sequence started by a message; the layer scripts write to the Renderer on their own object at
 * start.
 */
#include "round/scene_utilities.hpp"

#include "foundation/messages.hpp"

#include "platform/core/require.hpp"
#include "platform/render/renderer.hpp"

namespace zorvel {

using namespace platform;

void unistise::reflect(Reflect<unistise>& r) {
    r.message(msg::Unisti, &unistise::Unisti);
    r.field("objekat", &unistise::objekat);
}

void unistise::Unisti() { startSequence(sacekaj()); }

Sequence unistise::sacekaj() {
    co_await Wait{0.2};
    destroy(objekat);
}

void TextLayer::reflect(Reflect<TextLayer>& r) {
    r.field("NazivLayera", &TextLayer::NazivLayera).field("sortingOrder", &TextLayer::sortingOrder);
}

void TextLayer::start() {
    Renderer& r = need<Renderer>(gameObject());
    // The fields are copied here at start, so changing them afterwards does not move the drawing.
    r.sortingLayer = NazivLayera;
    r.sortingOrder = sortingOrder;
}

void ispredSvega::start() { need<Renderer>(gameObject()).sortingLayer = "Prvi"; }

void izaSvega::start() { need<Renderer>(gameObject()).sortingLayer = "Zadnji"; }

}  // namespace zorvel
