/*
 * Checks how the invitation module keeps two records: the invitations addressed to the player, and
 * the accounts with which an invitation is under way. Incoming messages go through the module
 * registry by Receive, and outgoing ones are caught by a replaced send function, so all but the
 * last test run without a socket. The account and friend services are stubs that call back at
 * once, which means the profile and friend list stand before a test body begins. Results are read
 * from three lists, of sent messages, raised events and analytics events, and from the message
 * popup. The last test puts the same module behind a SmartfoxManager and a fake game server.
 */
#include "realtime/invitation/InvitationManager.h"

#include "world/server/FakeGameServer.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/config/IGameConfig.h"
#include "core/di/Container.h"
#include "core/global/GlobalManager.h"
#include "core/timer/TimerManager.h"
#include "platform/base/Table.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/engine/Prefs.h"
#include "platform/gui/RectTransform.h"
#include "platform/services/Analytics.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/module/SfsModuleManager.h"
#include "ui/popup/BasePopup.h"
#include "ui/popup/PopupManager.h"
#include "webservice/account/AccountManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/friend/FriendManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <any>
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
using Com::Ombrix::Smartfox::Invitation::InvitationManager;
using Com::Ombrix::Smartfox::Invitation::TableInvitation;
using Com::Ombrix::View::PopupManager;
using Com::Ombrix::View::PopupName;
using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamObjectPtr;
using WS::Friend::FriendState;
using testing::ElementsAre;
using testing::IsEmpty;
using json = nlohmann::json;
using namespace std::chrono_literals;

// Must be the id that OwnAccount answers with, since the module tells invitations to the player
// from copies of their own by comparing account ids.
constexpr int Self = 5;
// Friends: one at a table, one waiting for a game, one doing neither; and an account that is no friend.
constexpr int Playing = 42, Waiting = 43, Idle = 44, Stranger = 99;
// Players who invite the player.
constexpr int Inviter = 7, OtherInviter = 8;

// Needed to construct the WSManager. The account and friend services bound by the fixture are
// stubs, so their answers do not come from this host.
class WSConfig final : public Com::Ombrix::Config::IWSConfig {
public:
    int AppId() const override { return 9; }
    std::string Host() const override { return "http://127.0.0.1:1/v1"; }
    std::string AppVersion() const override { return "1.0"; }
};

// Wraps `data` in the envelope of code and data as JSON text, with 200 both as the envelope's code
// and as the HTTP status. The content type names the class the data is to be read as.
WS::Response Ok(const json& data, const WS::ContentType& type) {
    return WS::Response(json{{"code", 200}, {"data", data}}.dump(), type, 200, {});
}

// Calls back before LoadProfile returns, so the own profile is there right after ReloadProfile,
// with no pumping. The other operations never call back; a test that waited on one would wait in
// vain.
class OwnAccount final : public WS::Account::IAccountService {
public:
    void LoadProfile(WS::WSManager::Action callback) override {
        callback(Ok({{"id", Self}, {"name", "Me"}, {"createTime", 0}}, WS::ContentType::Of<WS::Account::Profile>()));
    }
    void LoadProfile(int, WS::WSManager::Action) override {}
    void UpdateName(const std::string&, const std::string&, const std::string&, WS::WSManager::Action) override {}
    void ChangePassword(const std::string&, const std::string&, WS::WSManager::Action) override {}
    void ChangeLocale(const std::string&, WS::WSManager::Action) override {}
};

// Answers the friend list at once; nothing else is asked here.
class ThreeFriends final : public WS::Friend::IFriendService {
public:
    void LoadFriends(WS::WSManager::Action callback) override {
        json list = json::array();
        // Stranger is left out, which makes it the account that is no friend. The records carry no
        // table state; the fixture sets that afterwards through UpdateState.
        for (const int id : {Playing, Waiting, Idle})
            list.push_back({{"accountId", id}, {"name", "F" + std::to_string(id)}, {"avatar", ""}, {"gender", 0},
                            {"facebookId", ""}, {"online", true}});
        callback(Ok(list, WS::ContentType::Of<WS::Friend::FriendList>()));
    }
    void LoadProfile(int, WS::WSManager::Action) override {}
    void LoadReceivedRequest(WS::WSManager::Action) override {}
    void LoadSentRequest(WS::WSManager::Action) override {}
    void SendRequest(int, WS::WSManager::Action) override {}
    void AcceptRequest(int, WS::WSManager::Action) override {}
    void DenyRequest(int, WS::WSManager::Action) override {}
    void RemoveFriend(int, WS::WSManager::Action) override {}
    void LoadLimit(WS::WSManager::Action) override {}
    void LoadTotal(WS::WSManager::Action) override {}
};

// The name is what the popup manager is asked for, here and in MessageShown, so this stands in for
// the real message popup without its layout.
class TestMessagePopup final : public Com::Ombrix::View::BasePopup {
public:
    PopupName Name() const override { return PopupName::Message; }
};

// Builds a complete `i.1` message. The types matter as much as the keys: `v` is a byte and `b` an
// int, and the module drops a message whose `v` comes as an int. Tests vary `bet` to tell apart
// invitations between the same two accounts.
ParamObjectPtr InvitationFrom(int from, int to, int bet = 500) {
    auto param = ParamObject::NewInstance();
    param->PutInt("fr", from);
    param->PutInt("to", to);
    param->PutBool("s", true);
    param->PutByte("v", 2);
    param->PutInt("b", bet);
    return param;
}

// Leaves `r` out altogether when no answer is given, which is different from sending false.
// Expiries and a bare result use that form.
ParamObjectPtr Result(int from, int to, std::optional<bool> accepted = std::nullopt) {
    auto param = ParamObject::NewInstance();
    param->PutInt("fr", from);
    param->PutInt("to", to);
    if (accepted) param->PutBool("r", *accepted);
    return param;
}

// The invitation module behind the registry, over the REST account (the player is 5) and friend
// modules, with a popup manager that can show the message popup and an in-memory analytics
// service; what it sends and every event it raises are written down.
class InvitationManagerTest : public testing::Test {
protected:
    InvitationManagerTest() {
        // Preferences are shared by the whole process, so they are emptied before each test and
        // again in the destructor.
        Engine::Prefs::DeleteAll();
        Platform::Analytics::SetInstance(analytics);
        Com::Ombrix::Helper::AnalyticsHelper::Instance().isAnalyticsReady = true;

        container.Bind<WS::Account::IAccountService>().AsInstance(std::make_shared<OwnAccount>());
        container.Bind<WS::Friend::IFriendService>().AsInstance(std::make_shared<ThreeFriends>());
        // The services have to be injected before the profile and the friends are loaded below,
        // since both loads go through them.
        container.Inject(account);
        container.Inject(friends);
        wsManager->InitializeModule({account, friends});
        Com::Ombrix::Core::GlobalManager::SetWsManager(wsManager);
        account->ReloadProfile();
        friends->LoadFriends();
        // States can be set only once the list is loaded. Idle gets none and so keeps the state it
        // was loaded with.
        friends->UpdateState(Playing, FriendState::InGame);
        friends->UpdateState(Waiting, FriendState::Waiting);

        auto* popups = Engine::GameObject::Create("PopupManager")->AddComponent<PopupManager>();
        Engine::GameObject* message = Engine::GameObject::Create<Engine::Gui::RectTransform>("MessagePopup");
        Engine::GameObject::Create<Engine::Gui::RectTransform>("Content", message->GetTransform());
        auto* popup = message->AddComponent<TestMessagePopup>();
        // With shadow and sound off, the popup gets by with the bare Content child made above.
        popup->HasShadow = false;
        popup->HasSound = false;
        popups->AddPopup(popup);

        // Writes each message as prefix, command and typed dump, for example `i.2 {"to": int 7,
        // "r": bool true}`. Returning true reports the message as sent.
        invitations->SetSendRequest([this](const std::string& prefix, int command, ParamObjectPtr param) {
            sent.push_back(prefix + "." + std::to_string(command) + " " + (param ? param->Dump() : "null"));
            return true;
        });
        using Args = InvitationManager;
        (void)invitations->InvitationSendHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("send"); });
        (void)invitations->InvitationResultHandler.Add([this](const void*, const Args::InvitationEventArgs& e) {
            events.push_back("result " + std::to_string(e.AccountId));
        });
        (void)invitations->InvitationReceivedHandler.Add([this](const void*, const Args::InvitationReceivedArgs& e) {
            events.push_back("received from " + std::to_string(e.Invitation.FromId));
        });
        (void)invitations->InvitationAnswerHandler.Add([this](const void*, const Args::InvitationAnswerArgs& e) {
            const auto& r = e.InvitationResult;
            // A declined invitation from 99 to 5 reads `answer 99->5 no`, so the text shows both
            // the direction and the answer.
            events.push_back("answer " + std::to_string(r.FromId) + "->" + std::to_string(r.ToId) + (r.Result ? " yes" : " no"));
        });
        (void)invitations->InvitationOutDateHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("out of date"); });
    }

    // Undoes the process-wide settings of the constructor, so that the next test does not meet
    // this fixture's manager or analytics service.
    ~InvitationManagerTest() override {
        Com::Ombrix::Core::GlobalManager::SetWsManager(nullptr);
        Com::Ombrix::Helper::AnalyticsHelper::Instance().isAnalyticsReady = false;
        Platform::Analytics::SetInstance(nullptr);
        Engine::Prefs::DeleteAll();
    }

    // Delivers in two steps, as the registry first takes the message in and then hands it to its
    // module in Process. When this returns the module has dealt with the message, so tests can
    // check at once.
    void Receive(const std::string& cmd, ParamObjectPtr params) {
        registry.InternalExtensionResponse(cmd, std::move(params));
        registry.Process(paused);
    }

    // Keeps the order of the list, so a test can see which of several invitations went and that
    // the others stayed in place.
    std::vector<int> Bets() const {
        std::vector<int> bets;
        for (const auto& invitation : invitations->Invitations()) bets.push_back(invitation.Bet);
        return bets;
    }

    std::vector<std::string> AnalyticsEvents() const {
        std::vector<std::string> names;
        for (const auto& event : analytics->Events()) names.push_back(event.Name);
        return names;
    }

    // The content of the open message popup, if one is open.
    static std::optional<std::string> MessageShown() {
        auto& popups = *PopupManager::Instance();
        if (!popups.IsActive(PopupName::Message)) return std::nullopt;
        // The pointer form of any_cast gives null instead of throwing when the popup's data is not
        // a table, and the result is then empty as well.
        const auto* table = std::any_cast<Base::Table>(&popups.RetrieveModule(PopupName::Message)->Data());
        return table ? std::optional(table->GetString("content")) : std::nullopt;
    }

    Engine::SteppedLoop loop;
    std::shared_ptr<Platform::InMemoryAnalytics> analytics = std::make_shared<Platform::InMemoryAnalytics>();
    Com::Ombrix::Core::Container container;
    std::shared_ptr<WS::WSManager> wsManager = std::make_shared<WS::WSManager>(std::make_shared<WSConfig>());
    std::shared_ptr<WS::Account::AccountManager> account = std::make_shared<WS::Account::AccountManager>();
    std::shared_ptr<WS::Friend::FriendManager> friends = std::make_shared<WS::Friend::FriendManager>();
    // Declared before `registry`, whose initialiser reads it.
    std::shared_ptr<InvitationManager> invitations = std::make_shared<InvitationManager>();
    SfsModuleManager registry{{invitations}};
    bool paused = false;
    std::vector<std::string> sent;
    std::vector<std::string> events;
};

TEST_F(InvitationManagerTest, AnInvitationIsSentWithItsBetAndAPasswordOnlyWhenGiven) {
    EXPECT_EQ(registry.Get<InvitationManager>(), invitations);
    EXPECT_EQ(invitations->Prefix(), "i");
    invitations->SendGameInvitation(Idle, true, 11, "");
    // Stranger is no friend, which does not stop an invitation.
    invitations->SendGameInvitation(Stranger, false, 12, "qamtu");
    // The dump names the type of each value, so a number sent as a byte or a long would fail here
    // even if its value were right.
    EXPECT_THAT(sent, ElementsAre(R"(i.1 {"to": int 44, "bi": int 11, "s": bool true})",
                                  R"(i.1 {"to": int 99, "bi": int 12, "s": bool false, "p": utf "qamtu"})"));
    EXPECT_THAT(events, ElementsAre("send", "send"));
    // An invitation sent this way leaves no analytics event, unlike one sent from a table through
    // SendGameInvitationInGame.
    EXPECT_THAT(AnalyticsEvents(), IsEmpty());
}

// Sending twice to one account raises two send events and sends twice; the module does not refuse
// the second call. Callers are expected to ask CanSendGameInvitationTo first.
TEST_F(InvitationManagerTest, AnAccountStaysUnderWayOnceUntilAResultNamesIt) {
    invitations->SendGameInvitation(Stranger, true, 11, "");
    invitations->SendGameInvitation(Stranger, true, 11, "");
    EXPECT_FALSE(invitations->CanSendGameInvitationTo(Stranger));
    // One result frees the account: it was listed once.
    Receive("i.2", Result(Stranger, Self, false));
    EXPECT_TRUE(invitations->CanSendGameInvitationTo(Stranger));
    // For one result the answer is told before the account id, because handlers run in that order.
    EXPECT_THAT(events, ElementsAre("send", "send", "answer 99->5 no", "result 99"));
}

TEST_F(InvitationManagerTest, FriendsAtATableAndAccountsUnderWayCannotBeInvited) {
    // Puts Idle under way, which is the sole reason it is refused below; as a friend without a
    // game it could otherwise be invited.
    invitations->SendGameInvitation(Idle, false, 11, "");
    const struct {
        int accountId;
        bool can;
    } cases[] = {
        {Playing, false},
        {Waiting, true},
        {Idle, false},
        {Stranger, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.accountId);
        EXPECT_EQ(invitations->CanSendGameInvitationTo(c.accountId), c.can);
        // Stranger is not in the friend list, so there is no friend object to ask about and only
        // the check by account id applies.
        if (c.accountId != Stranger) {
            EXPECT_EQ(invitations->CanSendGameInvitationToFriend(friends->FindFriend(c.accountId)), c.can);
        }
    }
    EXPECT_FALSE(invitations->CanSendGameInvitationToFriend(nullptr));
}

TEST_F(InvitationManagerTest, AnInvitationToThePlayerIsListedAndACopyOfTheirOwnIsNot) {
    Receive("i.1", InvitationFrom(Inviter, Self));
    // The received event comes first, then the same send event that the player's own invitations
    // raise.
    EXPECT_THAT(events, ElementsAre("received from 7", "send"));
    const auto listed = invitations->Invitations();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].FromId, Inviter);
    EXPECT_EQ(listed[0].ToId, Self);
    EXPECT_TRUE(listed[0].IsSameTeam);
    EXPECT_EQ(listed[0].Variant, 2);
    EXPECT_EQ(listed[0].Bet, 500);
    // Being invited counts as under way too, so the player cannot invite the inviter back while
    // the invitation is open.
    EXPECT_FALSE(invitations->CanSendGameInvitationTo(Inviter));

    // The server's copy of an invitation the player sent needs only its two accounts.
    events.clear();
    // Without `s`, `v` and `b` this would be unreadable as an invitation to the player. It is
    // accepted because the sender is the player, and it only marks the recipient as under way.
    auto copy = ParamObject::NewInstance();
    copy->PutInt("fr", Self);
    copy->PutInt("to", Waiting);
    Receive("i.1", copy);
    EXPECT_THAT(events, ElementsAre("send"));
    EXPECT_FALSE(invitations->CanSendGameInvitationTo(Waiting));
    EXPECT_EQ(invitations->Invitations().size(), 1u);
}

// Several invitations from one account can be listed at once, and a single result takes away just
// one of them.
TEST_F(InvitationManagerTest, AResultRemovesOnlyTheFirstInvitationOfItsAccounts) {
    Receive("i.1", InvitationFrom(Inviter, Self, 100));
    Receive("i.1", InvitationFrom(Inviter, Self, 200));
    Receive("i.1", InvitationFrom(OtherInviter, Self, 300));
    events.clear();

    // The result runs from 5 to 7 while the invitations run from 7 to 5, so the two accounts are
    // matched in either direction. The first match, with bet 100, goes; 200 and 300 remain.
    Receive("i.2", Result(Self, Inviter, true));
    EXPECT_THAT(Bets(), ElementsAre(200, 300));
    EXPECT_THAT(events, ElementsAre("answer 5->7 yes", "result 5"));

    // Nothing is under way with 7 any more: only the result is told.
    events.clear();
    // A result without `r` is readable. It takes nothing from the list, although the invitation
    // with bet 200 is from this same account, because the list is touched only while the account
    // is under way.
    Receive("i.2", Result(Inviter, Self));
    EXPECT_THAT(Bets(), ElementsAre(200, 300));
    EXPECT_THAT(events, ElementsAre("result 7"));
}

TEST_F(InvitationManagerTest, AnExpiryDropsTheInvitationAndTellsThePlayer) {
    Receive("i.1", InvitationFrom(Inviter, Self, 100));
    Receive("i.1", InvitationFrom(OtherInviter, Self, 300));
    events.clear();

    // An expiry carries the two accounts in the form of a result without an answer, and again
    // matches the invitation from 7 to 5 although the direction is reversed.
    Receive("i.3", Result(Self, Inviter));
    EXPECT_THAT(Bets(), ElementsAre(300));
    EXPECT_THAT(events, ElementsAre("out of date"));
    // The popup's content is compared as the text key, before any translation.
    EXPECT_EQ(MessageShown(), "INBOX_POPUP_INVITATION_OUT_DATE");
    EXPECT_FALSE(invitations->CanSendGameInvitationTo(Inviter)) << "an expiry leaves the account under way";

    // An expiry of nothing listed is still told.
    PopupManager::Instance()->HidePopup(PopupName::Message, true, true);
    // The popup was hidden just before, so its text can be found again only if this expiry opens
    // it once more. Stranger never invited the player, and the remaining invitation has to stay.
    Receive("i.3", Result(Self, Stranger));
    EXPECT_THAT(Bets(), ElementsAre(300));
    EXPECT_THAT(events, ElementsAre("out of date", "out of date"));
    EXPECT_EQ(MessageShown(), "INBOX_POPUP_INVITATION_OUT_DATE");
}

// An answer is a request to the server and not yet a result. The list therefore keeps both
// invitations until the server's own `i.2` or `i.3` arrives.
TEST_F(InvitationManagerTest, AnsweringIsReportedAndSentAndKeepsTheInvitationListed) {
    Receive("i.1", InvitationFrom(Inviter, Self));
    Receive("i.1", InvitationFrom(OtherInviter, Self));
    invitations->AnswerInvitation(Inviter, true);
    invitations->AnswerInvitation(OtherInviter, false);
    EXPECT_THAT(sent, ElementsAre(R"(i.2 {"to": int 7, "r": bool true})", R"(i.2 {"to": int 8, "r": bool false})"));
    EXPECT_THAT(AnalyticsEvents(), ElementsAre("game_invitation_accept", "game_invitation_deny"));
    EXPECT_EQ(invitations->Invitations().size(), 2u);
}

// Covers the second way to invite, used from a table, which adds analytics to the ordinary
// sending.
TEST_F(InvitationManagerTest, AnInvitationFromTheTableIsReportedAndSentWithoutPassword) {
    invitations->SendGameInvitationInGame(11, TableInvitation(Idle, false));
    invitations->SendGameInvitationInGame(12, TableInvitation(Waiting, true));
    // Two events are reported for each invitation: a general one, then one chosen by the team
    // flag. False for Idle gives `play_against` and true for Waiting gives `play_with`.
    EXPECT_THAT(AnalyticsEvents(), ElementsAre("game_invitation_ingame", "game_invitation_play_against",
                                               "game_invitation_ingame", "game_invitation_play_with"));
    EXPECT_THAT(sent, ElementsAre(R"(i.1 {"to": int 44, "bi": int 11, "s": bool false})",
                                  R"(i.1 {"to": int 43, "bi": int 12, "s": bool true})"));
    EXPECT_FALSE(invitations->CanSendGameInvitationTo(Waiting));
}

// Dispose has to empty both records, the listed invitations and the accounts under way.
TEST_F(InvitationManagerTest, DisposeForgetsEverythingAndSaysSo) {
    invitations->Dispose();
    EXPECT_THAT(events, ElementsAre("out of date")) << "even with nothing listed";

    // Fills both records: this invitation is listed and marks Inviter, and the sending on the next
    // line marks Stranger without listing anything.
    Receive("i.1", InvitationFrom(Inviter, Self));
    invitations->SendGameInvitation(Stranger, true, 11, "");
    events.clear();
    invitations->Dispose();
    // Initialize follows so that the module is checked in the state of a new session; it must
    // neither raise a further event nor bring anything back.
    invitations->Initialize();
    EXPECT_THAT(events, ElementsAre("out of date"));
    EXPECT_THAT(invitations->Invitations(), IsEmpty());
    EXPECT_TRUE(invitations->CanSendGameInvitationTo(Inviter));
    EXPECT_TRUE(invitations->CanSendGameInvitationTo(Stranger));
}

// Each message starts out well formed and is then spoilt in one key, so a failure points to the
// check on that key.
TEST_F(InvitationManagerTest, AnUnreadableMessageChangesNothing) {
    auto withoutBet = InvitationFrom(Inviter, Self);
    withoutBet->RemoveElement("b");
    auto variantAsInt = InvitationFrom(Inviter, Self);
    // Puts an int in place of the byte under the same key, leaving the value 2 as it was.
    variantAsInt->PutInt("v", 2);
    auto recipientAsText = InvitationFrom(Inviter, Self);
    recipientAsText->PutUtfString("to", "5");
    auto resultWithoutRecipient = Result(Inviter, Self, true);
    resultWithoutRecipient->RemoveElement("to");
    auto answerAsInt = Result(Inviter, Self);
    // The answer may be missing, as other tests show, but when it is present it has to be a bool.
    answerAsInt->PutInt("r", 1);

    const struct {
        std::string cmd;
        ParamObjectPtr params;
    } cases[] = {
        {"i.1", withoutBet}, {"i.1", variantAsInt}, {"i.1", recipientAsText}, {"i.1", nullptr},
        {"i.2", resultWithoutRecipient}, {"i.2", answerAsInt}, {"i.3", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cmd + " " + (c.params ? c.params->Dump() : "null"));
        EXPECT_NO_THROW(Receive(c.cmd, c.params));
    }
    // A command number the module does not know, sent with no parameters, must pass without effect
    // as well.
    Receive("i.9", nullptr);
    // Checked once after all the messages, so a half-applied one would show: an event raised, an
    // entry listed, or Inviter marked as under way before the bad key was read.
    EXPECT_THAT(events, IsEmpty());
    EXPECT_THAT(invitations->Invitations(), IsEmpty());
    EXPECT_TRUE(invitations->CanSendGameInvitationTo(Inviter));
    EXPECT_EQ(MessageShown(), std::nullopt);
}

// Registered with the facade against a fake game server: the server's invitation reaches the
// module, and the module's invitation reaches the server with its types.
TEST_F(InvitationManagerTest, InvitationsTravelBetweenTheServerAndTheModule) {
    Engine::GameObject::Create("TimerManager")->AddComponent<Com::Ombrix::Helper::TimerManager>();
    World::FakeGameServer server;
    // The port is passed in because the fake server's own port is known only once it is running.
    struct Config final : Com::Ombrix::Config::ISFSConfig {
        explicit Config(int p) : port(p) {}
        int Port() const override { return port; }
        std::string Host() const override { return "127.0.0.1"; }
        std::string Zone() const override { return "Dornvale"; }
        int ClientVersion() const override { return 11; }
        int port;
    };
    SmartfoxManager manager(Config(server.Port()), [] { return std::string("token"); });
    // From here the answer is looked for at the fake server and no longer in `sent`, so the module
    // has to send through the facade.
    manager.InitializeModule({invitations});
    bool logged = false;
    (void)manager.LoggedHandler.Add([&logged](const void*, const Base::EventArgs&) { logged = true; });
    // Waits in real time for up to five seconds, reading the facade about once a millisecond.
    // `done` is asked once more at the end, so the result also covers what the last update brought
    // in.
    auto pump = [&manager](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            manager.UpdateSmartfox();
            std::this_thread::sleep_for(1ms);
        }
        return done();
    };
    manager.Initialize();
    ASSERT_TRUE(pump([&] { return logged; }));

    server.SendExtensionResponse("i.1", InvitationFrom(Inviter, Self));
    ASSERT_TRUE(pump([&] { return !invitations->Invitations().empty(); }));
    invitations->AnswerInvitation(Inviter, true);
    std::optional<World::FakeGameServer::Extension> answer;
    // The server receives on its own schedule, so its list is searched again on each round until
    // the answer turns up.
    ASSERT_TRUE(pump([&] {
        for (const auto& extension : server.Extensions())
            if (extension.cmd == "i.2") answer = extension;
        return answer.has_value();
    }));
    EXPECT_EQ(answer->params->Dump(), R"({"to": int 7, "r": bool true})");
    // Disposed by hand while `logged` still exists: the handler holds a reference to it, and it
    // was declared after the manager, so it would be destroyed first.
    manager.Dispose();
}

} // namespace
