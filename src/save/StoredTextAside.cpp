#include "save/StoredTextAside.h"

#include <ctime>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/World.h"
#include "save/SaveUtility.h"

namespace {

std::string LocalTimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

}  // namespace

bool StoredTextAside::Keep(std::string_view key, std::string_view text) {
    const std::string name = std::string(key) + ".bad-" + LocalTimeStamp();
    engine::World* world = engine::World::CurrentOrNull();
    std::string error = "no lasting data folder";
    if (world && !world->platform().dataFolder().empty() && world->platform().files().lasting()) {
        engine::FileSystem& files = world->platform().files();
        const std::filesystem::path folder = world->platform().dataFolder();
        for (int n = 1; n < 100; ++n) {
            const std::filesystem::path file = folder / (n == 1 ? name : name + "-" + std::to_string(n));
            if (files.IsFile(file)) continue;
            if (!files.WriteFileAtomically(file, text, &error)) break;
            engine::Log::Info(std::string(key) + "の読めなかったテキストを " + file.string() + " に保存した");
            return true;
        }
    }
    if (!world) return false;
    SaveUtility::SetString(name, text);
    engine::Log::Info(std::string(key) + "の読めなかったテキストをキー " + name + " に保存した (" + error +
                      ")");
    return true;
}
