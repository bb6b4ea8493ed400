#include "platform/posix/JsonFilePreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/Log.h"
#include "platform/posix/DataFolder.h"

namespace os {
namespace {

using Json = nlohmann::ordered_json;
using Value = engine::MemoryPreferenceStore::Value;

std::string ErrnoText(int err) {
    return std::strerror(err);
}

// The double that the file keeps for a float: the shortest decimal that reads
// back to the same float, so that 0.1f is written "0.1", not 0.10000000149.
double FileNumber(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec == std::errc()) {
        double shortest = 0.0;
        auto parsed = std::from_chars(buffer, end, shortest);
        if (parsed.ec == std::errc() && static_cast<float>(shortest) == value) return shortest;
    }
    return static_cast<double>(value);
}

std::optional<Value> ParseValue(const Json& entry, std::string* reason) {
    if (!entry.is_object() || entry.size() != 1) {
        *reason = "is not an object with one of \"int\", \"float\" or \"string\"";
        return std::nullopt;
    }
    auto member = entry.begin();
    const std::string& type = member.key();
    const Json& value = member.value();
    if (type == "int") {
        if (value.is_number_integer()) {
            if (value.is_number_unsigned()) {
                auto n = value.get<std::uint64_t>();
                if (n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                    return Value(static_cast<int>(n));
            } else {
                auto n = value.get<std::int64_t>();
                if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
                    return Value(static_cast<int>(n));
            }
            *reason = "holds an integer outside the 32-bit range";
        } else {
            *reason = "holds a non-integer under \"int\"";
        }
        return std::nullopt;
    }
    if (type == "float") {
        if (!value.is_number()) {
            *reason = "holds a non-number under \"float\"";
            return std::nullopt;
        }
        double d = value.get<double>();
        // Half a step above the largest float: from here on a number rounds to infinity.
        constexpr double kFloatOverflow = 0x1.ffffffp+127;
        if (!std::isfinite(d) || std::fabs(d) >= kFloatOverflow) {
            *reason = "holds a number outside the float range";
            return std::nullopt;
        }
        return Value(static_cast<float>(d));
    }
    if (type == "string") {
        if (!value.is_string()) {
            *reason = "holds a non-string under \"string\"";
            return std::nullopt;
        }
        return Value(value.get<std::string>());
    }
    *reason = "has the unknown type \"" + type + "\"";
    return std::nullopt;
}

// The local time as 20240131-235959, for the name of a set-aside file.
std::string LocalTimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot be opened: " + ErrnoText(errno);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        *error = "cannot be read: " + ErrnoText(errno);
        return std::nullopt;
    }
    return std::move(text).str();
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Replaces `target` by a file holding `bytes` so that a crash at any moment
// leaves either the old or the new file complete: the bytes go to a
// temporary file in the same folder, which is synced, renamed over the
// target, and the folder is synced so that the rename itself lasts.
bool WriteAtomically(const std::filesystem::path& target, std::string_view bytes, std::string* error) {
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) {
        *error = "cannot remove the old " + temporary.string() + ": " + ErrnoText(errno);
        return false;
    }
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        *error = "cannot create " + temporary.string() + ": " + ErrnoText(errno);
        return false;
    }
    const char* step = nullptr;
    if (!WriteAll(fd, bytes))
        step = "cannot write ";
    else if (::fsync(fd) != 0)
        step = "cannot flush ";
    int err = errno;
    if (::close(fd) != 0 && !step) {
        step = "cannot close ";
        err = errno;
    }
    if (!step && ::rename(temporary.c_str(), target.c_str()) != 0) {
        step = "cannot rename over the old file ";
        err = errno;
    }
    if (step) {
        ::unlink(temporary.c_str());
        *error = step + temporary.string() + ": " + ErrnoText(err);
        return false;
    }
    int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        // Not every file system can sync a folder; the new file is in place
        // already, so this is no reason to write again.
        if (::fsync(dir) != 0 && errno != EINVAL && errno != ENOTSUP)
            engine::Log::Warning("Preferences: the folder " + target.parent_path().string() +
                                 " cannot be flushed: " + ErrnoText(errno));
        ::close(dir);
    }
    return true;
}

}  // namespace

JsonFilePreferenceStore::JsonFilePreferenceStore(std::filesystem::path folder)
    : m_folder(std::move(folder)), m_path(m_folder / kFileName) {
    Load();
}

JsonFilePreferenceStore::~JsonFilePreferenceStore() {
    if (m_unsaved) Flush();
}

void JsonFilePreferenceStore::Load() {
    std::string folderError;
    if (!DataFolder::Prepare(m_folder, &folderError)) {
        m_persistent = false;
        engine::Log::Error("Preferences: " + folderError +
                           ". The game runs on, but settings and records are kept in memory only and are "
                           "lost when it ends.");
    }
    std::error_code ec;
    auto status = std::filesystem::symlink_status(m_path, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found) return;  // a first run
    std::string reason;
    std::optional<std::string> text;
    if (status.type() != std::filesystem::file_type::regular)
        reason = "is not a regular file";
    else
        text = ReadWholeFile(m_path, &reason);
    if (text) {
        if (auto values = Parse(*text, &reason)) {
            m_values = std::move(*values);
            m_values.ClearChanged();
            return;
        }
    }
    SetAside(reason);
}

// Keeps an unreadable file under a new name so that nothing the player had is
// silently overwritten; when even that is impossible the file is left alone
// and nothing is written this run.
void JsonFilePreferenceStore::SetAside(const std::string& reason) {
    std::filesystem::path aside = m_path;
    aside += ".bad-" + LocalTimeStamp();
    std::error_code ec;
    for (int n = 2;
         std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found; ++n) {
        aside = m_path;
        aside += ".bad-" + LocalTimeStamp() + "-" + std::to_string(n);
    }
    if (m_persistent && ::rename(m_path.c_str(), aside.c_str()) == 0) {
        m_setAside = aside;
        engine::Log::Error("Preferences: the file " + m_path.string() + " " + reason + "; it was kept as " +
                           aside.string() + " and the game starts with default settings.");
        return;
    }
    std::string why = m_persistent ? ErrnoText(errno) : "the folder is not writable";
    m_persistent = false;
    engine::Log::Error("Preferences: the file " + m_path.string() + " " + reason +
                       " and cannot be moved aside (" + why +
                       "); it is left untouched, the game starts with default settings and keeps them in "
                       "memory only.");
}

std::optional<engine::MemoryPreferenceStore> JsonFilePreferenceStore::Parse(std::string_view text,
                                                                            std::string* reason) {
    std::string local;
    if (!reason) reason = &local;
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        *reason = "is not complete JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        *reason = "does not hold a JSON object";
        return std::nullopt;
    }
    auto format = root.find("format");
    if (format == root.end() || !format->is_number_integer() || format->get<std::int64_t>() != kFormat) {
        *reason = "does not declare \"format\": " + std::to_string(kFormat);
        return std::nullopt;
    }
    auto values = root.find("values");
    if (values == root.end() || !values->is_object()) {
        *reason = "has no \"values\" object";
        return std::nullopt;
    }
    std::map<std::string, Value, std::less<>> parsed;
    for (const auto& [key, entry] : values->items()) {
        std::string why;
        auto value = ParseValue(entry, &why);
        if (!value) {
            *reason = "has a bad value under \"" + key + "\": it " + why;
            return std::nullopt;
        }
        parsed.insert_or_assign(key, std::move(*value));
    }
    engine::MemoryPreferenceStore store;
    store.Replace(std::move(parsed));
    return store;
}

std::string JsonFilePreferenceStore::Serialize(const engine::MemoryPreferenceStore& store) {
    Json values = Json::object();
    for (const auto& [key, value] : store.values()) {
        Json entry = Json::object();
        if (auto* i = std::get_if<int>(&value))
            entry["int"] = *i;
        else if (auto* f = std::get_if<float>(&value))
            entry["float"] = FileNumber(*f);
        else
            entry["string"] = std::get<std::string>(value);
        values[key] = std::move(entry);
    }
    Json root = Json::object();
    root["format"] = kFormat;
    root["values"] = std::move(values);
    // Text that is not UTF-8 cannot be written as JSON; such bytes become
    // U+FFFD rather than losing the whole file.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

int JsonFilePreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    return m_values.GetInt(key, defaultValue);
}

float JsonFilePreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return m_values.GetFloat(key, defaultValue);
}

std::string JsonFilePreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return m_values.GetString(key, defaultValue);
}

bool JsonFilePreferenceStore::HasKey(std::string_view key) const {
    return m_values.HasKey(key);
}

void JsonFilePreferenceStore::SetInt(std::string_view key, int value) {
    if (m_values.HasKey(key) && m_values.GetInt(key, ~value) == value) return;
    m_values.SetInt(key, value);
    MarkChanged();
}

void JsonFilePreferenceStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        engine::Log::Error("Preferences: " + std::string(key) +
                           " was not set: the value is not a finite number.");
        return;
    }
    auto it = m_values.values().find(key);
    if (it != m_values.values().end()) {
        auto* old = std::get_if<float>(&it->second);
        if (old && std::memcmp(old, &value, sizeof value) == 0) return;
    }
    m_values.SetFloat(key, value);
    MarkChanged();
}

void JsonFilePreferenceStore::SetString(std::string_view key, std::string_view value) {
    auto it = m_values.values().find(key);
    if (it != m_values.values().end()) {
        auto* old = std::get_if<std::string>(&it->second);
        if (old && *old == value) return;
    }
    m_values.SetString(key, value);
    MarkChanged();
}

void JsonFilePreferenceStore::DeleteKey(std::string_view key) {
    if (!m_values.HasKey(key)) return;
    m_values.DeleteKey(key);
    MarkChanged();
}

void JsonFilePreferenceStore::DeleteAll() {
    if (m_values.values().empty()) return;
    m_values.DeleteAll();
    MarkChanged();
}

void JsonFilePreferenceStore::MarkChanged() {
    m_unsaved = true;
    m_changedThisFrame = true;
}

void JsonFilePreferenceStore::Save() {
    m_changedThisFrame = false;
    if (m_unsaved) Flush();
}

void JsonFilePreferenceStore::EndOfFrame() {
    // A failed write waits for the next change rather than being retried
    // (and logged) every frame.
    if (!m_changedThisFrame) return;
    m_changedThisFrame = false;
    if (m_unsaved) Flush();
}

void JsonFilePreferenceStore::Flush() {
    if (!m_persistent) return;
    std::string error;
    if (!WriteAtomically(m_path, Serialize(m_values), &error)) {
        m_lastWriteFailed = true;
        engine::Log::Error("Preferences: " + m_path.string() + " was not written (" + error +
                           "); the previous file is kept and the write is tried again at the next change.");
        return;
    }
    m_unsaved = false;
    if (m_lastWriteFailed) {
        m_lastWriteFailed = false;
        engine::Log::Info("Preferences: " + m_path.string() + " was written again.");
    }
}

}  // namespace os
