#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/Manager.h"
#include "services/InterstitialAd.h"

// The one full-screen advertisement of a match: loaded when the manager is
// created (at the match set-up), shown at most once in the manager's life.
class AdMobInterstitial : public Manager<AdMobInterstitial> {
public:
    static constexpr const char* kClassName = "AdMobInterstitial";
    ENGINE_CLONEABLE(AdMobInterstitial)

    AdMobInterstitial() = default;
    // A copy has no advertisement and no callbacks.
    AdMobInterstitial(const AdMobInterstitial& other) : Manager<AdMobInterstitial>(other) {}

    // Callback slots; each may be empty and is read when its event fires.
    std::function<void()> OnLoaded;
    std::function<void()> OnFailedToLoad;
    std::function<void()> OnOpening;
    std::function<void()> OnClosed;
    std::function<void()> OnAdFailedToShow;
    std::function<void()> OnAdDidRecordImpression;
    std::function<void()> OnPaidEvent;
    std::function<void()> OnClicked;

    bool m_bAlreadyShow = false;
    std::string m_strAdUnitID;

    // The unit identifiers, settings of the program (empty until it sets them).
    static inline std::string m_strAndroid_AdUnitID;
    static inline std::string m_striOS_AdUnitID;

    bool IsLoaded() const;
    void Show();
    InterstitialAd* advertisement() const { return m_InterstitialAd.get(); }

protected:
    void InitializeInternal() override;
    void OnDestroy() override;

private:
    void Load();

    std::unique_ptr<InterstitialAd> m_InterstitialAd;
    // Completions and events reach the manager only while it lives.
    std::shared_ptr<AdMobInterstitial*> m_self;
};
