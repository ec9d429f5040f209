/*
 * Runs a scene frame by frame: holds the root objects, wakes, enables and tears down their
 * components, delivers messages and contacts, and swaps scenes. Components that wake are listed by
 * kind in registerAwoken, and the frame walks those lists rather than the object tree; teardown
 * takes them out again. destroy() and the scene loading calls only record a request, which frame()
 * carries out near its end, after updates, sequences and drawing. What a hook throws is caught
 * around that one call and logged, so the components after it still run.
 */
#include "platform/core/engine.hpp"

#include <algorithm>

#include "platform/anim/animation.hpp"
#include "platform/render/camera.hpp"

namespace platform {

namespace {

std::string describe(const Component& c) {
    return std::string(c.typeName()) + " on \"" + c.gameObject().name() + "\"";
}

// A parent is visited before its children, and the child list is read only after fn has run on the
// parent, so children that fn adds there are visited too.
void forSubtree(GameObject& o, const std::function<void(GameObject&)>& fn) {
    fn(o);
    auto kids = o.children();  // copy: hooks may add children
    for (auto& k : kids) forSubtree(*k, fn);
}

}  // namespace

// Sound and host may be left out: a silent device and a RecordingHost owned by the engine stand
// in, so services_.host is not null after construction.
Engine::Engine(EngineServices services)
    : services_(services),
      silent_(std::make_unique<SilentAudioDevice>()),
      defaultHost_(std::make_unique<RecordingHost>()),
      random_(services.seed),
      audio_(services.audio ? *services.audio : *silent_),
      physics_(std::make_unique<Physics>()) {
    if (!services_.host) services_.host = defaultHost_.get();
}

Engine::~Engine() {
    // Scene objects go first: their components still talk to physics and sound.
    auto roots = std::move(roots_);
    roots.clear();
}

// --- steps -------------------------------------------------------------------

void Engine::logStepError(std::string_view what, std::exception_ptr e) {
    // The exception is rethrown only to learn its type; one not derived from std::exception keeps
    // this text.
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

bool Engine::guarded(std::string_view what, const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (...) {
        logStepError(what, std::current_exception());
        return false;
    }
}

// Inline variant for hooks, without a std::function per call.
#define ZV_GUARD(WHAT, COMP, CALL)                                              \
    do {                                                                        \
        try {                                                                   \
            CALL;                                                               \
        } catch (...) {                                                         \
            logStepError(std::string(WHAT) + " of " + describe(COMP), std::current_exception()); \
        }                                                                       \
    } while (0)

// --- activation --------------------------------------------------------------

// Components the engine drives itself are listed once, when they wake, so a
// frame never has to search the scene for them.
void Engine::registerAwoken(Component& c) {
    // Set before awake runs, so an activation that comes round again from inside awake does not
    // wake the component twice.
    c.awoken_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        b->order_ = ++serial_;
        // Sorted by execution order, then by order of waking: (0, 7) goes after (0, 5) but before
        // (10, 3).
        auto key = [](const Behaviour* x) { return std::pair(x->classInfo().executionOrder, x->order_); };
        behaviours_.insert(std::upper_bound(behaviours_.begin(), behaviours_.end(), b,
                                            [&](const Behaviour* l, const Behaviour* r) { return key(l) < key(r); }),
                           b);
    } else if (auto* a = dynamic_cast<Animation*>(&c)) {
        animations_.push_back(a);
    } else if (auto* an = dynamic_cast<Animator*>(&c)) {
        animators_.push_back(an);
    } else if (auto* cam = dynamic_cast<Camera*>(&c)) {
        cameras_.push_back(cam);
    }
}

// The lists hold raw pointers, so this must run before the component is freed. A behaviour
// destroyed before its first start may still wait in pendingStarts_ and has to leave that too.
void Engine::unregister(Component& c) {
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        std::erase(behaviours_, b);
        std::erase(pendingStarts_, b);
    } else if (auto* a = dynamic_cast<Animation*>(&c)) {
        std::erase(animations_, a);
    } else if (auto* an = dynamic_cast<Animator*>(&c)) {
        std::erase(animators_, an);
    } else if (auto* cam = dynamic_cast<Camera*>(&c)) {
        std::erase(cameras_, cam);
    }
}

void Engine::componentAdded(Component& c) {
    GameObject& o = c.gameObject();
    // On an object that is hidden or not yet live the component just waits; activate() wakes it
    // later.
    if (!o.live_ || !o.awakeDone_ || !o.activeInHierarchy()) return;
    // Added to an object already running: it wakes at once.
    registerAwoken(c);
    ZV_GUARD("awake", c, c.awake());
    // awake may have disabled the component, hidden the object or already led to onEnable, so
    // everything is checked again.
    if (c.enabled_ && !c.enableHooked_ && o.activeInHierarchy()) enableComponent(c);
}

void Engine::behaviourEnabledChanged(Component& c) {
    GameObject& o = c.gameObject();
    if (!o.live_ || !c.awoken_ || !o.activeInHierarchy()) return;
    // enabled_ is the wanted state and enableHooked_ the one last told to the component; hooks run
    // only where they differ, so setting the same value twice calls nothing.
    if (c.enabled_ && !c.enableHooked_)
        enableComponent(c);
    else if (!c.enabled_ && c.enableHooked_)
        disableComponent(c);
}

void Engine::enableComponent(Component& c) {
    // Set before the hook, so a component that disables itself inside onEnable still gets its
    // onDisable.
    c.enableHooked_ = true;
    // start comes once in a behaviour's life: the two flags keep it from being queued again while
    // it waits or after it has started.
    if (auto* b = dynamic_cast<Behaviour*>(&c); b && !b->started_ && !b->startQueued_) {
        b->startQueued_ = true;
        pendingStarts_.push_back(b);
    }
    ZV_GUARD("onEnable", c, c.onEnable());
}

void Engine::disableComponent(Component& c) {
    c.enableHooked_ = false;
    ZV_GUARD("onDisable", c, c.onDisable());
}

// Wakes and enables one component after the other, so the first one's onEnable runs before the
// second one's awake. Components of the parent come before those of its children.
void Engine::activate(GameObject& o) {
    if (!o.activeInHierarchy()) return;
    // Set before the loop, so a component added by an awake hook is woken at once by
    // componentAdded; the loop then finds its flags set and passes over it.
    o.awakeDone_ = true;
    // Index loop: awake may add components.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.awoken_) {
            registerAwoken(c);
            ZV_GUARD("awake", c, c.awake());
        }
        if (!o.activeInHierarchy()) return;  // a hook hid it again
        if (c.enabled_ && !c.enableHooked_) enableComponent(c);
    }
    // Hooks may move children while this runs. The copy keeps the walk valid, and the parent check
    // skips a child that has since gone elsewhere.
    auto kids = o.children_;
    for (auto& k : kids)
        if (k->activeSelf_ && k->parent_ == &o) activate(*k);
}

// Sequences are cancelled even for disabled behaviours. awoken_ and started_ stay set, so showing
// the object again brings onEnable but no second awake or start.
void Engine::deactivate(GameObject& o) {
    for (auto& c : o.components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) scheduler_.cancelSequencesOf(*b);
        if (c->enableHooked_) disableComponent(*c);
    }
    auto kids = o.children_;
    for (auto& k : kids)
        if (k->activeSelf_ && k->parent_ == &o) deactivate(*k);
}

// --- objects -----------------------------------------------------------------

void Engine::attachLive(GameObject& o) {
    // The whole subtree is marked live and numbered, parents before children, before the first
    // awake runs, so hooks meet a complete subtree.
    forSubtree(o, [this](GameObject& x) {
        x.live_ = true;
        x.serial_ = ++serial_;
    });
    if (o.activeInHierarchy()) activate(o);
}

// A child goes live with its parent, at once if the parent already is. A root made while a scene
// is being built waits in built_ for buildScene; any other root is live when this returns, so
// components added to it afterwards wake one by one through componentAdded.
GameObject& Engine::create(std::string name, GameObject* parent) {
    auto o = std::make_shared<GameObject>(*this, std::move(name));
    if (parent) {
        o->parent_ = parent;
        o->refreshHierarchy();
        parent->children_.push_back(o);
        if (parent->live_) attachLive(*o);
    } else if (building_) {
        roots_.push_back(o);
        built_.push_back(o);
    } else {
        roots_.push_back(o);
        attachLive(*o);
    }
    return *o;
}

Obj Engine::instantiate(const PrefabRef& prefab, Vec3 position, Quat rotation) {
    if (!prefab) throw NoneError("copy of no template");
    auto o = std::make_shared<GameObject>(*this, prefab->name + "(Clone)");
    // The copy is not live yet, so what the template adds does not wake here. Position and
    // rotation are set next and replace the template's own, and the first awake already sees them.
    if (prefab->build) prefab->build(*o);
    o->transform().setLocalPosition(position);
    o->transform().setLocalRotation(rotation);
    roots_.push_back(o);
    attachLive(*o);
    return Obj(o);
}

// The object stays in the scene and keeps working until processRemovals. An empty handle or a
// second call for the same object does nothing.
void Engine::destroy(const Obj& h) {
    GameObject* o = h.get();
    if (!o || o->pendingRemoval_) return;
    o->pendingRemoval_ = true;
    removals_.push_back(h);
}

void Engine::keepAcrossLoads(GameObject& o) {
    // buildScene looks at the flag on roots only, so it has to be set there; the whole tree under
    // that root is then kept.
    GameObject* root = &o;
    while (root->parent_) root = root->parent_;
    if (root != &o) log().info("keepAcrossLoads: \"" + o.name() + "\" is not a root; keeping its root \"" + root->name() + "\"");
    root->keepAcrossLoads_ = true;
}

namespace {
// Depth first, each object before its children: with roots A and X, where A also has a child X,
// the child is found first. An object switched off hides its whole subtree from the search.
template <class Pred>
GameObject* findFirst(const std::vector<std::shared_ptr<GameObject>>& list, const Pred& pred) {
    for (auto& o : list) {
        if (!o->inScene() || !o->activeSelf()) continue;
        if (pred(*o)) return o.get();
        if (GameObject* hit = findFirst(o->children(), pred)) return hit;
    }
    return nullptr;
}
// Walks and skips as findFirst does, but goes on after a hit and below it.
template <class Pred>
void findEvery(const std::vector<std::shared_ptr<GameObject>>& list, const Pred& pred, std::vector<Obj>& out) {
    for (auto& o : list) {
        if (!o->inScene() || !o->activeSelf()) continue;
        if (pred(*o)) out.push_back(o->handle());
        findEvery(o->children(), pred, out);
    }
}
}  // namespace

Obj Engine::find(std::string_view name) const {
    GameObject* o = findFirst(roots_, [&](const GameObject& x) { return x.name() == name; });
    return o ? o->handle() : Obj();
}

Obj Engine::findWithTag(std::string_view tag) const {
    GameObject* o = findFirst(roots_, [&](const GameObject& x) { return x.tag() == tag; });
    return o ? o->handle() : Obj();
}

std::vector<Obj> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<Obj> out;
    findEvery(roots_, [&](const GameObject& x) { return x.tag() == tag; }, out);
    return out;
}

void Engine::forEachObject(const std::function<void(GameObject&)>& fn) const {
    // Works on a copy, since fn may add or remove roots. Unlike the find functions, it visits
    // hidden objects too.
    auto roots = roots_;
    for (auto& r : roots)
        if (r->live_) forSubtree(*r, fn);
}

std::vector<Camera*> Engine::camerasByDepth() const {
    std::vector<Camera*> cams;
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled()) cams.push_back(c);
    // Stable, so cameras of equal depth keep the order they woke in: depths 0, 1, 0 give first,
    // third, second.
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cams;
}

// --- messages ----------------------------------------------------------------

void Engine::send(const Obj& target, std::string_view message, const MessageArg& arg) {
    GameObject* o = target.get();
    if (!o) throw NoneError("SendMessage \"" + std::string(message) + "\" to none");
    // The observer hears of a message before it is known whether anyone can receive it, so it also
    // sees those logged below as undelivered.
    if (observer_) observer_(*o, message, arg);
    if (!o->activeInHierarchy()) {
        log().error("SendMessage \"" + std::string(message) + "\" not delivered: \"" + o->name() + "\" is hidden");
        return;
    }
    // Gathered before the first call, because a handler may add components and so move the list
    // being walked.
    std::vector<Behaviour*> receivers;
    for (auto& c : o->components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) receivers.push_back(b);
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
    // Looked up now so that a wrong name is reported where the call is made; frame() looks it up
    // again when it falls due. With the time at 3.0 and a delay of 0.2, that is at 3.2.
    if (!owner.classInfo().find(method, ArgShape::None)) {
        log().error("delayed call \"" + std::string(method) + "\": " + owner.classInfo().name + " has no such method");
        return;
    }
    scheduler_.invoke(owner, std::string(method), time_.time() + delay, time_.frame_);
}

// --- frame -------------------------------------------------------------------

void Engine::runStarts() {
    // A start hook may enable further behaviours; they land in the emptied queue and are started
    // in another round of this same call.
    while (!pendingStarts_.empty()) {
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        auto key = [](const Behaviour* x) { return std::pair(x->classInfo().executionOrder, x->order_); };
        std::stable_sort(batch.begin(), batch.end(), [&](const Behaviour* a, const Behaviour* b) { return key(a) < key(b); });
        for (Behaviour* b : batch) {
            // Cleared before the check, so a behaviour skipped because it is hidden or disabled
            // can be queued again by enableComponent.
            b->startQueued_ = false;
            if (b->started_ || !b->isActiveAndEnabled()) continue;  // queued again when enabled
            // Set before the call, so a start that throws is not tried again.
            b->started_ = true;
            ZV_GUARD("start", *b, b->start());
        }
    }
}

void Engine::runPhysicsStep() {
    // A copy: hooks may add behaviours, which wait for the next step.
    stepList_.assign(behaviours_.begin(), behaviours_.end());
    for (Behaviour* b : stepList_)
        if (b->started_ && b->isActiveAndEnabled()) ZV_GUARD("fixedUpdate", *b, b->fixedUpdate());
    // Bodies move only after every fixedUpdate has run, and contacts are handed out once the whole
    // step is finished.
    auto pairs = physics_->step(time_.fixedDeltaTime);
    for (auto& p : pairs) dispatchContact(p);
}

void Engine::dispatchContact(const Physics::BeganPair& p) {
    // Tells one side of the pair. The handle is checked at delivery, since a hook on the first
    // side may have hidden or removed the second. Disabled behaviours are told too; only the
    // object's own visibility counts.
    auto deliver = [&](const Obj& self, const Obj& other, Collider* otherCollider, Vec3 normal) {
        GameObject* o = self.get();
        if (!o || !o->activeInHierarchy()) return;
        Contact c{other, otherCollider, p.point, normal};
        std::vector<Behaviour*> receivers;
        for (auto& comp : o->components_)
            if (auto* b = dynamic_cast<Behaviour*>(comp.get())) receivers.push_back(b);
        for (Behaviour* b : receivers) {
            if (p.trigger)
                ZV_GUARD("onTriggerEnter", *b, b->onTriggerEnter(c));
            else
                ZV_GUARD("onCollisionEnter", *b, b->onCollisionEnter(c));
        }
    };
    deliver(p.a, p.b, p.colliderB, p.normal);
    // The other side gets the same point with the normal turned round: (0, 1, 0) becomes (0, -1,
    // 0).
    deliver(p.b, p.a, p.colliderA, -p.normal);
}

void Engine::runUpdates() {
    // Shares stepList_ with the physics step, which is over by now, and so reuses its memory.
    // Whether a behaviour is active is asked just before its turn, so one disabled by an earlier
    // update is skipped in this frame.
    stepList_.assign(behaviours_.begin(), behaviours_.end());
    for (Behaviour* b : stepList_)
        if (b->started_ && b->isActiveAndEnabled()) ZV_GUARD("update", *b, b->update());
}

void Engine::sampleAnimation(float dt) {
    for (Animator* an : animators_)
        if (an->isActiveAndEnabled()) ZV_GUARD("animator", *an, an->tick(dt));
    for (Animation* a : animations_)
        if (a->needsTick() && a->isActiveAndEnabled()) ZV_GUARD("animation", *a, a->tick(dt));
}

void Engine::frame(double realDt, const InputFrame& input) {
    inFrame_ = true;
    ++time_.frame_;
    time_.realtime_ += realDt;
    // A long pause must not turn into one huge step. With a maximum of 0.1 and a time scale of 2,
    // a real 0.5 s gives a deltaTime of 0.2, while realtime_ grows by the full 0.5.
    const double capped = std::min(realDt, static_cast<double>(time_.maximumDeltaTime));
    time_.deltaTime_ = static_cast<float>(capped * time_.timeScale);
    time_.time_ += capped * time_.timeScale;

    // Run before physics, so behaviours enabled since the last frame have started by their first
    // fixedUpdate.
    runStarts();
    const double step = time_.fixedDeltaTime;
    // Fixed steps catch up with game time and carry the rest over: with a step of 0.02 and time at
    // 0.05 it runs at 0.02 and 0.04, leaving 0.01. The small tolerance keeps rounding from putting
    // off a step that is exactly due, and a step of zero would never end the loop.
    while (step > 0 && time_.fixedTime_ + step <= time_.time_ + 1e-9) {
        time_.fixedTime_ += step;
        time_.inPhysics_ = true;
        runPhysicsStep();
        time_.inPhysics_ = false;
    }

    // Comes after the physics steps, so their hooks still work with the previous frame's input.
    input_.beginFrame(input, screen_.height());
    // Behaviours enabled by physics hooks start here, ahead of their first update.
    runStarts();
    runUpdates();

    auto onError = [this](Behaviour& b, const char* what, std::exception_ptr e) {
        logStepError(std::string(what) + " of " + describe(b), e);
    };
    scheduler_.runDue(time_.time_, time_.frame_, onError, [this](Behaviour& b, const std::string& method) {
        if (const MessageHandler* h = b.classInfo().find(method, ArgShape::None))
            ZV_GUARD("delayed call \"" + method + "\"", b, h->call(b, MessageArg{}));
    });

    sampleAnimation(time_.deltaTime_);
    if (display_) guarded("drawing", [&] { display_->draw(*this); });
    scheduler_.runEndOfFrame(time_.time_, time_.frame_, onError);

    processRemovals();
    if (pendingScene_ >= 0) applyPendingLoad();
    // A background load asked for in frame 10 is built at the end of frame 11, never in the frame
    // that asked. The request is moved out first, so one made by a hook of the new scene is kept,
    // and done is set only once the scene stands.
    if (pendingAsync_ && time_.frame_ > asyncFrame_) {
        int idx = asyncScene_;
        auto op = std::move(pendingAsync_);
        buildScene(idx);
        op->progress = 1;
        op->done = true;
    }
    // Many changes in one frame cost a single write.
    if (store().dirty()) store().commit();
    inFrame_ = false;
}

// --- removal and scenes ------------------------------------------------------

void Engine::teardown(GameObject& o) {
    // The parent's list or roots_ may hold the last share, and the object is still in use when it
    // is erased from there.
    auto keepAlive = o.shared_from_this();
    // Three passes: every onDisable in the subtree runs before the first onDestroy, and nothing is
    // unlisted or marked dead until all hooks have run.
    forSubtree(o, [this](GameObject& x) {
        for (auto& c : x.components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) scheduler_.dropAllOf(*b);
            if (c->enableHooked_) disableComponent(*c);
        }
    });
    forSubtree(o, [this](GameObject& x) {
        // A component that never woke gets no onDestroy.
        for (auto& c : x.components_)
            if (c->awoken_) ZV_GUARD("onDestroy", *c, c->onDestroy());
    });
    forSubtree(o, [this](GameObject& x) {
        for (auto& c : x.components_)
            if (c->awoken_) unregister(*c);
        x.live_ = false;
    });
    if (o.parent_) {
        std::erase_if(o.parent_->children_, [&](const auto& p) { return p.get() == &o; });
        o.parent_ = nullptr;
    } else {
        std::erase_if(roots_, [&](const auto& p) { return p.get() == &o; });
    }
}

void Engine::processRemovals() {
    // onDestroy may ask for more removals; they go into the emptied list and are handled in the
    // next round.
    while (!removals_.empty()) {
        auto batch = std::move(removals_);
        removals_.clear();
        // An object whose parent stood earlier in the batch is already torn down; live_ keeps its
        // hooks from running twice.
        for (auto& h : batch)
            if (GameObject* o = h.get(); o && o->live_) teardown(*o);
    }
}

void Engine::registerScene(std::string name, SceneBuilder build) {
    // The place in this list is the scene's build number, so the order of registration matters.
    scenes_.push_back({std::move(name), std::move(build)});
}

void Engine::loadScene(std::string_view name) {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) {
            // Only noted here; a later request in the same frame replaces this one.
            pendingScene_ = static_cast<int>(i);
            return;
        }
    throw std::runtime_error("no scene named \"" + std::string(name) + "\"");
}

void Engine::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size()))
        throw std::runtime_error("no scene with build number " + std::to_string(buildIndex));
    pendingScene_ = buildIndex;
}

std::shared_ptr<const SceneLoad> Engine::loadSceneAsync(std::string_view name) {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) {
            pendingAsync_ = std::make_shared<SceneLoad>();
            pendingAsync_->name = std::string(name);
            asyncScene_ = static_cast<int>(i);
            asyncFrame_ = time_.frame_;
            return pendingAsync_;
        }
    throw std::runtime_error("no scene named \"" + std::string(name) + "\"");
}

void Engine::applyPendingLoad() {
    if (pendingScene_ < 0) return;
    // Cleared before building, so a load requested by a hook of the new scene survives and is
    // applied in a later frame.
    int idx = std::exchange(pendingScene_, -1);
    buildScene(idx);
}

void Engine::buildScene(int index) {
    // Objects already marked for removal go first, even those flagged to be kept across loads.
    processRemovals();
    auto roots = roots_;
    for (auto& r : roots)
        if (!r->keepAcrossLoads_ && r->live_) teardown(*r);
    // Name and index change before the builder and the awake hooks run, so both see the new
    // scene's.
    sceneName_ = scenes_[static_cast<std::size_t>(index)].name;
    sceneIndex_ = index;

    building_ = true;
    built_.clear();
    // If the builder throws, the objects it made up to then still go live below.
    guarded("building scene \"" + sceneName_ + "\"", [&] { scenes_[static_cast<std::size_t>(index)].build(*this); });
    building_ = false;
    auto built = std::move(built_);
    built_.clear();
    // Every object of the scene exists before the first awake runs.
    for (auto& o : built)
        forSubtree(*o, [this](GameObject& x) {
            x.live_ = true;
            x.serial_ = ++serial_;
        });
    // Asked again for each root, since the awake of an earlier one may have hidden it.
    for (auto& o : built)
        if (o->live_ && o->activeInHierarchy()) activate(*o);
}

// --- app lifecycle -----------------------------------------------------------

void Engine::pause(bool paused) {
    // A copy, because a hook may wake behaviours and so change the list.
    auto list = behaviours_;
    for (Behaviour* b : list)
        if (b->isActiveAndEnabled()) ZV_GUARD("onApplicationPause", *b, b->onApplicationPause(paused));
    // Saved after the hooks, so what they store on pausing is included; a paused app may be ended
    // without another frame.
    if (paused) store().commit();
}

void Engine::quit() {
    // Only raises a flag; the store is written now and does not wait for the end of a frame.
    quitRequested_ = true;
    store().commit();
}

}  // namespace platform
