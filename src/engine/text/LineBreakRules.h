#pragma once

namespace engine {

// Character classes the line breaker decides by.

// Characters of scripts written without spaces: a line may break between any
// two of them.
bool IsWide(char32_t c);
// Closing brackets and punctuation, small kana and iteration marks: they stay
// at the end of the line before.
bool NoLineStart(char32_t c);
// Opening brackets: they stay with the character after them.
bool NoLineEnd(char32_t c);

}  // namespace engine
