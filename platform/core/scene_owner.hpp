#pragma once
// What the scene model asks of the engine that owns the live scene.
//
// The engine implements it. Objects, components and behaviours, and the
// layers below the engine (bodies, cameras, sound sources), reach the engine
// only through here, so none of them includes the engine or what it
// assembles: the systems are named, never defined.

#include <string_view>
#include <vector>

#include "platform/core/handles.hpp"
#include "platform/core/math.hpp"
#include "platform/core/message.hpp"
#include "platform/core/prefab.hpp"
#include "platform/core/sequence.hpp"

namespace platform {

class Engine;
class GameObject;
class Component;
class Behaviour;
class Log;
class Time;
class Input;
class Random;
class SettingsStore;
class Physics;
class Screen;
class Audio;
class HostActivity;
class AppServices;

class SceneOwner {
public:
    virtual Engine& engine() = 0;

    // Scene lookups: active objects only.
    virtual Obj find(std::string_view name) const = 0;
    virtual Obj findWithTag(std::string_view tag) const = 0;
    virtual std::vector<Obj> findAllWithTag(std::string_view tag) const = 0;
    virtual void send(const Obj& target, std::string_view message, const MessageArg& arg) = 0;
    virtual Obj instantiate(const PrefabRef& prefab, Vec3 position, Quat rotation) = 0;
    virtual void destroy(const Obj& o) = 0;
    virtual void keepAcrossLoads(GameObject& o) = 0;

    virtual void startSequence(Behaviour& owner, Sequence s) = 0;
    virtual void invoke(Behaviour& owner, std::string_view method, double delay) = 0;

    // Who holds the game still: the host's full-screen screen, or the player
    // (a pause in play, a focus loss). Held while anyone holds it.
    enum class Hold : unsigned { Host = 1, Player = 2 };
    virtual void holdGame(Hold who, bool held) = 0;
    virtual bool gameHeld() const = 0;
    virtual bool gameHeldBy(Hold who) const = 0;
    virtual void loadScene(std::string_view name) = 0;
    virtual void loadScene(int buildIndex) = 0;

    virtual Log& log() = 0;
    virtual Time& time() = 0;
    virtual Input& input() = 0;
    virtual Random& random() = 0;
    virtual SettingsStore& store() = 0;
    virtual Physics& physics() = 0;
    virtual Screen& screen() = 0;
    virtual Audio& audio() = 0;
    virtual HostActivity& host() = 0;
    virtual AppServices& app() = 0;

protected:
    ~SceneOwner() = default;

    // Bookkeeping the model reports as it happens.
    friend class GameObject;
    friend class Component;
    virtual void activate(GameObject& o) = 0;    // o just became active in the hierarchy
    virtual void deactivate(GameObject& o) = 0;  // o just stopped being active
    virtual void componentAdded(Component& c) = 0;
    virtual void behaviourEnabledChanged(Component& c) = 0;
};

}  // namespace platform
