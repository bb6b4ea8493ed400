// WOFF2 files unpacked in memory: the build's font subsets draw from the
// unpacked bytes exactly as FreeType draws them from the packed file, and a
// file that is not one whole WOFF2 file of untransformed tables is refused.
#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "SurfacePixels.h"
#include "platform/sdl/Woff2File.h"

namespace {

namespace fs = std::filesystem;

const fs::path SUBSETS = fs::path(SPEED_ASSET_DIR) / "fonts" / "desktop";

// Binary mode keeps the bytes as they are; a file that cannot be opened gives an empty vector.
std::vector<unsigned char> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pairs TTF_Init with TTF_Quit, so the library is shut down even when an ASSERT leaves the test
// early.
struct Ttf {
    Ttf() { TTF_Init(); }
    ~Ttf() { TTF_Quit(); }
};

}  // namespace

TEST(Woff2FileTest, ASubsetUnpackedDrawsAsTheFileItself) {
    Ttf ttf;
    // Counts the faces unpacked, so that a build without subsets shows as skipped and not as
    // passed.
    int unpackedFaces = 0;
    for (const char* name : {"regular.woff2", "bold.woff2"}) {
        const fs::path file = SUBSETS / name;
        if (!fs::exists(file)) continue;
        const std::vector<unsigned char> packed = ReadBytes(file);
        ASSERT_TRUE(sdl::IsWoff2(packed));
        const auto unpacked = sdl::UnpackWoff2(packed);
        ASSERT_TRUE(unpacked) << name;
        ++unpackedFaces;
        // Pairs of point size and outline width; the fonts are opened anew for each pair, and both
        // get the same hinting and outline.
        for (const auto& [size, outline] : {std::pair{14, 0}, {23, 3}, {41, 0}, {100, 3}}) {
            TTF_Font* fromFile = TTF_OpenFont(file.c_str(), size);
            // SDL_RWFromConstMem does not copy the bytes, so `unpacked` has to outlive the font;
            // the 1 makes SDL_ttf free the stream with the font.
            TTF_Font* fromMemory = TTF_OpenFontRW(
                SDL_RWFromConstMem(unpacked->data(), static_cast<int>(unpacked->size())), 1, size);
            ASSERT_NE(fromFile, nullptr);
            ASSERT_NE(fromMemory, nullptr);
            for (TTF_Font* font : {fromFile, fromMemory}) {
                TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
                TTF_SetFontOutline(font, outline);
            }
            EXPECT_EQ(TTF_FontLineSkip(fromFile), TTF_FontLineSkip(fromMemory));
            const SDL_Color white{255, 255, 255, 255};
            // Mixes kanji, kana, Latin letters and digits, so one line draws on different parts of
            // the subset.
            const char* text = "色を選んでください READY 26";
            SDL_Surface* a = TTF_RenderUTF8_Blended(fromFile, text, white);
            SDL_Surface* b = TTF_RenderUTF8_Blended(fromMemory, text, white);
            ASSERT_NE(a, nullptr);
            EXPECT_TRUE(SamePixels(a, b)) << name << " at " << size << " outline " << outline;
            SDL_FreeSurface(a);
            SDL_FreeSurface(b);
            TTF_CloseFont(fromFile);
            TTF_CloseFont(fromMemory);
        }
    }
    if (unpackedFaces == 0) GTEST_SKIP() << "the build cut no WOFF2 subset";
}

TEST(Woff2FileTest, WhatIsNotAWholeFileOfUntransformedTablesIsRefused) {
    const fs::path file = SUBSETS / "regular.woff2";
    if (!fs::exists(file)) GTEST_SKIP() << "the build cut no WOFF2 subset";
    const std::vector<unsigned char> packed = ReadBytes(file);
    // Applies one change to a fresh copy and leaves `packed` whole, so the changes do not add up
    // from case to case.
    auto changed = [&](auto change) {
        std::vector<unsigned char> bytes = packed;
        change(bytes);
        return bytes;
    };
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"empty", {}},
        {"the header cut short", changed([](auto& b) { b.resize(20); })},
        {"the last bytes missing", changed([](auto& b) { b.resize(b.size() - 1); })},
        {"another signature", changed([](auto& b) { b[3] = '1'; })},
        {"a collection", changed([](auto& b) {
             // The array has five bytes with its ending zero; just the four letters go into bytes
             // 4 to 7.
             const char collection[] = "ttcf";
             for (std::size_t i = 0; i < 4; ++i)
                 b[4 + i] = static_cast<unsigned char>(collection[i]);
         })},
        {"a length larger than the file",
         changed([](auto& b) { b[11] = static_cast<unsigned char>(b[11] + 1); })},
        // The first directory entry's flags: a transformed table.
        {"a transformed table", changed([](auto& b) { b[48] = static_cast<unsigned char>(b[48] | 0x40); })},
        {"the compressed tables damaged", changed([](auto& b) {
             // XOR with a nonzero value alters all 64 bytes from the middle on, while the file
             // keeps its length.
             for (std::size_t i = b.size() / 2; i < b.size() / 2 + 64; ++i)
                 b[i] = static_cast<unsigned char>(b[i] ^ 0x5A);
         })},
        {"a plain OpenType file", {'O', 'T', 'T', 'O', 0, 1, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(sdl::UnpackWoff2(c.bytes)) << c.what;
    // The unchanged bytes still unpack, so the refusals of the changed copies come from the
    // changes and not from the file.
    EXPECT_TRUE(sdl::UnpackWoff2(packed));
}
