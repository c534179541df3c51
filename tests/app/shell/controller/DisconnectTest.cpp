/*
 * Checks what the controller does when a session ends, a connection drops or the server refuses a
 * call, and how table messages switch scenes. The triggers enter at different levels: events
 * raised on the game-server facade, a published log-out message, REST replies, and messages or
 * dropped sockets from the fake game server. The effects are read from popups, storage, the
 * modules' reset values and the requests that reached the fake servers. Tests that expect a
 * reconnect first sign in and then replace the reconnect reply with one that signs no one in, so
 * the session stays ended while it is examined.
 */
#include "tests/app/shell/controller/ControllerFixture.h"

#include "core/helpers/FacebookHelper.h"
#include "core/helpers/GoogleHelper.h"
#include "core/sound/SoundManager.h"
#include "core/timer/TimerManager.h"
#include "platform/services/GamesSignIn.h"
#include "platform/services/SocialNetwork.h"
#include "ui/popup/NoConnectionPopupType.h"
#include "webservice/auth/AuthMessages.h"
#include "webservice/core/ContentType.h"

#include <gmock/gmock.h>

namespace {

using namespace Testing;
using Com::Ombrix::Core::Messenger;
using Com::Ombrix::Data::DisconnectEventArgs;
using Com::Ombrix::Data::DisconnectType;
using Com::Ombrix::Helper::TimerManager;
using Com::Ombrix::Storage::StorageKey;
using Com::Ombrix::Storage::StorageManager;
using Com::Ombrix::View::NoConnectionPopupType;
using Com::Ombrix::WebService::ContentType;
using Com::Ombrix::WebService::Auth::LoginType;
using Com::Ombrix::WebService::Auth::LogOutComplete;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

class DisconnectTest : public ControllerFixture {
protected:
    // A call through the REST client whose reply nobody waits for.
    void Call(const std::string& path) { ws->Load(nullptr, ContentType::Text(), path); }

    // Filters the raw request list, because the probe's address lies outside the /v1 prefix that
    // RequestsTo puts before each path.
    std::size_t Pings() const {
        const auto requests = server.Requests();
        return static_cast<std::size_t>(
            std::count_if(requests.begin(), requests.end(), [](const auto& r) { return r.path == "/ping"; }));
    }
};

// One signed-in controller goes through all the reasons in turn, so each round first rebuilds the
// state that the previous one tore down. The event is raised directly on the facade and its
// effects are checked before another frame runs, which means the handling must be synchronous.
// Only the reconnect after Forbidden needs game time.
TEST_F(DisconnectTest, EachReasonEndsTheSessionThenShowsItsMessage) {
    struct Case {
        DisconnectType type;
        std::vector<PopupName> shown;
        std::string message;
    };
    // The last case is a value outside the named reasons: it still ends the session but shows
    // nothing. An empty message also requires that the Message popup is not open, since
    // MessageContent returns an empty string then.
    const Case cases[] = {
        {DisconnectType::None, {}, ""},
        {DisconnectType::Forbidden, {}, ""},
        {DisconnectType::ConnectionLost, {}, ""},
        {DisconnectType::WebSocketError, {PopupName::NoConnection}, ""},
        {DisconnectType::WebServiceError, {PopupName::NoConnection}, ""},
        {DisconnectType::KickOut, {PopupName::Confirmation}, ""},
        {DisconnectType::LogOut, {}, ""},
        {DisconnectType::Ban, {PopupName::Message}, "MESSAGE_POPUP_USER_BANNED_MESSAGE"},
        {DisconnectType::Maintenance, {PopupName::NoConnection}, ""},
        {DisconnectType::Delete, {PopupName::Message}, "MESSAGE_POPUP_ACCOUNT_DELETED_CONTENT"},
        {DisconnectType::ClientVersionUnsupport, {PopupName::NewVersion}, ""},
        {static_cast<DisconnectType>(42), {}, ""},
    };
    StartSignedIn();
    // Must follow StartSignedIn, which sets this same route to a successful sign-in.
    Answer("POST", "auth/42/reconnect", 201);
    TimerManager::Timer timer(5, 0, [](TimerManager::Timer&) {});
    for (const Case& c : cases) {
        const int type = static_cast<int>(c.type);
        Popups().HideAll();
        // Drops calls left over from the round before, such as the reconnect that Forbidden
        // starts.
        loader->StopAll();
        // The LogOut round deletes the token and chat history, so both are stored again for the
        // rounds after it.
        StoreLogin(RememberToken, AccountId);
        StorageManager::Save(StorageKey::ChatHistory, "[]");
        // One popup is open and another is queued: the disconnect has to close the first and
        // forget the second. Profile is in no expected list, so leaving it open fails the round.
        Popups().ShowPopup(PopupName::Profile);
        Popups().AddPopupToShow(PopupName::Tutorial);
        timer.ResetTimer();
        timer.StartTimer();
        // Any value other than -1 would do; it makes the reset to -1 visible.
        chat->PrivateChatUser = 5;
        // The request log grows over the rounds, so a new reconnect is recognised by a higher
        // count than this one.
        const auto reconnects = RequestsTo("POST", "auth/42/reconnect").size();

        sf->DisconnectHandler.Raise(sf.get(), DisconnectEventArgs{c.type});

        EXPECT_FALSE(Popups().HasShowPopup(PopupName::Tutorial)) << type;
        EXPECT_FALSE(timer.IsRunning()) << type << ": the game-time timers stopped";
        EXPECT_EQ(totem->Reward(), -1) << type << ": the REST modules were disposed";
        EXPECT_EQ(chat->PrivateChatUser, -1) << type << ": the real-time modules were disposed";
        EXPECT_THAT(Popups().ActivePopups(), ElementsAreArray(c.shown)) << type;
        EXPECT_EQ(MessageContent(), c.message) << type;
        EXPECT_EQ(StorageManager::HasKey(StorageKey::OmbrixToken), c.type != DisconnectType::LogOut) << type;
        EXPECT_EQ(StorageManager::HasKey(StorageKey::ChatHistory), c.type != DisconnectType::LogOut) << type;
        // Forbidden is the silent case: no popup explains it, and the controller reconnects with
        // the stored token. Run(1.1) makes 66 frames of 1/60 s, which is enough game time for the
        // first wait to run out.
        if (c.type == DisconnectType::Forbidden) {
            Run(1.1);  // the back-off's first wait
            ASSERT_TRUE(PumpUntil([&] { return RequestsTo("POST", "auth/42/reconnect").size() > reconnects; }));
            EXPECT_EQ(Field(RequestsTo("POST", "auth/42/reconnect").back(), "token"), RememberToken);
        }
        if (c.type == DisconnectType::Maintenance) {
            ASSERT_NE(DataOf(PopupName::NoConnection), nullptr);
            EXPECT_EQ(DataOf(PopupName::NoConnection)->Get<NoConnectionPopupType>("Type"), NoConnectionPopupType::Maintence);
        }
        // The same popup serves several reasons and is told apart by its data: Maintenance passes
        // a type, while a socket error passes nothing.
        if (c.type == DisconnectType::WebSocketError) {
            EXPECT_FALSE(Popups().RetrieveModule(PopupName::NoConnection)->Data().has_value()) << "no data";
        }
        if (c.type == DisconnectType::ClientVersionUnsupport) {
            ASSERT_NE(DataOf(PopupName::NewVersion), nullptr);
            EXPECT_TRUE(DataOf(PopupName::NewVersion)->GetBool("isDroppedVersion"));
        }
    }
}

// The kick message is sent before the connection is dropped, so the client knows the reason when
// the socket closes. A drop without that message is treated as a lost connection instead, which
// leaves the REST session alone.
TEST_F(DisconnectTest, AKickOutAsksWithoutANoButtonAndOnlyYesSignsInAgain) {
    StartSignedIn();
    Answer("POST", "auth/42/reconnect", 201);
    ConnectGameServer();

    gameServer.SendModeratorMessage("kick");
    gameServer.DropConnections();
    ASSERT_TRUE(PumpUntil([this] { return Shown(PopupName::Confirmation); }));
    const auto* data = DataOf(PopupName::Confirmation);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetString("title"), "MESSAGE_POPUP_ERROR_TITLE");
    EXPECT_EQ(data->GetString("message"), "MESSAGE_POPUP_KICKOUT");
    EXPECT_FALSE(data->GetBool("enableNoButton", true));

    // The handler is called directly and the popup's data stays available, so the same question
    // can be answered first with no and then with yes.
    Confirm(false);
    Settle();
    // The guest sign-in at the start used auth/device, so any request on the reconnect path would
    // come from the answer.
    EXPECT_FALSE(Requested("POST", "auth/42/reconnect"));
    Confirm(true);
    ASSERT_TRUE(PumpUntil([this] { return Requested("POST", "auth/42/reconnect"); }));
    EXPECT_EQ(Field(RequestsTo("POST", "auth/42/reconnect").front(), "token"), RememberToken);
    EXPECT_EQ(gameServer.Logins().size(), 1u) << "the game server waits for the next first bet load";
}

// Follows a 403 from an ordinary REST call all the way to the reconnect, where the table test
// above starts from the event. The probe route is answered only after sign-in, so the refusal hits
// a session that is fully up on both servers.
TEST_F(DisconnectTest, AForbiddenReplyDisposesBothClientsAndReconnectsAfterABackOffWithoutThePopup) {
    StartSignedIn();
    Answer("POST", "auth/42/reconnect", 201);
    ConnectGameServer();
    Answer("GET", "probe", 403);

    Call("probe");
    // Settle steps the loop with zero game time, so replies arrive but the back-off cannot
    // advance. The Run that follows is what lets it expire.
    Settle();
    EXPECT_FALSE(Requested("POST", "auth/42/reconnect")) << "not at once";
    Run(1.1);
    ASSERT_TRUE(PumpUntil([this] { return Requested("POST", "auth/42/reconnect"); }));
    EXPECT_EQ(Field(RequestsTo("POST", "auth/42/reconnect").front(), "token"), RememberToken);
    // The fake server notices the closed socket on its own time, so this is awaited and not
    // checked at once.
    EXPECT_TRUE(PumpUntil([this] { return gameServer.OpenConnections() == 0; }));
    EXPECT_EQ(totem->Reward(), -1);
    EXPECT_FALSE(Shown(PopupName::NoConnection));
}

// Only the service behind the current login type may be signed out. Both services are made ready
// in every round, so a log-out that ignored the type would show up in the wrong counter.
TEST_F(DisconnectTest, ALogOutEndsTheSocialSessionThatWasUsedAndForgetsTheTokenAndChatHistory) {
    auto social = std::make_shared<Platform::InMemorySocialNetwork>();
    auto games = std::make_shared<Platform::InMemoryGamesSignIn>();
    // Both in-memory services are installed before the controller starts and removed at the end,
    // because the instances are global and would outlast this test.
    Platform::SocialNetwork::SetInstance(social);
    Platform::GamesSignIn::SetInstance(games);
    StartController();
    struct Case {
        LoginType type;
        int socialLogOuts;
        int gamesSignOuts;
    };
    for (const Case& c : {Case{LoginType::Guest, 0, 0}, Case{LoginType::Google, 0, 1}, Case{LoginType::Facebook, 1, 0},
                          Case{LoginType::Email, 0, 0}}) {
        Com::Ombrix::Helper::FacebookHelper::LogIn([](const std::string&) {});
        Com::Ombrix::Helper::GoogleHelper::Instance();
        // Gives the social log-in and the games sign-in frames to finish before the counters are
        // read.
        Frames(3);
        // The counters run on through all the rounds, so each round compares differences: Google,
        // for example, must add 0 social log-outs and 1 games sign-out.
        const int socialBefore = social->LogOutCount();
        const int gamesBefore = games->SignOutCount();
        auth->SetLoginType(c.type);
        StoreLogin(RememberToken, AccountId);
        StorageManager::Save(StorageKey::ChatHistory, "[]");

        Messenger::Instance().PublishEvent(LogOutComplete{});

        const int type = static_cast<int>(c.type);
        EXPECT_EQ(social->LogOutCount() - socialBefore, c.socialLogOuts) << type;
        EXPECT_EQ(games->SignOutCount() - gamesBefore, c.gamesSignOuts) << type;
        EXPECT_FALSE(StorageManager::HasKey(StorageKey::OmbrixToken)) << type;
        EXPECT_FALSE(StorageManager::HasKey(StorageKey::ChatHistory)) << type;
        // The account id survives a log-out, unlike the token; the default of 0 would reveal a
        // missing key.
        EXPECT_EQ(StorageManager::LoadInt(StorageKey::AccountId, 0), AccountId) << type;
        EXPECT_THAT(Popups().ActivePopups(), IsEmpty()) << type;
    }
    Platform::SocialNetwork::SetInstance(nullptr);
    Platform::GamesSignIn::SetInstance(nullptr);
}

// Compares two refusals that open the same popup. After the 640 reply the queued calls are dropped
// but the session stays; after the 503 reply later calls go through as usual. The reward of 7 is
// the witness that no module was disposed in either case.
TEST_F(DisconnectTest, MaintenanceDropsTheWaitingCallsAndUnavailableOnlyInforms) {
    // A disconnect would make the reward unavailable (-1).
    Answer("GET", "totem", 200, nlohmann::json{{"value", 7}, {"remainTime", 60}});
    // The totem reply has to be set before this, because the reward is fetched by the loads at
    // sign-in.
    StartSignedIn();
    ASSERT_EQ(totem->Reward(), 7);
    auto slow = FakeRestServer::Envelope(640);
    // The delay keeps this call running long enough for the next one to queue up behind it.
    slow.delaySeconds = 0.3;
    server.Route("GET", "/v1/closing", slow);
    Answer("GET", "after", 200);

    Call("closing");
    // Queue the second call only once the server has the first, so that it is certain which of the
    // two is waiting.
    ASSERT_TRUE(PumpUntil([this] { return Requested("GET", "closing"); }));
    Call("after");
    ASSERT_TRUE(PumpUntil([this] { return Shown(PopupName::NoConnection); }));
    ASSERT_NE(DataOf(PopupName::NoConnection), nullptr);
    EXPECT_EQ(DataOf(PopupName::NoConnection)->Get<NoConnectionPopupType>("Type"), NoConnectionPopupType::Maintence);
    Settle();
    EXPECT_FALSE(Requested("GET", "after")) << "the waiting call was dropped";
    EXPECT_TRUE(auth->IsLogin());
    EXPECT_EQ(totem->Reward(), 7) << "nothing was disposed";

    // Closes the maintenance popup; otherwise the next wait for NoConnection would succeed before
    // the 503 reply arrived.
    Popups().HideAll();
    Answer("GET", "busy", 503);
    Call("busy");
    ASSERT_TRUE(PumpUntil([this] { return Shown(PopupName::NoConnection); }));
    // The earlier call to this path never reached the server, so a request found now must come
    // from this one.
    Call("after");
    EXPECT_TRUE(PumpUntil([this] { return Requested("GET", "after"); })) << "nothing was stopped";
    EXPECT_EQ(totem->Reward(), 7);
}

TEST_F(DisconnectTest, TheGameServerLoginClosesTheNoConnectionAndLoadingPopups) {
    StartSignedIn();
    Popups().ShowDisconnectPopup();
    Popups().ShowLoading(PopupName::None);
    // The facade connects again and logs in.
    sf->Dispose();
    sf->Initialize();
    // The sign-in made the first login, so the second proves that the facade connected anew. The
    // server records it before the client has handled the reply, hence the further wait for the
    // Loading popup to close.
    ASSERT_TRUE(PumpUntil([this] { return gameServer.Logins().size() == 2; }));
    ASSERT_TRUE(PumpUntil([this] { return !Popups().IsActive(PopupName::Loading); }));
    EXPECT_FALSE(Shown(PopupName::NoConnection));
    EXPECT_FALSE(Shown(PopupName::Loading));
}

// Unlike a disconnect event, a dropped socket keeps the player signed in over REST. The controller
// clears open and queued popups, probes connectivity, and reloads data once the game server
// accepts the login again.
TEST_F(DisconnectTest, ALostGameConnectionClearsThePopupsAndItsReturnReloadsTheSessionData) {
    StartSignedIn();
    ConnectGameServer();
    Popups().ShowPopup(PopupName::Message);
    Popups().AddPopupToShow(PopupName::Tutorial);
    const auto pings = Pings();

    gameServer.DropConnections();
    ASSERT_TRUE(PumpUntil([this] { return !Shown(PopupName::Message); }));
    EXPECT_FALSE(Popups().HasShowPopup(PopupName::Tutorial));
    EXPECT_TRUE(auth->IsLogin()) << "the REST session stays";
    EXPECT_TRUE(PumpUntil([&] { return Pings() > pings; })) << "the connectivity flag is refreshed";

    // The facade reconnects on its own; the session data is reloaded when the connection is back.
    ASSERT_TRUE(PumpUntil([this] { return gameServer.Logins().size() == 2; }));
    for (const char* path : {"friend/all", "message", "credit/account", "game/setting/bet"})
        EXPECT_TRUE(PumpUntil([&] { return Requested("GET", path); })) << path;
    // One ping belongs to the loss and another to the return: with 3 pings before the drop, the
    // first check needs 4 and this one needs 5.
    EXPECT_TRUE(PumpUntil([&] { return Pings() > pings + 1; }));
}

// The scene switcher over a home and a table scene, and the sound manager whose music fades.
class SceneSwitchTest : public DisconnectTest {
protected:
    // The sound object stays inactive until both clips are set, so the manager has its music when
    // it first becomes active. The switcher is added before StartSignedIn creates the controller,
    // so it already exists when the controller starts.
    SceneSwitchTest() {
        Engine::GameObject* soundObject = Engine::GameObject::Create("Sound");
        soundObject->SetActive(false);
        sound = soundObject->AddComponent<Com::Ombrix::Sound::SoundManager>();
        sound->Background = std::make_shared<Engine::AudioClip>("lobby", 60);
        sound->MusicIngame = std::make_shared<Engine::AudioClip>("table", 60);
        soundObject->SetActive(true);
        // Scene switches would otherwise destroy the sound manager and leave the pointer dangling.
        Engine::Object::DontDestroyOnLoad(soundObject);
        AddSceneSwitcher();
        StartSignedIn();
        ConnectGameServer();
    }

    // The switcher's own game object is active only while a switch is under way, so its active
    // flag tells both start and end.
    bool Switching() const { return switcher->GetGameObject()->ActiveSelf(); }
    // The message reaches the table module, then the switch it starts runs to its end.
    void PushAndSwitch(const std::string& cmd, Platform::Realtime::ParamObjectPtr params) {
        Push(cmd, std::move(params));
        // Waiting for the start first matters: before the message arrives nothing is switching,
        // and the wait for the end would succeed at once. The second wait is limited to 1800
        // frames.
        ASSERT_TRUE(PumpUntil([this] { return Switching(); })) << cmd;
        ASSERT_TRUE(loop.RunUntil([this] { return !Switching(); }, 60 * 30)) << cmd;
    }
    static Platform::Realtime::ParamObjectPtr LeaveParams(bool replay) {
        auto params = Platform::Realtime::ParamObject::NewInstance();
        params->PutBool("r", replay);
        return params;
    }
    std::string Scene() const { return Engine::SceneManager::GetActiveScene().Name(); }

    Com::Ombrix::Sound::SoundManager* sound = nullptr;
};

// Goes from home to the table and back, checking scene and music at each end. The seat message in
// between shows that the table scene reacts to the game server after the switch.
TEST_F(SceneSwitchTest, AJoinClosesThePopupsAndLoadsTheTableSceneAndALeaveReturnsHome) {
    Popups().ShowPopup(PopupName::Message);
    PushAndSwitch("t.5", JoinParams(1));
    EXPECT_EQ(Scene(), "HD_InGame");
    EXPECT_FALSE(Shown(PopupName::Message));
    EXPECT_FALSE(switcher->IsLoadindScene());
    EXPECT_TRUE(sound->IsAudioSourcePlaying("IngameMusic"));

    auto seat = Platform::Realtime::ParamObject::NewInstance();
    // The value 0 matches the "si" of 0 in JoinParams, which makes this the player's own seat and
    // opens the Waiting popup.
    seat->PutByte("p", 0);
    Push("t.43", seat);
    ASSERT_TRUE(PumpUntil([this] { return Shown(PopupName::Waiting); })) << "the player's own seat";

    // Counted before the leave, since stats may have been requested earlier; only a further
    // request shows that home was loaded again.
    const auto statsBefore = RequestsTo("GET", "stats").size();
    PushAndSwitch("t.7", LeaveParams(false));
    EXPECT_EQ(Scene(), "HD_Home");
    EXPECT_TRUE(sound->IsAudioSourcePlaying("Background"));
    EXPECT_TRUE(PumpUntil([&] { return RequestsTo("GET", "stats").size() > statsBefore; })) << "the home scene was loaded";
}

// A leave marked as replay sets a flag on the table module and changes no scene, and the join that
// follows then reuses the table scene. Both messages go through plain Push, because PushAndSwitch
// would fail when no switch starts.
TEST_F(SceneSwitchTest, AReplayLeaveKeepsTheTableSceneAndAReplayJoinKeepsSceneAndMusic) {
    PushAndSwitch("t.5", JoinParams(1));
    ASSERT_EQ(Scene(), "HD_InGame");

    Push("t.7", LeaveParams(true));
    ASSERT_TRUE(PumpUntil([this] { return table->IsReplayGame; }));
    // Two seconds of game time give an unwanted switch the chance to begin; the same wait follows
    // the second join.
    Frames(120);
    EXPECT_FALSE(Switching());
    EXPECT_EQ(Scene(), "HD_InGame");

    Popups().ShowPopup(PopupName::Message);
    Push("t.5", JoinParams(1));
    // With no scene change to wait for, the closing of this popup is the sign that the join has
    // been handled.
    ASSERT_TRUE(PumpUntil([this] { return !Shown(PopupName::Message); }));
    Frames(120);
    EXPECT_FALSE(Switching());
    EXPECT_EQ(Scene(), "HD_InGame");
    EXPECT_TRUE(sound->IsAudioSourcePlaying("IngameMusic")) << "no fade";
}

} // namespace
