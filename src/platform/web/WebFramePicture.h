#pragma once

#include "engine/FramePicture.h"

namespace web {

// The canvas's picture as the page encodes it (on a worker where the browser
// has them), polled by the frames until the PNG is there.
class WebFramePicture : public engine::FramePicture {
public:
    // A job the page has started (host_picture_start).
    explicit WebFramePicture(int job) : m_job(job) {}
    ~WebFramePicture() override;
    WebFramePicture(const WebFramePicture&) = delete;
    WebFramePicture& operator=(const WebFramePicture&) = delete;

    bool Done() const override;
    std::optional<std::vector<std::uint8_t>> TakePng(std::string& error) override;

private:
    int m_job = 0;  // 0 once taken
};

}  // namespace web
