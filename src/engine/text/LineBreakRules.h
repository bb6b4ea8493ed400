#pragma once

namespace engine {

// The rules the line breaker follows, from Japanese typesetting (the line
// start and line end rules) and from the way Latin text is broken.

// Characters of scripts written without spaces: a line may break before or
// after any of them (unless a rule below forbids it).
bool IsWide(char32_t c);
// Letters and digits, Latin or full width, and the marks that join them into
// one word ("Lv.1", "10", "ON/OFF", "Ｒｅａｄｙ"): a run of them never breaks
// except at a space.
bool IsWordCharacter(char32_t c);
// Closing brackets and punctuation, small kana, the long vowel mark and
// iteration marks: never at the start of a line.
bool NoLineStart(char32_t c);
// Opening brackets: never at the end of a line.
bool NoLineEnd(char32_t c);
// Whether a line may break between `before` and `after` (neither a space).
bool MayBreakBetween(char32_t before, char32_t after);
// Whether a character counts towards the length of a paragraph's last line
// (punctuation and closing brackets do not).
bool CountsInLastLine(char32_t c);

}  // namespace engine
