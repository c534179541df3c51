/*
 * Taps the bottom bar's buttons and the avatar shop entry, and reads from the popup log which
 * popup opened. A connectivity probe decides the outcome: it counts as offline until GoOnline has
 * had an answer from the loopback server, and offline taps lead to the message popup. Tests
 * therefore go online first where they need to, show the bar, and let game time pass before
 * tapping, as buttons refuse clicks that come too early. Others count click handlers to check that
 * repeated showing or enabling leaves one per button.
 */
#include "ui/bar/BottomBar.h"

#include "core/config/IGameConfig.h"
#include "core/helpers/InternetHelper.h"
#include "world/server/FakeRestServer.h"
#include "tests/ui/RealtimeFacade.h"
#include "tests/ui/popup/PopupScene.h"
#include "webservice/core/WSManager.h"
#include "webservice/meta/avatar/AvatarManager.h"

#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Com::Ombrix::View;
using Com::Ombrix::Core::GlobalManager;
using Com::Ombrix::Helper::InternetHelper;
using testing::ElementsAre;
using testing::IsEmpty;

// Points at the loopback interface, so a web-service request would stay on this machine.
class WSConfig final : public Com::Ombrix::Config::IWSConfig {
public:
    int AppId() const override { return 9; }
    std::string Host() const override { return "http://127.0.0.1:1/v1"; }
    std::string AppVersion() const override { return "1.0.0"; }
};

// The bar over the popup canvas, with every popup it can open, the game-server facade and the
// connectivity probe, answered by a loopback host or left without an answer (offline).
class BottomBarTest : public Testing::PopupScene {
protected:
    BottomBarTest() {
        // Registers the popups the tests can open, Message among them for the network error,
        // before Begin starts the scene.
        for (PopupName name : {PopupName::League, PopupName::Quest, PopupName::Minigames, PopupName::Inbox,
                               PopupName::Message, PopupName::AvatarShop, PopupName::SelectAvatar})
            AddPopup(name);
        ws->InitializeModule({avatars});
        GlobalManager::SetWsManager(ws);
        probe = Engine::GameObject::Create(std::string(InternetHelper::NAME))->AddComponent<InternetHelper>();
        // The probe asks the server's root path, and the route below answers it. Nothing is asked
        // before GoOnline, so a test starts offline.
        probe->Url = server.BaseUrl() + "/";
        server.Route("GET", "/", World::FakeRestServer::Reply{});
        Begin();
    }
    ~BottomBarTest() override {
        // The loop is reset while the web-service manager is still set; then its modules are
        // dropped, and the global pointer is cleared last.
        Engine::Loop::Reset();
        ws->InitializeModule({});
        GlobalManager::SetWsManager(nullptr);
    }

    // The probe runs over a loopback socket, so this waits on the wall clock, boundedly, running
    // frames of no game time.
    void GoOnline() {
        bool answered = false;
        probe->CheckAvailability([&answered](bool) { answered = true; });
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!answered && std::chrono::steady_clock::now() < limit) {
            // A step of zero runs the frame's work without moving game time, so the buttons' click
            // intervals do not advance; a test still needs Run before it taps.
            loop.Step(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Also fails when the time limit passed without an answer.
        ASSERT_TRUE(probe->HasInternet());
    }

    // Returns an initialised bar that is still hidden; a test calls Show before tapping it.
    BottomBar* MakeBar() {
        auto* bar = BuildBottomBar(screen->GetTransform())->GetComponent<BottomBar>();
        bar->Init();
        return bar;
    }
    // The popups that opened, in order, from the test popups' logs.
    std::vector<std::string> Opened() const {
        std::vector<std::string> opened;
        for (const std::string& line : log)
            if (line.size() > 5 && line.compare(line.size() - 5, 5, " show") == 0) opened.push_back(line.substr(0, line.size() - 5));
        return opened;
    }

    Testing::RealtimeFacade realtime;
    World::FakeRestServer server;
    InternetHelper* probe = nullptr;
    std::shared_ptr<Com::Ombrix::WebService::WSManager> ws =
        std::make_shared<Com::Ombrix::WebService::WSManager>(std::make_shared<WSConfig>());
    std::shared_ptr<Com::Ombrix::WebService::Avatar::AvatarManager> avatars =
        std::make_shared<Com::Ombrix::WebService::Avatar::AvatarManager>();
};

TEST_F(BottomBarTest, TheBarStartsHiddenAndShowsAtItsShownHeight) {
    BottomBar* bar = MakeBar();
    EXPECT_FALSE(bar->_root->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(bar->_root->LocalPosition().y, bar->HidePosition->LocalPosition().y);
    bar->Show();
    EXPECT_TRUE(bar->_root->GetGameObject()->ActiveSelf());
    // No frame runs after Show, so a slide would still be at its start here.
    EXPECT_FLOAT_EQ(bar->_root->LocalPosition().y, bar->ShowPosition->LocalPosition().y) << "it jumps into place";
    bar->Hide(false);
    EXPECT_FALSE(bar->_root->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(bar->_root->LocalPosition().y, bar->HidePosition->LocalPosition().y);
}

TEST_F(BottomBarTest, EachButtonOpensItsFeatureWhenOnline) {
    GoOnline();
    BottomBar* bar = MakeBar();
    bar->Show();
    Run(1);  // past the buttons' first click interval
    struct Case {
        const char* button;
        const char* popup;
    };
    for (const Case c : {Case{"LeagueButton", "League"}, Case{"QuestButton", "Quest"},
                         Case{"MinigamesButton", "Minigames"}, Case{"InboxButton", "Inbox"}}) {
        // Cleared so that the check sees this button's popup alone.
        log.clear();
        ASSERT_TRUE(ui.Tap(std::string("Canvas/Screen/BottomBar/Root/") + c.button)) << c.button;
        EXPECT_THAT(Opened(), ElementsAre(c.popup)) << c.button;
        // Closes the popup so it cannot cover the next button, then lets a second pass before the
        // next tap.
        Popups().HideAll();
        Run(1);
    }
}

TEST_F(BottomBarTest, OfflineAButtonShowsTheNetworkErrorInsteadOfItsFeature) {
    BottomBar* bar = MakeBar();
    bar->Show();
    // Without this wait the tap could be refused for coming too early, and no popup at all would
    // open.
    Run(1);
    ASSERT_TRUE(ui.Tap("Canvas/Screen/BottomBar/Root/QuestButton"));
    EXPECT_THAT(Opened(), ElementsAre("Message"));
}

// The bar is shown every time the lobby comes back: its buttons must still answer once a tap.
TEST_F(BottomBarTest, ShowingTheBarAgainAndAgainSubscribesEachButtonOnce) {
    BottomBar* bar = MakeBar();
    // There is no Hide in between, so Show itself must avoid a second subscription; ten handlers
    // would make one tap act ten times.
    for (int i = 0; i < 10; ++i) bar->Show();
    for (const auto& button : {bar->_leagueButton, bar->_questButton, bar->_minigamesButton, bar->_inboxButton})
        EXPECT_EQ(button->ClickHandler.Count(), 1u) << button->GetGameObject()->Name();
    bar->Hide(true);
    for (const auto& button : {bar->_leagueButton, bar->_questButton, bar->_minigamesButton, bar->_inboxButton})
        EXPECT_EQ(button->ClickHandler.Count(), 0u) << "a hidden bar takes no taps";
    // Hiding removed the handlers, so this also checks that a later Show puts them back.
    bar->Show();
    GoOnline();
    Run(1);
    ASSERT_TRUE(ui.Tap("Canvas/Screen/BottomBar/Root/LeagueButton"));
    EXPECT_THAT(Opened(), ElementsAre("League"));
}

TEST_F(BottomBarTest, ABarWithoutAnInboxButtonHandlesTheOtherThree) {
    BottomBar* bar = MakeBar();
    // Keeps hold of the button after the bar's field is cleared, so its handler count can still be
    // read.
    Engine::Ref<EnhancedButton> inbox = bar->_inboxButton;
    bar->_inboxButton = nullptr;
    bar->Show();
    EXPECT_EQ(inbox->ClickHandler.Count(), 0u);
    EXPECT_EQ(bar->_leagueButton->ClickHandler.Count(), 1u);
    bar->Hide(true);
    EXPECT_EQ(bar->_leagueButton->ClickHandler.Count(), 0u);
}

class AvatarShopButtonTest : public BottomBarTest {
protected:
    EnhancedButton* MakeButton() {
        Engine::GameObject* object = ImageBox("ShopEntry", screen->GetTransform(), {100, 100}, {120, 80});
        // Kept inactive until the child button and the component are both there, so that enabling
        // the component finds the button to subscribe to.
        object->SetActive(false);
        auto* button = ImageBox("Button", object->GetTransform(), {0, 0}, {120, 80})->AddComponent<EnhancedButton>();
        object->AddComponent<AvatarShopButtonComponent>();
        object->SetActive(true);
        return button;
    }
};

TEST_F(AvatarShopButtonTest, TheEntryOpensTheShopOrTheAvatarChoiceOrTheNetworkError) {
    EnhancedButton* button = MakeButton();
    Run(1);
    ASSERT_TRUE(ui.Tap(*button->GetGameObject()));
    EXPECT_THAT(Opened(), ElementsAre("Message")) << "offline";
    Popups().HideAll();
    Run(1);
    // The same entry is used from here on, so connectivity is looked up at each tap and not kept
    // from its creation.
    GoOnline();
    struct Case {
        bool hasAvatar;
        const char* popup;
    };
    // Online, a player without an avatar is sent to choose one first; the shop opens only once
    // there is one.
    for (const Case c : {Case{false, "SelectAvatar"}, Case{true, "AvatarShop"}}) {
        avatars->SetAvatar(c.hasAvatar ? "avatars/1.png" : "", c.hasAvatar);
        log.clear();
        ASSERT_TRUE(ui.Tap(*button->GetGameObject()));
        EXPECT_THAT(Opened(), ElementsAre(c.popup)) << c.hasAvatar;
        Popups().HideAll();
        Run(1);
    }
}

TEST_F(AvatarShopButtonTest, EnablingTheEntryAgainAndAgainKeepsOneHandler) {
    EnhancedButton* button = MakeButton();
    Engine::GameObject* entry = button->GetTransform()->Parent()->GetGameObject();
    // Each round must remove one handler and add one. With the first activation that makes eleven
    // additions and ten removals, leaving one.
    for (int i = 0; i < 10; ++i) {
        entry->SetActive(false);
        entry->SetActive(true);
    }
    EXPECT_EQ(button->ClickHandler.Count(), 1u);
    entry->SetActive(false);
    EXPECT_EQ(button->ClickHandler.Count(), 0u);
}

} // namespace
