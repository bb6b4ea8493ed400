#pragma once

#include <memory>

#include "services/AdPosition.h"
#include "services/AdSize.h"
#include "services/BannerAd.h"

namespace engine {
class GameObject;
}

// A strip of the game's own at the banner's place, on a canvas above the
// scenes. It shows once loaded unless hidden.
class HouseBannerAd : public BannerAd {
public:
    static constexpr const char* OBJECT_NAME = "HouseAdBanner";
    static constexpr int SORTING_ORDER = 20000;
    // Reference pixels per point: the 1080-wide canvas is a 360-point phone.
    static constexpr float PIXELS_PER_POINT = 3.0f;

    HouseBannerAd(AdSize size, AdPosition position, bool available);
    ~HouseBannerAd() override;
    HouseBannerAd(const HouseBannerAd&) = delete;
    HouseBannerAd& operator=(const HouseBannerAd&) = delete;

    void Load() override;
    void Show() override;
    void Hide() override;
    bool IsLoaded() const override { return m_loaded; }
    bool IsVisible() const override;

    engine::GameObject* root() const { return m_root; }

private:
    void Build();
    void Refresh();

    AdSize m_size;
    AdPosition m_position;
    bool m_available;
    bool m_loaded = false;
    bool m_shown = true;
    engine::GameObject* m_root = nullptr;
    std::shared_ptr<HouseBannerAd*> m_self;
};
