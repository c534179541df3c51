/*
 * Tests the league popups against answers from a fake server, and the grouping of ranks and the
 * countdown text as plain functions. The fixture's constructor binds the services, creates the
 * popups from their prefabs, sets default answers and loads the player's profile. A test replaces
 * the answers it cares about, starts the loading in the managers, waits with PumpUntil and then
 * opens a popup. The tab to open travels through the stored LeagueTab value, which the popup also
 * writes, so the tests use it both as input and as result.
 */
#include "tests/screens/shop/ShopScene.h"
#include "tests/support/ui/ShownAsWritten.h"

#include "screens/competition/CompetitionPrefabs.h"
#include "screens/competition/LeagueViews.h"

#include "webservice/account/AccountManager.h"
#include "webservice/account/AccountService.h"
#include "webservice/league/LeagueManager.h"
#include "webservice/league/LeagueService.h"
#include "webservice/league/item/ItemManager.h"
#include "webservice/league/item/ItemService.h"
#include "webservice/meta/avatar/AvatarManager.h"

#include "core/storage/StorageManager.h"
#include "platform/engine/Application.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/controls/ScrollRect.h"
#include "platform/gui/text/RichTextLabel.h"
#include "ui/widgets/MessageCount.h"

#include <gtest/gtest.h>

namespace {

using namespace Testing;
using Com::Ombrix::View::PopupName;
using Com::Ombrix::View::Popup::League::LeaderboardList;
using Com::Ombrix::View::Popup::League::LeagueCountdown;
using Com::Ombrix::WebService::League::LeaguePlayerRank;
using Com::Ombrix::WebService::League::LeagueReward;
using json = nlohmann::json;

// The profile answer and the player at place 57 share this account id, and that match is what
// marks the own row in the ranking.
constexpr int Self = 42;

// Place 57 gets the own id, the others 1000 plus their place, so no two ids collide. The value
// falls as the place rises, from 4999 at place 1 to 4880 at place 120, in keeping with the ranking
// order.
json Player(int position) {
    const int id = position == 57 ? Self : 1000 + position;
    return json{{"accountId", id}, {"value", 5000 - position}, {"position", position}, {"name", "Player " + std::to_string(position)}};
}
// The position is the first place that the band covers; the band reaches to the place before the
// next one starts.
json Band(int position, int ruby, int star, int tier) {
    return json{{"position", position}, {"rubyReward", ruby}, {"starReward", star}, {"tierReward", tier}};
}

// The league popups over the real league and account modules against the fake REST server.
class LeaguePopupTest : public ShopScene {
protected:
    LeaguePopupTest() {
        // The bracketed words are placeholders that the views fill in, so the tests can check the
        // number along with the text, as in "Place 3".
        Translate({{"LEAGUE_LAST_RANK", "Place [RANK]"}, {"LEAGUE_LAST_RUBY_REWARD", "[RUBY] rubies"},
                   {"LEAGUE_REQUIRED_GAME", "Play [GAME] more games"}, {"ARENA_POPUP_DAY", "d"}, {"ARENA_POPUP_HOUR", "h"},
                   {"TH_RANKING", "th"}});
        Engine::GameObject::Create("TimerManagerX")->AddComponent<Com::Ombrix::Helper::TimerManagerX>();
        namespace WS = Com::Ombrix::WebService;
        container->Bind<WS::League::ILeagueService>().AsSingle<WS::League::LeagueService>();
        container->Bind<WS::Account::IAccountService>().AsSingle<WS::Account::AccountService>();
        container->Bind<WS::Credit::ICreditService>().AsSingle<WS::Credit::CreditService>();
        // The league's shop module is not in the product's list: registered here only.
        container->Bind<WS::Item::IItemService>().AsSingle<WS::Item::ItemService>();
        Modules({account, league, credit, items, avatar});
        AddPopup(PopupName::SelectAvatar)->HasShadow = false;
        // Registration comes first, because the loop below fetches the prefabs by name.
        Com::Ombrix::View::Popup::RegisterCompetitionPrefabs();
        // All the competition popups are created, as the popup manager may be asked for any of
        // them; references are kept just to the two that the tests look into.
        for (const std::string& name : Com::Ombrix::View::Popup::CompetitionPopupPrefabs()) {
            Engine::GameObject* object = Engine::Object::Instantiate(Engine::Prefabs::Get(name), popupCanvas->GetTransform());
            if (name == "LeaguePopup") leaguePopup = object;
            if (name == "LeagueRewardPopup") rewardPopup = object;
        }
        Answer("GET", "app/account", 200, json{{"id", Self}, {"name", "Me"}, {"createTime", 1700000000000LL}});
        // Tiers 1 and 3 with a gap between them, which shows whether the ladder goes by tier
        // number or by place in the list.
        Answer("GET", "league/reward/stats", 200,
               json::array({json{{"tier", 1}, {"min", 10}, {"max", 50}, {"image", "t1.png"}},
                            json{{"tier", 3}, {"min", 100}, {"max", 300}, {"image", "t3.png"}}}));
        // Three bands: places 1 to 10, 11 to 50, and 51 onwards.
        Answer("GET", "league/reward/all", 200, json::array({Band(1, 300, 3, 3), Band(11, 100, 2, 2), Band(51, 30, 1, 1)}));
        Answer("GET", "league/account/game", 200, 4);
        // A division of 120 players, answered page by page at the offset asked.
        server.Route("GET", "/v1/league/account/rank/division", [](const FakeRestServer::Request& request) {
            // The request must carry both offset and limit, since the results of the two searches
            // are used directly.
            const int offset = std::stoi(request.query.find("offset")->second);
            const int limit = std::stoi(request.query.find("limit")->second);
            json list = json::array();
            // The end is cut at 120. Offset 100 with limit 50 gives min(150, 120) = 120, so the
            // last page holds the 20 players 101 to 120. An offset of 120 gives an empty list
            // while the total stays 120.
            for (int i = offset; i < std::min(offset + limit, 120); ++i) list.push_back(Player(i + 1));
            return FakeRestServer::Envelope(200, json{{"total", 120}, {"offset", offset}, {"list", list}});
        });
        Begin();
        // The profile is loaded before any test runs, so the own account id is known when a
        // ranking is shown.
        account->LoadProfile();
        EXPECT_TRUE(PumpUntil([this] { return account->Profile() != nullptr; }));
    }

    // Returns null for an unknown path. Text and Shown below handle that case; other callers
    // dereference the result and need a path that exists.
    Engine::GameObject* Find(const std::string& path) { return UiDriver::Find(*leaguePopup, "Content/" + path); }
    // Keeps two failures apart in the test output: "no" and the path when the object is missing,
    // "?" when it is there without a text.
    std::string Text(const std::string& path) {
        Engine::GameObject* found = Find(path);
        return found ? UiDriver::TextOf(*found).value_or("?") : "no " + path;
    }
    bool Shown(const std::string& path) {
        Engine::GameObject* found = Find(path);
        return found && UiDriver::IsShown(*found);
    }
    // The same two questions for an object outside the popup's fixed paths, such as a card or row
    // that was created from a list.
    static std::string TextIn(Engine::GameObject& root, const std::string& path) {
        Engine::GameObject* found = UiDriver::Find(root, path);
        return found ? UiDriver::TextOf(*found).value_or("?") : "no " + path;
    }
    static bool ShownIn(Engine::GameObject& root, const std::string& path) {
        Engine::GameObject* found = UiDriver::Find(root, path);
        return found && UiDriver::IsShown(*found);
    }
    // The object must have a RectTransform, because the cast is not checked.
    static Engine::Vector2 RectSize(Engine::GameObject& object) {
        return static_cast<Engine::Gui::RectTransform*>(object.GetTransform())->GetRect().Size();
    }
    // The tab is stored before the popup is shown, as the popup picks its first tab from there. In
    // these tests 0 is the description, 1 the tier ladder, 2 the ranking and 3 the shop.
    void OpenOnTab(int tab) {
        Com::Ombrix::Storage::StorageManager::Save(Com::Ombrix::Storage::StorageKey::LeagueTab, tab);
        Popups().ShowPopup(PopupName::League);
        Run(1);
    }
    // The ranking's rows as shown, top down: "band <ruby>" or the player's rank text.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        Engine::Transform* content = Find("LeaderboardTab/Scroll/Content")->GetTransform();
        // Bands and players are children of the same content object, in display order. The
        // object's name tells them apart, and it decides which label is read.
        for (std::size_t i = 0; i < content->ChildCount(); ++i) {
            Engine::GameObject& row = *content->GetChild(i)->GetGameObject();
            if (row.Name() == "RewardItem") rows.push_back("band " + UiDriver::TextOf(*UiDriver::Find(row, "Ruby")).value_or("?"));
            else rows.push_back(UiDriver::TextOf(*UiDriver::Find(row, "Rank")).value_or("?"));
        }
        return rows;
    }

    std::shared_ptr<Com::Ombrix::WebService::Account::AccountManager> account =
        std::make_shared<Com::Ombrix::WebService::Account::AccountManager>();
    std::shared_ptr<Com::Ombrix::WebService::League::LeagueManager> league =
        std::make_shared<Com::Ombrix::WebService::League::LeagueManager>();
    std::shared_ptr<Com::Ombrix::WebService::Item::ItemManager> items =
        std::make_shared<Com::Ombrix::WebService::Item::ItemManager>();
    std::shared_ptr<Com::Ombrix::WebService::Avatar::AvatarManager> avatar =
        std::make_shared<Com::Ombrix::WebService::Avatar::AvatarManager>();
    Engine::Ref<Engine::GameObject> leaguePopup;
    Engine::Ref<Engine::GameObject> rewardPopup;
};

TEST_F(LeaguePopupTest, TheDivisionStandsUnderItsRewardBandsWithTheOwnRowCentred) {
    // A screen the popup fits on, for the picture at the end.
    Engine::Screen::SetResolution(1280, 720, false);
    // The two containers follow the new resolution by hand, so the popup is laid out for 1280 x
    // 720 like the screen itself.
    for (Engine::GameObject* box : {screen, holder})
        static_cast<Engine::Gui::RectTransform*>(box->GetTransform())->SetSizeDelta({1280, 720});
    // The medals are loaded before the popup opens, so they are at hand when the rows are built.
    league->LoadTiers();
    ASSERT_TRUE(PumpUntil([this] { return !league->Medals().empty(); }));
    OpenOnTab(2);
    ASSERT_TRUE(Shown("LeaderboardTab"));
    // The request for the bands is only the sign that loading has begun; Settle and the short run
    // after it let the remaining answers arrive and the list scroll into place.
    ASSERT_TRUE(PumpUntil([this] { return !RequestsTo("GET", "league/reward/all").empty(); }));
    Settle();
    Run(0.2);
    // Every page was asked for, each at the offset the last one ended.
    std::vector<int> offsets;
    for (const auto& request : RequestsTo("GET", "league/account/rank/division"))
        offsets.push_back(std::stoi(request.query.find("offset")->second));
    // Fifty players a page: 0 to 49, 50 to 99, then the last 20 from 100. A fourth request would
    // mean that the total is not respected.
    EXPECT_EQ(offsets, (std::vector<int>{0, 50, 100}));

    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 123u) << "120 players under three bands";
    // Each band pushes the players below it down by one row. Places 1 to 10 stand at their own
    // number, places 11 to 50 one further and places from 51 two further: place 11 is row 12,
    // place 57 row 59 and place 120 row 122.
    EXPECT_EQ(rows[0], "band 300");
    EXPECT_EQ(rows[1], "1ST");
    EXPECT_EQ(rows[10], "10th");
    EXPECT_EQ(rows[11], "band 100");
    EXPECT_EQ(rows[12], "11th");
    EXPECT_EQ(rows[52], "band 30");
    EXPECT_EQ(rows[122], "120th");

    // The own row, at place 57, highlighted and brought to the middle of the view.
    Engine::GameObject* self = Find("LeaderboardTab/Scroll/Content")->GetTransform()->GetChild(59)->GetGameObject();
    EXPECT_EQ(UiDriver::TextOf(*UiDriver::Find(*self, "Rank")), "57th");
    auto* background = UiDriver::Find(*self, "Background")->GetComponent<Engine::Gui::Image>();
    EXPECT_TRUE(background->GetGameObject()->ActiveSelf());
    EXPECT_EQ(background->Color(), (Engine::Color{1, 0.85f, 0.35f, 1}));
    const Engine::Gui::Rect view = UiDriver::ScreenRectOf(*Find("LeaderboardTab/Scroll"));
    const Engine::Vector2 centre = UiDriver::ScreenCenterOf(*self);
    EXPECT_NEAR(centre.y, view.y + view.height / 2, 60) << "centred within a row or so";
    EXPECT_EQ(AnalyticsCount("league_open"), 1);
    EXPECT_EQ(Com::Ombrix::Storage::StorageManager::LoadInt(Com::Ombrix::Storage::StorageKey::LeagueTab, 0), 2);

    EXPECT_FALSE(ui.Screenshot("league-ranking").empty());
    // A point far left of the row's centre and off its middle line, away from the texts. The
    // limits bracket the highlight colour of 1, 0.85 and 0.35 without asking for an exact match.
    const Engine::Color own = ui.PixelAt(centre + Engine::Vector2{-320, 18});
    EXPECT_GT(own.r, 0.9f);
    EXPECT_GT(own.g, 0.7f);
    EXPECT_LT(own.b, 0.5f);
    const Engine::Color profile = ui.PixelAt(UiDriver::ScreenCenterOf(*UiDriver::Find(*self, "ProfileButton")));
    EXPECT_GT(profile.b, 0.7f);
    EXPECT_LT(profile.r, 0.4f);
}

TEST_F(LeaguePopupTest, ARankedPlayersNameShowsItsTagsAsWritten) {
    // Rows cut names past ten characters.
    server.Route("GET", "/v1/league/account/rank/division", [](const FakeRestServer::Request&) {
        json list = json::array();
        for (std::size_t i = 0; i < std::size(ShortTaggedNames); ++i) {
            json player = Player(static_cast<int>(i) + 1);
            player["name"] = ShortTaggedNames[i];
            list.push_back(player);
        }
        return FakeRestServer::Envelope(200, json{{"total", list.size()}, {"offset", 0}, {"list", list}});
    });
    OpenOnTab(2);
    ASSERT_TRUE(PumpUntil([this] { return !RequestsTo("GET", "league/reward/all").empty(); }));
    Settle();
    Run(0.2);
    std::vector<std::string> checked;
    Engine::Transform* content = Find("LeaderboardTab/Scroll/Content")->GetTransform();
    for (std::size_t i = 0; i < content->ChildCount(); ++i) {
        Engine::GameObject& row = *content->GetChild(i)->GetGameObject();
        if (row.Name() == "RewardItem") continue;
        // Stops before the lookup below would run past the end of the array if more players than
        // names were shown.
        ASSERT_LT(checked.size(), std::size(ShortTaggedNames));
        const auto* label = UiDriver::Find(row, "Name")->GetComponent<Engine::Gui::RichTextLabel>();
        // The names are handed out in ranking order, so the number of rows checked so far is also
        // the index of the next name.
        const std::string& name = ShortTaggedNames[checked.size()];
        EXPECT_TRUE(ShownAsWritten(*label, name)) << name;
        checked.push_back(name);
    }
    // Catches the opposite case: with too few rows, or none, the loop alone would pass.
    EXPECT_EQ(checked.size(), std::size(ShortTaggedNames));
}

TEST(LeagueBandsTest, EachBandHoldingPlayersHeadsThemAndEmptyBandsAreLeftOut) {
    // Just the fields that the constructors are given here. A band's ruby reward repeats its
    // position, as the grouping is judged by positions alone.
    const auto rank = [](int position) { return LeaguePlayerRank(json{{"accountId", position}, {"value", 1}, {"position", position}}); };
    const auto band = [](int position) { return LeagueReward(json{{"position", position}, {"rubyReward", position}, {"starReward", 1}, {"tierReward", 1}}); };
    struct Case {
        // The starting places of the bands and the places of the players, both ascending. The
        // expected text writes a band as B and its position, a player as the bare place.
        std::vector<int> bands, places;
        std::string expected;
    };
    // In the second case the bands start at 1, 4 and 11 and the players stand at 1, 2 and 12.
    // Nobody is in places 4 to 10, so band 4 is left out and the result is B1 1 2 B11 12. Without
    // any band the result is empty, even though there are players.
    for (const Case& c : {Case{{1, 4, 11}, {1, 2, 3, 4, 5, 10, 11, 12}, "B1 1 2 3 B4 4 5 10 B11 11 12"},
                          Case{{1, 4, 11}, {1, 2, 12}, "B1 1 2 B11 12"}, Case{{1}, {1, 7, 30}, "B1 1 7 30"},
                          Case{{5, 10}, {1, 2, 7}, "B10 1 2 7"}, Case{{}, {1, 2}, ""}}) {
        std::vector<LeaguePlayerRank> division;
        for (int place : c.places) division.push_back(rank(place));
        std::vector<LeagueReward> bands;
        for (int position : c.bands) bands.push_back(band(position));
        std::string shown;
        // An item holds either a band or a player. If it is not a band, std::get takes it as a
        // player and would throw for anything else.
        for (const auto& item : LeaderboardList::Group(division, bands)) {
            if (!shown.empty()) shown += ' ';
            if (const auto* b = std::get_if<LeagueReward>(&item)) shown += "B" + std::to_string(b->Position);
            else shown += std::to_string(std::get<LeaguePlayerRank>(item).Position);
        }
        EXPECT_EQ(shown, c.expected);
    }
    // Bands that have not been loaded give the same empty result as an empty list of bands.
    EXPECT_TRUE(LeaderboardList::Group({rank(1)}, std::nullopt).empty());
}

TEST_F(LeaguePopupTest, TheTierLadderShowsEachTierWithAMedal) {
    league->LoadTiers();
    ASSERT_TRUE(PumpUntil([this] { return league->Medals().size() == 2; }));
    OpenOnTab(1);
    ASSERT_TRUE(Shown("TierLadderTab"));
    // The steps are numbered by place in the list and not by tier: tier 1 fills Tier0 and tier 3
    // fills Tier1. Tier2 has no medal behind it and stays hidden.
    EXPECT_TRUE(Shown("TierLadderTab/Tier0"));
    EXPECT_TRUE(Shown("TierLadderTab/Tier1"));
    EXPECT_FALSE(Shown("TierLadderTab/Tier2"));
    EXPECT_EQ(Text("TierLadderTab/Tier0/TierReward/Reward"), "10 - 50");
    EXPECT_EQ(Text("TierLadderTab/Tier1/TierReward/Reward"), "100 - 300");
}

TEST_F(LeaguePopupTest, WithoutADivisionTheGamesStillNeededAreShown) {
    server.Route("GET", "/v1/league/account/rank/division", FakeRestServer::Envelope(404));
    OpenOnTab(2);
    // Waits for the notice itself, because the number of games comes from a request of its own
    // after the division has been refused.
    ASSERT_TRUE(PumpUntil([this] { return Shown("LeaderboardTab/RequiredGame"); }));
    EXPECT_EQ(Text("LeaderboardTab/RequiredGame/Label"), "Play 4 more games");
    EXPECT_EQ(Find("LeaderboardTab/Scroll/Content")->GetTransform()->ChildCount(), 0u);
}

TEST_F(LeaguePopupTest, WithoutAnAvatarTheShopTabSendsThePlayerToTheAvatarChoice) {
    // The fixture sets no avatar, so the stored shop tab cannot be opened. The popup falls back to
    // tab 0 and stores that as well.
    OpenOnTab(3);
    EXPECT_TRUE(Shown("DescriptionTab")) << "a stored shop tab opens on the first one";
    EXPECT_EQ(Com::Ombrix::Storage::StorageManager::LoadInt(Com::Ombrix::Storage::StorageKey::LeagueTab, -1), 0);
    // The ranking is opened first so that the return from the shop tab leads to a tab other than
    // the default one.
    ASSERT_TRUE(ui.Tap(*Find("Tabs/RankingTab")));
    Run(1);
    ASSERT_TRUE(ui.Tap(*Find("Tabs/ShopTab")));
    Run(1);
    // The tab is told, the stored one comes back and is told again. (Opening the avatar choice from
    // inside the tap lets the popup manager's input check deliver that tap a second time, so the
    // pair may come twice.)
    EXPECT_GE(AnalyticsCount("league_select_tab_shop"), 1);
    // One report comes from the tap above and one more from each return out of the shop tab. If
    // the shop tap is delivered twice, the ranking is counted 1 + 2 = 3 times, and the check holds
    // either way.
    EXPECT_EQ(AnalyticsCount("league_select_tab_ranking"), 1 + AnalyticsCount("league_select_tab_shop"));
    EXPECT_TRUE(Shown("LeaderboardTab"));
    EXPECT_FALSE(Shown("ShopTab"));
    EXPECT_TRUE(Popups().IsActive(PopupName::SelectAvatar));
    // The shop tab must not stay stored, or the next opening would start from it.
    EXPECT_EQ(Com::Ombrix::Storage::StorageManager::LoadInt(Com::Ombrix::Storage::StorageKey::LeagueTab, -1), 2);
}

TEST_F(LeaguePopupTest, ShopCardsAreBoughtForRubiesAfterAConfirmation) {
    // With an avatar set, the shop tab opens instead of sending the player to the avatar choice.
    avatar->SetAvatar("me.png", true);
    Answer("GET", "ruby", 200, json{{"ruby", 500}});
    Answer("GET", "item/time", 200, json{{"remainTime", 3700}});
    const auto item = [](int id, int ruby, bool bought) {
        return json{{"id", id}, {"title", "Item " + std::to_string(id)}, {"description", ""}, {"image", ""},
                    {"ruby", ruby}, {"hasBought", bought}};
    };
    // One card for each look with 500 rubies at hand: priced at exactly 500, too dear at 800, and
    // already bought.
    Answer("GET", "item", 200, json::array({item(1, 500, false), item(2, 800, false), item(3, 100, true)}));
    credit->LoadRuby();
    items->Initialize();
    // Rubies, items and remaining time arrive through separate requests, and the cards depend on
    // more than one of them.
    ASSERT_TRUE(PumpUntil([this] { return credit->Ruby() == 500 && items->Items() && items->RemainTime() > 0; }));
    OpenOnTab(3);
    ASSERT_TRUE(Shown("ShopTab"));
    // Adds one to the index to step over the spacer, so card 0 is child 1. The child is looked up
    // at each call, which keeps the helper valid if the cards are rebuilt after a purchase.
    const auto card = [this](int index) -> Engine::GameObject& {
        return *Find("ShopTab/Items/Scroll/Content")->GetTransform()->GetChild(static_cast<std::size_t>(index + 1))->GetGameObject();
    };
    // The spacer before the cards comes first; the cards follow in list order.
    ASSERT_EQ(TextIn(card(0), "Name"), "Item 1");
    EXPECT_EQ(RectSize(card(0)).y, 300);
    EXPECT_EQ(RectSize(card(0)).x, 200) << "a card is two thirds as wide as its area is high";
    EXPECT_TRUE(ShownIn(card(0), "BuyButton")) << "exactly enough rubies";
    EXPECT_FALSE(ShownIn(card(1), "BuyButton"));
    EXPECT_TRUE(ShownIn(card(1), "Locked"));
    EXPECT_EQ(TextIn(card(2), "Price/Label"), "OWN");
    EXPECT_FALSE(ShownIn(card(2), "Price/RubyIcon"));
    EXPECT_EQ(Text("ShopTab/Rubies/Label").empty(), false);

    // Answered before the tap, although the tap merely opens the confirmation; the purchase goes
    // out when the handler below is called.
    Answer("POST", "item/1", 200, 1);
    ASSERT_TRUE(ui.Tap(*UiDriver::Find(card(0), "BuyButton")));
    ASSERT_TRUE(Popups().IsActive(PopupName::Message));
    const Base::Table* data = DataOf(PopupName::Message);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->GetBool("notSupportBack", false));
    // Calls the confirmation's handler directly, in place of a tap on the message's button.
    data->Get<std::function<void()>>("handler")();
    ASSERT_TRUE(PumpUntil([&] { return TextIn(card(0), "Price/Label") == "OWN"; }));
    // A single purchase for a single confirmation.
    EXPECT_EQ(RequestsTo("POST", "item/1").size(), 1u);
    EXPECT_EQ(AnalyticsCount("league_view_item_1"), 1);

    // A ruby reload under a price turns that card to the locked look.
    Answer("GET", "ruby", 200, json{{"ruby", 50}});
    credit->LoadRuby();
    ASSERT_TRUE(PumpUntil([this] { return credit->Ruby() == 50; }));
    EXPECT_FALSE(ShownIn(card(0), "BuyButton"));
    EXPECT_TRUE(ShownIn(card(0), "Locked"));
}

TEST(LeagueCountdownTest, DaysAndHoursFromADayOnElseAClock) {
    // Exactly one day already takes the form with days, while a second less still reads as a
    // clock. This test has no fixture and so sets no translations, which is why the text keys
    // appear where the units would be.
    EXPECT_EQ(LeagueCountdown::GetTimeString(Base::TimeSpan(1, 0, 0, 0)), "01ARENA_POPUP_DAY 00ARENA_POPUP_HOUR");
    EXPECT_EQ(LeagueCountdown::GetTimeString(Base::TimeSpan(0, 23, 59, 59)), "23:59:59");
    // Single digits are padded to two places.
    EXPECT_EQ(LeagueCountdown::GetTimeString(Base::TimeSpan(0, 7, 5, 9)), "07:05:09");
}

TEST_F(LeaguePopupTest, TheRewardPopupLetsTheOldMedalGiveWayToTheNewOne) {
    // The two answers describe the two medals: the reward holds the past cycle with tier 2 and
    // three stars, the account the present state with tier 3 and no star.
    Answer("GET", "league/account/reward", 200, json{{"position", 3}, {"star", 3}, {"tier", 2}, {"ruby", 50}});
    Answer("GET", "league/account", 200, json{{"accountId", Self}, {"star", 0}, {"tier", 3}});
    Answer("GET", "league/item", 200, json::array());  // unanswered, it would hold the calls behind it up in its back-off
    league->LoadAccountTier();
    league->Initialize();
    // Both must be loaded before the popup opens, since it draws the old medal from one and the
    // new medal from the other.
    ASSERT_TRUE(PumpUntil([this] { return league->LastCycleReward() && league->AccountTier(); }));
    Popups().ShowPopup(PopupName::LeagueReward);
    Run(0.1);
    auto* popup = rewardPopup->GetComponent<Com::Ombrix::View::Popup::League::LeagueRewardPopup>();
    ASSERT_TRUE(Popups().IsActive(PopupName::LeagueReward));
    EXPECT_EQ(UiDriver::SpriteOf(*popup->_oldMedal->GetGameObject()), "league_medal_2");
    EXPECT_EQ(UiDriver::SpriteOf(*popup->_newMedal->GetGameObject()), "league_medal_3");
    // Counts the stars that are switched on; the objects of the unlit ones are still in the row.
    const auto lit = [](Com::Ombrix::View::Component::LeagueStar& row) {
        int count = 0;
        for (const auto& star : row.Stars) count += star->ActiveSelf() ? 1 : 0;
        return count;
    };
    EXPECT_EQ(lit(*popup->_oldStar), 3);
    EXPECT_EQ(lit(*popup->_newStar), 0);
    EXPECT_EQ(UiDriver::TextOf(*popup->_rankLabel->GetGameObject()), "Place 3");
    EXPECT_EQ(UiDriver::TextOf(*popup->_rubyLabel->GetGameObject()), "50 rubies");
    // The number in the event is the tier of the rewarded cycle, 2, and not the new tier 3.
    EXPECT_EQ(AnalyticsCount("league_reward_open_2"), 1);

    // The old medal fades out between 1 s and 1.5 s, the new one in between 1.5 s and 2 s, then the button.
    EXPECT_FLOAT_EQ(popup->_oldMedalCanvas->Alpha(), 1);
    EXPECT_FLOAT_EQ(popup->_newMedalCanvas->Alpha(), 0);
    // With the 0.1 seconds from before, this is 1.7 seconds after opening: the old medal is gone
    // since 1.5, the new one is still on its way to 2 and the button has not begun to show.
    Run(1.6);
    EXPECT_FLOAT_EQ(popup->_oldMedalCanvas->Alpha(), 0);
    EXPECT_LT(popup->_newMedalCanvas->Alpha(), 1);
    EXPECT_LT(popup->_buttonCanvas->Alpha(), 0.01f);
    // At 2.7 seconds both the new medal and the button have finished fading in.
    Run(1);
    EXPECT_FLOAT_EQ(popup->_newMedalCanvas->Alpha(), 1);
    EXPECT_FLOAT_EQ(popup->_buttonCanvas->Alpha(), 1);
}

} // namespace
