/*
 * Runs the real program headless, with autoplay and zero matches, and checks which folders it
 * writes to. The data home and the temporary folder both point into a scratch folder, which is
 * inspected once the program has ended.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "RunBinary.h"
#include "save/ScopedEnv.h"

namespace fs = std::filesystem;

namespace {

TEST(ScriptedRunFolderTest, AnAutoplayWithoutDataDirKeepsOutOfThePlayersRecords) {
    // The process id keeps test processes running side by side out of each other's folder.
    const fs::path scratch = fs::temp_directory_path() / ("speed-scripted-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch / "tmp");
    {
        // Set before the spawn, because the child receives the environment as it is then.
        ScopedEnv data("XDG_DATA_HOME", (scratch / "player").string());
        ScopedEnv tmp("TMPDIR", (scratch / "tmp").string());
        RunBinary run({"--headless", "--autoplay", "--matches", "0"});
        ASSERT_TRUE(run.started());
        EXPECT_EQ(run.Finish(60), 0);
    }
    EXPECT_FALSE(fs::exists(scratch / "player")) << "the player's data folder is never touched";
    int folders = 0;
    for (const auto& entry : fs::directory_iterator(scratch / "tmp")) {
        EXPECT_EQ(entry.path().filename().string().rfind("speed-autoplay-", 0), 0u);
        EXPECT_TRUE(fs::exists(entry.path() / "prefs.json"));
        ++folders;
    }
    EXPECT_EQ(folders, 1) << "one fresh folder of the run's own";
    fs::remove_all(scratch);
}

}  // namespace
