/*
 * Decides whether a string is a web address that may be opened, and makes text printable by
 * escaping control bytes. Both work on bytes and do not decode UTF-8.
 */
#include "engine/WebAddress.h"

#include <cstddef>

namespace engine {
namespace {

constexpr std::size_t kMaxURLLength = 8192;

// Only a is lowered, so b must be given in lower case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (x != b[i]) return false;
    }
    return true;
}

}  // namespace

bool IsOpenableURL(std::string_view url) {
    if (url.empty() || url.size() > kMaxURLLength) return false;
    // Read as unsigned, so bytes above 0x7f do not turn negative and fall under the 0x20 test.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    const auto colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view scheme = url.substr(0, colon);
    if (!EqualsIgnoringCase(scheme, "http") && !EqualsIgnoringCase(scheme, "https")) return false;
    const std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return false;
    const std::string_view host = rest.substr(2);
    return !host.empty() && host.front() != '/' && host.front() != '?' && host.front() != '#';
}

std::string PrintableAddress(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // Takes at most 300 bytes of input; a newline comes out as \x0a, so the output can be longer.
    for (unsigned char c : text.substr(0, 300)) {
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > 300) out += "...";
    return out;
}

}  // namespace engine
