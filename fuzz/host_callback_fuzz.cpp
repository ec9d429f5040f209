// Host callbacks and script sends by name: any object, method and argument
// texts reach the game as one guarded step, and the next frame runs. The
// input is "object\nmethod\nK" followed by the argument, K naming its kind.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "app/session.hpp"
#include "platform/engine/engine.hpp"

namespace {

app::GameSession& session() {
    static std::unique_ptr<app::GameSession> s = [] {
        app::SessionConfig c;
        c.echoLog = false;
        auto made = std::make_unique<app::GameSession>(c);
        for (int i = 0; i < 3; ++i) made->engine().frame(1.0 / 60);
        return made;
    }();
    return *s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    const std::size_t a = in.find('\n');
    const std::size_t b = a == std::string::npos ? std::string::npos : in.find('\n', a + 1);
    if (b == std::string::npos) return 0;
    const std::string object = in.substr(0, a), method = in.substr(a + 1, b - a - 1);
    const std::string rest = in.substr(b + 1);
    platform::MessageArg arg;
    if (!rest.empty()) {
        const std::string value = rest.substr(1);
        switch (rest[0] % 3) {
            case 0: arg = value; break;
            case 1: {
                int v = 0;
                std::memcpy(&v, value.data(), std::min(value.size(), sizeof v));
                arg = v;
                break;
            }
            default: {
                float v = 0;
                std::memcpy(&v, value.data(), std::min(value.size(), sizeof v));
                arg = v;
                break;
            }
        }
    }
    platform::Engine& e = session().engine();
    e.guarded("host callback", [&] { e.send(e.find(object), method, arg); });
    e.frame(1.0 / 60);
    // A reload now and then, so the scene's own state cannot pile up.
    static int sends = 0;
    if (++sends % 200 == 0) {
        e.loadScene(1);
        e.frame(1.0 / 60);
    }
    session().log().takeRecent();
    return 0;
}
