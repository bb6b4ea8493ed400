#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/AdPosition.h"
#include "services/AdSize.h"
#include "services/BannerAd.h"
#include "services/InterstitialAd.h"

// The source of advertisements. Every provider raises its events and
// completions on the engine's main thread, between frames or inside the call
// that causes them. The process uses one provider at a time: the offline one
// unless the program picks another.
class AdProvider {
public:
    using InterstitialLoaded =
        std::function<void(std::unique_ptr<InterstitialAd> ad, const std::string& error)>;

    virtual ~AdProvider() = default;

    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual std::unique_ptr<BannerAd> CreateBanner(const std::string& unitId, AdSize size,
                                                   AdPosition position) = 0;
    // Calls `done` with an advertisement, or with null and the reason.
    virtual void LoadInterstitial(const std::string& unitId, InterstitialLoaded done) = 0;

    static AdProvider& Current();
    // Null goes back to the offline provider.
    static void SetCurrent(std::shared_ptr<AdProvider> provider);
};
