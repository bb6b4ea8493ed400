/*
 * Expands templates such as "{0,-5:F2}" with a list of arguments. Format scans the template,
 * ParseItem splits an item into index, alignment and format, Arg::Text turns the argument into
 * text by its type, and Aligned pads the result. Number formats are tried as a standard letter
 * first and as a custom pattern second, and a format that is neither falls back to the plain text
 * of the number. Malformed items do not stop the work: they are logged and copied to the output
 * unchanged.
 */
#include "foundation/CompositeFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "engine/Log.h"
#include "foundation/Utf8.h"

namespace {

struct Spec {
    char kind = 0;       // upper-cased standard format letter, 0 for none or custom
    bool lower = false;  // x rather than X, e rather than E
    int precision = -1;  // digits after the letter, -1 when absent
};

// "F2" -> {'F', 2}; anything that is not a letter with up to two digits is custom.
std::optional<Spec> StandardSpec(std::string_view format) {
    if (format.empty() || format.size() > 3) return std::nullopt;
    char c = format[0];
    bool isLetter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!isLetter) return std::nullopt;
    Spec spec;
    spec.lower = c >= 'a';
    spec.kind = static_cast<char>(spec.lower ? c - 'a' + 'A' : c);
    if (format.size() > 1) {
        int precision = 0;
        for (char d : format.substr(1)) {
            if (d < '0' || d > '9') return std::nullopt;
            precision = precision * 10 + (d - '0');
        }
        spec.precision = precision;
    }
    return spec;
}

// Inserts "," between groups of three digits of an unsigned digit string.
std::string Grouped(const std::string& digits) {
    std::string out;
    int lead = static_cast<int>(digits.size() % 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // "1234567" has a lead of 1, so commas go in before positions 1 and 4, giving "1,234,567".
        // Positions inside the lead give a negative remainder and get no comma.
        if (i > 0 && (static_cast<int>(i) - lead) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Fixed-point text of |value| with `decimals` digits, halves away from zero.
std::string FixedDigits(long double value, int decimals, bool group) {
    char buffer[512];
    long double magnitude = std::fabs(value);
    long double scale = std::pow(10.0L, decimals);
    // Rounding happens before printing because printf may turn an exact half such as 2.5 into 2,
    // where this gives 3. With two decimals, 0.125 becomes 12.5, then 13, then 0.13.
    long double rounded = std::round(magnitude * scale) / scale;
    std::snprintf(buffer, sizeof buffer, "%.*Lf", decimals, rounded);
    std::string text = buffer;
    if (!group) return text;
    // With zero decimals there is no point, and the whole text is the integer part. Digits after
    // the point are never grouped.
    std::size_t point = text.find('.');
    std::string integer = text.substr(0, point);
    return Grouped(integer) + (point == std::string::npos ? "" : text.substr(point));
}

// Decides on the rounded text, not on the value, so -0.001 with two decimals gives "0.00" without
// a minus sign.
std::string Signed(bool negative, const std::string& magnitude) {
    bool allZero = magnitude.find_first_not_of("0.,") == std::string::npos;
    std::string text = magnitude;
    if (negative && !allZero) text.insert(text.begin(), '-');
    return text;
}

// Custom numeric patterns such as "00", "0.00", "#,0.##".
std::optional<std::string> CustomNumber(long double value, std::string_view pattern) {
    if (pattern.empty() || pattern.find_first_not_of("0#,.") != std::string_view::npos) return std::nullopt;
    std::size_t point = pattern.find('.');
    std::string_view integer = pattern.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? "" : pattern.substr(point + 1);
    if (fraction.find('.') != std::string_view::npos) return std::nullopt;
    int minIntegerDigits = 0;
    for (char c : integer)
        if (c == '0') ++minIntegerDigits;
    bool group = integer.find(',') != std::string_view::npos;
    int maxDecimals = 0;
    int minDecimals = 0;
    for (char c : fraction) {
        if (c == ',') continue;
        ++maxDecimals;
        // The last '0' sets the minimum, so a '#' in front of it counts as required too: "#0"
        // after the point always shows two decimals.
        if (c == '0') minDecimals = maxDecimals;
    }
    std::string text = FixedDigits(value, maxDecimals, false);
    std::size_t dot = text.find('.');
    std::string intPart = text.substr(0, dot);
    std::string fracPart = dot == std::string::npos ? "" : text.substr(dot + 1);
    while (static_cast<int>(fracPart.size()) > minDecimals && !fracPart.empty() && fracPart.back() == '0')
        fracPart.pop_back();
    // Without a '0' before the point, a zero integer part is not shown: 0.5 with "#.##" gives
    // ".5".
    if (intPart == "0" && minIntegerDigits == 0) intPart.clear();
    while (static_cast<int>(intPart.size()) < minIntegerDigits)
        intPart.insert(intPart.begin(), '0');
    // Grouping comes after padding so that the added zeros are grouped as well: 12 with "0,000"
    // gives "0,012".
    if (group) intPart = Grouped(intPart);
    std::string result = intPart;
    if (!fracPart.empty()) {
        result += '.';
        result += fracPart;
    }
    // Zero with a pattern like "#" has lost all its digits by now, and a number must not come out
    // empty.
    if (result.empty()) result.assign(1, '0');
    return Signed(std::signbit(static_cast<double>(value)) && value != 0, result);
}

// The shortest text that reads back as the same value, written fixed-point
// for moderate exponents and as "d.dddE+XX" otherwise.
template <typename F>
std::string ShortestText(F value, int scientificFrom) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-∞" : "∞";
    char buffer[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same value. It
    // adds no terminating zero, so the string is built from the end pointer before atoi reads the
    // exponent.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (ec != std::errc{}) return "NaN";
    std::string sci(buffer, end);
    bool negative = sci[0] == '-';
    if (negative) sci.erase(0, 1);
    std::size_t e = sci.find('e');
    std::string mantissa = sci.substr(0, e);
    int exponent = std::atoi(sci.c_str() + e + 1);
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits += c;
    std::string out;
    // The point is placed again from the bare digits and the exponent. 1234.5 arrives as "12345"
    // with exponent 3 and takes the last branch, while 0.00012 has exponent -4 and gets three
    // zeros after "0.". One step smaller, 0.00001 becomes "1E-05".
    if (exponent >= scientificFrom || exponent < -4) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += exp;
    } else if (exponent < 0) {
        out = "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        auto integerDigits = static_cast<std::size_t>(exponent + 1);
        if (digits.size() <= integerDigits) {
            // Fewer digits than integer places: 1200 arrives as "12" with exponent 3 and is filled
            // up with two zeros.
            out = digits + std::string(integerDigits - digits.size(), '0');
        } else {
            out = digits.substr(0, integerDigits);
            out += '.';
            out.append(digits, integerDigits);
        }
    }
    // Negative zero loses its sign here.
    if (negative && value != 0) out.insert(out.begin(), '-');
    return out;
}

// printf writes at least two exponent digits, so the exponent is rewritten with at least three:
// 1234.5 at precision 2 goes from "1.23e+03" to "1.23E+003".
std::string Exponential(long double value, int precision, bool lower) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*Le", precision, value);
    std::string text = buffer;
    std::size_t e = text.find('e');
    if (e == std::string::npos) return text;
    int exponent = std::atoi(text.c_str() + e + 1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "%c%c%03d", lower ? 'e' : 'E', exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    return text.substr(0, e) + exp;
}

std::string FloatText(long double value, std::string shortest, std::string_view format) {
    // NaN and infinity ignore the format, since the rounding and digit handling below need a
    // finite number.
    if (std::isnan(value) || std::isinf(value) || format.empty()) return shortest;
    if (auto spec = StandardSpec(format)) {
        int precision = spec->precision < 0 ? 2 : spec->precision;
        bool negative = value < 0;
        switch (spec->kind) {
            case 'F':
                return Signed(negative, FixedDigits(value, precision, false));
            case 'N':
                return Signed(negative, FixedDigits(value, precision, true));
            case 'P':
                // The value is scaled before rounding, so 0.256 with "P0" becomes 25.6 and then
                // "26%".
                return Signed(negative, FixedDigits(value * 100, precision, true)) + "%";
            case 'E':
                return Exponential(value, spec->precision < 0 ? 6 : spec->precision, spec->lower);
            default:
                return shortest;
        }
    }
    if (auto custom = CustomNumber(value, format)) return *custom;
    return shortest;
}

std::string IntegerText(long long value, int bits, std::string_view format) {
    std::string plain = std::to_string(value);
    if (format.empty()) return plain;
    if (auto spec = StandardSpec(format)) {
        int precision = spec->precision < 0 ? 0 : spec->precision;
        bool negative = value < 0;
        // Negating in unsigned arithmetic also works for the smallest long long, whose positive
        // counterpart does not fit in the signed type.
        unsigned long long magnitude =
            negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
        switch (spec->kind) {
            case 'D': {
                std::string digits = std::to_string(magnitude);
                while (static_cast<int>(digits.size()) < precision)
                    digits.insert(digits.begin(), '0');
                // The sign goes on after padding and does not count towards the precision: -5 with
                // "D3" gives "-005".
                if (negative) digits.insert(digits.begin(), '-');
                return digits;
            }
            case 'X': {
                unsigned long long bitsValue = static_cast<unsigned long long>(value);
                // Cuts the sign extension down to the argument's own width, so -1 with 32 bits
                // gives "FFFFFFFF". Shifting by 64 would be undefined, hence the test.
                if (bits < 64) bitsValue &= (1ULL << bits) - 1;
                char buffer[32];
                std::snprintf(buffer, sizeof buffer, spec->lower ? "%llx" : "%llX", bitsValue);
                std::string digits = buffer;
                while (static_cast<int>(digits.size()) < precision)
                    digits.insert(digits.begin(), '0');
                return digits;
            }
            case 'F':
            case 'N':
            case 'P':
            case 'E':
                // FloatText reads the format again with its own defaults, so "N" without digits
                // shows two decimals even for an integer.
                return FloatText(static_cast<long double>(value), plain, format);
            default:
                return plain;
        }
    }
    if (auto custom = CustomNumber(static_cast<long double>(value), format)) return *custom;
    return plain;
}

// Pads to the alignment's width, counted in UTF-16 units.
std::string Aligned(std::string text, int alignment) {
    int width = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += Utf8CharLength(text, pos))
        width += Utf16UnitsAt(text, pos);
    int target = std::abs(alignment);
    if (width >= target) return text;
    std::string padding(static_cast<std::size_t>(target - width), ' ');
    return alignment > 0 ? padding + text : text + padding;
}

// The format is a view into the template, so an Item must not outlive it.
struct Item {
    std::size_t index = 0;
    int alignment = 0;
    std::string_view format;
};

// Parses the inside of "{...}".
std::optional<Item> ParseItem(std::string_view body) {
    // The colon is looked for first, and the comma only before it, so the comma in "0:#,0" belongs
    // to the format and is not taken for an alignment.
    std::size_t colon = body.find(':');
    std::string_view head = body.substr(0, colon);
    Item item;
    if (colon != std::string_view::npos) item.format = body.substr(colon + 1);
    std::size_t comma = head.find(',');
    std::string_view indexText = head.substr(0, comma);
    while (!indexText.empty() && indexText.back() == ' ')
        indexText.remove_suffix(1);
    // Six characters at most keep the index from overflowing. Whether it is in range for the
    // arguments is checked in Format.
    if (indexText.empty() || indexText.size() > 6) return std::nullopt;
    for (char c : indexText) {
        if (c < '0' || c > '9') return std::nullopt;
        item.index = item.index * 10 + static_cast<std::size_t>(c - '0');
    }
    if (comma != std::string_view::npos) {
        std::string_view a = head.substr(comma + 1);
        while (!a.empty() && a.front() == ' ')
            a.remove_prefix(1);
        while (!a.empty() && a.back() == ' ')
            a.remove_suffix(1);
        bool negative = !a.empty() && a.front() == '-';
        if (negative) a.remove_prefix(1);
        if (a.empty() || a.size() > 6) return std::nullopt;
        int value = 0;
        for (char c : a) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        item.alignment = negative ? -value : value;
    }
    return item;
}

}  // namespace

// The visitor picks the overload by the stored type. Booleans and strings ignore the format.
std::string CompositeFormat::Arg::Text(std::string_view format) const {
    struct Visitor {
        std::string_view format;
        std::string operator()(const Integer& i) const { return IntegerText(i.value, i.bits, format); }
        std::string operator()(double d) const { return FloatText(d, ShortestText(d, 15), format); }
        // The shortest text is made from the float itself. Widened to double first, 0.1f would
        // show the extra digits of its binary value.
        std::string operator()(float f) const { return FloatText(f, ShortestText(f, 7), format); }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{format}, m_value);
}

std::string CompositeFormat::Format(std::string_view format, const std::vector<Arg>& args) {
    std::string out;
    std::size_t pos = 0;
    auto malformed = [&](std::string_view item) {
        engine::Log::Error(std::string(item) + "は不正");
        out.append(item);
    };
    while (pos < format.size()) {
        char c = format[pos];
        if (c == '}') {
            if (pos + 1 < format.size() && format[pos + 1] == '}') {
                out += '}';
                pos += 2;
            } else {
                malformed(format.substr(pos, 1));
                ++pos;
            }
            continue;
        }
        // Copying byte by byte keeps UTF-8 intact, because the bytes of multi-byte characters
        // never equal a brace.
        if (c != '{') {
            out += c;
            ++pos;
            continue;
        }
        if (pos + 1 < format.size() && format[pos + 1] == '{') {
            out += '{';
            pos += 2;
            continue;
        }
        std::size_t close = format.find('}', pos + 1);
        std::size_t nextOpen = format.find('{', pos + 1);
        // An opening brace before the closing one means the first item was never closed. In "{0
        // {1}" the part "{0 " is reported and scanning resumes at "{1}", which still expands.
        if (close == std::string_view::npos || nextOpen < close) {
            std::size_t end = nextOpen == std::string_view::npos ? format.size() : nextOpen;
            malformed(format.substr(pos, end - pos));
            pos = end;
            continue;
        }
        std::string_view whole = format.substr(pos, close - pos + 1);
        // The position moves on before the item is checked, so a rejected item cannot be scanned
        // again without end.
        pos = close + 1;
        auto item = ParseItem(whole.substr(1, whole.size() - 2));
        if (!item || item->index >= args.size()) {
            malformed(whole);
            continue;
        }
        // The argument's text goes straight to the output and is not scanned, so braces inside it
        // stay as they are.
        out += Aligned(args[item->index].Text(item->format), item->alignment);
    }
    return out;
}
