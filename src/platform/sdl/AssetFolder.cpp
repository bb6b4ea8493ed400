/*
 * Tries the candidate folders one after another and returns the first that is a directory; the
 * checks report through an error code, so a missing path leads on to the next candidate instead of
 * throwing.
 */
#include "platform/sdl/AssetFolder.h"

#include <cstdlib>
#include <system_error>

#include "engine/Log.h"

namespace sdl {

std::filesystem::path FindAssetFolder() {
    std::error_code ec;
    if (const char* env = std::getenv("SPEED_ASSETS"); env && *env) {
        std::filesystem::path given(env);
        if (std::filesystem::is_directory(given, ec)) return given;
        engine::Log::Warning(std::string("SPEED_ASSETS is not a folder: ") + env);
    }
    // On Linux this link names the running binary, so the result does not depend on the working
    // directory.
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path beside = program.parent_path() / "assets";
        if (std::filesystem::is_directory(beside, ec)) return beside;
    }
#ifdef SPEED_ASSET_DIR
    std::filesystem::path built(SPEED_ASSET_DIR);
    if (!built.empty() && std::filesystem::is_directory(built, ec)) return built;
#endif
    engine::Log::Warning("No asset folder found (set SPEED_ASSETS to the folder with the game's pictures)");
    return {};
}

}  // namespace sdl
