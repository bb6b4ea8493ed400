/*
 * Runs the built game as a separate process and judges it from outside, by its exit code, its
 * stderr and the picture it leaves on disk. A launch helper spawns the program, waits for it and
 * hands back code and error text; a fixture gives each test an empty folder for pictures, data and
 * the captured stderr. Picture tests read the PNG back as raw bytes and take width and height
 * straight from its header, so no image decoder is needed. The refusal tests expect code 2, the
 * help and picture tests code 0.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    // Is -1 when the program could not be spawned or was ended by a signal, so neither can pass
    // for a real exit code.
    int code = -1;
    std::string err;
};

// Runs the game program with these arguments (no shell), its stderr kept.
ProgramRun RunSpeed(const std::vector<std::string>& args, const fs::path& folder) {
    const fs::path errFile = folder / "stderr.txt";
    std::vector<std::string> all{SPEED_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers reach into the strings of all, so that vector has to be complete before the
    // first one is taken; growing it later could move the strings. The closing null marks the end
    // of the list.
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Truncating matters because tests that run the program several times reuse this file, and old
    // text left behind could satisfy a search for a message.
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ProgramRun run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // Waiting comes before the file is read, so the captured text is complete; it also reaps
        // the child.
        waitpid(pid, &status, 0);
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(errFile);
    run.err.assign(std::istreambuf_iterator<char>(in), {});
    return run;
}

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    // The cast keeps bytes from 0x80 up from being sign-extended where char is signed. For 00 00
    // 04 38 the value goes 0, 0, 4, then 4 * 256 + 56 = 1080. The caller makes sure that four
    // bytes exist at the offset.
    for (std::size_t i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

class SnapshotCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        folder = fs::temp_directory_path() / ("speed_snapshot_" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(SnapshotCommandTest, WritesTheTableAsAPortraitPng) {
    const fs::path png = folder / "table.png";
    const ProgramRun run = RunSpeed({"--headless", "--snapshot", png.string(), "--after", "0.5", "--data-dir",
                                     (folder / "data").string()},
                                    folder);
    ASSERT_EQ(run.code, 0) << run.err;
    std::ifstream in(png, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(bytes.size(), 10000u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    EXPECT_EQ(BigEndian(bytes, 16), 1080u);  // IHDR width and height
    EXPECT_EQ(BigEndian(bytes, 20), 1920u);
}

TEST_F(SnapshotCommandTest, TakesTheScreenShapeFromSizeAndSafeArea) {
    struct Case {
        std::vector<std::string> shape;
        std::uint32_t width;
        std::uint32_t height;
    };
    const std::vector<Case> cases = {
        {{"--size", "2340x1080"}, 2340, 1080},
        {{"--size=390x844", "--safe-area=0,47,0,34", "--scene", "Menu"}, 390, 844},
        // A safe area larger than the screen is clamped, not refused.
        {{"--size", "200x300", "--safe-area", "0,400,0,0"}, 200, 300},
    };
    for (const auto& c : cases) {
        const fs::path png = folder / "shape.png";
        std::vector<std::string> args{"--headless",
                                      "--snapshot",
                                      png.string(),
                                      "--after",
                                      "0.2",
                                      "--data-dir",
                                      (folder / "data").string()};
        args.insert(args.end(), c.shape.begin(), c.shape.end());
        const ProgramRun run = RunSpeed(args, folder);
        ASSERT_EQ(run.code, 0) << run.err;
        std::ifstream in(png, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // The width starts at 16, after the 8-byte signature, the 4-byte chunk length and the
        // 4-byte chunk type; the height ends at byte 23, so a shorter file must stop here.
        ASSERT_GT(bytes.size(), 24u);
        EXPECT_EQ(BigEndian(bytes, 16), c.width);
        EXPECT_EQ(BigEndian(bytes, 20), c.height);
    }
}

// The log names a run's seed; the same seed deals the same table again, so a
// picture of a match can be taken again or beside another build's.
TEST_F(SnapshotCommandTest, ASeedDealsTheSameTableAgain) {
    // Returns the file's bytes rather than its path, because the second run with seed 7 overwrites
    // the first picture. EXPECT is used inside since ASSERT needs a function returning void.
    const auto table = [&](const std::string& seed) {
        const fs::path png = folder / ("seed" + seed + ".png");
        const ProgramRun run = RunSpeed({"--headless", "--snapshot", png.string(), "--after", "9", "--size",
                                         "180x320", "--seed", seed, "--data-dir", (folder / seed).string()},
                                        folder);
        EXPECT_EQ(run.code, 0) << run.err;
        std::ifstream in(png, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    const std::string first = table("7");
    ASSERT_GT(first.size(), 24u);
    EXPECT_TRUE(table("7") == first) << "the same seed drew another table";
    EXPECT_FALSE(table("8") == first) << "another seed dealt the same cards";
}

TEST_F(SnapshotCommandTest, HelpPrintsTheUsageAndDrawsNothing) {
    const fs::path png = folder / "x.png";
    // In the first list --help stands where the picture's path belongs, and must still be read as
    // a request for help.
    const std::vector<std::vector<std::string>> asks = {
        {"--headless", "--snapshot", "--help"},
        {"--headless", "--snapshot", png.string(), "-h"},
        {"--headless", "--help", "--snapshot", png.string(), "--scene", "Menu"},
    };
    for (const auto& args : asks) {
        const ProgramRun run = RunSpeed(args, folder);
        EXPECT_EQ(run.code, 0) << args.back();
        EXPECT_NE(run.err.find("usage:"), std::string::npos) << run.err;
    }
    EXPECT_FALSE(fs::exists(png));
    // A relative path, because the child inherits the working directory and would write a file of
    // that name there.
    EXPECT_FALSE(fs::exists("--help")) << "the usage was asked for, not a picture called --help";
}

TEST_F(SnapshotCommandTest, UnknownSceneAndBadArgumentsExitWithTwo) {
    const fs::path png = folder / "x.png";
    const std::string data = (folder / "data").string();
    const ProgramRun unknown = RunSpeed(
        {"--headless", "--snapshot", png.string(), "--scene", "Nowhere", "--data-dir", data}, folder);
    EXPECT_EQ(unknown.code, 2);
    EXPECT_NE(unknown.err.find("no scene named \"Nowhere\""), std::string::npos) << unknown.err;
    const std::vector<std::vector<std::string>> bad = {
        {"--headless", "--snapshot"},
        {"--headless", "--snapshot", png.string(), "--after", "soon"},
        {"--headless", "--snapshot", png.string(), "--after", "-1"},
        {"--headless", "--snapshot", png.string(), "--frobnicate"},
        {"--headless", "--snapshot", png.string(), "--size", "540"},
        {"--headless", "--snapshot", png.string(), "--size", "0x960"},
        {"--headless", "--snapshot", png.string(), "--size", "540x960x2"},
        {"--headless", "--snapshot", png.string(), "--safe-area", "0,141,0"},
        {"--headless", "--snapshot", png.string(), "--safe-area", "0,-1,0,0"},
        {"--headless", "--snapshot", png.string(), "--safe-area", "0,nan,0,0"},
        {"--headless", "--snapshot", png.string(), "--seed"},
        {"--headless", "--snapshot", png.string(), "--seed", "soon"},
        {"--headless", "--snapshot", png.string(), "--seed", "9007199254740992"},
    };
    for (const auto& args : bad) {
        const ProgramRun run = RunSpeed(args, folder);
        EXPECT_EQ(run.code, 2) << args.back();
        EXPECT_NE(run.err.find("usage:"), std::string::npos) << run.err;
    }
    // One check after the loop is enough: nothing deletes the file between runs, so a picture from
    // an earlier one would still be here.
    EXPECT_FALSE(fs::exists(png));
}

}  // namespace
