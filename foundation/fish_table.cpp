/*
 * Answers questions about a fish number from a constant table and the settings store. Fish n sits
 * at index n - 1, so the order of the rows is the numbering, and moving a row changes which fish a
 * stored number names. entry() turns a number into its row, owned() checks the purchase record,
 * and chosen() joins the stored choice to that check. Round is written with its enum because Body,
 * Tail and Eye each have one. The pose column repeats the body family's number by hand, for
 * example Tall with 2 and Sleek with 4, so both change together.
 */
#include "foundation/fish_table.hpp"

#include "foundation/store_keys.hpp"
#include "platform/store/settings_store.hpp"

namespace zorvel::fish {

namespace {

using platform::Color;
using Body::Puffer, Body::Sleek, Body::Slender, Body::Tall;
using Tail::Fan, Tail::Fork, Tail::Lyre, Tail::Veil;
using Eye::Big, Eye::Fierce, Eye::Lashes, Eye::Sleepy;
using enum Fins;
using enum Pattern;
using enum Extra;

// Plain looks for the cheap fish; patterns, trims and accessories grow with
// the price, and halos, crowns, lanterns and starry skins belong to the dearest.
// The body colour or its pattern carries the colour of the fish's bubbles.
constexpr std::array<Entry, kCount> kTable = {{
    /*  1 */ {5, 0, 0, Color::bytes(243, 89, 13), {Body::Round, Fan, Small, Belly, Eye::Round, None, 0xff7a36, 0xffe2a8, 0xff6326}},
    /*  2 */ {10, 0, 0, Color::bytes(253, 218, 75), {Body::Round, Fork, Small, Spots, Eye::Round, None, 0xfdda4b, 0xfff6d0, 0xf2a516}},
    /*  3 */ {20, 0, 0, Color::bytes(243, 89, 13), {Body::Round, Tail::Round, Small, Stripes, Big, None, 0xf3590d, 0xffffff, 0x2b2233}},
    /*  4 */ {30, 0, 0, Color::bytes(0, 183, 147), {Body::Round, Fan, Small, Gradient, Eye::Round, None, 0x00b793, 0xc6f7ea, 0x00866b}},
    /*  5 */ {50, 0, 0, Color::bytes(239, 22, 20), {Body::Round, Fork, Spiky, Chevrons, Fierce, None, 0xef1614, 0xffd3c9, 0x9c0c0c}},
    /*  6 */ {50, 0, 0, Color::bytes(243, 89, 13), {Body::Round, Fan, Small, Spots, Sleepy, None, 0xf7903a, 0x3b2420, 0xffb860}},
    /*  7 */ {100, 0, 0, Color::bytes(135, 0, 0), {Body::Round, Tail::Round, Sail, Scales, Eye::Round, None, 0x8a0b0b, 0xe0645a, 0xff8f7a}},
    /*  8 */ {100, 0, 0, Color::bytes(186, 224, 82), {Body::Round, Fork, Small, Stripes, Big, None, 0xbae052, 0x4f7d1c, 0x86b82a}},
    /*  9 */ {100, 0, 0, Color::bytes(239, 22, 20), {Body::Round, Lyre, Small, Split, Lashes, None, 0xef1614, 0xfff1ea, 0xff8a7a}},
    /* 10 */ {100, 0, 0, Color::bytes(135, 0, 0), {Body::Round, Veil, Flowing, Gradient, Sleepy, None, 0x870000, 0xe0405a, 0xff6d80}},
    /* 11 */ {200, 0, 0, Color::bytes(81, 27, 81), {Body::Round, Fan, Sail, Spots, Eye::Round, Bow, 0x5b205b, 0xe9b7e9, 0xff6fb5}},
    /* 12 */ {200, 4, 0, Color::bytes(0, 118, 160), {Sleek, Fork, Sail, Gradient, Fierce, None, 0x0076a0, 0xeaf5f9, 0x005a7c}},
    /* 13 */ {200, 2, 0, Color::bytes(243, 89, 13), {Tall, Lyre, Flowing, Stripes, Eye::Round, None, 0xf3590d, 0xffe27a, 0x3a2210}},
    /* 14 */ {200, 0, 0, Color::bytes(147, 185, 252), {Body::Round, Tail::Round, Small, Scales, Big, Glasses, 0x93b9fc, 0xeef3ff, 0x2a3a66}},
    /* 15 */ {250, 2, 0, Color::bytes(81, 27, 81), {Tall, Veil, Sail, Gradient, Lashes, None, 0x6a2670, 0xd49be0, 0xffc2ef}},
    /* 16 */ {300, 2, 0, Color::bytes(243, 89, 13), {Tall, Fork, Spiky, Scales, Fierce, None, 0xf3590d, 0xffc080, 0x7a2a08}},
    /* 17 */ {300, 2, 1, Color::bytes(0, 0, 0), {Tall, Lyre, Sail, Spots, Big, None, 0x22222c, 0xffffff, 0xe63946}},
    /* 18 */ {300, 2, 1, Color::bytes(0, 183, 147), {Tall, Fan, Flowing, Chevrons, Eye::Round, None, 0x00b793, 0xffffff, 0x00705a}},
    /* 19 */ {300, 0, 1, Color::bytes(141, 146, 0), {Body::Round, Fork, Spiky, Stripes, Fierce, None, 0x9ea300, 0x3f4200, 0xd5db3c}},
    /* 20 */ {350, 0, 1, Color::bytes(253, 218, 75), {Body::Round, Veil, Sail, Gradient, Lashes, Bow, 0xfdda4b, 0xff9a2e, 0xff4f8b}},
    /* 21 */ {400, 0, 1, Color::bytes(81, 27, 81), {Body::Round, Lyre, Small, Chevrons, Sleepy, None, 0x5e235e, 0xc08ac0, 0xf2c14e}},
    /* 22 */ {500, 0, 1, Color::bytes(0, 183, 147), {Body::Round, Tail::Round, Sail, Split, Big, Crest, 0x00b793, 0xffe066, 0xff7b54}},
    /* 23 */ {500, 3, 1, Color::bytes(210, 10, 88), {Puffer, Fan, Small, Spots, Big, None, 0xd20a58, 0xffc2d8, 0x8c0038}},
    /* 24 */ {500, 3, 1, Color::bytes(243, 89, 13), {Puffer, Tail::Round, Small, Stripes, Sleepy, None, 0xf3590d, 0xfff1d6, 0xb83d00}},
    /* 25 */ {500, 3, 1, Color::bytes(239, 22, 20), {Puffer, Fork, Small, Gradient, Fierce, Crest, 0xef1614, 0xffd23f, 0xa00d0b}},
    /* 26 */ {600, 0, 1, Color::bytes(0, 183, 147), {Body::Round, Veil, Flowing, Scales, Eye::Round, Whiskers, 0x00b793, 0x9ff0dc, 0xf7c948}},
    /* 27 */ {600, 1, 1, Color::bytes(249, 107, 141), {Slender, Veil, Flowing, Spots, Lashes, Bow, 0xf96b8d, 0xffffff, 0xd63d6a}},
    /* 28 */ {750, 1, 1, Color::bytes(0, 0, 0), {Slender, Lyre, Spiky, Stripes, Fierce, None, 0x17171f, 0x3df2ff, 0x2bc8e0}},
    /* 29 */ {750, 3, 1, Color::bytes(96, 161, 196), {Puffer, Fan, Small, Scales, Big, Glasses, 0x60a1c4, 0xd7ecf7, 0x1f3b4d}},
    /* 30 */ {750, 1, 1, Color::bytes(141, 146, 0), {Slender, Fork, Sail, Chevrons, Sleepy, Whiskers, 0x9ea300, 0xeef08f, 0x4a4d00}},
    /* 31 */ {750, 2, 1, Color::bytes(239, 22, 20), {Tall, Lyre, Sail, Split, Fierce, Crest, 0xef1614, 0xffffff, 0xffcf3f}},
    /* 32 */ {750, 2, 1, Color::bytes(224, 174, 0), {Tall, Veil, Flowing, Stars, Eye::Round, None, 0xe0ae00, 0xfff6c0, 0xb07a00}},
    /* 33 */ {850, 2, 1, Color::bytes(249, 107, 141), {Tall, Fan, Flowing, Gradient, Lashes, Horn, 0xf96b8d, 0xc9a0ff, 0xfff2a0}},
    /* 34 */ {850, 2, 2, Color::bytes(39, 0, 251), {Tall, Lyre, Spiky, Stars, Big, None, 0x2700fb, 0xffffff, 0x8f7bff}},
    /* 35 */ {850, 2, 2, Color::bytes(33, 159, 223), {Tall, Veil, Sail, Chevrons, Fierce, Crest, 0x219fdf, 0xffffff, 0x0b5f91}},
    /* 36 */ {1000, 1, 2, Color::bytes(239, 22, 20), {Slender, Veil, Flowing, Scales, Fierce, Horn, 0xef1614, 0xffb000, 0xffd23f}},
    /* 37 */ {1000, 2, 2, Color::bytes(239, 22, 20), {Tall, Fork, Spiky, Stripes, Fierce, Whiskers, 0xef1614, 0x1e1e28, 0xffd23f}},
    /* 38 */ {1000, 2, 2, Color::bytes(0, 118, 160), {Tall, Veil, Flowing, Scales, Big, Halo, 0x0076a0, 0x7fd0ee, 0xffd84a}},
    /* 39 */ {1000, 2, 2, Color::bytes(186, 224, 82), {Tall, Lyre, Spiky, Spots, Fierce, Crest, 0xbae052, 0x3e5f12, 0xff8a3d}},
    /* 40 */ {1000, 2, 2, Color::bytes(210, 10, 88), {Tall, Fan, Sail, Gradient, Lashes, Horn, 0xd20a58, 0xff9a3c, 0xfff2a0}},
    /* 41 */ {1250, 4, 2, Color::bytes(210, 10, 88), {Sleek, Fork, Sail, Stars, Fierce, Crest, 0xd20a58, 0xffd1e3, 0xffe14d}},
    /* 42 */ {1250, 4, 2, Color::bytes(137, 199, 49), {Sleek, Lyre, Spiky, Stripes, Fierce, Glasses, 0x89c731, 0x2f4a10, 0x1b1b22}},
    /* 43 */ {1250, 4, 2, Color::bytes(0, 118, 160), {Sleek, Fork, Sail, Spots, Sleepy, Whiskers, 0x0076a0, 0xffffff, 0x004d6b}},
    /* 44 */ {1250, 4, 2, Color::bytes(210, 10, 88), {Sleek, Veil, Flowing, Scales, Lashes, Crown, 0xd20a58, 0xff9ac0, 0xffd23f}},
    /* 45 */ {1500, 4, 2, Color::bytes(250, 67, 60), {Sleek, Lyre, Sail, Gradient, Fierce, Lantern, 0xfa433c, 0xffd23f, 0x7a1010}},
    /* 46 */ {1500, 4, 2, Color::bytes(33, 159, 223), {Sleek, Veil, Flowing, Stars, Big, Halo, 0x219fdf, 0xffffff, 0xffe27a}},
    /* 47 */ {1500, 4, 2, Color::bytes(243, 89, 13), {Sleek, Fork, Spiky, Chevrons, Fierce, Crown, 0xf3590d, 0xffd23f, 0x8a2a00}},
    /* 48 */ {1850, 2, 2, Color::bytes(243, 89, 13), {Tall, Veil, Flowing, Split, Lashes, Crown, 0xf3590d, 0xffffff, 0xffd23f}},
    /* 49 */ {1850, 4, 2, Color::bytes(39, 0, 251), {Sleek, Lyre, Sail, Stars, Eye::Round, Lantern, 0x2700fb, 0xffffff, 0x5ef2ff}},
    /* 50 */ {2000, 4, 2, Color::bytes(135, 0, 0), {Sleek, Veil, Flowing, Stars, Fierce, Crown, 0x870000, 0xffd23f, 0xffd23f}},
}};

}  // namespace

// Gives the whole array by reference, without a copy. Index 0 holds fish 1, so a loop over index i
// needs i + 1 wherever a fish number is expected, as in owned() or a store key.
const std::array<Entry, kCount>& table() { return kTable; }

// The index stays within 0 … 49: 50 reads index 49, while 0, -3 and 51 all read index 0. Without
// the test, 0 would become -1 and the cast would turn that into a huge index. A bad number gives
// no sign of itself, so 51 comes back with fish 1's price of 5; telling the two apart takes a
// separate call to valid(). The reference points into static data and does not expire.
const Entry& entry(int n) { return kTable[static_cast<std::size_t>(valid(n) ? n - 1 : 0)]; }

// Ownership is recorded per fish, in one key each, so owning fish 20 says nothing about fish 19.
// Nothing is cached here: each call for another valid fish asks the store again.
bool owned(const platform::SettingsStore& store, int n) {
    // Fish 1 answers before the store is consulted, so there is one fish to fall back on even when
    // its key is absent or holds something else.
    if (n == 1) return true;
    // valid() comes first, so 0 or 51 is refused without building a key. The key must hold the
    // fish's own number, not just a nonzero value: zadnjaKupljenaRibaR7 makes fish 7 owned when it
    // holds 7, and not when it holds 1 or 8.
    return valid(n) && store.getInt(keys::zadnjaKupljenaRibaR(n)) == n;
}

// The result is an owned fish in 1 … 50, so it can go straight to entry() without meeting the
// fallback there. The launch repair checks the range of the stored choice but not ownership, so
// that is settled here.
int chosen(const platform::SettingsStore& store) {
    const int n = store.getInt(keys::kojaRibicaIzabrana);
    // One test covers both cases, since owned() also refuses numbers out of range. With 12 stored
    // and fish 12 not owned the answer is 1, yet the store still holds 12; once
    // zadnjaKupljenaRibaR12 holds 12, the same call returns 12.
    return owned(store, n) ? n : 1;
}

}  // namespace zorvel::fish
