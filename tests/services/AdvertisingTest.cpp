/*
 * Exercises banners and the interstitial against a house provider that stands in for an ad network
 * and counts the calls it gets. The provider in force and the initialised flag are static, so the
 * fixture sets them before a test and clears them after it. Ad components load when they wake or
 * are first created, so availability and unit ids must be set before that. What is on the screen
 * is checked by looking for the house ads' root objects in the world.
 */
#include <gtest/gtest.h>

#include "ServiceTestWorld.h"
#include "services/AdMobBanner.h"
#include "services/AdMobInitialize.h"
#include "services/AdMobInterstitial.h"
#include "services/AdProvider.h"
#include "services/HouseAdProvider.h"
#include "services/HouseBannerAd.h"
#include "services/HouseInterstitialAd.h"

namespace {

// Each test starts from a process that has not initialised advertising yet.
class AdvertisingTest : public ::testing::Test {
protected:
    void SetUp() override {
        AdMobInitialize::initialized = false;
        AdProvider::SetCurrent(house);
    }
    // Clearing the provider and the flag keeps a later test in this process from inheriting them.
    void TearDown() override {
        AdProvider::SetCurrent(nullptr);
        AdMobInitialize::initialized = false;
    }

    AdMobBanner& MakeBanner(bool awake, const char* scene = "Scene") {
        // Set up while inactive, so that it wakes with its fields as a scene sets them.
        auto& object = engine::GameObject::Create(scene);
        object.SetActive(false);
        auto& banner = object.AddComponent<AdMobBanner>();
        banner.m_bAwakeAd = awake;
        // The component wakes here and acts on m_bAwakeAd; setting that field any later would miss
        // it.
        object.SetActive(true);
        return banner;
    }
    int Roots(const char* name) const {
        int n = 0;
        // A destroyed object can still be listed among the roots, so it is skipped and only living
        // ones count.
        for (const auto& root : t.world.roots())
            if (root->name() == name && !root->IsDestroyed()) ++n;
        return n;
    }

    std::shared_ptr<HouseAdProvider> house = std::make_shared<HouseAdProvider>();
    ServiceTestWorld t;
};

TEST_F(AdvertisingTest, InitialisingTwiceStartsTheProviderOnce) {
    AdMobInitialize::Initialize();
    AdMobInitialize::Initialize();
    EXPECT_EQ(house->initializeCount, 1);
    EXPECT_TRUE(AdMobInitialize::initialized);
}

TEST_F(AdvertisingTest, AHiddenBannerStaysHiddenUntilShown) {
    // Built as a scene builds it: the component wakes after its fields are set.
    engine::Scenes::Register("BannerScene", [](engine::World&) {
        auto& banner = engine::GameObject::Create("Scene").AddComponent<AdMobBanner>();
        banner.m_bAwakeAd = false;
        banner.m_eAdSize = AdMobBanner::E_AD_SIZE::Banner;
        banner.m_strAndroid_AdUnitID = "banner-unit";
    });
    t.world.LoadSceneNow("BannerScene");
    auto* banner = t.world.FindRoot("Scene")->GetComponent<AdMobBanner>();
    // The test does not call Initialize() itself, so the flag can only have been raised through
    // the banner.
    EXPECT_TRUE(AdMobInitialize::initialized) << "a banner initialises advertising";
    EXPECT_EQ(banner->m_strAdUnitID, "banner-unit");
    ASSERT_NE(banner->banner(), nullptr);
    EXPECT_TRUE(banner->banner()->IsLoaded());
    EXPECT_FALSE(banner->banner()->IsVisible());
    // The banner is already loaded, and the extra frames show that being loaded does not make it
    // appear by itself.
    t.world.RunFrames(3);
    EXPECT_FALSE(banner->banner()->IsVisible());

    banner->Show();
    EXPECT_TRUE(banner->banner()->IsVisible());
    auto* strip = t.world.FindRoot(HouseBannerAd::OBJECT_NAME)->Find("Banner");
    EXPECT_EQ(strip->rect().sizeDelta(), (engine::Vector2{960, 150}));
    banner->Hide();
    EXPECT_FALSE(banner->banner()->IsVisible());
}

TEST_F(AdvertisingTest, AnAwakeBannerShowsAtOnceAcrossTheFullWidthWhenAdaptive) {
    AdMobBanner& banner = MakeBanner(true);
    ASSERT_NE(banner.banner(), nullptr);
    // Show() was not called: waking with m_bAwakeAd set is enough.
    EXPECT_TRUE(banner.banner()->IsVisible());
    // MakeBanner leaves m_eAdSize alone, so this is the default size. It spans the full 1080
    // units, against 960 for the fixed Banner size.
    EXPECT_TRUE(banner.m_AdSize.fullWidth);
    EXPECT_EQ(banner.m_AdSize.height, 60);
    EXPECT_EQ(t.world.FindRoot(HouseBannerAd::OBJECT_NAME)->Find("Banner")->rect().sizeDelta().x, 1080.0f);
}

TEST_F(AdvertisingTest, LeavingTheSceneTakesTheBannerOffTheScreen) {
    engine::Scenes::Register("WithBanner", [](engine::World&) {
        engine::GameObject::Create("Scene").AddComponent<AdMobBanner>().m_bAwakeAd = true;
    });
    engine::Scenes::Register("Empty", [](engine::World&) {});
    t.world.LoadSceneNow("WithBanner");
    t.world.Step();
    EXPECT_EQ(Roots(HouseBannerAd::OBJECT_NAME), 1);
    engine::Scenes::Load("Empty");
    // The first step carries out the requested load; the second gives the old scene's objects time
    // to go.
    t.world.Step();
    t.world.Step();
    EXPECT_EQ(Roots(HouseBannerAd::OBJECT_NAME), 0);
}

TEST_F(AdvertisingTest, ABannerThatFailsToLoadShowsNothingAndIsNotRetried) {
    // Must come before MakeBanner, since the banner asks for its ad as soon as it wakes.
    house->bannersAvailable = false;
    AdMobBanner& banner = MakeBanner(true);
    banner.Show();
    t.world.RunFrames(5);
    EXPECT_FALSE(banner.banner()->IsVisible());
    // Still one after a Show() and five frames, so neither led to a second request.
    EXPECT_EQ(house->bannersCreated, 1);
    EXPECT_EQ(Roots(HouseBannerAd::OBJECT_NAME), 0);
}

TEST_F(AdvertisingTest, TheInterstitialShowsOnceAndATapClosesIt) {
    // The id is static and the manager takes it over when instance() first creates it. It is
    // cleared at the end so that it does not reach the next test.
    AdMobInterstitial::m_strAndroid_AdUnitID = "interstitial-unit";
    AdMobInterstitial* ad = AdMobInterstitial::instance();
    EXPECT_EQ(ad->m_strAdUnitID, "interstitial-unit");
    ASSERT_TRUE(ad->IsLoaded());
    int opened = 0, closed = 0, impressions = 0;
    ad->OnOpening = [&] { ++opened; };
    ad->OnClosed = [&] { ++closed; };
    ad->OnAdDidRecordImpression = [&] { ++impressions; };

    ad->Show();
    EXPECT_TRUE(ad->m_bAlreadyShow);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(impressions, 1);
    t.world.Step();
    engine::GameObject* panel = t.world.FindRoot(HouseInterstitialAd::OBJECT_NAME);
    ASSERT_NE(panel, nullptr);
    // The high sorting order draws the panel over canvases of order 10000 or less.
    EXPECT_GT(panel->GetComponent<engine::Canvas>()->sortingOrder, 10000);

    ad->Show();  // a second show of the same manager shows nothing
    EXPECT_EQ(opened, 1);

    // The tap lands in the middle of the 1080 wide screen, on the panel rather than on a
    // particular button.
    t.world.Tap({540, 960});
    t.world.Step();
    EXPECT_EQ(closed, 1);
    // The closing is reported after one step, but the panel is only looked for after another.
    t.world.Step();
    EXPECT_EQ(t.world.FindRoot(HouseInterstitialAd::OBJECT_NAME), nullptr);
    EXPECT_FALSE(ad->IsLoaded());
    AdMobInterstitial::m_strAndroid_AdUnitID.clear();
}

TEST_F(AdvertisingTest, DestroyingTheManagerWhileTheAdvertisementShowsTakesItAway) {
    AdMobInterstitial* ad = AdMobInterstitial::instance();
    ad->Show();
    AdMobInterstitial::Destroy();
    // The manager counts as gone at once, while its root object and the panel are checked after a
    // step.
    EXPECT_TRUE(AdMobInterstitial::IsNull());
    t.world.Step();
    EXPECT_EQ(t.world.FindRoot(HouseInterstitialAd::OBJECT_NAME), nullptr);
    EXPECT_EQ(t.world.FindRoot("AdMobInterstitial"), nullptr);
}

TEST_F(AdvertisingTest, AnInterstitialThatFailedToLoadIsNeverShown) {
    house->interstitialsAvailable = false;
    AdMobInterstitial* ad = AdMobInterstitial::instance();
    int opened = 0;
    ad->OnOpening = [&] { ++opened; };
    EXPECT_FALSE(ad->IsLoaded());
    ad->Show();
    // A Show() with nothing loaded does not mark the ad as shown, so the manager's single showing
    // is not used up.
    EXPECT_FALSE(ad->m_bAlreadyShow);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(t.world.FindRoot(HouseInterstitialAd::OBJECT_NAME), nullptr);
}

TEST_F(AdvertisingTest, OfflineNothingEverLoadsOrShows) {
    // Replaces the house provider from SetUp() with none at all. Banners are still given an object
    // to hold, but it never loads or becomes visible.
    AdProvider::SetCurrent(nullptr);
    AdMobBanner& banner = MakeBanner(true);
    banner.Show();
    ASSERT_NE(banner.banner(), nullptr);
    EXPECT_FALSE(banner.banner()->IsLoaded());
    EXPECT_FALSE(banner.banner()->IsVisible());

    AdMobInterstitial* ad = AdMobInterstitial::instance();
    int failed = 0;
    ad->OnFailedToLoad = [&] { ++failed; };
    EXPECT_FALSE(ad->IsLoaded());
    ad->Show();
    EXPECT_FALSE(ad->m_bAlreadyShow);
    t.world.Step();
    // Two roots also rule out a banner strip or panel under some other name.
    EXPECT_EQ(t.world.roots().size(), 2u) << "only the banner's scene object and the manager";
}

}  // namespace
