#pragma once

#include <memory>

#include "services/InterstitialAd.h"

namespace engine {
class GameObject;
}

// A full-screen panel of the game's own over every scene; a tap anywhere
// closes it. It can be shown once.
class HouseInterstitialAd : public InterstitialAd {
public:
    static constexpr const char* OBJECT_NAME = "HouseAdInterstitial";
    static constexpr int SORTING_ORDER = 30000;

    HouseInterstitialAd();
    ~HouseInterstitialAd() override;
    HouseInterstitialAd(const HouseInterstitialAd&) = delete;
    HouseInterstitialAd& operator=(const HouseInterstitialAd&) = delete;

    bool CanShowAd() const override { return !m_used; }
    void Show() override;
    bool IsShowing() const { return m_root != nullptr; }
    engine::GameObject* root() const { return m_root; }

private:
    void Build();
    void Close();

    bool m_used = false;
    engine::GameObject* m_root = nullptr;
    std::shared_ptr<HouseInterstitialAd*> m_self;
};
