/*
 * Checks the realtime chat module from both sides: the requests it sends, and the events and state
 * that follow when server messages come in. Most tests use a fixture that replaces the connection
 * with a callback writing requests to `sent`, and turns raised events into text lines in `events`,
 * so a test can compare content and order at once. Incoming messages go through the module
 * registry and not straight to the module. Blocking, muting and the player's own id come from the
 * REST modules, which must be wired before the chat is used. The last test repeats a short
 * exchange over a local socket server, where the update loop has to be pumped by hand.
 */
#include "realtime/chat/ChatManager.h"

#include "world/server/FakeGameServer.h"

#include "core/config/IGameConfig.h"
#include "core/di/Container.h"
#include "core/global/GlobalManager.h"
#include "core/timer/TimerManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/engine/Prefs.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/module/SfsModuleManager.h"
#include "webservice/account/AccountManager.h"
#include "webservice/block/BlockManager.h"
#include "webservice/chat/ChatManager.h"
#include "webservice/core/WSManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace WS = Com::Ombrix::WebService;
using Com::Ombrix::Smartfox::SfsModuleManager;
using Com::Ombrix::Smartfox::SmartfoxManager;
using Com::Ombrix::Smartfox::Chat::ChatManager;
using Com::Ombrix::Smartfox::Chat::ChatMessage;
using Com::Ombrix::Smartfox::Chat::ChatUser;
using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamObjectPtr;
using testing::ElementsAre;
using testing::IsEmpty;
using namespace std::chrono_literals;

// OwnAccount reports this id as the logged-in player, so a line whose recipient is 42 counts as
// private to the player and one whose sender is 42 is the player's own echo.
constexpr int Self = 42;
// A friend of the player, and strangers met in the room.
constexpr int Friend = 12, Stranger = 7, Other = 8;

// Settings for the REST manager. The host is port 1 on the loopback address, so a request that did
// go out would stay on this machine.
class WSConfig final : public Com::Ombrix::Config::IWSConfig {
public:
    int AppId() const override { return 9; }
    std::string Host() const override { return "http://127.0.0.1:1/v1"; }
    std::string AppVersion() const override { return "1.0"; }
};

// Answers the own profile at once; nothing else is asked here.
class OwnAccount final : public WS::Account::IAccountService {
public:
    // The callback runs before this call returns, so the fixture's constructor can load the
    // profile without stepping the loop.
    void LoadProfile(WS::WSManager::Action callback) override {
        const nlohmann::json body{{"code", 200}, {"data", {{"id", Self}, {"name", "Me"}, {"createTime", 0}}}};
        callback(WS::Response(body.dump(), WS::ContentType::Of<WS::Account::Profile>(), 200, {}));
    }
    // The remaining calls drop their callback, so code that waits for an answer from them would
    // not get one.
    void LoadProfile(int, WS::WSManager::Action) override {}
    void UpdateName(const std::string&, const std::string&, const std::string&, WS::WSManager::Action) override {}
    void ChangePassword(const std::string&, const std::string&, WS::WSManager::Action) override {}
    void ChangeLocale(const std::string&, WS::WSManager::Action) override {}
};

// A chat line; the sender and recipient keys only when given.
ParamObjectPtr Line(std::optional<int> from, std::optional<int> to, const std::string& text, int command = 0) {
    auto line = ParamObject::NewInstance();
    // A missing key is a case of its own and differs from a key with some default value: an
    // administrator line has no "fr" and a public line has no "to".
    if (from) line->PutInt("fr", *from);
    if (to) line->PutInt("to", *to);
    line->PutInt("c", command);
    // Sender 7 gives "Name7", while User gives "User7" for the same id. The different prefixes let
    // a test tell whether a stored name came from a chat line or from a room entry. Without a
    // sender the name is "Name-1".
    line->PutUtfString("n", "Name" + std::to_string(from.value_or(-1)));
    line->PutUtfString("m", text);
    return line;
}

// A history line also carries its sender's user keys.
ParamObjectPtr HistoryLine(int from, std::optional<int> to, const std::string& text) {
    auto line = Line(from, to, text);
    line->PutInt("a", from);
    line->PutUtfString("f", "fb" + std::to_string(from));
    // 200 lies above 127, so a reader that took the byte as signed would yield -56 and fail the
    // gender check.
    line->PutByte("g", 200);
    return line;
}

// Builds a room entry. Without a Facebook id the key "f" is left out altogether, and such an entry
// is still accepted; "a" on the other hand is required, as the test of unreadable messages shows
// by removing it.
ParamObjectPtr User(int id, std::optional<std::string> facebookId = std::nullopt) {
    auto user = ParamObject::NewInstance();
    user->PutUtfString("n", "User" + std::to_string(id));
    user->PutInt("a", id);
    if (facebookId) user->PutUtfString("f", *facebookId);
    user->PutByte("g", 1);
    return user;
}

// Both arrays are written even when empty, since an answer without "m" is rejected as a whole. A
// test that wants that case removes the key afterwards.
ParamObjectPtr JoinAnswer(std::vector<ParamObjectPtr> users, std::vector<ParamObjectPtr> history) {
    auto answer = ParamObject::NewInstance();
    answer->PutParamObjectArray("p", std::move(users));
    answer->PutParamObjectArray("m", std::move(history));
    return answer;
}

// A message with a single int key, enough for the notices that carry one number.
ParamObjectPtr With(const std::string& key, int value) {
    auto param = ParamObject::NewInstance();
    param->PutInt(key, value);
    return param;
}

// Reduces messages to their text, so that one matcher covers both content and order.
std::vector<std::string> Texts(const std::vector<ChatMessage>& messages) {
    std::vector<std::string> texts;
    for (const auto& message : messages) texts.push_back(message.Message);
    return texts;
}

// The chat module behind the registry, over the REST account (the player is 42), block-list and
// chat-data modules; what it sends and every event it raises are written down.
class ChatManagerTest : public testing::Test {
protected:
    // The order matters: the account service is bound before the account is injected, and the REST
    // modules are initialized and made global before the profile is loaded. The friend is added
    // last, after the event handlers, and this raises no event, so a test starts with an empty
    // `events`.
    ChatManagerTest() {
        Engine::Prefs::DeleteAll();
        container.Bind<WS::Account::IAccountService>().AsInstance(std::make_shared<OwnAccount>());
        container.Inject(account);
        wsManager->InitializeModule({account, blocks, restChat});
        Com::Ombrix::Core::GlobalManager::SetWsManager(wsManager);
        account->ReloadProfile();

        // Stands in for the connection. A refused request returns false and leaves no trace in
        // `sent`. An accepted one is noted as prefix, command and typed dump, for example `c.10
        // {"a": int 7}`; a null parameter reads "null" and an empty object "{}", so the two can be
        // told apart.
        chat->SetSendRequest([this](const std::string& prefix, int command, ParamObjectPtr param) {
            if (!connected) return false;
            sent.push_back(prefix + "." + std::to_string(command) + " " + (param ? param->Dump() : "null"));
            return true;
        });
        RecordEvents();
        chat->AddFriendsChatUser(std::vector{ChatUser(Friend, "Friend", "f.png", "", 0)});
    }

    ~ChatManagerTest() override {
        // The global would otherwise go on referring to this fixture's manager after the test, and
        // stored preferences would carry over to the next one.
        Com::Ombrix::Core::GlobalManager::SetWsManager(nullptr);
        Engine::Prefs::DeleteAll();
    }

    // Each handler appends one line, so `events` keeps the order in which the module raised them.
    // The handlers capture the fixture, which therefore has to outlive whatever raises the events.
    void RecordEvents() {
        using namespace Com::Ombrix::Smartfox::Chat;
        (void)chat->BanHandler.Add([this](const void*, const BanChatArgs& e) { Log("ban " + std::to_string(e.RemainTime)); });
        (void)chat->WarnHandler.Add([this](const void*, const Base::EventArgs&) { Log("warn"); });
        (void)chat->UpdateStatHandler.Add([this](const void*, const UpdateStatArgs& e) {
            // The lock flag is read while the event is being raised, so the entry also proves that
            // the module sets the flag before it tells its listeners.
            Log("stat " + std::to_string(e.WonGame) + "/" + std::to_string(e.NeededGame) +
                (chat->IsLockChat ? " locked" : " open"));
        });
        (void)chat->RoomLeaveHandler.Add([this](const void*, const RoomEventArgs& e) { Log("left " + std::to_string(e.AccountId)); });
        (void)chat->NotificationInGameMessageHandler.Add([this](const void*, const InGameMessageEventArgs& e) {
            Log("table " + std::to_string(e.PlayerId) + " " + std::to_string(e.SentenceId) + " " + e.Message);
        });
        (void)chat->PublicMessageHandler.Add([this](const void*, const Base::EventArgs&) { Log("public"); });
        (void)chat->JoinPublicChatHandler.Add([this](const void*, const Base::EventArgs&) { Log("joined public"); });
        (void)chat->WaitingChatUsersChangeHandler.Add([this](const void*, const ChatUserEventArgs& e) {
            Log("waiting " + std::to_string(e.WaitingChatUser));
        });
        (void)chat->JoinPrivateChatHandler.Add([this](const void*, const JoinPrivateChatArgs& e) {
            Log("join private " + std::to_string(e.AccountId));
        });
        (void)chat->PrivateMessageUpdatedHandler.Add([this](const void*, const PrivateMessageUpdatedArgs& e) {
            Log("private " + std::to_string(e.AccountId) + " unread " + std::to_string(e.Unread));
        });
        (void)chat->JoinGlobalChat.Add([this](const void*, const JoinGlobalChatArgs& e) { Log("entered " + std::to_string(e.AccountId)); });
        (void)chat->ChatUnlockHandle.Add([this](const void*, const Base::EventArgs&) { Log("unlock"); });
    }

    void Log(std::string entry) { events.push_back(std::move(entry)); }

    // Through the registry, as the pump delivers it.
    void Receive(const std::string& cmd, ParamObjectPtr params) {
        // The text before the dot is the module's prefix and the number after it the command.
        // Process runs in the same call, so the effects can be checked as soon as Receive returns.
        registry.InternalExtensionResponse(cmd, std::move(params));
        registry.Process(paused);
    }

    // Strangers 7 and 8 and the friend are in the room; 7 and the friend have written privately.
    void FillRoom() {
        // Leaves accounts 7 and 12 waiting, each with one unread private line, and 7 and 8 as the
        // room's strangers; the friend is listed but not counted among them. The events of this
        // setup are cleared, so tests built on it see just their own.
        Receive("c.6", JoinAnswer({User(Stranger), User(Other), User(Friend)},
                                  {HistoryLine(Stranger, Self, "hi"), HistoryLine(Friend, Self, "yo")}));
        events.clear();
    }

    // Declared first, so it exists before the managers below are built and is destroyed after
    // them.
    Engine::SteppedLoop loop;
    Com::Ombrix::Core::Container container;
    std::shared_ptr<WS::WSManager> wsManager = std::make_shared<WS::WSManager>(std::make_shared<WSConfig>());
    std::shared_ptr<WS::Account::AccountManager> account = std::make_shared<WS::Account::AccountManager>();
    std::shared_ptr<WS::Block::BlockManager> blocks = std::make_shared<WS::Block::BlockManager>();
    std::shared_ptr<WS::Chat::ChatManager> restChat = std::make_shared<WS::Chat::ChatManager>();
    std::shared_ptr<ChatManager> chat = std::make_shared<ChatManager>();
    // Built from `chat`, which therefore has to be declared above it.
    SfsModuleManager registry{{chat}};
    // Handed to Process on each delivery; it stays false throughout these tests.
    bool paused = false;
    // Set to false to make the send callback refuse requests.
    bool connected = true;
    std::vector<std::string> sent;
    // Grows until a test clears it, so a check covers what was raised since the last clear.
    std::vector<std::string> events;
};

// A recipient of -1 means the public chat and leaves "to" out, while 12 adds it as an int. A table
// message uses "m" for text and "si" for a sentence number, depending on the overload. Joining and
// leaving pass no parameters, whereas the statistics request passes an empty object.
TEST_F(ChatManagerTest, RequestsCarryTheirKeysAndTypes) {
    EXPECT_EQ(registry.Get<ChatManager>(), chat);
    EXPECT_EQ(chat->Prefix(), "c");
    chat->SendInGameMessage("gg");
    chat->SendInGameMessage(7);
    EXPECT_TRUE(chat->SendMessage("to all", -1));
    EXPECT_TRUE(chat->SendMessage("to you", Friend));
    chat->Join();
    chat->RequestChatStat();
    chat->Warn(Stranger);
    chat->Leave();
    EXPECT_THAT(sent, ElementsAre(R"(c.1 {"m": utf "gg"})", R"(c.1 {"si": int 7})", R"(c.4 {"m": utf "to all"})",
                                  R"(c.4 {"m": utf "to you", "to": int 12})", "c.6 null", "c.7 {}",
                                  R"(c.10 {"a": int 7})", "c.3 null"));
    EXPECT_EQ(chat->FindConversation(Friend), nullptr) << "sending files nothing locally";
}

// SendMessage hands the callback's refusal back to its caller. The other calls have no result to
// check here, so the test asks that they neither throw nor record a request.
TEST_F(ChatManagerTest, SendMessageTellsWhenNothingLeftTheDevice) {
    connected = false;
    EXPECT_FALSE(chat->SendMessage("lost", -1));
    EXPECT_NO_THROW({
        chat->Join();
        chat->Leave();
        chat->SendInGameMessage(1);
    });
    EXPECT_THAT(sent, IsEmpty());
}

// Odd numbers are administrator lines and even ones public lines, 11 and 10 in all. The 21st
// pushes out "1", which leaves "2" to "21".
TEST_F(ChatManagerTest, ThePublicListKeepsTheLastTwentyLines) {
    for (int i = 1; i <= 21; ++i) {
        // Administrator lines and public lines share the list.
        Receive("c.4", i % 2 ? Line(std::nullopt, std::nullopt, std::to_string(i), 4) : Line(Stranger, std::nullopt, std::to_string(i)));
    }
    ASSERT_EQ(chat->Messages().size(), 20u);
    EXPECT_EQ(chat->Messages().front().Message, "2");
    EXPECT_EQ(chat->Messages().back().Message, "21");
    // The line that pushes out the oldest one raises its event as well, so there is one event per
    // line received and not per line kept.
    EXPECT_EQ(std::count(events.begin(), events.end(), "public"), 21);
    EXPECT_EQ(events.size(), 21u);
}

// The partner is the other side of the line: the sender 7 for a line from 7 to 42, the recipient
// 12 for one from 42 to 12. An incoming line first announces the number of waiting accounts and
// then the conversation's unread count.
TEST_F(ChatManagerTest, APrivateLineIsFiledUnderItsPartnerAndMakesItCurrent) {
    Receive("c.4", Line(Stranger, Self, "hello"));
    EXPECT_THAT(events, ElementsAre("waiting 1", "private 7 unread 1"));
    EXPECT_THAT(chat->WaitingChatUsers(), ElementsAre(Stranger));
    EXPECT_EQ(chat->PrivateChatUser, Stranger);

    // The server echoes the player's own line: filed under the recipient, nobody waits for it, and
    // it still counts as unread.
    events.clear();
    Receive("c.4", Line(Self, Friend, "to my friend"));
    EXPECT_THAT(events, ElementsAre("private 12 unread 1"));
    EXPECT_EQ(chat->PrivateChatUser, Friend);
    Receive("c.4", Line(Self, Stranger, "back to you"));
    // "hello" and the player's own "back to you" make two.
    EXPECT_EQ(chat->FindConversation(Stranger)->Unread, 2);

    // A waiting account writing again is announced though the count stays.
    events.clear();
    Receive("c.4", Line(Stranger, Self, "again"));
    EXPECT_THAT(events, ElementsAre("waiting 1", "private 7 unread 3"));
    const auto conversation = chat->FindConversation(Stranger);
    EXPECT_THAT(Texts(conversation->Messages()), ElementsAre("hello", "back to you", "again"));
    // Private lines do not enter the public list.
    EXPECT_THAT(chat->Messages(), IsEmpty());

    // Reading the conversation resets its unread count from 3 to 0, and joining the partner takes
    // 7 off the waiting list, which is announced before the join itself.
    conversation->MarkMessageAsRead();
    chat->JoinPrivateChat(Stranger);
    EXPECT_EQ(chat->FindConversation(Stranger)->Unread, 0);
    EXPECT_THAT(chat->WaitingChatUsers(), IsEmpty());
    EXPECT_THAT(events, ElementsAre("waiting 1", "private 7 unread 3", "waiting 0", "join private 7"));
}

TEST_F(ChatManagerTest, BlockedAccountsAreSilencedAtEveryEntryButTheAdministratorIsNot) {
    // Takes effect for the messages that follow, without a new join or a reload.
    blocks->Add(Stranger);
    auto table = ParamObject::NewInstance();
    // At the table "i" is the account and "fr" the seat, so the block has to be looked up by "i".
    // In a chat line "fr" is the account itself.
    table->PutInt("i", Stranger);
    table->PutByte("fr", 3);
    table->PutUtfString("m", "hi");
    Receive("c.1", table);
    Receive("c.4", Line(Stranger, std::nullopt, "public"));
    Receive("c.4", Line(Stranger, Self, "private"));
    // One blocked public and one blocked private line. Neither is stored, and as no other line is
    // left the answer does not even raise the joined event.
    Receive("c.6", JoinAnswer({}, {HistoryLine(Stranger, std::nullopt, "old"), HistoryLine(Stranger, Self, "old")}));
    EXPECT_THAT(events, IsEmpty()) << "not even for a blocked last history line";
    EXPECT_THAT(chat->Messages(), IsEmpty());
    EXPECT_EQ(chat->FindConversation(Stranger), nullptr);
    EXPECT_THAT(chat->WaitingChatUsers(), IsEmpty());

    // Although it names the player as recipient, a line with command 5 and no sender lands in the
    // public list and opens no conversation.
    Receive("c.4", Line(std::nullopt, Self, "[PLAYER_NAME] was banned", 5));
    EXPECT_THAT(Texts(chat->Messages()), ElementsAre("[PLAYER_NAME] was banned"));
    EXPECT_THAT(events, ElementsAre("public"));
}

// The seat and the sentence are optional in different ways: a missing "si" is reported as -1,
// while a missing "fr" makes the message unreadable. Seat 250 checks that the byte is read as
// unsigned.
TEST_F(ChatManagerTest, ATableMessageNamesTheSeatAndItsSentence) {
    auto message = ParamObject::NewInstance();
    message->PutByte("fr", 2);
    message->PutUtfString("m", "");
    message->PutInt("si", 7);
    Receive("c.1", message);
    auto text = ParamObject::NewInstance();
    text->PutInt("i", Stranger);
    text->PutByte("fr", 250);
    text->PutUtfString("m", "smile");
    Receive("c.1", text);
    // A local tip goes out through the same event as a server message, with sentence -1, and
    // nothing has to arrive for it.
    chat->ShowTip(1, "tip");
    EXPECT_THAT(events, ElementsAre("table 2 7 ", "table 250 -1 smile", "table 1 -1 tip"));

    // Without "i" the message counts as account 0's.
    blocks->Add(0);
    events.clear();
    // The same message that was shown above is now dropped, which shows that the block check runs
    // on the default id too.
    Receive("c.1", message);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(ChatManagerTest, TheJoinAnswerListsTheRoomAndOnlyItsLastLineDecidesTheEvent) {
    // In the first case the private line "b" from 7 raises "waiting 1" but no "private" event,
    // because it is not the last. The last line "e" from 8 raises "waiting 2" and then "private 8
    // unread 1". A public or administrator line at the end gives "joined public", and an empty
    // history gives no closing event.
    const struct {
        std::string name;
        std::vector<ParamObjectPtr> history;
        std::vector<std::string> historyEvents;
    } cases[] = {
        {"last private",
         {HistoryLine(Other, std::nullopt, "a"), HistoryLine(Stranger, Self, "b"), HistoryLine(Other, std::nullopt, "c"),
          Line(std::nullopt, std::nullopt, "d", 4), HistoryLine(Other, Self, "e")},
         {"waiting 1", "waiting 2", "private 8 unread 1"}},
        {"last public", {HistoryLine(Stranger, Self, "b"), HistoryLine(Other, std::nullopt, "c")}, {"waiting 1", "joined public"}},
        {"last administrator", {Line(std::nullopt, std::nullopt, "d", 4)}, {"joined public"}},
        {"empty", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Dispose clears what the previous case left, friends included, so the friend has to be
        // added again. It also raises "waiting 0", which is why the events are cleared after it.
        chat->Dispose();
        chat->AddFriendsChatUser(ChatUser(Friend, "Friend", "f.png", "", 0));
        events.clear();
        Receive("c.6", JoinAnswer({User(Stranger, "fb7"), User(Friend)}, c.history));
        // Room entries are announced before the history is evaluated, and in the order of the
        // list.
        std::vector<std::string> expected{"entered 7", "entered 12"};
        expected.insert(expected.end(), c.historyEvents.begin(), c.historyEvents.end());
        EXPECT_EQ(events, expected);
    }

    // A friend in the room is announced but stays a friend only.
    EXPECT_TRUE(chat->InGlobalChat(Stranger));
    EXPECT_FALSE(chat->InGlobalChat(Friend));
    // The picture from the friend list survives, since the room entry does not overwrite a friend.
    EXPECT_EQ(chat->FindChatUser(Friend)->Avatar, "f.png");
    const auto stranger = chat->FindChatUser(Stranger);
    ASSERT_TRUE(stranger);
    EXPECT_EQ(stranger->Name, "User7");
    EXPECT_EQ(stranger->FacebookId, "fb7");
    EXPECT_EQ(stranger->Gender, 1);
    // A room entry carries no picture, so the field stays empty.
    EXPECT_EQ(stranger->Avatar, "");
}

// Account 8 is not in the user list, so its name, Facebook id and gender can come from the history
// line alone. Being remembered this way does not count as being in the room.
TEST_F(ChatManagerTest, HistorySendersMetForTheFirstTimeAreRemembered) {
    Receive("c.6", JoinAnswer({}, {HistoryLine(Other, std::nullopt, "old")}));
    EXPECT_FALSE(chat->InGlobalChat(Other));
    const auto sender = chat->FindChatUser(Other);
    ASSERT_TRUE(sender);
    EXPECT_EQ(sender->Name, "Name8");
    EXPECT_EQ(sender->FacebookId, "fb8");
    EXPECT_EQ(sender->Gender, 200) << "a byte reads as 0 to 255";

    // Entering the room later moves the user out of the remembered ones.
    Receive("c.6", User(Other));
    // Command 6 has two forms: an answer with the arrays "p" and "m", and a single user who has
    // just come in. The room entry now supplies the name, "User8" in place of "Name8".
    EXPECT_TRUE(chat->InGlobalChat(Other));
    EXPECT_EQ(chat->FindChatUser(Other)->Name, "User8");
    EXPECT_THAT(events, ElementsAre("joined public", "entered 8"));
}

// A message is read completely before it changes anything. Several cases put a valid user or line
// ahead of the broken one, so a module that applied entries while reading would leave stranger 7
// in the room or on the waiting list.
TEST_F(ChatManagerTest, AnUnreadableMessageChangesNothing) {
    auto userWithoutId = User(Other);
    userWithoutId->RemoveElement("a");
    auto lineWithoutCommand = HistoryLine(Other, std::nullopt, "x");
    lineWithoutCommand->RemoveElement("c");
    // A history line with a sender needs the user keys too. Administrator lines have no sender and
    // are accepted without them.
    auto lineWithoutGender = HistoryLine(Other, Self, "x");
    lineWithoutGender->RemoveElement("g");
    auto withoutHistory = JoinAnswer({User(Stranger)}, {});
    withoutHistory->RemoveElement("m");
    auto wrongRecipient = Line(Stranger, Self, "x");
    // Replaces the int with text of the same digits: the value looks right but the type is wrong,
    // and it is not converted.
    wrongRecipient->PutUtfString("to", "42");
    auto tableWithoutSeat = ParamObject::NewInstance();
    tableWithoutSeat->PutUtfString("m", "x");

    // The last two cases lack the key "t" and give "m" as an int where a bool is expected.
    const struct {
        std::string cmd;
        ParamObjectPtr params;
    } cases[] = {
        {"c.6", JoinAnswer({User(Stranger), userWithoutId}, {})},
        {"c.6", JoinAnswer({User(Stranger)}, {HistoryLine(Stranger, Self, "x"), lineWithoutCommand})},
        {"c.6", JoinAnswer({User(Stranger)}, {lineWithoutGender})},
        {"c.6", JoinAnswer({User(Stranger), nullptr}, {})},
        {"c.6", withoutHistory},
        {"c.6", userWithoutId},
        {"c.4", wrongRecipient},
        {"c.1", tableWithoutSeat},
        {"c.3", nullptr},
        {"c.5", nullptr},
        {"c.7", With("w", 3)},
        {"c.16", With("m", 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cmd + " " + (c.params ? c.params->Dump() : "null"));
        EXPECT_NO_THROW(Receive(c.cmd, c.params));
    }
    // Nothing is reset between the cases, so a single one that got through would show up in these
    // checks.
    EXPECT_THAT(events, IsEmpty());
    EXPECT_FALSE(chat->InGlobalChat(Stranger));
    EXPECT_FALSE(chat->FindChatUser(Other));
    EXPECT_THAT(chat->WaitingChatUsers(), IsEmpty());
    EXPECT_FALSE(restChat->IsMuted());
}

// The chat is locked while fewer games are won than needed: 3 of 5 locks it, 5 of 5 opens it and 0
// of 1 locks it again.
TEST_F(ChatManagerTest, ChatStatisticsLockThePublicChatUntilEnoughGamesAreWon) {
    auto stat = [](int won, int needed) {
        auto param = With("w", won);
        param->PutInt("t", needed);
        return param;
    };
    Receive("c.7", stat(3, 5));
    EXPECT_TRUE(chat->IsLockChat);
    Receive("c.8", nullptr);
    EXPECT_TRUE(chat->IsLockChat) << "the unlock notice alone leaves the flag";
    Receive("c.7", stat(5, 5));
    EXPECT_FALSE(chat->IsLockChat);
    Receive("c.7", stat(0, 1));
    chat->Dispose();
    EXPECT_TRUE(chat->IsLockChat) << "a dispose keeps the flag";
    // Leaving clears the flag, which the dispose before it did not.
    chat->Leave();
    EXPECT_FALSE(chat->IsLockChat);
    // The two closing "waiting 0" entries come from Dispose and from Leave, which both announce
    // the count even though nobody was waiting.
    EXPECT_THAT(events, ElementsAre("stat 3/5 locked", "unlock", "stat 5/5 open", "stat 0/1 locked", "waiting 0", "waiting 0"));
}

// The mute notice raises no event on this module; it is passed on to the REST chat module, which
// keeps the flag and tells its own listeners. The unknown command 99 is ignored without an error.
TEST_F(ChatManagerTest, ModerationNoticesReachTheirEventsAndTheMuteFlag) {
    std::vector<bool> mutes;
    (void)restChat->MutePlayerHandler.Add([&mutes](const void*, const WS::Chat::MuteChatArgs& e) { mutes.push_back(e.IsMuted); });
    Receive("c.5", With("t", 300));
    Receive("c.10", nullptr);
    auto mute = ParamObject::NewInstance();
    mute->PutBool("m", true);
    Receive("c.16", mute);
    Receive("c.99", nullptr);
    EXPECT_THAT(events, ElementsAre("ban 300", "warn"));
    EXPECT_TRUE(restChat->IsMuted());
    EXPECT_THAT(mutes, ElementsAre(true));
}

TEST_F(ChatManagerTest, AStrangerLeavingTheRoomTakesTheirConversationAlong) {
    FillRoom();
    // Two accounts were waiting, 7 and the friend. Dropping 7 leaves one, and that count is
    // announced before the departure.
    Receive("c.3", With("a", Stranger));
    EXPECT_THAT(events, ElementsAre("waiting 1", "left 7"));
    EXPECT_FALSE(chat->InGlobalChat(Stranger));
    EXPECT_EQ(chat->FindConversation(Stranger), nullptr);
    EXPECT_THAT(chat->WaitingChatUsers(), ElementsAre(Friend));
    EXPECT_EQ(chat->FindChatUser(Stranger)->Name, "User7") << "remembered as met";

    // Friends and accounts not in the room are ignored.
    events.clear();
    Receive("c.3", With("a", Friend));
    Receive("c.3", With("a", 99));
    EXPECT_THAT(events, IsEmpty());
    EXPECT_NE(chat->FindConversation(Friend), nullptr);
}

// Before leaving, the current partner is stranger 8, who goes with the room. If a friend is
// waiting, that friend becomes the partner; otherwise the partner becomes -1. The friend's
// conversation stays in both cases, even after the waiting entry was removed.
TEST_F(ChatManagerTest, LeavingTheRoomKeepsOnlyWhatConcernsFriends) {
    const struct {
        std::string name;
        bool friendWaiting;
        int partner;
    } cases[] = {
        {"a friend waits", true, Friend},
        {"nobody waits", false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chat->Dispose();
        chat->AddFriendsChatUser(ChatUser(Friend, "Friend", "f.png", "", 0));
        FillRoom();
        if (!c.friendWaiting) chat->RemoveWaitingChatUsers(Friend);
        chat->JoinPrivateChat(Other);
        // Puts a line into the public list, so that finding it empty after Leave means something.
        Receive("c.4", Line(Stranger, std::nullopt, "public"));
        events.clear();
        sent.clear();

        chat->Leave();
        EXPECT_EQ(chat->PrivateChatUser, c.partner);
        EXPECT_EQ(chat->WaitingChatUsers(), c.friendWaiting ? std::vector<int>{Friend} : std::vector<int>{});
        // In the first case two accounts waited and the stranger is dropped, which leaves 1. In
        // the second the count is announced even though it is 0.
        EXPECT_THAT(events, ElementsAre(c.friendWaiting ? "waiting 1" : "waiting 0"));
        EXPECT_THAT(chat->Messages(), IsEmpty());
        EXPECT_FALSE(chat->InGlobalChat(Other));
        EXPECT_EQ(chat->FindConversation(Stranger), nullptr);
        EXPECT_NE(chat->FindConversation(Friend), nullptr);
        EXPECT_THAT(sent, ElementsAre("c.3 null"));
    }

    // A friend as the current partner stays.
    chat->JoinPrivateChat(Friend);
    chat->Leave();
    EXPECT_EQ(chat->PrivateChatUser, Friend);
}

TEST_F(ChatManagerTest, UsersMoveBetweenFriendsRoomAndMet) {
    FillRoom();
    // The friend list as loaded leaves the room as it is.
    chat->AddFriendsChatUser(std::vector{ChatUser(Stranger, "Now a friend", "", "", 0), ChatUser(Friend, "Renamed", "", "", 0)});
    EXPECT_TRUE(chat->InGlobalChat(Stranger));
    // The lookup prefers the friend entry over the room entry for the same id, which is why the
    // name changes while 7 still counts as being in the room.
    EXPECT_EQ(chat->FindChatUser(Stranger)->Name, "Now a friend");
    EXPECT_EQ(chat->FindChatUser(Friend)->Name, "Friend") << "a known friend is not replaced";

    // A new friend leaves the room's strangers.
    chat->AddFriendsChatUser(ChatUser(Other, "New friend", "", "", 0));
    // Adding one friend takes the account out of the room's strangers, unlike adding a whole list.
    EXPECT_FALSE(chat->InGlobalChat(Other));
    EXPECT_EQ(chat->FindChatUser(Other)->Name, "New friend");

    // A removed friend is remembered as met, and their conversation and waiting entry go.
    events.clear();
    // Of the two waiting accounts 7 and 12 the second goes, so the announced count is 1.
    chat->RemoveFriendsChatUser(Friend);
    EXPECT_EQ(chat->FindChatUser(Friend)->Name, "Friend");
    EXPECT_EQ(chat->FindConversation(Friend), nullptr);
    EXPECT_THAT(chat->WaitingChatUsers(), ElementsAre(Stranger));
    EXPECT_THAT(events, ElementsAre("waiting 1"));
    chat->Leave();
    EXPECT_EQ(chat->FindChatUser(Friend)->Name, "Friend") << "met users outlive the room";
}

TEST_F(ChatManagerTest, DisposeDropsTheSessionButKeepsTheUsersMet) {
    // Before the first dispose the value is 0, afterwards -1, so code that tests for "no partner"
    // meets both.
    EXPECT_EQ(chat->PrivateChatUser, 0) << "no partner at creation";
    FillRoom();
    // Account 8 leaves the room first and so becomes a remembered user, the one group that Dispose
    // keeps.
    Receive("c.3", With("a", Other));
    Receive("c.4", Line(Stranger, std::nullopt, "public"));
    events.clear();

    chat->Dispose();
    EXPECT_THAT(events, ElementsAre("waiting 0"));
    EXPECT_EQ(chat->PrivateChatUser, -1);
    EXPECT_THAT(chat->WaitingChatUsers(), IsEmpty());
    EXPECT_THAT(chat->Messages(), IsEmpty());
    EXPECT_FALSE(chat->InGlobalChat(Stranger));
    EXPECT_EQ(chat->FindConversation(Friend), nullptr);
    EXPECT_FALSE(chat->FindChatUser(Friend)) << "the friend list comes again from the controller";
    EXPECT_TRUE(chat->FindChatUser(Other));

    // The module can be started again after a dispose. Initialize raises nothing, so the second
    // "waiting 0" comes from the second Dispose.
    chat->Initialize();
    chat->Dispose();
    chat->Initialize();
    EXPECT_THAT(events, ElementsAre("waiting 0", "waiting 0"));
}

// The module registered with the facade against a fake game server: what it sends arrives with
// its types, and what the server pushes reaches it.
TEST(ChatManagerWireTest, LinesTravelBetweenTheServerAndTheModule) {
    Engine::SteppedLoop loop;
    Engine::GameObject::Create("TimerManager")->AddComponent<Com::Ombrix::Helper::TimerManager>();
    World::FakeGameServer server;
    // The port is known only once the server object exists, so it is passed in rather than fixed.
    struct Config final : Com::Ombrix::Config::ISFSConfig {
        explicit Config(int p) : port(p) {}
        int Port() const override { return port; }
        std::string Host() const override { return "127.0.0.1"; }
        std::string Zone() const override { return "Dornvale"; }
        int ClientVersion() const override { return 11; }
        int port;
    };
    auto chat = std::make_shared<ChatManager>();
    SmartfoxManager manager(Config(server.Port()), [] { return std::string("token"); });
    manager.InitializeModule({chat});
    bool logged = false;
    (void)manager.LoggedHandler.Add([&logged](const void*, const Base::EventArgs&) { logged = true; });
    // Filled from the end of the public list inside the event, so this relies on a line being
    // stored before its event is raised.
    std::vector<std::string> lines;
    (void)chat->PublicMessageHandler.Add([&](const void*, const Base::EventArgs&) { lines.push_back(chat->Messages().back().Message); });

    // Runs the manager's update about once a millisecond until the condition holds or five seconds
    // have passed. The condition is evaluated once more at the end, so the result tells whether it
    // was met and a silent server fails the test instead of hanging it.
    auto pump = [&manager](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            manager.UpdateSmartfox();
            std::this_thread::sleep_for(1ms);
        }
        return done();
    };
    manager.Initialize();
    // Stops the test here if the login does not come through, since the steps below need a
    // session.
    ASSERT_TRUE(pump([&] { return logged; }));

    EXPECT_TRUE(chat->SendMessage("bonjour", Friend));
    server.SendExtensionResponse("c.4", Line(Stranger, std::nullopt, "salut"));
    ASSERT_TRUE(pump([&] { return !lines.empty(); }));
    EXPECT_THAT(lines, ElementsAre("salut"));

    std::optional<World::FakeGameServer::Extension> request;
    ASSERT_TRUE(pump([&] {
        // Looks through what the server has received so far and picks out the chat line by its
        // command, so other requests from the client do not disturb the check.
        for (const auto& extension : server.Extensions())
            if (extension.cmd == "c.4") request = extension;
        return request.has_value();
    }));
    // The recipient is still an int after the trip, the same form the fixture's callback records.
    EXPECT_EQ(request->params->Dump(), R"({"m": utf "bonjour", "to": int 12})");
    // `logged` and `lines` are declared after the manager and so destroyed before it, while
    // handlers refer to them. Disposing here ends the work while they still exist.
    manager.Dispose();
}

} // namespace
