/*
 * Checks which friends the table's invitation panel offers, how a choice is handed on and how the
 * panel opens and closes. Friend state comes from three sides: the friend list, the invitations
 * already sent and the seats of this table. A test changes one of them, opens the panel and
 * compares both the records it holds and the rows it draws. Showing and hiding are slides, so the
 * tests run the clock before looking at the end state.
 */
#include "table/chat/IngameInviteFriend.h"

#include "tests/table/InviteFriends.h"
#include "tests/table/TableScene.h"
#include "tests/support/ui/ShownAsWritten.h"

#include "platform/gui/text/RichTextLabel.h"
#include "realtime/invitation/InvitationManager.h"
#include "webservice/friend/FriendManager.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::View::InGame::IngameInviteFriend;
using Com::Ombrix::View::InGame::IngameInviteFriendItem;
using Com::Ombrix::WebService::Friend::FriendPtr;
using Com::Ombrix::WebService::Friend::FriendState;
using testing::ElementsAre;

// The invitation panel at a table where Ann (1), Bob (2), Cat (3) and Dan (4) are online friends,
// Eve (5) is offline, and Dan sits at this table.
class InviteFriendTest : public Testing::TableScene, protected Testing::InviteFriends {
protected:
    // The modules are registered before the friends are loaded and the seat is filled, and the
    // panel is built last, on top of that state. Dan's seat carries account id 4, the same as his
    // friend row, which is what ties the two together.
    InviteFriendTest() {
        sfManager->InitializeModule({game, table, chat, invitation});
        LoadFriends({Row(1, "Ann"), Row(2, "Bob"), Row(3, "Cat"), Row(4, "Dan"), Row(5, "Eve", false)});
        game->InitPlayer(4);
        auto& seat = *game->Players[2];
        seat.HasData = true;
        seat.AccountId = 4;
        seat.Name = "Dan";
        seat.UserInfoData = Com::Ombrix::Smartfox::Game::UserInfo::Parse(4, "Dan");
        panel = Com::Ombrix::View::Prefab::BuildIngameInviteFriend(CanvasRect());
        Run(0.6);
    }

    // Each choice is noted by name. The 0.4 s lets the opening slide finish, so that rows can be
    // tapped and positions compared afterwards.
    void Open() {
        panel->Show([this](const FriendPtr& chosen) { picks.push_back(chosen->Name()); });
        Run(0.4);
    }
    // Reads the records the panel keeps, whereas Rows reads the row components under its
    // container; a test can check the two separately.
    std::vector<std::string> Listed() const {
        std::vector<std::string> names;
        for (const auto& record : panel->Friends()) names.push_back(record->Name());
        return names;
    }
    std::vector<IngameInviteFriendItem*> Rows() const {
        return panel->Container->GetComponentsInChildren<IngameInviteFriendItem>();
    }
    // Gives null when no row bears the name, so a test should assert on the result before using
    // it.
    IngameInviteFriendItem* RowOf(const std::string& name) const {
        for (auto* row : Rows())
            if (row->Name->Text() == name) return row;
        return nullptr;
    }

    // Created by its initializer, and so ready when the constructor's body passes it to
    // InitializeModule.
    std::shared_ptr<Com::Ombrix::Smartfox::Invitation::InvitationManager> invitation =
        std::make_shared<Com::Ombrix::Smartfox::Invitation::InvitationManager>();
    IngameInviteFriend* panel = nullptr;
    std::vector<std::string> picks;
};

TEST_F(InviteFriendTest, AFriendsNameShowsItsTagsAsWritten) {
    // Replaces the service's whole answer and loads again, which leaves this one friend in place
    // of the five from the constructor.
    service->friends = nlohmann::json::array({Row(1, Testing::TaggedName)});
    friends->LoadFriends();
    Open();
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_TRUE(Testing::ShownAsWritten(*Rows().front()->Name, Testing::TaggedName));
}

TEST_F(InviteFriendTest, ListsOnlineFriendsWhoCanBeInvitedAndKeepsTheListCurrent) {
    EXPECT_FALSE(panel->Root->GetGameObject()->ActiveSelf()) << "closed from the start";
    // Each friend but Ann fails one condition: Bob is in a game, Cat has been invited, Dan sits
    // here and Eve is offline.
    friends->UpdateState(2, FriendState::InGame);       // Bob plays elsewhere
    invitation->SendGameInvitation(3, false, 1, "");    // Cat has been invited already
    Open();
    EXPECT_THAT(Listed(), ElementsAre("Ann")) << "not playing, not invited, not seated here, online";
    ASSERT_NE(RowOf("Ann"), nullptr);
    EXPECT_TRUE(panel->CloseButton->GetGameObject()->ActiveSelf());
    EXPECT_EQ(panel->Root->LocalPosition(), panel->ShowPosition->LocalPosition());

    friends->UpdateState(2, FriendState::OutGame);      // Bob's game ends while the panel is open
    friends->UpdateOnlineStatus(5, true);                // Eve comes online
    // The open panel rebuilds its list from the friend notices. Cat stays out because her
    // invitation still stands, and Dan because he is still seated.
    Run(0.1);
    EXPECT_THAT(Listed(), ElementsAre("Ann", "Bob", "Eve"));
    EXPECT_NE(RowOf("Eve"), nullptr);
}

TEST_F(InviteFriendTest, AChoiceGoesToTheFirstHandlerOnceThenThePanelCloses) {
    Open();
    // Showing a panel that is already open must not replace the waiting handler; if it did, the
    // pick below would read "second handler".
    panel->Show([this](const FriendPtr&) { picks.push_back("second handler"); });
    ASSERT_NE(RowOf("Bob"), nullptr);
    ASSERT_TRUE(ui.Tap(*RowOf("Bob")->GetGameObject()));
    EXPECT_THAT(picks, ElementsAre("Bob"));
    EXPECT_FALSE(panel->IsShowed());
    EXPECT_FALSE(panel->CloseButton->GetGameObject()->ActiveSelf());
    // Halfway through the closing slide the rows are still there. They are removed, and the root
    // switched off, once the slide is over.
    Run(0.2);
    EXPECT_FALSE(Rows().empty()) << "the rows slide out with the panel";
    Run(0.2);
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(panel->Root->GetGameObject()->ActiveSelf());

    // Closed, the friend notices no longer rebuild anything.
    friends->UpdateOnlineStatus(5, true);
    EXPECT_TRUE(panel->Friends().empty());
}

TEST_F(InviteFriendTest, TheCloseButtonClosesWithoutAChoice) {
    Open();
    ASSERT_TRUE(ui.Tap(*panel->CloseButton->GetGameObject()));
    Run(0.4);
    EXPECT_TRUE(picks.empty());
    EXPECT_FALSE(panel->Root->GetGameObject()->ActiveSelf());
    EXPECT_EQ(panel->Root->LocalPosition(), panel->HidePosition->LocalPosition());

    Open();  // and it opens again, with its list
    // Nobody was invited in this test, so Cat is listed too; Dan and Eve are left out as before.
    EXPECT_THAT(Listed(), ElementsAre("Ann", "Bob", "Cat"));
}

TEST_F(InviteFriendTest, IsDrawnWithItsRows) {
    Open();
    ASSERT_FALSE(ui.Screenshot("table-invite-friend").empty());
    const auto box = Testing::UiDriver::ScreenRectOf(*RowOf("Ann")->Name->GetGameObject());
    // Counts the pixels in the name's box whose red, green and blue are all below 0.3, leaving out
    // a border of one pixel. More than 20 of them means that letters were really drawn, which the
    // component's text alone would not prove.
    int dark = 0;
    for (int y = int(box.y) + 1; y < int(box.YMax()) - 1; ++y)
        for (int x = int(box.x) + 1; x < int(box.XMax()) - 1; ++x) {
            const auto c = ui.PixelAt(x, y);
            dark += c.r < 0.3f && c.g < 0.3f && c.b < 0.3f;
        }
    EXPECT_GT(dark, 20) << "Ann's name is written in her row";
}

} // namespace
