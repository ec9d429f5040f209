#pragma once
// Timed sequences: C++20 coroutines that wait in game time between steps.
//
//   platform::Sequence KontrolaRibe::UgasiAnimaciju() {
//       co_await platform::Wait{1.5};
//       ...
//   }
//   startSequence(UgasiAnimaciju());
//
// Rules (enforced by the Scheduler, scheduler.hpp):
// - A started sequence runs at once up to its first co_await.
// - Wait{s} resumes in the first frame whose game time is at least the wake
//   time, and never in the frame it was asked in. Wake times are counted from
//   the previous wake time (not from "now"), so repeated waits do not drift.
// - EndOfFrame{} resumes after drawing, in the same frame.
// - A sequence belongs to the behaviour that started it and ends when that
//   behaviour's object is hidden or removed. An error inside a step ends it.

#include <coroutine>
#include <exception>
#include <utility>

namespace platform {

struct Wait {
    double seconds = 0;
};
struct EndOfFrame {};

class Sequence {
public:
    struct promise_type {
        enum class Request { None, Wait, EndOfFrame };
        Request request = Request::None;
        double waitSeconds = 0;
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(Wait w) {
            request = Request::Wait;
            waitSeconds = w.seconds;
            return {};
        }
        std::suspend_always await_transform(EndOfFrame) {
            request = Request::EndOfFrame;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    Handle release() { return std::exchange(h_, {}); }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

}  // namespace platform
