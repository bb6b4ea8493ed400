/*
 * Checks how the Escape and Back keys turn into clicks on a scene's return button. A test opens a
 * small scene of one canvas and one button, sends keys through KeyInput::Press and reads the click
 * counter that the button's listener raises. Press returns true when the key was taken and false
 * when it is left to the platform. The handler must be installed before the first press and is
 * removed by its id afterwards.
 */
#include "screens/ScreenReturnKey.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/KeyInput.h"

namespace {

using namespace engine;

// Escape and the back button leave the settings, rules and statistics
// screens through their return button, and nothing else.
class ScreenReturnKeyTest : public ::testing::Test {
protected:
    void SetUp() override { id = ScreenReturnKey::Install(); }
    void TearDown() override { ScreenReturnKey::Uninstall(id); }

    // The button is built either way and only its name changes, so the handler has to tell a
    // return button from another one.
    void Open(const char* scene, bool withReturnButton) {
        Scenes::Register(scene, [this, withReturnButton](World&) {
            auto& canvas = GameObject::Create("Canvas");
            canvas.AddComponent<Canvas>();
            auto& button = GameObject::Create(withReturnButton ? "ReturnButton" : "Other", &canvas);
            button.AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
        });
        world.LoadSceneNow(scene);
    }

    World world;
    int id = -1;
    int clicks = 0;
};

TEST_F(ScreenReturnKeyTest, EscapeAndBackPressTheReturnButtonOfTheScreensThatHaveOne) {
    for (const char* scene : {"Config", "Explain", "Log"}) {
        for (Key key : {Key::Escape, Key::Back}) {
            // One counter serves all six scene and key pairs, so it starts again from zero for
            // each.
            clicks = 0;
            Open(scene, true);
            EXPECT_TRUE(KeyInput::Press(key)) << scene;
            EXPECT_EQ(clicks, 1) << scene;
        }
    }
}

TEST_F(ScreenReturnKeyTest, OtherScreensAndOtherKeysAreLeftToThePlatform) {
    Open("Menu", true);
    EXPECT_FALSE(KeyInput::Press(Key::Back)) << "the browser's back button then leaves the page";
    EXPECT_FALSE(KeyInput::Press(Key::Escape));
    Open("Config", true);
    EXPECT_FALSE(KeyInput::Press(Key::Space));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScreenReturnKeyTest, AScreenWithoutAReturnButtonGoesToTheMenu) {
    Scenes::Register("Menu", [](World&) {});
    // The only button is named "Other", so zero clicks at the end show it was not pressed in place
    // of the missing one.
    Open("Log", false);
    EXPECT_TRUE(KeyInput::Press(Key::Back));
    EXPECT_TRUE(world.sceneLoadPending());
    // Pressed again while on its way out: taken, nothing more happens.
    EXPECT_TRUE(KeyInput::Press(Key::Back));
    world.Step(1.0 / 60.0);
    EXPECT_EQ(world.activeSceneName(), "Menu");
    EXPECT_EQ(clicks, 0);
}

}  // namespace
