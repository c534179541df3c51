/*
 * Runs the real ads adapter over an in-memory ads network and checks two chains through the
 * controller. In the first, a loaded account profile leads to a consent question whose answer ends
 * up in storage and analytics. In the second, a finished home scene load leads to an interstitial
 * if the free-ads flag is set and the player has no VIP status. Both tests sign in through the
 * fixture first and then compare counts on the network and in analytics.
 */
#include "tests/app/shell/controller/ControllerFixture.h"

#include "core/ads/MozooAdapter.h"
#include "platform/services/Ads.h"

namespace {

using namespace Testing;
using Com::Ombrix::Ads::MozooAdapter;
using Com::Ombrix::Storage::StorageKey;
using Com::Ombrix::Storage::StorageManager;
using Com::Ombrix::View::SceneId;

// The controller with the SDK adapter over the in-memory ads network, made and published before
// the controller starts, as the composition root does.
class AdsChainTest : public ControllerFixture {
protected:
    AdsChainTest() {
        Platform::Ads::SetInstance(sdk);
        auto* object = Engine::GameObject::Create("AdsAdapter");
        Engine::Object::DontDestroyOnLoad(object);
        adapter = object->AddComponent<MozooAdapter>();
        adapter->SetAppKey("RJK-3B51C07E6A29");
        GlobalManager::SetAds(adapter);
        Frames(2);
    }
    // Runs before the fixture's destructor, so the global adapter is cleared before the loop reset
    // there removes the game object that owns it.
    ~AdsChainTest() override {
        GlobalManager::SetAds({});
        Platform::Ads::SetInstance(nullptr);
    }

    // Once a profile is held, this wait can end at once, so a repeated caller must also wait for
    // the effect it checks.
    void LoadProfile() {
        Answer("GET", "app/account", 200, nlohmann::json{{"id", AccountId}, {"createTime", 0}, {"name", "Ann"}});
        account->LoadProfile();
        ASSERT_TRUE(PumpUntil([this] { return account->Profile() != nullptr; }));
    }

    std::shared_ptr<Platform::InMemoryAds> sdk = std::make_shared<Platform::InMemoryAds>();
    MozooAdapter* adapter = nullptr;
};

TEST_F(AdsChainTest, TheLoadedProfileAsksForConsentOnceAndTheAnswerIsStored) {
    struct Case {
        Platform::ConsentAnswer answer;
        bool stored;
        const char* event;
    };
    const Case cases[] = {
        {Platform::ConsentAnswer::Partial, true, "consent_agree"},
        {Platform::ConsentAnswer::None, false, "consent_deny"},
    };
    StartSignedIn();
    int asks = sdk->ConsentAsks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // The opposite value is stored first, and is the default when reading back, so the check
        // passes only if the answer was really written.
        StorageManager::Save(StorageKey::ConsentAgreement, !c.stored);
        sdk->SetConsentAnswer(c.answer);
        const int before = AnalyticsCount(c.event);
        LoadProfile();
        ASSERT_TRUE(PumpUntil([&] { return AnalyticsCount(c.event) > before; }));
        EXPECT_EQ(sdk->ConsentAsks(), ++asks) << "one question per profile load";
        EXPECT_EQ(StorageManager::LoadBool(StorageKey::ConsentAgreement, !c.stored), c.stored);
    }
    sdk->SetConsentError("E7");
    LoadProfile();
    EXPECT_TRUE(PumpUntil([this] { return AnalyticsCount("ads_cnst_err_E7") == 1; }));
    // The None case left false in storage; the default of true would expose a removed key.
    EXPECT_FALSE(StorageManager::LoadBool(StorageKey::ConsentAgreement, true)) << "an error keeps the choice";
}

TEST_F(AdsChainTest, AfterAFreeAdsGameTheHomeSceneShowsAnInterstitialToAPlayerWithoutVipOnly) {
    AddSceneSwitcher();
    StartSignedIn();
    Answer("GET", "stats", 201);
    Answer("GET", "quest/game", 201);
    ASSERT_TRUE(adapter->IsInterstitialReady());

    // The VIP round comes first because it must leave the flag set for the round without VIP to
    // use.
    credit->VipStatusUpdate(true);
    controller->IsShowFreeAds = true;
    switcher->CompleteLoadSceneHandler.Raise(switcher, SceneId::Home);
    EXPECT_EQ(sdk->InterstitialsShown(), 0);
    EXPECT_TRUE(controller->IsShowFreeAds);

    credit->VipStatusUpdate(false);
    switcher->CompleteLoadSceneHandler.Raise(switcher, SceneId::Home);
    EXPECT_EQ(sdk->InterstitialsShown(), 1);
    EXPECT_FALSE(controller->IsShowFreeAds);
    EXPECT_EQ(AnalyticsCount("ads_impression_Mozoo"), 1);
    EXPECT_EQ(AnalyticsCount("ads_monetized_start"), 1);
    // Without a new interstitial ready, the last check would pass for lack of an ad and prove
    // nothing about the flag.
    ASSERT_TRUE(PumpUntil([this] { return adapter->IsInterstitialReady(); })) << "closed and fetched again";

    switcher->CompleteLoadSceneHandler.Raise(switcher, SceneId::Home);
    EXPECT_EQ(sdk->InterstitialsShown(), 1) << "the flag was consumed";
}

} // namespace
