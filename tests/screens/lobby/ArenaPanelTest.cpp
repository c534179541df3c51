/*
 * Drives the lobby's arena panel with arena lists, game-server commands, connection events, taps
 * and passing time. The fixture registers the managers, brings the probe online, then builds the
 * panel and lets it start. A test publishes arenas, changes something, runs the loop and asks
 * which of the panel's three items stands inside its box. That answer comes from screen positions,
 * so a change needs settling time before it is checked. Which popups opened, and with what
 * message, is read back from the popup scene's log and popup data.
 */
#include "screens/lobby/ArenaLobbyWidgets.h"

#include "tests/table/TableArena.h"
#include "tests/ui/popup/PopupScene.h"
#include "world/server/FakeRestServer.h"

#include "core/config/IGameConfig.h"
#include "core/global/GlobalManager.h"
#include "core/helpers/InternetHelper.h"
#include "core/port/PopupName.h"
#include "platform/base/Table.h"
#include "platform/gui/text/RichTextLabel.h"
#include "platform/realtime/ParamObject.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/arena/ArenaManager.h"
#include "realtime/data/DisconnectType.h"
#include "ui/core/PrefabKit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Com::Ombrix::Core::GlobalManager;
using Com::Ombrix::Helper::InternetHelper;
using Com::Ombrix::Smartfox::Arena::ArenaCommand;
using Com::Ombrix::View::PopupName;
using Com::Ombrix::View::Widget::ArenaPanel;
using Platform::Realtime::ParamObject;
using Testing::TableArenaService;

// Lies outside the indices 0 to 2 that ShownItem gives for an item, so a table row can expect an
// empty panel with the same comparison.
constexpr int Hidden = -1;
constexpr int Announce = ArenaPanel::AnnounceItem;
constexpr int SelectMode = ArenaPanel::SelectModeItem;
constexpr int Loading = ArenaPanel::LoadingItem;

// Gives the manager a loopback address to be constructed with. The tests here do not ask it to
// connect; they raise its connection handlers themselves.
class SFSConfig final : public Com::Ombrix::Config::ISFSConfig {
public:
    int Port() const override { return 1; }
    std::string Host() const override { return "127.0.0.1"; }
    std::string Zone() const override { return "Dornvale"; }
    int ClientVersion() const override { return 1; }
};

// Compares channel by channel within 0.02 and leaves alpha out: a red of 0.50 matches 0.51 but not
// 0.53. Drawn pixels are rounded to the screen's colour depth, so exact equality would be too
// strict.
bool Near(Engine::Color a, Engine::Color b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}

// The other values are the same for every arena made here, so arenas in one list differ by id and
// variant alone. The variant selects the translated names: 1 gives the Classic texts, 2 the Blitz
// ones.
nlohmann::json ArenaOf(int id, int variantId) {
    nlohmann::json item = TableArenaService::Item(id, 500, "10,20,30", 3);
    item["variantId"] = variantId;
    return item;
}

// The lobby's arena panel over the REST arena module (answered at once from the test's tables) and the
// game server's arena module, fed the server's commands directly, with the connectivity probe online.
// Neither arena module is in the product's lists: they are registered here only.
class ArenaPanelTest : public Testing::PopupScene {
protected:
    // The order counts: texts, popups, the registered manager and the online probe are all in
    // place before the panel is built and initialised, so whatever it looks up at that moment is
    // there.
    ArenaPanelTest() {
        Translate({{"ARENA_ANNOUNCE_WIDGET_SUBTITLE", "Arenas are open"},
                   {"ARENA_ANNOUNCE_WIDGET_SUBTITLE_MODE_1", "Classic arena is open"},
                   {"ARENA_ANNOUNCE_WIDGET_SUBTITLE_MODE_2", "Blitz arena is open"},
                   {"ARENA_MODE_1", "Classic"},
                   {"ARENA_MODE_2", "Blitz"},
                   {"ARENA_MODE_VARIANT_1", "Classic arena"},
                   {"ARENA_MODE_VARIANT_2", "Blitz arena"},
                   {"MESSAGE_ARENA_MODE_NOT_FOUND", "That arena has closed"}});
        AddPopup(PopupName::Arena);
        AddPopup(PopupName::Message);
        sf->InitializeModule({search});
        // Reports each request as sent and drops it. What the game server answers is decided by
        // the test, through Server().
        search->SetSendRequest([](const std::string&, int, Platform::Realtime::ParamObjectPtr) { return true; });
        GlobalManager::SetSfManager(sf);
        probe = Engine::GameObject::Create(std::string(InternetHelper::NAME))->AddComponent<InternetHelper>();
        probe->Url = server.BaseUrl() + "/";
        server.Route("GET", "/", World::FakeRestServer::Reply{});
        Begin();
        // A fatal failure during a fixture's construction makes googletest skip the test body, so
        // a probe that stays offline is reported once, here. The assertion returns from GoOnline
        // only; the rest of the constructor still runs.
        GoOnline();
        panel = Com::Ombrix::View::Widget::BuildArenaPanel(screen->GetTransform(), {0, 0});
        panel->Init();
        Run(0.1);  // the widgets start
    }
    ~ArenaPanelTest() override {
        // The loop is reset while the manager is still registered, and the global is cleared after
        // it. The registration is shared by the whole test program, and each test brings a manager
        // of its own.
        Engine::Loop::Reset();
        GlobalManager::SetSfManager(nullptr);
    }

    // The probe runs over a loopback socket, so this waits on the wall clock, boundedly, running
    // frames of no game time.
    void GoOnline() {
        bool answered = false;
        probe->CheckAvailability([&answered](bool) { answered = true; });
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!answered && std::chrono::steady_clock::now() < limit) {
            loop.Step(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The flag says only that an answer came, not which one. A negative answer and a run past
        // the 30 seconds both end up failing here.
        ASSERT_TRUE(probe->HasInternet());
    }

    // The server publishes these arenas; the module loads them and the panel follows.
    void Publish(const std::vector<nlohmann::json>& items) {
        // Starts from an empty array, so a publication replaces the earlier list and Publish({})
        // leaves no arena at all. The 0.6 s at the end is the usual settling time: ShownItem
        // accepts an item only within a pixel of its place, so a check in mid-slide would find
        // none.
        arenas.service->items = nlohmann::json::array();
        for (const auto& item : items) arenas.service->items.push_back(item);
        arenas.Load();
        Run(0.6);
    }
    // Without a fill the command carries an empty parameter object, so such a call also exercises
    // the handler with its keys absent: ArenaStatus without "f" counts as idle.
    void Server(ArenaCommand command, const std::function<void(ParamObject&)>& fill = {}) {
        auto params = ParamObject::NewInstance();
        if (fill) fill(*params);
        search->OnExtensionResponse(static_cast<int>(command), *params);
        Run(0.6);
    }
    // googletest's ASSERT macros need a function returning void, so a missing part is recorded
    // with EXPECT and the panel's own object stands in for it. The test then goes on to its other
    // checks without dereferencing null.
    Engine::GameObject& Part(const std::string& path) const {
        Engine::GameObject* part = Testing::UiDriver::Find(*panel->GetGameObject(), "SwitchingPanel/" + path);
        EXPECT_NE(part, nullptr) << path;
        return part ? *part : *panel->GetGameObject();
    }
    // The question mark keeps a part that has no text apart from a label whose text is empty.
    std::string Text(const std::string& path) const { return Testing::UiDriver::TextOf(Part(path)).value_or("?"); }
    // Runs the 0.6 s whether or not the tap hit. That time counts towards the panel's timers, so
    // tests that measure them must add it in.
    bool Tap(const std::string& path) {
        const bool hit = ui.Tap(Part(path));
        Run(0.6);
        return hit;
    }
    // The item that stands inside the panel, where the player sees it; -1 when all are slid out.
    int ShownItem() const {
        // Compares top-left corners only, within one pixel in each direction; size and visibility
        // play no part.
        const auto box = Testing::UiDriver::ScreenRectOf(*panel->GetGameObject());
        int shown = Hidden;
        // The position in this array is the returned index, so the order must agree with the
        // AnnounceItem, SelectModeItem and LoadingItem constants the tests compare it with.
        const char* const pages[] = {"Announce", "SelectMode", "Loading"};
        for (int i = 0; i < 3; ++i) {
            const auto page = Testing::UiDriver::ScreenRectOf(Part(pages[i]));
            if (std::abs(page.x - box.x) < 1 && std::abs(page.y - box.y) < 1) {
                EXPECT_EQ(shown, Hidden) << "two items inside the panel";
                shown = i;
            }
        }
        return shown;
    }
    // The popups that opened, in order, from the test popups' logs.
    std::vector<std::string> Opened() const {
        // The suffix " show" is five characters long: "Arena show" has ten, so the first five,
        // "Arena", are kept. Lines for other events are passed over. The log keeps growing, which
        // is why tests that loop over cases clear it first.
        std::vector<std::string> opened;
        for (const std::string& line : log)
            if (line.size() > 5 && line.compare(line.size() - 5, 5, " show") == 0) opened.push_back(line.substr(0, line.size() - 5));
        return opened;
    }
    // The pointer form of any_cast gives null for data of another type instead of throwing, so a
    // missing popup and unexpected data both read as an empty string.
    std::string MessageContent() {
        const auto* message = Popups().RetrieveModule(PopupName::Message);
        const auto* data = message ? std::any_cast<Base::Table>(&message->Data()) : nullptr;
        return data ? data->Get<std::string>("content") : "";
    }

    Testing::TableArena arenas;
    std::shared_ptr<Com::Ombrix::Smartfox::Arena::ArenaManager> search =
        std::make_shared<Com::Ombrix::Smartfox::Arena::ArenaManager>();
    std::shared_ptr<Com::Ombrix::Smartfox::SmartfoxManager> sf =
        std::make_shared<Com::Ombrix::Smartfox::SmartfoxManager>(SFSConfig(), [] { return std::string(); });
    World::FakeRestServer server;
    // The probe and the panel are components of scene objects; the fixture borrows the pointers
    // and does not delete them.
    InternetHelper* probe = nullptr;
    ArenaPanel* panel = nullptr;
};

// One arena is named by its own subtitle and the button opens its popup at once. With two, the
// subtitle is the general one and the button leads to the mode choice, with no popup yet.
TEST_F(ArenaPanelTest, TheAnnouncementFollowsHowManyArenasRunAndItsButtonGoesOnAccordingly) {
    const struct {
        const char* name;
        std::vector<nlohmann::json> arenas;
        int shown;
        const char* subtitle;
        std::vector<std::string> opened;
        int afterTap;
    } cases[] = {
        {"none", {}, Hidden, "", {}, Hidden},
        {"one", {ArenaOf(7, 2)}, Announce, "Blitz arena is open", {"Arena"}, Announce},
        {"two", {ArenaOf(7, 1), ArenaOf(8, 2)}, Announce, "Arenas are open", {}, SelectMode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Publish(c.arenas);
        panel->Show();
        Run(0.6);
        EXPECT_EQ(ShownItem(), c.shown);
        // With the panel empty there is no subtitle to read and no button to tap.
        if (c.shown == Hidden) continue;
        EXPECT_EQ(Text("Announce/Subtitle"), c.subtitle);
        EXPECT_TRUE(Tap("Announce/OpenArenaPopupButton"));
        EXPECT_EQ(Opened(), c.opened);
        EXPECT_EQ(ShownItem(), c.afterTap);
        Popups().HideAll();
        Run(4);  // the mode choice gives way
    }
}

TEST_F(ArenaPanelTest, TheModeChoiceNamesTheArenasAndGivesWayAfterThreeSecondsEachTimeItShows) {
    Publish({ArenaOf(7, 1), ArenaOf(8, 2)});
    panel->Show();
    Run(0.6);
    // The second round starts from the announcement that the first one returned to. It shows that
    // the choice's timer is started afresh by each tap.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(Tap("Announce/OpenArenaPopupButton"));
        ASSERT_EQ(ShownItem(), SelectMode);
        EXPECT_EQ(Text("SelectMode/SelectFirstModeButton/Label"), "Classic");
        EXPECT_EQ(Text("SelectMode/SelectSecondModeButton/Label"), "Blitz");
        Run(1.8);  // 2.4 s since the tap
        EXPECT_EQ(ShownItem(), SelectMode);
        // 2.4 + 1.2 = 3.6 s since the tap: the three seconds have passed and 0.6 s is left for the
        // announcement to slide in.
        Run(1.2);
        EXPECT_EQ(ShownItem(), Announce);
    }
    EXPECT_TRUE(Opened().empty());
}

// Each case interrupts the choice and then waits 4 s, past its three seconds. A step back that
// still ran after the panel was hidden would bring the announcement in, and the first two rows
// would fail.
TEST_F(ArenaPanelTest, TheModeChoiceStepsBackOnlyWhileItStillShows) {
    const struct {
        const char* name;
        std::function<void()> meanwhile;
        int shown;
    } cases[] = {
        {"connection lost", [this] { sf->ConnectionLostHandler.Raise(sf.get()); }, Hidden},
        {"every arena gone", [this] { arenas.arena->RemoveArena({7, 8}); }, Hidden},
        {"status: idle", [this] { Server(ArenaCommand::ArenaStatus); }, Announce},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Publish({ArenaOf(7, 1), ArenaOf(8, 2)});
        // The first case leaves the connection lost. Without this event the later cases would
        // start from a panel still hidden.
        sf->ConnectionLiveHandler.Raise(sf.get());
        Run(0.6);
        ASSERT_TRUE(Tap("Announce/OpenArenaPopupButton"));
        ASSERT_EQ(ShownItem(), SelectMode);
        c.meanwhile();
        Run(4);
        EXPECT_EQ(ShownItem(), c.shown);
    }
}

TEST_F(ArenaPanelTest, AChosenModeBecomesTheActiveArenaAndOpensItsPopup) {
    const struct {
        const char* button;
        int arenaId;
    } cases[] = {{"SelectFirstModeButton", 7}, {"SelectSecondModeButton", 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        log.clear();
        Publish({ArenaOf(7, 1), ArenaOf(8, 2)});  // the load makes the first arena active
        panel->Show();
        Run(0.6);
        ASSERT_TRUE(Tap("Announce/OpenArenaPopupButton"));
        ASSERT_TRUE(Tap(std::string("SelectMode/") + c.button));
        EXPECT_EQ(arenas.arena->Id(), c.arenaId);
        EXPECT_EQ(Opened(), std::vector<std::string>{"Arena"});
        EXPECT_EQ(ShownItem(), Announce);
        // The choice's timer is stopped: nothing steps the panel on.
        Run(4);
        EXPECT_EQ(ShownItem(), Announce);
        Popups().HideAll();
        Run(1);
    }
}

TEST_F(ArenaPanelTest, AModeWhoseArenaIsGoneGivesTheErrorMessageAndNoArenaPopup) {
    Publish({ArenaOf(7, 1), ArenaOf(8, 2)});
    panel->Show();
    Run(0.6);
    ASSERT_TRUE(Tap("Announce/OpenArenaPopupButton"));
    arenas.arena->RemoveArena({8});  // unpublished while the choice shows
    Run(0.6);
    // Losing one of the two arenas does not take the choice away, so the button of the arena that
    // is gone can still be tapped.
    ASSERT_EQ(ShownItem(), SelectMode);
    ASSERT_TRUE(Tap("SelectMode/SelectSecondModeButton"));
    EXPECT_EQ(Opened(), std::vector<std::string>{"Message"});
    EXPECT_EQ(MessageContent(), "That arena has closed");
    // The failed choice leaves the active arena as it was, the one the load had selected.
    EXPECT_EQ(arenas.arena->Id(), 7);
}

TEST_F(ArenaPanelTest, TheGameServersMatchSearchSwitchesTheItems) {
    Publish({ArenaOf(7, 1)});
    panel->Show();
    Run(0.6);
    // The steps run in sequence on one panel, each starting where the one before ended. Most rows
    // change the item, so a command without effect shows up; "search over" instead checks that the
    // announcement stays.
    const struct {
        const char* name;
        ArenaCommand command;
        std::function<void(ParamObject&)> fill;
        int shown;
    } steps[] = {
        {"search starts", ArenaCommand::StartFindMatch, {}, Loading},
        {"search stops", ArenaCommand::StopFindMatch, {}, Announce},
        {"cannot start, search goes on", ArenaCommand::CannotStart,
         [](ParamObject& p) {
             p.PutBool("b", true);
             p.PutBool("o", false);
         },
         Loading},
        {"match ready", ArenaCommand::ArenaMatchReady,
         [](ParamObject& p) {
             p.PutInt("g", 3);
             p.PutInt("a", 7);
             p.PutInt("o", 10000);
         },
         Announce},
        {"cannot start, search over", ArenaCommand::CannotStart,
         [](ParamObject& p) {
             p.PutBool("b", false);
             p.PutBool("o", true);
         },
         Announce},
        {"status: searching", ArenaCommand::ArenaStatus, [](ParamObject& p) { p.PutBool("f", true); }, Loading},
        {"status: idle", ArenaCommand::ArenaStatus, {}, Announce},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        Server(step.command, step.fill);
        EXPECT_EQ(ShownItem(), step.shown);
    }
}

TEST_F(ArenaPanelTest, TheSearchShowsItsModeAndTheMinutesAndSecondsSearched) {
    Publish({ArenaOf(7, 2)});
    panel->Show();
    Server(ArenaCommand::StartFindMatch);
    ASSERT_EQ(ShownItem(), Loading);
    EXPECT_EQ(Text("Loading/Title"), "Blitz arena");
    EXPECT_EQ(Text("Loading/TimeCounter"), "00:00");
    // 75 s is one minute and fifteen seconds, so both halves of the counter and its leading zero
    // are checked. The assertion ends the test if the search time does not get there within the
    // limit.
    ASSERT_TRUE(loop.RunUntil([this] { return search->FindMatchTime() == 75; }, 60 * 90));
    EXPECT_EQ(Text("Loading/TimeCounter"), "01:15");
    ASSERT_TRUE(Tap("Loading/OpenArenaPopupButton"));
    EXPECT_EQ(Opened(), std::vector<std::string>{"Arena"});
}

TEST_F(ArenaPanelTest, TheConnectionAndTheArenaListHideAndShowThePanel) {
    Publish({ArenaOf(7, 1)});
    panel->Show();
    Run(0.6);
    ASSERT_EQ(ShownItem(), Announce);
    sf->ConnectionLostHandler.Raise(sf.get());
    Run(0.6);
    EXPECT_EQ(ShownItem(), Hidden);
    sf->ConnectionLiveHandler.Raise(sf.get());
    Run(0.6);
    EXPECT_EQ(ShownItem(), Announce);
    // No live event follows this one, so the list published next is what brings the panel back.
    sf->DisconnectHandler.Raise(sf.get(), Com::Ombrix::Data::DisconnectEventArgs{});
    Run(0.6);
    EXPECT_EQ(ShownItem(), Hidden);
    Publish({ArenaOf(7, 1), ArenaOf(8, 2)});  // a new list shows it again
    EXPECT_EQ(ShownItem(), Announce);
    arenas.arena->RemoveArena({7, 8});
    Run(0.6);
    EXPECT_EQ(ShownItem(), Hidden);
}

TEST_F(ArenaPanelTest, TheAnnouncementIsDrawnInsideThePanelWithItsButton) {
    Publish({ArenaOf(7, 2)});
    panel->Show();
    Run(0.6);
    ui.CaptureScreen();
    EXPECT_FALSE(ui.Screenshot("arena-panel").empty());
    const auto button = Testing::UiDriver::ScreenCenterOf(Part("Announce/OpenArenaPopupButton"));
    // Sampled 25 units off the centre, where the button's plain face is expected, not its caption.
    EXPECT_TRUE(Near(ui.PixelAt(button + Engine::Vector2{0, 25}), Com::Ombrix::View::Kit::ButtonColor));
    const auto box = Testing::UiDriver::ScreenRectOf(*panel->GetGameObject());
    const Engine::Color back = ui.PixelAt(static_cast<int>(box.x + 4), static_cast<int>(box.y + 4));
    EXPECT_LT(back.r, 0.3f);
    EXPECT_GT(back.b, back.r);
    // The slid-out items are not drawn beside the panel.
    const Engine::Color beside = ui.PixelAt(static_cast<int>(box.x - 20), static_cast<int>(box.y + box.height / 2));
    EXPECT_NE(beside, back);
    // Some of the subtitle's white text stands on the backdrop.
    const auto subtitle = Testing::UiDriver::ScreenRectOf(Part("Announce/Subtitle"));
    // The red channel is enough to tell text from backdrop, as the backdrop's red was found below
    // 0.3 above. More than 20 pixels are asked for so that a few stray ones do not pass as text.
    int white = 0;
    for (int x = static_cast<int>(subtitle.x); x < static_cast<int>(subtitle.x + subtitle.width); ++x)
        for (int y = static_cast<int>(subtitle.y); y < static_cast<int>(subtitle.y + subtitle.height); ++y)
            if (ui.PixelAt(x, y).r > 0.8f) ++white;
    EXPECT_GT(white, 20);
}

} // namespace
