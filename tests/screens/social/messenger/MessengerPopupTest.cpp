/*
 * Plays whole messenger sessions against a game server driven by the test: it pushes chat lines,
 * joins, leaves and mutes, and the tests check what the popup shows and what the client sends
 * back. Most tests connect before opening the popup, then alternate between a server message or
 * tap and a wait for its effect. The helpers read state from the visible bubbles, stranger rows
 * and sent messages. A derived fixture adds a moderator role for the controls that need one.
 */
#include "tests/screens/social/messenger/MessengerScene.h"
#include "tests/support/ui/ShownAsWritten.h"

#include "screens/social/messenger/ChatMessageItems.h"
#include "screens/social/messenger/ContactPanel.h"
#include "screens/social/messenger/MessagePanel.h"
#include "screens/social/messenger/OptionPanel.h"

#include "core/storage/StorageKey.h"
#include "core/storage/StorageManager.h"
#include "platform/base/Table.h"
#include "platform/gui/Image.h"
#include "platform/gui/controls/InputField.h"
#include "platform/gui/text/RichTextLabel.h"
#include "ui/widgets/MessageCount.h"
#include "webservice/role/IRoleService.h"
#include "webservice/role/RoleManager.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Testing;
using Com::Ombrix::View::PopupName;
using Com::Ombrix::View::Popup::Messenger::ChatUserItem;
using Com::Ombrix::View::Popup::Messenger::EmoticonMessagePanel;
using Com::Ombrix::View::Popup::Messenger::MessengerPopup;
using Com::Ombrix::View::Popup::Messenger::PlayerEmoticonMessageItem;
using Com::Ombrix::View::Popup::Messenger::SelfEmoticonMessageItem;
using Com::Ombrix::Storage::StorageKey;
using Com::Ombrix::Storage::StorageManager;

// Bea, Cid and Dan are put into the public room by the tests that use them. Eve is left out of it,
// to write from outside.
constexpr int Bea = 7, Cid = 8, Dan = 9, Eve = 10;

class MessengerPopupTest : public MessengerScene {
protected:
    EmoticonMessagePanel* Panel() const { return Part("MessagePanel")->GetComponent<EmoticonMessagePanel>(); }
    int Tab() const { return Messenger()->_tabGroup->Index(); }
    bool TabShown(int index) const { return Messenger()->_tabGroup->Tabs[static_cast<std::size_t>(index)]->GetGameObject()->ActiveSelf(); }
    // The bubbles now shown, oldest first: "self: text" or "other: text", markup left out.
    std::vector<std::string> Bubbles() const {
        std::vector<std::string> shown;
        for (const auto& bubble : Panel()->Bubbles()) {
            // The panel's collection holds bubbles of the public and the private list together, so
            // the ones in a hidden list are passed over here.
            if (!bubble || !bubble->ActiveInHierarchy()) continue;
            // An other player's bubble also answers to SelfEmoticonMessageItem, so the two kinds
            // are told apart by the absence of the player component.
            const bool own = bubble->GetComponent<PlayerEmoticonMessageItem>() == nullptr;
            auto* item = bubble->GetComponent<SelfEmoticonMessageItem>();
            // Rebuilds the label at once, so that the text read next belongs to the current
            // message without waiting for a frame.
            item->MessageText->ForceMeshUpdate();
            std::string text = UiDriver::TextOf(*item->MessageText->GetGameObject()).value_or("");
            shown.push_back((own ? "self: " : "other: ") + text);
        }
        return shown;
    }
    // Gives null when no visible row has this id. The tests wait on that result, both to see a
    // stranger appear and to avoid using a row too early.
    ChatUserItem* StrangerRow(int accountId) const {
        for (auto* row : Part("ContactPanel")->GetComponentsInChildren<ChatUserItem>())
            if (row->AccountId() == accountId && row->GetGameObject()->ActiveInHierarchy()) return row;
        return nullptr;
    }
    // The account ids of the stranger rows, top down.
    std::vector<int> Strangers() const {
        std::vector<std::pair<float, int>> rows;
        // Screen y grows upwards, so negating it makes an ascending sort run from the top row to
        // the bottom one. The order is thus the one on screen, not the one of the component
        // search.
        for (auto* row : Part("ContactPanel")->GetComponentsInChildren<ChatUserItem>())
            if (row->GetGameObject()->ActiveInHierarchy())
                rows.emplace_back(-UiDriver::ScreenRectOf(*row->GetGameObject()).y, row->AccountId());
        std::sort(rows.begin(), rows.end());
        std::vector<int> ids;
        for (const auto& [y, id] : rows) ids.push_back(id);
        return ids;
    }
    // A hidden badge counts as 0 whatever number it last held.
    int Badge(const ChatUserItem& row) const {
        return row._messageCount->GetGameObject()->ActiveSelf() ? row._messageCount->NumberCount() : 0;
    }
    std::string SentText(std::size_t index) const {
        const auto sent = SentAs("c.4");
        return index < sent.size() && sent[index] ? sent[index]->GetUtfString("m") : "<none>";
    }
    // A message for one player names that player under "to". The result is -1 without that key, as
    // for the public room, and also when there is no such message.
    int SentTo(std::size_t index) const {
        const auto sent = SentAs("c.4");
        return index < sent.size() && sent[index] && sent[index]->ContainsKey("to") ? sent[index]->GetInt("to") : -1;
    }
};

TEST_F(MessengerPopupTest, APrivateChatAsTwoPlayersHaveIt) {
    Connect();
    Open();
    ASSERT_TRUE(Popups().IsActive(PopupName::Messenger));
    EXPECT_EQ(Tab(), MessengerPopup::TAB_PUBLIC_ID) << "no stored tab and nobody waiting: the public room";
    EXPECT_FALSE(TabShown(MessengerPopup::TAB_PRIVATE_ID));
    // The client must have sent its join request before the test answers it on the next lines.
    ASSERT_TRUE(Pump([&] { return !SentAs("c.6").empty() && !SentAs("c.7").empty(); })) << "joins and asks the lock";

    AnswerJoin({User(Bea, "Bea"), User(Cid, "Cid")}, {HistoryLine(Cid, std::nullopt, "hello room")});
    ASSERT_TRUE(Pump([&] { return Bubbles().size() == 1; }));
    EXPECT_THAT(Bubbles(), testing::ElementsAre("other: Cid \nhello room"));

    // Bea writes privately, twice: she joins the strangers' group with her unread count.
    gameServer.SendExtensionResponse("c.4", Line(Bea, Self, "hi there"));
    ASSERT_TRUE(Pump([&] { return StrangerRow(Bea) != nullptr; }));
    EXPECT_EQ(Badge(*StrangerRow(Bea)), 1);
    gameServer.SendExtensionResponse("c.4", Line(Bea, Self, "are you <color=#FF0000>there</color>?"));
    // Waits for the count itself, since the row already exists from the first line and its
    // presence would prove nothing about the second.
    ASSERT_TRUE(Pump([&] { return Badge(*StrangerRow(Bea)) == 2; }));
    EXPECT_EQ(Bubbles().size(), 1u) << "private lines stay out of the public room";

    // Her row opens her card; its chat button opens the private tab on her.
    ASSERT_TRUE(ui.Tap(*StrangerRow(Bea)->GetGameObject()));
    Advance(0.1);
    ASSERT_TRUE(UiDriver::IsShown(*Part("OptionPanel")));
    ASSERT_TRUE(ui.Tap(*Part("OptionPanel/ChatButton")));
    Advance(0.1);
    EXPECT_EQ(Tab(), MessengerPopup::TAB_PRIVATE_ID);
    EXPECT_TRUE(TabShown(MessengerPopup::TAB_PRIVATE_ID));
    EXPECT_THAT(Bubbles(), testing::ElementsAre("other: Bea \nhi there", "other: Bea \nare you <color=#FF0000>there</color>?"))
        << "her tags are shown as she wrote them";
    EXPECT_EQ(chat->FindConversation(Bea)->Unread, 0) << "read once shown";

    // The player answers; the line shows when the server echoes it.
    ASSERT_TRUE(ui.Type(*Part("MessagePanel/ChatInput"), "  yes, here  "));
    // The typed text has spaces around it, which sending removes: "  yes, here  " goes out as
    // "yes, here".
    ASSERT_TRUE(ui.Tap(*Part("MessagePanel/SendButton")));
    ASSERT_TRUE(Pump([&] { return SentAs("c.4").size() == 1; }));
    EXPECT_EQ(SentText(0), "yes, here");
    EXPECT_EQ(SentTo(0), Bea);
    EXPECT_EQ(Panel()->ChatInput->Text(), "");
    // The count stays at Bea's two lines: sending clears the input but adds nothing to the list.
    // The third bubble comes from the server's copy of the line.
    EXPECT_EQ(Bubbles().size(), 2u) << "no bubble before the echo";
    gameServer.SendExtensionResponse("c.4", Line(Self, Bea, "yes, here"));
    ASSERT_TRUE(Pump([&] { return Bubbles().size() == 3; }));
    EXPECT_EQ(Bubbles().back(), "self: yes, here");

    // Her answer arrives as hers.
    gameServer.SendExtensionResponse("c.4", Line(Bea, Self, "great (emo2)"));
    ASSERT_TRUE(Pump([&] { return Bubbles().size() == 4; }));
    EXPECT_EQ(Bubbles().back(), "other: Bea \ngreat (emo2)");

    // An emoticon picked into the input is sent as its code.
    ASSERT_TRUE(ui.Tap(*Part("MessagePanel/EmotionButton")));
    Advance(0.1);
    ASSERT_TRUE(UiDriver::IsShown(*Part("MessagePanel/Emotions")));
    // Each emoticon of the picker is a drawn picture, not its name in a box.
    for (int n = 1; n <= 16; ++n) {
        const auto* face = Part("MessagePanel/Emotions/(emo" + std::to_string(n) + ")_button")->GetComponent<Engine::Gui::Image>();
        ASSERT_TRUE(face && face->GetSprite()) << n;
        EXPECT_TRUE(face->GetSprite()->GetTexture()) << "emo" << n << " is drawn";
    }
    ASSERT_TRUE(ui.Tap(*Part("MessagePanel/Emotions/(emo3)_button")));
    Advance(0.1);
    // The picker puts a space before the code. Trimming on send takes it off again, so the server
    // receives "(emo3)".
    EXPECT_EQ(Panel()->ChatInput->Text(), " (emo3)");
    Advance(1);  // past the send button's guard against a double tap
    ASSERT_TRUE(ui.Tap(*Part("MessagePanel/SendButton")));
    ASSERT_TRUE(Pump([&] { return SentAs("c.4").size() == 2; }));
    EXPECT_EQ(SentText(1), "(emo3)");
    EXPECT_EQ(SentTo(1), Bea);
    gameServer.SendExtensionResponse("c.4", Line(Self, Bea, "(emo3)"));
    ASSERT_TRUE(Pump([&] { return Bubbles().size() == 5; }));
    Advance(0.2);

    // The screen: the own bubble's colour on the right, the picture over the big code, text drawn.
    auto* own = Panel()->Bubbles().back()->GetComponent<SelfEmoticonMessageItem>();
    // The line is a single code, so the bubble holds exactly one picture.
    ASSERT_EQ(own->Emojis().size(), 1u);
    ui.Screenshot("messenger_private_chat");
    const Engine::Gui::Rect ownRect = UiDriver::ScreenRectOf(*own->_bg->GetGameObject());
    // Four pixels inside the corner lies within the bubble's background and clear of the text and
    // the picture, so this sample can serve as the bubble's colour below.
    const Engine::Color bubble = ui.PixelAt(Engine::Vector2{ownRect.x + 4, ownRect.y + 4});
    EXPECT_NEAR(bubble.b, 1.0f, 0.02f);
    EXPECT_NEAR(bubble.r, 0.80f, 0.02f);
    const Engine::Gui::Rect emojiRect = UiDriver::ScreenRectOf(*own->Emojis().front().Get());
    const Engine::Color emoji = ui.PixelAt(Engine::Vector2{emojiRect.x + emojiRect.width / 2, emojiRect.y + emojiRect.height / 2});
    EXPECT_NE(emoji, bubble) << "the picture covers the code";
    bool textDrawn = false;
    // The partner's latest line; the first bubble of the list is the room's.
    auto* other = Panel()->Bubbles()[4]->GetComponent<PlayerEmoticonMessageItem>();
    ASSERT_NE(other, nullptr);
    const Engine::Gui::Rect otherRect = UiDriver::ScreenRectOf(*other->MessageText->GetGameObject());
    // Scans the label pixel by pixel and stops at the first dark one. Finding it proves that
    // glyphs were really rendered, which the label's text alone would not.
    for (float x = otherRect.x; x < otherRect.x + otherRect.width && !textDrawn; x += 1)
        for (float y = otherRect.y; y < otherRect.y + otherRect.height && !textDrawn; y += 1)
            textDrawn = ui.PixelAt(Engine::Vector2{x, y}).r < 0.4f;
    EXPECT_TRUE(textDrawn) << "dark text inside the partner's bubble";

    // Back in the public room Bea's row shows no unread line.
    ASSERT_TRUE(ui.Tap(*Part("Tabs/PublicTab")));
    Advance(0.1);
    ASSERT_NE(StrangerRow(Bea), nullptr);
    EXPECT_EQ(Badge(*StrangerRow(Bea)), 0);
    // Tapping a tab stores it. The default of -1 differs from the expected index, so a tab that
    // was not stored would be noticed.
    EXPECT_EQ(StorageManager::LoadInt(StorageKey::MessengerTab, -1), MessengerPopup::TAB_PUBLIC_ID);
}

TEST_F(MessengerPopupTest, TheOpeningTabFollowsTheWaitingLinesTheDataAndTheStoredTab) {
    Connect();
    // Two players wrote while the messenger was closed: it opens on the first of them.
    gameServer.SendExtensionResponse("c.4", Line(Cid, Self, "first"));
    gameServer.SendExtensionResponse("c.4", Line(Bea, Self, "second"));
    ASSERT_TRUE(Pump([&] { return chat->WaitingChatUsers().size() == 2; }));
    Open();
    EXPECT_EQ(Tab(), MessengerPopup::TAB_PRIVATE_ID);
    EXPECT_EQ(chat->PrivateChatUser, Cid);
    // Opening the conversation takes Cid off the waiting list and leaves Bea on it, which the next
    // step relies on.
    EXPECT_EQ(chat->WaitingChatUsers(), std::vector<int>{Bea});
    Popups().HidePopup(PopupName::Messenger, true, false);
    Advance(1);

    // Data with a tab index wins over the waiting lines.
    Open(Base::Table{{"tabIndex", MessengerPopup::TAB_FRIENDS}});
    // Bea is still waiting at this point, so without the tab index the popup would have a private
    // chat to open.
    EXPECT_EQ(Tab(), MessengerPopup::TAB_FRIENDS);
    EXPECT_FALSE(UiDriver::IsShown(*Part("MessagePanel")));
    Popups().HidePopup(PopupName::Messenger, true, false);
    Advance(1);

    // A stored private tab with nobody waiting opens the public room and hides the private tab.
    chat->RemoveAllIncomingChat();
    // Bea had to be cleared first, as a waiting line would open the private tab for its own
    // reason. What remains is a stored private tab without a partner to show.
    StorageManager::Save(StorageKey::MessengerTab, MessengerPopup::TAB_PRIVATE_ID);
    Open();
    EXPECT_EQ(Tab(), MessengerPopup::TAB_PUBLIC_ID);
    EXPECT_FALSE(TabShown(MessengerPopup::TAB_PRIVATE_ID));
}

TEST_F(MessengerPopupTest, ABanNoticeShowsTheRemainingTimeInItsLargestUnits) {
    Translate({{"DAY_LEFT", "[DAYS]d [HOURS]h"}, {"HOUR_LEFT", "[HOURS]h [MINUTES]m"},
               {"MINUTE_LEFT", "[MINUTES]m [SECONDS]s"}, {"SECOND_LEFT", "[SECONDS]s"}});
    struct Case {
        int seconds;
        std::string text;
    } cases[] = {{3725, "01h 02m"}, {90000, "01d 01h"}, {65, "01m 05s"}, {9, "09s"}, {0, "N/A"}, {-5, "N/A"}};
    // The text uses the largest unit that is not zero and the one below it, each padded to two
    // digits. 3725 seconds are 1 h 2 min 5 s and read "01h 02m"; 90000 are 25 hours and read "01d
    // 01h". Zero and negative times read "N/A".
    for (const Case& c : cases) EXPECT_EQ(MessengerPopup::BanTimeText(c.seconds), c.text) << c.seconds;
}

TEST_F(MessengerPopupTest, TypedTextIsSentTrimmedWithoutWhatTheFontCannotDraw) {
    Connect();
    Open();
    auto* panel = Panel();
    struct Case {
        std::string typed;
        bool sendable;
        std::string sent;
    } cases[] = {
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x81", false, ""},               // emoji beyond U+FFFF only
        {"  hi  ", true, "hi"},
        {"word \xF0\x9F\x98\x80", true, "word "},                      // trimmed first, filtered after
        {"caf\xC3\xA9 \xE4\xB8\xAD", true, "caf\xC3\xA9 \xE4\xB8\xAD"},  // the plane's own characters stay
    };
    std::size_t sent = 0;
    // Text that is empty after filtering keeps the send button disabled. "word " keeps its
    // trailing space because the emoji was still behind it when the ends were trimmed.
    for (const Case& c : cases) {
        panel->ChatInput->SetText(c.typed);
        EXPECT_EQ(panel->_sendButton->IsEnable(), c.sendable) << c.typed;
        // Clicked in the unsendable case too. A message sent by mistake would take index 0 and
        // upset the count and text expected for the next case.
        panel->_sendButton->Click();
        if (!c.sendable) continue;
        ASSERT_TRUE(Pump([&] { return SentAs("c.4").size() == sent + 1; })) << c.typed;
        EXPECT_EQ(SentText(sent), c.sent);
        EXPECT_EQ(SentTo(sent), -1) << "the public room";
        ++sent;
        // Leaves time for the send button's guard against a double tap to run out before the next
        // click.
        Advance(0.6);
    }
    Advance(0.6);
    panel->ChatInput->SetText("\xF0\x9F\x98\x80");
    panel->_sendButton->Click();
    Advance(0.2);
    EXPECT_EQ(SentAs("c.4").size(), sent) << "nothing to send sends nothing";
}

TEST_F(MessengerPopupTest, TheRoomsStrangersAreListedInTheOrderTheyKeepWriting) {
    Connect();
    Open();
    AnswerJoin({User(Bea, "Bea"), User(Cid, "Cid"), User(Dan, "Dan")});
    ASSERT_TRUE(Pump([&] { return chat->InGlobalChat(Dan); }));
    // Being in the room is not enough to be listed: the strangers appear once they have written to
    // the player.
    EXPECT_TRUE(Strangers().empty());
    EXPECT_EQ(Part("ContactPanel")->GetComponentsInChildren<Com::Ombrix::View::Popup::Messenger::ContactGroupItem>().size(), 0u)
        << "no heading without strangers";

    // Sends a private line from one member and waits until the visible rows match the expected
    // order. A wrong order shows up as a timeout that names the writer.
    const auto write = [&](int from, const std::vector<int>& expected) {
        gameServer.SendExtensionResponse("c.4", Line(from, Self, "line from " + std::to_string(from)));
        EXPECT_TRUE(Pump([&] { return Strangers() == expected; })) << "after " << from;
    };
    write(Cid, {Cid});
    write(Bea, {Cid, Bea});  // a new one joins the end
    write(Bea, {Bea, Cid});  // one who goes on writing moves to the top
    gameServer.SendExtensionResponse("c.4", Line(Eve, Self, "from outside the room"));
    // Nothing is supposed to change here, so there is no condition to wait for and a fixed time
    // has to pass instead.
    Advance(0.2);
    EXPECT_EQ(Strangers(), (std::vector<int>{Bea, Cid})) << "nobody from outside the room";

    auto leave = Platform::Realtime::ParamObject::NewInstance();
    // The "c.3" message announces a departure, with the account id under "a".
    leave->PutInt("a", Cid);
    gameServer.SendExtensionResponse("c.3", leave);
    EXPECT_TRUE(Pump([&] { return Strangers() == std::vector<int>{Bea}; })) << "one who leaves the room leaves the list";
}

TEST_F(MessengerPopupTest, AMutePushSendsThePlayerToTheFriendsTabWithTheNotice) {
    Translate({{"CHAT_MUTED_TITLE", "Muted"}, {"CHAT_MUTED_CONTENT", "You are muted"}});
    Connect();
    Open();
    ASSERT_EQ(Tab(), MessengerPopup::TAB_PUBLIC_ID);
    auto mute = Platform::Realtime::ParamObject::NewInstance();
    mute->PutBool("m", true);
    gameServer.SendExtensionResponse("c.16", mute);
    ASSERT_TRUE(Pump([&] { return restChat->IsMuted(); }));
    Advance(0.1);
    EXPECT_EQ(Tab(), MessengerPopup::TAB_FRIENDS);
    EXPECT_TRUE(Popups().IsActive(PopupName::Message));
    // Closes the first notice, so that the check after the next tab change can be met by a new one
    // alone.
    Popups().HidePopup(PopupName::Message, true, false);
    Advance(0.1);

    // The chat tabs stay open to a muted player, with the notice each time and the input off.
    ASSERT_TRUE(ui.Tap(*Part("Tabs/PublicTab")));
    Advance(0.1);
    EXPECT_EQ(Tab(), MessengerPopup::TAB_PUBLIC_ID);
    EXPECT_TRUE(Popups().IsActive(PopupName::Message));
    EXPECT_FALSE(Panel()->ChatInput->Interactable());
    EXPECT_FALSE(Panel()->EmotionButton->IsEnable());
}

// The player is a moderator, so the option panel has its ban and warn buttons.
class ModeratorMessengerTest : public MessengerPopupTest {
protected:
    class ModeratorRole final : public Com::Ombrix::WebService::Role::IRoleService {
    public:
        // Answers inside the call itself with a ready-made success response, so the role is known
        // as soon as LoadRole returns and no request leaves the test.
        void LoadRole(Com::Ombrix::WebService::WSManager::Action callback) override {
            namespace WS = Com::Ombrix::WebService;
            const nlohmann::json body{{"code", 200}, {"data", {{"isModerator", true}}}};
            callback(WS::Response(body.dump(), WS::ContentType::Of<WS::Role::RoleInfo>(), 200, {}));
        }
    };
    ModeratorMessengerTest() {
        // The role service is bound before the manager is injected, and the role is loaded last,
        // once the manager is initialized with the other modules. Each test thus starts with a
        // moderator.
        container.Bind<Com::Ombrix::WebService::Role::IRoleService>().AsInstance(std::make_shared<ModeratorRole>());
        container.Inject(roles);
        wsManager->InitializeModule({account, blocks, restChat, roles});
        roles->LoadRole();
    }
    std::shared_ptr<Com::Ombrix::WebService::Role::RoleManager> roles =
        std::make_shared<Com::Ombrix::WebService::Role::RoleManager>();
};

TEST_F(ModeratorMessengerTest, EveryPartThatNamesAPlayerShowsTheNamesTagsAsWritten) {
    // The question has bold tags of its own. They have to keep working as markup while the tags
    // inside the inserted name stay plain text.
    Translate({{"CHAT_BAN_QUESTION", "Ban <b>[NAME]</b>?"}});
    Connect();
    Open();
    // The stranger rows cut names past twelve characters.
    AnswerJoin({User(Bea, TaggedName), User(Cid, ShortTaggedNames[0]), User(Dan, ShortTaggedNames[1])});
    // A line in the room, then one to the player from each, which lists them as strangers.
    gameServer.SendExtensionResponse("c.4", Line(Bea, std::nullopt, TaggedName));
    for (const int id : {Bea, Cid, Dan}) gameServer.SendExtensionResponse("c.4", Line(id, Self, TaggedName));
    ASSERT_TRUE(Pump([&] { return StrangerRow(Bea) && StrangerRow(Cid) && StrangerRow(Dan); }));
    Advance(0.5);
    EXPECT_TRUE(ShownAsWritten(*StrangerRow(Cid)->Name, ShortTaggedNames[0]));
    EXPECT_TRUE(ShownAsWritten(*StrangerRow(Dan)->Name, ShortTaggedNames[1]));
    PlayerEmoticonMessageItem* bubble = nullptr;
    // Both of Bea's lines carry the same text, so it does not matter which of her bubbles is
    // found; the loop ends with the last.
    for (const auto& object : Panel()->Bubbles())
        if (auto* item = object ? object->GetComponent<PlayerEmoticonMessageItem>() : nullptr; item && item->AccountId() == Bea)
            bubble = item;
    ASSERT_NE(bubble, nullptr);
    // The bubble found may belong to the hidden private list, so its label is rebuilt explicitly
    // before it is read.
    bubble->MessageText->ForceMeshUpdate();
    EXPECT_TRUE(ShownAsWritten(*bubble->MessageText, TaggedName)) << "the sender's name";
    // The leading line break separates this check from the one before: it matches the message
    // under the name and not the name itself.
    EXPECT_TRUE(ShownAsWritten(*bubble->MessageText, "\n" + TaggedName)) << "the line under it";

    ASSERT_TRUE(ui.Tap(*StrangerRow(Bea)->GetGameObject()));
    Advance(0.1);
    auto* options = Part("OptionPanel")->GetComponent<Com::Ombrix::View::Popup::Messenger::OptionPanel>();
    ASSERT_EQ(options->AccountId(), Bea);
    EXPECT_TRUE(ShownAsWritten(*options->_playerName, TaggedName));
    ASSERT_TRUE(ui.Tap(*options->BanButton->GetGameObject()));
    Advance(0.1);
    ASSERT_TRUE(Popups().IsActive(PopupName::Confirmation));
    const auto* asked = std::any_cast<Base::Table>(&Popups().RetrieveModule(PopupName::Confirmation)->Data());
    ASSERT_NE(asked, nullptr);
    EXPECT_TRUE(ShownAsWritten(asked->GetString("message"), TaggedName));
    // Laying the question out removes the markup that took effect. The bold tags are gone from the
    // result and the name's tags are still there, letter for letter.
    EXPECT_EQ(Engine::Gui::TextLayout(asked->GetString("message"), {}).ParsedText(), "Ban " + TaggedName + "?");
}

TEST_F(MessengerPopupTest, TheOptionPanelMutesAStrangerAndLosesTheChatWhenTheyLeave) {
    Connect();
    Open();
    AnswerJoin({User(Bea, "Bea")});
    gameServer.SendExtensionResponse("c.4", Line(Bea, Self, "hi"));
    ASSERT_TRUE(Pump([&] { return StrangerRow(Bea) != nullptr; }));
    ASSERT_TRUE(ui.Tap(*StrangerRow(Bea)->GetGameObject()));
    Advance(0.1);
    auto* options = Part("OptionPanel")->GetComponent<Com::Ombrix::View::Popup::Messenger::OptionPanel>();
    EXPECT_EQ(options->AccountId(), Bea);
    // Bea is no friend, so the chat button depends on her being in the public room.
    EXPECT_TRUE(options->ChatButton->IsEnable()) << "a stranger in the room";
    EXPECT_TRUE(UiDriver::IsShown(*options->CloseButton->GetGameObject()));
    EXPECT_FALSE(options->TopGroup->ActiveSelf()) << "moderator controls only for moderators";

    // One button serves both directions: the first tap blocks Bea and the second, after the
    // double-tap guard has run out, lifts the block. BlockDisable follows the block list each
    // time.
    ASSERT_TRUE(ui.Tap(*options->MuteButton->GetGameObject()));
    Advance(0.1);
    EXPECT_TRUE(blocks->HasBlocked(Bea));
    EXPECT_TRUE(options->BlockDisable->ActiveSelf());
    Advance(0.6);
    ASSERT_TRUE(ui.Tap(*options->MuteButton->GetGameObject()));
    Advance(0.1);
    EXPECT_FALSE(blocks->HasBlocked(Bea));
    EXPECT_FALSE(options->BlockDisable->ActiveSelf());

    // Into the private tab, then Bea leaves the room: no friend, so the tab is withdrawn.
    ASSERT_TRUE(ui.Tap(*options->ChatButton->GetGameObject()));
    Advance(0.1);
    ASSERT_EQ(Tab(), MessengerPopup::TAB_PRIVATE_ID);
    EXPECT_FALSE(UiDriver::IsShown(*options->CloseButton->GetGameObject())) << "no close button beside a conversation";
    auto leave = Platform::Realtime::ParamObject::NewInstance();
    leave->PutInt("a", Bea);
    gameServer.SendExtensionResponse("c.3", leave);
    // The departure alone moves the player: the private tab loses its partner, so the popup
    // returns to the public room and hides that tab without a tap.
    ASSERT_TRUE(Pump([&] { return Tab() == MessengerPopup::TAB_PUBLIC_ID; }));
    EXPECT_FALSE(TabShown(MessengerPopup::TAB_PRIVATE_ID));
}

} // namespace
