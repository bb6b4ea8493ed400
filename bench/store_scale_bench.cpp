// The desktop preference store at a size no real store reaches: loading and
// saving must stay linear in the number of keys (100,000 keys well under a
// second each).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/PreferenceStore.h"
#include "platform/posix/JsonFilePreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// A folder with a prefs.json of `keys` entries of every type.
class BigStore {
public:
    explicit BigStore(int keys) {
        std::string pattern = (fs::temp_directory_path() / "speed-store-scale-XXXXXX").string();
        if (::mkdtemp(pattern.data())) folder = pattern;
        engine::MemoryPreferenceStore values;
        for (int i = 0; i < keys; ++i) {
            const std::string key = "Bench::key-" + std::to_string(i * 7919 % keys);
            if (i % 3 == 0)
                values.SetInt(key, i);
            else if (i % 3 == 1)
                values.SetFloat(key, static_cast<float>(i) * 0.25f);
            else
                values.SetString(key, "value " + std::to_string(i));
        }
        std::ofstream(folder / "prefs.json") << os::JsonFilePreferenceStore::Serialize(values);
        bytes = fs::file_size(folder / "prefs.json");
    }
    ~BigStore() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
    std::uintmax_t bytes = 0;
};

void BM_LoadStore(benchmark::State& state) {
    BigStore big(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        os::JsonFilePreferenceStore store(big.folder);
        if (store.values().size() != static_cast<std::size_t>(state.range(0)))
            state.SkipWithError("keys lost");
        benchmark::DoNotOptimize(store.values().size());
    }
    state.counters["file_bytes"] = static_cast<double>(big.bytes);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadStore)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// One changed value written out: serialise, write, sync, rename, sync the folder.
void BM_SaveStore(benchmark::State& state) {
    BigStore big(static_cast<int>(state.range(0)));
    os::JsonFilePreferenceStore store(big.folder);
    int n = 0;
    for (auto _ : state) {
        store.SetInt("SD_GameLog::PLAY_COUNT", ++n);
        store.Save();
    }
    if (store.unsaved()) state.SkipWithError("the file was not written");
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveStore)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
