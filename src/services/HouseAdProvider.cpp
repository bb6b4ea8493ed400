/*
 * Answers each request inside the call itself, so the completion callback has already run when
 * Initialize or LoadInterstitial returns. The two availability switches decide the outcome, and
 * the counters record what was asked for or delivered.
 */
#include "services/HouseAdProvider.h"

#include "services/HouseBannerAd.h"
#include "services/HouseInterstitialAd.h"

void HouseAdProvider::Initialize(std::function<void()> onComplete) {
    ++initializeCount;
    if (onComplete) onComplete();
}

std::unique_ptr<BannerAd> HouseAdProvider::CreateBanner(const std::string&, AdSize size,
                                                        AdPosition position) {
    ++bannersCreated;
    // The switch is copied here, so flipping it later does not change this banner.
    return std::make_unique<HouseBannerAd>(size, position, bannersAvailable);
}

void HouseAdProvider::LoadInterstitial(const std::string&, InterstitialLoaded done) {
    if (!done) return;
    if (!interstitialsAvailable) {
        done(nullptr, "no house advertisement to show");
        return;
    }
    ++interstitialsLoaded;
    done(std::make_unique<HouseInterstitialAd>(), "");
}
