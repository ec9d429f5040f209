/*
 * Brings objects and their components into the live scene, takes them out of activity, and looks
 * objects up by name or tag. New objects reach activate() through attachLive(); it wakes and
 * enables their components, then goes down to the children. Waking passes through the role
 * registry, which fills the lists the engine keeps. The flags awoken_, enableHooked_ and
 * startQueued_ record what a component has already had, so the several paths leading here do not
 * repeat a hook.
 */
#include "platform/engine/engine.hpp"

#include <algorithm>

#include "platform/anim/animation.hpp"
#include "platform/engine/engine_steps.hpp"
#include "platform/render/camera.hpp"

// Objects entering and leaving the live scene, and lookups.

namespace platform {

using detail::describe;
using detail::forSubtree;

// --- activation --------------------------------------------------------------

// Components the engine drives itself are listed once, when they wake, so a
// frame never has to search the scene for them.
namespace {

// A subclass of a script class may add an update its class info cannot see.
bool hasOwn(const Behaviour& b, bool ClassInfo::*what) {
    const ClassInfo& ci = b.classInfo();
    // When the exact type is not the one the class info describes, the answer is yes whatever the
    // flag says: a needless call is harmless, a missed update is not.
    return !ci.type || typeid(b) != *ci.type || ci.*what;
}

}  // namespace

// What the engine keeps lists of, by role: filled once, when the engine is built.
void Engine::trackRoles() {
    roles_.track<Behaviour>([this](Behaviour& b) { track(b); }, [this](Behaviour& b) { untrack(b); });
    roles_.track<Animation>(
        [this](Animation& a) {
            animations_.push_back(&a);
            animationsChanged_ = true;
        },
        [this](Animation& a) {
            std::erase(animations_, &a);
            animationsChanged_ = true;
        });
    roles_.track<Animator>([this](Animator& a) { animators_.push_back(&a); }, [this](Animator& a) { std::erase(animators_, &a); });
    roles_.track<Camera>([this](Camera& c) { cameras_.push_back(&c); }, [this](Camera& c) { std::erase(cameras_, &c); });
}

void Engine::track(Behaviour& b) {
    // Sorts by execution order, then by waking order, since serial_ only grows. Behaviours with
    // orders 0, 0 and -5 that get serials 7, 9 and 12 end up as 12, 7, 9.
    b.order_ = ++serial_;
    auto key = [](const Behaviour* x) { return std::pair(x->classInfo().executionOrder, x->order_); };
    auto insertSorted = [&](std::vector<Behaviour*>& list, Behaviour* x) {
        list.insert(std::upper_bound(list.begin(), list.end(), x, [&](const Behaviour* l, const Behaviour* r) { return key(l) < key(r); }),
                    x);
    };
    insertSorted(behaviours_, &b);
    if (hasOwn(b, &ClassInfo::updates)) insertSorted(updaters_, &b);
    if (hasOwn(b, &ClassInfo::fixedUpdates)) insertSorted(fixedUpdaters_, &b);
}

void Engine::untrack(Behaviour& b) {
    std::erase(behaviours_, &b);
    std::erase(updaters_, &b);
    std::erase(fixedUpdaters_, &b);
    // A behaviour removed before its first run must leave this queue too, or its pointer would
    // outlive it.
    std::erase(pendingStarts_, &b);
}

void Engine::registerAwoken(Component& c) {
    // Set before awake runs, so an activate() triggered from inside that hook does not wake the
    // component twice.
    c.awoken_ = true;
    roles_.woke(c);
}

void Engine::unregister(Component& c) { roles_.gone(c); }

void Engine::componentAdded(Component& c) {
    GameObject& o = c.gameObject();
    // In the other cases activate() wakes the component later, when its object joins the scene or
    // is shown.
    if (!o.live_ || !o.awakeDone_ || !o.activeInHierarchy()) return;
    // Added to an object already running: it wakes at once.
    registerAwoken(c);
    ZV_GUARD("awake", c, c.awake());
    // Asked again because awake may have disabled the component, hidden its object, or already
    // caused onEnable.
    if (c.enabled_ && !c.enableHooked_ && o.activeInHierarchy()) enableComponent(c);
}

void Engine::behaviourEnabledChanged(Component& c) {
    GameObject& o = c.gameObject();
    if (!o.live_ || !c.awoken_ || !o.activeInHierarchy()) return;
    // Compares the wanted state with the last one reported to the hooks, so setting the same value
    // twice calls nothing.
    if (c.enabled_ && !c.enableHooked_)
        enableComponent(c);
    else if (!c.enabled_ && c.enableHooked_)
        disableComponent(c);
}

void Engine::enableComponent(Component& c) {
    // Set before the hook, so a component that disables itself in onEnable still gets its
    // onDisable.
    c.enableHooked_ = true;
    if (auto* b = asRole<Behaviour>(c); b && !b->started_ && !b->startQueued_) {
        b->startQueued_ = true;
        pendingStarts_.push_back(b);
    }
    ZV_GUARD("onEnable", c, c.onEnable());
}

void Engine::disableComponent(Component& c) {
    c.enableHooked_ = false;
    ZV_GUARD("onDisable", c, c.onDisable());
}

void Engine::activate(GameObject& o) {
    if (!o.activeInHierarchy()) return;
    o.awakeDone_ = true;
    // Index loop: awake may add components.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.awoken_) {
            registerAwoken(c);
            ZV_GUARD("awake", c, c.awake());
        }
        // Components not reached yet keep awoken_ false and wake when the object is next shown.
        if (!o.activeInHierarchy()) return;  // a hook hid it again
        if (c.enabled_ && !c.enableHooked_) enableComponent(c);
    }
    // A copy, because hooks may change the child list; the parent test then skips a child that a
    // sibling's hook has moved elsewhere.
    auto kids = o.children_;
    for (auto& k : kids)
        if (k->activeSelf_ && k->parent_ == &o) activate(*k);
}

void Engine::deactivate(GameObject& o) {
    for (auto& c : o.components_) {
        // Hiding an object cancels the sequences of its disabled behaviours too, while disabling a
        // single component goes through disableComponent() and leaves them alone.
        if (auto* b = asRole<Behaviour>(*c)) scheduler_.cancelSequencesOf(*b);
        if (c->enableHooked_) disableComponent(*c);
    }
    auto kids = o.children_;
    for (auto& k : kids)
        if (k->activeSelf_ && k->parent_ == &o) deactivate(*k);
}

// --- objects -----------------------------------------------------------------

void Engine::attachLive(GameObject& o) {
    // The whole subtree is live and numbered before the first awake, so hooks can already find
    // each other's objects.
    forSubtree(o, [this](GameObject& x) {
        x.live_ = true;
        x.serial_ = ++serial_;
    });
    if (o.activeInHierarchy()) activate(o);
}

GameObject& Engine::create(std::string name, GameObject* parent) {
    auto o = std::make_shared<GameObject>(*this, std::move(name));
    if (parent) {
        o->parent_ = parent;
        o->refreshHierarchy();
        parent->children_.push_back(o);
        // Under a parent that is not live yet, the object waits and joins together with that
        // parent's tree.
        if (parent->live_) attachLive(*o);
    } else if (building_) {
        // During a scene build, roots are only collected; buildScene() makes them live and wakes
        // them once all exist.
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
    if (prefab->build) prefab->build(*o);
    // Placed after the template's build, so these values win over its own, and before
    // attachLive(), so awake sees the final place.
    o->transform().setLocalPosition(position);
    o->transform().setLocalRotation(rotation);
    roots_.push_back(o);
    attachLive(*o);
    return Obj(o);
}

void Engine::destroy(const Obj& h) {
    GameObject* o = h.get();
    if (!o || o->pendingRemoval_) return;
    // The object stays live until processRemovals(); the flag keeps a second request from queueing
    // it again.
    o->pendingRemoval_ = true;
    removals_.push_back(h);
}

void Engine::keepAcrossLoads(GameObject& o) {
    // buildScene() tests the mark on roots only, so marking a child would not save it. The root's
    // whole tree is kept.
    GameObject* root = &o;
    while (root->parent_) root = root->parent_;
    if (root != &o) log().info("keepAcrossLoads: \"" + o.name() + "\" is not a root; keeping its root \"" + root->name() + "\"");
    root->keepAcrossLoads_ = true;
}

namespace {
template <class Pred>
GameObject* findFirst(const std::vector<std::shared_ptr<GameObject>>& list, const Pred& pred) {
    for (auto& o : list) {
        // Skipping here leaves out the whole subtree, so a visible child of a hidden parent is not
        // found.
        if (!o->inScene() || !o->activeSelf()) continue;
        if (pred(*o)) return o.get();
        if (GameObject* hit = findFirst(o->children(), pred)) return hit;
    }
    return nullptr;
}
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
    // Walks a copy, since fn may add or remove roots; the live test skips those removed meanwhile.
    auto roots = roots_;
    for (auto& r : roots)
        if (r->live_) forSubtree(*r, fn);
}

void Engine::forEachObjectBuilt(const std::function<void(GameObject&)>& fn) const {
    // Objects under construction are not live, so forEachObject() passes over them. buildScene()
    // empties built_ after the build.
    auto built = built_;
    for (auto& r : built) forSubtree(*r, fn);
}

std::vector<Camera*> Engine::camerasByDepth() const {
    std::vector<Camera*> cams;
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled()) cams.push_back(c);
    // Stable, so cameras of equal depth keep their waking order.
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cams;
}

}  // namespace platform
