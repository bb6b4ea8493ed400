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

std::string RunSim(const std::string& args, int& exitCode) {
    const std::string command = std::string(SPEED_BINARY) + " sim " + args + " 2>/dev/null";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        out.append(buffer.data(), n);
    const int status = pclose(pipe);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

}  // namespace

TEST(SimReplayTest, FixedSeedsPlayTheSameMatches) {
    struct Case {
        const char* args;
        const char* figures;
    };
    const Case cases[] = {
        {"--difficulty VERY_HARD --level 4 --matches 3 --seed 20241",
         R"({"difficulty": "VERY_HARD", "level": 4, "matches": 3, "wins": 1, "losses": 2, "draws": 0,
             "unfinished": 0, "mean_seconds": 24.949790954589844, "longest_seconds": 25.849777221679688,
             "mean_frames": 2676.3333333333335, "plays": {"player": 55, "opponent": 58},
             "failed_plays": {"player": 20, "opponent": 5}, "readies": 18, "seed": 20241, "handicap": 2,
             "reaction": 24, "error_lines": 0})"},
        {"--difficulty EASY --level 0 --matches 3 --seed 77",
         R"({"difficulty": "EASY", "level": 0, "matches": 3, "wins": 3, "losses": 0, "draws": 0,
             "unfinished": 0, "mean_seconds": 30.96081034342448, "longest_seconds": 37.44960021972656,
             "mean_frames": 2837.0, "plays": {"player": 64, "opponent": 34},
             "failed_plays": {"player": 3, "opponent": 4}, "readies": 14, "seed": 77, "handicap": 2,
             "reaction": 24, "error_lines": 0})"},
        {"--versus --matches 2 --seed 5",
         R"({"difficulty": "VERSUS", "level": null, "matches": 2, "wins": 0, "losses": 1, "draws": 1,
             "unfinished": 0, "mean_seconds": 22.94982147216797, "longest_seconds": 26.18310546875,
             "mean_frames": 2653.5, "plays": {"player": 30, "upper_player": 39},
             "failed_plays": {"player": 8, "upper_player": 7}, "readies": 13, "seed": 5, "handicap": 2,
             "reaction": 24, "error_lines": 0})"},
    };
    for (const Case& c : cases) {
        int exitCode = -1;
        const std::string out = RunSim(c.args, exitCode);
        ASSERT_EQ(exitCode, 0) << c.args;
        nlohmann::json figures = nlohmann::json::parse(out);
        ASSERT_TRUE(figures.contains("wall_seconds")) << out;
        figures.erase("wall_seconds");
        figures.erase("game_seconds_per_wall_second");
        EXPECT_EQ(figures, nlohmann::json::parse(c.figures)) << c.args << "\n" << figures.dump();
    }
}
