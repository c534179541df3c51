/*
 * Checks which friend action a profile popup offers, whether its button can be pressed and what
 * the player is told, as the friend state changes. LoadFriends queues the REST answers and starts
 * the friend module, a test opens a profile and presses a button, then inspects the requests sent,
 * the button and the message popup. A REST answer and the server's notice are separate events
 * here: the tests play the notice by calling the friend module directly. Table tests run their
 * cases on one fixture, so each pass reloads the lists and closes the popups before the next.
 */
#include "tests/screens/social/profile/ProfileScene.h"

#include "screens/social/profile/FriendComponents.h"

#include "platform/gui/text/TextLayout.h"

#include <gmock/gmock.h>

namespace {

using namespace Testing;
using json = nlohmann::json;

// Has to differ from Other, the id whose profile the tests open, because it plays the unrelated
// account.
constexpr int Stranger = 9;

// A player's name as the messages show it: never read as the client's own tags.
std::string Named(const std::string& name) { return Engine::Gui::EscapeRichText(name); }

json FriendJson(int id, const std::string& name, bool online = true, int offlineTime = 0) {
    return {{"accountId", id}, {"name", name},     {"avatar", ""},         {"gender", 1},
            {"facebookId", ""}, {"online", online}, {"offlineTime", offlineTime}};
}

// The profile popup over the real friend module: the friend lists are loaded from the fake server,
// the game server's notices are handed to the module as its push entries do.
class ProfileFriendTest : public ProfileScene {
protected:
    ProfileFriendTest() {
        Translate({{"MESSAGE_POPUP_ERROR_TITLE", "Sorry"},
                   {"MESSAGE_POPUP_FRIEND_LIST_RECIPIENT_FULL", "[PLAYER_NAME] has too many friends"},
                   {"MESSAGE_POPUP_FRIEND_LIST_REQUESTER_FULL", "You have too many friends for [PLAYER_NAME]"},
                   {"FRIEND_POPUP_REMOVE_FRIEND_MESSAGE", "Remove [PLAYER_NAME]?"}, {"ADD_FRIEND", "Add friend"}});
        // Covers both profiles the tests open: Other's through OpenOther and the player's own
        // through Open without data.
        Stats(Other, 200, {{"game", 1}, {"win", 1}});
        Stats(AccountId, 200, {{"game", 1}, {"win", 1}});
    }

    // Queues an answer for each of the five requests before Initialize, then waits until no
    // request is outstanding. It may be called repeatedly in one test, replacing the lists each
    // time.
    void LoadFriends(json list, json received = json::array(), json sent = json::array()) {
        Answer("GET", "friend/limit", 200, 50);
        // The size is read before the next line moves the list away; in the opposite order the
        // total could come out as 0.
        Answer("GET", "friend/total", 200, static_cast<int>(list.size()));
        Answer("GET", "friend/all", 200, std::move(list));
        Answer("GET", "friend/request/received", 200, std::move(received));
        Answer("GET", "friend/request/sent", 200, std::move(sent));
        friends->Initialize();
        ASSERT_TRUE(PumpUntil([this] { return Idle(); }));
    }
    void OpenOther(const std::string& name = "Rosalind") { Open(Profile::UserProfile(Other, name, "", "")); }

    // Which of the three actions show, in a fixed order.
    std::vector<std::string> Actions() {
        std::vector<std::string> shown;
        for (const char* action : {"AddFriend", "FriendRequest", "RemoveFriend"})
            if (Shows(Page + action)) shown.emplace_back(action);
        return shown;
    }
    // A button may be visible yet disabled, so this is read separately from Actions().
    bool Enabled(const std::string& path) {
        return Part(Page + path).GetComponent<Com::Ombrix::View::EnhancedButton>()->IsEnable();
    }
    // A friend request answered by the game server's new-friend notice and the friend's profile.
    void BecomeFriend(int id, const std::string& name) {
        // The profile answer must be in place before the notice is handed over, because the notice
        // makes the module fetch it. The two frames let the result reach the popup.
        Answer("GET", "friend/" + std::to_string(id), 200, FriendJson(id, name));
        friends->AddFriendItem(id);
        Frames(2);
    }
};

TEST_F(ProfileFriendTest, TheActionsFollowTheFriendState) {
    struct Case {
        const char* name;
        json list;
        json received;
        json sent;
        bool own;
        std::vector<std::string> shown;
    };
    // Received requests are objects with an id and a name, while sent ones are bare ids. The
    // explicit json::array calls matter: a plain brace list of key and value pairs would turn into
    // an object.
    const std::vector<Case> cases{
        {"a stranger", json::array(), json::array(), json::array(), false, {"AddFriend"}},
        {"asked by the player", json::array(), json::array(), json::array({Other}), false, {"AddFriend"}},
        {"asking the player", json::array(), json::array({{{"accountId", Other}, {"name", "Rosalind"}}}), json::array(),
         false, {"FriendRequest"}},
        {"a friend", json::array({FriendJson(Other, "Rosalind")}), json::array(), json::array(), false, {"RemoveFriend"}},
        {"the player", json::array(), json::array(), json::array(), true, {}},
    };
    for (const Case& c : cases) {
        LoadFriends(c.list, c.received, c.sent);
        if (c.own) Open();
        else OpenOther();
        EXPECT_EQ(Actions(), c.shown) << c.name;
        // A stranger and a player already asked both show AddFriend, and only the enabled state
        // tells them apart: an empty sent list expects true, a list holding Other expects false.
        if (c.shown == std::vector<std::string>{"AddFriend"}) {
            EXPECT_EQ(Enabled("AddFriend/AddFriendButton"), c.sent.empty()) << c.name << ": a request is pending";
        }
        Popups().HidePopup(PopupName::Profile, true, true);
        // Hiding takes frames to finish, and the checks below describe the state after it.
        Frames(40);
        EXPECT_EQ(Actions(), std::vector<std::string>{}) << c.name << ": hiding hides them";
        EXPECT_EQ(popup->Tab->_addFriendComponent->AccountId(), -1) << c.name;
    }
}

TEST_F(ProfileFriendTest, ARequestAnswerLeavesTheButtonByItsCodeAndNamesThePlayerOnAFullList) {
    struct Case {
        int code;
        bool enabled;
        std::string message;
    };
    // Only the two full-list codes, 610 and 611, make the button usable again and open a message.
    // 400 ends like 200, with a disabled button and no text. The tag in the name shows that it is
    // escaped before it is put into the message.
    const std::vector<Case> cases{
        {200, false, ""},
        {610, true, Named("Ros<b>") + " has too many friends"},
        {611, true, "You have too many friends for " + Named("Ros<b>")},
        {400, false, ""},
    };
    for (const Case& c : cases) {
        LoadFriends(json::array());
        OpenOther("Ros<b>");
        const std::string request = "friend/request/" + std::to_string(Other);
        // The request log is kept across the passes and the path is the same in each, so a press
        // is proved by the count growing by one and not by its absolute value.
        const std::size_t before = RequestsTo("POST", request).size();
        Answer("POST", request, c.code);
        Press(Page + "AddFriend/AddFriendButton");
        EXPECT_EQ(RequestsTo("POST", request).size(), before + 1) << c.code;
        EXPECT_TRUE(Shows(Page + "AddFriend")) << c.code << ": the button stays in place";
        EXPECT_EQ(Enabled("AddFriend/AddFriendButton"), c.enabled) << c.code;
        EXPECT_EQ(MessageContent(), c.message) << c.code;
        if (!c.message.empty()) {
            EXPECT_EQ(DataOf(PopupName::Message)->GetString("title"), "Sorry");
        }
        // Without this the message of the 611 case would still be up when the 400 case expects
        // none.
        Popups().HideAll();
        Frames(40);
    }
}

TEST_F(ProfileFriendTest, ARequestSentElsewhereStillReachesTheOpenProfile) {
    LoadFriends(json::array());
    OpenOther();
    Answer("POST", "friend/request/" + std::to_string(Stranger), 610);
    // Goes straight to the module, not through the popup's button. The popup reacts to the answer
    // without comparing ids, which is why the text names Rosalind although the request was for
    // another account.
    friends->SendRequest(Stranger);
    Frames(2);
    EXPECT_EQ(MessageContent(), Named("Rosalind") + " has too many friends") << "the name the profile last showed";
}

TEST_F(ProfileFriendTest, AcceptingWaitsForTheAnswerAndTheNewFriendBringsTheRemoveButton) {
    struct Case {
        int code;
        bool acceptEnabled;
        std::string message;
    };
    // Every failure, 400 included, gives the accept button back, unlike the add button, which
    // stays disabled after 400. After 200 it stays disabled until the new-friend notice arrives.
    // Denying remains possible in all four cases.
    const std::vector<Case> cases{
        {610, true, Named("Rosalind") + " has too many friends"},
        {611, true, "You have too many friends for " + Named("Rosalind")},
        {400, true, ""},
        {200, false, ""},
    };
    for (const Case& c : cases) {
        LoadFriends(json::array(), json::array({{{"accountId", Other}, {"name", "Rosalind"}}}));
        OpenOther();
        ASSERT_EQ(Actions(), std::vector<std::string>{"FriendRequest"});
        const std::string accept = "friend/request/" + std::to_string(Other) + "/accept";
        const std::size_t before = RequestsTo("PUT", accept).size();
        Answer("PUT", accept, c.code);
        Press(Page + "FriendRequest/AcceptButton");
        EXPECT_EQ(RequestsTo("PUT", accept).size(), before + 1) << c.code;
        EXPECT_EQ(Enabled("FriendRequest/AcceptButton"), c.acceptEnabled) << c.code;
        EXPECT_TRUE(Enabled("FriendRequest/DenyButton")) << c.code;
        EXPECT_EQ(MessageContent(), c.message) << c.code;
        Popups().HideAll();
        Frames(40);
    }
    // The 200 pass above brought no notice, so the request is still listed and the profile opens
    // with it again. This time BecomeFriend follows the answer, and that is what swaps the request
    // for the remove button.
    OpenOther();
    Answer("PUT", "friend/request/" + std::to_string(Other) + "/accept", 200);
    Press(Page + "FriendRequest/AcceptButton");
    BecomeFriend(Other, "Rosalind");
    EXPECT_EQ(Actions(), std::vector<std::string>{"RemoveFriend"});
}

TEST_F(ProfileFriendTest, DenyingHidesTheRequestOnlyWhenTheModuleReportsIt) {
    LoadFriends(json::array(), json::array({{{"accountId", Other}, {"name", "Rosalind"}}}));
    OpenOther();
    Answer("PUT", "friend/request/" + std::to_string(Other) + "/deny", 200);
    Press(Page + "FriendRequest/DenyButton");
    EXPECT_TRUE(Requested("PUT", "friend/request/" + std::to_string(Other) + "/deny"));
    // A successful answer alone changes nothing on screen: the request stays, and accepting is
    // still possible.
    EXPECT_EQ(Actions(), std::vector<std::string>{"FriendRequest"});
    EXPECT_TRUE(Enabled("FriendRequest/AcceptButton"));

    // Stands for the server's notice that the request is gone, which the popup does react to.
    friends->DenyRequest(Other);
    Frames(1);
    EXPECT_EQ(Actions(), std::vector<std::string>{"AddFriend"}) << "the player may ask in turn";
}

TEST_F(ProfileFriendTest, RemovingAsksFirstAndOnlyTheShownFriendsRemovalHidesTheButton) {
    // The second friend is there so that a removal other than the shown one can be tried. The long
    // name exercises the shortening in the confirmation text.
    LoadFriends(json::array({FriendJson(Other, "Rosalind Wetherby-Smythe"), FriendJson(Stranger, "Ada")}));
    OpenOther("Rosalind Wetherby-Smythe");
    ASSERT_EQ(Actions(), std::vector<std::string>{"RemoveFriend"});

    Press(Page + "RemoveFriend/RemoveFriendButton");
    ASSERT_TRUE(Shown(PopupName::Confirmation));
    EXPECT_EQ(DataOf(PopupName::Confirmation)->GetString("message"), "Remove " + Named("Rosalind...") + "?") << "cut at a space";
    // Declining comes first, to prove that no DELETE goes out before the player agrees.
    Confirm(false);
    Frames(2);
    EXPECT_FALSE(Requested("DELETE", "friend/" + std::to_string(Other)));

    Answer("DELETE", "friend/" + std::to_string(Other), 200);
    // The button is not pressed a second time; this answers the question raised above.
    Confirm(true);
    ASSERT_TRUE(PumpUntil([this] { return Requested("DELETE", "friend/" + std::to_string(Other)); }));
    EXPECT_EQ(AnalyticsCount("friend_remove"), 1);
    EXPECT_EQ(Actions(), std::vector<std::string>{"RemoveFriend"}) << "the list changes with the server's notice";

    // The unrelated friend goes first, while the remove button is still up, so a popup that
    // ignored the id would fail here.
    friends->RemoveFriendItem(Stranger);
    Frames(1);
    EXPECT_EQ(Actions(), std::vector<std::string>{"RemoveFriend"}) << "another friend's removal";
    friends->RemoveFriendItem(Other);
    Frames(1);
    EXPECT_EQ(Actions(), std::vector<std::string>{"AddFriend"});
    EXPECT_TRUE(Enabled("AddFriend/AddFriendButton"));
}

TEST_F(ProfileFriendTest, AnotherPlayersProfileShowsTheAddButtonDrawn) {
    LoadFriends(json::array());
    OpenOther();
    const std::string path = ui.Screenshot("profile-add-friend");
    EXPECT_FALSE(path.empty());
    const Engine::Color button = RightEdge(Part(Page + "AddFriend/AddFriendButton"));
    // Compares channels instead of an exact colour, which leaves room for shading: with red at
    // 0.2, blue has to exceed 0.5.
    EXPECT_GT(button.b, button.r + 0.3f) << "a blue button";
    // Other visible texts are allowed; only these two have to be among them.
    EXPECT_THAT(UiDriver::VisibleTexts(*popup->GetGameObject()), testing::IsSupersetOf({"Add friend", "Rosalind"}));
}

} // namespace
