// speed sim: plays complete matches of the real match scene, headless and as
// fast as the CPU allows, between a computer opponent and a scripted
// reference player (or two of them in versus mode), and prints the figures
// as one JSON object.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Commands.h"
#include "cards/Defines.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "match/MatchRunner.h"
#include "screens/VariableManager.h"

namespace {

using Difficulty = Defines::Game::E_DIFFICULTY;

// The optionals keep "not given" apart from a given value, which lets ParseOptions refuse a
// difficulty or level beside --versus, and lets a run without a seed draw one.
struct SimOptions {
    std::optional<Difficulty> difficulty;  // NUM: the random opponent
    std::string difficultyName;
    std::optional<int> level;
    // Zero never leaves ParseOptions, which demands --matches of at least 1; the averages in
    // RunSimCommand divide by it.
    int matches = 0;
    std::optional<std::uint64_t> seed;
    int handicap = 2;
    int reaction = 24;
    bool versus = false;
    bool verbose = false;
};

void PrintUsage() {
    std::fputs(
        "usage: speed sim --difficulty EASY|NORMAL|HARD|VERY_HARD|RANDOM --level 0..4 --matches N\n"
        "                 [--seed S] [--handicap 0..2] [--reaction FRAMES] [--versus] [--verbose]\n"
        "  --versus       a reference player on each seat in versus mode (no difficulty, no level)\n"
        "  --verbose      write the game's warning and error lines to stderr\n",
        stderr);
}

// The result is always false and carries nothing: ParseOptions drops it through the comma operator
// and returns nullopt, so that the message and the exit stay in one statement.
bool Fail(const std::string& message) {
    std::fprintf(stderr, "speed sim: %s\n", message.c_str());
    PrintUsage();
    return false;
}

// A whole decimal number within [lo, hi].
std::optional<long long> ParseNumber(const std::string& text, long long lo, long long hi) {
    // The largest bound in use, the seed's, has 18 digits, so longer texts can go early. A
    // 19-digit number too large for long long comes back from from_chars as an error.
    if (text.empty() || text.size() > 19) return std::nullopt;
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < lo || value > hi) return std::nullopt;
    return value;
}

// Reads the options in any order, then checks how they combine once all are known, so "--level 2
// --versus" and "--versus --level 2" fail alike. Where a numeric option is repeated, the last one
// counts.
std::optional<SimOptions> ParseOptions(const std::vector<std::string>& args) {
    SimOptions options;
    bool haveMatches = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i onto the value, so the loop's own ++i then steps past it. The reference arg was
        // bound before that and still names the option in the messages. The next argument is taken
        // whatever it looks like: "--seed --versus" fails as a bad number.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        // Reports a missing or bad value itself, so the callers only have to return nullopt
        // without a second message.
        auto number = [&](const char* what, long long lo, long long hi) -> std::optional<long long> {
            auto text = value();
            if (!text) {
                Fail(std::string(arg) + " needs " + what);
                return std::nullopt;
            }
            auto parsed = ParseNumber(*text, lo, hi);
            if (!parsed)
                Fail(arg + " takes " + what + " from " + std::to_string(lo) + " to " + std::to_string(hi) +
                     ", not \"" + *text + "\"");
            return parsed;
        };
        if (arg == "--difficulty") {
            auto text = value();
            if (!text)
                return Fail("--difficulty needs EASY, NORMAL, HARD, VERY_HARD or RANDOM"), std::nullopt;
            const std::pair<const char*, Difficulty> names[] = {{"EASY", Difficulty::EASY},
                                                                {"NORMAL", Difficulty::NORMAL},
                                                                {"HARD", Difficulty::HARD},
                                                                {"VERY_HARD", Difficulty::VERY_HARD},
                                                                {"RANDOM", Difficulty::NUM}};
            for (auto& [name, difficulty] : names)
                if (*text == name) options.difficulty = difficulty;
            if (!options.difficulty)
                return Fail("unknown difficulty \"" + *text + "\" (EASY, NORMAL, HARD, VERY_HARD or RANDOM)"),
                       std::nullopt;
            options.difficultyName = *text;
        } else if (arg == "--level") {
            auto n = number("a level", 0, Defines::Game::MAX_DIFFICULTY_LEVEL);
            if (!n) return std::nullopt;
            options.level = static_cast<int>(*n);
        } else if (arg == "--matches") {
            auto n = number("a number of matches", 1, 10'000'000);
            if (!n) return std::nullopt;
            options.matches = static_cast<int>(*n);
            haveMatches = true;
        } else if (arg == "--seed") {
            auto n = number("a seed", 0, 999'999'999'999'999'999LL);
            if (!n) return std::nullopt;
            options.seed = static_cast<std::uint64_t>(*n);
        } else if (arg == "--handicap") {
            auto n = number("a handicap", 0, 2);
            if (!n) return std::nullopt;
            options.handicap = static_cast<int>(*n);
        } else if (arg == "--reaction") {
            auto n = number("a reaction time in frames", 0, 600);
            if (!n) return std::nullopt;
            options.reaction = static_cast<int>(*n);
        } else if (arg == "--versus") {
            options.versus = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else {
            return Fail("unknown option \"" + arg + "\""), std::nullopt;
        }
    }
    if (!haveMatches) return Fail("--matches is required"), std::nullopt;
    // Returns with difficulty and level empty, so RunSimCommand has to test versus before it reads
    // either of them.
    if (options.versus) {
        if (options.difficulty || options.level)
            return Fail("--versus takes no --difficulty or --level"), std::nullopt;
        return options;
    }
    if (!options.difficulty) return Fail("--difficulty is required"), std::nullopt;
    if (!options.level && *options.difficulty != Difficulty::NUM)
        return Fail("--level is required"), std::nullopt;
    return options;
}

}  // namespace

// Returns 2 for bad options and 0 once the matches have been played, even if some did not finish
// or errors were logged; those show only in the figures. Standard output gets nothing but the
// JSON, as progress and log lines go to stderr.
int RunSimCommand(const std::vector<std::string>& args) {
    auto parsed = ParseOptions(args);
    if (!parsed) return 2;
    const SimOptions options = *parsed;
    // Without --seed the run draws one from the system's entropy; the output
    // names it, so that the same run can be played again.
    const std::uint64_t seed = options.seed ? *options.seed : engine::Random::SeedFromEntropy();

    int errorSink = 0;
    int errorLines = 0;
    // Added before the world is set up, so that errors logged during setup count too. Errors are
    // counted with or without --verbose, which only decides whether the lines are printed. The
    // lambda holds references to locals and must be removed before this function returns.
    errorSink = engine::Log::AddSink([&](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Info) return;
        if (line.level == engine::LogLevel::Error) ++errorLines;
        if (options.verbose)
            std::fprintf(stderr, "%s: %s\n", engine::ToString(line.level), line.text.c_str());
    });

    // Headless: no renderer, in-memory preferences, silent audio, a fixed 1/60 clock.
    engine::World world;
    MatchRunner::SetUpWorld(world, seed, false);

    MatchRunner::Settings settings;
    if (options.versus) {
        settings.mode = VariableManager::E_GAME_MODE::VERSUS;
        settings.difficulty = Difficulty::NUM;
    } else if (*options.difficulty == Difficulty::NUM) {
        // The random opponent is the one the tutorial plays against.
        settings.mode = VariableManager::E_GAME_MODE::TUTORIAL;
        settings.difficulty = Difficulty::NUM;
    } else {
        // Both optionals hold a value here, since ParseOptions lets only RANDOM and versus runs
        // through without a level. The mode keeps the default of Settings.
        settings.difficulty = *options.difficulty;
        settings.level = *options.level;
    }
    settings.handicap = options.handicap;
    settings.reactionFrames = options.reaction;
    MatchRunner runner(world, settings);

    int wins = 0, losses = 0, draws = 0, unfinished = 0, readies = 0;
    double playSeconds = 0.0;
    double longestSeconds = 0.0;
    std::uint64_t frames = 0;
    long long plays[2] = {0, 0};
    long long failed[2] = {0, 0};
    const auto start = std::chrono::steady_clock::now();
    // The lower limit of 1 keeps the modulo below from dividing by zero in runs of fewer than 10
    // matches.
    const int progressStep = std::max(1, options.matches / 10);
    for (int m = 0; m < options.matches; ++m) {
        // Each match gets its own seed, derived from the run's: run seed 7 gives match 2 the seed
        // 7,000,023. Runs with neighbouring seeds share none until one passes 1,000,003 matches.
        // The unsigned product wraps for large seeds, which is well defined and repeats the same
        // way.
        const MatchRunner::Outcome outcome =
            runner.PlayMatch(seed * 1'000'003ULL + static_cast<std::uint64_t>(m));
        // Frames, readies and plays are summed over all matches, the play times below only over
        // finished ones.
        frames += outcome.frames;
        readies += outcome.readies;
        for (int s = 0; s < 2; ++s) {
            plays[s] += outcome.seats[static_cast<std::size_t>(s)].plays;
            failed[s] += outcome.seats[static_cast<std::size_t>(s)].failedPlays;
        }
        if (!outcome.finished) {
            ++unfinished;
        } else {
            playSeconds += outcome.playSeconds;
            longestSeconds = std::max(longestSeconds, static_cast<double>(outcome.playSeconds));
            // Wins and losses are counted from the side of DEALER; a finished match with any other
            // winner than these two is a draw.
            if (outcome.winner == Player::E_PLAYER::DEALER)
                ++wins;
            else if (outcome.winner == Player::E_PLAYER::PLAYER1)
                ++losses;
            else
                ++draws;
        }
        // The second test reports the last match when the step does not divide the total: 25
        // matches give a step of 2, with lines after 2, 4 and so on to 24, then 25.
        if ((m + 1) % progressStep == 0 || m + 1 == options.matches)
            std::fprintf(stderr, "speed sim: %d/%d matches (%d won, %d lost, %d drawn)\n", m + 1,
                         options.matches, wins, losses, draws);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // From here errorLines is final, and nothing logged later can reach the locals the sink refers
    // to.
    engine::Log::RemoveSink(errorSink);

    const int finished = options.matches - unfinished;
    // Counts the frames of unfinished matches as well, since they cost wall time too: 36,000
    // frames are 600 seconds of game.
    const double gameSeconds = static_cast<double>(frames) / 60.0;
    // The ordered variant prints the keys in the order they are added here; the plain json type
    // would sort them by name.
    nlohmann::ordered_json out;
    out["difficulty"] = options.versus ? "VERSUS" : options.difficultyName;
    // Both branches are wrapped so that they share one type; a run without a level prints null.
    out["level"] = options.level ? nlohmann::ordered_json(*options.level) : nlohmann::ordered_json(nullptr);
    out["matches"] = options.matches;
    out["wins"] = wins;
    out["losses"] = losses;
    out["draws"] = draws;
    out["unfinished"] = unfinished;
    // With no finished match the mean is 0.0 instead of 0/0, a NaN that the library would print as
    // null.
    out["mean_seconds"] = finished ? playSeconds / finished : 0.0;
    out["longest_seconds"] = longestSeconds;
    out["mean_frames"] = static_cast<double>(frames) / options.matches;
    const char* seats[2] = {"player", options.versus ? "upper_player" : "opponent"};
    for (int s = 0; s < 2; ++s) {
        // The first access creates the inner object, so "plays" and "failed_plays" each end up
        // with one entry per seat.
        out["plays"][seats[s]] = plays[s];
        out["failed_plays"][seats[s]] = failed[s];
    }
    out["readies"] = readies;
    out["seed"] = seed;
    out["handicap"] = options.handicap;
    out["reaction"] = options.reaction;
    out["error_lines"] = errorLines;
    out["wall_seconds"] = wall;
    out["game_seconds_per_wall_second"] = wall > 0 ? gameSeconds / wall : 0.0;
    std::printf("%s\n", out.dump(2).c_str());
    return 0;
}
