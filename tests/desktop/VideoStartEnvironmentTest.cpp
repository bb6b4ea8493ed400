/*
 * Checks that the environment changes made while a VideoStartEnvironment lives are seen by getenv,
 * are hidden from os::ChildEnvironment(), and are gone afterwards. For each case the test sets the
 * variables, takes a snapshot of `environ`, holds the object in an inner block, and compares again
 * once that block has ended. Set and Get carry the values, with nullopt standing for an unset
 * variable.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/ChildEnvironment.h"
#include "platform/sdl/VideoStartEnvironment.h"

namespace {

using sdl::VideoStartEnvironment;

// Copies the strings, so a snapshot stays comparable after the variables change; a null array
// gives an empty list.
std::vector<std::string> Snapshot(char** environment) {
    std::vector<std::string> entries;
    for (char** entry = environment; entry && *entry; ++entry)
        entries.emplace_back(*entry);
    return entries;
}

std::optional<std::string> Get(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// nullopt removes the variable while "" sets it to empty; the cases need the two kept apart.
void Set(const char* name, const std::optional<std::string>& value) {
    if (value)
        ::setenv(name, value->c_str(), 1);
    else
        ::unsetenv(name);
}

TEST(VideoStartEnvironmentTest, SdlStartsWithAnEmptyComposeTableAndNoBusAutolaunch) {
    const std::optional<std::string> busBefore = Get("DBUS_SESSION_BUS_ADDRESS");
    const std::optional<std::string> composeBefore = Get("XCOMPOSEFILE");
    struct Case {
        std::optional<std::string> bus;
        std::optional<std::string> compose;
        std::string busDuring;
    };
    // An empty bus address is expected to be treated like an unset one, while a real address must
    // pass through unchanged.
    const Case cases[] = {
        {std::nullopt, std::nullopt, VideoStartEnvironment::kNoSessionBus},
        {"", "/home/player/.XCompose", VideoStartEnvironment::kNoSessionBus},
        {"unix:path=/run/user/1000/bus", std::nullopt, "unix:path=/run/user/1000/bus"},
    };
    for (const Case& c : cases) {
        Set("DBUS_SESSION_BUS_ADDRESS", c.bus);
        Set("XCOMPOSEFILE", c.compose);
        ::setenv("SPEED_TEST_KEPT", "kept", 1);
        const std::vector<std::string> before = Snapshot(environ);
        char** during = nullptr;
        {
            VideoStartEnvironment environment;
            // Kept past the end of the block, where the array is still read through it.
            during = environ;
            EXPECT_EQ(Get("XCOMPOSEFILE"), VideoStartEnvironment::kComposeFile);
            EXPECT_EQ(Get("DBUS_SESSION_BUS_ADDRESS"), c.busDuring) << c.bus.value_or("(unset)");
            EXPECT_EQ(Get("SPEED_TEST_KEPT"), "kept");
            EXPECT_EQ(Snapshot(os::ChildEnvironment()), before) << "programs started meanwhile";
        }
        EXPECT_EQ(Snapshot(environ), before) << "the environment is as it was";
        EXPECT_EQ(os::ChildEnvironment(), environ);
        // A thread that was reading the swapped environment reads on safely.
        EXPECT_FALSE(Snapshot(during).empty());
        ::unsetenv("SPEED_TEST_KEPT");
    }
    Set("DBUS_SESSION_BUS_ADDRESS", busBefore);
    Set("XCOMPOSEFILE", composeBefore);
}

}  // namespace
