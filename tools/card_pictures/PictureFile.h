#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace card_pictures {

// Renders one card-sized picture and stores it as PNG. The file is written
// under a temporary name and renamed into place, so an interrupted run never
// leaves a truncated picture behind under its real name.
class PictureFile {
public:
    struct Result {
        bool ok = false;
        std::uintmax_t bytes = 0;
        std::string error;
    };

    static Result write(const std::filesystem::path& path, const std::function<void(cairo_t*)>& paint);
};

}  // namespace card_pictures
