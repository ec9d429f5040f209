#pragma once
// Everything that belongs to a fish number, in one table: its price, the
// death pose it lies in, its trail bubbles (template and colour) and the
// recipe its model is drawn from. The roster, the player's fish, the bubble
// colours and the duel all read it here.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/math.hpp"

namespace platform {
class SettingsStore;
}

namespace zorvel::fish {

inline constexpr int kCount = 50;
inline constexpr int kDeathPoses = 5;

// A body family; each lies in its own death pose, so the family's number is
// the pose's number.
enum class Body : std::uint8_t { Round, Slender, Tall, Puffer, Sleek };
enum class Tail : std::uint8_t { Fan, Fork, Round, Lyre, Veil };
enum class Fins : std::uint8_t { Small, Sail, Spiky, Flowing };
enum class Pattern : std::uint8_t { Belly, Stripes, Spots, Scales, Gradient, Chevrons, Split, Stars };
enum class Eye : std::uint8_t { Round, Big, Sleepy, Fierce, Lashes };
enum class Extra : std::uint8_t { None, Bow, Glasses, Crest, Whiskers, Horn, Lantern, Halo, Crown };

// How one fish is drawn: a combination of parts and three colours
// (0xRRGGBB): the body, its pattern, and the fins and trims.
struct Look {
    Body body;
    Tail tail;
    Fins fins;
    Pattern pattern;
    Eye eye;
    Extra extra;
    std::uint32_t main;
    std::uint32_t second;
    std::uint32_t accent;
    bool operator==(const Look&) const = default;
};

struct Entry {
    int price;           // coins; fish 1 is owned from the start
    int deathPose;       // 0 … 4
    int bubbleTemplate;  // 0 … 2, the trail bubble's size
    platform::Color bubble;
    Look look;
};

inline bool valid(int n) { return n >= 1 && n <= kCount; }
// The entry of fish n; a number outside 1 … 50 reads fish 1.
const Entry& entry(int n);
const std::array<Entry, kCount>& table();

// Fish n is owned: fish 1 always, any other once "zadnjaKupljenaRibaR"+n holds n.
bool owned(const platform::SettingsStore& store, int n);
// The chosen fish, "kojaRibicaIzabrana"; fish 1 when the stored number is
// outside 1 … 50 or names a fish that is not owned. Writes nothing.
int chosen(const platform::SettingsStore& store);

}  // namespace zorvel::fish
