// The simulator's figures for fixed seeds, written out. The frame loop and the
// play loop may be made faster or reorganised, but a run with the same seed
// must play exactly the same matches; a change that alters play on purpose
// writes the new figures here.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace {

// Runs the simulator through the shell and returns its standard output. Error output is discarded
// so that only the JSON is left to parse. If the pipe cannot be opened, exitCode keeps the
// caller's value, which is why the test presets -1.
std::string RunSim(const std::string& args, int& exitCode) {
    const std::string command = std::string(SPEED_BINARY) + " sim " + args + " 2>/dev/null";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    // Reads to the end of the output before pclose, so the simulator is never cut off while still
    // writing.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        out.append(buffer.data(), n);
    const int status = pclose(pipe);
    // WEXITSTATUS has a meaning only after a normal exit; a run ended by a signal reports -1.
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

}  // namespace

TEST(SimReplayTest, FixedSeedsPlayTheSameMatches) {
    struct Case {
        const char* args;
        const char* figures;
    };
    // The arguments leave out handicap and reaction, so the 2 and 24 in the figures also pin the
    // defaults. Means are totals over matches: 2549.33 frames x 3 matches is 7648 frames. Versus
    // has a null level and counts "upper_player" instead of "opponent".
    const Case cases[] = {
        {"--difficulty VERY_HARD --level 4 --matches 3 --seed 20241",
         R"({"difficulty": "VERY_HARD", "level": 4, "matches": 3, "wins": 1, "losses": 2, "draws": 0,
             "unfinished": 0, "mean_seconds": 22.755379994710285, "longest_seconds": 25.099788665771484,
             "mean_frames": 2549.3333333333335, "plays": {"player": 48, "opponent": 54},
             "failed_plays": {"player": 18, "opponent": 1}, "readies": 18, "seed": 20241, "handicap": 2,
             "reaction": 24, "error_lines": 0})"},
        {"--difficulty EASY --level 0 --matches 3 --seed 77",
         R"({"difficulty": "EASY", "level": 0, "matches": 3, "wins": 3, "losses": 0, "draws": 0,
             "unfinished": 0, "mean_seconds": 32.11634826660156, "longest_seconds": 37.43293380737305,
             "mean_frames": 2901.3333333333335, "plays": {"player": 64, "opponent": 38},
             "failed_plays": {"player": 8, "opponent": 3}, "readies": 14, "seed": 77, "handicap": 2,
             "reaction": 24, "error_lines": 0})"},
        {"--versus --matches 2 --seed 5",
         R"({"difficulty": "VERSUS", "level": null, "matches": 2, "wins": 0, "losses": 1, "draws": 1,
             "unfinished": 0, "mean_seconds": 24.416465759277344, "longest_seconds": 25.966442108154297,
             "mean_frames": 2835.5, "plays": {"player": 37, "upper_player": 38},
             "failed_plays": {"player": 8, "upper_player": 10}, "readies": 14, "seed": 5, "handicap": 2,
             "reaction": 24, "error_lines": 0})"},
    };
    for (const Case& c : cases) {
        int exitCode = -1;
        const std::string out = RunSim(c.args, exitCode);
        ASSERT_EQ(exitCode, 0) << c.args;
        nlohmann::json figures = nlohmann::json::parse(out);
        ASSERT_TRUE(figures.contains("wall_seconds")) << out;
        // These two figures depend on the speed of the machine and differ between runs of the same
        // seed.
        figures.erase("wall_seconds");
        figures.erase("game_seconds_per_wall_second");
        // Comparing parsed values ignores key order and spacing but allows the doubles no
        // tolerance. On failure the dump prints the new figures, ready to be copied into the
        // table.
        EXPECT_EQ(figures, nlohmann::json::parse(c.figures)) << c.args << "\n" << figures.dump();
    }
}
