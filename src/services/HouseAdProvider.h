#pragma once

#include "services/AdProvider.h"

// Advertisements of the game's own, drawn with the engine's widgets on
// canvases above every scene: a banner strip and a full-screen panel that a
// tap closes. Everything loads at once, unless switched off for a test.
class HouseAdProvider : public AdProvider {
public:
    void Initialize(std::function<void()> onComplete) override;
    std::unique_ptr<BannerAd> CreateBanner(const std::string& unitId, AdSize size,
                                           AdPosition position) override;
    void LoadInterstitial(const std::string& unitId, InterstitialLoaded done) override;

    bool bannersAvailable = true;
    bool interstitialsAvailable = true;

    int initializeCount = 0;
    int bannersCreated = 0;
    int interstitialsLoaded = 0;
};
