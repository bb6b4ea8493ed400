/*
 * Holds the number of one encoding job on the page until TakePng claims it or the destructor drops
 * it.
 */
#include "platform/web/WebFramePicture.h"

#include <utility>

#include "platform/web/WebHost.h"

namespace web {

WebFramePicture::~WebFramePicture() {
    if (m_job) host_picture_drop(m_job);
}

bool WebFramePicture::Done() const {
    // A failed job (-1) counts as done too, so polling ends and TakePng gives the reason.
    return !m_job || host_picture_state(m_job) != 0;
}

std::optional<std::vector<std::uint8_t>> WebFramePicture::TakePng(std::string& error) {
    // Cleared before anything else, so that whichever way this returns, the destructor does not
    // drop the job a second time.
    const int job = std::exchange(m_job, 0);
    if (!job) {
        error = "the picture was taken already";
        return std::nullopt;
    }
    const int length = host_picture_state(job);
    if (length <= 0) {
        host_picture_drop(job);
        error = length == 0 ? "the picture was not encoded yet" : "the browser could not encode the picture";
        return std::nullopt;
    }
    std::vector<std::uint8_t> png(static_cast<std::size_t>(length));
    if (!host_picture_take(job, png.data(), png.size())) {
        error = "the browser lost the encoded picture";
        return std::nullopt;
    }
    return png;
}

}  // namespace web
