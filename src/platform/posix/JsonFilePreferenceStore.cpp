/*
 * Reads the stored preferences once, while the store is constructed, and from then on writes the
 * whole set of values back whenever Flush runs. Load sorts what it finds into a missing, sound,
 * partly readable or unreadable file, and the last two are kept under another name before their
 * place is written again. The flag m_persistent ties the steps together: a folder, link or file
 * that cannot be used turns it off, nothing turns it on again, and Flush then does nothing. Flush
 * calls Written() only after a successful write, so values that did not reach the disk still count
 * as unsaved.
 */
#include "platform/posix/JsonFilePreferenceStore.h"

#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

#include "engine/LocalTimeStamp.h"
#include "engine/Log.h"
#include "engine/PreferenceFileFormat.h"
#include "platform/posix/DataFolder.h"
#include "platform/posix/PosixFileSystem.h"

namespace os {
namespace {

std::string ErrnoText(int err) {
    return std::strerror(err);
}

// Removes the temporary files that writers which were killed mid-write left
// beside `file` ("<name>.tmp-<pid>-<n>", or "<name>.tmp" of older versions);
// a file of a process that still runs is left alone.
void RemoveStaleTemporaryFiles(const std::filesystem::path& file) {
    // With prefs.json the name "prefs.json.tmp-4711-3" leaves "-4711-3" after the prefix, and
    // strtol stops at the second dash and yields 4711. A bare "prefs.json.tmp" leaves nothing and
    // is removed without a process check.
    const std::string prefix = file.filename().string() + ".tmp";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::string_view rest = std::string_view(name).substr(prefix.size());
        if (!rest.empty()) {
            if (rest.front() != '-') continue;
            const long pid = std::strtol(std::string(rest.substr(1)).c_str(), nullptr, 10);
            // A process number of 0 or below would make kill address a process group or many
            // processes instead of one.
            if (pid <= 0) continue;
            // Signal 0 only asks whether the process exists. Just ESRCH proves that it is gone; a
            // refusal such as EPERM means that it runs under another user, so its file stays.
            if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // still running
        }
        std::filesystem::remove(entry.path(), ec);
    }
}

}  // namespace

// Without a file layer in `access` the store makes and owns a real one; a layer passed in is only
// borrowed and must outlive the store, because the destructor may still write through it. The
// initialisers rely on the declaration order in the class: m_folder before m_path, and m_ownFiles
// before m_files.
JsonFilePreferenceStore::JsonFilePreferenceStore(std::filesystem::path folder, PreferenceFileAccess access)
    : m_folder(std::move(folder)),
      m_path(m_folder / kFileName),
      m_ownFiles(access.files ? nullptr : std::make_unique<PosixFileSystem>()),
      m_files(access.files ? access.files : m_ownFiles.get()),
      m_persistent(!access.readOnly) {
    Load();
}

// The last write has to happen here: once this destructor is done, the Flush override and the
// members it uses are gone for the base class.
JsonFilePreferenceStore::~JsonFilePreferenceStore() {
    if (unsaved()) Flush();
}

void JsonFilePreferenceStore::Load() {
    std::string folderError;
    // A read-only store never prepares the folder, so folderError stays empty and the messages
    // about an unusable folder are not logged for it.
    if (m_persistent && !DataFolder::Prepare(m_folder, &folderError)) m_persistent = false;
    const std::string memoryOnly = folderError.empty()
                                       ? std::string()
                                       : "Preferences: " + folderError +
                                             ". The game runs on, but settings and records are "
                                             "kept in memory only and are lost when it ends.";
    struct stat link {};
    // lstat looks at the link itself, so a link whose target is missing is not mistaken for a
    // first run and is handled further down.
    if (::lstat(m_path.c_str(), &link) != 0) {  // a first run
        if (!memoryOnly.empty()) engine::Log::Error(memoryOnly);
        return;
    }
    // Cleaning up deletes files, so it is left out when this store may not write.
    if (m_persistent) RemoveStaleTemporaryFiles(m_path);
    struct stat target {};
    if (S_ISLNK(link.st_mode) && ::stat(m_path.c_str(), &target) != 0) {
        if (errno == ENOENT) return;  // a link to a file not made yet: the first write makes it
        m_persistent = false;
        engine::Log::Error("Preferences: the link " + m_path.string() + " cannot be followed (" +
                           ErrnoText(errno) +
                           "); the game starts with default settings and keeps them in "
                           "memory only.");
        return;
    }
    // From here on `target` describes the file behind the name, whether or not a link led to it.
    if (!S_ISLNK(link.st_mode)) target = link;
    std::string error;
    std::optional<std::string> text;
    // The type is checked before opening, since opening a named pipe for reading would wait until
    // something writes to it.
    if (!S_ISREG(target.st_mode))
        error = "is not a regular file";
    else
        text = m_files->ReadFile(m_path, &error, engine::PreferenceFileFormat::kMaxFileBytes);
    if (!text) {
        RenameAside(error);
        return;
    }

    engine::PreferenceFileFormat::Reading reading = engine::PreferenceFileFormat::Read(*text);
    m_values = std::move(reading.values);
    // The values just read are what the file already holds, so they must not count as changes
    // waiting to be written.
    m_values.ClearChanged();
    if (!reading.damaged()) {
        if (!folderError.empty())
            engine::Log::Error("Preferences: " + folderError +
                               ". The stored settings and records are used, but nothing is saved while the "
                               "game runs.");
        return;
    }
    const std::string damage =
        "Preferences: the file " + m_path.string() + " was damaged: " + reading.Describe() + ". ";
    if (!m_persistent) {
        engine::Log::Error(damage +
                           "Every readable value is used; the file is left as it is and nothing is "
                           "saved while the game runs.");
        return;
    }
    // The original text has to be stored under the other name before Flush replaces the file. If
    // that copy fails, m_persistent goes off, which keeps later changes and the destructor from
    // overwriting the only copy.
    const std::filesystem::path aside = FreeAsideName();
    std::string copyError;
    if (!m_files->WriteFileAtomically(aside, *text, &copyError)) {
        m_persistent = false;
        engine::Log::Error(damage + "It cannot be copied aside (" + copyError +
                           "), so it is left untouched; every readable value is used, in memory only.");
        return;
    }
    m_setAside = aside;
    engine::Log::Error(damage + "The damaged file was kept as " + aside.string() +
                       " and every other value is kept.");
    // The readable values replace the damaged text now, so the next start
    // reads a sound file (and keeps no second copy).
    MarkChanged();
    Flush();
}

// Finds a name that nothing uses yet: first ".bad-" with the time, then the same with "-2", "-3"
// and so on. lstat makes a link with a missing target count as taken too.
std::filesystem::path JsonFilePreferenceStore::FreeAsideName() const {
    std::filesystem::path aside = m_path;
    aside += ".bad-" + engine::LocalTimeStamp();
    struct stat existing {};
    for (int n = 2; ::lstat(aside.c_str(), &existing) == 0; ++n) {
        aside = m_path;
        aside += ".bad-" + engine::LocalTimeStamp() + "-" + std::to_string(n);
    }
    return aside;
}

// Keeps a file that cannot be read at all under a new name so that nothing
// the player had is silently overwritten; when even that is impossible the
// file is left alone and nothing is written this run.
void JsonFilePreferenceStore::RenameAside(const std::string& reason) {
    const std::filesystem::path aside = FreeAsideName();
    // rename moves a symbolic link itself and leaves its target where it is. m_persistent stays
    // on, so the next write creates a new file under the old name.
    if (m_persistent && ::rename(m_path.c_str(), aside.c_str()) == 0) {
        m_setAside = aside;
        engine::Log::Error("Preferences: the file " + m_path.string() + " " + reason + "; it was kept as " +
                           aside.string() + " and the game starts with default settings.");
        return;
    }
    // errno still belongs to the failed rename here and has to be read before other calls can
    // change it. With m_persistent off, rename was not tried and errno would say nothing about it.
    std::string why = m_persistent ? ErrnoText(errno) : "the folder is not writable";
    m_persistent = false;
    engine::Log::Error("Preferences: the file " + m_path.string() + " " + reason +
                       " and cannot be moved aside (" + why +
                       "); it is left untouched, the game starts with default settings and keeps them in "
                       "memory only.");
}

// Stricter than Load: one damaged part rejects the whole text, where Load would keep the readable
// values. `reason` may be null and is set only on failure.
std::optional<engine::MemoryPreferenceStore> JsonFilePreferenceStore::Parse(std::string_view text,
                                                                            std::string* reason) {
    engine::PreferenceFileFormat::Reading reading = engine::PreferenceFileFormat::Read(text);
    if (reading.damaged()) {
        if (reason) *reason = reading.Describe();
        return std::nullopt;
    }
    return std::move(reading.values);
}

std::string JsonFilePreferenceStore::Serialize(const engine::MemoryPreferenceStore& store) {
    return engine::PreferenceFileFormat::Serialize(store);
}

// Returning early, for a store that may not write or after a failed write, skips Written(), so the
// changes stay marked as unsaved. m_lastWriteFailed is remembered so that the first success after
// a failure is logged once, and ordinary writes log nothing.
void JsonFilePreferenceStore::Flush() {
    if (!m_persistent) return;
    std::string error;
    if (!m_files->WriteFileAtomically(m_path, Serialize(m_values), &error)) {
        m_lastWriteFailed = true;
        engine::Log::Error("Preferences: " + m_path.string() + " was not written (" + error +
                           "); the previous file is kept and the write is tried again at the next change.");
        return;
    }
    Written();
    if (m_lastWriteFailed) {
        m_lastWriteFailed = false;
        engine::Log::Info("Preferences: " + m_path.string() + " was written again.");
    }
}

}  // namespace os
