/*
 * Measures one UTF-8 character by checking its lead byte and the bytes after it against the
 * well-formed ranges. Whatever fails a check has length 1, so a caller that steps by the result
 * advances until the end of the text.
 */
#include "foundation/Utf8.h"

namespace {

bool InRange(unsigned char c, unsigned char lo, unsigned char hi) {
    return c >= lo && c <= hi;
}

}  // namespace

std::size_t Utf8CharLength(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 0;
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    std::size_t left = text.size() - pos;
    unsigned char c = at(0);
    if (c < 0x80) return 1;
    if (InRange(c, 0xC2, 0xDF)) return left >= 2 && InRange(at(1), 0x80, 0xBF) ? 2 : 1;
    if (InRange(c, 0xE0, 0xEF)) {
        if (left < 3) return 1;
        // After E0 a lower second byte would be an overlong form; after ED a higher one would
        // encode a surrogate.
        unsigned char lo = c == 0xE0 ? 0xA0 : 0x80;
        unsigned char hi = c == 0xED ? 0x9F : 0xBF;
        return InRange(at(1), lo, hi) && InRange(at(2), 0x80, 0xBF) ? 3 : 1;
    }
    if (InRange(c, 0xF0, 0xF4)) {
        if (left < 4) return 1;
        // Below 90 after F0 is overlong; above 8F after F4 lies past U+10FFFF.
        unsigned char lo = c == 0xF0 ? 0x90 : 0x80;
        unsigned char hi = c == 0xF4 ? 0x8F : 0xBF;
        return InRange(at(1), lo, hi) && InRange(at(2), 0x80, 0xBF) && InRange(at(3), 0x80, 0xBF) ? 4 : 1;
    }
    return 1;
}

int Utf16UnitsAt(std::string_view text, std::size_t pos) {
    std::size_t length = Utf8CharLength(text, pos);
    if (length == 0) return 0;
    return length == 4 ? 2 : 1;
}
