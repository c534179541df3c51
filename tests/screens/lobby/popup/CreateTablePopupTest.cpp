/*
 * Checks the create-table popup from the bet catalogue to the invitation that reaches the fake
 * game server. The fixture signs in, connects, loads a catalogue of eight bets in three variants,
 * and sets the player's chips and the lobby's variant, all of which the popup relies on when it
 * opens. Tests open it for one friend, choose tabs and entries by tapping, and press play. The
 * outcome is read from the entries, the selected item and the invitations among the messages the
 * server received.
 */
#include "tests/app/shell/controller/ControllerFixture.h"

#include "screens/lobby/popup/DornvaleCreateTablePopup.h"
#include "screens/lobby/popup/LobbyPopupPrefabs.h"
#include "ui/widgets/TabGroup.h"

#include "platform/engine/Application.h"
#include "realtime/invitation/InvitationManager.h"
#include "realtime/invitation/InvitationRecords.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace Testing;
using Com::Ombrix::Dornvale::DORNVALE_GAME_VARIANT;
using Com::Ombrix::Dornvale::View::Popup::DornvaleCreateTableItem;
using Com::Ombrix::Dornvale::View::Popup::DornvaleCreateTablePopup;
using Com::Ombrix::Smartfox::Invitation::TableInvitation;
using nlohmann::json;
using testing::ElementsAre;
namespace Popup = Com::Ombrix::View::Popup;

// The friend's id, given to the popup when it opens and expected again as the receiver of the
// invitation.
constexpr int Friend = 77;

// The time window is the same for all bets, so whether a timed bet is open now is told by the
// playable flag alone. Type 2 makes a premium bet, lock type 1 a permanently locked one, and lock
// types 2 and 3 are used for timed bets. The maxRound of 5 is where the text "5 rounds" comes
// from.
json Bet(int id, int variant, int cost, int type, int lockType, bool playable) {
    return {{"id", id},      {"variantId", variant}, {"cost", cost},          {"type", type}, {"lockType", lockType},
            {"fromTime", 0}, {"toTime", 3600000},    {"canPlay", playable}, {"maxRound", 5}};
}

// The controller on both fake servers with the invitation module, the real create-table popup and a
// stand-in no-money popup. The catalogue: basic offers one bet among a premium and a permanently
// locked one; revolution only time-locked bets outside their window; equalizing, the lobby's
// variant, a time-event bet inside its window and two bets of the same cost.
class CreateTablePopupTest : public ControllerFixture {
protected:
    CreateTablePopupTest() {
        // A fixed resolution keeps positions and sampled pixels the same wherever the tests run.
        Engine::Screen::SetResolution(1280, 720, false);
        sf->InitializeModule({chat, game, table, invitations});
        Translate({{"ROUND", "rounds"}, {"CREATE_TABLE_TITLE", "Play with a friend"}, {"CREATE_TABLE_PLAY", "Play"},
                   {"CREATE_TABLE_MODE", "Private"}, {"CREATE_TABLE_BASIC", "Basic"},
                   {"CREATE_TABLE_REVOLUTION", "Revolution"}, {"CREATE_TABLE_EQUALIZING", "Equalizing"}});
        popup = Popup::Prefabs::BuildCreateTablePopup(popupCanvas->GetTransform())->GetComponent<DornvaleCreateTablePopup>();
        popup->HasShadow = false;
        Popups().AddPopup(popup);
        noMoney = AddPopup(PopupName::NoMoney);
        noMoney->HasShadow = false;
        Popups().AddPopup(noMoney);
        Frames(1);

        StartSignedIn();
        ConnectGameServer();
        // Both answers have to be set before the reload below, which asks for them.
        Answer("GET", "game/setting/variant", 200,
               json::array({json{{"id", 0}, {"title", "Basic"}, {"name", "basic"}},
                            json{{"id", 1}, {"title", "Revolution"}, {"name", "revolution"}},
                            json{{"id", 2}, {"title", "Equalizing"}, {"name", "equalizing"}}}));
        Answer("GET", "game/setting/bet", 200,
               json::array({Bet(1, 0, 100, 1, 0, true), Bet(2, 0, 300, 2, 0, true), Bet(3, 0, 400, 1, 1, true),
                            Bet(4, 1, 100, 1, 2, false), Bet(5, 1, 200, 1, 3, false),
                            Bet(6, 2, 500, 1, 2, true), Bet(7, 2, 200, 1, 0, true), Bet(8, 2, 200, 1, 0, true)}));
        catalogue->ReloadVariant();
        // Bet 8 is the last one in the answer, so finding it shows that the new list has been
        // taken in.
        EXPECT_TRUE(PumpUntil([this] { return Idle() && catalogue->GetBet(8) != nullptr; }));
        // More than the dearest offered bet, which costs 500, so lack of chips stops no test that
        // does not lower the amount.
        SetChips(1000);
        table->SetGameVariant(DORNVALE_GAME_VARIANT::EQUALZING);
    }

    void SetChips(int chips) { credit->UpdateCredit(chips, 0); }

    // As the messenger's friend options open it, until its entries are built.
    void Open() {
        Popups().ShowPopup(PopupName::CreateTable, TableInvitation(Friend, false));
        // Waits for the popup to appear, then gives it the frames in which it builds its entries;
        // tests index into them right afterwards.
        ASSERT_TRUE(PumpUntil([this] { return Shown(PopupName::CreateTable); }));
        Frames(40);
    }
    // A tap, then time enough for the next one to count.
    void Tap(const Engine::GameObject& object) {
        ASSERT_TRUE(ui.Tap(object));
        Frames(40);
    }
    void Tap(const std::string& path) { Tap(Part(path)); }

    Engine::GameObject& Part(const std::string& path) { return *UiDriver::Find(*popup->GetGameObject(), "Content/" + path); }
    bool PartShown(const std::string& path) { return UiDriver::IsShown(Part(path)); }
    // An index past the last entry throws, so a test with too few entries fails here instead of
    // reading beyond the list.
    DornvaleCreateTableItem& Entry(int variant, std::size_t index) { return *popup->Items(variant).at(index); }
    Engine::GameObject& EntryPart(int variant, std::size_t index, const std::string& path) {
        return *UiDriver::Find(*Entry(variant, index).GetGameObject(), path);
    }
    // Reads the drawn cost labels in the order of the entries; an entry whose label has no text
    // appears as "?" and not as a gap.
    std::vector<std::string> Costs(int variant) {
        std::vector<std::string> costs;
        for (const auto& item : popup->Items(variant)) costs.push_back(UiDriver::TextOf(*UiDriver::Find(*item->GetGameObject(), "Cost")).value_or("?"));
        return costs;
    }
    // Filters a copy of what the server received down to the invitation command, keeping the order
    // of arrival, so front is the oldest invitation and back the newest.
    std::vector<FakeGameServer::Extension> Invitations() {
        auto sent = gameServer.Extensions();
        sent.erase(std::remove_if(sent.begin(), sent.end(), [](const auto& e) { return e.cmd != "i.1"; }), sent.end());
        return sent;
    }

    std::shared_ptr<Com::Ombrix::Smartfox::Invitation::InvitationManager> invitations =
        std::make_shared<Com::Ombrix::Smartfox::Invitation::InvitationManager>();
    DornvaleCreateTablePopup* popup = nullptr;
    TestPopup* noMoney = nullptr;
};

TEST_F(CreateTablePopupTest, OffersThePlayableNormalBetsUnderTheTabsOfTheirVariantsFromTheLobbysVariant) {
    Open();
    EXPECT_TRUE(PartShown("Tabs/Tab0"));
    EXPECT_FALSE(PartShown("Tabs/Tab1")) << "no bet of the variant is playable now";
    EXPECT_TRUE(PartShown("Tabs/Tab2"));
    // The lobby's variant was set to equalizing, the one with id 2, so the popup must open on that
    // tab and not on the first visible one.
    EXPECT_EQ(popup->_tabGroup->Index(), 2) << "the lobby's variant";
    EXPECT_TRUE(PartShown("Scroll/Bets/Variant2"));
    EXPECT_FALSE(PartShown("Scroll/Bets/Variant0"));
    EXPECT_THAT(Costs(0), ElementsAre("100")) << "premium and permanently locked bets are not offered";
    // The entries follow the catalogue and not the cost: bets 6, 7 and 8 cost 500, 200 and 200.
    EXPECT_THAT(Costs(2), ElementsAre("500", "200", "200")) << "a time-event bet inside its window is";
    EXPECT_EQ(UiDriver::TextOf(EntryPart(2, 0, "Rounds")).value_or(""), "5 rounds");
    EXPECT_FALSE(popup->_playButton->IsEnable()) << "nothing is selected at first";
    EXPECT_FALSE(UiDriver::IsShown(EntryPart(2, 0, "Selected")));
    EXPECT_FALSE(UiDriver::IsShown(EntryPart(2, 0, "Mode")));
    EXPECT_EQ(AnalyticsCount("create_table_open"), 1);


    // Selecting an entry is what enables the play button and brings out the entry's highlight and
    // its mode, which starts as public.
    Tap(*Entry(2, 0).GetGameObject());
    ASSERT_TRUE(popup->_playButton->IsEnable());
    EXPECT_TRUE(UiDriver::IsShown(EntryPart(2, 0, "Selected")));
    EXPECT_TRUE(UiDriver::IsShown(EntryPart(2, 0, "Mode")));
    EXPECT_EQ(UiDriver::SpriteOf(EntryPart(2, 0, "Mode")), "table_public");
    EXPECT_THAT(UiDriver::VisibleTexts(*popup->GetGameObject()),
                testing::IsSupersetOf({"Play with a friend", "500", "200", "5 rounds", "Play", "Equalizing"}));
    EXPECT_FALSE(ui.Screenshot("create-table-popup").empty());
    const Engine::Color highlight = ui.PixelAt(UiDriver::ScreenCenterOf(EntryPart(2, 0, "Selected")));
    EXPECT_GT(highlight.r, highlight.b + 0.5f) << "the orange highlight is drawn over the selected entry";
    // Sampled 6 pixels inside the corner, so that the caption does not cover the colour of the
    // button.
    const Engine::Gui::Rect button = UiDriver::ScreenRectOf(Part("PlayButton"));
    const Engine::Color play = ui.PixelAt(static_cast<int>(button.x + 6), static_cast<int>(button.y + 6));
    EXPECT_GT(play.b, play.r + 0.3f) << "the blue play button is drawn";

    Tap("Tabs/Tab0");
    EXPECT_TRUE(PartShown("Scroll/Bets/Variant0"));
    EXPECT_FALSE(PartShown("Scroll/Bets/Variant2"));
}

TEST_F(CreateTablePopupTest, PlayInvitesTheFriendToTheLastTappedBetWithThePasswordOnlyWhilePrivate) {
    Open();
    // Deselection goes by cost: the entry of the other cost loses its highlight, one of the same keeps it.
    Tap(*Entry(2, 0).GetGameObject());
    // The entries are bets 6, 7 and 8. Tapping bet 7 clears the highlight of bet 6, as 200 is not
    // 500, but tapping bet 8 leaves that of bet 7. Two entries are then highlighted while the
    // selected item is the last one tapped.
    Tap(*Entry(2, 1).GetGameObject());
    Tap(*Entry(2, 2).GetGameObject());
    EXPECT_FALSE(Entry(2, 0).IsSelected());
    EXPECT_TRUE(Entry(2, 1).IsSelected());
    EXPECT_TRUE(Entry(2, 2).IsSelected());
    EXPECT_EQ(popup->SelectedItem(), &Entry(2, 2));

    Tap(EntryPart(2, 2, "ModeButton"));
    EXPECT_EQ(UiDriver::SpriteOf(EntryPart(2, 2, "Mode")), "table_private");
    // The choice is one for the whole popup: it stays across a tab change.
    Tap("Tabs/Tab0");
    EXPECT_EQ(popup->SelectedItem(), &Entry(2, 2));
    Tap("PlayButton");
    ASSERT_TRUE(PumpUntil([this] { return Invitations().size() == 1; }));
    const auto invitation = Invitations().front().params;
    EXPECT_EQ(invitation->GetInt("to"), Friend);
    // Bets 7 and 8 cost the same, so the id is what proves that the last tapped entry was sent.
    EXPECT_EQ(invitation->GetInt("bi"), 8);
    EXPECT_FALSE(invitation->GetBool("s"));
    EXPECT_EQ(invitation->GetUtfString("p"), "qamtu");
    Frames(40);
    EXPECT_FALSE(Shown(PopupName::CreateTable));
    EXPECT_EQ(AnalyticsCount("create_table_join"), 1);

    // The next opening starts afresh; toggling back to public sends no password.
    Open();
    EXPECT_EQ(popup->SelectedItem(), nullptr);
    EXPECT_FALSE(popup->_playButton->IsEnable());
    // The entries must be built anew and not added to the old ones, which would make six.
    ASSERT_EQ(popup->Items(2).size(), 3u);
    EXPECT_FALSE(Entry(2, 2).IsSelected());
    Tap(*Entry(2, 0).GetGameObject());
    // Two taps switch to private and back, so the invitation must lack the password key altogether
    // and not carry an empty one.
    Tap(EntryPart(2, 0, "ModeButton"));
    Tap(EntryPart(2, 0, "ModeButton"));
    EXPECT_EQ(UiDriver::SpriteOf(EntryPart(2, 0, "Mode")), "table_public");
    Tap("PlayButton");
    // The first invitation is still in the list, so the second one brings the count to 2.
    ASSERT_TRUE(PumpUntil([this] { return Invitations().size() == 2; }));
    const auto second = Invitations().back().params;
    EXPECT_EQ(second->GetInt("bi"), 6);
    EXPECT_FALSE(second->ContainsKey("p"));
}

TEST_F(CreateTablePopupTest, ChipsBelowTheCostOpenTheNoMoneyPopupAndSendNothing) {
    struct Case {
        int chips;
        bool sent;
    };
    // The tapped bet costs 500: 499 chips are one too few, while exactly 500 are enough.
    for (const Case& c : {Case{499, false}, Case{500, true}}) {
        SCOPED_TRACE(c.chips);
        SetChips(c.chips);
        Open();
        Tap(*Entry(2, 0).GetGameObject());
        // Counted just before the press, so that invitations of an earlier case do not matter.
        const std::size_t before = Invitations().size();
        Tap("PlayButton");
        // The invitation is on its way to the game server: wait for it, or for long enough that none comes.
        if (c.sent) {
            EXPECT_TRUE(PumpUntil([&] { return Invitations().size() == before + 1; }));
        } else {
            Settle();
        }
        EXPECT_EQ(Invitations().size(), before + (c.sent ? 1 : 0));
        EXPECT_EQ(Shown(PopupName::NoMoney), !c.sent);
        // The popups are tidied up by hand only after the refused case, where both are still open;
        // without that the next case would not start from a closed popup.
        if (c.sent) continue;
        EXPECT_TRUE(Shown(PopupName::CreateTable)) << "the popup stays open under the no-money popup";
        Popups().HidePopup(PopupName::NoMoney, true);
        Popups().HidePopup(PopupName::CreateTable, true);
        Frames(5);
    }
}

TEST_F(CreateTablePopupTest, WithNoOfferedBetEveryTabIsHiddenAndPlayStaysDisabled) {
    // One premium bet and one timed bet outside its window: both exist in the catalogue, yet
    // neither may be offered.
    Answer("GET", "game/setting/bet", 200, json::array({Bet(2, 0, 300, 2, 0, true), Bet(4, 1, 100, 1, 2, false)}));
    catalogue->ReloadVariant();
    // Bet 6 was in the first catalogue and is not in this one, so its absence shows that the new
    // list has replaced the old.
    ASSERT_TRUE(PumpUntil([this] { return Idle() && catalogue->GetBet(6) == nullptr; }));
    Open();
    for (const char* tab : {"Tabs/Tab0", "Tabs/Tab1", "Tabs/Tab2"}) EXPECT_FALSE(PartShown(tab)) << tab;
    EXPECT_TRUE(popup->Items(0).empty());
    (void)ui.Tap(Part("PlayButton"));
    // Gives an invitation wrongly sent by the press above the time to arrive before the list is
    // found empty.
    Settle();
    EXPECT_FALSE(popup->_playButton->IsEnable());
    EXPECT_TRUE(Invitations().empty());
}

} // namespace
