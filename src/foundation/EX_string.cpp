/*
 * Measures and cuts UTF-8 text by UTF-16 units, walking it one whole character at a time. Length,
 * Left and Right take byte steps and unit counts from the same helpers, so their results agree.
 * Colouring, sizing and conversion go to StringUtility.
 */
#include "foundation/EX_string.h"

#include <cstdint>

#include "foundation/StringUtility.h"
#include "foundation/Utf8.h"

int EX_string::Length(std::string_view text) {
    long long units = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += Utf8CharLength(text, pos))
        units += Utf16UnitsAt(text, pos);
    return units > INT32_MAX ? INT32_MAX : static_cast<int>(units);
}

std::string EX_string::Left(std::string_view strOrigin, int nLength) {
    if (nLength <= 0) return {};
    long long units = 0;
    std::size_t pos = 0;
    while (pos < strOrigin.size()) {
        int u = Utf16UnitsAt(strOrigin, pos);
        // Stops before a character that would pass the limit: two letters and an emoji cut to 3
        // units keep only the letters, since 2 + 2 > 3.
        if (units + u > nLength) break;
        units += u;
        pos += Utf8CharLength(strOrigin, pos);
    }
    return std::string(strOrigin.substr(0, pos));
}

std::string EX_string::Right(std::string_view strOrigin, int nLength) {
    if (nLength <= 0) return {};
    // Character starts, front to back, so that malformed bytes are walked the
    // same way as Left walks them.
    std::vector<std::size_t> starts;
    for (std::size_t pos = 0; pos < strOrigin.size(); pos += Utf8CharLength(strOrigin, pos))
        starts.push_back(pos);
    long long units = 0;
    // Starting at the end makes the result empty when even the last character does not fit.
    std::size_t begin = strOrigin.size();
    // Walks back from the last character, moving the cut only when a whole character fits.
    for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
        int u = Utf16UnitsAt(strOrigin, *it);
        if (units + u > nLength) break;
        units += u;
        begin = *it;
    }
    return std::string(strOrigin.substr(begin));
}

std::string EX_string::Colored(std::string_view strOrigin, const engine::Color& color) {
    return StringUtility::ModifyColor(strOrigin, color);
}

std::string EX_string::Sized(std::string_view strOrigin, int nSize) {
    return StringUtility::ModifySize(strOrigin, nSize);
}

std::string EX_string::Convert(std::string_view strOrigin, const std::vector<std::string>& strOption) {
    return StringUtility::Convert(strOrigin, strOption);
}
