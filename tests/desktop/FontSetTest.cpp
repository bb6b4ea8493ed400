// The desktop's fonts: one open font per face and style, a bounded number,
// and the subsets of the Japanese faces the build cut.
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

// Whether two surfaces hold the same pixels (both null counts as the same).
bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b) return a == b;
    if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    const int rowBytes = a->w * a->format->BytesPerPixel;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                        static_cast<const char*>(b->pixels) + y * b->pitch,
                        static_cast<std::size_t>(rowBytes)))
            return false;
    return true;
}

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
            ASSERT_NE(fonts.Get(face, 18, bold), nullptr);
    fonts.EndFrame();
    EXPECT_EQ(fonts.openFontCount(), sdl::FontSet::kMaxOpenFonts);
    SDL_Surface* after = TTF_RenderUTF8_Blended(fonts.Get(sdl::FontSet::kFull, 30, false), "鬱", white);
    EXPECT_TRUE(SamePixels(before, after));
    EXPECT_NE(after, nullptr);
    SDL_FreeSurface(before);
    SDL_FreeSurface(after);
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
