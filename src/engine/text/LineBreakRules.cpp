#include "engine/text/LineBreakRules.h"

#include <string_view>

namespace engine {
namespace {

bool Among(char32_t c, std::u32string_view set) {
    return set.find(c) != std::u32string_view::npos;
}

}  // namespace

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

bool NoLineStart(char32_t c) {
    return Among(c,
                 U"、。，．・：；？！ー）」』】〕｝〉》’”ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々…‥〜"
                 U",.!?:;)]}%");
}

bool NoLineEnd(char32_t c) {
    return Among(c, U"（「『【〔｛〈《‘“([{");
}

}  // namespace engine
