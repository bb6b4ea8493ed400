#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "ChildProcess.h"
#include "DesktopGameDriver.h"
#include "HandTaps.h"
#include "XvfbServer.h"
#include "support/FileContents.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Where the title is tapped until the menu shows: no button of the menu lies
// there (between the difficulty rows and the two-player buttons), so a tap
// sent while a slow frame still holds back the menu's layout file does not
// start a match.
constexpr float kTitleTapX = 270, kTitleTapY = 630;

// Whether the window's screenshot of `scene` ("NN-<scene>.png") is in `shots`.
bool HasShotOf(const fs::path& shots, const std::string& scene) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(shots, ec)) {
        const std::string name = entry.path().stem().string();
        if (name.substr(name.find('-') + 1) == scene) return true;
    }
    return false;
}

// A screenshot reduced to what the checks need.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    static Picture Load(const fs::path& file) {
        Picture p;
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        if (!loaded) return p;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(loaded);
        if (!s) return p;
        p.width = s->w;
        p.height = s->h;
        for (int y = 0; y < s->h; ++y) {
            auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
            p.rgb.insert(p.rgb.end(), row, row + s->w * 3);
        }
        SDL_FreeSurface(s);
        return p;
    }
    // Distinct colours (a blank or single-colour frame has one or two).
    std::size_t Colours() const {
        std::set<std::uint32_t> seen;
        for (std::size_t i = 0; i + 2 < rgb.size() && seen.size() < 10000; i += 3 * 7)
            seen.insert(static_cast<std::uint32_t>(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]));
        return seen.size();
    }
    // Mean absolute difference per channel, 0..255.
    double DifferenceFrom(const Picture& other) const {
        if (other.rgb.size() != rgb.size() || rgb.empty()) return 255.0;
        double sum = 0;
        for (std::size_t i = 0; i < rgb.size(); ++i)
            sum += std::abs(static_cast<int>(rgb[i]) - static_cast<int>(other.rgb[i]));
        return sum / static_cast<double>(rgb.size());
    }
};

// The loudest 16-bit sample in a raw output file.
int Peak(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::int16_t> block(65536);
    int peak = 0;
    while (in.read(reinterpret_cast<char*>(block.data()), block.size() * 2) || in.gcount() > 0) {
        auto n = static_cast<std::size_t>(in.gcount() / 2);
        for (std::size_t i = 0; i < n; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(block[i])));
    }
    return peak;
}

// The real program in a window on a virtual display, played by pointer
// events: title, menu, a one-player match to its end, result, menu again.
class DesktopRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("speed-desktop-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "shots");
        std::string error;
        if (!xvfb.Start("1080x1920x24", &error))
            GTEST_SKIP() << "No virtual display for the desktop run: " << error;
    }
    void TearDown() override {
        game.Stop();
        xvfb.Stop();
        if (!HasFailure()) fs::remove_all(folder);
    }

    std::string GameLog() const { return ReadFile(folder / "game.log"); }

    fs::path folder;
    XvfbServer xvfb;
    ChildProcess game;
};

TEST_F(DesktopRunTest, PlaysAOnePlayerMatchFromTheTitleBackToTheMenu) {
    ASSERT_TRUE(fs::exists(SPEED_BINARY)) << SPEED_BINARY << " is not built";
    const fs::path layoutFile = folder / "layout.json";
    ASSERT_TRUE(
        game.Start({SPEED_BINARY, "--data-dir", (folder / "data").string(), "--time-scale", "4", "--verbose"},
                   {{"DISPLAY", xvfb.display()},
                    {"SPEED_TEST_LAYOUT_FILE", layoutFile.string()},
                    {"SPEED_TEST_SCREENSHOT_DIR", (folder / "shots").string()},
                    {"SDL_AUDIODRIVER", "disk"},
                    {"SDL_DISKAUDIOFILE", (folder / "audio.raw").string()}},
                   folder / "game.log"));
    DesktopGameDriver driver(xvfb.display(), layoutFile);
    ASSERT_TRUE(driver.FindWindow(game.pid(), 20s)) << GameLog();

    // Title: taps are taken once its fade-in is over.
    auto title = driver.WaitForScene("Title", 20s);
    ASSERT_TRUE(title) << GameLog();
    std::cout << "[ figure ] title on screen " << title->sceneShownMs << " ms after the process started\n";
    auto menu = driver.ClickUntilScene("Menu", kTitleTapX, kTitleTapY, 20s);
    ASSERT_TRUE(menu && menu->scene == "Menu") << GameLog();

    // Menu → a match against the easy opponent.
    menu = driver.WaitFor([](const GameLayout& l) { return l.Find("OneGameEasy") != nullptr; }, 10s);
    // Long enough on the menu for its screenshot.
    std::this_thread::sleep_for(1500ms);
    ASSERT_TRUE(menu && menu->Find("OneGameEasy")) << GameLog();
    ASSERT_TRUE(driver.Click(*menu->Find("OneGameEasy")));
    ASSERT_TRUE(driver.WaitForScene("Main", 10s)) << GameLog();

    // The match, played as a person plays; a picture of the table (F12) as
    // soon as a card can be played.
    bool tablePictured = false;
    int taps = 0;
    auto result = PlayMatchByHand(driver, 100s, [&](std::size_t fitting) {
        if (!tablePictured) {
            tablePictured = true;
            driver.Key("F12");
        }
        taps += static_cast<int>(fitting);
    });
    ASSERT_TRUE(result && result->scene == "Result") << "after " << taps << " taps\n" << GameLog();
    EXPECT_GT(taps, 10);
    EXPECT_TRUE(tablePictured);

    // Result: its button comes alive after the detail; a tap returns to the
    // menu, once the screen's own screenshot is taken.
    auto back = driver.WaitFor(
        [&](const GameLayout& l) {
            if (l.scene == "Menu") return true;
            if (!HasShotOf(folder / "shots", "Result")) {
                std::this_thread::sleep_for(50ms);
                return false;
            }
            if (const LayoutButton* b = l.Find("Panel/Button")) driver.Click(*b);
            std::this_thread::sleep_for(150ms);
            return false;
        },
        20s);
    ASSERT_TRUE(back && back->scene == "Menu") << GameLog();
    // Time for the menu's own screenshot.
    std::this_thread::sleep_for(1500ms);

    // Closing ends the program cleanly, with everything saved.
    game.Signal(SIGTERM);
    auto status = game.Wait(30s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << GameLog();

    auto prefs = nlohmann::json::parse(ReadFile(folder / "data" / "prefs.json"), nullptr, false);
    ASSERT_FALSE(prefs.is_discarded()) << ReadFile(folder / "data" / "prefs.json");
    EXPECT_EQ(prefs["values"]["SD_GameLog::PLAY_COUNT"]["int"], 1) << prefs.dump(1);
    auto role =
        nlohmann::json::parse(prefs["values"]["SD_GameLog::ROLE"].value("string", ""), nullptr, false);
    ASSERT_FALSE(role.is_discarded());
    EXPECT_EQ(role["m_drEasy"]["m_nPlayCount"], 1);

    // Screenshots on the way: each screen has content and looks unlike the others.
    std::map<std::string, fs::path> shots;
    for (const auto& entry : fs::directory_iterator(folder / "shots")) {
        std::string name = entry.path().stem().string();
        std::string scene = name.substr(name.find('-') + 1);
        if (!shots.count(scene)) shots[scene] = entry.path();  // the first of each
    }
    std::vector<std::pair<std::string, Picture>> pictures;
    for (const char* scene : {"Title", "Menu", "Main-key", "Result"}) {
        ASSERT_TRUE(shots.count(scene)) << "no screenshot of " << scene;
        Picture p = Picture::Load(shots[scene]);
        ASSERT_GT(p.width, 0) << shots[scene];
        EXPECT_GT(p.Colours(), 20u) << scene << " looks blank";
        pictures.emplace_back(scene, std::move(p));
    }
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_GT(pictures[i].second.DifferenceFrom(pictures[j].second), 3.0)
                << pictures[i].first << " and " << pictures[j].first << " look alike";

    // The finished table, read back from the window's frame for sharing.
    Picture table = Picture::Load(folder / "data" / "cache" / "game_end.png");
    EXPECT_GT(table.width, 0) << "no picture of the finished table";
    EXPECT_GT(table.Colours(), 20u);
    // The game was heard.
    EXPECT_GT(Peak(folder / "audio.raw"), 1000) << "nothing was heard";
}

}  // namespace

// The match on a keyboard through the real window: Escape pauses and the
// panel's 「再開」 resumes; the card keys send the lower player's cards.
TEST_F(DesktopRunTest, EscapePausesAMatchAndTheCardKeysPlay) {
    ASSERT_TRUE(fs::exists(SPEED_BINARY)) << SPEED_BINARY << " is not built";
    const fs::path layoutFile = folder / "layout.json";
    ASSERT_TRUE(game.Start({SPEED_BINARY, "--data-dir", (folder / "data").string(), "--time-scale", "2"},
                           {{"DISPLAY", xvfb.display()},
                            {"SPEED_TEST_LAYOUT_FILE", layoutFile.string()},
                            {"SDL_AUDIODRIVER", "disk"},
                            {"SDL_DISKAUDIOFILE", (folder / "audio.raw").string()}},
                           folder / "game.log"));
    DesktopGameDriver driver(xvfb.display(), layoutFile);
    ASSERT_TRUE(driver.FindWindow(game.pid(), 20s)) << GameLog();
    auto menu = driver.WaitFor(
        [&](const GameLayout& l) {
            if (l.Find("OneGameEasy")) return true;
            if (l.scene == "Title") driver.Click(kTitleTapX, kTitleTapY);
            std::this_thread::sleep_for(150ms);
            return false;
        },
        30s);
    ASSERT_TRUE(menu && menu->Find("OneGameEasy")) << GameLog();
    ASSERT_TRUE(driver.Click(*menu->Find("OneGameEasy")));

    // Through the deal and the colour choice until the hand lies at rest.
    auto atRest = [](const GameLayout& l, int slot) {
        const LayoutButton* input = l.Find("Input/my" + std::to_string(slot));
        const LayoutPicture* card = l.Picture("UI_Hand/SafeArea/Cards/my" + std::to_string(slot));
        return input && card && std::abs(card->centerX() - input->centerX()) < 2 &&
               std::abs(card->centerY() - input->centerY()) < 2;
    };
    auto table = driver.WaitFor(
        [&](const GameLayout& l) {
            if (const LayoutButton* black = l.Find("Panel/Black")) driver.Click(*black);
            if (l.Find("SafeArea/PauseButton") && l.Picture("UI_CenterDecks/SafeArea/Cards/left") &&
                atRest(l, 0))
                return true;
            if (l.scene == "Main" && !l.Find("Panel/Black")) driver.Click(270, 480);  // skips the deal
            std::this_thread::sleep_for(150ms);
            return false;
        },
        40s);
    ASSERT_TRUE(table && table->Find("SafeArea/PauseButton")) << GameLog();

    ASSERT_TRUE(driver.Key("Escape"));
    auto paused = driver.WaitFor([](const GameLayout& l) { return l.Find("Box/Resume") != nullptr; }, 5s);
    ASSERT_TRUE(paused && paused->Find("Box/Resume")) << "Escape did not pause\n" << GameLog();
    EXPECT_EQ(paused->scene, "Main");
    ASSERT_TRUE(driver.Click(*paused->Find("Box/Resume")));
    auto resumed = driver.WaitFor([](const GameLayout& l) { return l.Find("Box/Resume") == nullptr; }, 5s);
    ASSERT_TRUE(resumed && !resumed->Find("Box/Resume")) << GameLog();

    // A card key sends its card off (fitting or not, it leaves its slot),
    // unless play had just stopped for a Ready: then the next try.
    bool moved = false;
    for (int attempt = 0; attempt < 20 && !moved; ++attempt) {
        auto ready = driver.WaitFor([&](const GameLayout& l) { return atRest(l, 0); }, 10s);
        ASSERT_TRUE(ready) << GameLog();
        ASSERT_TRUE(driver.Key("a"));
        auto after = driver.WaitFor([&](const GameLayout& l) { return !atRest(l, 0); }, 700ms);
        moved = after && !atRest(*after, 0);
    }
    EXPECT_TRUE(moved) << "the A key never sent the first card\n" << GameLog();
}
