/*
 * Runs the whole application headless, works its screens by tapping, and checks what ends up in
 * prefs.json. Changed settings reach the file when the AppSetup object is destroyed, so the tests
 * keep the app in an inner block and read the stored values after it. A second Open() on the same
 * folder then acts as a restart of the game. The last test starts the app on a path that cannot
 * serve as a data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/AppSetup.h"
#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "sound/SE2DManager.h"
#include "support/FileContents.h"

namespace fs = std::filesystem;

namespace {

class AppSetupTest : public ::testing::Test {
protected:
    // Process id and test name make the path unique among tests running side by side. The path is
    // only cleared here, not created, which lets a test put something else in its place.
    AppSetupTest() {
        folder =
            fs::temp_directory_path() / ("speed-appsetup-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
    }
    ~AppSetupTest() override { fs::remove_all(folder); }

    // Returns null after recording a failure if the app cannot be created, so callers check before
    // use. The caller owns the app, and letting go of it is what ends the run.
    std::unique_ptr<AppSetup> Open() {
        AppSetup::Options options;
        options.args = {"--data-dir", folder.string()};
        options.assetFolder = SPEED_ASSET_DIR;
        options.headless = true;
        std::string error;
        auto app = AppSetup::Create(std::move(options), &error);
        EXPECT_NE(app, nullptr) << error;
        if (app) app->Start();
        return app;
    }
    // Taps the centre of the object's rectangle instead of calling its handler, then runs two
    // frames so the tap can take effect. A failed ASSERT leaves only this helper; the calling test
    // goes on.
    static void Tap(engine::World& world, const std::string& path) {
        engine::GameObject* canvas = world.FindRoot("Canvas");
        ASSERT_NE(canvas, nullptr);
        engine::GameObject* o = canvas->Find(path);
        ASSERT_NE(o, nullptr) << path;
        world.Tap(o->rect().WorldRect().center());
        world.RunFrames(2);
    }
    // Needs a freshly started app: the 70 frames bring it to the screen that has the TapArea.
    static void ToMenu(engine::World& world) {
        world.RunFrames(70);
        Tap(world, "TapArea");
        ASSERT_EQ(world.activeSceneName(), "Menu");
        world.RunFrames(2);
    }
    // From the menu through its second panel to the settings screen.
    static void MenuToSettings(engine::World& world) {
        Tap(world, "SafeArea/Panel/ToOther");
        Tap(world, "SafeArea/PanelOther/Config");
        ASSERT_EQ(world.activeSceneName(), "Config");
    }
    // Gives -100 both for an unreadable file and for a missing key, a number none of the tests
    // expects, so a missing setting can't pass for a stored 0.
    int StoredInt(const std::string& key) const {
        auto json = nlohmann::json::parse(ReadFile(folder / "prefs.json"), nullptr, false);
        if (json.is_discarded() || !json["values"].contains(key)) return -100;
        return json["values"][key]["int"].get<int>();
    }

    fs::path folder;
};

TEST_F(AppSetupTest, QuittingFromTheSettingsScreenKeepsTheChangedSettings) {
    {
        auto app = Open();
        ASSERT_NE(app, nullptr);
        engine::World& world = app->world();
        ToMenu(world);
        MenuToSettings(world);
        Tap(world, "SafeArea/Panel/ChangeHandicap");  // 2 -> 0
        Tap(world, "SafeArea/Panel/ChangeBGM");       // off -> No.1
        EXPECT_EQ(StoredInt("SD_User::HANDICAP"), 2) << "not saved while the screen is open";
    }
    // The same key read 2 inside the block; closing the app is what brought the 0 to disk.
    EXPECT_EQ(StoredInt("SD_User::HANDICAP"), 0);
    EXPECT_EQ(StoredInt("SD_User::BGM_ID"), 0);
}

TEST_F(AppSetupTest, SoundEffectsSwitchedOffStayOffAfterARestart) {
    {
        auto app = Open();
        ASSERT_NE(app, nullptr);
        engine::World& world = app->world();
        ToMenu(world);
        // The button toggles, so the test must start with sound on, or the tap would switch it on.
        ASSERT_TRUE(SE2DManager::instance()->soundOn());
        MenuToSettings(world);
        Tap(world, "SafeArea/Panel/ChangeSE");
        EXPECT_FALSE(SE2DManager::instance()->soundOn());
    }
    EXPECT_EQ(StoredInt("SD_User::SE_ON"), 0);
    auto app = Open();
    ToMenu(app->world());
    EXPECT_FALSE(SE2DManager::instance()->soundOn()) << "the start-up takes the setting from the profile";
}

TEST_F(AppSetupTest, QuittingFromTheMenuKeepsTheChosenLevel) {
    {
        auto app = Open();
        ASSERT_NE(app, nullptr);
        engine::World& world = app->world();
        ToMenu(world);
        // The first tap opens the list; its items are looked up only after that.
        Tap(world, "SafeArea/Panel/OneGameNormal/Dropdown");
        auto* dropdown =
            world.FindRoot("Canvas")->Find<engine::Dropdown>("SafeArea/Panel/OneGameNormal/Dropdown");
        ASSERT_NE(dropdown->ItemObject(3), nullptr);
        world.Tap(dropdown->ItemObject(3)->rect().WorldRect().center());
        world.RunFrames(2);
        // Choosing an item changes the level in memory only, so the file still holds the old 0
        // here.
        EXPECT_EQ(StoredInt("SD_User::NORMAL_LEVEL"), 0);
    }
    EXPECT_EQ(StoredInt("SD_User::NORMAL_LEVEL"), 3);
    // The next start shows it.
    auto app = Open();
    ToMenu(app->world());
    EXPECT_EQ(app->world()
                  .FindRoot("Canvas")
                  ->Find<engine::Dropdown>("SafeArea/Panel/OneGameNormal/Dropdown")
                  ->value(),
              3);
}

TEST_F(AppSetupTest, AFolderThatCannotBeUsedIsReportedAndTheGameStillRuns) {
    // A plain file at this path keeps a folder of the same name from being made.
    std::ofstream(folder.string()) << "a file, not a folder";
    AppSetup::Options options;
    options.args = {"--data-dir", folder.string()};
    options.headless = true;
    std::string error;
    // Starts before Create, because the error line is logged during that call.
    engine::LogCapture log;
    auto app = AppSetup::Create(std::move(options), &error);
    ASSERT_NE(app, nullptr);
    // The error text is filled in although an app came back, so a message alone doesn't mean that
    // creation failed.
    EXPECT_NE(error.find(folder.string()), std::string::npos) << error;
    bool reported = false;
    for (const auto& line : log.Lines())
        reported |=
            line.level == engine::LogLevel::Error && line.text.find(folder.string()) != std::string::npos;
    EXPECT_TRUE(reported);
    // An empty data folder path marks a run that has no folder to save in.
    EXPECT_TRUE(app->dataFolder().empty());
    app->Start();
    ToMenu(app->world());
    EXPECT_TRUE(fs::is_regular_file(folder)) << "the file in the way is left alone";
    app.reset();
    fs::remove(folder);
}

}  // namespace
