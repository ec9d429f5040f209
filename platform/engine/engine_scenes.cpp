/*
 * Takes objects out of the live scene and replaces one scene with another. Load requests only note
 * a scene number; applyPendingLoad() consumes the plain one and calls buildScene(), which clears
 * queued removals, tears down the roots not marked to be kept, builds the new objects and then
 * wakes them.
 */
#include "platform/engine/engine.hpp"

#include <algorithm>

#include "platform/anim/animation.hpp"
#include "platform/engine/engine_steps.hpp"
#include "platform/render/camera.hpp"

// Removals at the end of a frame, and scene loads.

namespace platform {

using detail::describe;
using detail::forSubtree;

// --- removal and scenes ------------------------------------------------------

void Engine::teardown(GameObject& o) {
    // Taking the object out of its owner's list below may drop the last other reference while it
    // is still in use.
    auto keepAlive = o.shared_from_this();
    forSubtree(o, [this](GameObject& x) {
        for (auto& c : x.components_) {
            if (auto* b = asRole<Behaviour>(*c)) scheduler_.dropAllOf(*b);
            if (c->enableHooked_) disableComponent(*c);
        }
    });
    // Runs only after the whole subtree is disabled, and before anything is unregistered, so each
    // onDestroy still finds its neighbours live. Components that never woke get no call.
    forSubtree(o, [this](GameObject& x) {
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
        forSubtree(o, [](GameObject& x) { x.transform_.forgetWorld(); });
    } else {
        std::erase_if(roots_, [&](const auto& p) { return p.get() == &o; });
    }
}

void Engine::processRemovals() {
    // Hooks run by teardown() may request more removals; these form the next batch and go in the
    // same call.
    while (!removals_.empty()) {
        auto batch = std::move(removals_);
        removals_.clear();
        // With a parent and then its child queued, the parent's teardown clears the child's live_,
        // so the child is not torn down twice.
        for (auto& h : batch)
            if (GameObject* o = h.get(); o && o->live_) teardown(*o);
    }
}

void Engine::registerScene(std::string name, SceneBuilder build) {
    scenes_.push_back({std::move(name), std::move(build)});
}

void Engine::loadScene(std::string_view name) {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) {
            // A later request replaces an earlier one; an unknown name throws and leaves the
            // earlier one standing.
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
    // Cleared before building, so a load requested by the new scene's own hooks is kept for the
    // next time.
    int idx = std::exchange(pendingScene_, -1);
    buildScene(idx);
}

void Engine::buildScene(int index) {
    processRemovals();
    // A copy, because teardown() erases from roots_.
    auto roots = roots_;
    for (auto& r : roots)
        if (!r->keepAcrossLoads_ && r->live_) teardown(*r);
    sceneName_ = scenes_[static_cast<std::size_t>(index)].name;
    sceneIndex_ = index;
    if (sceneLoadHook_) guarded("the scene load hook", [&] { sceneLoadHook_(*this, index); });

    building_ = true;
    built_.clear();
    // A build that throws is logged, and the objects it made before that still go live and wake
    // below.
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
    for (auto& o : built)
        if (o->live_ && o->activeInHierarchy()) activate(*o);
}

}  // namespace platform
