// The desktop's fonts: one open font per whole face and style, a few per
// subset, a bounded number, and the subsets of the Japanese faces the build
// cut.
#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SurfacePixels.h"
#include "platform/sdl/FontSet.h"

TEST(FontSetTest, ASizeAskedForIsTheSizeGivenWithoutOpeningTheFaceAgain) {
    sdl::FontSet fonts;
    ASSERT_TRUE(fonts.available());
    TTF_Font* small = fonts.Get(sdl::FontSet::kPrimary, 12, false);
    ASSERT_NE(small, nullptr);
    const int smallHeight = TTF_FontHeight(small);
    TTF_Font* large = fonts.Get(sdl::FontSet::kPrimary, 48, false);
    ASSERT_NE(large, nullptr);
    EXPECT_GT(TTF_FontHeight(large), 3 * smallHeight);
    EXPECT_EQ(TTF_FontHeight(fonts.Get(sdl::FontSet::kPrimary, 12, false)), smallHeight);
    EXPECT_EQ(fonts.openFontCount(), 1u);
    EXPECT_EQ(fonts.Get(sdl::FontSet::kPrimary, 0, false), nullptr);
}

TEST(FontSetTest, OutlinesAndWeightsShareTheFaceFilesFontsAndEachGetSetsItsOwn) {
    sdl::FontSet fonts;
    ASSERT_TRUE(fonts.available());
    TTF_Font* plain = fonts.Get(sdl::FontSet::kPrimary, 20, false);
    ASSERT_NE(plain, nullptr);
    const int plainHeight = TTF_FontHeight(plain);
    for (int outline = 1; outline < 6; ++outline) {
        TTF_Font* ringed = fonts.Get(sdl::FontSet::kPrimary, 20, false, outline);
        ASSERT_NE(ringed, nullptr);
        EXPECT_EQ(TTF_GetFontOutline(ringed), outline);
        EXPECT_EQ(TTF_FontHeight(fonts.Get(sdl::FontSet::kPrimary, 20, false)), plainHeight)
            << "the plain font is plain again";
        EXPECT_EQ(TTF_GetFontOutline(plain), 0);
    }
    fonts.Get(sdl::FontSet::kPrimary, 20, true, 3);
    fonts.Get(sdl::FontSet::kPrimary, 31, true);
    // The regular file, and a bold one where the system has a bold face.
    EXPECT_LE(fonts.openFontCount(), 2u);
    fonts.EndFrame();
    EXPECT_LE(fonts.openFontCount(), sdl::FontSet::kMaxOpenFonts);
}

namespace {

namespace fs = std::filesystem;

const fs::path SUBSETS = fs::path(SPEED_ASSET_DIR) / "fonts" / "desktop";

// The UTF-8 characters of a text, one string each.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

// The set-up installs the face the program asks for first, so every machine
// draws the game in the same hand, and the build cuts its subsets from it.
TEST(FontSetSubsetTest, TheJapaneseFaceIsTheSetUpsOwnAndTheBuildCutItsSubsets) {
    const sdl::FontSet whole;
    ASSERT_TRUE(whole.available());
    EXPECT_NE(whole.primaryPath().find("NotoSansCJK"), std::string::npos)
        << whole.primaryPath() << ": scripts/setup-deps installs fonts-noto-cjk";
    const sdl::FontSet fonts(SUBSETS);
    EXPECT_TRUE(fonts.usesSubsets());
}

TEST(FontSetSubsetTest, TheSubsetDrawsEveryCharacterItHoldsAsTheWholeFaceDoes) {
    sdl::FontSet fonts(SUBSETS);
    ASSERT_TRUE(fonts.available());
    if (!fonts.usesSubsets()) GTEST_SKIP() << "the build cut no subset of this system's Japanese face";
    std::ifstream in(SUBSETS / "characters");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<std::string> characters = Characters(text);
    ASSERT_GT(characters.size(), 100u);
    const SDL_Color white{255, 255, 255, 255};
    int differing = 0;
    for (bool bold : {false, true})
        for (int size : {14, 41}) {
            for (const std::string& c : characters) {
                SDL_Surface* subset =
                    TTF_RenderUTF8_Blended(fonts.Get(sdl::FontSet::kPrimary, size, bold), c.c_str(), white);
                SDL_Surface* whole =
                    TTF_RenderUTF8_Blended(fonts.Get(sdl::FontSet::kFull, size, bold), c.c_str(), white);
                if (!SamePixels(subset, whole) && ++differing <= 5)
                    ADD_FAILURE() << c << " at " << size << (bold ? " bold" : "") << " differs";
                SDL_FreeSurface(subset);
                SDL_FreeSurface(whole);
            }
            EXPECT_EQ(TTF_FontLineSkip(fonts.Get(sdl::FontSet::kPrimary, size, bold)),
                      TTF_FontLineSkip(fonts.Get(sdl::FontSet::kFull, size, bold)));
        }
    EXPECT_EQ(differing, 0);
}

TEST(FontSetSubsetTest, ACharacterTheSubsetLacksComesFromTheWholeFaceOpenedOnlyThen) {
    sdl::FontSet fonts(SUBSETS);
    if (!fonts.usesSubsets()) GTEST_SKIP() << "the build cut no subset of this system's Japanese face";
    EXPECT_EQ(fonts.FaceFor(U'あ'), sdl::FontSet::kPrimary);
    EXPECT_EQ(fonts.openFontCount(), 1u) << "the whole face is not opened for a character the subset holds";
    // A kanji of no text of the game (a name typed by the player).
    EXPECT_EQ(fonts.FaceFor(U'鬱'), sdl::FontSet::kFull);
    EXPECT_EQ(fonts.openFontCount(), 2u);
    // A symbol neither Japanese face has still comes from the fallback face.
    if (!fonts.fallbackPath().empty()) {
        EXPECT_EQ(fonts.FaceFor(U'\u2654'), sdl::FontSet::kFallback);
    }
}

TEST(FontSetSubsetTest, AWholeFaceClosedAndOpenedAgainDrawsTheSame) {
    sdl::FontSet fonts(SUBSETS);
    if (!fonts.usesSubsets() || fonts.fallbackPath().empty()) GTEST_SKIP() << "no subset or no fallback face";
    const SDL_Color white{255, 255, 255, 255};
    ASSERT_EQ(fonts.FaceFor(U'鬱'), sdl::FontSet::kFull);
    SDL_Surface* before = TTF_RenderUTF8_Blended(fonts.Get(sdl::FontSet::kFull, 30, false), "鬱", white);
    fonts.EndFrame();
    // A later frame uses every other font, and the whole face, used least
    // lately, is closed.
    for (int face : {sdl::FontSet::kPrimary, sdl::FontSet::kFallback})
        for (bool bold : {false, true})
            for (int size = 18; size < 18 + static_cast<int>(sdl::FontSet::kMaxOpenFonts); ++size)
                ASSERT_NE(fonts.Get(face, size, bold), nullptr);
    fonts.EndFrame();
    EXPECT_EQ(fonts.openFontCount(), sdl::FontSet::kMaxOpenFonts);
    SDL_Surface* after = TTF_RenderUTF8_Blended(fonts.Get(sdl::FontSet::kFull, 30, false), "鬱", white);
    EXPECT_TRUE(SamePixels(before, after));
    EXPECT_NE(after, nullptr);
    SDL_FreeSurface(before);
    SDL_FreeSurface(after);
}

// Texts of many sizes, weights and outlines drawn in turn, a frame each, more
// than a subset keeps fonts for and more than stay open: each round sets fonts
// to other sizes and opens them again after the bound closed them, and each
// text draws exactly as it does with a font set of its own, with subsets and
// with the whole faces alone.
TEST(FontSetSubsetTest, TextsOfManySizesInTurnDrawAsEachDoesAlone) {
    const struct {
        int face;
        int size;
        bool bold;
        int outline;
    } cases[] = {
        {sdl::FontSet::kPrimary, 12, false, 0}, {sdl::FontSet::kPrimary, 12, false, 2},
        {sdl::FontSet::kPrimary, 15, true, 0},  {sdl::FontSet::kPrimary, 20, false, 0},
        {sdl::FontSet::kPrimary, 20, true, 0},  {sdl::FontSet::kPrimary, 20, true, 3},
        {sdl::FontSet::kFull, 20, false, 0},    {sdl::FontSet::kPrimary, 28, false, 1},
        {sdl::FontSet::kPrimary, 36, false, 0}, {sdl::FontSet::kFull, 36, true, 3},
        {sdl::FontSet::kPrimary, 40, true, 0},  {sdl::FontSet::kPrimary, 41, false, 0},
        {sdl::FontSet::kPrimary, 56, false, 0}, {sdl::FontSet::kPrimary, 96, true, 3},
        {sdl::FontSet::kPrimary, 96, false, 0}, {sdl::FontSet::kPrimary, 120, false, 4},
        {sdl::FontSet::kPrimary, 23, true, 3},  {sdl::FontSet::kPrimary, 23, true, 0},
    };
    static_assert(std::size(cases) > sdl::FontSet::kMaxOpenFonts);
    static_assert(std::size(cases) > 2 * sdl::FontSet::kFontsPerSubset);
    const char* text = "あなた 残り18 Ready!";
    const SDL_Color white{255, 255, 255, 255};
    for (const fs::path& folder : {SUBSETS, fs::path()}) {
        std::vector<SDL_Surface*> alone;
        for (const auto& c : cases) {
            sdl::FontSet fonts(folder);
            ASSERT_TRUE(fonts.available());
            alone.push_back(
                TTF_RenderUTF8_Blended(fonts.Get(c.face, c.size, c.bold, c.outline), text, white));
            ASSERT_NE(alone.back(), nullptr) << c.size;
        }
        sdl::FontSet fonts(folder);
        for (int round = 0; round < 3; ++round)
            for (std::size_t i = 0; i < std::size(cases); ++i) {
                // Within a frame too: the case before this one again, then this one.
                const std::size_t before = (i + std::size(cases) - 1) % std::size(cases);
                for (std::size_t k : {before, i}) {
                    const auto& c = cases[k];
                    SDL_Surface* drawn =
                        TTF_RenderUTF8_Blended(fonts.Get(c.face, c.size, c.bold, c.outline), text, white);
                    EXPECT_TRUE(SamePixels(drawn, alone[k]))
                        << "face " << c.face << " at " << c.size << (c.bold ? " bold" : "") << " outline "
                        << c.outline << " in round " << round
                        << (folder.empty() ? " of the whole faces" : " of the subsets");
                    SDL_FreeSurface(drawn);
                }
                fonts.EndFrame();
                EXPECT_LE(fonts.openFontCount(), sdl::FontSet::kMaxOpenFonts);
            }
        for (SDL_Surface* surface : alone)
            SDL_FreeSurface(surface);
    }
}

// A subset's fonts stay at what they were set to: texts of a few sizes and
// outlines in turn open no font again and reset none.
TEST(FontSetSubsetTest, ASubsetKeepsAFontForEachOfAFewSizesAndOutlinesInTurn) {
    sdl::FontSet fonts(SUBSETS);
    if (!fonts.usesSubsets()) GTEST_SKIP() << "the build cut no subset of this system's Japanese face";
    const int sizes[][2] = {{40, 0}, {40, 3}, {23, 0}, {23, 3}, {100, 3}, {17, 1}};
    static_assert(std::size(sizes) <= sdl::FontSet::kFontsPerSubset);
    std::vector<TTF_Font*> first;
    for (const auto& [size, outline] : sizes)
        first.push_back(fonts.Get(sdl::FontSet::kPrimary, size, true, outline));
    for (int frame = 0; frame < 3; ++frame) {
        for (std::size_t i = 0; i < std::size(sizes); ++i) {
            TTF_Font* font = fonts.Get(sdl::FontSet::kPrimary, sizes[i][0], true, sizes[i][1]);
            EXPECT_EQ(font, first[i]) << sizes[i][0];
            EXPECT_EQ(TTF_GetFontOutline(font), sizes[i][1]);
        }
        fonts.EndFrame();
    }
    EXPECT_EQ(fonts.openFontCount(), std::size(sizes));
}

TEST(FontSetSubsetTest, ASubsetIsUsedOnlyWhereItWasCutFromTheFaceFontconfigGives) {
    sdl::FontSet whole;
    ASSERT_TRUE(whole.available());
    EXPECT_FALSE(whole.usesSubsets());
    std::ifstream in(SUBSETS / "subsets.json");
    nlohmann::json built = nlohmann::json::parse(in, nullptr, false);
    if (built.is_discarded() || built["faces"].empty()) GTEST_SKIP() << "the build cut no subset";
    const nlohmann::json face = built["faces"][0];

    const fs::path folder = fs::temp_directory_path() / ("speed-font-subsets-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::copy_file(SUBSETS / face["file"].get<std::string>(), folder / "regular.otf",
                  fs::copy_options::overwrite_existing);
    auto with = [&](const char* key, const nlohmann::json& value) {
        nlohmann::json changed = face;
        changed["file"] = "regular.otf";
        if (key) changed[key] = value;
        return nlohmann::json{{"faces", {changed}}}.dump();
    };
    const struct {
        std::string manifest;
        bool used;
    } cases[] = {
        {with(nullptr, {}), true},
        {with("size", face["size"].get<std::uint64_t>() + 1), false},  // the face file changed since
        {with("index", face["index"].get<int>() + 1), false},          // another face of the collection
        {with("source", "/no/such/font.ttc"), false},
        {with("file", "../regular.otf"), false},  // only files of the folder
        {with("size", "large"), false},
        {"{\"faces\": [", false},
    };
    for (const auto& c : cases) {
        std::ofstream(folder / "subsets.json") << c.manifest;
        sdl::FontSet fonts(folder);
        EXPECT_EQ(fonts.usesSubsets(), c.used) << c.manifest;
        EXPECT_TRUE(fonts.available()) << c.manifest;
    }
    fs::remove_all(folder);
}
