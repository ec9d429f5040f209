#include "screen/edge_anchors.hpp"

#include "platform/core/screen.hpp"

namespace zorvel {

using namespace platform;

namespace {

// A screen pixel of the whole screen at depth 0, in world units.
Vec3 throughCamera(const Ref<Camera>& camera, int x, int y) {
    return camera->screenToWorldPoint({static_cast<float>(x), static_cast<float>(y), 0});
}

void setX(Transform& t, float x) {
    Vec3 p = t.position();
    p.x = x;
    t.setPosition(p);
}

void setY(Transform& t, float y) {
    Vec3 p = t.position();
    p.y = y;
    t.setPosition(p);
}

}  // namespace

// --- left and right: when the object is created ------------------------------

void ZalepiLevo::reflect(Reflect<ZalepiLevo>& r) { r.field("GlavnaKamera", &ZalepiLevo::GlavnaKamera); }

void ZalepiLevo::awake() { Zalepi(); }

void ZalepiLevo::onScreenResize() {
    if (zalepljen_) Zalepi();
}

void ZalepiLevo::Zalepi() {
    setX(transform(), throughCamera(GlavnaKamera, 0, 0).x);
    zalepljen_ = true;
}

void ZalepiDesno::reflect(Reflect<ZalepiDesno>& r) { r.field("GlavnaKameran", &ZalepiDesno::GlavnaKameran); }

void ZalepiDesno::awake() { Zalepi(); }

void ZalepiDesno::onScreenResize() {
    if (zalepljen_) Zalepi();
}

void ZalepiDesno::Zalepi() {
    setX(transform(), throughCamera(GlavnaKameran, screen().width(), 0).x);
    zalepljen_ = true;
}

// --- top and bottom: the first time they run ---------------------------------

void ZalepiGore::reflect(Reflect<ZalepiGore>& r) {
    r.field("GlavnaKameran", &ZalepiGore::GlavnaKameran).field("pomeraj", &ZalepiGore::pomeraj);
}

void ZalepiGore::start() {
    scenePomeraj_ = pomeraj;
    Zalepi();
}

void ZalepiGore::onScreenResize() {
    if (zalepljen_) Zalepi();
}

void ZalepiGore::Zalepi() {
    pomeraj = iphoneX ? scenePomeraj_ : 0.0f;
    setY(transform(), throughCamera(GlavnaKameran, 0, screen().height()).y + pomeraj);
    zalepljen_ = true;
}

void ZalepiDole::reflect(Reflect<ZalepiDole>& r) {
    r.field("GlavnaKameran", &ZalepiDole::GlavnaKameran).field("pomeraj", &ZalepiDole::pomeraj);
}

void ZalepiDole::start() {
    scenePomeraj_ = pomeraj;
    Zalepi();
}

void ZalepiDole::onScreenResize() {
    if (zalepljen_) Zalepi();
}

void ZalepiDole::Zalepi() {
    // Half the width by whole-number division, as the screen point is given.
    pomeraj = iphoneX ? scenePomeraj_ : 0.0f;
    setY(transform(), throughCamera(GlavnaKameran, screen().width() / 2, 0).y + pomeraj);
    zalepljen_ = true;
}

}  // namespace zorvel
