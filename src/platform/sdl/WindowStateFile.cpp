/*
 * Stores the window's state as one JSON object and reads it back with every field checked. Load
 * tells a missing file, which is silent, from an unusable one, which is logged; both give nothing.
 * Save writes the same keys that Load requires, so the two must change together, along with
 * kFormat when the meaning changes.
 */
#include "platform/sdl/WindowStateFile.h"

#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "engine/Log.h"
#include "platform/posix/PosixFileSystem.h"

namespace sdl {
namespace {

constexpr int kFormat = 1;
// Larger than any display: a bigger number is not a window someone left.
constexpr int kMaxCoordinate = 1 << 16;

// Takes a JSON integer within low and high, both included. `out` is left alone on failure, and
// 540.0 is refused because it is stored as a floating-point number.
bool Whole(const nlohmann::json& value, int low, int high, int& out) {
    if (!value.is_number_integer()) return false;
    // Read wider than int, so that 5000000000 fails the range test instead of being cut down to
    // some other number.
    const auto v = value.get<long long>();
    if (v < low || v > high) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

std::optional<WindowState> WindowStateFile::Load() const {
    std::error_code ec;
    if (!std::filesystem::exists(m_path, ec)) return std::nullopt;
    const std::optional<std::string> text = os::PosixFileSystem().ReadFile(m_path);
    // Parsing without exceptions turns bad text into a discarded value, and an unread file becomes
    // null; neither is an object, so both end at the warning below.
    const nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    WindowState state;
    // The order matters: indexing a const object by a key it lacks is undefined, so contains()
    // comes before each json["..."]. A missing "fullscreen" is accepted as false.
    const bool ok = json.is_object() && json.value("format", 0) == kFormat && json.contains("x") &&
                    json.contains("y") && json.contains("width") && json.contains("height") &&
                    Whole(json["x"], -kMaxCoordinate, kMaxCoordinate, state.x) &&
                    Whole(json["y"], -kMaxCoordinate, kMaxCoordinate, state.y) &&
                    Whole(json["width"], 1, kMaxCoordinate, state.width) &&
                    Whole(json["height"], 1, kMaxCoordinate, state.height) &&
                    json.value("fullscreen", nlohmann::json(false)).is_boolean();
    if (!ok) {
        engine::Log::Warning("Window: " + m_path.string() + " cannot be read; the window opens as new");
        return std::nullopt;
    }
    state.fullscreen = json.value("fullscreen", false);
    return state;
}

bool WindowStateFile::Save(const WindowState& state) const {
    const nlohmann::json json = {{"format", kFormat},      {"x", state.x},
                                 {"y", state.y},           {"width", state.width},
                                 {"height", state.height}, {"fullscreen", state.fullscreen}};
    std::string error;
    if (!os::PosixFileSystem().WriteFileAtomically(m_path, json.dump() + '\n', &error)) {
        engine::Log::Warning("Window: " + error);
        return false;
    }
    return true;
}

}  // namespace sdl
