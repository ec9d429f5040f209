#include "round/menjanje_boje_mehurica.hpp"

#include "foundation/store_keys.hpp"
#include "platform/render/renderer.hpp"
#include "platform/store/settings_store.hpp"

namespace zorvel {

using namespace platform;

namespace {

const std::vector<BojaMehurica>& table() {
    static const std::vector<BojaMehurica> rows = {
        {Color::bytes(243, 89, 13), {1, 3, 6, 13, 16, 24, 47, 48}},
        {Color::bytes(253, 218, 75), {2, 20}},
        {Color::bytes(0, 183, 147), {4, 18, 22, 26}},
        {Color::bytes(239, 22, 20), {5, 9, 25, 31, 36, 37}},
        {Color::bytes(135, 0, 0), {7, 10, 50}},
        {Color::bytes(186, 224, 82), {8, 39}},
        {Color::bytes(81, 27, 81), {11, 15, 21}},
        {Color::bytes(0, 118, 160), {12, 38, 43}},
        {Color::bytes(147, 185, 252), {14}},
        {Color::bytes(0, 0, 0), {17, 28}},
        {Color::bytes(141, 146, 0), {19, 30}},
        {Color::bytes(210, 10, 88), {23, 40, 41, 44}},
        {Color::bytes(249, 107, 141), {27, 33}},
        {Color::bytes(96, 161, 196), {29}},
        {Color::bytes(224, 174, 0), {32}},
        {Color::bytes(39, 0, 251), {34, 49}},
        {Color::bytes(33, 159, 223), {35, 46}},
        {Color::bytes(137, 199, 49), {42}},
        {Color::bytes(250, 67, 60), {45}},
    };
    return rows;
}

void colourBubble(GameObject& bubble, int riba) {
    if (auto c = bojaMehurica(riba))
        if (auto* r = bubble.get<Renderer>()) r->material().color = *c;
}

}  // namespace

std::span<const BojaMehurica> bojeMehurica() { return table(); }

std::optional<Color> bojaMehurica(int riba) {
    for (const auto& row : table())
        for (int n : row.ribe)
            if (n == riba) return row.boja;
    return std::nullopt;
}

void menjanjeBojeMehurica::awake() { colourBubble(gameObject(), store().getInt(keys::kojaRibicaIzabrana)); }

void menjanjeBojeMehurica1::awake() { colourBubble(gameObject(), store().getInt(keys::RibicazaDuel)); }

}  // namespace zorvel
