#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace sdl {

// A file's bytes, read-only, mapped into memory rather than copied: only the
// parts that are read take memory, and the system shares them with every
// other program that maps the same file. Where mapping fails the bytes are
// read into memory instead.
class MappedFile {
public:
    // Null when the file cannot be opened or is empty.
    static std::shared_ptr<const MappedFile> Open(const std::string& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const unsigned char* data() const { return m_data; }
    std::size_t size() const { return m_size; }

private:
    MappedFile() = default;
    const unsigned char* m_data = nullptr;
    std::size_t m_size = 0;
    bool m_mapped = false;
};

}  // namespace sdl
