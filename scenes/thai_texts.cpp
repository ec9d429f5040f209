/*
 * Holds the Thai texts in one table read by position, so the order matters as much as the words:
 * the tutorial takes entry 25 for its first line and entry 22 for its second.
 */
#include "scenes/thai_texts.hpp"

namespace scenes {

// Entry by entry as in the Thai asset: the ready-made Thai labels show these.
const std::array<const char*, 33>& thaiEntryTexts() {
    // Entries 4 and 17 are the same text; removing either would shift those after it.
    static const std::array<const char*, 33> texts{
        "เล่น",
        "ดวล",
        "ปลา",
        "ร้านค้า",
        "ตั้งค่า",
        "ใครได้ 3 แต้มก่อนชนะ",
        "แตะเพื่อเล่นต่อ",
        "แตะตรงนี้เพื่อว่าย",
        "คุณชนะ!",
        "เสมอ",
        "จบเกม",
        "ซื้อ",
        "มีแล้ว",
        "คะแนน",
        "สูงสุด",
        "เหรียญ",
        "เริ่มใหม่",
        "ตั้งค่า",
        "จำนวนเกม",
        "แชร์",
        "เสียง",
        "ภาษา",
        "แตะผนังเพื่อรับคะแนน\nหลบหนามให้พ้น!",
        "กลับ",
        "เหรียญฟรี",
        "แตะเพื่อว่ายขึ้น",
        "คุณแพ้!",
        "เลือกปลาของคุณ",
        "ภาษาไทย",
        "ไปต่อ",
        "ผู้เล่น 1 · A",
        "ผู้เล่น 2 · L",
        "คอมพิวเตอร์"};
    return texts;
}

}  // namespace scenes
