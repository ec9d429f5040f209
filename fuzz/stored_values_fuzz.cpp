// Stored values as the game reads them: any keys and values in the store
// (lines "KEY=NUMBER" or "KEY:TEXT"), then a launch and a second of the main
// menu, a round started and a reload; the game repairs what it reads and
// never takes itself down.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/session.hpp"
#include "foundation/names.hpp"
#include "foundation/messages.hpp"
#include "platform/core/whole_number.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    app::SessionConfig c;
    c.echoLog = false;
    app::GameSession session(c);
    auto& store = session.store();
    std::size_t start = 0;
    while (start < in.size()) {
        std::size_t end = in.find('\n', start);
        if (end == std::string::npos) end = in.size();
        const std::string line = in.substr(start, end - start);
        start = end + 1;
        const std::size_t cut = line.find_first_of("=:");
        if (cut == std::string::npos) continue;
        const std::string key = line.substr(0, cut), value = line.substr(cut + 1);
        std::int32_t n = 0;
        if (line[cut] == '=' && platform::parseWhole(value, n))
            store.setInt(key, n);
        else
            store.setText(key, value);
    }
    auto& e = session.engine();
    e.loadScene(zorvel::scene::glavna);
    for (int f = 0; f < 60; ++f) e.frame(1.0 / 60);
    if (auto fish = e.find(zorvel::names::SveRibe)) e.send(fish, zorvel::msg::PodesiPrviPut);
    for (int f = 0; f < 30; ++f) e.frame(1.0 / 60);
    e.loadScene(zorvel::scene::glavna);
    for (int f = 0; f < 5; ++f) e.frame(1.0 / 60);
    return 0;
}
