#pragma once
// The main scene's label slots: which entry of a language asset each slot
// shows. Which label sits in which slot is the scene's business
// (scenes/language_slots.cpp); entry 28 is shown by no label (the assets
// keep the language's own name there), entry 29 only by the first scene.

#include <array>

namespace zorvel::slots {

inline constexpr int kMainSlots = 133;
inline constexpr int kFish = 50;

// Slot -> entry, for `xmlParser`.
inline constexpr std::array<int, kMainSlots> kMainTable = [] {
    std::array<int, kMainSlots> t{};
    constexpr std::array<int, 25> head{0, 1, 2, 3, 4, 25, 22, 5, 6, 7, 7, 8, 26, 9, 9, 10, 13, 14, 15, 18, 16, 19, 17, 20, 21};
    for (std::size_t i = 0; i < head.size(); ++i) t[i] = head[i];
    for (int i = 25; i < 75; ++i) t[static_cast<std::size_t>(i)] = 11;
    for (int i = 75; i < 125; ++i) t[static_cast<std::size_t>(i)] = 12;
    // 130-132: the duel's player labels and the computer's.
    constexpr std::array<int, 8> tail{27, 23, 24, 23, 23, 30, 31, 32};
    for (std::size_t i = 0; i < tail.size(); ++i) t[125 + i] = tail[i];
    return t;
}();

// The first scene's one slot shows entry 29.
inline constexpr int kFirstSceneEntry = 29;

// Positions hidden again after a Thai switch: ordinary 11-14 (the duel's end
// texts and draw marks, shown only when the duel says so) and Thai 10-13
// (the same four in Thai).
inline constexpr std::array<int, 4> kHiddenOrdinary{11, 12, 13, 14};
inline constexpr std::array<int, 4> kHiddenThai{10, 11, 12, 13};

}  // namespace zorvel::slots
