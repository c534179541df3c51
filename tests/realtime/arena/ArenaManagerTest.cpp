/*
 * Checks the arena module from both ends: notices enter through a real registry under the prefix
 * "ar" and are processed at once, while requests leave through a sender that the fixture replaces
 * with a recorder. The effects of a notice are read from the text log of raised events, the open
 * popups, the search state with its count of seconds, and the loads asked of the REST arena
 * module. Notices are told apart by command number and carry their values under short keys. The
 * language and web service managers are global, so the fixture sets them on entry and clears them
 * on exit.
 */
#include "realtime/arena/ArenaManager.h"

#include "core/config/IGameConfig.h"
#include "core/di/Container.h"
#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "core/timer/TimerManager.h"
#include "platform/base/Table.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/gui/RectTransform.h"
#include "realtime/module/SfsModuleManager.h"
#include "ui/popup/BasePopup.h"
#include "ui/popup/PopupManager.h"
#include "webservice/arena/ArenaManager.h"
#include "webservice/arena/IArenaService.h"
#include "webservice/core/WSManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using ArenaModule = Com::Ombrix::Smartfox::Arena::ArenaManager;
using RestArena = Com::Ombrix::WebService::Arena::ArenaManager;
using Com::Ombrix::Core::GlobalManager;
using Com::Ombrix::Smartfox::SfsModuleManager;
using Com::Ombrix::View::PopupManager;
using Com::Ombrix::View::PopupName;
using Com::Ombrix::WebService::WSManager;
using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamObjectPtr;
using Platform::Realtime::ParamType;
using testing::ElementsAre;
namespace Arena = Com::Ombrix::Smartfox::Arena;
namespace WSArena = Com::Ombrix::WebService::Arena;

// Needed to construct the web service manager; no test compares these values.
class WSConfig final : public Com::Ombrix::Config::IWSConfig {
public:
    int AppId() const override { return 9; }
    std::string Host() const override { return "http://127.0.0.1:1/v1"; }
    std::string AppVersion() const override { return "1.0"; }
};

// Records which arenas the REST module was asked to load; answers nothing.
class RecordingArenaService final : public WSArena::IArenaService {
public:
    using Action = WSManager::Action;
    void LoadArena(const std::optional<std::vector<int>>& arenaIds, Action) override {
        // A call without a list is recorded as -1, which keeps it apart from a call with an empty
        // list.
        loads.push_back(arenaIds.value_or(std::vector<int>{-1}));
    }
    void JoinArena(int, Action) override {}
    void ClaimRewardArena(int, Action) override {}
    void LoadArenaRanks(const std::optional<std::vector<int>>&, Action) override {}
    void LoadArenaAccounts(const std::optional<std::vector<int>>&, Action) override {}
    void LoadArenaAccounts(Action) override {}
    void LoadArenaStatistics(Action) override {}
    void LoadLastSeasonStatistics(int, int, Action) override {}
    void LoadLastSeasonMaster(int, Action) override {}
    void LoadLeaderboard(int, Action) override {}
    void LoadSeasonMaster(int, Action) override {}
    void LoadMedalAccount(int, const std::vector<int>&, Action) override {}
    void LoadMedal(int, Action) override {}
    void LoadAccountStatistics(Action) override {}

    std::vector<std::vector<int>> loads;
};

// The name is a template argument because AddComponent creates the popup without constructor
// arguments; each name thus gives a type of its own.
template <PopupName N>
class TestPopup final : public Com::Ombrix::View::BasePopup {
public:
    PopupName Name() const override { return N; }
};

// The params are kept as the module passed them, so a null stays visible as null.
struct Sent {
    std::string cmd;
    ParamObjectPtr params;
};

// Without a fill function this gives an object with no keys, whereas Receive passes null when it
// gets no params.
ParamObjectPtr Params(const std::function<void(ParamObject&)>& fill = {}) {
    auto params = ParamObject::NewInstance();
    if (fill) fill(*params);
    return params;
}

// The arena module in a registry of its own, with game-time timers, a popup manager holding the
// message and match-ready popups, a few translations and the REST arena module over a recording
// service.
class ArenaModuleTest : public testing::Test {
protected:
    ArenaModuleTest() {
        Engine::GameObject::Create("TimerManager")->AddComponent<Com::Ombrix::Helper::TimerManager>();
        popups = Engine::GameObject::Create("PopupManager")->AddComponent<PopupManager>();
        AddPopup<PopupName::Message>("MessagePopup");
        AddPopup<PopupName::ArenaMatchReady>("ArenaMatchReadyPopup");

        // Just these two keys have a translation. Any other text comes back as its own key, which
        // is why later tests expect names such as MESSAGE_POPUP_ERROR_TITLE on the popup.
        language->Parse({{"MESSAGE_ARENA_WARNING", "Warned [X] times of [Y]"}, {"MESSAGE_POPUP_WARNING_TITLE", "Warning"}});
        GlobalManager::SetLanguageManager(language);

        // The service is bound before Inject, so that the REST module is given the recorder when
        // its dependencies are filled in.
        container->Bind<WSArena::IArenaService>().AsInstance(service);
        container->Inject(restArena);
        wsManager->InitializeModule({restArena});
        GlobalManager::SetWsManager(wsManager);
        (void)restArena->ArenaRemovedHandler.Add([this](const void*, const WSArena::ArenaRemovedArgs& a) {
            events.push_back("rest removed " + std::to_string(a.ArenaId));
        });

        module->SetSendRequest([this](const std::string& prefix, int command, ParamObjectPtr param) {
            // A refused request is not recorded, so while disconnected the list must stay as long
            // as it was.
            if (!connected) return false;
            sent.push_back({prefix + "." + std::to_string(command), param});
            return true;
        });
        module->Initialize();
        // The handlers are added after Initialize, so whatever that call may raise does not enter
        // the log.
        Subscribe();
    }

    // Without this the global managers would keep objects of this test and hand them to the next
    // one.
    ~ArenaModuleTest() override {
        GlobalManager::SetWsManager(nullptr);
        GlobalManager::SetLanguageManager(nullptr);
    }

    template <PopupName N>
    void AddPopup(const std::string& name) {
        Engine::GameObject* object = Engine::GameObject::Create<Engine::Gui::RectTransform>(name);
        Engine::GameObject::Create<Engine::Gui::RectTransform>("Content", object->GetTransform());
        auto* popup = object->AddComponent<TestPopup<N>>();
        popup->HasShadow = false;
        popup->HasSound = false;
        popups->AddPopup(popup);
    }

    // Turns each event and its arguments into one short text in a single list, so one comparison
    // covers which events were raised, with what values and in what order.
    void Subscribe() {
        // The name is captured by value because the parameter is gone by the time the event fires.
        const auto plain = [this](Base::Event<>& event, std::string name) {
            (void)event.Add([this, name](const void*, const Base::EventArgs&) { events.push_back(name); });
        };
        plain(module->StartFindingMatchHandler, "start");
        plain(module->StopFindingMatchHandler, "stop");
        plain(module->ArenaStatusChangedHandler, "status changed");
        plain(module->ArenaNotAvailableHandler, "not available");
        plain(module->PlayerStreakMaxHandler, "streak max");
        plain(module->FindMatchTimeOutHandler, "timeout");
        plain(module->FindMatchCancelledHandler, "cancelled");
        plain(module->UpdateArenaJackpot, "jackpot update");
        (void)module->CannotStartMatchHandler.Add([this](const void*, const Arena::CannotStartGameArgs& a) {
            events.push_back(std::string("cannot start ") + (a.IsContinue ? "yes" : "no"));
        });
        (void)module->ArenaMatchReadyHandler.Add([this](const void*, const Arena::MatchReadyArgs& a) {
            events.push_back("ready " + std::to_string(a.Message.ArenaId) + " " + std::to_string(a.Message.GroupId) + " " +
                             std::to_string(a.Message.TimeOut));
        });
        (void)module->ReplyHandler.Add([this](const void*, const Arena::MatchAcceptedArgs& a) {
            events.push_back("reply " + std::to_string(a.Message.PrizeNext) + " " + std::to_string(a.Message.Streak));
        });
        (void)module->WarningHandler.Add([this](const void*, const Arena::ArenaWarningArgs& a) {
            events.push_back("warning " + std::to_string(a.Message.CurrentWarning) + "/" + std::to_string(a.Message.MaxWarning));
        });
        (void)module->StatusCheckHandler.Add([this](const void*, const Arena::StatusCheckArgs& a) {
            events.push_back(std::string("status check ") + (a.Message.IsFidingMatch ? "yes" : "no"));
        });
        (void)module->FindingMatchUpdateTimeHandler.Add([this](const void*, const Arena::ArenaFindMatchTimerUpdateArgs& a) {
            events.push_back("time " + std::to_string(a.Time));
        });
        (void)module->EliminatedHandler.Add([this](const void*, const Arena::ArenaEliminatedArgs& a) {
            // The suffix appears when the flag is set, so "eliminated 3 shown" and "eliminated 3"
            // tell the two cases apart.
            events.push_back("eliminated " + std::to_string(a.Message.ArenaId) + (a.Message.IsShowMessage ? " shown" : ""));
        });
        (void)module->ArenaJackpotHandler.Add([this](const void*, const Arena::ArenaJackpotArgs& a) {
            events.push_back("jackpot " + std::to_string(a.Message.ArenaId) + " " + std::to_string(a.Message.AccountId) +
                             " " + std::to_string(a.Message.Jackpot));
        });
    }

    // Through the registry, as the pump delivers it.
    void Receive(int command, ParamObjectPtr params = nullptr) {
        // Queue and dispatch happen in one call, so the effects can be checked as soon as this
        // returns. A notice that cannot be read is dropped inside the registry and does not throw
        // out of here.
        registry.InternalExtensionResponse("ar." + std::to_string(command), std::move(params));
        registry.Process(paused);
    }

    // Game time passes in steps of 0.1 s.
    void Wait(double seconds) {
        // Ten additions of 0.1 come out slightly below 1.0, and a plain comparison would then run
        // an eleventh step. The small margin keeps one second at ten steps.
        for (double t = 0; t < seconds - 1e-9; t += 0.1) loop.Step(0.1);
    }

    // The data of an open popup, or nothing when it is not open.
    std::optional<Base::Table> Shown(PopupName name) const {
        if (!popups->IsActive(name)) return std::nullopt;
        // Casting through a pointer gives null instead of throwing, so a popup that is open with
        // data of another type also reads as nothing.
        const auto* table = std::any_cast<Base::Table>(&popups->RetrieveModule(name)->Data());
        return table ? std::optional(*table) : std::nullopt;
    }
    // Called between cases, since a popup left open would make the next case look as if it had
    // opened one.
    void CloseAll() {
        popups->HidePopup(PopupName::Message, true, true);
        popups->HidePopup(PopupName::ArenaMatchReady, true, true);
    }

    Engine::SteppedLoop loop;
    PopupManager* popups = nullptr;
    std::shared_ptr<Com::Ombrix::Language::LanguageManager> language =
        std::make_shared<Com::Ombrix::Language::LanguageManager>(std::string("en_GB"));
    std::shared_ptr<Com::Ombrix::Core::Container> container = std::make_shared<Com::Ombrix::Core::Container>();
    std::shared_ptr<RecordingArenaService> service = std::make_shared<RecordingArenaService>();
    std::shared_ptr<RestArena> restArena = std::make_shared<RestArena>();
    std::shared_ptr<WSManager> wsManager = std::make_shared<WSManager>(std::make_shared<WSConfig>());
    std::shared_ptr<ArenaModule> module = std::make_shared<ArenaModule>();
    SfsModuleManager registry{{module}};
    // No test here changes it; pausing is covered by the tests of the registry.
    bool paused = false;
    bool connected = true;
    std::vector<Sent> sent;
    std::vector<std::string> events;
};

TEST_F(ArenaModuleTest, RequestsCarryTheirParametersAndFailWhileDisconnected) {
    EXPECT_EQ(module->Prefix(), "ar");
    EXPECT_EQ(registry.Get<ArenaModule>(), module);
    EXPECT_TRUE(module->FindMatch(7));
    EXPECT_TRUE(module->ReplyForFindingMatch(true, 12));
    EXPECT_TRUE(module->CancelFindMatch());
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].cmd, "ar.1");
    EXPECT_THAT(sent[0].params->GetKeys(), ElementsAre("a"));
    EXPECT_EQ(sent[0].params->TypeOf("a"), ParamType::Int);
    EXPECT_EQ(sent[0].params->GetInt("a"), 7);
    EXPECT_EQ(sent[1].cmd, "ar.5");
    // The call takes the answer first and the group second; they leave as "r" and "g", and just
    // these two keys may be present.
    EXPECT_THAT(sent[1].params->GetKeys(), ElementsAre("g", "r"));
    EXPECT_EQ(sent[1].params->GetInt("g"), 12);
    EXPECT_EQ(sent[1].params->TypeOf("r"), ParamType::Bool);
    EXPECT_TRUE(sent[1].params->GetBool("r"));
    EXPECT_EQ(sent[2].cmd, "ar.6");
    EXPECT_EQ(sent[2].params, nullptr) << "the shared empty object is the sender's";

    connected = false;
    EXPECT_FALSE(module->FindMatch(7));
    EXPECT_FALSE(module->ReplyForFindingMatch(false, 12));
    EXPECT_FALSE(module->CancelFindMatch());
    EXPECT_EQ(sent.size(), 3u);
}

TEST_F(ArenaModuleTest, ASearchCountsItsSecondsUntilItEnds) {
    Receive(4);
    EXPECT_TRUE(module->IsFindingMatch());
    Wait(2.5);
    // Full seconds are counted, so 2.5 s gives 2.
    EXPECT_EQ(module->FindMatchTime(), 2);
    Receive(4);
    EXPECT_EQ(module->FindMatchTime(), 2) << "a second start does not restart the count";
    Receive(9, Params([](ParamObject& p) {
                p.PutBool("b", true);
                p.PutBool("o", false);
            }));
    EXPECT_EQ(module->FindMatchTime(), 2) << "nor does a failed start the search goes on after";
    // The time goes on from 2.5 s to 3.5 s and passes one more full second, which gives "time 3".
    // Had one of the two notices restarted the count, that event would carry a lower number.
    Wait(1.0);
    Receive(6);
    EXPECT_FALSE(module->IsFindingMatch());
    EXPECT_EQ(module->FindMatchTime(), 0);
    // A timer that outlived the search would add more time events in these three seconds.
    Wait(3.0);
    // The second start raises its event again although it leaves the count alone.
    EXPECT_THAT(events, ElementsAre("start", "time 1", "time 2", "start", "cannot start yes", "time 3", "stop"));
}

TEST_F(ArenaModuleTest, NoticesStartAndEndTheSearch) {
    const auto ready = Params([](ParamObject& p) {
        p.PutInt("g", 1);
        p.PutInt("a", 2);
        p.PutInt("o", 10);
    });
    const auto warning = Params([](ParamObject& p) {
        p.PutInt("m", 3);
        p.PutInt("r", 1);
    });
    const auto cannot = [](bool isContinue, bool isTimeOut) {
        return Params([=](ParamObject& p) {
            p.PutBool("b", isContinue);
            p.PutBool("o", isTimeOut);
        });
    };
    // An unset value leaves the key out altogether, which differs from sending false.
    const auto status = [](std::optional<bool> finding) {
        return Params([=](ParamObject& p) {
            if (finding) p.PutBool("f", *finding);
        });
    };
    // The first flag is the state before the notice, the second the state after it. In the rows of
    // command 9 the one that goes on turns an idle module into a searching one, while the
    // timed-out and the cancelled one end as they began.
    const struct {
        const char* name;
        int command;
        ParamObjectPtr params;
        bool searching;
        bool expected;
    } cases[] = {
        {"stop", 6, nullptr, true, false},
        {"match ready", 7, ready, true, false},
        {"warning", 14, warning, true, false},
        {"warning while idle", 14, warning, false, false},
        {"status: searching", 23, status(true), false, true},
        {"status: not searching", 23, status(false), true, false},
        {"status without the flag", 23, status(std::nullopt), true, false},
        {"cannot start, goes on", 9, cannot(true, false), false, true},
        {"cannot start, timed out", 9, cannot(false, true), true, true},
        {"cannot start, cancelled", 9, cannot(false, false), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is set directly, so that no row depends on the one before it.
        module->SetIsFindingMatch(c.searching);
        Receive(c.command, c.params);
        EXPECT_EQ(module->IsFindingMatch(), c.expected);
        CloseAll();
    }

    // These ends come from calls instead of notices. The loop carries on after Dispose, so the
    // last round starts a search on the disposed module and Initialize has to end it.
    for (const auto& end : std::vector<std::function<void()>>{[this] { module->EnterArenaTable(); },
                                                              [this] { module->Dispose(); },
                                                              [this] { module->Initialize(); }}) {
        Receive(4);
        Wait(1.0);
        // Checked first, so that the zero below proves a reset and not a count that never ran.
        ASSERT_EQ(module->FindMatchTime(), 1);
        end();
        EXPECT_FALSE(module->IsFindingMatch());
        EXPECT_EQ(module->FindMatchTime(), 0);
    }
}

TEST_F(ArenaModuleTest, CannotStartTellsWhetherTheSearchGoesOn) {
    // The flag "b" outweighs "o": with both set the outcome is the same as with "b" alone, a
    // message and no timeout. With "b" false, "o" chooses between timeout and cancelled, and that
    // event comes before the general one. No message opens then.
    const struct {
        bool isContinue;
        bool isTimeOut;
        std::vector<std::string> events;
        bool message;
    } cases[] = {
        {true, false, {"cannot start yes"}, true},
        {true, true, {"cannot start yes"}, true},
        {false, true, {"timeout", "cannot start no"}, false},
        {false, false, {"cancelled", "cannot start no"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.isContinue) + std::to_string(c.isTimeOut));
        events.clear();
        Receive(9, Params([&](ParamObject& p) {
                    p.PutBool("b", c.isContinue);
                    p.PutBool("o", c.isTimeOut);
                }));
        EXPECT_EQ(events, c.events);
        const auto message = Shown(PopupName::Message);
        ASSERT_EQ(message.has_value(), c.message);
        if (message) {
            EXPECT_EQ(message->GetString("title"), "MESSAGE_POPUP_ERROR_TITLE");
            EXPECT_EQ(message->GetString("content"), "MESSAGE_POPUP_ARENA_START_FAILURE");
        }
        CloseAll();
    }
}

TEST_F(ArenaModuleTest, AMatchReadyOpensItsPopupWithTheGroupAndTime) {
    Receive(7, Params([](ParamObject& p) {
                p.PutInt("g", 12);
                p.PutInt("a", 3);
                p.PutInt("o", 10);
            }));
    EXPECT_THAT(events, ElementsAre("ready 3 12 10"));
    const auto data = Shown(PopupName::ArenaMatchReady);
    ASSERT_TRUE(data);
    // The popup gets the group and the time and nothing else; the arena number 3 travels with the
    // event alone.
    EXPECT_EQ(data->Count(), 2u);
    // The fallback of -1 cannot be mistaken for a sent value, so a missing key fails the
    // comparison.
    EXPECT_EQ(data->Get<int>("groupId", -1), 12);
    EXPECT_EQ(data->Get<int>("time", -1), 10);
}

TEST_F(ArenaModuleTest, MessagesShowTheirTexts) {
    Receive(14, Params([](ParamObject& p) {
                 p.PutInt("m", 3);
                 p.PutInt("r", 2);
             }));
    // The key "r" holds the current count and "m" the maximum, so 2 and 3 read "2/3" here, and the
    // text below puts them in place of [X] and [Y].
    EXPECT_THAT(events, ElementsAre("warning 2/3"));
    auto message = Shown(PopupName::Message);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->GetString("title"), "Warning");
    EXPECT_EQ(message->GetString("content"), "Warned 2 times of 3");
    CloseAll();

    for (const auto& [command, key] : {std::pair{10, "MESSAGE_ARENA_FINDING_MATCH"},
                                       std::pair{22, "MESSAGE_ARENA_ERROR_CLIENT_VERSION_UNMATCH"}}) {
        SCOPED_TRACE(command);
        // Neither notice carries params, and the message must open all the same.
        Receive(command);
        message = Shown(PopupName::Message);
        ASSERT_TRUE(message);
        EXPECT_EQ(message->GetString("title"), "MESSAGE_POPUP_ERROR_TITLE");
        EXPECT_EQ(message->GetString("content"), key);
        CloseAll();
    }
}

TEST_F(ArenaModuleTest, PublicationNoticesReachTheRestModule) {
    const auto ids = [](std::vector<std::int32_t> a) { return Params([=](ParamObject& p) { p.PutIntArray("a", a); }); };
    // Command 15 asks for a load and raises nothing; the three below ask for a load and raise the
    // status event as well.
    Receive(15, ids({1, 2}));
    EXPECT_TRUE(events.empty());
    // Each notice carries its own number as the arena, so the recorded loads show which notice
    // caused which call.
    for (const int command : {17, 18, 19}) Receive(command, ids({command}));
    EXPECT_THAT(service->loads, ElementsAre(ElementsAre(1, 2), ElementsAre(17), ElementsAre(18), ElementsAre(19)));
    EXPECT_THAT(events, ElementsAre("status changed", "status changed", "status changed"));

    events.clear();
    // Command 20 carries a list under "a" and gives one removal for each entry; 21 carries a
    // single integer under the same key.
    Receive(20, ids({3, 5}));
    Receive(21, Params([](ParamObject& p) { p.PutInt("a", 5); }));
    EXPECT_THAT(events, ElementsAre("rest removed 3", "rest removed 5", "rest removed 5"));

    // Without the REST module the notices still raise their own events.
    GlobalManager::SetWsManager(nullptr);
    events.clear();
    Receive(18, ids({4}));
    Receive(20, ids({4}));
    // Command 18 has an event of its own, while 20 acts through the REST module alone and so
    // leaves no trace. The number of loads stays at the four made above.
    EXPECT_THAT(events, ElementsAre("status changed"));
    EXPECT_EQ(service->loads.size(), 4u);
}

TEST_F(ArenaModuleTest, OtherNoticesRaiseTheirEventsAndUnknownOnesNothing) {
    Receive(2);
    Receive(3);
    Receive(13);
    Receive(5, Params([](ParamObject& p) {
                p.PutInt("p", 100);
                p.PutInt("s", 2);
            }));
    Receive(12, Params([](ParamObject& p) {
                 p.PutInt("a", 3);
                 p.PutBool("i", true);
             }));
    Receive(24, Params([](ParamObject& p) {
                 p.PutInt("a", 3);
                 p.PutInt("ac", 7);
                 p.PutInt("j", 900);
             }));
    // The missing params arrive as an empty object, and an absent "f" reads as no.
    Receive(23);
    // None of these numbers has a notice. A number means different things in each direction:
    // FindMatch sends 1, but receiving 1 does nothing, and 5 is a reply when sent and its
    // acceptance when received.
    for (const int command : {1, 8, 11, 16, 25}) Receive(command);
    EXPECT_THAT(events, ElementsAre("not available", "streak max", "jackpot update", "reply 100 2", "eliminated 3 shown",
                                    "jackpot 3 7 900", "status check no"));
    // Handling a notice must not make the module send a request.
    EXPECT_TRUE(sent.empty());
}

TEST_F(ArenaModuleTest, AnUnreadableNoticeChangesNothing) {
    const auto with = [](std::function<void(ParamObject&)> fill) { return Params(std::move(fill)); };
    // Each row lacks a needed key or holds it as the wrong type: 5 has no "p", 7 no "o", 17 an
    // integer in place of a list and 21 the reverse. Command 23 differs from a status without its
    // flag, which is valid and ends a search: here the flag is present, but as an integer.
    const struct {
        int command;
        ParamObjectPtr params;
    } cases[] = {
        {5, with([](ParamObject& p) { p.PutInt("s", 1); })},
        {7, with([](ParamObject& p) {
             p.PutInt("g", 1);
             p.PutInt("a", 2);
         })},
        {9, with([](ParamObject& p) { p.PutBool("o", true); })},
        {12, with([](ParamObject& p) { p.PutInt("a", 3); })},
        {14, with([](ParamObject& p) { p.PutInt("r", 1); })},
        {15, nullptr},
        {17, with([](ParamObject& p) { p.PutInt("a", 3); })},
        {20, nullptr},
        {21, with([](ParamObject& p) { p.PutIntArray("a", {3}); })},
        {23, with([](ParamObject& p) { p.PutInt("f", 1); })},
        {24, with([](ParamObject& p) {
             p.PutInt("a", 3);
             p.PutInt("j", 1);
         })},
    };
    // A search is running during all the rows, so a notice that ended it before failing would be
    // noticed; the start event is then removed from the log.
    Receive(4);
    events.clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_NO_THROW(Receive(c.command, c.params));
        // The whole notice has to be read before anything changes. Command 14, for one, ends a
        // search and opens a message when it is readable, so acting too early would show in these
        // checks.
        EXPECT_TRUE(module->IsFindingMatch());
        EXPECT_FALSE(popups->IsActive(PopupName::Message));
        EXPECT_FALSE(popups->IsActive(PopupName::ArenaMatchReady));
    }
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(service->loads.empty());
}

} // namespace
