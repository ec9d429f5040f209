#include "scenes/thai_texts.hpp"

namespace scenes {

// Entry by entry as in the Thai asset: the ready-made Thai labels show these.
const std::array<const char*, 30>& thaiEntryTexts() {
    static const std::array<const char*, 30> texts{
        "เล่น",
        "แตะ ว่าย หลบหนาม",
        "วิธีเล่น",
        "แตะเพื่อว่ายขึ้น",
        "แตะผนัง: +1",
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
        "แตะเพื่อเริ่ม",
        "กลับ",
        "เหรียญฟรี",
        "หลบหนามให้พ้น",
        "คุณแพ้!",
        "เลือกปลาของคุณ",
        "ภาษาไทย",
        "ไปต่อ"};
    return texts;
}

}  // namespace scenes
