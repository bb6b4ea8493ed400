// The headless match simulator, run as the program it is.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace {

struct SimRun {
    int exitCode = -1;
    std::string out;
};

SimRun Sim(const std::string& args) {
    const std::string command = std::string(SPEED_BINARY) + " sim " + args + " 2>/dev/null";
    SimRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

nlohmann::json Figures(const SimRun& run) {
    nlohmann::json j = nlohmann::json::parse(run.out);
    j.erase("wall_seconds");
    j.erase("game_seconds_per_wall_second");
    return j;
}

}  // namespace

TEST(SimCommandTest, BadArgumentsExitWithTwo) {
    for (const char* args :
         {"", "--difficulty EASY --level 0", "--difficulty EXPERT --level 0 --matches 1",
          "--difficulty EASY --level 5 --matches 1", "--difficulty EASY --level 0 --matches 0",
          "--difficulty EASY --level 0 --matches x", "--difficulty EASY --matches 1",
          "--difficulty EASY --level 0 --matches 1 --handicap 3",
          "--difficulty EASY --level 0 --matches 1 --reaction -1",
          "--difficulty EASY --level 0 --matches 1 --colour red", "--versus --difficulty EASY --matches 1",
          "--difficulty EASY --level"}) {
        const SimRun run = Sim(args);
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_TRUE(run.out.empty()) << args;
    }
}

TEST(SimCommandTest, SameSeedSameFigures) {
    const SimRun a = Sim("--difficulty NORMAL --level 2 --matches 2 --seed 42");
    const SimRun b = Sim("--difficulty NORMAL --level 2 --matches 2 --seed 42");
    ASSERT_EQ(a.exitCode, 0);
    ASSERT_EQ(b.exitCode, 0);
    const nlohmann::json figures = Figures(a);
    EXPECT_EQ(figures, Figures(b));
    EXPECT_EQ(figures["difficulty"], "NORMAL");
    EXPECT_EQ(figures["level"], 2);
    EXPECT_EQ(figures["matches"], 2);
    EXPECT_EQ(figures["wins"].get<int>() + figures["losses"].get<int>() + figures["draws"].get<int>(), 2);
    EXPECT_EQ(figures["unfinished"], 0);
    // Every card of both seats goes out, by a play or at a Ready; the winner's all 26.
    EXPECT_GT(figures["plays"]["player"].get<int>(), 0);
    EXPECT_GT(figures["readies"].get<int>(), 0);
    EXPECT_GT(figures["mean_seconds"].get<double>(), 5.0);
    EXPECT_GT(figures["mean_frames"].get<double>(), figures["mean_seconds"].get<double>() * 60.0);

    const SimRun other = Sim("--difficulty NORMAL --level 2 --matches 2 --seed 43");
    EXPECT_NE(Figures(other), figures);
}

TEST(SimCommandTest, VersusAndTheRandomOpponent) {
    const SimRun versus = Sim("--versus --matches 1 --seed 3 --handicap 0");
    ASSERT_EQ(versus.exitCode, 0);
    nlohmann::json v = Figures(versus);
    EXPECT_EQ(v["difficulty"], "VERSUS");
    EXPECT_EQ(v["unfinished"], 0);
    EXPECT_GT(v["plays"]["upper_player"].get<int>(), 0);

    const SimRun random = Sim("--difficulty RANDOM --matches 1 --seed 3 --reaction 10");
    ASSERT_EQ(random.exitCode, 0);
    EXPECT_EQ(Figures(random)["unfinished"], 0);
}

// With faster cards (the handicap settings) a refused card is back in its slot
// sooner than an accepted one takes to land. The reference players must still
// see that it came back, and not take the pile for the card they sent: two of
// them at one table end every match in about the time people do.
TEST(SimCommandTest, EveryHandicapEndsItsVersusMatchesInAPersonsTime) {
    for (const char* handicap : {"0", "1"}) {
        const SimRun run = Sim(std::string("--versus --matches 100 --seed 1 --handicap ") + handicap);
        ASSERT_EQ(run.exitCode, 0) << handicap;
        const nlohmann::json figures = Figures(run);
        EXPECT_EQ(figures["unfinished"], 0) << "handicap " << handicap;
        EXPECT_LT(figures["longest_seconds"].get<double>(), 60.0) << "handicap " << handicap;
    }
}
