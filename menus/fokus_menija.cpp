/*
 * Drives menu buttons from the keyboard and pads and draws a ring round the focused one. Each
 * frame update() releases last frame's press, drops the focus if the screen has changed, reads the
 * keys, and lets them move the focus through the list from redosled(). A press goes in through the
 * input at the button's centre, and nacrtaj() then brings the ring up to date. The focus is kept
 * as a button name because the list is rebuilt from the live objects; trenutno() looks that name
 * up in the list it is given.
 */
#include "menus/fokus_menija.hpp"

#include <cmath>
#include <limits>

#include "foundation/names.hpp"
#include "foundation/store_keys.hpp"
#include "localisation/jezici.hpp"
#include "menus/fokus_ribica.hpp"
#include "dialogs/kontrola_dijaloga.hpp"
#include "menus/loader.hpp"
#include "menus/pauza_igre.hpp"
#include "dialogs/prikazan_dijalog.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/pad_keys.hpp"

namespace zorvel {

using namespace platform;

namespace {

bool anyPad(const Input& in, std::string_view button) { return padPressed(in, button).has_value(); }

// Makes a JSON string, escaping quotes and backslashes but not control characters, so names must
// hold none.
std::string quoted(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

void FokusMenija::reflect(Reflect<FokusMenija>& r) {
    r.field("fokus", &FokusMenija::fokus_).field("prsten", &FokusMenija::prsten_);
}

void FokusMenija::awake() { keepAcrossLoads(); }

void FokusMenija::onDestroy() { screen_.hide(engine(), kSlot); }

// A dialog is tested first, so it counts as the screen even in the loading scene.
std::string FokusMenija::ekran() const {
    const int d = prikazanDijalog(engine());
    if (d >= 0) return "dijalog " + std::to_string(d);
    if (engine().sceneName() == scene::prvascena) return std::string(scene::prvascena);
    return "";
}

GameObject* FokusMenija::koren() const {
    const int d = prikazanDijalog(engine());
    if (d >= 0) {
        // A number of 0 or more is taken to mean that the dialogs object exists and that the
        // number fits its list.
        Obj o = engine().find(names::Dijalozi);
        return o->get<KontrolaDijaloga>()->dijalozi[static_cast<std::size_t>(d)].get();
    }
    if (engine().sceneName() == scene::prvascena) {
        Obj o = engine().find(Loader::kNastavi);  // its one button, once shown
        return o ? o.get() : nullptr;
    }
    return nullptr;
}

std::vector<FokusDugme> FokusMenija::redosled() {
    GameObject* root = koren();
    if (!root) return {};
    return redosledFokusa(engine(), *root, store().getText(keys::jezik) == jezici::kArapski);
}

// The result points into d, so it must not outlive that list.
const FokusDugme* FokusMenija::trenutno(const std::vector<FokusDugme>& d) const {
    for (const FokusDugme& b : d)
        if (b.ime == fokus_) return &b;
    return nullptr;
}

void FokusMenija::korak(const std::vector<FokusDugme>& d, int za) {
    if (d.empty()) return;
    int at = -1;
    for (std::size_t i = 0; i < d.size(); ++i)
        if (d[i].ime == fokus_) at = static_cast<int>(i);
    const int n = static_cast<int>(d.size());
    // With no focus, a forward step starts at the first button and a backward one at the last.
    // Adding n before the second remainder keeps the index from going negative: with n = 5, at = 0
    // and za = -1, -1 becomes 4.
    at = at < 0 ? (za > 0 ? 0 : n - 1) : ((at + za) % n + n) % n;
    fokus_ = d[static_cast<std::size_t>(at)].ime;
}

void FokusMenija::pomeri(const std::vector<FokusDugme>& d, Vec2 smer) {
    const FokusDugme* from = trenutno(d);
    if (!from) return korak(d, 1);
    // The nearest button that way, a sideways step counting double.
    const FokusDugme* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const FokusDugme& b : d) {
        if (&b == from) continue;
        const Vec2 delta{b.centar.x - from->centar.x, b.centar.y - from->centar.y};
        const float along = delta.x * smer.x + delta.y * smer.y;
        // A button must lie more than a pixel ahead, so neighbours in the same row are no
        // candidates for up or down.
        if (along <= 1.0f) continue;
        const float across = std::abs(delta.x * smer.y - delta.y * smer.x);
        // Going right, a button 100 ahead and 30 off the line scores 160 and loses to one 150
        // straight ahead. On a tie the earlier in the order stays.
        const float score = along + 2 * across;
        if (score < bestScore) bestScore = score, best = &b;
    }
    if (best) fokus_ = best->ime;
}

void FokusMenija::update() {
    Input& in = input();
    // Comes before the early returns below, so a press is let go next frame even if its dialog has
    // closed.
    if (pustiNa_) {
        in.releaseAt(*pustiNa_);
        pustiNa_.reset();
    }
    if (in.touchedThisFrame()) prsten_ = false;

    const std::string now = ekran();
    // A button of the same name on the new screen must not inherit the focus.
    if (now != ekran_) {
        ekran_ = now;
        fokus_.clear();
    }
    const bool back = anyPad(in, "back");
    const bool b = anyPad(in, "b");
    const bool up = in.keyDown("Up") || anyPad(in, "dpup"), down = in.keyDown("Down") || anyPad(in, "dpdown");
    const bool left = in.keyDown("Left") || anyPad(in, "dpleft"), right = in.keyDown("Right") || anyPad(in, "dpright");
    const bool next = in.keyDown("Tab"), previous = in.keyDown("ShiftTab");
    const bool act = in.keyDown("Return") || anyPad(in, "a") || (prsten_ && in.keyDown("Space"));
    const bool any = back || b || up || down || left || right || next || previous || act;

    if (back || (b && now != "dijalog 0")) {
        prsten_ = true;
        // Skipped when the input already reports back this frame.
        if (!in.backPressed()) in.addKey("Escape");
    }
    if (now.empty()) {
        if (prsten_ || !nacrtano_.empty()) nacrtaj({});
        return;
    }
    // Building the list is put off until a focus key or pad is used; a ring left over from before
    // a touch is still erased.
    if (!any && !prsten_) {
        if (!nacrtano_.empty()) nacrtaj({});
        return;
    }
    std::vector<FokusDugme> d = redosled();
    // The focused button may have left the list since the last frame; the first one takes over.
    if (!trenutno(d)) {
        fokus_.clear();
        if (!d.empty()) fokus_ = d.front().ime;
    }
    if (any && !prsten_) {
        prsten_ = true;  // the first use shows where the focus is, and acts only if asked to
    } else {
        if (up) pomeri(d, {0, 1});
        if (down) pomeri(d, {0, -1});
        if (left) pomeri(d, {-1, 0});
        if (right) pomeri(d, {1, 0});
        if (next) korak(d, 1);
        if (previous) korak(d, -1);
    }
    // Scrolling the roster moves the buttons, so the list is read again: the press and the ring
    // below need the new centres.
    if (GameObject* root = koren(); root && !fokus_.empty())
        if (auto* izbor = root->get<IzborRibicaKontrola>(); izbor && pokaziRibu(*izbor, fokus_)) d = redosled();
    if (act) {
        if (in.keyDown("Space")) in.takeKey("Space");  // it acts here, and flaps nowhere
        if (const FokusDugme* f = trenutno(d)) {
            in.pressAt(f->centar);
            pustiNa_ = f->centar;
        }
    }
    nacrtaj(d);
}

void FokusMenija::nacrtaj(const std::vector<FokusDugme>& d) {
    const FokusDugme* f = prsten_ ? trenutno(d) : nullptr;
    if (!f || !f->vidljivo) {
        if (!nacrtano_.empty()) screen_.hide(engine(), kSlot);
        nacrtano_.clear();
        return;
    }
    // Drawing is skipped while this text stays the same. Positions are rounded, so movement within
    // a pixel costs nothing; the screen size is included because the view conversion depends on
    // it.
    const std::string key = f->ime + ":" + std::to_string(std::lround(f->centar.x)) + ":" +
                            std::to_string(std::lround(f->centar.y)) + ":" + std::to_string(std::lround(f->velicina.x)) +
                            ":" + std::to_string(engine().screen().width()) + "x" +
                            std::to_string(engine().screen().height());
    if (key == nacrtano_) return;
    nacrtano_ = key;
    const float sh = static_cast<float>(engine().screen().height());
    // Screen pixels to the panel's view: through window pixels, y from the top.
    const Vec2 c = HostScreen::toView(engine(), Rect{}, {f->centar.x, sh - f->centar.y});
    const Vec2 corner = HostScreen::toView(engine(), Rect{}, {f->centar.x + f->velicina.x / 2, sh - f->centar.y - f->velicina.y / 2});
    // Corner minus centre gives the half sizes in view units; 0.12 sets the ring outside the
    // button's edge.
    const float hw = std::abs(corner.x - c.x) + 0.12f, hh = std::abs(corner.y - c.y) + 0.12f;
    // A radius above the smaller half size would push the corner centres past each other.
    const float r = std::min(0.35f, std::min(hw, hh));
    std::vector<Vec2> ring;
    constexpr int kArc = 6;
    const float pi = 3.14159265f;
    const Vec2 centres[4] = {{hw - r, hh - r}, {-(hw - r), hh - r}, {-(hw - r), -(hh - r)}, {hw - r, -(hh - r)}};
    for (int q = 0; q < 4; ++q)
        for (int i = 0; i <= kArc; ++i) {
            // Each corner turns a quarter circle in seven points: q = 1, i = 3 gives 1.5 * 90 =
            // 135 degrees. The centres must stay in this order, since the straight sides come from
            // joining one arc's end to the next one's start.
            const float a = (static_cast<float>(q) + static_cast<float>(i) / kArc) * pi / 2;
            ring.push_back({c.x + centres[q].x + r * std::cos(a), c.y + centres[q].y + r * std::sin(a)});
        }
    Panel p;
    p.clear = false;
    p.depth = 950;  // over the dialogs, under the host's own screens
    p.shapes.push_back(Shape::stroke(ring, 0.16f, Color{0.05f, 0.1f, 0.2f, 0.55f}, true));
    p.shapes.push_back(Shape::stroke(ring, 0.09f, Color::hex(0xffd166), true));
    screen_.show(engine(), kSlot, p);
}

std::string FokusMenija::opis() {
    // A paused game shows one button over everything: Resume.
    if (Obj o = engine().find(PauzaIgre::kObjekat))
        if (auto* pauza = o->get<PauzaIgre>(); pauza && pauza->prikazana())
            return std::string("{\"focus\":{\"screen\":\"pauza\",\"order\":[") + quoted(PauzaIgre::kNastavi) +
                   "],\"focused\":" + quoted(PauzaIgre::kNastavi) + ",\"ring\":" + (pauza->prsten() ? "true" : "false") +
                   "}}";
    // The order can be filled while the focused name is still empty, because update() picks a
    // button once a key is used.
    const auto d = ekran().empty() ? std::vector<FokusDugme>{} : redosled();
    std::string order = "[";
    for (std::size_t i = 0; i < d.size(); ++i) order += (i ? "," : "") + quoted(d[i].ime);
    order += "]";
    return "{\"focus\":{\"screen\":" + quoted(ekran()) + ",\"order\":" + order + ",\"focused\":" + quoted(fokus_) +
           ",\"ring\":" + (prsten_ ? "true" : "false") + "}}";
}

}  // namespace zorvel
