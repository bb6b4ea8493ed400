#pragma once

#include <cstddef>
#include <string_view>

// Walking UTF-8 text one character at a time. A byte that does not start a
// well-formed sequence counts as one character of its own, so malformed text
// is passed through byte for byte and never read past its end.

// Bytes of the character that starts at `pos` (1..4; 0 at or past the end).
std::size_t Utf8CharLength(std::string_view text, std::size_t pos);

// UTF-16 units of the character that starts at `pos`: 2 for characters
// beyond the basic plane (emoji), else 1; 0 at or past the end.
int Utf16UnitsAt(std::string_view text, std::size_t pos);
