#pragma once
// Behaviours: the game's scripts, attached to scene objects.
//
// Hook order (enforced by Engine, tested in tests/engine_lifecycle_test.cpp):
// - awake: once, the first time the object is active in the live scene; also
//   for a behaviour that is itself disabled. Runs inside the call that makes
//   the object live (scene load, copy, setActive), before that call returns.
// - onEnable / onDisable: synchronously whenever the behaviour's effective
//   state changes (its own switch or its object's active state, children
//   included). onEnable follows awake directly for an enabled behaviour.
// - start: once, before the behaviour's first frame step (and before its first
//   physics step); for a behaviour that starts disabled, after it is first enabled.
// - update every frame, fixedUpdate every physics step, in execution order
//   (lower first; equal orders keep creation order).
// - onCollisionEnter / onTriggerEnter after the physics step that began the contact.
// - onDestroy when the object is removed (after onDisable), only if awake ran.
// - onApplicationPause when the app is paused or resumed.
// - pausedUpdate every frame while the game is held still (engine.hpp), in
//   place of update, for what serves the pause itself (a Resume button);
//   also before start, which waits for the game to run again.
// - onScreenResize when the screen's pixel size changes, at once, inside the
//   call that changed it (screen.hpp): for every behaviour that has woken,
//   enabled or not, its object shown or hidden, in execution order; the
//   screen already has its new size. A hook that resizes the screen again
//   is answered by another round once this one is over.
//
// Write game classes as `class X : public platform::Script<X>` with
//   static constexpr const char* kClass = "X";
//   static void reflect(platform::Reflect<X>&);      // messages and fields
//   static constexpr int kExecutionOrder = 0;        // optional

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/fields.hpp"
#include "platform/core/message.hpp"
#include "platform/core/object.hpp"
#include "platform/core/prefab.hpp"
#include "platform/core/scene_owner.hpp"
#include "platform/core/sequence.hpp"

namespace platform {

struct Contact;

class Behaviour : public Component {
public:
    using RoleClass = Behaviour;
    static RoleId roleId();
    Behaviour() : Component(roleId()) {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void onCollisionEnter(const Contact&) {}
    virtual void onTriggerEnter(const Contact&) {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void pausedUpdate() {}
    virtual void onScreenResize() {}

    virtual const ClassInfo& classInfo() const = 0;
    std::string_view typeName() const override { return classInfo().name; }
    void describeFields(FieldWriter& w) const override {
        for (auto& f : classInfo().fields) f.write(*this, w);
    }

protected:
    // Scene lookups: active objects only.
    Obj find(std::string_view name) const;
    Obj findWithTag(std::string_view tag) const;
    std::vector<Obj> findAllWithTag(std::string_view tag) const;

    // Messages by declared token (message.hpp): the argument must be the
    // message's own type; no conversions.
    void send(const Obj& target, Message<void> m) const { sendByName(target, m.name, {}); }
    template <class A, class V>
        requires(!std::is_void_v<A> &&
                 (std::is_same_v<std::remove_cvref_t<V>, A> ||
                  (std::is_same_v<A, std::string> && std::is_convertible_v<V, std::string_view>)))
    void send(const Obj& target, Message<A> m, V&& arg) const {
        if constexpr (std::is_same_v<A, std::string>)
            sendByName(target, m.name, MessageArg(std::string(std::string_view(arg))));
        else
            sendByName(target, m.name, MessageArg(arg));
    }

    Obj instantiate(const PrefabRef& prefab, Vec3 position, Quat rotation) const;
    // Removes the object at the end of the frame; an empty handle is ignored.
    void destroy(const Obj& o) const;

    void startSequence(Sequence s);

    void keepAcrossLoads();
    // The player's hold on the game (engine.hpp): a pause in play.
    void holdGameForPlayer(bool held);
    bool gameHeldForPlayer() const;
    bool gameHeld() const;
    void loadScene(std::string_view name);
    void loadScene(int buildIndex);

    void log(std::string_view line) const;

    Time& time() const;
    Input& input() const;
    Random& random() const;
    SettingsStore& store() const;
    Physics& physics() const;
    Screen& screen() const;
    HostActivity& host() const;
    // Quit, links, the cache folder, the share sheet, the configuration.
    AppServices& app() const;

private:
    void sendByName(const Obj& target, std::string_view message, MessageArg arg) const;
    void invokeByName(std::string_view method, double delay);
    friend class Engine;
    template <class>
    friend class Script;
    bool started_ = false;
    bool startQueued_ = false;
    std::uint64_t order_ = 0;
};

template <class T>
class Script : public Behaviour {
public:
    const ClassInfo& classInfo() const final { return info(); }
    static const ClassInfo& info() {
        static const ClassInfo ci = [] {
            ClassInfo c;
            c.name = T::kClass;
            if constexpr (requires { T::kExecutionOrder; }) c.executionOrder = T::kExecutionOrder;
            // Inherited from Behaviour itself, they do nothing.
            c.type = &typeid(T);
            c.updates = !std::is_same_v<decltype(&T::update), void (Behaviour::*)()>;
            c.fixedUpdates = !std::is_same_v<decltype(&T::fixedUpdate), void (Behaviour::*)()>;
            Reflect<T> r(c);
            if constexpr (requires { T::reflect(r); }) T::reflect(r);
            return c;
        }();
        return ci;
    }

protected:
    // Calls the no-argument handler of `call` on this behaviour after `delay`
    // seconds of game time; dropped if the behaviour is removed first.
    void invoke(SelfCall<T> call, double delay) { invokeByName(call.name, delay); }
};

}  // namespace platform
