// How the game uses a data folder it may only read: a second copy of the game
// on the same folder, and a folder on a read-only file system.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/AppSetup.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "files/ScratchMount.h"
#include "platform/posix/DataFolderLock.h"
#include "platform/posix/JsonFilePreferenceStore.h"
#include "support/FileContents.h"

namespace fs = std::filesystem;

namespace {

// Fills a store in memory and writes it with the JSON store's own Serialize, so the file has the
// format the game reads. PlayAndQuit looks for this UUID and this name, so change them together.
void WriteStore(const fs::path& folder) {
    fs::create_directories(folder);
    engine::MemoryPreferenceStore values;
    values.SetInt("SaveDataManager::VERSION", 0);
    values.SetString("SD_User::UUID", "first-copy");
    values.SetString("SD_User::PLAYER_NAME", "はなこ");
    values.SetInt("SD_User::PLAY_COUNT", 7);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // when the function returns.
    std::ofstream(folder / "prefs.json") << os::JsonFilePreferenceStore::Serialize(values);
}

// The error text is dropped here; the tests check the returned pointer instead.
std::unique_ptr<AppSetup> Open(const fs::path& folder) {
    AppSetup::Options options;
    options.args = {"--data-dir", folder.string()};
    options.assetFolder = SPEED_ASSET_DIR;
    options.headless = true;
    std::string error;
    return AppSetup::Create(std::move(options), &error);
}

int ErrorLines(const engine::LogCapture& log) {
    int n = 0;
    for (const auto& line : log.Lines())
        n += line.level == engine::LogLevel::Error;
    return n;
}

// The conditions are tried from left to right, so a note or text object that does not exist gives
// false before anything is read through it. The words looked for tell the player that nothing will
// be saved.
bool NoteShown(engine::World& world) {
    engine::GameObject* note = world.FindRoot("PlatformNote");
    return note && note->Find("Panel/Text") &&
           note->Find("Panel/Text")->GetComponent<engine::Text>()->text.find("保存されません") !=
               std::string::npos;
}

// Plays the start-up on the stored data and quits; what the store held.
void PlayAndQuit(const fs::path& folder, engine::LogCapture& log, bool* noteShown) {
    // The result leaves through noteShown because gtest's ASSERT macros need a function that
    // returns void.
    auto app = Open(folder);
    ASSERT_NE(app, nullptr);
    // An empty data folder is how the app reports that it will not write, although it has read the
    // stored values from that folder.
    EXPECT_TRUE(app->dataFolder().empty()) << "nothing is to be written there";
    app->Start();
    app->world().RunFrames(3);
    *noteShown = NoteShown(app->world());
    EXPECT_EQ(app->prefs().GetString("SD_User::UUID"), "first-copy") << "the stored data is played on";
    EXPECT_EQ(app->prefs().GetString("SD_User::PLAYER_NAME"), "はなこ");
    // Exactly one error: the refusal itself. A failed write during play would add another line and
    // break this.
    EXPECT_EQ(ErrorLines(log), 1);
}

TEST(DataFolderUseTest, ASecondCopyOnTheFolderPlaysOnTheStoredDataAndWritesNothing) {
    // The process id keeps test runs going on at the same time apart, and remove_all clears what
    // an earlier run with the same id may have left.
    const fs::path folder = fs::temp_directory_path() / ("speed-second-copy-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    WriteStore(folder);
    const std::string before = ReadFile(folder / "prefs.json");
    pid_t holder = 0;
    // The test takes the lock itself and so plays the part of the first copy. That is why the
    // message checked below has to name this very process.
    auto firstCopy = os::DataFolderLock::Acquire(folder, &holder);
    ASSERT_NE(firstCopy, nullptr);

    engine::LogCapture log;
    bool noteShown = false;
    PlayAndQuit(folder, log, &noteShown);
    EXPECT_TRUE(noteShown) << "the player is told on screen";
    EXPECT_EQ(ReadFile(folder / "prefs.json"), before) << "the first copy's file is untouched";
    EXPECT_FALSE(fs::exists(folder / "events.jsonl"));
    bool told = false;
    for (const auto& line : log.Lines())
        told |= line.text.find("another copy of the game (process " + std::to_string(::getpid())) !=
                std::string::npos;
    EXPECT_TRUE(told);

    // Once the first copy is gone the next one writes as usual.
    firstCopy.reset();
    {
        // The block ends the app before the file is read again, so anything it writes while
        // closing is included.
        auto app = Open(folder);
        EXPECT_EQ(app->dataFolder(), folder);
        app->Start();
        app->world().RunFrames(3);
    }
    EXPECT_NE(ReadFile(folder / "prefs.json"), before) << "the play count of the start-up was saved";
    fs::remove_all(folder);
}

TEST(DataFolderUseTest, AnEventLineCutByACrashIsHealedAtTheNextStart) {
    const fs::path folder = fs::temp_directory_path() / ("speed-heal-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    WriteStore(folder);
    const std::string whole = R"({"time": "T", "name": "Earlier", "parameters": {}})"
                              "\n";
    // The second line stops in the middle of a key and has no line break, as a write that was cut
    // off would leave it.
    std::ofstream(folder / "events.jsonl") << whole << R"({"time": "T", "na)";
    {
        engine::LogCapture log;
        auto app = Open(folder);
        ASSERT_NE(app, nullptr);
        // Read before Start is called, so the repair belongs to Create. The cut tail goes and the
        // whole line before it stays byte for byte.
        EXPECT_EQ(ReadFile(folder / "events.jsonl"), whole);
    }
    fs::remove_all(folder);
}

TEST(DataFolderUseTest, AReadOnlyFolderIsPlayedFromMemory) {
    // Mounting needs root, and root is not held back by permission bits, so a folder without write
    // permission would not do for this test. A file system mounted read-only refuses root too.
    ScratchMount disk("size=1m");
    if (!disk.mounted)
        GTEST_SKIP() << "no tmpfs can be mounted here (needs root); the read-only folder is untested";
    // The data has to be written before MakeReadOnly, since nothing can be put there afterwards.
    WriteStore(disk.path / "data");
    const std::string before = ReadFile(disk.path / "data" / "prefs.json");
    ASSERT_TRUE(disk.MakeReadOnly());

    engine::LogCapture log;
    bool noteShown = false;
    PlayAndQuit(disk.path / "data", log, &noteShown);
    EXPECT_TRUE(noteShown);
    EXPECT_EQ(ReadFile(disk.path / "data" / "prefs.json"), before);
    // PlayAndQuit allows a single error line, so the reason has to be in that one.
    bool told = false;
    for (const auto& line : log.Lines())
        told |= line.level == engine::LogLevel::Error && line.text.find("not writable") != std::string::npos;
    EXPECT_TRUE(told);
}

}  // namespace
