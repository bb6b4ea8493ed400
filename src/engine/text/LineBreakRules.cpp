#include "engine/text/LineBreakRules.h"

#include <string_view>

namespace engine {
namespace {

bool Among(char32_t c, std::u32string_view set) {
    return set.find(c) != std::u32string_view::npos;
}

bool Between(char32_t c, char32_t low, char32_t high) {
    return c >= low && c <= high;
}

constexpr std::u32string_view kClosing = U"）」』】〕｝〉》］｠〙〗〟’”)]}｣";
constexpr std::u32string_view kPunctuation = U"、。，．・：；？！‼⁇⁈⁉,.:;?!｡､･";
constexpr std::u32string_view kSmallKana =
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿｧｨｩｪｫｬｭｮｯ";
constexpr std::u32string_view kMarks = U"ー々〻ゝゞヽヾ゛゜ﾞﾟｰ‐゠–〜～…‥%％℃°′″";
constexpr std::u32string_view kOpening = U"（「『【〔｛〈《［｟〘〖〝‘“([{｢";
// Inside a word of letters and digits these keep it together: "Lv.1",
// "ON/OFF", "3:2", "No.1", "1,000", "e-mail", "don't".
constexpr std::u32string_view kWordJoiners = U"./:-,'’+&_#%@．／：－，＿＃％＠";

}  // namespace

bool IsWide(char32_t c) {
    // Ellipses, reference marks, arrows, circled numbers, shapes and symbols
    // are full width in Japanese text.
    if (c == 0x2025 || c == 0x2026 || c == 0x203B || Between(c, 0x2190, 0x21FF) ||
        Between(c, 0x2460, 0x24FF) || Between(c, 0x25A0, 0x27BF))
        return true;
    return Between(c, 0x1100, 0x115F) || Between(c, 0x2E80, 0xA4CF) || Between(c, 0xAC00, 0xD7A3) ||
           Between(c, 0xF900, 0xFAFF) || Between(c, 0xFE30, 0xFE4F) || Between(c, 0xFF00, 0xFF60) ||
           Between(c, 0xFFE0, 0xFFE6) || Between(c, 0x20000, 0x3FFFD);
}

bool IsWordCharacter(char32_t c) {
    return Between(c, U'0', U'9') || Between(c, U'A', U'Z') || Between(c, U'a', U'z') ||
           Between(c, 0x00C0, 0x024F) ||                                // Latin letters with marks
           Between(c, 0xFF10, 0xFF19) || Between(c, 0xFF21, 0xFF3A) ||  // full-width digits, capitals
           Between(c, 0xFF41, 0xFF5A) ||                                // full-width small letters
           Among(c, kWordJoiners);
}

bool NoLineStart(char32_t c) {
    return Among(c, kClosing) || Among(c, kPunctuation) || Among(c, kSmallKana) || Among(c, kMarks);
}

bool NoLineEnd(char32_t c) {
    return Among(c, kOpening);
}

bool MayBreakBetween(char32_t before, char32_t after) {
    if (NoLineStart(after) || NoLineEnd(before)) return false;
    if (IsWordCharacter(before) && IsWordCharacter(after)) return false;
    // Full-width letters and digits belong to their word, not to the script
    // around it: "ＣＯＭ中級" may break after "ＣＯＭ", never inside it.
    auto breaksAround = [](char32_t c) { return IsWide(c) && !IsWordCharacter(c); };
    return breaksAround(before) || breaksAround(after);
}

bool CountsInLastLine(char32_t c) {
    return !Among(c, kClosing) && !Among(c, kPunctuation) && c != U' ' && c != U'\t';
}

}  // namespace engine
