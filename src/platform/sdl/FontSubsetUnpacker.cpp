/*
 * Starts an asynchronous read for each usable entry of the list in the constructor and hands the
 * results out through Take. The map of futures joins the two. Its keys are folder / name as
 * written, not resolved, so Take has to be asked with a path put together the same way.
 */
#include "platform/sdl/FontSubsetUnpacker.h"

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/sdl/Woff2File.h"

namespace sdl {
namespace {

std::optional<FontSubsetUnpacker::Bytes> ReadFace(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    FontSubsetUnpacker::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || bytes.empty()) return std::nullopt;
    if (!IsWoff2(bytes)) return bytes;
    return UnpackWoff2(bytes);
}

}  // namespace

FontSubsetUnpacker::FontSubsetUnpacker(const std::filesystem::path& folder) {
    std::ifstream in(folder / "subsets.json");
    if (!in) return;
    // With exceptions off, malformed JSON comes back as a discarded value, and the map stays
    // empty.
    const nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    if (list.is_discarded() || !list.is_object() || !list.contains("faces") || !list["faces"].is_array())
        return;
    for (const auto& entry : list["faces"]) {
        if (m_files.size() >= kMaxFiles) break;
        if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) continue;
        // A plain file name in the folder, as the font set takes it.
        const std::filesystem::path name = entry["file"].get<std::string>();
        if (name.empty() || name != name.filename() || name == "." || name == "..") continue;
        const std::filesystem::path file = folder / name;
        // A file listed twice keeps its first read, and no second thread is started for it.
        if (m_files.count(file)) continue;
        try {
            m_files.emplace(file, std::async(std::launch::async, ReadFace, file));
        } catch (const std::system_error&) {
            // No thread to spare: the font set reads the rest itself.
            break;
        }
    }
}

std::optional<FontSubsetUnpacker::Bytes> FontSubsetUnpacker::Take(const std::filesystem::path& file) {
    auto it = m_files.find(file);
    if (it == m_files.end()) return std::nullopt;
    // Waits if the thread is still reading. A future gives its result once, hence the erase.
    std::optional<Bytes> bytes = it->second.get();
    m_files.erase(it);
    return bytes;
}

}  // namespace sdl
