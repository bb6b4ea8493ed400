#pragma once

#include <string>
#include <string_view>

namespace engine {

// Whether a web address may be opened: an http or https scheme (any letter
// case) at the very start, "://" and a host, no white space or control
// characters anywhere, and at most 8192 bytes. Every platform's link opener
// checks this first.
bool IsOpenableURL(std::string_view url);

// The address as a log line can show it: control characters escaped, cut
// after 300 bytes.
std::string PrintableAddress(std::string_view text);

}  // namespace engine
