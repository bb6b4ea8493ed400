#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/FileSystem.h"
#include "engine/PreferenceStore.h"
#include "engine/WrittenPreferenceStore.h"

namespace os {

// How a preference file is used besides its folder.
struct PreferenceFileAccess {
    // Read the file but never write anything (another copy of the game owns
    // the folder).
    bool readOnly = false;
    // The file layer; null: the real files.
    engine::FileSystem* files = nullptr;
};

// The desktop's preference store: the values live in memory and are written
// to <folder>/prefs.json (PreferenceFileFormat) at the end of every frame in
// which one changed, on Save() and when the store is destroyed. A write goes
// to a temporary file of this process that is synced and renamed over the
// old one, so the file on disk is always a complete earlier or later version;
// a failed write keeps the old file, is logged and is tried again at the next
// change. A prefs.json that is a symbolic link stays one: its target is
// written.
//
// A damaged file loses only what cannot be read: a copy of it is kept as
// prefs.json.bad-<local time>, one error line names what was dropped, and the
// readable values are written back at once. A file that cannot be read at
// all (or is beyond any real size) is renamed aside and the store starts
// empty. A folder that cannot be written is read, and its values are used in
// memory only. Each case says so in one error line and the game goes on.
class JsonFilePreferenceStore : public engine::WrittenPreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.json";
    static constexpr int kFormat = 1;

    explicit JsonFilePreferenceStore(std::filesystem::path folder, PreferenceFileAccess access = {});
    ~JsonFilePreferenceStore() override;
    JsonFilePreferenceStore(const JsonFilePreferenceStore&) = delete;
    JsonFilePreferenceStore& operator=(const JsonFilePreferenceStore&) = delete;

    // False when the values are kept in memory only (the folder or the file
    // cannot be used, or the store was opened read-only).
    bool persistent() const { return m_persistent; }
    const std::filesystem::path& path() const { return m_path; }
    const std::map<std::string, engine::MemoryPreferenceStore::Value, std::less<>>& values() const {
        return m_values.values();
    }
    // Where an unreadable or damaged file was kept at start, if one was.
    const std::optional<std::filesystem::path>& setAsidePath() const { return m_setAside; }

    // The file's text for these values, and the values of a file's text (or
    // nothing, with the reason, when the text is damaged in any way).
    static std::string Serialize(const engine::MemoryPreferenceStore& values);
    static std::optional<engine::MemoryPreferenceStore> Parse(std::string_view text, std::string* reason);

private:
    void Load();
    std::filesystem::path FreeAsideName() const;
    void RenameAside(const std::string& reason);
    void Flush() override;

    std::filesystem::path m_folder;
    std::filesystem::path m_path;
    std::unique_ptr<engine::FileSystem> m_ownFiles;
    engine::FileSystem* m_files;
    std::optional<std::filesystem::path> m_setAside;
    bool m_persistent = true;
    bool m_lastWriteFailed = false;
};

}  // namespace os
