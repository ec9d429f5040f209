/*
 * Turns the running game into JSON text in three views: the whole session, the objects with a tag,
 * and one object with its components. Each view builds a json value, rounds positions and other
 * decimals through tidy, and returns it through `line`, which swaps invalid UTF-8 for the
 * replacement character where the library would otherwise throw. Object keys come out sorted by
 * name, not in the order they are assigned, so moving an assignment does not change the output's
 * layout.
 */
#include "app/dump.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "foundation/names.hpp"
#include "platform/anim/animation.hpp"
#include "platform/core/process_flag.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"

namespace app {

using nlohmann::json;
using namespace platform;

namespace {

// Six decimals: enough to read, stable to compare.
double tidy(double v) {
    // A tiny negative such as -0.0000001 rounds to -0.0, which would print with its sign; it
    // compares equal to 0, so plain 0.0 is returned.
    double r = std::round(v * 1e6) / 1e6;
    return r == 0 ? 0.0 : r;
}

json toJson(const FieldValue& v) {
    switch (v.kind) {
        case FieldValue::Kind::Null: return nullptr;
        case FieldValue::Kind::Bool: return v.boolean;
        case FieldValue::Kind::Number:
            // Whole numbers print as integers: 3.0 becomes 3, while 2.5 stays 2.5. The limit keeps
            // infinity and values too large for long long away from the cast, whose result would
            // be undefined.
            if (std::floor(v.number) == v.number && std::abs(v.number) < 1e15) return static_cast<long long>(v.number);
            return tidy(v.number);
        case FieldValue::Kind::Text: return v.text;
        case FieldValue::Kind::List: {
            json a = json::array();
            // Elements take the same path, so lists may nest.
            for (auto& x : v.list) a.push_back(toJson(x));
            return a;
        }
    }
    return nullptr;
}

// Names, labels and stored texts may hold any bytes: they leave as UTF-8.
std::string line(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

json vec(Vec3 v) { return json::array({tidy(v.x), tidy(v.y), tidy(v.z)}); }

// One enabled collider is enough; an object with none, or with all of them disabled, gives false.
bool colliderOn(const GameObject& o) {
    for (auto* c : o.getAll<Collider>())
        if (c->enabled()) return true;
    return false;
}

// The named objects that a dump lists, and the fish.
constexpr std::string_view kListed[] = {
    zorvel::names::Dijalozi, zorvel::names::SveRibe, zorvel::names::CPURiba, zorvel::names::KontrolaPobednikaDuela,
    zorvel::names::DuelDijalog, zorvel::names::KontrolaRibiica, zorvel::names::SveRibice, zorvel::names::ShopDijalog,
    zorvel::names::Komunikacija, zorvel::names::GoogleLeaderBord, zorvel::names::Zvuci, zorvel::names::PomocClone,
    zorvel::names::TekstClone};

}  // namespace

std::string dumpState(GameSession& s) {
    Engine& e = s.engine();
    json j;
    j["frame"] = e.time().frameCount();
    j["time"] = tidy(e.time().time());
    j["realtime"] = tidy(e.time().realtimeSinceStartup());
    j["scene"] = e.sceneName();
    json store = json::object();
    for (auto& [k, v] : e.store().entries()) {
        // An entry that is not an int32 is read as a string. std::get throws on a mismatch, so a
        // further value type would need its own branch here.
        if (std::holds_alternative<std::int32_t>(v))
            store[k] = std::get<std::int32_t>(v);
        else
            store[k] = std::get<std::string>(v);
    }
    j["store"] = store;
    // Every write so far is on disk (each frame commits what it wrote at its end);
    // never true for a store that saves nothing.
    j["saved"] = e.store().saves() && !e.store().dirty();
    json flags = json::object();
    for (auto* f : ProcessFlagBase::all()) flags[f->name()] = toJson(f->value());
    j["flags"] = flags;
    json objects = json::object();
    for (auto name : kListed) {
        Obj o = e.find(name);
        // Objects that are not found are left out, so a reader has to test for the key.
        if (!o) continue;
        json entry;
        entry["position"] = vec(o->transform().position());
        if (auto* rb = o->get<Rigidbody>()) entry["velocity"] = vec(rb->velocity());
        objects[std::string(name)] = entry;
    }
    j["objects"] = objects;
    j["log"] = s.log().takeRecent();
    j["sounds"] = s.takeSounds();
    j["played"] = e.audio().takePlayed();
    json calls = json::array();
    // A braced list of pairs that each start with a string becomes a JSON object; other braced
    // lists become arrays.
    for (auto& [method, arg] : s.host().take()) calls.push_back({{"method", method}, {"arg", arg}});
    j["hostCalls"] = calls;
    j["links"] = s.app().takeLinks();
    json shares = json::array();
    for (auto& sh : s.app().takeShares()) shares.push_back({{"subject", sh.subject}, {"text", sh.text}, {"image", sh.imagePath}});
    j["shares"] = shares;
    return line(j);
}

std::string dumpTagged(GameSession& s, const std::string& tag) {
    json list = json::array();
    for (auto& o : s.engine().findAllWithTag(tag))
        list.push_back({{"name", o->name()}, {"position", vec(o->transform().position())}, {"collider", colliderOn(*o)}});
    return line(json{{"tag", tag}, {"objects", list}});
}

std::string dumpObject(GameSession& s, const std::string& name) {
    GameObject* found = nullptr;
    // Keeps the first match when several objects share the name; the walk itself runs on to the
    // end.
    s.engine().forEachObject([&](GameObject& o) {
        if (!found && o.name() == name) found = &o;
    });
    // An unknown name still gives a valid line, with `found` false and no other details.
    if (!found) return line(json{{"name", name}, {"found", false}});
    GameObject& o = *found;
    json j;
    j["name"] = o.name();
    j["found"] = true;
    j["active"] = o.activeInHierarchy();
    j["activeSelf"] = o.activeSelf();
    j["tag"] = o.tag();
    j["position"] = vec(o.transform().position());
    j["localPosition"] = vec(o.transform().localPosition());
    j["rotationZ"] = tidy(o.transform().rotation().angleZDegrees());
    j["scale"] = vec(o.transform().localScale());
    if (auto* rb = o.get<Rigidbody>()) {
        j["velocity"] = vec(rb->velocity());
        j["kinematic"] = rb->isKinematic();
    }
    // The key is written only when the object has a collider, so a missing key and false mean
    // different things. dumpTagged writes false in both cases.
    if (!o.getAll<Collider>().empty()) j["collider"] = colliderOn(o);
    if (auto* an = o.get<Animator>()) {
        json flags = json::object();
        for (auto& [k, v] : an->flags()) flags[k] = v;
        j["animator"] = {{"flags", flags}, {"speed", tidy(an->speed)}, {"state", an->currentState()}};
    }
    if (auto* label = o.get<TextLabel>()) j["label"] = label->text();
    if (auto* cam = o.get<Camera>()) {
        const Rect px = cam->pixelRect();
        const Color bg = cam->backgroundColor;
        // The lists of four numbers become arrays, in the order x, y, w, h for the rectangles and
        // r, g, b, a for the colour.
        j["camera"] = {{"viewport", {tidy(cam->rect.x), tidy(cam->rect.y), tidy(cam->rect.w), tidy(cam->rect.h)}},
                       {"pixelRect", {tidy(px.x), tidy(px.y), tidy(px.w), tidy(px.h)}},
                       {"orthographicSize", tidy(cam->orthographicSize)},
                       {"backgroundColor", {tidy(bg.r), tidy(bg.g), tidy(bg.b), tidy(bg.a)}},
                       {"depth", tidy(cam->depth)}};
    }
    json kids = json::array();
    for (auto& c : o.children()) kids.push_back(c->name());
    j["children"] = kids;
    json comps = json::array();
    for (auto& c : o.components()) {
        // Each component gets a new writer, so its fields do not mix with those of the one before.
        FieldWriter w;
        c->describeFields(w);
        json fields = json::object();
        for (auto& [k, v] : w.fields()) fields[k] = toJson(v);
        comps.push_back({{"type", std::string(c->typeName())}, {"enabled", c->enabled()}, {"fields", fields}});
    }
    j["components"] = comps;
    return line(j);
}

}  // namespace app
