#pragma once
// Runs timed sequences and delayed self-calls.
//
// - Due items run after the frame's every-frame steps, in order of wake time,
//   then of the order they were asked for.
// - An item never runs in the frame in which it was scheduled, so a sequence
//   that waits 0 in a loop yields one step per frame.
// - Sequences end when their owner's object is hidden or removed (cancel);
//   delayed calls only when their behaviour is removed (drop).
// - An error thrown inside a step ends that sequence; the engine logs it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/sequence.hpp"

namespace platform {

class Behaviour;

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the sequence at once up to its first wait. `now` is the game time.
    using ErrorSink = std::function<void(Behaviour&, const char* what, std::exception_ptr)>;
    void start(Behaviour& owner, Sequence s, double now, std::uint64_t frame, const ErrorSink& onError);
    void invoke(Behaviour& owner, std::string method, double dueAt, std::uint64_t frame);

    // Resumes every wait due at `now`, then every delayed call due.
    using CallSink = std::function<void(Behaviour&, const std::string& method)>;
    void runDue(double now, std::uint64_t frame, const ErrorSink& onError, const CallSink& onCall);
    void runEndOfFrame(double now, std::uint64_t frame, const ErrorSink& onError);

    void cancelSequencesOf(const Behaviour& owner);
    void dropAllOf(const Behaviour& owner);

    std::size_t sequenceCount() const;
    std::size_t pendingCalls() const;

private:
    struct Task {
        Sequence::Handle handle;
        Behaviour* owner = nullptr;
        double wakeAt = 0;     // game time it is due
        double base = 0;       // time the next wait counts from
        bool endOfFrame = false;
        std::uint64_t notBeforeFrame = 0;
        std::uint64_t serial = 0;
        bool cancelled = false;
        bool running = false;
    };
    struct Call {
        Behaviour* owner = nullptr;
        std::string method;
        double dueAt = 0;
        std::uint64_t notBeforeFrame = 0;
        std::uint64_t serial = 0;
        bool dropped = false;
    };

    void resume(Task& t, double now, std::uint64_t frame, const ErrorSink& onError);
    void sweep();

    std::vector<Task*> tasks_;
    std::vector<Task*> due_;   // scratch, reused each frame
    std::vector<Call> ready_;
    std::vector<Call> calls_;
    std::uint64_t serial_ = 0;
    int running_ = 0;
    bool inEndOfFrame_ = false;
};

}  // namespace platform
