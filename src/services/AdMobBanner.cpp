#include "services/AdMobBanner.h"

#include "engine/Screen.h"
#include "services/AdMobInitialize.h"
#include "services/AdProvider.h"

AdMobBanner::AdMobBanner(const AdMobBanner& other)
    : engine::Behaviour(other),
      m_strAndroid_AdUnitID(other.m_strAndroid_AdUnitID),
      m_striOS_AdUnitID(other.m_striOS_AdUnitID),
      m_bAwakeAd(other.m_bAwakeAd),
      m_eAdSize(other.m_eAdSize),
      m_AdPosition(other.m_AdPosition),
      m_strAdUnitID(other.m_strAdUnitID),
      m_AdSize(other.m_AdSize) {}

AdSize AdMobBanner::ResolveSize(E_AD_SIZE eSize) {
    switch (eSize) {
        case E_AD_SIZE::Banner:
            return AdSize::Banner();
        case E_AD_SIZE::MediumRectangle:
            return AdSize::MediumRectangle();
        case E_AD_SIZE::IABBanner:
            return AdSize::IABBanner();
        case E_AD_SIZE::Leaderboard:
            return AdSize::Leaderboard();
        case E_AD_SIZE::SmartBanner:
            return AdSize::SmartBanner();
        case E_AD_SIZE::Adaptive:
            break;
    }
    // Points across the screen (160 dots per inch make one point per pixel);
    // without a known density, a phone's usual 360.
    const float dpi = engine::Screen::dpi();
    const int widthPoints = dpi > 0.0f ? static_cast<int>(engine::Screen::width() / (dpi / 160.0f)) : 360;
    return AdSize::AnchoredAdaptive(widthPoints);
}

void AdMobBanner::Awake() {
    AdMobInitialize::Initialize();
    m_strAdUnitID = m_strAndroid_AdUnitID;
    Load();
}

void AdMobBanner::Load() {
    m_AdSize = ResolveSize(m_eAdSize);
    m_banner = AdProvider::Current().CreateBanner(m_strAdUnitID, m_AdSize, m_AdPosition);
    if (!m_banner) return;
    // Nothing reacts to the banner's events; load failures are not retried.
    m_banner->onLoaded.AddListener([] {});
    m_banner->onFailedToLoad.AddListener([] {});
    m_banner->onFullScreenContentOpened.AddListener([] {});
    m_banner->onFullScreenContentClosed.AddListener([] {});
    m_banner->onPaid.AddListener([] {});
    m_banner->onImpressionRecorded.AddListener([] {});
    m_banner->onClicked.AddListener([] {});
    m_banner->Load();
    if (!m_bAwakeAd) m_banner->Hide();
}

void AdMobBanner::Show() {
    if (m_banner) m_banner->Show();
}

void AdMobBanner::Hide() {
    if (m_banner) m_banner->Hide();
}

void AdMobBanner::OnDestroy() {
    if (!m_banner) return;
    // Destroying the provider's banner also cancels a load still under way,
    // so no banner can turn up on screen after its scene is gone.
    m_banner->Hide();
    m_banner.reset();
}
