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

TEST(FontSetTest, StylesBeyondTheBoundCloseAtTheEndOfTheFrameLeastRecentlyUsedFirst) {
    sdl::FontSet fonts;
    ASSERT_TRUE(fonts.available());
    for (int outline = 0; outline < 10; ++outline)
        ASSERT_NE(fonts.Get(sdl::FontSet::kPrimary, 20, false, outline), nullptr);
    EXPECT_EQ(fonts.openFontCount(), 10u) << "none closed within the frame";
    fonts.EndFrame();
    EXPECT_EQ(fonts.openFontCount(), sdl::FontSet::kMaxOpenFonts);
    // The outline used again is kept over one not used since.
    fonts.Get(sdl::FontSet::kPrimary, 20, false, 9);
    fonts.EndFrame();
    fonts.Get(sdl::FontSet::kPrimary, 20, true, 0);
    fonts.EndFrame();
    EXPECT_EQ(fonts.openFontCount(), sdl::FontSet::kMaxOpenFonts);
    fonts.Get(sdl::FontSet::kPrimary, 30, false, 9);
    EXPECT_EQ(fonts.openFontCount(), sdl::FontSet::kMaxOpenFonts) << "outline 9 was still open";
}
