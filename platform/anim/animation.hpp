#pragma once
// Two animation components:
// - Animation: named clips played on demand at a speed from a normalised time
//   (slides of the obstacles, a coin's fade, a button's press).
// - Animator: bool flags and a playback speed driving a small state machine
//   whose states each loop or hold one clip (the fish's looks).
// Both are sampled once a frame after the timed sequences, before drawing.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/clip.hpp"
#include "platform/core/fields.hpp"
#include "platform/core/object.hpp"

namespace platform {

class Animation : public Component {
public:
    using RoleClass = Animation;
    static RoleId roleId();
    Animation() : Component(roleId()) {}
    struct State {
        ClipRef clip;
        float speed = 1;
        float time = 0;  // seconds into the clip
        bool playing = false;
        float normalizedTime() const { return clip && clip->length > 0 ? time / clip->length : 0; }
        void setNormalizedTime(float n) { time = clip ? n * clip->length : 0; }
    };

    std::string_view typeName() const override { return "Animation"; }
    void describeFields(FieldWriter& w) const override;

    void addClip(ClipRef clip);
    // Plays the named clip from its current time; stops the others. False if unknown.
    bool play(std::string_view name);
    void stop();
    State* state(std::string_view name);
    bool isPlaying() const;

    // Engine side: advance and apply. Idle players are skipped without a tick.
    void tick(float dt);
    bool needsTick() const { return ticking_; }
    // Counts every play() on this thread, so an engine sees that some
    // animation may have started ticking since it last looked. Per thread: an
    // engine runs on one, and games on other threads must not make it look again.
    static std::uint64_t playsSoFar() { return plays_; }

private:
    std::map<std::string, State, std::less<>> states_;
    bool ticking_ = false;  // some state was playing at the last play() or tick
    static inline thread_local std::uint64_t plays_ = 0;
};

struct AnimatorController {
    struct StateDef {
        std::string name;
        ClipRef clip;  // may be empty: the state only holds the pose
    };
    struct Condition {
        std::string flag;
        bool value = true;
    };
    struct Transition {
        std::string from;  // "" from any state
        std::string to;
        std::vector<Condition> when;  // all must hold
    };
    std::vector<StateDef> states;  // the first is the entry state
    std::vector<Transition> transitions;  // first match wins
};

class Animator : public Component {
public:
    using RoleClass = Animator;
    static RoleId roleId();
    Animator() : Component(roleId()) {}
    std::string_view typeName() const override { return "Animator"; }
    void describeFields(FieldWriter& w) const override;

    void setController(std::shared_ptr<const AnimatorController> c);
    void setBool(std::string_view flag, bool v);
    bool getBool(std::string_view flag) const;
    const std::map<std::string, bool, std::less<>>& flags() const { return flags_; }
    float speed = 1;
    const std::string& currentState() const { return current_; }
    float stateTime() const { return time_; }

    void tick(float dt);

private:
    std::shared_ptr<const AnimatorController> controller_;
    std::map<std::string, bool, std::less<>> flags_;
    std::string current_;
    float time_ = 0;
    // The current state's clip and the objects its curves write, found once per state.
    const Clip* resolvedFor_ = nullptr;
    std::vector<Obj> targets_;
    const AnimatorController::StateDef* state_ = nullptr;
    bool settled_ = false;
};

}  // namespace platform
