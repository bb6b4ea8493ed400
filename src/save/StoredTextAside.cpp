/*
 * Puts a text under a new name, trying a file in the data folder first and the preference store
 * second. The reason for falling back travels in `error` to the log line.
 */
#include "save/StoredTextAside.h"

#include "engine/LocalTimeStamp.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/World.h"
#include "save/SaveUtility.h"

bool StoredTextAside::Keep(std::string_view key, std::string_view text) {
    const std::string name = std::string(key) + ".bad-" + engine::LocalTimeStamp();
    engine::World* world = engine::World::CurrentOrNull();
    std::string error = "no lasting data folder";
    if (world && !world->platform().dataFolder().empty() && world->platform().files().lasting()) {
        engine::FileSystem& files = world->platform().files();
        const std::filesystem::path folder = world->platform().dataFolder();
        // Tries the plain name, then "-2" up to "-99", so a text kept earlier under the same time
        // stamp is not overwritten.
        for (int n = 1; n < 100; ++n) {
            const std::filesystem::path file = folder / (n == 1 ? name : name + "-" + std::to_string(n));
            if (files.IsFile(file)) continue;
            // A failed write goes to the store instead of trying the next number.
            if (!files.WriteFileAtomically(file, text, &error)) break;
            engine::Log::Info(std::string(key) + "の読めなかったテキストを " + file.string() + " に保存した");
            return true;
        }
    }
    // Without a world there is no preference store to fall back on either.
    if (!world) return false;
    SaveUtility::SetString(name, text);
    engine::Log::Info(std::string(key) + "の読めなかったテキストをキー " + name + " に保存した (" + error +
                      ")");
    return true;
}
