#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/FileSystem.h"

namespace engine {

// Files kept in memory for as long as the program runs: the browser's, where
// the services' files (the end-of-match picture that a share attaches, the
// analytics lines) need no lasting home. Folders exist once made; a file
// lives in a folder that was made. The bytes held are capped: a write that
// would pass the cap fails and says so, and the old content stays.
class MemoryFileSystem : public FileSystem {
public:
    static constexpr std::size_t kDefaultCapacity = 64u << 20;

    explicit MemoryFileSystem(std::size_t capacity = kDefaultCapacity) : m_capacity(capacity) {}

    bool lasting() const override { return false; }

    std::optional<std::string> ReadFile(const Path& path, std::string* error = nullptr,
                                        std::size_t limit = kNoLimit) override;
    bool WriteFileAtomically(const Path& path, std::string_view bytes, std::string* error = nullptr) override;
    bool AppendLine(const Path& path, std::string_view line, std::string* error = nullptr) override;
    bool MakeFolder(const Path& path, std::string* error = nullptr) override;
    CopyResult CopyFile(const Path& from, const Path& to, std::string* error = nullptr) override;
    bool IsFile(const Path& path) override;
    bool RemoveFile(const Path& path, std::string* error = nullptr) override;

    std::size_t bytesHeld() const { return m_held; }

private:
    bool HasFolderFor(const Path& file, std::string* error) const;
    bool Fits(std::size_t removed, std::size_t added, const Path& path, std::string* error) const;

    std::map<std::string, std::string> m_files;
    std::set<std::string> m_folders;
    std::size_t m_capacity;
    std::size_t m_held = 0;
};

}  // namespace engine
