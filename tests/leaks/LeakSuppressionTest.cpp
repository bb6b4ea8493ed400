// The leaks tests/lsan.supp hides are the libraries' own: a surface, a font or
// a font pattern the program forgets is still reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "desktop/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

// The sanitizers' exit status after a report, set apart from the probe's own.
constexpr int kLeakFound = 23;

// A face FreeType unpacks from WOFF2 (the desktop's subsets), which leaks a
// record of FreeType's own on every open; a plain face where the build cut none.
fs::path FontFile() {
    const fs::path subset = fs::path(SPEED_ASSET_DIR) / "fonts" / "desktop" / "regular.woff2";
    return fs::exists(subset) ? subset : fs::path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

TEST(LeakSuppressionTest, HidesTheLibrariesOwnLeaksButNoSurfaceFontOrPatternLeftUnfreed) {
    const struct {
        const char* forget;
        int status;
    } cases[] = {{"none", 0}, {"surface", kLeakFound}, {"font", kLeakFound}, {"pattern", kLeakFound}};
    for (const auto& c : cases) {
        const ChildProcess::Result run =
            ChildProcess::Run({LEAK_PROBE, c.forget, FontFile().string()},
                              {{"ASAN_OPTIONS", "detect_leaks=1:exitcode=" + std::to_string(kLeakFound)},
                               {"LSAN_OPTIONS", std::string("suppressions=") + LSAN_SUPPRESSIONS}});
        EXPECT_EQ(run.output, "made\n") << c.forget;
        EXPECT_EQ(run.status, c.status) << "forgetting " << c.forget;
    }
}

}  // namespace
