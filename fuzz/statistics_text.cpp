// The statistics texts' readers on any bytes: they never crash, and what
// they read is written and read back whole to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "save/SD_GameLog.h"

namespace {

template <typename Record>
void RoundTrip(std::string_view text, const char* what) {
    Record record;
    record.FromJson(text, nullptr);
    const std::string written = record.ToJson();
    Record again;
    std::string reason;
    if (!again.FromJson(written, &reason)) {
        std::fprintf(stderr, "%s: a written text reads as damaged: %s\n", what, reason.c_str());
        std::abort();
    }
    if (again.ToJson() != written) {
        std::fprintf(stderr, "%s: the figures changed on the way through the text\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTrip<SD_GameLog::RoleRecord>(text, "ROLE");
    RoundTrip<SD_GameLog::DailyLog>(text, "DAILY_LOG");
    return 0;
}
