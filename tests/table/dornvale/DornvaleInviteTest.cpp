/*
 * Drives the panel that invites online friends to a free seat, from the seat's button to the
 * request that reaches the test server. The fixture loads five friends in different states, and
 * SitDownWithAFreeSeat empties seat 3 so that its invite button appears. Tests then tap real
 * buttons and read the panel's records, its rows and the commands the server recorded. The tests
 * cover who is listed, how a name is drawn, and how the panel closes.
 */
#include "tests/table/dornvale/DornvaleTable.h"
#include "tests/support/ui/ShownAsWritten.h"
#include "tests/table/InviteFriends.h"

#include "table/dornvale/DornvaleIngameInviteFriend.h"
#include "table/chat/IngameInviteFriend.h"

#include "platform/gui/text/RichTextLabel.h"
#include "webservice/friend/FriendManager.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace World::Dornvale;
using Testing::UiDriver;
using Names = std::vector<std::string>;
using Variant = Com::Ombrix::Dornvale::DORNVALE_GAME_VARIANT;
using Com::Ombrix::Dornvale::View::InGame::InviteFriend::DornvaleIngameInviteFriend;
using Com::Ombrix::Dornvale::View::InGame::InviteFriend::DornvaleIngameInviteFriendItem;
using Com::Ombrix::WebService::Friend::FriendState;

// Invitations from the Dornvale table once Dee (id 0, seat 3) has left it: Ann (50), Bob (51) and
// Cat (52) are online friends, Bob in a game elsewhere; Bea (42) is a friend who sits here; Eve
// (53) is offline.
class DornvaleInviteTest : public Testing::DornvaleTable, protected Testing::InviteFriends {
protected:
    // Bob's state is changed after the load, because the update addresses a friend by an id that
    // must already be in the list. The false in Eve's row makes her offline.
    DornvaleInviteTest() {
        LoadFriends({Row(50, "Ann"), Row(51, "Bob"), Row(52, "Cat"), Row(42, "Bea"), Row(53, "Eve", false)});
        friends->UpdateState(51, FriendState::InGame);
    }

    // Player 0 leaves through a server message, so the wait is for the player's record to lose its
    // data. The extra 0.1 seconds lets the seat views follow before a test looks for the invite
    // button.
    void SitDownWithAFreeSeat() {
        SitDown(Variant::BASIC);
        auto left = ParamObject::NewInstance();
        left->PutByte("p", 0);
        gameServer.SendExtensionResponse("t.44", left);
        ASSERT_TRUE(Pump([&] { return !game->SearchByPlayerId(0)->HasData; }));
        Advance(0.1);
    }
    DornvaleIngameInviteFriend* Panel() const { return DornvaleIngameInviteFriend::Instance(); }
    Names Listed() const {
        Names names;
        for (const auto& record : Panel()->Friends()) names.push_back(record->Name());
        return names;
    }
    // Rows that are null or show no friend are skipped. The match is on the friend record's name,
    // not on the drawn label, and the result is null when no row has it.
    DornvaleIngameInviteFriendItem* RowOf(const std::string& name) const {
        for (const auto& row : Panel()->Items())
            if (row && row->FriendShown() && row->FriendShown()->Name() == name) return row.Get();
        return nullptr;
    }
    // Collects the target ids in the order they were sent, over the whole test so far. Other
    // commands, and invitations without parameters, are left out.
    std::vector<int> Invited() const {
        std::vector<int> ids;
        for (const auto& e : gameServer.Extensions())
            if (e.cmd == "i.1" && e.params) ids.push_back(e.params->GetInt("to"));
        return ids;
    }
    // Both the background and the close button must be active for the panel to count as open.
    bool Open() const { return Panel()->_background->GetGameObject()->ActiveSelf() && Panel()->_closeButton->GetGameObject()->ActiveSelf(); }

};

TEST_F(DornvaleInviteTest, AFreeSeatsInviteButtonListsTheFriendsWhoCanComeAndInvitesTheOneChosen) {
    SitDownWithAFreeSeat();
    EXPECT_EQ(Com::Ombrix::View::InGame::IngameInviteFriend::Instance(), nullptr) << "the framework's panel stays off";
    ASSERT_NE(Panel(), nullptr);
    EXPECT_FALSE(Open()) << "closed at start";
    Engine::GameObject* invite = SeatView(3)->InviteButton->GetGameObject();
    ASSERT_TRUE(UiDriver::IsShown(*invite)) << "the free seat offers an invitation";
    ASSERT_TRUE(ui.Tap(*invite));
    Advance(0.4);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Listed(), (Names{"Ann", "Cat"})) << "not Bob, who plays elsewhere, nor Bea, who sits here";

    DornvaleIngameInviteFriendItem* ann = RowOf("Ann");
    ASSERT_NE(ann, nullptr);
    ASSERT_TRUE(ui.Tap(*ann->_selectButton->GetGameObject()));
    EXPECT_TRUE(ann->_sentObj->ActiveSelf());
    EXPECT_FALSE(ann->_selectButton->GetGameObject()->ActiveSelf());
    // The row changes at once on the tap, but the request reaches the server later, so it has to
    // be pumped for.
    ASSERT_TRUE(Pump([&] { return !Invited().empty(); }));
    EXPECT_EQ(Invited(), std::vector<int>{50});
    const auto sent = gameServer.Extensions().back();  // a copy: the list is returned by value
    EXPECT_EQ(sent.params->GetInt("bi"), table->BetId);
    EXPECT_FALSE(sent.params->GetBool("s")) << "an opponent, not an ally";

    // Eve comes online: the list is made again, without Ann, whose invitation is on its way.
    friends->UpdateOnlineStatus(53, true);
    // No frame runs between the status change and this check, so the list has to be remade within
    // the update itself. Of five friends, Ann (invited), Bob (in a game) and Bea (seated) drop
    // out, which leaves two.
    EXPECT_EQ(Listed(), (Names{"Cat", "Eve"}));

    // The next round closes the panel.
    Send({{7, RoundStart(1), 0}, {100, ::World::Dornvale::Deal({"2H", "KD", "3C", "7S", "9H", "JD", "QS", "AC", "4D", "5S", "6H", "8C", "1D"}, 1), 1000}});
    Advance(0.5);
    EXPECT_FALSE(Open());
    EXPECT_TRUE(Panel()->Friends().empty());
}

TEST_F(DornvaleInviteTest, AFriendsNameShowsItsTagsAsWritten) {
    // The rows cut names past ten characters.
    service->friends = nlohmann::json::array({Row(50, Testing::ShortTaggedNames[0]), Row(52, Testing::ShortTaggedNames[1])});
    friends->LoadFriends();
    SitDownWithAFreeSeat();
    ASSERT_TRUE(ui.Tap(*SeatView(3)->InviteButton->GetGameObject()));
    Advance(0.4);
    ASSERT_TRUE(Open());
    for (const std::string& name : Testing::ShortTaggedNames) {
        DornvaleIngameInviteFriendItem* row = RowOf(name);
        ASSERT_NE(row, nullptr) << name;
        // The row was found by its record's name, so a label that swallowed the tags would still
        // be reached here and fail.
        EXPECT_TRUE(Testing::ShownAsWritten(*row->_name, name));
    }
}

TEST_F(DornvaleInviteTest, TheCloseButtonClosesThePanelAndNoFriendOnlineGivesAnEmptyList) {
    // With Ann and Cat offline nobody qualifies: Bob is in a game, Bea sits here and Eve was never
    // online. The panel must still open, with no entries.
    friends->UpdateOnlineStatus(50, false);
    friends->UpdateOnlineStatus(52, false);
    SitDownWithAFreeSeat();
    ASSERT_TRUE(ui.Tap(*SeatView(3)->InviteButton->GetGameObject()));
    Advance(0.4);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Listed().empty());
    ASSERT_TRUE(ui.Tap(*Panel()->_closeButton->GetGameObject()));
    Advance(0.4);
    EXPECT_FALSE(Open());
}

} // namespace
