#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A drawn frame's picture being encoded as PNG outside the frames (by the
// browser, say). The frame thread polls Done() and then takes the bytes once;
// destroying an unfinished picture abandons it.
class FramePicture {
public:
    virtual ~FramePicture() = default;

    // Whether the encoding has ended, well or not.
    virtual bool Done() const = 0;
    // Once Done(): the PNG's bytes, or nothing with the reason in `error`.
    virtual std::optional<std::vector<std::uint8_t>> TakePng(std::string& error) = 0;
};

}  // namespace engine
