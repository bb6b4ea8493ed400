#pragma once

#include <cstddef>
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <vector>

namespace sdl {

// The font subsets a folder's subsets.json lists, read and unpacked (WOFF2)
// on threads of their own from the moment this is made: each takes
// milliseconds and needs nothing but its file, while finding the faces they
// were cut from goes through fontconfig meanwhile. At most kMaxFiles of
// them; destroying it waits for those not taken.
class FontSubsetUnpacker {
public:
    static constexpr std::size_t kMaxFiles = 4;
    using Bytes = std::vector<unsigned char>;

    explicit FontSubsetUnpacker(const std::filesystem::path& folder);
    FontSubsetUnpacker(const FontSubsetUnpacker&) = delete;
    FontSubsetUnpacker& operator=(const FontSubsetUnpacker&) = delete;

    // The face `file` holds, unpacked where it is WOFF2, once; nothing when
    // the list does not name it (or no thread could start) or it cannot be
    // read or unpacked: the caller then reads it itself.
    std::optional<Bytes> Take(const std::filesystem::path& file);

private:
    std::map<std::filesystem::path, std::future<std::optional<Bytes>>> m_files;
};

}  // namespace sdl
