/*
 * Walks a table of SDL scancodes through KeyOfScancode and compares each result with the expected
 * engine key; nullopt stands for a scancode that must give no key at all, as with 1 and F11.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/sdl/SdlKeyMap.h"

using engine::Key;

TEST(SdlKeyMapTest, PhysicalKeysMapToTheGamesKeys) {
    const std::pair<int, std::optional<Key>> cases[] = {
        {SDL_SCANCODE_A, Key::A},          {SDL_SCANCODE_F, Key::F},
        {SDL_SCANCODE_Z, Key::Z},          {SDL_SCANCODE_SEMICOLON, Key::Semicolon},
        {SDL_SCANCODE_SPACE, Key::Space},  {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_AC_BACK, Key::Back}, {SDL_SCANCODE_1, std::nullopt},
        {SDL_SCANCODE_F11, std::nullopt},
    };
    for (const auto& [scancode, key] : cases)
        EXPECT_EQ(sdl::KeyOfScancode(scancode), key)
            << SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
}
