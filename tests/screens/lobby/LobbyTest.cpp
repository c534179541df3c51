#include "tests/screens/lobby/LobbyFixture.h"

#include "screens/lobby/DornvaleBetPanel.h"
#include "screens/lobby/LobbyBadges.h"
#include "screens/lobby/PromotionWidgets.h"
#include "screens/lobby/LobbyBars.h"
#include "screens/lobby/MainMenu.h"

#include "core/ads/AdsAdapter.h"
#include "ui/core/SplashScreen.h"
#include "ui/panel/EnhancedSwipeEvent.h"
#include "ui/picture/PlayerAvatar.h"
#include "ui/popup/PopupManager.h"
#include "ui/text/AnimatedTexts.h"

#include "core/storage/StorageManager.h"
#include "core/utils/DateTimeUtils.h"
#include "platform/engine/Prefab.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/engine/Application.h"
#include "platform/gui/text/RichTextLabel.h"
#include "tests/support/ui/ShownAsWritten.h"
#include "tests/support/ui/UiDriver.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Testing;
using Com::Ombrix::Dornvale::View::Intro::DornvaleIntro;
using Com::Ombrix::View::Intro::DornvaleBetItem;
using Com::Ombrix::View::Intro::DornvaleBetPanel;
using Com::Ombrix::View::Intro::MainMenu;
using nlohmann::json;
using testing::ElementsAre;

class LobbyTest : public LobbyFixture {
protected:
    // The lobby is laid out for the client's full-HD screen.
    LobbyTest() { Engine::Screen::SetResolution(1920, 1080, false); }

    // The lobby and its splash as the home scene builds them, started before the player signs in.
    // Built as prefabs, so that the views' hooks wait for their fields, as in a scene load.
    void BuildHome() {
        Engine::Object::Instantiate(Engine::Prefab("Lobby", [](Engine::Transform*) {
            return Com::Ombrix::Dornvale::View::Intro::BuildLobby()->GetGameObject();
        }));
        Engine::Object::Instantiate(
            Engine::Prefab("Splash", [](Engine::Transform*) { return Com::Ombrix::Dornvale::View::Intro::BuildSplash(); }));
        Frames(1);
    }
    // With `connect`, the game server's connection too, which reloads the friends and the bets: a
    // further home visit.
    void SignIn(bool connect = true) {
        AnswerSignIns();
        StartController();
        ASSERT_TRUE(PumpUntil([this] { return auth->IsLogin(); }));
        ASSERT_TRUE(PumpRetriesUntil([this] { return Idle(); }));
        // The bet load that ended opens the game server's connection; the test's own frames wait for it.
        ASSERT_TRUE(PumpUntil([this] { return gameServer.Logins().size() == 1; }));
        if (connect) {
            ConnectGameServer();
            ASSERT_TRUE(PumpUntil([this] { return Idle() && probe->HasInternet(); }));
        }
        Run(1.5);
    }
    DornvaleBetPanel* Carousel() const { return Lobby()->_mainMenu->_betPanel.Get(); }
    std::vector<int> ShownBets() const {
        std::vector<int> costs;
        for (const auto& card : Carousel()->CurrentBets())
            if (card && card->GetGameObject()->ActiveInHierarchy()) costs.push_back(card->Data->Chip());
        return costs;
    }
    DornvaleBetItem* CardOf(int cost) const {
        for (const auto& card : Carousel()->CurrentBets())
            if (card && card->Data && card->Data->Chip() == cost) return card.Get();
        return nullptr;
    }
    static Com::Ombrix::View::SplashScreen* Splash() {
        Engine::GameObject* object = UiDriver::Find("Splash");
        return object ? object->GetComponent<Com::Ombrix::View::SplashScreen>() : nullptr;
    }
    static std::string TextOf(const Engine::Ref<Engine::Gui::RichTextLabel>& label) {
        return label ? std::string(label->Text()) : std::string();
    }
};

TEST_F(LobbyTest, ANewPlayerBootsIntoTheLobbyPicksAVariantAndABetAndAsksForATable) {
    BuildHome();
    ASSERT_NE(Splash(), nullptr);
    EXPECT_TRUE(Splash()->Canvas->BlocksRaycasts()) << "the splash takes the touches before any load";
    EXPECT_FALSE(Lobby()->_blockCanvas->BlocksRaycasts());
    SignIn();

    EXPECT_FALSE(Splash()->Canvas->BlocksRaycasts()) << "account, shop and avatar have loaded";
    ASSERT_TRUE(Lobby()->IsIntroReady()) << Lobby()->TopbarServiceCount() << Lobby()->BotbarServiceCount()
                                         << Lobby()->MenuServiceCount();
    EXPECT_FALSE(Shown(PopupName::Loading)) << "the gate released the sign-in's loading";
    EXPECT_TRUE(Lobby()->_blockCanvas->BlocksRaycasts());

    auto* top = static_cast<Com::Ombrix::Dornvale::View::Intro::DornvaleTopBar*>(Lobby()->_topbar.Get());
    EXPECT_EQ(TextOf(top->NamePlayer), PlayerName);
    EXPECT_EQ(TextOf(top->ChipLabel->Label), "12500");
    EXPECT_EQ(top->Avatar->AccountId(), AccountId) << "the player's picture is asked for";
    EXPECT_NEAR(top->Root->LocalPosition().y, top->_showPosition->LocalPosition().y, 0.5f) << "the bar slid in";
    EXPECT_TRUE(Lobby()->_botBar->_root->GetGameObject()->ActiveSelf());

    // The stored variant by default is Equalizing: its cheapest three bets.
    EXPECT_THAT(ShownBets(), ElementsAre(100, 500, 1000));
    auto* variants = Lobby()->_mainMenu->_variatnBtn->_variantSelectBox.Get();
    ASSERT_TRUE(ui.Tap(*variants->NextButton->GetGameObject()));
    Run(1.5);
    EXPECT_THAT(ShownBets(), ElementsAre(200)) << "the other variant's bets";
    EXPECT_EQ(Com::Ombrix::Storage::StorageManager::LoadInt(Com::Ombrix::Storage::StorageKey::GameVariant, -1), 0);
    ASSERT_TRUE(ui.Tap(*variants->BackButton->GetGameObject()));
    Run(1.5);
    ASSERT_THAT(ShownBets(), ElementsAre(100, 500, 1000));

    // A swipe to the left shows the next page.
    const Engine::Vector2 from = UiDriver::ScreenCenterOf(*Lobby()->_swipeHandler->GetGameObject());
    ui.DragAlong({from, from - Engine::Vector2{100, 0}, from - Engine::Vector2{200, 0}, from - Engine::Vector2{300, 0},
                  from - Engine::Vector2{400, 0}});
    Run(1.5);
    ASSERT_THAT(ShownBets(), ElementsAre(5000));

    // What the table module sends, read where it leaves for the game server.
    std::vector<std::string> asked;
    table->SetSendRequest([&asked](const std::string& prefix, int command, Platform::Realtime::ParamObjectPtr param) {
        asked.push_back(prefix + "." + std::to_string(command) + " bi=" + std::to_string(param ? param->GetInt("bi") : -1));
        return true;
    });
    DornvaleBetItem* card = CardOf(5000);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(ui.Tap(*card->_playNowButton->GetGameObject()));
    EXPECT_THAT(asked, ElementsAre("t.10 bi=24")) << "the table module asks for a table of the 5000 bet";
}

TEST_F(LobbyTest, TheOwnNameAsTheServerSendsItShowsItsTagsAsWritten) {
    // Eleven characters, within what the bar shows uncut.
    const std::string name = "<size=500>W";
    Answer("GET", "app/account", 200, nlohmann::json{{"id", AccountId}, {"name", name}, {"createTime", 0}});
    BuildHome();
    SignIn(false);
    auto* top = static_cast<Com::Ombrix::Dornvale::View::Intro::DornvaleTopBar*>(Lobby()->_topbar.Get());
    ASSERT_TRUE(top && top->NamePlayer);
    EXPECT_TRUE(ShownAsWritten(*top->NamePlayer, name));
}

TEST_F(LobbyTest, TheLobbyIsDrawnWithItsBarsAndTheBetCards) {
    BuildHome();
    SignIn();
    Run(1);
    const std::string path = ui.Screenshot("lobby");
    EXPECT_FALSE(path.empty());
    auto* top = static_cast<Com::Ombrix::Dornvale::View::Intro::DornvaleTopBar*>(Lobby()->_topbar.Get());
    const auto bar = UiDriver::ScreenRectOf(*top->Root->GetGameObject());
    const Engine::Color barColor = ui.PixelAt(bar.x + 5, bar.y + bar.height / 2);
    EXPECT_GT(barColor.b, barColor.r) << "the top bar's blue is along the top edge";
    const DornvaleBetItem* card = CardOf(500);
    ASSERT_NE(card, nullptr);
    const Engine::Color button = ui.PixelAt(UiDriver::ScreenCenterOf(*card->_playNowButton->GetGameObject()));
    EXPECT_NE(button, ui.PixelAt(5, Engine::Screen::Height() / 2)) << "the card's button stands out of the felt";
    const auto box = UiDriver::ScreenRectOf(*card->GetGameObject());
    const Engine::Color face = ui.PixelAt(static_cast<int>(box.x + box.width / 2), static_cast<int>(box.y + 12));
    EXPECT_LT(face.r + face.g + face.b, 1.5f) << "the card is drawn, not a white block";
    const auto written = UiDriver::ScreenRectOf(*card->_chipText->GetGameObject());
    int gold = 0;
    for (int y = static_cast<int>(written.y); y < static_cast<int>(written.YMax()); ++y)
        for (int x = static_cast<int>(written.x); x < static_cast<int>(written.XMax()); ++x) {
            const Engine::Color c = ui.PixelAt(x, y);
            gold += c.r > 0.7f && c.g > 0.55f && c.b < 0.5f ? 1 : 0;
        }
    EXPECT_GT(gold, 50) << "its cost is written on it in gold";
    const auto texts = UiDriver::VisibleTexts(*Lobby()->GetGameObject());
    EXPECT_NE(std::find(texts.begin(), texts.end(), std::string(PlayerName)), texts.end());
    EXPECT_TRUE(ui.Tap(*card->_playNowButton->GetGameObject())) << "a tap at the button's centre is the button's";
}

TEST_F(LobbyTest, TheHomeOpensAtTheThirdReportOfEachGroupRepeatsIncludedAndStaysOpen) {
    BuildHome();
    const Com::Ombrix::WebService::Avatar::AvatarAccountLoadedArgs picture("me.png");
    struct Report {
        const char* name;
        std::function<void()> raise;
        bool open;
    };
    // One module's repeats fill a group although another of the group never reports.
    const std::vector<Report> reports{
        {"profile", [&] { account->LoadProfileHandler.Raise(account.get()); }, false},
        {"profile again", [&] { account->LoadProfileHandler.Raise(account.get()); }, false},
        {"profile a third time", [&] { account->LoadProfileHandler.Raise(account.get()); }, false},
        {"friends", [&] { friends->FriendLoadedHandler.Raise(friends.get()); }, false},
        {"friends again", [&] { friends->FriendLoadedHandler.Raise(friends.get()); }, false},
        {"avatar", [&] { avatar->AvatarLoadedHandler.Raise(avatar.get(), picture); }, false},
        {"bets", [&] { catalogue->BetsLoadedHandler.Raise(catalogue.get()); }, false},
        {"timed reward", [&] { totem->RewardLoaded.Raise(totem.get()); }, false},
        {"configuration", [&] { application->ConfigLoadedHandler.Raise(application.get()); }, true},
    };
    for (const Report& report : reports) {
        report.raise();
        EXPECT_EQ(Lobby()->IsIntroReady(), report.open) << report.name;
        EXPECT_EQ(Lobby()->_botBar->_root->GetGameObject()->ActiveSelf(), report.open) << report.name;
    }
    EXPECT_EQ(Lobby()->TopbarServiceCount(), 3);
    EXPECT_EQ(Lobby()->BotbarServiceCount(), 3);
    EXPECT_EQ(Lobby()->MenuServiceCount(), 3);

    // A later report of a module that had not reported yet shows the bar again.
    Lobby()->_botBar->Hide(true);
    Run(0.5);
    ASSERT_FALSE(Lobby()->_botBar->_root->GetGameObject()->ActiveSelf());
    piggyBank->PiggyBankLoadedHandler.Raise(piggyBank.get());
    EXPECT_TRUE(Lobby()->_botBar->_root->GetGameObject()->ActiveSelf()) << "the open gate shows the home again";
    EXPECT_EQ(Lobby()->TopbarServiceCount(), 4);

    // The home scene loaded again brings a second lobby, which removes itself; the counts stay.
    DornvaleIntro* first = Lobby();
    Engine::Object::Instantiate(Engine::Prefab("Lobby", [](Engine::Transform*) {
        return Com::Ombrix::Dornvale::View::Intro::BuildLobby()->GetGameObject();
    }));
    Frames(2);
    EXPECT_EQ(Lobby(), first);
    EXPECT_TRUE(Lobby()->IsIntroReady());
    EXPECT_EQ(Lobby()->TopbarServiceCount(), 4);
    EXPECT_EQ(Com::Ombrix::Presenters::PopupShowHelper::Instance().CurrentQueueId(), -1)
        << "without a popup order no visit uses up a group";
}

// The variants' titles are the service's: a locale the service has taken has the lobby ask for them
// again, and the spinner shows them in the new language.
TEST_F(LobbyTest, AChosenLocaleRetitlesTheVariantsAsTheServiceNowNamesThem) {
    BuildHome();
    SignIn();
    auto* variants = Lobby()->_mainMenu->_variatnBtn->_variantSelectBox.Get();
    const auto shownTitles = [variants] {
        std::vector<std::string> titles;
        for (const auto& item : variants->Items())
            if (item && item->RichLabel && !item->RichLabel->Text().empty()) titles.emplace_back(item->RichLabel->Text());
        std::sort(titles.begin(), titles.end());
        titles.erase(std::unique(titles.begin(), titles.end()), titles.end());
        return titles;
    };
    ASSERT_THAT(shownTitles(), testing::UnorderedElementsAre("Basic", "Equalizing"));

    Answer("PUT", "account/locale", 200);
    Answer("GET", "game/setting/variant", 200,
           json::array({json{{"id", 0}, {"title", "Classique"}, {"name", "basic"}},
                        json{{"id", 2}, {"title", "Égalisation"}, {"name", "equalizing"}}}));
    account->UpdateLocale("fr_FR");
    EXPECT_TRUE(PumpUntil([&] { return shownTitles() == std::vector<std::string>{"Classique", "Égalisation"}; }))
        << testing::PrintToString(shownTitles());
}

// The badge on the top bar's way into the shop counts the shop offers the player has not opened.
TEST_F(LobbyTest, TheShopEntryCountsUnseenShopOffersAndHidesAtNone) {
    nlohmann::json offers = nlohmann::json::array();
    for (int id = 1; id <= 10; ++id) {
        nlohmann::json offer = Offer(id, "Shop");
        offer["displayType"] = 0;
        offers.push_back(offer);
    }
    offers.push_back(Offer(50, "HomePage"));
    Answer("GET", "promotion", 200, offers);
    BuildHome();
    SignIn(false);
    auto* top = static_cast<Com::Ombrix::Dornvale::View::Intro::DornvaleTopBar*>(Lobby()->_topbar.Get());
    Engine::GameObject* badge = UiDriver::Find(*top->BuyChipButton->GetGameObject(), "PromotionCounter");
    ASSERT_NE(badge, nullptr);
    // What the badge shows; empty while it is off.
    const auto shown = [badge] {
        if (!UiDriver::IsShown(*badge)) return std::string();
        return UiDriver::TextOf(*badge->GetTransform()->Find("Count")->GetGameObject()).value_or("");
    };
    EXPECT_EQ(shown(), "9+") << "ten shop offers; the home-page offer is not the shop's";
    struct Seen {
        int id;
        const char* shown;
    };
    // The shop marks an offer seen as the player opens it; a second time changes nothing.
    for (const Seen seen : {Seen{1, "9"}, Seen{1, "9"}, Seen{2, "8"}, Seen{50, "8"}}) {
        promotion->SeenShopPromotion(seen.id);
        EXPECT_EQ(shown(), seen.shown) << seen.id;
    }
    for (int id = 3; id <= 10; ++id) promotion->SeenShopPromotion(id);
    EXPECT_EQ(shown(), "") << "none left unseen hides the badge";
    EXPECT_FALSE(badge->ActiveSelf());
}

TEST_F(LobbyTest, OfferCountdownsAndBadgeCountsReadAsTheLobbyWritesThem) {
    Translate({{"SHOP_POPUP_DAY_LEFT", "[DAYS] d [HOURS] h"}});
    using Com::Ombrix::View::Intro::PromotionTimeString;
    struct Case {
        double seconds;
        const char* shown;
    };
    for (const Case& c : {Case{86400 + 3600 + 60, "1 d 1 h"}, Case{86399, "23:59:59"}, Case{0, "00:00:00"},
                          Case{-5, "00:00:00"}, Case{3 * 86400 + 23 * 3600, "3 d 23 h"}})
        EXPECT_EQ(PromotionTimeString(Com::Ombrix::Utils::DateTimeUtils::GetTimeSpan(c.seconds)), c.shown) << c.seconds;
    EXPECT_EQ(Com::Ombrix::View::BadgeText(9), "9");
    EXPECT_EQ(Com::Ombrix::View::BadgeText(10), "9+");
}

struct PopupOrderCase {
    const char* name;
    const char* order;
    // What opens on each home visit, in order.
    std::vector<std::vector<std::string>> visits;
};

// The server's popup order, one group per home visit, with a home-page offer, a timed reward and
// an interstitial ready, so that both screens are available.
class HomeOffersTest : public LobbyTest {
protected:
    class ReadyAds final : public Com::Ombrix::Ads::AdsAdapter {
    public:
        bool IsInterstitialReady() override { return true; }
        bool IsRewardedVideoReady() override { return false; }
    };

    HomeOffersTest() {
        auto* object = Engine::GameObject::Create("Ads");
        Engine::Object::DontDestroyOnLoad(object);
        GlobalManager::SetAds(object->AddComponent<ReadyAds>());
        for (const PopupName name : {PopupName::Promotion, PopupName::StartTotem}) {
            TestPopup* popup = AddPopup(name);
            popup->HasShadow = false;
            Popups().AddPopup(popup);
        }
        Answer("GET", "promotion", 200, nlohmann::json::array({Offer(7, "HomePage")}));
        Answer("GET", "totem", 200, nlohmann::json{{"value", 500}, {"remainTime", 600}});
    }
    ~HomeOffersTest() override { GlobalManager::SetAds({}); }

    // What opens by itself, one after the other as each is closed, until nothing more comes.
    std::vector<std::string> Opened() {
        std::vector<std::string> opened;
        for (;;) {
            Run(3.5);
            PopupName open = PopupName::None;
            for (const PopupName name : {PopupName::Promotion, PopupName::StartTotem})
                if (Shown(name)) open = name;
            if (open == PopupName::None) return opened;
            opened.emplace_back(Com::Ombrix::View::ToString(open));
            Popups().HidePopup(open, true, true);
        }
    }
    // A later report of one of the lobby's loads: the next home visit.
    void Visit() { friends->FriendLoadedHandler.Raise(friends.get()); }
    std::vector<std::string> ShownPopups() {
        std::vector<std::string> names;
        for (const PopupName name : Popups().ActivePopups()) names.emplace_back(Com::Ombrix::View::ToString(name));
        return names;
    }
};

class PopupOrderTest : public HomeOffersTest, public testing::WithParamInterface<PopupOrderCase> {};

TEST_P(PopupOrderTest, EachHomeVisitOpensTheAvailableScreensOfTheNextGroupInOrder) {
    BuildHome();
    SignIn(false);
    ASSERT_TRUE(Lobby()->IsIntroReady());
    EXPECT_EQ(Com::Ombrix::Presenters::PopupShowHelper::Instance().CurrentQueueId(), -1)
        << "visits without an order use up no group";
    EXPECT_TRUE(Opened().empty());

    // The configuration loads again with an order: itself a report of the lobby's, so the first visit.
    AnswerNewPlayer(GetParam().order);
    application->LoadConfig();
    ASSERT_TRUE(PumpUntil([this] { return Idle(); }));
    const auto& visits = GetParam().visits;
    for (std::size_t visit = 0; visit < visits.size(); ++visit) {
        if (visit > 0) Visit();
        EXPECT_EQ(Opened(), visits[visit]) << "visit " << visit + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, PopupOrderTest,
    testing::Values(PopupOrderCase{"BothThenTheTotem", "2-3;3", {{"Promotion", "StartTotem"}, {"StartTotem"}, {}}},
                    PopupOrderCase{"AnEmptyFirstGroup", ";2", {{}, {"Promotion"}, {}}},
                    PopupOrderCase{"AnUnknownScreenSkipped", "5-2", {{"Promotion"}, {}}}),
    [](const testing::TestParamInfo<PopupOrderCase>& param) { return std::string(param.param.name); });

struct TutorialCase {
    const char* name;
    // The reply to the player's online time.
    int status;
    const char* body;
    // What opens before the offers, each closed in turn.
    std::vector<PopupName> first;
};

class NewPlayerTutorialTest : public HomeOffersTest, public testing::WithParamInterface<TutorialCase> {};

// The tutorial a new player gets, or one whose online time could not be read, opens first; the
// home offers wait behind it and open in the server's order once it is closed.
TEST_P(NewPlayerTutorialTest, TheHomeOffersFollowOnceTheTutorialIsClosed) {
    server.Route("GET", "/v1/stats/account", FakeRestServer::Reply{GetParam().status, GetParam().body});
    BuildHome();
    SignIn(false);
    AnswerNewPlayer("2-3");
    application->LoadConfig();
    ASSERT_TRUE(PumpRetriesUntil([this] { return Idle(); }));
    for (const PopupName first : GetParam().first) {
        Run(3.5);
        ASSERT_THAT(ShownPopups(), ElementsAre(Com::Ombrix::View::ToString(first)));
        Popups().HidePopup(first, true, true);
    }
    EXPECT_THAT(Opened(), ElementsAre("Promotion", "StartTotem"));
}

INSTANTIATE_TEST_SUITE_P(
    OnlineTimes, NewPlayerTutorialTest,
    testing::Values(TutorialCase{"NoTimeYet", 200, R"({"code":200,"data":{"onlineTime":0}})", {PopupName::Tutorial}},
                    TutorialCase{"NothingFound", 200, R"({"code":404})", {PopupName::Tutorial}},
                    TutorialCase{"Refused", 404, "", {PopupName::Message, PopupName::Tutorial}}),
    [](const testing::TestParamInfo<TutorialCase>& param) { return std::string(param.param.name); });

} // namespace
