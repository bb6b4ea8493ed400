#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "RunBinary.h"

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the programs a test starts.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = ::getenv(name)) m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(ScriptedRunFolderTest, AnAutoplayWithoutDataDirKeepsOutOfThePlayersRecords) {
    const fs::path scratch = fs::temp_directory_path() / ("speed-scripted-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch / "tmp");
    {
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
