#pragma once

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "services/AdPosition.h"
#include "services/AdSize.h"
#include "services/BannerAd.h"

// A banner advertisement placed in a scene: it starts loading when the
// component wakes, and lives and dies with its scene.
class AdMobBanner : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(AdMobBanner)

    enum class E_AD_SIZE : int { Banner, MediumRectangle, IABBanner, Leaderboard, SmartBanner, Adaptive };

    AdMobBanner() = default;
    // A copy has the same settings and loads a banner of its own when it wakes.
    AdMobBanner(const AdMobBanner& other);

    // Unit identifiers are settings of the scene.
    std::string m_strAndroid_AdUnitID;
    std::string m_striOS_AdUnitID;
    bool m_bAwakeAd = false;  // visible from creation; otherwise hidden until Show()
    E_AD_SIZE m_eAdSize = E_AD_SIZE::Adaptive;
    AdPosition m_AdPosition = AdPosition::Bottom;
    std::string m_strAdUnitID;
    AdSize m_AdSize;

    void Show();
    void Hide();
    // The provider's banner, null before loading and after destruction.
    BannerAd* banner() const { return m_banner.get(); }

    // The size for a banner of this kind on the current screen.
    static AdSize ResolveSize(E_AD_SIZE eSize);

    void Awake() override;
    void OnDestroy() override;

private:
    void Load();

    std::unique_ptr<BannerAd> m_banner;
};
