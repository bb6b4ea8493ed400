/*
 * Builds colour and size tags for rich text and expands percent codes. The Modify methods put a
 * head tag and the matching end constant around their input, while Convert writes opening and
 * closing colour tags separately, so the text itself has to balance them. Convert steps by
 * Utf8CharLength and logs a bad code instead of failing, returning whatever it could expand.
 */
#include "foundation/StringUtility.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/Log.h"
#include "foundation/Utf8.h"

namespace {

// Both limits are tested before the cast, because converting a float that does not fit an int is
// undefined. A channel of 0.5 scales to 127.5 and becomes 127, written as 7F.
int ChannelByte(float channel) {
    float scaled = channel * 255.0f;
    if (!(scaled > 0.0f)) return 0;  // also not-a-number
    if (scaled >= 255.0f) return 255;
    return static_cast<int>(scaled);
}

// At least two digits, the sign in front of them ("-01").
std::string TwoDigits(long long value) {
    char buffer[32];
    // The sign is printed apart from the magnitude because the width in %02lld counts the minus:
    // -1 would come out as "-1" and not "-01".
    std::snprintf(buffer, sizeof buffer, "%s%02lld", value < 0 ? "-" : "", value < 0 ? -value : value);
    return buffer;
}

// Leaves color untouched for an unknown code, so the caller has to test the result before using
// it.
bool ColorOfCode(char code, engine::Color& color) {
    switch (code) {
        case 'a':
            color = engine::Color::Grey();
            return true;
        case 'b':
            color = engine::Color::Blue();
            return true;
        case 'g':
            color = engine::Color::Green();
            return true;
        case 'k':
            color = engine::Color::Black();
            return true;
        case 'r':
            color = engine::Color::Red();
            return true;
        case 'w':
            color = engine::Color::White();
            return true;
        case 'y':
            color = engine::Color::Yellow();
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string StringUtility::ColorToText(const engine::Color& color) {
    // Four channels of two digits plus the terminator; nine bytes are enough only because
    // ChannelByte stays within 0..255.
    char buffer[9];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", ChannelByte(color.r), ChannelByte(color.g),
                  ChannelByte(color.b), ChannelByte(color.a));
    return buffer;
}

std::string StringUtility::ColorTagHead(const engine::Color& color) {
    return "<color=#" + ColorToText(color) + ">";
}

std::string StringUtility::ModifyColor(std::string_view input, const engine::Color& color) {
    return ColorTagHead(color) + std::string(input) + COLOR_TAG_END;
}

std::string StringUtility::SizeTagHead(int nSize) {
    return "<size=" + std::to_string(nSize) + ">";
}

std::string StringUtility::ModifySize(std::string_view input, int nSize) {
    return SizeTagHead(nSize) + std::string(input) + SIZE_TAG_END;
}

std::string StringUtility::Convert(std::string_view strInput, const std::vector<std::string>& strOption) {
    std::string out;
    out.reserve(strInput.size());
    std::size_t optionIndex = 0;
    std::size_t pos = 0;
    while (pos < strInput.size()) {
        if (strInput[pos] != '%') {
            std::size_t length = Utf8CharLength(strInput, pos);
            out.append(strInput.substr(pos, length));
            pos += length;
            continue;
        }
        // A code: "%" and the character after it.
        std::size_t codePos = pos + 1;
        if (codePos >= strInput.size()) {
            engine::Log::Info("%は無効な形式");
            break;
        }
        std::size_t codeLength = Utf8CharLength(strInput, codePos);
        std::string_view code = strInput.substr(codePos, codeLength);
        // Moved past the code before it is examined, so each branch makes progress, the unknown
        // code included. For "%c", pos now stands on the colour character.
        pos = codePos + codeLength;
        if (code == "s") {
            if (optionIndex < strOption.size())
                out += strOption[optionIndex];
            else
                engine::Log::Error("strOption[" + std::to_string(optionIndex) + "]は範囲外");
            // Advances even when the option is missing, so the log names each missing one: three
            // "%s" with a single option report index 1 and then 2.
            ++optionIndex;
        } else if (code == "%") {
            out += '%';
        } else if (code == "c") {
            if (pos >= strInput.size()) {
                engine::Log::Info("%cは無効な形式");
                break;
            }
            std::size_t colorLength = Utf8CharLength(strInput, pos);
            std::string_view x = strInput.substr(pos, colorLength);
            pos += colorLength;
            engine::Color color;
            // The size test keeps a multi-byte character from being judged by its first byte
            // alone.
            if (x == "-")
                out += COLOR_TAG_END;
            else if (x.size() == 1 && ColorOfCode(x[0], color))
                out += ColorTagHead(color);
            else
                engine::Log::Error(std::string(x) + "は不正");
        } else {
            std::string line(1, '%');
            line += code;
            line += "は無効な形式";
            engine::Log::Info(line);
        }
    }
    return out;
}

std::string StringUtility::MinuteAndSecond(int nSecond) {
    long long minutes = nSecond / 60;
    long long seconds = nSecond % 60;
    // 5999 is the last value that fits as 99:59. Beyond it 99 minutes (5940 s) are taken off and
    // the rest stays in the seconds, so 6075 gives "99:135".
    if (nSecond > 5999) {
        minutes = 99;
        seconds = static_cast<long long>(nSecond) - 5940;
    }
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}
