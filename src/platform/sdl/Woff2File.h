#pragma once

#include <optional>
#include <span>
#include <vector>

namespace sdl {

// Unpacks a WOFF2 font file into the OpenType file it packs, once, so that a
// font can be opened from memory as often as needed without the brotli
// decoding and parsing FreeType would repeat at every open of the packed file
// (milliseconds per open).
//
// Only faces whose tables are stored as they are can be unpacked: WOFF2
// reshapes nothing but TrueType glyph tables (and, where asked, the metrics),
// so a face with PostScript outlines is always one of them. Anything else (a
// reshaped table, a collection, a damaged or cut file) gives nullopt, and the
// caller opens the packed file itself.
std::optional<std::vector<unsigned char>> UnpackWoff2(std::span<const unsigned char> file);

// Whether the bytes begin as a WOFF2 file does.
bool IsWoff2(std::span<const unsigned char> file);

}  // namespace sdl
