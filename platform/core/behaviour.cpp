/*
 * Gives scripts their access to the scene by forwarding each call to the scene owner. Nothing is
 * cached here, so every call looks the owner up afresh and needs the behaviour to have one. Calls
 * that concern the script itself also pass the behaviour or its object along.
 */
#include "platform/core/behaviour.hpp"

#include "platform/core/log.hpp"
#include "platform/core/scene_owner.hpp"

namespace platform {

RoleId Behaviour::roleId() {
    // Claimed once, at the first call; every script shares this id through the Behaviour
    // constructor.
    static const RoleId id = claimRoleId("Behaviour");
    return id;
}

Obj Behaviour::find(std::string_view name) const { return sceneOwner().find(name); }
Obj Behaviour::findWithTag(std::string_view tag) const { return sceneOwner().findWithTag(tag); }
std::vector<Obj> Behaviour::findAllWithTag(std::string_view tag) const { return sceneOwner().findAllWithTag(tag); }

// The argument's type is not checked here; the send() overloads do that at compile time, which is
// why this stays private.
void Behaviour::sendByName(const Obj& target, std::string_view message, MessageArg arg) const {
    sceneOwner().send(target, message, arg);
}

Obj Behaviour::instantiate(const PrefabRef& prefab, Vec3 position, Quat rotation) const {
    return sceneOwner().instantiate(prefab, position, rotation);
}

void Behaviour::destroy(const Obj& o) const { sceneOwner().destroy(o); }

void Behaviour::startSequence(Sequence s) { sceneOwner().startSequence(*this, std::move(s)); }

// Passing *this along with the name ties the delayed call to this behaviour, so it can be dropped
// on removal.
void Behaviour::invokeByName(std::string_view method, double delay) { sceneOwner().invoke(*this, method, delay); }

void Behaviour::keepAcrossLoads() { sceneOwner().keepAcrossLoads(gameObject()); }
// Sets or releases the player's hold alone, while gameHeld() asks without naming a holder.
void Behaviour::holdGameForPlayer(bool held) { sceneOwner().holdGame(SceneOwner::Hold::Player, held); }
bool Behaviour::gameHeldForPlayer() const { return sceneOwner().gameHeldBy(SceneOwner::Hold::Player); }
bool Behaviour::gameHeld() const { return sceneOwner().gameHeld(); }
void Behaviour::loadScene(std::string_view name) { sceneOwner().loadScene(name); }
void Behaviour::loadScene(int buildIndex) { sceneOwner().loadScene(buildIndex); }

void Behaviour::log(std::string_view line) const { sceneOwner().log().info(line); }

// These accessors are const for the behaviour only: the references they return let a script change
// the shared service.
Time& Behaviour::time() const { return sceneOwner().time(); }
Input& Behaviour::input() const { return sceneOwner().input(); }
Random& Behaviour::random() const { return sceneOwner().random(); }
SettingsStore& Behaviour::store() const { return sceneOwner().store(); }
Physics& Behaviour::physics() const { return sceneOwner().physics(); }
Screen& Behaviour::screen() const { return sceneOwner().screen(); }
HostActivity& Behaviour::host() const { return sceneOwner().host(); }
AppServices& Behaviour::app() const { return sceneOwner().app(); }

}  // namespace platform
