#include "platform/core/behaviour.hpp"

#include "platform/engine/engine.hpp"

namespace platform {

Obj Behaviour::find(std::string_view name) const { return engine().find(name); }
Obj Behaviour::findWithTag(std::string_view tag) const { return engine().findWithTag(tag); }
std::vector<Obj> Behaviour::findAllWithTag(std::string_view tag) const { return engine().findAllWithTag(tag); }

void Behaviour::sendByName(const Obj& target, std::string_view message, MessageArg arg) const {
    engine().send(target, message, arg);
}

Obj Behaviour::instantiate(const PrefabRef& prefab, Vec3 position, Quat rotation) const {
    return engine().instantiate(prefab, position, rotation);
}

void Behaviour::destroy(const Obj& o) const { engine().destroy(o); }

void Behaviour::startSequence(Sequence s) { engine().startSequence(*this, std::move(s)); }

void Behaviour::invoke(std::string_view method, double delay) { engine().invoke(*this, method, delay); }

void Behaviour::keepAcrossLoads() { engine().keepAcrossLoads(gameObject()); }
void Behaviour::holdGameForPlayer(bool held) { engine().holdGame(Engine::Hold::Player, held); }
bool Behaviour::gameHeldForPlayer() const { return engine().gameHeldBy(Engine::Hold::Player); }
bool Behaviour::gameHeld() const { return engine().gameHeld(); }
void Behaviour::loadScene(std::string_view name) { engine().loadScene(name); }
void Behaviour::loadScene(int buildIndex) { engine().loadScene(buildIndex); }

void Behaviour::log(std::string_view line) const { engine().log().info(line); }

Time& Behaviour::time() const { return engine().time(); }
Input& Behaviour::input() const { return engine().input(); }
Random& Behaviour::random() const { return engine().random(); }
SettingsStore& Behaviour::store() const { return engine().store(); }
Physics& Behaviour::physics() const { return engine().physics(); }
Screen& Behaviour::screen() const { return engine().screen(); }
HostActivity& Behaviour::host() const { return engine().host(); }
AppServices& Behaviour::app() const { return engine().app(); }

}  // namespace platform
