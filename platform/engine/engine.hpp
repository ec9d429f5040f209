#pragma once
// The engine: the live scene, the frame, and the services behaviours use.
//
// One frame, in this order (Engine::frame):
//  1. clocks advance (game time by the scaled frame time, capped);
//  2. pending first runs (start) of enabled behaviours;
//  3. the physics steps that are due, each: fixedUpdate hooks in execution
//     order, the simulation step, then contact and trigger reports;
//  4. the host activity's turn and its callbacks (host_callbacks.hpp), the
//     service clients' turns and their due completions (service_clients.hpp),
//     then input for the frame, less what a full-screen host screen took;
//  5. pending first runs again (behaviours enabled since step 2), then every
//     behaviour's update in execution order;
//  6. timed sequences and delayed calls that are due (so the frame steps of a
//     frame always run before the sequences that resume in it);
//  7. animation sampling;
//  8. drawing;
//  9. end-of-frame waits;
// 10. removals requested during the frame (onDisable, onDestroy, then gone);
// 11. a requested scene load; objects kept across loads survive it;
// 12. the settings store commits the keys written during the frame.
//
// While the game is held (holdGame), a frame keeps only what serves the hold:
// real time advances, game time and physics stand still, and instead of
// steps 2, 3, 5, 6, 7 and 9 every behaviour's pausedUpdate runs (after the
// services and input of step 4); drawing, removals, loads and the store go
// on. The window's "FocusLost" key holds the game for the player and calls
// the pause hooks; "FocusGained" calls the resume hooks only: the player's
// hold ends when the game releases it. Being keys of the frame, both are
// recorded and replayed like any input.
//
// Every hook, handler and sequence step runs guarded: an error (a send to
// none, a use of an empty handle, any exception) ends that step only, is
// logged as "ERROR: ...", and the frame goes on.

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/frame_observer.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene_owner.hpp"
#include "platform/core/scheduler.hpp"
#include "platform/core/screen.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/display.hpp"
#include "platform/render/sorting_layers.hpp"
#include "platform/services/service_clients.hpp"
#include "platform/store/settings_store.hpp"

namespace platform {

class Camera;
class Animation;
class Animator;
// Named only: what uses one includes its header, so a change there rebuilds
// that code, not everything that includes the engine.
class AppServices;
class HostActivity;
class HostCallbacks;
class RecordingHost;

struct EngineServices {
    SettingsStore* store = nullptr;  // required
    Log* log = nullptr;              // required
    AudioDevice* audio = nullptr;    // silent when null
    HostActivity* host = nullptr;    // recording when null
    std::uint32_t seed = 1;
    AppServices* app = nullptr;      // recording stand-ins when null
    ServiceClients clients{};        // null clients where unset
};

using SceneBuilder = std::function<void(Engine&)>;

// A scene being loaded in the background; done when it has become the live scene.
struct SceneLoad {
    std::string name;
    bool done = false;
    float progress = 0;
};

class Engine final : public SceneOwner {
public:
    explicit Engine(EngineServices services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- frames --------------------------------------------------------------
    // One frame of `realDt` seconds; `input` is what happened since the last one.
    void frame(double realDt, const InputFrame& input = {});
    void setDisplay(Display* d) { display_ = d; }
    Display* display() const { return display_; }
    // The game's sorting layers, back to front (given when its scenes are registered).
    SortingLayers& sortingLayers() { return sortingLayers_; }
    const SortingLayers& sortingLayers() const { return sortingLayers_; }

    // --- scenes --------------------------------------------------------------
    // Scenes in build order: the first registered has build number 0.
    void registerScene(std::string name, SceneBuilder build);
    // Takes effect at the end of the current frame; asked between frames, at
    // the end of the next one (or at applyPendingLoad()).
    void loadScene(std::string_view name) override;
    void loadScene(int buildIndex) override;
    // Becomes the live scene at the end of the next frame.
    std::shared_ptr<const SceneLoad> loadSceneAsync(std::string_view name);
    const std::string& sceneName() const { return sceneName_; }
    int sceneBuildIndex() const { return sceneIndex_; }
    // Loads a requested scene now, outside a frame (start-up, tests).
    void applyPendingLoad();

    // --- objects -------------------------------------------------------------
    // A new object under `parent` (or a root). Under a live parent, or as a root
    // outside a scene build, it joins the live scene at once.
    GameObject& create(std::string name, GameObject* parent = nullptr);
    Obj instantiate(const PrefabRef& prefab, Vec3 position, Quat rotation) override;
    void destroy(const Obj& o) override;
    void keepAcrossLoads(GameObject& o) override;

    Obj find(std::string_view name) const override;
    Obj findWithTag(std::string_view tag) const override;
    std::vector<Obj> findAllWithTag(std::string_view tag) const override;
    // Every live object, depth first, parents before children; hidden ones too.
    void forEachObject(const std::function<void(GameObject&)>& fn) const;
    // Inside a scene build: every object made so far, depth first, hidden ones too.
    void forEachObjectBuilt(const std::function<void(GameObject&)>& fn) const;
    std::vector<Camera*> camerasByDepth() const;

    // --- messages ------------------------------------------------------------
    // By name, for what arrives as text (host callbacks, scripts, tools).
    void send(const Obj& target, std::string_view message, const MessageArg& arg = {}) override;
    // By declared token, as behaviours send.
    void send(const Obj& target, Message<void> m) { send(target, m.name, MessageArg{}); }
    template <class A, class V>
        requires(!std::is_void_v<A> &&
                 (std::is_same_v<std::remove_cvref_t<V>, A> ||
                  (std::is_same_v<A, std::string> && std::is_convertible_v<V, std::string_view>)))
    void send(const Obj& target, Message<A> m, V&& arg) {
        if constexpr (std::is_same_v<A, std::string>)
            send(target, m.name, MessageArg(std::string(std::string_view(arg))));
        else
            send(target, m.name, MessageArg(arg));
    }
    using MessageObserver = std::function<void(const GameObject& target, std::string_view message, const MessageArg& arg)>;
    void setMessageObserver(MessageObserver o) { observer_ = std::move(o); }
    // One observer of whole frames (frame_observer.hpp); null removes it.
    void setFrameObserver(FrameObserver* o) { frameObserver_ = o; }
    // A second, long-lived observer beside it (the round recorder of a game), seen after the first.
    void setRoundObserver(FrameObserver* o) { roundObserver_ = o; }
    // Called at every scene load, after the old scene is gone and before the
    // new one is built: what runs here is seen by the new scene's first hooks.
    using SceneLoadHook = std::function<void(Engine&, int buildIndex)>;
    void setSceneLoadHook(SceneLoadHook h) { sceneLoadHook_ = std::move(h); }

    // --- sequences -----------------------------------------------------------
    void startSequence(Behaviour& owner, Sequence s) override;
    void invoke(Behaviour& owner, std::string_view method, double delay) override;
    Scheduler& scheduler() { return scheduler_; }

    // --- app lifecycle -------------------------------------------------------
    // The pause hooks; a repeat of the current state calls none.
    void pause(bool paused);
    // Who holds the game still (Hold, scene_owner.hpp); held while anyone holds it.
    void holdGame(Hold who, bool held) override;
    bool gameHeld() const override { return holds_ != 0; }
    bool gameHeldBy(Hold who) const override { return (holds_ & static_cast<unsigned>(who)) != 0; }
    // Flushes the store; the engine is done after this.
    void quit();
    bool quitRequested() const { return quitRequested_; }
    void requestQuit() { quitRequested_ = true; }

    // Runs fn as one step: errors are logged, not thrown. A template, so a
    // step asked for every frame wraps no std::function around its lambda.
    template <class Fn>
        requires std::invocable<Fn&>
    bool guarded(std::string_view what, Fn&& fn) {
        try {
            fn();
            return true;
        } catch (...) {
            logStepError(what, std::current_exception());
            return false;
        }
    }

    // --- services ------------------------------------------------------------
    Engine& engine() override { return *this; }
    Time& time() override { return time_; }
    const Time& time() const { return time_; }
    Input& input() override { return input_; }
    Random& random() override { return random_; }
    SettingsStore& store() override { return *services_.store; }
    Physics& physics() override { return *physics_; }
    const Physics& physics() const { return *physics_; }
    Screen& screen() override { return screen_; }
    const Screen& screen() const { return screen_; }
    Audio& audio() override { return audio_; }
    Log& log() override { return *services_.log; }
    HostActivity& host() override { return *services_.host; }
    AppServices& app() override { return *services_.app; }
    HostCallbacks& hostCallbacks() { return *hostCallbacks_; }
    // Every client is set (null clients stand in for missing ones).
    const ServiceClients& clients() const { return services_.clients; }

    // Engine bookkeeping used by components.
    void componentAdded(Component& c) override;
    void behaviourEnabledChanged(Component& c) override;

private:
    friend class GameObject;
    void attachLive(GameObject& o);
    void activate(GameObject& o) override;
    void deactivate(GameObject& o) override;
    void trackRoles();
    void track(Behaviour& b);
    void untrack(Behaviour& b);
    void registerAwoken(Component& c);
    void unregister(Component& c);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void runStarts();
    void runPhysicsStep();
    void dispatchContact(const Physics::BeganPair& p);
    void runUpdates();
    void runPausedUpdates();
    void followFocus(const InputFrame& input);
    void sampleAnimation(float dt);
    void processRemovals();
    void teardown(GameObject& o);
    void buildScene(int index);
    void logStepError(std::string_view what, std::exception_ptr e);
    void announceScreenSize();
    void runServices(InputFrame& input);

    EngineServices services_;
    std::unique_ptr<SilentAudioDevice> silent_;
    std::unique_ptr<RecordingHost> defaultHost_;
    std::unique_ptr<AppServices> defaultApp_;
    struct NullClients;
    std::unique_ptr<NullClients> nullClients_;
    std::unique_ptr<HostCallbacks> hostCallbacks_;
    std::vector<Completion> dueCompletions_;
    Time time_;
    Input input_;
    Random random_;
    Screen screen_;
    Audio audio_;
    std::unique_ptr<Physics> physics_;
    Scheduler scheduler_;
    ComponentRegistry roles_;
    Display* display_ = nullptr;
    SortingLayers sortingLayers_;

    FrameObserver* frameObserver_ = nullptr;
    FrameObserver* roundObserver_ = nullptr;
    SceneLoadHook sceneLoadHook_;
    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<Behaviour*> behaviours_;  // live, sorted by (execution order, creation)
    // The same order, only those with an update / a fixedUpdate of their own.
    std::vector<Behaviour*> updaters_;
    std::vector<Behaviour*> fixedUpdaters_;
    std::vector<Behaviour*> pendingStarts_;
    std::vector<Behaviour*> stepList_;  // reused by the frame and physics steps
    std::vector<Animation*> animations_;
    // Those of animations_ that were playing when it was last looked through,
    // in its order: most stand idle, and a frame need not visit each of them.
    std::vector<Animation*> tickingAnimations_;
    bool animationsChanged_ = true;
    std::uint64_t playsSeen_ = 0;
    std::vector<Animator*> animators_;
    std::vector<Camera*> cameras_;
    std::vector<Obj> removals_;
    std::uint64_t serial_ = 0;

    struct SceneEntry {
        std::string name;
        SceneBuilder build;
    };
    std::vector<SceneEntry> scenes_;
    int pendingScene_ = -1;
    std::shared_ptr<SceneLoad> pendingAsync_;
    int asyncScene_ = -1;
    std::uint64_t asyncFrame_ = 0;
    std::string sceneName_;
    int sceneIndex_ = -1;
    bool building_ = false;
    std::vector<std::shared_ptr<GameObject>> built_;
    bool quitRequested_ = false;
    bool appPaused_ = false;
    unsigned holds_ = 0;
    bool announcingScreen_ = false;
    bool screenChangedAgain_ = false;
    MessageObserver observer_;
};

}  // namespace platform
