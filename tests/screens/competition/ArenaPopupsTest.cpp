/*
 * Drives the two arena popups with taps and pushed server messages, then checks what they show,
 * what they send and when they close. The fixture puts both popups on the canvas over real
 * managers and replaces the two ends of the wire: REST calls go to the fake server, where tests
 * read them with RequestsTo, and arena real-time sends land in a list. Messages from the real-time
 * server are played by calling a manager's OnExtensionResponse directly. A test sets the server's
 * answers first, then opens a popup, acts, and lets time run before it checks.
 */
#include "tests/screens/shop/ShopScene.h"

#include "screens/competition/ArenaPopups.h"
#include "screens/competition/CompetitionPrefabs.h"

#include "core/config/IGameConfig.h"
#include "core/global/GlobalManager.h"
#include "platform/base/Table.h"
#include "platform/gui/Image.h"
#include "platform/realtime/ParamObject.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/arena/ArenaManager.h"
#include "realtime/table/DornvaleTableManager.h"
#include "table/scene/BasePlayer.h"
#include "webservice/arena/ArenaManager.h"
#include "webservice/arena/ArenaService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Testing;
using Com::Ombrix::View::PopupName;
using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamObjectPtr;
using json = nlohmann::json;
namespace RT = Com::Ombrix::Smartfox;
namespace WS = Com::Ombrix::WebService;

constexpr int Self = 42;
// The item, entry, statistics and offer must agree on this id. The tests also spell it out in the
// path "arena/7/reward", so a change here has to be made there too.
constexpr int ArenaId = 7;
// The last level's prize text is a word and not an amount, so the value shown for that level comes
// from this figure in the arena statistics.
constexpr int Jackpot = 99000;
// Ten levels; the prize texts are the server's own.
const char* const Prizes = "100,200,400,800,1.6K,3.2K,6.4K,12.8K,25.6K,JACKPOT";

class SFSConfig final : public Com::Ombrix::Config::ISFSConfig {
public:
    int Port() const override { return 1; }
    std::string Host() const override { return "127.0.0.1"; }
    std::string Zone() const override { return "Dornvale"; }
    int ClientVersion() const override { return 11; }
};

// The callback fills the object before it is returned, so a whole message can be built and
// dereferenced inside one call. The temporary pointer lives until that call ends.
ParamObjectPtr Params(const std::function<void(ParamObject&)>& fill) {
    auto params = ParamObject::NewInstance();
    fill(*params);
    return params;
}

// The retire and match-ready popups from their prefabs over the REST arena module against the fake
// REST server (one arena of ten levels with the player's entry) and the real-time arena and table
// modules, whose requests are recorded instead of sent. Neither arena module is in the product's
// lists: they are registered here only.
class ArenaPopupsTest : public ShopScene {
protected:
    ArenaPopupsTest() {
        Translate({{"ARENA_RETIRE_POPUP_CONTENT", "Stop now and take [X]?"},
                   {"ARENA_READY_POPUP_TITLE", "Match found"},
                   {"ARENA_READY_POPUP_CHIP_DESCRIPTION", "Win your [STREAK] match for"},
                   {"ARENA_READY_POPUP_ACCEPT_BUTTON", "Accept"},
                   {"MESSAGE_POPUP_ARENA_CANT_RETIRE", "You cannot retire now"},
                   {"3RD", "3rd"},
                   {"TH_RANKING", "th"}});
        Com::Ombrix::View::Popup::RegisterCompetitionPrefabs();
        // Get looks the prefabs up by name, so this has to follow their registration above.
        for (const char* name : {"ArenaRetirePopup", "ArenaReadyPopup"})
            Engine::Object::Instantiate(Engine::Prefabs::Get(name), popupCanvas->GetTransform());

        container->Bind<WS::Arena::IArenaService>().AsSingle<WS::Arena::ArenaService>();
        Modules({rest});
        sf->InitializeModule({realtime, table});
        // Takes the place of the network for the arena module. With connected false it returns
        // false and records nothing, which the module sees as a failed send. The recorded name
        // joins prefix and command: "ar" and 5 give "ar.5".
        realtime->SetSendRequest([this](const std::string& prefix, int command, ParamObjectPtr param) {
            if (!connected) return false;
            sent.push_back({prefix + "." + std::to_string(command), param});
            return true;
        });
        Com::Ombrix::Core::GlobalManager::SetSfManager(sf);

        Answer("GET", "arena/item", 200,
               json::array({json{{"id", ArenaId}, {"price", 1000}, {"variantId", 1}, {"prizes", Prizes},
                                 {"remainTime", 3600}, {"status", 3}}}));
        // A handler and not a fixed answer: it reads the streak when the request comes in, so
        // ReloadEntry can change the entry without a new route. The value is atomic so that the
        // read stays sound if the handler runs on another thread than the test.
        server.Route("GET", "/v1/arena/account/stats", [this](const FakeRestServer::Request&) {
            return FakeRestServer::Envelope(200, json::array({json{{"arenaId", ArenaId}, {"accountId", Self},
                                                                   {"streak", entryStreak.load()}, {"status", 1},
                                                                   {"reward", 0}}}));
        });
        Answer("GET", "arena/stats", 200, json::array({json{{"arenaId", ArenaId}, {"registers", 50}, {"jackpot", Jackpot}}}));
        Answer("GET", "arena/rank/variant", 200, json::array());
        Answer("GET", "arena/stats/account/last", 200,
               json{{"accountId", Self}, {"bestStreak", 4}, {"win", 9}, {"chipsWon", 800}, {"rank", 3}});
        Begin();
        // Must follow the routes above, since this load already asks for them.
        rest->LoadArenaItems();
        // Waiting for the statistics alone would not do: other requests could still be under way
        // and would later add to the request counts that the tests compare.
        EXPECT_TRUE(PumpUntil([this] { return rest->Statistic() != nullptr && Idle(); }));
    }
    // This body runs before the members are destroyed, so the loop is reset while the managers and
    // the popups' callbacks still exist.
    ~ArenaPopupsTest() override {
        Engine::Loop::Reset();
        Com::Ombrix::Core::GlobalManager::SetSfManager(nullptr);
    }

    // Both counts are needed: a request waiting in the queue is not active yet, so an active count
    // of zero does not mean that the work is over.
    bool Idle() const { return loader->ActiveCount() == 0 && loader->WaitingCount() == 0; }
    // The entries as the server now holds them.
    void ReloadEntry(int streak) {
        // Stored before the request goes out, because the handler reads it when the request
        // arrives.
        entryStreak = streak;
        bool done = false;
        rest->LoadArenaAccounts([&done] { done = true; }, std::nullopt);
        ASSERT_TRUE(PumpUntil([&] { return done && Idle(); }));
        // Proves that the new streak reached the module and was not just sent. A failed ASSERT
        // ends this helper, not the test that called it.
        ASSERT_EQ(rest->Account()->Streak, streak);
    }

    // A missing part fails the test without stopping it and comes back as null, so the helpers
    // below check for null before they use it.
    Engine::GameObject* Part(const char* popup, const std::string& path) {
        Engine::GameObject* part = UiDriver::Find(*popupCanvas, std::string(popup) + "/Content/" + path);
        EXPECT_NE(part, nullptr) << path;
        return part;
    }
    std::string Text(const char* popup, const std::string& path) {
        Engine::GameObject* part = Part(popup, path);
        // The two fallbacks tell failures apart: "?" is a part that carries no text, an empty
        // string is a part that was not found.
        return part ? UiDriver::TextOf(*part).value_or("?") : "";
    }
    bool Shown(const char* popup, const std::string& path) {
        Engine::GameObject* part = Part(popup, path);
        return part && UiDriver::IsShown(*part);
    }
    bool Enabled(const char* popup, const std::string& path) {
        Engine::GameObject* part = Part(popup, path);
        return part && part->GetComponent<Com::Ombrix::View::EnhancedButton>()->IsEnable();
    }
    bool Open(PopupName name) { return Popups().IsActive(name); }

    // The server offers a match: the module opens the popup itself.
    void Offer(int groupId, int milliseconds) {
        // Message 7 is the offer, with the group in "g", the arena in "a" and the time to answer
        // in "o". The group matters later: the player's answer has to send the same number back.
        realtime->OnExtensionResponse(7, *Params([&](ParamObject& p) {
            p.PutInt("g", groupId);
            p.PutInt("a", ArenaId);
            p.PutInt("o", milliseconds);
        }));
        // Lets the opening finish. The popup's clock already runs meanwhile, so callers see a
        // count that is one second further on.
        Run(1);
    }
    void OpenRetire() {
        // The popup gets its completion callback through the data table under this key. Counting
        // the calls lets a test tell "once" from "not at all" and from "twice".
        Popups().ShowPopup(PopupName::ArenaRetire,
                           Base::Table{{"_onRetireComplete", std::function<void()>([this] { ++retireCompleted; })}});
        Run(1);
    }
    // An empty result means that no message is up. The data is used only while the popup is open,
    // so text from an earlier message cannot pass for a current one.
    std::string MessageShown() {
        const Base::Table* data = DataOf(PopupName::Message);
        return Open(PopupName::Message) && data ? data->GetString("content") : "";
    }
    // Keeps the order of sending, so comparing the whole vector checks the number of sends and
    // their order as well as their names.
    std::vector<std::string> SentCommands() const {
        std::vector<std::string> commands;
        for (const auto& s : sent) commands.push_back(s.cmd);
        return commands;
    }

    struct Sent {
        std::string cmd;
        ParamObjectPtr params;
    };

    std::shared_ptr<WS::Arena::ArenaManager> rest = std::make_shared<WS::Arena::ArenaManager>();
    std::shared_ptr<RT::Arena::ArenaManager> realtime = std::make_shared<RT::Arena::ArenaManager>();
    std::shared_ptr<Com::Ombrix::Dornvale::DornvaleTableManager> table =
        std::make_shared<Com::Ombrix::Dornvale::DornvaleTableManager>();
    // The token callback hands out a fixed text, so no login is needed to build the manager.
    std::shared_ptr<RT::SmartfoxManager> sf =
        std::make_shared<RT::SmartfoxManager>(SFSConfig(), [] { return std::string("token"); });
    // Starting at 3 puts the entry on the third prize, 400, which the retire test expects to read.
    std::atomic<int> entryStreak{3};
    // Read anew at each send, so a test can drop and restore the connection while a popup is open.
    bool connected = true;
    std::vector<Sent> sent;
    int retireCompleted = 0;
};

constexpr const char* Retire = "ArenaRetirePopup";
constexpr const char* Ready = "ArenaReadyPopup";

TEST_F(ArenaPopupsTest, RetiringClaimsThePrizeReachedThenReloadsTheEntriesBeforeClosing) {
    // The pixel checks below use fixed offsets, so the screen and the two boxes around the popup
    // are set to one known size first.
    Engine::Screen::SetResolution(1280, 720, false);
    for (Engine::GameObject* box : {screen, holder})
        static_cast<Engine::Gui::RectTransform*>(box->GetTransform())->SetSizeDelta({1280, 720});
    OpenRetire();
    ASSERT_TRUE(Open(PopupName::ArenaRetire));
    EXPECT_EQ(Text(Retire, "ContentLabel"), "Stop now and take 400?") << "the third prize for a streak of 3";

    EXPECT_FALSE(ui.Screenshot("arena-retire").empty());
    // Taken 100 to the left of the centre, away from the middle of the button. High blue with low
    // red is enough to tell the button's colour without tying the test to an exact shade.
    const Engine::Color button = ui.PixelAt(UiDriver::ScreenCenterOf(*Part(Retire, "RetireButton")) + Engine::Vector2{-100, 0});
    EXPECT_GT(button.b, 0.7f);
    EXPECT_LT(button.r, 0.4f);
    const Engine::Gui::Rect panel = UiDriver::ScreenRectOf(*UiDriver::Find(*popupCanvas, std::string(Retire) + "/Content"));
    const Engine::Color white = ui.PixelAt(Engine::Vector2{panel.x + 20, panel.y + 20});
    // Each channel goes up to 1, so a sum above 2.7 out of 3 is only reached close to white.
    EXPECT_GT(white.r + white.g + white.b, 2.7f);
    EXPECT_FALSE(UiDriver::VisibleTexts(*UiDriver::Find(*popupCanvas, Retire)).empty());

    // The fixture has loaded the entries already, so the count is taken here and the test looks
    // for one more, not for a total of one.
    const std::size_t accountLoads = RequestsTo("GET", "arena/account/stats").size();
    Answer("PUT", "arena/7/reward", 200);
    ASSERT_TRUE(ui.Tap(*Part(Retire, "RetireButton")));
    // Checked before any time passes: the tap itself must bring up the loading popup, which then
    // covers the wait for the claim.
    EXPECT_TRUE(Open(PopupName::Loading));
    // Waiting for idle as well makes sure that a request started late would still be counted
    // below.
    ASSERT_TRUE(PumpUntil([this] { return !Open(PopupName::ArenaRetire) && Idle(); }));
    EXPECT_EQ(RequestsTo("PUT", "arena/7/reward").size(), 1u);
    EXPECT_EQ(RequestsTo("GET", "arena/account/stats").size(), accountLoads + 1) << "the entries were reloaded";
    EXPECT_EQ(retireCompleted, 1);
    EXPECT_FALSE(Open(PopupName::Loading));
    EXPECT_FALSE(Open(PopupName::Message));
}

TEST_F(ArenaPopupsTest, ARefusedClaimClosesBothPopupsWithTheErrorAndRunsNothing) {
    OpenRetire();
    const std::size_t accountLoads = RequestsTo("GET", "arena/account/stats").size();
    // Here 652 is an answer other than success. The claim reaches the server and is turned down
    // there, unlike in the next test, where it is not sent at all.
    Answer("PUT", "arena/7/reward", 652);
    ASSERT_TRUE(ui.Tap(*Part(Retire, "RetireButton")));
    ASSERT_TRUE(PumpUntil([this] { return !Open(PopupName::ArenaRetire) && Idle(); }));
    EXPECT_FALSE(Open(PopupName::Loading));
    EXPECT_EQ(MessageShown(), "You cannot retire now");
    EXPECT_EQ(retireCompleted, 0);
    EXPECT_EQ(RequestsTo("GET", "arena/account/stats").size(), accountLoads);
    EXPECT_EQ(rest->Account()->Streak, 3) << "the entry is unchanged";
}

TEST_F(ArenaPopupsTest, RetireWithoutAnEntryFailsAtOnceInsteadOfWaitingForAnAnswerThatNeverComes) {
    // The entry went away (another device collected it) while the popup was open.
    OpenRetire();
    // Removes the entry from the module only. The popup was opened with an entry and has to notice
    // at the tap that it is gone.
    rest->RemoveAccount(ArenaId);
    ASSERT_TRUE(ui.Tap(*Part(Retire, "RetireButton")));
    // A fixed second and not PumpUntil: without a request there is no answer to wait for, and the
    // popup must close on its own.
    Run(1);
    EXPECT_FALSE(Open(PopupName::ArenaRetire));
    EXPECT_FALSE(Open(PopupName::Loading));
    EXPECT_EQ(MessageShown(), "You cannot retire now");
    EXPECT_TRUE(RequestsTo("PUT", "arena/7/reward").empty());
}

TEST_F(ArenaPopupsTest, ContinuingOrASearchStartingClosesTheRetirePopupWithoutAClaim) {
    const struct {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"continue", [this] { ASSERT_TRUE(ui.Tap(*Part(Retire, "ContinueButton"))); }},
        {"search starts", [this] { realtime->OnExtensionResponse(4, *ParamObject::NewInstance()); }},
    };
    // Both cases reopen the same popup, so closing it must also leave it fit to be shown again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenRetire();
        ASSERT_TRUE(Open(PopupName::ArenaRetire));
        c.act();
        Run(1);
        EXPECT_FALSE(Open(PopupName::ArenaRetire));
        EXPECT_FALSE(Open(PopupName::Loading));
    }
    // Checked once after the loop, which covers both ways of closing.
    EXPECT_TRUE(RequestsTo("PUT", "arena/7/reward").empty());
    EXPECT_EQ(retireCompleted, 0);
}

TEST_F(ArenaPopupsTest, TheOfferRunsItsClockOneSecondShortAndStopsItForLessThanASecond) {
    // For 10000 ms the count starts from 9, one short of ten; the second of opening brings it to 8
    // and three more to 5. 1500 ms holds one whole second, and one short of that is 0. 999 ms
    // would fall below zero and must show 0 too.
    const struct {
        int milliseconds;
        std::string afterOpening;  // the popup's opening takes a second
        std::string threeSecondsLater;
    } cases[] = {{10000, "8", "5"}, {999, "0", "0"}, {1500, "0", "0"}};
    Engine::Screen::SetResolution(1280, 720, false);
    for (Engine::GameObject* box : {screen, holder})
        static_cast<Engine::Gui::RectTransform*>(box->GetTransform())->SetSizeDelta({1280, 720});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.milliseconds);
        Offer(31, c.milliseconds);
        ASSERT_TRUE(Open(PopupName::ArenaMatchReady));
        EXPECT_EQ(Text(Ready, "Clock/Count"), c.afterOpening);
        // The only case with time left on the clock, so the only one where part of the ring can
        // still be seen.
        if (c.milliseconds == 10000) {
            EXPECT_FALSE(ui.Screenshot("arena-match-ready").empty());
            const Engine::Color accept = ui.PixelAt(UiDriver::ScreenCenterOf(*Part(Ready, "AcceptButton")) + Engine::Vector2{-110, 0});
            EXPECT_GT(accept.b, 0.7f);
            EXPECT_LT(accept.r, 0.4f);
            // Left of the count, where the ring has not yet emptied.
            const Engine::Color ring = ui.PixelAt(UiDriver::ScreenCenterOf(*Part(Ready, "Clock")) + Engine::Vector2{-50, 0});
            EXPECT_GT(ring.r, 0.9f);
            EXPECT_LT(ring.b, 0.4f);
        }
        Run(3);
        EXPECT_EQ(Text(Ready, "Clock/Count"), c.threeSecondsLater);
        // In the two short cases the count has been at 0 for seconds by now. Running out neither
        // closes the offer nor takes its buttons away: that is left to the player or to the
        // server's word.
        EXPECT_TRUE(Shown(Ready, "AcceptButton"));
        EXPECT_TRUE(Enabled(Ready, "AcceptButton"));
        EXPECT_TRUE(Shown(Ready, "CloseButton"));
        // The prize parts stay hidden until the server has answered an accept.
        EXPECT_FALSE(Shown(Ready, "ChipInfo"));
        EXPECT_FALSE(Shown(Ready, "ChipLabel"));
        EXPECT_EQ(Text(Ready, "TitleLabel"), "Match found");
        EXPECT_EQ(Text(Ready, "AcceptButton/Label"), "Accept");
        Popups().HidePopup(PopupName::ArenaMatchReady, true, true);
    }
}

TEST_F(ArenaPopupsTest, AcceptingSendsTheGroupAndTheServersAnswerShowsThePrizeAtStake) {
    // The label names the match about to be played, so it is the streak plus one: 2 gives 3rd, 8
    // gives 9th. The value is the 2500 from the message, except for 9: the next win is the tenth
    // and last level, so the jackpot of 99000 is shown instead.
    const struct {
        int entryStreak;
        int messageStreak;
        std::string label;
        std::string value;
        std::string relabelled;  // after a change of language
    } cases[] = {
        {2, 2, "Win your 3rd match for", "2500", "Your 3rd win pays"},
        {9, 9, "Win your 10th match for", "99000", "Your 10th win pays"},  // one win from the last level: the jackpot
        {8, 8, "Win your 9th match for", "2500", "Your 9th win pays"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entryStreak);
        ReloadEntry(c.entryStreak);
        // Drops the accept recorded in the previous round, as the check below wants exactly one
        // send.
        sent.clear();
        Offer(12, 10000);
        ASSERT_TRUE(ui.Tap(*Part(Ready, "AcceptButton")));
        // ASSERT and not EXPECT, since the next lines index the first element.
        ASSERT_EQ(SentCommands(), std::vector<std::string>{"ar.5"});
        EXPECT_EQ(sent[0].params->GetInt("g"), 12);
        EXPECT_TRUE(sent[0].params->GetBool("r"));
        // While the answer is pending a second accept is barred, but the close button stays in
        // view.
        EXPECT_FALSE(Enabled(Ready, "AcceptButton"));
        EXPECT_TRUE(Shown(Ready, "CloseButton"));

        // The reply to the accept: "p" is the prize and "s" the streak. It swaps the buttons for
        // the prize at stake.
        realtime->OnExtensionResponse(5, *Params([&](ParamObject& p) {
            p.PutInt("p", 2500);
            p.PutInt("s", c.messageStreak);
        }));
        Run(0.5);
        EXPECT_TRUE(Shown(Ready, "ChipInfo"));
        EXPECT_TRUE(Shown(Ready, "ChipLabel"));
        EXPECT_EQ(Text(Ready, "ChipLabel"), c.label);
        EXPECT_EQ(Text(Ready, "ChipInfo/ChipValue"), c.value);
        EXPECT_FALSE(Shown(Ready, "AcceptButton"));
        EXPECT_FALSE(Shown(Ready, "CloseButton"));

        Translate({{"ARENA_READY_POPUP_CHIP_DESCRIPTION", "Your [STREAK] win pays"}});
        // No new message comes with the change of language, so the popup must rebuild the label
        // from the streak it has kept. It does so within the call: no time runs before the check.
        language->ChangeLanguageHandler.Raise(language.get());
        EXPECT_EQ(Text(Ready, "ChipLabel"), c.relabelled);
        // Puts the first wording back, because the next round expects it.
        Translate({{"ARENA_READY_POPUP_CHIP_DESCRIPTION", "Win your [STREAK] match for"}});
        Popups().HidePopup(PopupName::ArenaMatchReady, true, true);
        Run(0.5);
    }
}

TEST_F(ArenaPopupsTest, WhileDisconnectedTheOfferKeepsItsButtonsAndADeclineClosesOnceSent) {
    Offer(12, 10000);
    // Cut after the offer has arrived, so only the answer fails. A failed accept must leave the
    // button enabled for another try, unlike a sent one.
    connected = false;
    ASSERT_TRUE(ui.Tap(*Part(Ready, "AcceptButton")));
    EXPECT_TRUE(Enabled(Ready, "AcceptButton"));
    Run(0.6);
    ASSERT_TRUE(ui.Tap(*Part(Ready, "CloseButton")));
    Run(1);
    EXPECT_TRUE(Open(PopupName::ArenaMatchReady)) << "nothing was sent, so the offer stays";
    EXPECT_TRUE(sent.empty());

    connected = true;
    ASSERT_TRUE(ui.Tap(*Part(Ready, "CloseButton")));
    Run(1);
    EXPECT_FALSE(Open(PopupName::ArenaMatchReady));
    // Accept and decline share command 5 and differ only in "r". A single entry with "r" false
    // shows that the earlier failed taps were not kept and sent on reconnecting.
    ASSERT_EQ(SentCommands(), std::vector<std::string>{"ar.5"});
    EXPECT_EQ(sent[0].params->GetInt("g"), 12);
    EXPECT_FALSE(sent[0].params->GetBool("r"));
}

TEST_F(ArenaPopupsTest, TheOfferClosesOnATableJoinASharedAddressATimeOutOrACannotStart) {
    // Message 9 carries two flags: "b" for a search that goes on and "o" for a time-out. The popup
    // has to close for each of the three combinations used below.
    const auto cannotStart = [](bool isContinue, bool isTimeOut) {
        return Params([=](ParamObject& p) {
            p.PutBool("b", isContinue);
            p.PutBool("o", isTimeOut);
        });
    };
    const struct {
        const char* name;
        std::function<void()> push;
    } cases[] = {
        {"time-out", [&] { realtime->OnExtensionResponse(9, *cannotStart(false, true)); }},
        {"cannot start, search goes on", [&] { realtime->OnExtensionResponse(9, *cannotStart(true, false)); }},
        {"cannot start", [&] { realtime->OnExtensionResponse(9, *cannotStart(false, false)); }},
        {"same address", [this] { table->OnExtensionResponse(41, *ParamObject::NewInstance()); }},
        // Last: the player sits at the table afterwards.
        {"table joined", [this] {
             // Number 5 means something else here than in the arena module: each manager has its
             // own numbering, so the message must go to the right one.
             table->OnExtensionResponse(5, *Params([](ParamObject& p) {
                 p.PutBool("pb", false);
                 p.PutBool("aj", true);
                 p.PutBool("at", true);
                 p.PutInt("si", 0);
                 p.PutInt("bi", 1);
             }));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears a message that the previous case may have left open, so each offer starts from
        // the same state.
        Popups().HidePopup(PopupName::Message, true, true);
        Offer(12, 10000);
        ASSERT_TRUE(Open(PopupName::ArenaMatchReady));
        c.push();
        Run(1);
        EXPECT_FALSE(Open(PopupName::ArenaMatchReady));
    }
    EXPECT_TRUE(sent.empty()) << "closing on the server's word answers nothing";
}

} // namespace
