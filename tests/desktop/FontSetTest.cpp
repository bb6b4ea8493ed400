// The desktop's fonts: one open font per face and style, a bounded number.
#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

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
