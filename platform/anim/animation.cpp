/*
 * Advances clip times and writes the sampled poses into the owning object's tree. Animation keeps
 * one state per clip name, and play() picks the one that tick() then moves. Animator instead walks
 * its controller's states: flags set between ticks decide the transition, and the clip of the
 * resulting state is applied in the same tick. Both skip work when nothing has changed, through
 * ticking_ in one and settled_ in the other, so code that changes their state must keep those
 * marks right.
 */
#include "platform/anim/animation.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

RoleId Animator::roleId() {
    static const RoleId id = claimRoleId("Animator");
    return id;
}

RoleId Animation::roleId() {
    static const RoleId id = claimRoleId("Animation");
    return id;
}

namespace {

// fmod keeps the sign of t, so backward play needs the correction: wrap(-0.25, 1) gives 0.75. An
// empty length returns 0 because fmod by zero is not a number.
float wrap(float t, float length) {
    if (length <= 0) return 0;
    float w = std::fmod(t, length);
    return w < 0 ? w + length : w;
}

}  // namespace

// --- Animation ---------------------------------------------------------------

void Animation::addClip(ClipRef clip) {
    // Adding a clip under a known name swaps the clip but keeps that state's speed, time and
    // playing mark.
    if (!clip) return;
    states_[clip->name].clip = std::move(clip);
}

bool Animation::play(std::string_view name) {
    auto it = states_.find(name);
    if (it == states_.end()) return false;
    for (auto& [n, s] : states_)
        if (&s != &it->second) s.playing = false;
    State& s = it->second;
    // A state stopped midway resumes where it was. With length 2 and speed -1, a time of 0 becomes
    // 2; left at 0, a clip that does not loop would end at the next tick.
    float length = s.clip ? s.clip->length : 0;
    // A clip that ran to its end is played again from the other end, so a
    // finished one-shot replays instead of sitting on its last pose.
    if (s.speed > 0 && s.time >= length)
        s.time = 0;
    else if (s.speed < 0 && s.time <= 0)
        s.time = length;
    s.playing = true;
    ticking_ = true;
    ++plays_;
    return true;
}

// Times are kept, and ticking_ stays set until the next tick finds nothing playing.
void Animation::stop() {
    for (auto& [n, s] : states_) s.playing = false;
}

Animation::State* Animation::state(std::string_view name) {
    auto it = states_.find(name);
    return it == states_.end() ? nullptr : &it->second;
}

bool Animation::isPlaying() const {
    for (const auto& [n, s] : states_)
        if (s.playing) return true;
    return false;
}

void Animation::tick(float dt) {
    bool still = false;
    for (auto& [n, s] : states_) {
        if (!s.playing || !s.clip) continue;
        const Clip& clip = *s.clip;
        s.time += dt * s.speed;
        if (clip.loop) {
            s.time = wrap(s.time, clip.length);
        } else if (s.speed > 0 && s.time >= clip.length) {
            s.time = clip.length;
            s.playing = false;
        } else if (s.speed < 0 && s.time <= 0) {
            s.time = 0;
            s.playing = false;
        } else {
            // Catches a time set outside the clip on the side it is moving away from, such as -0.5
            // at speed 1, and also covers speed 0.
            s.time = std::clamp(s.time, 0.0f, clip.length);
        }
        // Applied after the end checks, so a clip that finishes in this tick still writes its
        // exact last pose.
        clip.apply(gameObject(), s.time);
        still = still || s.playing;
    }
    ticking_ = still;
}

void Animation::describeFields(FieldWriter& w) const {
    std::vector<FieldValue> names;
    const State* playing = nullptr;
    std::string playingName;
    for (const auto& [n, s] : states_) {
        names.push_back(FieldValue::str(n));
        // The map is sorted by name, so the first playing state in that order is the one reported.
        if (s.playing && !playing) {
            playing = &s;
            playingName = n;
        }
    }
    w.add("clips", FieldValue::listOf(std::move(names)));
    w.add("playing", playing ? FieldValue::str(playingName) : FieldValue::null());
    w.add("normalizedTime", playing ? FieldValue::num(playing->normalizedTime()) : FieldValue::null());
    w.add("speed", playing ? FieldValue::num(playing->speed) : FieldValue::null());
}

// --- Animator ----------------------------------------------------------------

void Animator::setController(std::shared_ptr<const AnimatorController> c) {
    controller_ = std::move(c);
    // An empty name makes the next tick enter the new controller's first state. Flags are kept and
    // are tested against the new transitions.
    current_.clear();
    time_ = 0;
    settled_ = false;
    state_ = nullptr;
}

void Animator::setBool(std::string_view flag, bool v) {
    auto it = flags_.find(flag);
    if (it == flags_.end()) {
        flags_.emplace(std::string(flag), v);
        // Only a new flag or a changed value reopens the transition search, so setting the same
        // value every frame costs no extra pass.
        settled_ = false;
    } else if (it->second != v) {
        it->second = v;
        settled_ = false;
    }
}

bool Animator::getBool(std::string_view flag) const {
    auto it = flags_.find(flag);
    return it != flags_.end() && it->second;
}

void Animator::tick(float dt) {
    if (!controller_ || controller_->states.empty()) return;
    const auto& states = controller_->states;
    auto findState = [&](std::string_view name) -> const AnimatorController::StateDef* {
        for (const auto& s : states)
            if (s.name == name) return &s;
        return nullptr;
    };
    if (current_.empty()) {
        current_ = states.front().name;
        state_ = &states.front();
        time_ = 0;
    }
    // Transitions depend only on the flags and the state: while neither has
    // changed since a pass that took none, another pass would take none either.
    if (!settled_) {
        // Set before the search and cleared again only if a transition is taken, which limits each
        // tick to one transition.
        settled_ = true;
        for (const auto& t : controller_->transitions) {
            if (!t.from.empty() && t.from != current_) continue;
            // Without this, a transition from any state would re-enter its own target and restart
            // the clip while its conditions hold.
            if (t.to == current_) continue;
            const auto* target = findState(t.to);
            if (!target) continue;
            bool holds = true;
            for (const auto& c : t.when)
                if (getBool(c.flag) != c.value) {
                    holds = false;
                    break;
                }
            if (!holds) continue;
            current_ = t.to;
            state_ = target;
            time_ = 0;
            settled_ = false;  // the new state may lead on at the next tick
            break;
        }
    }
    // Runs after the transition, so a new state is first shown dt * speed into its clip. A looping
    // clip of length 1 at 0.9 advanced by 0.2 shows 0.1.
    time_ += dt * speed;
    if (!state_ || !state_->clip) return;
    const Clip& clip = *state_->clip;
    time_ = clip.loop ? wrap(time_, clip.length) : std::clamp(time_, 0.0f, clip.length);
    // Looking up the paths is repeated only when the clip differs; states sharing one clip also
    // share the targets.
    if (resolvedFor_ != &clip) {
        targets_ = clip.resolve(gameObject());
        resolvedFor_ = &clip;
    }
    clip.apply(targets_, time_);
}

void Animator::describeFields(FieldWriter& w) const {
    std::vector<FieldValue> flags;
    for (const auto& [name, on] : flags_) flags.push_back(FieldValue::listOf({FieldValue::str(name), FieldValue::of(on)}));
    w.add("flags", FieldValue::listOf(std::move(flags)));
    w.add("speed", FieldValue::num(speed));
    w.add("state", current_.empty() ? FieldValue::null() : FieldValue::str(current_));
}

}  // namespace platform
