/*
 * Pins how the data folder is chosen and made ready: a path from the command line can serve as the
 * override, which beats XDG_DATA_HOME, which beats HOME. The chosen path is then created if
 * missing. Environment settings live in inner blocks so that one case's value is gone before the
 * next case starts.
 */
#include "platform/posix/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "ScopedEnv.h"
#include "TempFolder.h"

using os::DataFolder;
namespace fs = std::filesystem;

namespace {

TEST(DataFolderTest, CommandLineOptionInBothSpellings) {
    EXPECT_EQ(DataFolder::FromArguments({"--headless", "--data-dir", "/tmp/a"}), fs::path("/tmp/a"));
    EXPECT_EQ(DataFolder::FromArguments({"--data-dir=/tmp/b"}), fs::path("/tmp/b"));
    // Both spellings may be mixed, and the last one wins: /x comes first, /y is the result.
    EXPECT_EQ(DataFolder::FromArguments({"--data-dir", "/x", "--data-dir=/y"}), fs::path("/y"));
    EXPECT_EQ(DataFolder::FromArguments({"--data-dir"}), std::nullopt);
    EXPECT_EQ(DataFolder::FromArguments({"--data-dir="}), std::nullopt);
    // The option name must match as a whole, so a longer name with the same beginning does not
    // count.
    EXPECT_EQ(DataFolder::FromArguments({"--data-directory", "/z"}), std::nullopt);
    EXPECT_EQ(DataFolder::FromArguments({}), std::nullopt);
}

TEST(DataFolderTest, ResolvesOverrideThenXdgThenHome) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data");
        EXPECT_EQ(DataFolder::Resolve("jp.speedcards.speed", fs::path("/chosen")), fs::path("/chosen"));
        EXPECT_EQ(DataFolder::Resolve("jp.speedcards.speed"), fs::path("/data/jp.speedcards.speed"));
    }
    {
        // A relative XDG_DATA_HOME is invalid and ignored.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(DataFolder::Resolve("jp.speedcards.speed"),
                  fs::path("/home/player/.local/share/jp.speedcards.speed"));
    }
    {
        // An empty variable is treated like an unset one, so the path falls back to HOME.
        ScopedEnv xdg("XDG_DATA_HOME", "");
        EXPECT_EQ(DataFolder::Resolve("app"), fs::path("/home/player/.local/share/app"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv noHome("HOME", nullptr);
        // With neither variable there is no base folder, and the result is the empty path that
        // Prepare refuses in the test below.
        EXPECT_EQ(DataFolder::Resolve("app"), fs::path());
    }
}

TEST(DataFolderTest, PrepareCreatesMissingFoldersAndExplainsFailures) {
    TempFolder temp;
    fs::path nested = temp.path() / "a" / "b";
    std::string error;
    EXPECT_TRUE(DataFolder::Prepare(nested, &error)) << error;
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(DataFolder::Prepare(nested)) << "an existing folder is fine";

    WriteFile(temp.path() / "file", "x");
    EXPECT_FALSE(DataFolder::Prepare(temp.path() / "file", &error));
    EXPECT_NE(error.find("is not a folder"), std::string::npos) << error;
    // Here the parent is a regular file, so creating the folder fails, which gives a different
    // message from the case above.
    EXPECT_FALSE(DataFolder::Prepare(temp.path() / "file" / "below", &error));
    EXPECT_NE(error.find("cannot be created"), std::string::npos) << error;
    EXPECT_FALSE(DataFolder::Prepare(fs::path(), &error));
    EXPECT_NE(error.find("no data folder"), std::string::npos) << error;
}

}  // namespace
