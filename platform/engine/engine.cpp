/*
 * Drives the game one frame at a time and carries messages, contacts, timed work and service
 * results to the behaviours. frame() sets the clocks, runs starts and fixed physics steps, pumps
 * the services, then runs updates, due sequences and animation, draws, and ends with removals,
 * scene loads and the store's commit. Hooks run under a guard that names the step, and scheduler
 * errors end in logStepError. While the game is held, game time stands still and only pausedUpdate
 * hooks run in place of the play steps, though services and drawing go on.
 */
#include "platform/engine/engine.hpp"

#include <algorithm>

#include "platform/anim/animation.hpp"
#include "platform/engine/engine_steps.hpp"
#include "platform/render/camera.hpp"
#include "platform/engine/host_callbacks.hpp"
#include "platform/services/app_services.hpp"
#include "platform/services/host_activity.hpp"
#include "platform/services/null_services.hpp"

namespace platform {

struct Engine::NullClients {
    NullBannerClient banner;
    NullGameServices games;
    NullCrashReporting crashes;
};

using detail::describe;
using detail::forSubtree;

// Whatever the caller left out of `services` gets a default owned by the engine, so later code
// uses host, app and clients without null checks. audio_ may be built on *silent_, so silent_ has
// to be declared before it in the class. The log has no default: it must be given whenever the app
// is not.
Engine::Engine(EngineServices services)
    : services_(services),
      silent_(std::make_unique<SilentAudioDevice>()),
      defaultHost_(std::make_unique<RecordingHost>()),
      nullClients_(std::make_unique<NullClients>()),
      hostCallbacks_(std::make_unique<HostCallbacks>()),
      random_(services.seed),
      audio_(services.audio ? *services.audio : *silent_),
      physics_(std::make_unique<Physics>()) {
    trackRoles();
    if (!services_.host) services_.host = defaultHost_.get();
    screen_.setChangeHandler([this] { announceScreenSize(); });
    if (!services_.app) {
        defaultApp_ = std::make_unique<AppServices>(*services_.log);
        services_.app = defaultApp_.get();
    }
    // The callback holds `this`, which is why the destructor replaces it with an empty one: the
    // app can belong to the caller and outlive the engine.
    services_.app->onQuit([this] { requestQuit(); });
    auto& c = services_.clients;
    if (!c.banner) c.banner = &nullClients_->banner;
    if (!c.games) c.games = &nullClients_->games;
    if (!c.crashes) c.crashes = &nullClients_->crashes;
}

Engine::~Engine() {
    // Scene objects go first: their components still talk to physics and sound.
    auto roots = std::move(roots_);
    roots.clear();
    services_.app->onQuit({});
}

// --- steps -------------------------------------------------------------------

void Engine::logStepError(std::string_view what, std::exception_ptr e) {
    // Rethrowing is the way to read a stored exception's type; one that is not a std::exception
    // keeps this text.
    std::string why = "unknown error";
    try {
        std::rethrow_exception(e);
    } catch (const NoneError& ex) {
        why = ex.what();
    } catch (const std::exception& ex) {
        why = ex.what();
    } catch (...) {
    }
    log().error(std::string(what) + " ended: " + why);
}

// --- messages ----------------------------------------------------------------

void Engine::send(const Obj& target, std::string_view message, const MessageArg& arg) {
    GameObject* o = target.get();
    if (!o) throw NoneError("SendMessage \"" + std::string(message) + "\" to none");
    // Told before the hidden check, so the observer also sees messages that are then not
    // delivered.
    if (observer_) observer_(*o, message, arg);
    if (!o->activeInHierarchy()) {
        log().error("SendMessage \"" + std::string(message) + "\" not delivered: \"" + o->name() + "\" is hidden");
        return;
    }
    // Gathered before the first call, because a handler may add components while the object's list
    // is being walked. Disabled behaviours are included: only the object has to be active.
    std::vector<Behaviour*> receivers;
    for (auto& c : o->components_)
        if (auto* b = asRole<Behaviour>(*c)) receivers.push_back(b);
    const ArgShape shape = shapeOf(arg);
    int delivered = 0;
    for (Behaviour* b : receivers) {
        if (const MessageHandler* h = b->classInfo().find(message, shape)) {
            ++delivered;
            h->call(*b, arg);  // errors end the whole sending step
        }
    }
    if (delivered == 0) {
        std::string a = describeArg(arg);
        log().error("SendMessage \"" + std::string(message) + "\"" + (a.empty() ? "" : " (" + a + ")") +
                    " has no receiver on \"" + o->name() + "\"");
    }
}

// --- sequences ---------------------------------------------------------------

void Engine::startSequence(Behaviour& owner, Sequence s) {
    // Returning here destroys `s` without running any of it, since a sequence is created suspended
    // before its first statement.
    if (!owner.gameObject().activeInHierarchy() || !owner.gameObject().inScene()) {
        log().error("timed sequence not started: \"" + owner.gameObject().name() + "\" is hidden");
        return;
    }
    scheduler_.start(owner, std::move(s), time_.time(), time_.frame_,
                     [this](Behaviour& b, const char* what, std::exception_ptr e) {
                         logStepError(std::string(what) + " of " + describe(b), e);
                     });
}

void Engine::invoke(Behaviour& owner, std::string_view method, double delay) {
    // Checked when asked for, so a wrong name is logged here with its class and not silently
    // skipped when the call falls due.
    if (!owner.classInfo().find(method, ArgShape::None)) {
        log().error("delayed call \"" + std::string(method) + "\": " + owner.classInfo().name + " has no such method");
        return;
    }
    scheduler_.invoke(owner, std::string(method), time_.time() + delay, time_.frame_);
}

// --- frame -------------------------------------------------------------------

void Engine::runStarts() {
    // A start() may wake more behaviours; they form the next batch and start within this same
    // call. Order holds inside a batch only: executionOrder first, then order_.
    while (!pendingStarts_.empty()) {
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        auto key = [](const Behaviour* x) { return std::pair(x->classInfo().executionOrder, x->order_); };
        std::stable_sort(batch.begin(), batch.end(), [&](const Behaviour* a, const Behaviour* b) { return key(a) < key(b); });
        for (Behaviour* b : batch) {
            // Cleared before the check, so a behaviour skipped as disabled can be queued again.
            b->startQueued_ = false;
            if (b->started_ || !b->isActiveAndEnabled()) continue;  // queued again when enabled
            b->started_ = true;
            ZV_GUARD("start", *b, b->start());
        }
    }
}

void Engine::runPhysicsStep() {
    // A copy: hooks may add behaviours, which wait for the next step.
    stepList_.assign(fixedUpdaters_.begin(), fixedUpdaters_.end());
    // The flags are read just before each call, since an earlier hook in the list may have
    // disabled a later behaviour.
    for (Behaviour* b : stepList_)
        if (b->started_ && b->isActiveAndEnabled()) ZV_GUARD("fixedUpdate", *b, b->fixedUpdate());
    auto pairs = physics_->step(time_.fixedDeltaTime);
    for (auto& p : pairs) dispatchContact(p);
}

// Tells both objects of one pair, each with the other as its contact and the normal turned round
// for the second. Activity is checked per side, so if the first object's hooks hide the second,
// the second hears nothing.
void Engine::dispatchContact(const Physics::BeganPair& p) {
    auto deliver = [&](const Obj& self, const Obj& other, Collider* otherCollider, Vec3 normal) {
        GameObject* o = self.get();
        if (!o || !o->activeInHierarchy()) return;
        Contact c{other, otherCollider, p.point, normal};
        std::vector<Behaviour*> receivers;
        for (auto& comp : o->components_)
            if (auto* b = asRole<Behaviour>(*comp)) receivers.push_back(b);
        for (Behaviour* b : receivers) {
            if (p.trigger)
                ZV_GUARD("onTriggerEnter", *b, b->onTriggerEnter(c));
            else
                ZV_GUARD("onCollisionEnter", *b, b->onCollisionEnter(c));
        }
    };
    deliver(p.a, p.b, p.colliderB, p.normal);
    deliver(p.b, p.a, p.colliderA, -p.normal);
}

void Engine::runUpdates() {
    stepList_.assign(updaters_.begin(), updaters_.end());
    for (Behaviour* b : stepList_)
        if (b->started_ && b->isActiveAndEnabled()) ZV_GUARD("update", *b, b->update());
}

void Engine::sampleAnimation(float dt) {
    for (Animator* an : animators_)
        if (an->isActiveAndEnabled()) ZV_GUARD("animator", *an, an->tick(dt));
    // Only play() starts an animation ticking, and the list is made again
    // after any play or any animation come or gone.
    if (animationsChanged_ || playsSeen_ != Animation::playsSoFar()) {
        animationsChanged_ = false;
        playsSeen_ = Animation::playsSoFar();
        tickingAnimations_.clear();
        for (Animation* a : animations_)
            if (a->needsTick()) tickingAnimations_.push_back(a);
    }
    // needsTick() is asked again because an animation that has finished stays in the list until
    // the next rebuild.
    for (Animation* a : tickingAnimations_)
        if (a->needsTick() && a->isActiveAndEnabled()) ZV_GUARD("animation", *a, a->tick(dt));
}

void Engine::runPausedUpdates() {
    auto list = behaviours_;  // hooks may wake new behaviours
    for (Behaviour* b : list)
        if (b->isActiveAndEnabled()) ZV_GUARD("pausedUpdate", *b, b->pausedUpdate());
}

void Engine::followFocus(const InputFrame& input) {
    for (const std::string& k : input.keysDown) {
        // Losing focus adds the player's hold before the pause hooks run. Regaining it ends only
        // the application pause; the hold stays until holdGame releases it.
        if (k == "FocusLost") {
            holdGame(Hold::Player, true);
            pause(true);
        } else if (k == "FocusGained") {
            pause(false);
        }
    }
}

void Engine::frame(double realDt, const InputFrame& input) {
    if (frameObserver_) frameObserver_->beforeFrame(*this, realDt, input);
    if (roundObserver_) roundObserver_->beforeFrame(*this, realDt, input);
    followFocus(input);
    // Read once, after the focus keys: a focus loss stops this very frame, while a hold set by a
    // later hook counts from the next one.
    const bool held = gameHeld();
    ++time_.frame_;
    time_.realtime_ += realDt;
    // With the default limit of 1/3 s and scale 1, a 2 s stall moves game time by about 0.333 s
    // but real time by the full 2 s.
    const double capped = held ? 0.0 : std::min(realDt, static_cast<double>(time_.maximumDeltaTime));
    time_.deltaTime_ = static_cast<float>(capped * time_.timeScale);
    time_.time_ += capped * time_.timeScale;

    if (!held) {
        runStarts();
        const double step = time_.fixedDeltaTime;
        // Unused time carries over. With 0.02 s steps, game time going from 0 to 0.05 runs two
        // steps, to 0.04; going on to 0.10 runs three more. The 1e-9 keeps rounding from delaying
        // a step that is exactly due, and `step > 0` keeps a zero step from looping forever.
        while (step > 0 && time_.fixedTime_ + step <= time_.time_ + 1e-9) {
            time_.fixedTime_ += step;
            time_.inPhysics_ = true;
            runPhysicsStep();
            time_.inPhysics_ = false;
        }
    }

    // A copy, because the services may change the input. Observers get the original in beforeFrame
    // and the round observer also gets this result.
    InputFrame served = input;
    runServices(served);
    if (roundObserver_) roundObserver_->servedInput(*this, served);
    input_.beginFrame(served, screen_.height());
    auto onError = [this](Behaviour& b, const char* what, std::exception_ptr e) {
        logStepError(std::string(what) + " of " + describe(b), e);
    };
    if (held) {
        runPausedUpdates();
    } else {
        // Behaviours woken by contacts or service completions since the first pass start here,
        // ahead of this frame's updates.
        runStarts();
        runUpdates();
        scheduler_.runDue(time_.time_, time_.frame_, onError, [this](Behaviour& b, const std::string& method) {
            if (const MessageHandler* h = b.classInfo().find(method, ArgShape::None))
                ZV_GUARD("delayed call \"" + method + "\"", b, h->call(b, MessageArg{}));
        });
        sampleAnimation(time_.deltaTime_);
    }

    if (display_) guarded("drawing", [&] { display_->draw(*this); });
    if (!held) scheduler_.runEndOfFrame(time_.time_, time_.frame_, onError);

    // Comes after the hooks and drawing, so the behaviour lists copied during the frame do not
    // point at removed objects.
    processRemovals();
    if (pendingScene_ >= 0) applyPendingLoad();
    if (pendingAsync_ && time_.frame_ > asyncFrame_) {
        int idx = asyncScene_;
        // Taken out before the build, so a load asked for while the scene is being built is kept
        // as a new one. The caller sees `done` only once the scene stands.
        auto op = std::move(pendingAsync_);
        buildScene(idx);
        op->progress = 1;
        op->done = true;
    }
    if (store().dirty()) store().commit();
    if (frameObserver_) frameObserver_->afterFrame(*this);
    if (roundObserver_) roundObserver_->afterFrame(*this);
}

void Engine::runServices(InputFrame& input) {
    hostCallbacks_->pump(*this, host(), input);
    const auto& c = services_.clients;
    // Every frame, so no std::function wrapped around each call.
    for (ServiceClient* client : {static_cast<ServiceClient*>(c.banner), static_cast<ServiceClient*>(c.games),
                                  static_cast<ServiceClient*>(c.crashes)}) {
        dueCompletions_.clear();
        try {
            client->frame(*this, input, dueCompletions_);
        } catch (...) {
            logStepError("service client", std::current_exception());
        }
        // Reached after a throw too: completions the client had already queued still run, before
        // the next client's turn.
        if (dueCompletions_.empty()) continue;
        auto due = std::move(dueCompletions_);
        for (auto& done : due) guarded("service completion", done);
    }
}

// --- app lifecycle -----------------------------------------------------------

void Engine::pause(bool paused) {
    if (paused == appPaused_) return;
    appPaused_ = paused;
    auto list = behaviours_;
    for (Behaviour* b : list)
        if (b->isActiveAndEnabled()) ZV_GUARD("onApplicationPause", *b, b->onApplicationPause(paused));
    // After the hooks, so that what they save on pausing is written as well.
    if (paused) store().commit();
}

void Engine::holdGame(Hold who, bool held) {
    // One bit per holder, not a count: with Host (1) and Player (2) both holding, the value is 3,
    // and releasing Player leaves 1, still held. Repeating a hold changes nothing.
    const auto bit = static_cast<unsigned>(who);
    holds_ = held ? (holds_ | bit) : (holds_ & ~bit);
}

void Engine::announceScreenSize() {
    // A hook that resizes the screen comes back in here through the change handler. It only leaves
    // a mark, and the loop below tells everyone again with the new size.
    if (announcingScreen_) {
        screenChangedAgain_ = true;
        return;
    }
    announcingScreen_ = true;
    // A few rounds at most: hooks that keep resizing the screen must not hang the frame.
    for (int round = 0; round < 4; ++round) {
        screenChangedAgain_ = false;
        auto list = behaviours_;  // hooks may wake new behaviours; removals wait for the frame's end
        for (Behaviour* b : list) ZV_GUARD("onScreenResize", *b, b->onScreenResize());
        if (!screenChangedAgain_) break;
    }
    announcingScreen_ = false;
}

void Engine::quit() {
    quitRequested_ = true;
    store().commit();
}

}  // namespace platform
