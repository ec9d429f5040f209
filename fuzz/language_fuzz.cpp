// Language text assets from any bytes: parsed or refused, never read past.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "localisation/text_asset.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto asset = zorvel::TextAsset::parse(xml, &error);
    if (!asset) return 0;
    // The walk goes one step beyond both ends, so entry is also asked for positions it must
    // refuse: with 3 entries k runs from -1 to 3, and a non-null answer for -1 or 3 traps.
    for (int k = -1; k <= static_cast<int>(asset->size()); ++k)
        if (const zorvel::TextEntry* e = asset->entry(k)) {
            if (k < 0 || k >= static_cast<int>(asset->size())) __builtin_trap();
            if (e->factor) {
                // A refused factor passes; only an accepted one outside (0, 10] traps.
                auto f = zorvel::parseScaleFactor(*e->factor);
                if (f && !(*f > 0 && *f <= 10)) __builtin_trap();
            }
        }
    return 0;
}
