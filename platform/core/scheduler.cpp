/*
 * Drives coroutines and delayed calls from the frame loop. start, runDue and runEndOfFrame all go
 * through resume, which runs one step and turns the request left in the promise into the next wake
 * condition. Steps may start or cancel other sequences while a pass is under way, so tasks are
 * heap objects with stable addresses, and sweep frees them only once no step is running.
 */
#include "platform/core/scheduler.hpp"

#include <algorithm>

namespace platform {

namespace {
// Frame times are sums of floating-point steps; a wake that lands on a frame
// boundary must not slip to the next frame by a rounding error.
constexpr double kTimeSlack = 1e-6;
}  // namespace

Scheduler::~Scheduler() {
    for (Task* t : tasks_) {
        if (t->handle) t->handle.destroy();
        delete t;
    }
}

void Scheduler::start(Behaviour& owner, Sequence s, double now, std::uint64_t frame, const ErrorSink& onError) {
    auto* t = new Task;
    // The Task owns the coroutine frame from here on. An empty Sequence gives a null handle and is
    // ignored.
    t->handle = s.release();
    if (!t->handle) {
        delete t;
        return;
    }
    t->owner = &owner;
    t->base = now;
    t->serial = ++serial_;
    tasks_.push_back(t);
    resume(*t, now, frame, onError);
    sweep();
}

// frame + 1 holds the call back even when dueAt has passed: asked for in frame 7, it runs in frame
// 8 at the earliest.
void Scheduler::invoke(Behaviour& owner, std::string method, double dueAt, std::uint64_t frame) {
    calls_.push_back(Call{&owner, std::move(method), dueAt, frame + 1, ++serial_, false});
}

void Scheduler::resume(Task& t, double now, std::uint64_t frame, const ErrorSink& onError) {
    auto& p = t.handle.promise();
    // Cleared so that the request of the previous suspension is not taken for a new one.
    p.request = Sequence::promise_type::Request::None;
    t.running = true;
    // A count rather than a flag, because a step that starts another sequence nests a second
    // resume inside this one.
    ++running_;
    t.handle.resume();
    --running_;
    t.running = false;

    if (t.handle.done() || t.cancelled) {
        // An error from a sequence cancelled during its own step is dropped.
        if (p.error && !t.cancelled) onError(*t.owner, "timed sequence", p.error);
        t.handle.destroy();
        t.handle = {};
        return;
    }
    switch (p.request) {
        case Sequence::promise_type::Request::Wait:
            t.endOfFrame = false;
            // Counted from the planned wake time: with base 10.0, Wait 0.5 is due at 10.5. If it
            // is resumed at 10.52, another Wait 0.5 is due at 11.0, not 11.02.
            t.wakeAt = t.base + p.waitSeconds;
            t.base = t.wakeAt;
            t.notBeforeFrame = frame + 1;
            break;
        case Sequence::promise_type::Request::EndOfFrame:
            t.endOfFrame = true;
            t.base = now;
            // Asked for during the end-of-frame pass, it must wait for the next frame; asked for
            // earlier, it still runs in this one.
            t.notBeforeFrame = inEndOfFrame_ ? frame + 1 : frame;
            break;
        case Sequence::promise_type::Request::None:
            // Awaited something the engine does not know: end it rather than hang.
            t.handle.destroy();
            t.handle = {};
            break;
    }
}

void Scheduler::runDue(double now, std::uint64_t frame, const ErrorSink& onError, const CallSink& onCall) {
    std::vector<Task*>& due = due_;
    due.clear();
    // Collected before anything runs, since a step may add to tasks_.
    for (Task* t : tasks_)
        if (t->handle && !t->endOfFrame && t->notBeforeFrame <= frame && t->wakeAt <= now + kTimeSlack)
            due.push_back(t);
    std::sort(due.begin(), due.end(), [](const Task* a, const Task* b) {
        return a->wakeAt != b->wakeAt ? a->wakeAt < b->wakeAt : a->serial < b->serial;
    });
    // Checked again because an earlier step in this loop may have cancelled a later task, which
    // leaves its handle null.
    for (Task* t : due)
        if (t->handle && !t->cancelled) resume(*t, now, frame, onError);

    std::vector<Call>& ready = ready_;
    ready.clear();
    for (auto& c : calls_)
        if (!c.dropped && c.notBeforeFrame <= frame && c.dueAt <= now + kTimeSlack) {
            // Copied out and removed from calls_ before running, because a call may invoke again
            // and so grow calls_.
            ready.push_back(c);
            c.dropped = true;
        }
    std::sort(ready.begin(), ready.end(), [](const Call& a, const Call& b) {
        return a.dueAt != b.dueAt ? a.dueAt < b.dueAt : a.serial < b.serial;
    });
    if (!ready.empty()) std::erase_if(calls_, [](const Call& c) { return c.dropped; });
    // Owners are removed only at the end of a frame, so every owner here is alive.
    for (auto& c : ready) onCall(*c.owner, c.method);
    sweep();
}

void Scheduler::runEndOfFrame(double now, std::uint64_t frame, const ErrorSink& onError) {
    inEndOfFrame_ = true;
    std::vector<Task*>& due = due_;
    due.clear();
    for (Task* t : tasks_)
        if (t->handle && t->endOfFrame && t->notBeforeFrame <= frame) due.push_back(t);
    std::sort(due.begin(), due.end(), [](const Task* a, const Task* b) { return a->serial < b->serial; });
    for (Task* t : due)
        if (t->handle && !t->cancelled) resume(*t, now, frame, onError);
    inEndOfFrame_ = false;
    sweep();
}

void Scheduler::cancelSequencesOf(const Behaviour& owner) {
    for (Task* t : tasks_) {
        if (t->owner != &owner || !t->handle) continue;
        // A coroutine may only be destroyed while suspended, so one that cancels itself is just
        // marked and resume destroys it.
        if (t->running) {
            t->cancelled = true;  // destroyed when it next suspends
        } else {
            t->handle.destroy();
            t->handle = {};
        }
    }
    sweep();
}

void Scheduler::dropAllOf(const Behaviour& owner) {
    cancelSequencesOf(owner);
    for (auto& c : calls_)
        if (c.owner == &owner) c.dropped = true;
    std::erase_if(calls_, [](const Call& c) { return c.dropped; });
}

void Scheduler::sweep() {
    // runDue and runEndOfFrame still hold pointers to tasks while a step runs, so a nested start
    // or cancel must not delete any.
    if (running_ > 0) return;
    std::erase_if(tasks_, [](Task* t) {
        if (t->handle || t->running) return false;
        delete t;
        return true;
    });
}

std::size_t Scheduler::sequenceCount() const {
    return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const Task* t) {
        return t->handle && !t->cancelled;
    }));
}

std::size_t Scheduler::pendingCalls() const { return calls_.size(); }

}  // namespace platform
