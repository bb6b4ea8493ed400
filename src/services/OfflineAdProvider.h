#pragma once

#include "services/AdProvider.h"

// No network, no advertisements: every load fails at once, so nothing is
// ever shown.
class OfflineAdProvider : public AdProvider {
public:
    void Initialize(std::function<void()> onComplete) override;
    std::unique_ptr<BannerAd> CreateBanner(const std::string& unitId, AdSize size,
                                           AdPosition position) override;
    void LoadInterstitial(const std::string& unitId, InterstitialLoaded done) override;
};
