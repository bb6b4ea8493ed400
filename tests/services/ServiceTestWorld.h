/*
 * Gives service tests a world that leaves the machine untouched: files go to a scratch folder, and
 * program starts land in a list. A test drives world, the service calls into platform, and
 * platform calls the lambda, which appends to spawned and answers with spawnResult. Setting
 * spawnResult to false beforehand plays a failed start.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/posix/DesktopPlatform.h"

// A folder under the system's temporary folder, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() / ("speed-services-" + std::to_string(getpid()) + "-" +
                                                         test->test_suite_name() + "-" + test->name());
        // Clears leftovers of an aborted run whose process id has come round again.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // Owner rights go back first, since a folder without write permission can't be emptied.
        // The error_code overloads report failure without throwing from the destructor.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

// What the platform asked to start, instead of starting it.
struct SpawnRecord {
    std::vector<std::string> argv;
    std::string input;
    bool hadInput = false;
    bool wait = false;
};

// A 60 fps world on the desktop platform whose data folder is a scratch
// folder and whose programs are only recorded.
class ServiceTestWorld {
public:
    explicit ServiceTestWorld(bool withDataFolder = true)
        : platform(withDataFolder ? folder.path : std::filesystem::path(),
                   [this](const std::vector<std::string>& argv, const std::string* input, bool wait) {
                       // A null input and an empty one both store "", so hadInput tells them
                       // apart.
                       spawned.push_back({argv, input ? *input : "", input != nullptr, wait});
                       return spawnResult;
                   }) {
        world.SetFixedStep(1.0 / 60.0);
        world.SetPlatform(&platform);
        platform.SetClipboardCommand({"clipboard-tool"});
    }

    std::vector<std::string> ReadLines(const std::filesystem::path& file) const {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // Must stay above platform, whose initialiser reads folder.path; members are built in
    // declaration order.
    ScratchFolder folder;
    std::vector<SpawnRecord> spawned;
    bool spawnResult = true;
    DesktopPlatform platform;
    engine::World world;
};
