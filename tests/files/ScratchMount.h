#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// A small file system of its own (tmpfs) for a test, unmounted afterwards.
// Mounting needs root; where it fails, `mounted` is false and the test skips.
class ScratchMount {
public:
    explicit ScratchMount(const std::string& options) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               ("speed-mount-" + std::to_string(::getpid()) + "-" + test->name());
        std::filesystem::create_directories(path);
        mounted = ::mount("tmpfs", path.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~ScratchMount() {
        if (mounted) ::umount(path.c_str());
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool MakeReadOnly() {
        return ::mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    std::filesystem::path path;
    bool mounted = false;
};
