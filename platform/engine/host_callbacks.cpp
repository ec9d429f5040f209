/*
 * Passes callbacks from the host activity to scene objects by name, letting through only object
 * and method pairs registered with accept(). pump() gives the host its turn, collects what it
 * queued and delivers it in order; a refused or failing callback is logged and the rest go on.
 */
#include "platform/engine/host_callbacks.hpp"

#include "platform/engine/engine.hpp"
#include "platform/core/utf8.hpp"

namespace platform {

void HostCallbacks::accept(std::string_view object, std::vector<std::string_view> methods) {
    auto& set = accepted_[std::string(object)];
    for (auto m : methods) set.emplace(m);
}

bool HostCallbacks::accepts(std::string_view object, std::string_view method) const {
    auto it = accepted_.find(object);
    return it != accepted_.end() && it->second.contains(method);
}

bool HostCallbacks::deliver(Engine& engine, std::string_view object, std::string_view method, const MessageArg& arg) {
    // The names are shown quoted, cut short and only when they are text themselves.
    auto shown = [](std::string_view s) { return isValidUtf8(s) ? forLogLine(s, 64) : std::string("(not text)"); };
    const std::string what = "host callback \"" + shown(method) + "\" to \"" + shown(object) + "\"";
    // The first failing test gives the reason. Their order matters: the text is read only once the
    // argument is known to hold text, and the length test spares scanning an oversized one.
    std::string why;
    if (!accepts(object, method))
        why = "not a host callback";
    else if (!std::holds_alternative<std::string>(arg))
        why = std::string("its argument is ") + shapeName(shapeOf(arg)) + ", not text";
    else if (std::get<std::string>(arg).size() > kMaxArgument)
        why = "its argument is longer than " + std::to_string(kMaxArgument) + " bytes";
    else if (!isValidUtf8(std::get<std::string>(arg)))
        why = "its argument is not UTF-8 text";
    if (!why.empty()) {
        engine.log().error(what + " refused: " + why);
        return false;
    }
    // find() sees only shown objects. The result is false when the step throws, as it is for a
    // refusal.
    return engine.guarded(what, [&] { engine.send(engine.find(object), method, arg); });
}

void HostCallbacks::pump(Engine& engine, HostActivity& host, InputFrame& input) {
    pending_.clear();
    // If the host's turn throws, what it had queued by then is not delivered, and the next pump()
    // clears it.
    if (!engine.guarded("host activity", [&] { host.frame(engine, input, pending_); })) return;
    // Delivered from a copy: a callback's step may make the host queue more for the next frame.
    auto batch = std::move(pending_);
    pending_.clear();
    for (auto& cb : batch) deliver(engine, cb);
}

}  // namespace platform
