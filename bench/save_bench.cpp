// Saving the records and writing the desktop preference file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "platform/posix/JsonFilePreferenceStore.h"
#include "save/LocalClock.h"
#include "save/SD_GameLog.h"
#include "save/SD_User.h"

namespace {

using E_DIFFICULTY = Defines::Game::E_DIFFICULTY;

// A statistics log with a record for each of the last 31 days, every figure filled.
void FillFullLog(SD_GameLog& log) {
    log.Init(SaveData::E_ID::GAME_LOG);
    int n = 0;
    // The counter n is captured by reference and runs on through every record, so no two records
    // hold the same figures. The first gets 1007 plays, 503 wins, 302 losses and a high score of
    // 30.731; the last, with n at 128 (4 overall records plus 31 days of 4), gets 1896 plays.
    auto fill = [&n](SD_GameLog::DifficultyRecord& dr) {
        ++n;
        dr.PLAY_COUNT(1000 + n * 7);
        dr.WIN_COUNT(500 + n * 3);
        dr.LOSE_COUNT(300 + n * 2);
        dr.HIGH_SCORE(30.0f + static_cast<float>(n) * 0.731f);
    };
    for (auto d : {E_DIFFICULTY::EASY, E_DIFFICULTY::NORMAL, E_DIFFICULTY::HARD, E_DIFFICULTY::VERY_HARD})
        fill(*log.GetRoleRecord().GetDR(d));
    LocalDate today = LocalClock::Today();
    // Both ends are included, so -30 to 0 gives 31 days, oldest first and ending today.
    for (int day = -30; day <= 0; ++day) {
        SD_GameLog::DailyRecord dr(today.AddDays(day));
        for (auto d : {E_DIFFICULTY::EASY, E_DIFFICULTY::NORMAL, E_DIFFICULTY::HARD, E_DIFFICULTY::VERY_HARD})
            fill(*dr.GetDR(d));
        log.GetDailyLog().AddDailyRecord(dr);
    }
    log.PLAY_COUNT(12345);
}

void BM_SaveProfile(benchmark::State& state) {
    engine::World world;
    SD_User user;
    user.Load();
    for (auto _ : state) {
        user.Save(true);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SaveProfile)->Unit(benchmark::kMicrosecond);

void BM_SaveFullStatisticsLog(benchmark::State& state) {
    engine::World world;
    SD_GameLog log;
    FillFullLog(log);
    for (auto _ : state) {
        log.Save(true);
        benchmark::ClobberMemory();
    }
    // Serialised once more after the loop, so measuring the size adds nothing to the timing. It
    // covers the daily log only.
    state.counters["json_bytes"] = static_cast<double>(log.GetDailyLog().ToJson().size());
}
BENCHMARK(BM_SaveFullStatisticsLog)->Unit(benchmark::kMicrosecond);

// One end-of-frame flush of the desktop store holding a full save (profile and
// 31-day log): serialise, write the temporary file, sync, rename, sync the folder.
void BM_FileStoreEndOfFrameFlush(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "speed-save-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the string's own buffer is passed and afterwards holds
    // the real folder name.
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::filesystem::path folder = pattern;
    {
        // Declared before the world, which keeps a plain pointer to it, so the store is destroyed
        // after it. The enclosing block ends both before the folder is removed.
        auto store = std::make_unique<os::JsonFilePreferenceStore>(folder);
        engine::World world;
        world.SetPreferenceStore(store.get());
        SD_User user;
        user.Load();
        user.Save(true);
        SD_GameLog log;
        FillFullLog(log);
        log.Save(true);
        store->Save();
        int count = 0;
        for (auto _ : state) {
            // The count rises on each pass, so each flush follows a changed value: 1, then 2, and
            // so on.
            store->SetInt("SD_User::PLAY_COUNT", ++count);
            store->EndOfFrame();
        }
        // Data still unsaved after the last flush marks the run as an error instead of reporting
        // its time.
        if (store->unsaved()) state.SkipWithError("the file was not written");
        state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(store->path()));
        world.SetPreferenceStore(nullptr);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FileStoreEndOfFrameFlush)->Unit(benchmark::kMicrosecond);

}  // namespace
