/*
 * Runs the inbox popup against canned server answers, pushed events and taps, and checks the order
 * of its rows, its badges, the tab it opens on and what the row buttons send. A test sets its
 * answers before Start and then adds pushes or module changes. After that it opens the inbox and
 * reads rows by their position in the list. Button states are checked both right after a tap and
 * after the pending requests are drained, because rows wait for the server or for a module's
 * notice before they change or go.
 */
#include "tests/screens/social/inbox/InboxScene.h"
#include "tests/support/ui/ShownAsWritten.h"

#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"
#include "ui/controls/EnhancedButton.h"
#include "ui/core/PrefabKit.h"
#include "ui/progress/ProgressBar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Testing;
using Com::Ombrix::Storage::StorageKey;
using Com::Ombrix::Storage::StorageManager;
using Com::Ombrix::View::PopupName;
using Kind = Com::Ombrix::View::Popup::Inbox::NotificationPage::Kind;
namespace Inbox = Com::Ombrix::View::Popup::Inbox;
using json = nlohmann::json;
using testing::ElementsAre;

json Request(int id, const std::string& name) { return {{"accountId", id}, {"name", name}}; }
// The type picks the text, so type 4 reads MESSAGE_CONTENT_4. friendId is written only when
// positive: the default of -1 leaves the key out, making a message that concerns no other player.
json Message(int id, int type, int amount = 0, int friendId = -1) {
    json message{{"id", id}, {"creditType", 0}, {"amount", amount}, {"messageType", type}};
    if (friendId > 0) message["friendId"] = friendId;
    return message;
}
// Unread unless told otherwise, and unread news is enough to draw the inbox to the news tab when
// nothing else waits.
json NewsItem(int id, const std::string& target, bool read = false) {
    return {{"id", id}, {"title", "News " + std::to_string(id)}, {"summary", "s"}, {"content", ""}, {"image", ""},
            {"thumbnail", ""}, {"target", target}, {"startTime", 0}, {"endTime", 0}, {"hasRead", read}};
}
// A pushed request carries its id and name under "a" and "n", not under the keys used in the
// server's JSON answer.
Platform::Realtime::ParamObjectPtr PushedRequest(int id, const std::string& name) {
    auto param = Platform::Realtime::ParamObject::NewInstance();
    param->PutInt("a", id);
    param->PutUtfString("n", name);
    return param;
}

class InboxPopupTest : public InboxScene {
protected:
    InboxPopupTest() {
        Translate({{"GAME_INVITE_INFO", "[GAME_MODE] for [CHIP]"},
                   {"INVITATION_MODE_2", "Pairs"},
                   {"INBOX_FRIEND_REQUEST_CONTENT", "XXX wants to be your friend"},
                   {"MESSAGE_GAME_PENALTY", "Play [COUNT] games"},
                   {"NORMAL_GAME_LOSE_DISCONNNECTED_CONTENT", "You lost [REWARD] and [RANK] ranks"},
                   {"MESSAGE_CONTENT_4", "You got [CREDIT]"},
                   {"MESSAGE_CONTENT_9", "[NAME] sent you [CREDIT]"},
                   {"MESSAGE_CONTENT_21", "[NAME] ended your penalty"},
                   {"CREDIT_TYPE_CHIP", "chips"},
                   {"MESSAGE_POPUP_FRIEND_LIST_REQUESTER_FULL", "[PLAYER_NAME] has too many friends"}});
        // No news by default; a test that wants some gives its own answer before Start.
        Answer("GET", "news", 200, json::array());
    }
    int CountOf(Kind kind) {
        const auto kinds = Kinds();
        return static_cast<int>(std::count(kinds.begin(), kinds.end(), kind));
    }
    // A label that is not set reads as empty text, so a wrong row shows up as a failed comparison.
    std::string TextOf(const Engine::Ref<Engine::Gui::RichTextLabel>& label) { return label ? label->Text() : ""; }
};

TEST_F(InboxPopupTest, EveryKindHasItsPlaceAndAPushMovesOnlyItsOwnBlock) {
    Answer("GET", "friend/request/received", 200, json::array({Request(11, "Ann"), Request(12, "Bob")}));
    Answer("GET", "message", 200, json::array({Message(1, 4, 500), Message(2, 21)}));
    Start();
    // A penalty of five games with two already played, which the row must show as 2/5.
    games->UpdatePenalty(5);
    games->UpdatePlayedGame();
    games->UpdatePlayedGame();
    // Puts the reminder to bind the account into the list; tests that leave this out have no such
    // row.
    account->UpdateBindingStatus(0);
    Push("t.31", GameResult(-1, -300, -1, false));
    Push("i.1", InvitationFrom(7));
    Push("i.1", InvitationFrom(Self));
    StorageManager::Save(StorageKey::InboxTab, 1);

    OpenInbox();
    ASSERT_EQ(Tab(), 0) << "something waits: the stored news tab gives way";
    EXPECT_THAT(Kinds(), ElementsAre(Kind::BindAccount, Kind::GamePenalty, Kind::GameHistory, Kind::Invitation,
                                     Kind::FriendRequest, Kind::FriendRequest, Kind::AdminMessage, Kind::AdminMessage))
        << "the player's own invitation is never listed";
    // Eight rows but a badge of nine: 2 messages + 2 requests + 2 invitations + 3 single rows. The
    // player's own invitation is counted although it gets no row.
    EXPECT_EQ(Badge("NotificationTab"), "9") << "two messages, two requests, two invitations and the three singles";
    EXPECT_EQ(Badge("NewsTab"), "");

    // The top rows as drawn: transparent first, then filled.
    auto* reminder = RowAt<Inbox::BindAccountItem>(0);
    auto* penalty = RowAt<Inbox::GamePenaltyItem>(1);
    auto* result = RowAt<Inbox::GameHistoryItem>(2);
    auto* invitation = RowAt<Inbox::InvitationRequestItem>(3);
    // Positions follow the order checked above. A lookup gives null for a row that is not there,
    // so the pointers are checked before use.
    ASSERT_TRUE(reminder && penalty && result && invitation);
    EXPECT_EQ(reminder->_background->Color().a, 0);
    EXPECT_EQ(penalty->_background->Color().a, 1);
    EXPECT_EQ(TextOf(penalty->_progressLabel), "2/5");
    EXPECT_EQ(TextOf(penalty->_content), "Play 5 games");
    // The numbers sit inside colour tags, so they are looked for between the end of one tag and
    // the start of the next.
    EXPECT_THAT(TextOf(result->_content), testing::AllOf(testing::HasSubstr(">-300<"), testing::HasSubstr(">-1<")));
    EXPECT_EQ(TextOf(invitation->_gameInfo), "Pairs for 500");

    // Each game played moves the penalty row on and its block to the top.
    games->UpdatePlayedGame();
    EXPECT_EQ(TextOf(penalty->_progressLabel), "3/5");
    EXPECT_EQ(Kinds()[0], Kind::GamePenalty);

    // While the penalty runs an invitation can only be refused; answering disables both buttons at once
    // and the row stays until the module drops it.
    EXPECT_FALSE(invitation->_acceptButton->IsEnable());
    Page()._mainScroll->SetScrollPosition(300);
    Run(0.5);
    // Looked up again after the scrolling instead of trusting the earlier pointer.
    invitation = RowAt<Inbox::InvitationRequestItem>(3);
    ASSERT_NE(invitation, nullptr);
    ASSERT_TRUE(ui.Tap(*invitation->_refuseButton->GetGameObject()));
    ASSERT_EQ(sent.size(), 1u);
    // The reply names the inviter, 7, and carries false for the refusal.
    EXPECT_THAT(sent[0], testing::AllOf(testing::StartsWith("i."), testing::HasSubstr("int 7"), testing::HasSubstr("false")));
    EXPECT_FALSE(invitation->_refuseButton->IsEnable());
    EXPECT_EQ(CountOf(Kind::Invitation), 1);

    // A pushed request: the badge goes past nine and the requests come to the top, the rest in order.
    friends->AddPendingRequest(Com::Ombrix::WebService::Friend::FriendRequest(*PushedRequest(13, "Cid")));
    Run(0.2);
    EXPECT_EQ(Badge("NotificationTab"), "9+");
    EXPECT_THAT(Kinds(), ElementsAre(Kind::FriendRequest, Kind::FriendRequest, Kind::FriendRequest, Kind::GamePenalty,
                                     Kind::BindAccount, Kind::GameHistory, Kind::Invitation, Kind::AdminMessage,
                                     Kind::AdminMessage));
    // Undoes the earlier scrolling before row 0 is asked for.
    Page()._mainScroll->SetScrollNormalizedPosition(1);
    Run(0.5);
    auto* top = RowAt<Inbox::FriendRequestItem>(0);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(TextOf(top->_playerNameComponent), "Bob wants to be your friend")
        << "each request is put on top in turn: the module's last comes first";

    // Acknowledging the result drops its row.
    Push("t.31", GameResult(-1, 100, 2, true));
    history->DeleteEndGame();
    Run(0.2);
    EXPECT_EQ(CountOf(Kind::GameHistory), 0);
}

TEST_F(InboxPopupTest, TheOpeningTabFollowsWhatWaitsThenTheTabLastShown) {
    Answer("GET", "friend/request/received", 200, json::array());
    Answer("GET", "message", 200, json::array());
    Answer("GET", "news", 200, json::array({NewsItem(1, "link:https://a.example"), NewsItem(2, "link:https://b.example")}));
    Answer("PUT", "news/1", 200);
    Answer("PUT", "news/2", 200);
    Start();

    struct Case {
        const char* what;
        std::function<void()> before;
        std::any data;
        int expected;
    };
    // The cases run in order and build on one another, through the stored tab as well as the
    // modules. The first leaves 1 stored and the second overrides it with 0 because a request
    // waits. The third asks for tab 1 in its data, as a string, and that wins over the request.
    // The fourth clears the request and the news, so the stored 1 decides; the fifth stores 0 and
    // gets 0.
    const Case cases[] = {
        {"nothing waits but two unread news", [] {}, {}, 1},
        {"a request waits although the news tab was last",
         [this] { friends->AddPendingRequest(Com::Ombrix::WebService::Friend::FriendRequest(*PushedRequest(13, "Cid"))); },
         {}, 0},
        {"a toast asks for the news tab while a request waits", [] {}, Base::Table{{"tabIndex", std::string("1")}}, 1},
        {"nothing waits, nothing unread: the tab last shown",
         [this] {
             friends->DenyRequest(13);
             news->Read(1);
             news->Read(2);
         },
         {}, 1},
        {"the same, with the notifications tab stored",
         [] { StorageManager::Save(StorageKey::InboxTab, 0); }, {}, 0},
    };
    int opened = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before the opening, since the tab is chosen as the popup opens.
        c.before();
        OpenInbox(c.data);
        ++opened;
        EXPECT_EQ(Tab(), c.expected);
        EXPECT_EQ(StorageManager::LoadInt(StorageKey::InboxTab, -1), c.expected) << "stored as soon as chosen";
        EXPECT_EQ(AnalyticsCount("inbox_open"), opened);
        // One selection event per opening: choosing the tab on opening is counted once, whichever
        // tab it is.
        EXPECT_EQ(AnalyticsCountStarting("inbox_select_tab_"), opened);
        // Counts add up over the cases, so this asks only whether the event with the right name
        // has occurred; the exact total is checked above.
        EXPECT_EQ(AnalyticsCount(c.expected == 0 ? "inbox_select_tab_Notification" : "inbox_select_tab_News") > 0, true);
        CloseInbox();
    }

    // A tap on the news tab is remembered when the popup closes.
    OpenInbox();
    ASSERT_EQ(Tab(), 0);
    ASSERT_TRUE(ui.Tap(Part("Tabs/NewsTab")));
    EXPECT_EQ(Tab(), 1);
    CloseInbox();
    EXPECT_EQ(StorageManager::LoadInt(StorageKey::InboxTab, -1), 1);
    OpenInbox();
    EXPECT_EQ(Tab(), 1);
}

TEST_F(InboxPopupTest, AcceptingAFriendRequestWaitsForTheAnswerAndAFullListSaysWhose) {
    Answer("GET", "friend/request/received", 200, json::array({Request(11, "Ann")}));
    Answer("GET", "message", 200, json::array());
    // The server refuses the acceptance with 611, which must end in the message about the other
    // player's full list, with that player's name filled in.
    Answer("PUT", "friend/request/11/accept", 611);
    Answer("PUT", "friend/request/11/deny", 200);
    Start();
    OpenInbox();
    auto* row = RowAt<Inbox::FriendRequestItem>(0);
    ASSERT_NE(row, nullptr);

    // Refusing comes first because it leaves the row in place here: no notice of the removed
    // request follows, so the same row can be used for the acceptance.
    ASSERT_TRUE(ui.Tap(*row->RefuseButton->GetGameObject()));
    ASSERT_TRUE(Drain());
    EXPECT_EQ(RequestsTo("PUT", "friend/request/11/deny"), 1);
    EXPECT_TRUE(row->AcceptButton->IsEnable()) << "refusing keeps the buttons until the refusal notice drops the row";

    ASSERT_TRUE(ui.Tap(*row->AcceptButton->GetGameObject()));
    // Checked before the drain, while the request is still under way; a second tap must not be
    // possible until the answer is in.
    EXPECT_FALSE(row->AcceptButton->IsEnable());
    EXPECT_FALSE(row->RefuseButton->IsEnable());
    ASSERT_TRUE(Drain());
    ASSERT_TRUE(Popups().IsActive(PopupName::Message));
    // The pointer form of the cast gives null instead of throwing when the data is of another
    // type, so the next line can report it.
    const auto* shown = std::any_cast<Base::Table>(&Popups().RetrieveModule(PopupName::Message)->Data());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetString("content"), "Ann has too many friends");
    EXPECT_TRUE(row->AcceptButton->IsEnable()) << "the buttons come back after a refusal from the server";
    EXPECT_EQ(AnalyticsCount("friend_request_deny"), 1);
    EXPECT_EQ(AnalyticsCount("friend_request_accept"), 1);
}

TEST_F(InboxPopupTest, AMessageAboutAnotherPlayerWaitsForThatPlayersName) {
    Answer("GET", "friend/request/received", 200, json::array());
    // Message 1 concerns nobody else, while 2 and 3 need the names of accounts 42 and 43. Only 43
    // gets an answer below, so message 2 has to stay blank instead of showing a raw [NAME].
    Answer("GET", "message", 200, json::array({Message(1, 4, 500), Message(2, 9, 200, 42), Message(3, 21, 0, 43)}));
    Answer("GET", "app/account/43", 200, {{"id", 43}, {"name", "Wes"}});
    Answer("PUT", "message/1", 200);
    Start();
    OpenInbox();
    ASSERT_TRUE(Drain());
    auto* reward = RowAt<Inbox::AdminMessageItem>(0);
    auto* transfer = RowAt<Inbox::AdminMessageItem>(1);
    auto* warning = RowAt<Inbox::WarningMessageItem>(2);
    ASSERT_TRUE(reward && transfer && warning);
    // The pattern must match the whole text: the amount takes the place of [CREDIT], in colour and
    // followed by the translated credit type.
    EXPECT_THAT(TextOf(reward->_content), testing::MatchesRegex("You got <color=#[0-9A-F]+>500</color> chips"));
    EXPECT_EQ(TextOf(transfer->_content), "") << "profile 42 never loads";
    EXPECT_EQ(TextOf(warning->_content), "Wes ended your penalty");

    ASSERT_TRUE(ui.Tap(*reward->_acceptButton->GetGameObject()));
    ASSERT_TRUE(Drain());
    EXPECT_EQ(RequestsTo("PUT", "message/1"), 1);
    // Three messages less the claimed one leaves two, and the badge follows.
    EXPECT_EQ(Kinds().size(), 2u) << "the claimed message goes once the server has answered";
    EXPECT_EQ(Badge("NotificationTab"), "2");
}

TEST_F(InboxPopupTest, EveryRowThatNamesAPlayerShowsTheNamesTagsAsWritten) {
    Translate({{"INBOX_INVITATION_CONTENT", "<b>[NAME]</b> invites you to [GAME_MODE]"},
               {"GAME_MODE_2_PLAY_WITH", "play as partners"}});
    Answer("GET", "friend/request/received", 200, json::array({Request(11, TaggedName)}));
    Answer("GET", "message", 200, json::array({Message(2, 9, 200, 42), Message(3, 21, 0, 43)}));
    // Account 7 is the inviter, 42 the sender of the credit and 43 the player who ended the
    // penalty. The friend request needs no profile, as it brings the name itself.
    for (const int id : {7, 42, 43}) Answer("GET", "app/account/" + std::to_string(id), 200, {{"id", id}, {"name", TaggedName}});
    // Makes the acceptance at the end fail, which brings the name into a fifth place, the message
    // popup.
    Answer("PUT", "friend/request/11/accept", 611);
    Start();
    Push("i.1", InvitationFrom(7));
    OpenInbox();
    ASSERT_TRUE(Drain());

    auto* invitation = RowAt<Inbox::InvitationRequestItem>(0);
    auto* request = RowAt<Inbox::FriendRequestItem>(1);
    auto* transfer = RowAt<Inbox::AdminMessageItem>(2);
    auto* warning = RowAt<Inbox::WarningMessageItem>(3);
    ASSERT_TRUE(invitation && request && transfer && warning);
    const struct {
        const char* row;
        const Engine::Gui::RichTextLabel* label;
    } rows[] = {
        {"invitation", invitation->_content.Get()},
        {"friend request", request->_playerNameComponent.Get()},
        {"transfer", transfer->_content.Get()},
        {"warning", warning->_content.Get()},
    };
    for (const auto& row : rows) {
        ASSERT_NE(row.label, nullptr) << row.row;
        EXPECT_TRUE(ShownAsWritten(*row.label, TaggedName)) << row.row;
    }
    // The qualified call picks TextGraphic's own version of the function. The first character
    // drawn belongs to the name, which the template puts in bold, so its style shows that the
    // template's tags are still obeyed while the name's are not.
    const auto drawn = invitation->_content->Engine::Gui::TextGraphic::DrawnText();
    ASSERT_FALSE(drawn.characterInfo.empty());
    EXPECT_TRUE(drawn.characterInfo.front().bold) << "the template's own tags still work";

    ASSERT_TRUE(ui.Tap(*request->AcceptButton->GetGameObject()));
    ASSERT_TRUE(Drain());
    const auto* shown = std::any_cast<Base::Table>(&Popups().RetrieveModule(PopupName::Message)->Data());
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(ShownAsWritten(shown->GetString("content"), TaggedName)) << "the full list's message";
}

TEST_F(InboxPopupTest, TheInboxIsDrawnWithItsTabsBadgesAndRows) {
    Answer("GET", "friend/request/received", 200, json::array({Request(11, "Ann"), Request(12, "Bob")}));
    Answer("GET", "message", 200, json::array({Message(1, 4, 500)}));
    Start();
    // Four games with one played gives the "Play 4 games" and "1/4" expected below: the text keeps
    // the full number and only the progress moves.
    games->UpdatePenalty(4);
    games->UpdatePlayedGame();
    OpenInbox();
    const std::string path = ui.Screenshot("inbox");
    EXPECT_FALSE(path.empty());

    // Sampled to the left of the centre. Only the blue channel is compared, with 0.05 of slack.
    const auto tabColour = ui.PixelAt(UiDriver::ScreenCenterOf(Part("Tabs/NotificationTab")) + Engine::Vector2{-110, 0});
    EXPECT_NEAR(tabColour.b, Com::Ombrix::View::Kit::ButtonColor.b, 0.05) << "the chosen tab in the active colour";
    // Row 0 is the penalty, so the first friend request is row 1.
    auto* accept = RowAt<Inbox::FriendRequestItem>(1);
    ASSERT_NE(accept, nullptr);
    const auto colour = ui.PixelAt(UiDriver::ScreenCenterOf(*accept->AcceptButton->GetGameObject()) + Engine::Vector2{-50, 22});
    EXPECT_NEAR(colour.b, Com::Ombrix::View::Kit::ButtonColor.b, 0.05);
    const auto texts = UiDriver::VisibleTexts(*Inbox().GetGameObject());
    EXPECT_THAT(texts, testing::Contains("Play 4 games"));
    EXPECT_THAT(texts, testing::Contains("1/4"));
}

} // namespace
