// The preference file's reader on any bytes: it never crashes, and what it
// reads is written and read back to the same values with no damage found.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/PreferenceFileFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::PreferenceFileFormat::Reading first = engine::PreferenceFileFormat::Read(text);
    const std::string written = engine::PreferenceFileFormat::Serialize(first.values);
    const engine::PreferenceFileFormat::Reading second = engine::PreferenceFileFormat::Read(written);
    if (second.damaged()) {
        std::fprintf(stderr, "a written file reads as damaged: %s\n", second.Describe().c_str());
        std::abort();
    }
    if (second.values.values() != first.values.values()) {
        std::fprintf(stderr, "the values changed on the way through the file\n");
        std::abort();
    }
    return 0;
}
