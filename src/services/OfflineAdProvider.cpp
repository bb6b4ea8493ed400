/*
 * Fails every load during the call itself, yet reports initialization as complete, so a caller
 * waiting for it goes on. CreateBanner still returns an object, whose Load raises onFailedToLoad
 * and whose Show and Hide do nothing.
 */
#include "services/OfflineAdProvider.h"

namespace {

class OfflineBanner : public BannerAd {
public:
    void Load() override { onFailedToLoad.Invoke(); }
    void Show() override {}
    void Hide() override {}
    bool IsLoaded() const override { return false; }
    bool IsVisible() const override { return false; }
};

}  // namespace

void OfflineAdProvider::Initialize(std::function<void()> onComplete) {
    if (onComplete) onComplete();
}

std::unique_ptr<BannerAd> OfflineAdProvider::CreateBanner(const std::string&, AdSize, AdPosition) {
    return std::make_unique<OfflineBanner>();
}

void OfflineAdProvider::LoadInterstitial(const std::string&, InterstitialLoaded done) {
    if (done) done(nullptr, "offline: no advertisements");
}
