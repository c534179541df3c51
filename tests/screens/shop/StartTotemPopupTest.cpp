/*
 * Exercises the free-chip popup from its opening to the claim, with the fake server giving the
 * reward and the fake ad network giving the ad. The fixture binds the service, starts the totem
 * module and lets a little time pass; a test then loads a reward, opens the popup and taps its
 * accept button. Results are read from the popup's widgets, the analytics counts and the requests
 * the server received. A reward has to be loaded before the popup is opened, because its picture,
 * title and amount come from that reward.
 */
#include "tests/screens/shop/ShopScene.h"

#include "screens/shop/StartTotemPopup.h"

#include "platform/gui/Image.h"
#include "webservice/totem/TotemManager.h"
#include "webservice/totem/TotemService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Testing;
using Com::Ombrix::View::PopupName;
namespace Totem = Com::Ombrix::WebService::Totem;

nlohmann::json Reward(int value, bool special) { return {{"value", value}, {"remainTime", 600}, {"isSpecial", special}}; }

// The free-chip popup over the totem module, whose reward the fake server gives.
class StartTotemPopupTest : public ShopScene {
protected:
    // The service is bound before the module is handed over and the scene begins, so that the
    // module finds it when it starts. The texts exist in a normal and a special wording, which
    // lets a test tell from the label alone which variant was chosen.
    StartTotemPopupTest() {
        Translate({{"START_TOTEM_POPUP_TITLE", "Free chips"},
                   {"START_TOTEM_POPUP_TITLE_SPECIAL", "Special chips"},
                   {"START_TOTEM_POPUP_CONTENT", "Watch for [CHIP] chips"},
                   {"START_TOTEM_POPUP_CONTENT_SPECIAL", "Watch now for [CHIP] chips"}});
        container->Bind<Totem::ITotemService>().AsSingle<Totem::TotemService>();
        Modules({totem});
        Begin();
        Run(0.1);
    }

    // The answer is routed before Initialize asks for it. The handler writes to a local counter,
    // so it is removed before returning; left in place, a later reload would write to a variable
    // that no longer exists.
    void LoadReward(int value, bool special) {
        Answer("GET", "totem", 200, Reward(value, special));
        int loads = 0;
        const auto token = totem->RewardLoaded.Add([&](const void*, const Base::EventArgs&) { ++loads; });
        totem->Initialize();
        EXPECT_TRUE(PumpUntil([&] { return loads == 1; }));
        totem->RewardLoaded.Remove(token);
    }
    void Open() {
        Popups().ShowPopup(PopupName::StartTotem);
        Run(1);
    }
    // The result of the search is dereferenced unchecked, so the path must name an object that
    // exists under the popup's Content.
    Engine::GameObject& Part(const std::string& path) { return *UiDriver::Find(*popupCanvas, "StartTotemPopup/Content/" + path); }
    std::string Text(const std::string& path) { return UiDriver::TextOf(Part(path)).value_or(""); }
    std::string Picture() { return UiDriver::SpriteOf(Part("Icon")); }
    // Gives an empty string when the message popup has no data or is not active, so data left from
    // an earlier showing does not count as a message on screen.
    std::string MessageContent() {
        const auto* data = DataOf(PopupName::Message);
        return data && Popups().IsActive(PopupName::Message) ? data->GetString("content") : std::string();
    }

    // Initialised with the fixture's members, hence already there when the constructor body passes
    // it to Modules.
    std::shared_ptr<Totem::TotemManager> totem = std::make_shared<Totem::TotemManager>();
};

TEST_F(StartTotemPopupTest, TheOfferShowsTheVariantsPictureTitleAndAmountAndFollowsAReload) {
    LoadReward(500, false);
    Open();
    EXPECT_EQ(Picture(), "totem_normal");
    EXPECT_EQ(Text("Title"), "Free chips");
    EXPECT_EQ(Text("Content"), "Watch for 500 chips");
    EXPECT_EQ(AnalyticsCount("totem_open"), 1);
    // The popup is closed so that the special reward is met by a fresh opening; the third load
    // below covers the other path, a reload while it is open.
    Popups().HidePopup(PopupName::StartTotem, true, true);

    LoadReward(800, true);
    Open();
    EXPECT_EQ(Picture(), "totem_special");
    EXPECT_EQ(Text("Title"), "Special chips");
    EXPECT_EQ(Text("Content"), "Watch now for 800 chips");

    LoadReward(900, true);
    EXPECT_EQ(Text("Content"), "Watch now for 900 chips") << "a reload while open updates the amount";
    Translate({{"START_TOTEM_POPUP_TITLE_SPECIAL", "Chips spéciaux"}});
    // The event is raised by hand once the new wording is in place. Only the special title was
    // replaced, so a popup that fell back to the normal variant would show "Free chips" and fail.
    language->ChangeLanguageHandler.Raise(language.get());
    EXPECT_EQ(Text("Title"), "Chips spéciaux") << "a language change keeps the variant's title";
}

TEST_F(StartTotemPopupTest, AcceptingShowsTheAdAndClaimsWithAFreshProofOnlyOnceTheAdHasClosed) {
    LoadReward(500, false);
    // Accepting takes a different path when no ad is ready, so the test waits for one before it
    // opens the popup.
    ASSERT_TRUE(PumpUntil([this] { return adapter->IsInterstitialReady(); }));
    Answer("PUT", "totem/receive", 200, Reward(0, false));
    Open();
    // The ad stays on screen for two seconds.
    sdk->Completions().SetDelay(2);
    ASSERT_TRUE(ui.Tap(Part("AcceptButton")));
    EXPECT_EQ(sdk->InterstitialsShown(), 1);
    EXPECT_EQ(AnalyticsCount("totem_start"), 1);
    Settle();
    EXPECT_TRUE(RequestsTo("PUT", "totem/receive").empty()) << "no claim while the ad is on screen";

    int claimed = 0;
    const auto token = totem->RewardClaimedHandler.Add([&](const void*, const Base::EventArgs&) { ++claimed; });
    // The 2.5 seconds outlast the two-second ad, so the claim can go out during this run; the pump
    // then waits for its reply to be handled.
    Run(2.5);
    ASSERT_TRUE(PumpUntil([&] { return claimed == 1; }));
    totem->RewardClaimedHandler.Remove(token);
    const auto claims = RequestsTo("PUT", "totem/receive");
    ASSERT_EQ(claims.size(), 1u);
    // The claim must carry both proof values in its query, and neither may be empty. The assertion
    // on the iterator comes first because the next line dereferences it.
    for (const char* proof : {"challenge", "hash"}) {
        const auto found = claims[0].query.find(proof);
        ASSERT_NE(found, claims[0].query.end()) << proof;
        EXPECT_FALSE(found->second.empty()) << proof;
    }
    EXPECT_FALSE(Popups().IsActive(PopupName::StartTotem));
}

TEST_F(StartTotemPopupTest, WithoutAReadyAdThePlayerIsToldToRetryAndAnAdIsFetchedForTheNextAccept) {
    LoadReward(500, false);
    ASSERT_TRUE(PumpUntil([this] { return adapter->IsInterstitialReady(); }));
    // The ready ad is used up elsewhere and the network has no other.
    sdk->SetFill(false);
    // Showing the ad directly through the adapter uses it up and counts as one shown interstitial,
    // which is why the count further down is 1 and not 0.
    adapter->ShowInterstitial(nullptr);
    Run(0.5);
    ASSERT_FALSE(adapter->IsInterstitialReady());
    // Fill is back before the accept, so the request for an ad made after the refusal can succeed.
    sdk->SetFill(true);
    Open();
    ASSERT_TRUE(ui.Tap(Part("AcceptButton")));
    // The scene gave no wording for these message keys, and the keys themselves are what the
    // popup's data is expected to hold.
    EXPECT_EQ(MessageContent(), "MESSAGE_POPUP_TOTEM_TRY_AGAIN");
    EXPECT_EQ(DataOf(PopupName::Message)->GetString("title"), "MESSAGE_POPUP_ERROR_TITLE");
    EXPECT_EQ(sdk->InterstitialsShown(), 1) << "only the one used up before";
    EXPECT_EQ(AnalyticsCount("totem_start"), 0);
    EXPECT_TRUE(PumpUntil([this] { return adapter->IsInterstitialReady(); })) << "fetched for the next accept";
    // Outstanding work is run out first, so a claim sent late would still be caught by the check.
    Settle();
    EXPECT_TRUE(RequestsTo("PUT", "totem/receive").empty());
}

} // namespace
