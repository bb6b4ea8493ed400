/*
 * Stores file contents in a map and folder names in a set, both keyed by normalized path text, so
 * different spellings of one path meet in the same entry. Operations that add bytes first ask
 * HasFolderFor whether the parent exists and Fits whether the total stays within the capacity.
 * m_held is that running total of content bytes, and each change to a file's content must adjust
 * it by the same amount. Keys and folder names are not counted.
 */
#include "engine/MemoryFileSystem.h"

namespace engine {
namespace {

// Purely textual, with no look at a real disk: "a/./b/../c.txt" becomes "a/c.txt".
std::string Key(const FileSystem::Path& path) {
    return path.lexically_normal().generic_string();
}

// Normalizing keeps a trailing slash, so it is cut here to make "data/" and "data" one folder. The
// size check leaves the root "/" intact.
std::string FolderKey(const FileSystem::Path& path) {
    std::string key = Key(path);
    while (key.size() > 1 && key.back() == '/')
        key.pop_back();
    return key;
}

bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

}  // namespace

bool MemoryFileSystem::HasFolderFor(const Path& file, std::string* error) const {
    const Path parent = file.lexically_normal().parent_path();
    // A bare name such as "a.txt" has no parent and needs no folder.
    if (parent.empty() || m_folders.count(FolderKey(parent))) return true;
    return Fail(error, file.string() + ": the folder " + parent.string() + " does not exist");
}

bool MemoryFileSystem::Fits(std::size_t removed, std::size_t added, const Path& path,
                            std::string* error) const {
    // The removed bytes must already be part of m_held, or the unsigned subtraction would wrap.
    // With 100 held, replacing 40 bytes by 70 asks for 130; reaching the capacity exactly is
    // allowed.
    if (m_held - removed + added <= m_capacity) return true;
    return Fail(error, path.string() + ": not written, the memory kept for files is full");
}

std::optional<std::string> MemoryFileSystem::ReadFile(const Path& path, std::string* error,
                                                      std::size_t limit) {
    auto it = m_files.find(Key(path));
    if (it == m_files.end()) {
        Fail(error, path.string() + ": no such file");
        return std::nullopt;
    }
    // A file of exactly the limit is still read.
    if (it->second.size() > limit) {
        Fail(error, path.string() + ": larger than " + std::to_string(limit) + " bytes");
        return std::nullopt;
    }
    return it->second;
}

bool MemoryFileSystem::WriteFileAtomically(const Path& path, std::string_view bytes, std::string* error) {
    if (!HasFolderFor(path, error)) return false;
    const std::string key = Key(path);
    if (m_folders.count(FolderKey(path))) return Fail(error, path.string() + ": is a folder");
    auto it = m_files.find(key);
    // The old size counts as freed, so an overwrite needs room only for the difference. The checks
    // all come before the assignment, which keeps the old content on failure.
    const std::size_t old = it == m_files.end() ? 0 : it->second.size();
    if (!Fits(old, bytes.size(), path, error)) return false;
    m_files[key] = std::string(bytes);
    m_held = m_held - old + bytes.size();
    return true;
}

bool MemoryFileSystem::AppendLine(const Path& path, std::string_view line, std::string* error) {
    if (!HasFolderFor(path, error)) return false;
    std::string& file = m_files[Key(path)];
    // Every line stays whole: an unfinished last line cannot arise here, but
    // a file written whole without its line break gets one first.
    const bool needsBreak = !file.empty() && file.back() != '\n';
    // The line, its break, and one more if the file lacks a final break: adding "xy" to "abc"
    // takes 2 + 1 + 1 = 4 bytes and gives "abc\nxy\n".
    const std::size_t added = line.size() + 1 + (needsBreak ? 1 : 0);
    if (!Fits(0, added, path, error)) return false;
    if (needsBreak) file += '\n';
    file.append(line);
    file += '\n';
    m_held += added;
    return true;
}

bool MemoryFileSystem::MakeFolder(const Path& path, std::string* error) {
    if (path.empty()) return Fail(error, "no folder named");
    const std::string key = FolderKey(path);
    if (m_files.count(key)) return Fail(error, path.string() + ": is a file");
    // Registers the folder and all its ancestors: "a/b/c" adds "a/b/c", "a/b" and "a". Making an
    // existing folder again succeeds.
    for (Path p = Path(key); !p.empty(); p = p.parent_path()) {
        m_folders.insert(FolderKey(p));
        // The root is its own parent, so without this an absolute path would loop forever.
        if (p == p.parent_path()) break;
    }
    return true;
}

FileSystem::CopyResult MemoryFileSystem::CopyFile(const Path& from, const Path& to, std::string* error) {
    auto source = m_files.find(Key(from));
    if (source == m_files.end()) {
        Fail(error, from.string() + ": no such file");
        return CopyResult::Failed;
    }
    // A copy never overwrites. This answer leaves the error text untouched, and copying a file
    // onto itself ends here too.
    if (m_files.count(Key(to))) return CopyResult::TargetExists;
    // The target is new, so nothing is freed and the full size must fit.
    if (!HasFolderFor(to, error) || !Fits(0, source->second.size(), to, error)) return CopyResult::Failed;
    const std::string bytes = source->second;
    m_files[Key(to)] = bytes;
    m_held += bytes.size();
    return CopyResult::Copied;
}

bool MemoryFileSystem::IsFile(const Path& path) {
    return m_files.count(Key(path)) > 0;
}

bool MemoryFileSystem::RemoveFile(const Path& path, std::string*) {
    auto it = m_files.find(Key(path));
    // A file that is not there counts as removed, so callers need not check first.
    if (it == m_files.end()) return true;
    m_held -= it->second.size();
    m_files.erase(it);
    return true;
}

}  // namespace engine
