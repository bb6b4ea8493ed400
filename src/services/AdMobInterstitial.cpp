/*
 * Loads one advertisement during initialization and passes its events on to the callback slots.
 * Provider callbacks hold only a weak reference to m_self, a shared cell with the manager's
 * address, so they do nothing once OnDestroy has released it.
 */
#include "services/AdMobInterstitial.h"

#include "services/AdMobInitialize.h"
#include "services/AdProvider.h"

namespace {

// Connects an advertisement event to a callback slot of the live manager.
void Connect(engine::Event<>& event, const std::weak_ptr<AdMobInterstitial*>& self,
             std::function<void()> AdMobInterstitial::*slot) {
    // Captures the weak pointer, because a strong one stored in the event would keep the cell
    // alive after the manager is gone.
    event.AddListener([self, slot] {
        if (auto alive = self.lock()) {
            AdMobInterstitial& manager = **alive;
            if (manager.*slot) (manager.*slot)();
        }
    });
}

}  // namespace

void AdMobInterstitial::InitializeInternal() {
    Manager<AdMobInterstitial>::InitializeInternal();
    AdMobInitialize::Initialize();
    // Must come before Load, which passes this identifier to the provider.
    m_strAdUnitID = m_strAndroid_AdUnitID;
    Load();
}

void AdMobInterstitial::Load() {
    // Created before the request, as the provider may complete inside the call.
    if (!m_self) m_self = std::make_shared<AdMobInterstitial*>(this);
    std::weak_ptr<AdMobInterstitial*> self = m_self;
    AdProvider::Current().LoadInterstitial(
        m_strAdUnitID, [self](std::unique_ptr<InterstitialAd> ad, const std::string& error) {
            auto alive = self.lock();
            if (!alive) return;  // the manager went before the advertisement came
            AdMobInterstitial& manager = **alive;
            if (!ad || !error.empty()) {
                if (manager.OnFailedToLoad) manager.OnFailedToLoad();
                return;
            }
            // The advertisement is stored and connected before OnLoaded runs, so that callback can
            // already call Show.
            manager.m_InterstitialAd = std::move(ad);
            InterstitialAd& held = *manager.m_InterstitialAd;
            Connect(held.onOpened, self, &AdMobInterstitial::OnOpening);
            Connect(held.onClosed, self, &AdMobInterstitial::OnClosed);
            Connect(held.onFailedToShow, self, &AdMobInterstitial::OnAdFailedToShow);
            Connect(held.onImpressionRecorded, self, &AdMobInterstitial::OnAdDidRecordImpression);
            Connect(held.onPaid, self, &AdMobInterstitial::OnPaidEvent);
            Connect(held.onClicked, self, &AdMobInterstitial::OnClicked);
            if (manager.OnLoaded) manager.OnLoaded();
        });
}

bool AdMobInterstitial::IsLoaded() const {
    return m_InterstitialAd && m_InterstitialAd->CanShowAd();
}

void AdMobInterstitial::Show() {
    if (m_bAlreadyShow) return;
    if (!IsLoaded()) return;
    // Set only once an advertisement is ready, so an early call does not use up the single
    // showing. Set before Show because events may fire inside it.
    m_bAlreadyShow = true;
    m_InterstitialAd->Show();
}

void AdMobInterstitial::OnDestroy() {
    // Released first, so events raised while the advertisement is destroyed find no manager.
    m_self.reset();
    m_InterstitialAd.reset();
    Manager<AdMobInterstitial>::OnDestroy();
}
