/*
 * Exercises the popup manager as a whole: its stack of open popups, the dimming overlay, sliding
 * popups, loading requests, the back key and the queue of popups waiting for a free screen. The
 * fixture builds a scene with seven popups, starts it, and installs a web service manager and a
 * real-time facade whose table status the tests change. Tests act through Popups() and read the
 * result from the active list, the hide events, the lifecycle log and the logged messages. Popups
 * have to be added before Begin to be registered with the scene, later ones need an explicit
 * AddPopup on the manager. Animations and queue checks advance only while Run or RunFrames is
 * called.
 */
#include "ui/popup/PopupManager.h"

#include "ui/popup/NoConnectionPopupType.h"

#include "ui/core/LoadScene.h"
#include "core/di/Container.h"
#include "core/port/PopupPort.h"
#include "platform/base/Table.h"
#include "platform/engine/Prefab.h"
#include "platform/gui/EventSystem.h"
#include "tests/ui/RealtimeFacade.h"

#include "platform/services/Analytics.h"
#include "tests/ui/popup/PopupScene.h"
#include "webservice/auth/AuthManager.h"
#include "webservice/auth/IAuthService.h"
#include "webservice/core/WSManager.h"
#include "webservice/meta/avatar/AvatarManager.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace Auth = Com::Ombrix::WebService::Auth;
using Com::Ombrix::Core::GlobalManager;
using Com::Ombrix::View::HidePopupArgs;
using Com::Ombrix::View::NoConnectionPopupType;
using Com::Ombrix::View::PopupName;
using Com::Ombrix::Smartfox::Table::TableStatus;
using Com::Ombrix::WebService::WSManager;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// Smallest configuration a WSManager can be built with. The host is the local machine, so these
// tests depend on no outside server.
class TestWSConfig final : public Com::Ombrix::Config::IWSConfig {
public:
    int AppId() const override { return 1; }
    std::string Host() const override { return "http://127.0.0.1:9"; }
    std::string AppVersion() const override { return "1.0"; }
};

// Answers a guest sign-in at once with a session.
class InstantGuestAuth final : public Auth::IAuthService {
public:
    // The sign-in methods with empty bodies drop their callback, so a test that used one of them
    // would wait for an answer that does not come. GuestAuth is the one that replies.
    void EmailAuth(const std::string&, const std::string&, const std::string&, int, WSManager::Action) override {}
    void FacebookAuth(const std::string&, const std::string&, int, const std::string&, WSManager::Action) override {}
    void GoogleAuth(const std::string&, const std::string&, int, const std::string&, WSManager::Action) override {}
    void AppleAuth(const std::string&, const std::string&, int, const std::string&, WSManager::Action) override {}
    void Reconnect(const std::string&, const std::string&, int, int, WSManager::Action) override {}
    void GuestAuth(const std::string&, int, const std::string&, bool, WSManager::Action callback) override {
        Com::Ombrix::WebService::Response response(R"({"code": 500})", {}, 200, {});
        // Code and Data are set after construction, so the callback sees Ok and a session token
        // whatever the constructor made of the body. The callback runs before GuestAuth returns,
        // which lets a test rely on the session straight after SignIn.
        response.Code = Com::Ombrix::WebService::ResponseCode::Ok;
        response.Data = Auth::AuthToken({{"token", "session"}, {"rememberMe", "remember"}, {"accountId", 7}});
        callback(response);
    }
};

class PopupManagerTest : public Testing::PopupScene {
protected:
    // The flags give the popups the differences the tests need: Confirmation and Loading do not
    // answer the back key, Tutorial and Loading cast no shadow, and Profile and Inbox slide. They
    // are set before Begin, together with the registration of the popups. The hide handler is
    // added after it, because the manager is used through Popups() from then on.
    PopupManagerTest() {
        std::filesystem::create_directories(dataFolder);
        Engine::Application::SetDataPath(dataFolder.string());
        message = AddPopup(PopupName::Message);
        confirmation = AddPopup(PopupName::Confirmation);
        confirmation->IsSupportBackButton = false;
        tutorial = AddPopup(PopupName::Tutorial);
        tutorial->HasShadow = false;
        loading = AddPopup(PopupName::Loading);
        loading->HasShadow = false;
        loading->IsSupportBackButton = false;
        selectAvatar = AddPopup(PopupName::SelectAvatar);
        profile = AddSlidePopup(PopupName::Profile);
        inbox = AddSlidePopup(PopupName::Inbox);
        Begin();
        hideToken = Popups().HidePopupHandler.Add(
            [this](const void*, const HidePopupArgs& args) { hidden.push_back(args.PopupName); });
        GlobalManager::SetWsManager(ws);
    }
    ~PopupManagerTest() override {
        // The global pointer is cleared here because the destructor body runs before the members
        // are destroyed, so the global does not keep this test's manager for the next test.
        GlobalManager::SetWsManager(nullptr);
        std::filesystem::remove_all(dataFolder);
    }

    // Puts the instant guest service into auth through a container and logs in with it. Tests of
    // the queue call this first, since queued popups are held back until the player is signed in.
    void SignIn() {
        auto container = std::make_shared<Com::Ombrix::Core::Container>();
        container->Bind<Auth::IAuthService>().AsInstance(std::make_shared<InstantGuestAuth>());
        container->Inject(auth);
        auth->LoginWithGuest("device", "en_US", 1, true);
    }

    // The process id keeps test programs that run side by side out of each other's folder. Within
    // one program the tests share the name, and the destructor removes the folder after each.
    const std::filesystem::path dataFolder =
        std::filesystem::temp_directory_path() / ("ui-popup-" + std::to_string(getpid()));
    std::shared_ptr<Com::Ombrix::WebService::Avatar::AvatarManager> avatar =
        std::make_shared<Com::Ombrix::WebService::Avatar::AvatarManager>();
    std::shared_ptr<Auth::AuthManager> auth = std::make_shared<Auth::AuthManager>();
    Testing::RealtimeFacade realtime;
    // avatar and auth must stay declared above this member. Members are initialised in order of
    // declaration, and the lambda copies both pointers into the module list, so moving ws up would
    // read them before they exist.
    std::shared_ptr<WSManager> ws = [this] {
        auto made = std::make_shared<WSManager>(std::make_shared<TestWSConfig>());
        made->InitializeModule({avatar, auth});
        return made;
    }();
    Testing::TestPopup *message, *confirmation, *tutorial, *loading, *selectAvatar, *profile, *inbox;
    std::vector<PopupName> hidden;
    Base::EventToken hideToken;
};

// Shop is a valid name that the fixture does not add, so looking it up gives null rather than an
// error. Other tests use it as the missing popup too.
TEST_F(PopupManagerTest, ThePopupsAmongTheChildrenAreRegisteredAndClosed) {
    EXPECT_EQ(Popups().RetrieveModule(PopupName::Message), message);
    EXPECT_EQ(Popups().RetrieveModule(PopupName::Shop), nullptr);
    EXPECT_FALSE(message->GetGameObject()->ActiveSelf());
}

// The REST client and the real-time modules open popups through the port, which this manager answers.
TEST_F(PopupManagerTest, ThePopupPortOpensThroughThisManager) {
    auto* port = Com::Ombrix::Core::PopupPort::Instance();
    ASSERT_NE(port, nullptr);
    port->ShowPopup(PopupName::Tutorial);
    EXPECT_THAT(Popups().ActivePopups(), ElementsAre(PopupName::Tutorial));
    port->HideAll();
    EXPECT_TRUE(Popups().ActivePopups().empty());
}

// Showing Message a second time is ignored: its data stays "first" and it keeps its place under
// Tutorial. The top popup is the last sibling of the canvas. Hiding a popup that is already
// closed, or one that was not registered, raises no event, so three calls to HidePopup leave a
// single entry in hidden.
TEST_F(PopupManagerTest, APopupOpensOnceOnTopAndClosesByName) {
    Popups().ShowPopup(PopupName::Message, std::string("first"));
    Popups().ShowPopup(PopupName::Tutorial);
    Popups().ShowPopup(PopupName::Message, std::string("second"));
    EXPECT_THAT(Popups().ActivePopups(), ElementsAre(PopupName::Message, PopupName::Tutorial));
    EXPECT_EQ(std::any_cast<std::string>(message->Data()), "first");
    EXPECT_EQ(tutorial->GetTransform()->GetSiblingIndex(), popupCanvas->GetTransform()->ChildCount() - 1);

    Popups().HidePopup(PopupName::Tutorial);
    Popups().HidePopup(PopupName::Tutorial);
    Popups().HidePopup(PopupName::Shop);
    EXPECT_THAT(Popups().ActivePopups(), ElementsAre(PopupName::Message));
    EXPECT_THAT(hidden, ElementsAre(PopupName::Tutorial));
}

// A screen is reported when the last popup closes, not at each close: hiding Tutorial over Message
// reports nothing. The name depends on the table status at that moment, HomeScreen at first and
// InGameScreen while Playing. The analytics instance is global, so it is reset at the end to keep
// later tests from writing to this one.
TEST_F(PopupManagerTest, ClosingTheLastPopupTellsAnalyticsTheScreenBehind) {
    auto analytics = std::make_shared<Platform::InMemoryAnalytics>();
    Platform::Analytics::SetInstance(analytics);
    const auto screens = [&] {
        std::vector<std::string> names;
        for (const auto& shown : analytics->Screens()) names.push_back(shown.Name);
        return names;
    };

    Popups().ShowPopup(PopupName::Message);
    Popups().ShowPopup(PopupName::Tutorial);
    Popups().HidePopup(PopupName::Tutorial);
    EXPECT_THAT(screens(), testing::IsEmpty()) << "a popup is still open";
    Popups().HidePopup(PopupName::Message);
    realtime.SetStatus(TableStatus::Playing);
    Popups().ShowPopup(PopupName::Message);
    Popups().HidePopup(PopupName::Message);
    realtime.SetStatus(TableStatus::OutGame);
    EXPECT_THAT(screens(), ElementsAre("HomeScreen", "InGameScreen"));
    Platform::Analytics::SetInstance(nullptr);
}

// Unlike ShowPopup, the in-game variant does not ignore a popup that is open. Message is shown
// twice in the log and takes the new data, yet it has one entry in the active list.
TEST_F(PopupManagerTest, AnInGameShowOpensAnOpenPopupAgainWithTheNewData) {
    Popups().ShowPopup(PopupName::Message, std::string("first"));
    Popups().ShowIngamePopup(PopupName::Message, std::string("second"));
    EXPECT_EQ(std::any_cast<std::string>(message->Data()), "second");
    EXPECT_THAT(Popups().ActivePopups(), ElementsAre(PopupName::Message));
    EXPECT_EQ(std::count(log.begin(), log.end(), "Message show"), 2);
}

TEST_F(PopupManagerTest, HideAllClosesEveryOpenPopupAndForgetsTheLoadingRequests) {
    Popups().ShowPopup(PopupName::Message);
    Popups().ShowPopup(PopupName::Confirmation);
    // None stands for a request without an owning popup, and Confirmation is open, so both
    // requests count. HideAll has to drop the counts as well as close the popups. The active list
    // is empty at once, but the objects are checked after 0.5 s because their hide animation runs
    // first.
    Popups().ShowLoading(PopupName::None);
    Popups().ShowLoading(PopupName::Confirmation);
    Popups().HideAll();
    EXPECT_THAT(Popups().ActivePopups(), IsEmpty());
    EXPECT_THAT(hidden, Contains(PopupName::Loading));
    EXPECT_EQ(Popups().LoadingCount(PopupName::None), 0);
    Run(0.5);
    for (auto* popup : {message, confirmation, loading}) EXPECT_FALSE(popup->GetGameObject()->ActiveSelf());
}

TEST_F(PopupManagerTest, AMissingPopupIsLoggedAndChangesNothing) {
    Popups().ShowPopup(PopupName::Shop);
    EXPECT_THAT(logged, Contains("Missing Shop"));
    EXPECT_THAT(Popups().ActivePopups(), IsEmpty());
}

// The overlay is a child of the popup it dims behind, at sibling index 0, so it is drawn before
// the popup's own content. Tutorial has no shadow and leaves it where it is. When Confirmation
// closes beneath Tutorial, the overlay goes to Message, the topmost shadowed popup still open. Its
// alpha is checked after 0.5 s to let the fade end.
TEST_F(PopupManagerTest, TheOverlayStaysBehindTheTopmostShadowedPopup) {
    Popups().ShowPopup(PopupName::Message);
    Run(0.5);
    Com::Ombrix::View::Overlay* overlay = OverlayShown();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetTransform()->Parent(), message->GetTransform());
    EXPECT_EQ(overlay->GetTransform()->GetSiblingIndex(), 0u);
    EXPECT_EQ(overlay->ImageBackground->Color().a, Com::Ombrix::View::Overlay::SHOW_ALPHA);

    // A shadowed popup over another, without a show delay: the overlay moves at once.
    Popups().ShowPopup(PopupName::Confirmation);
    EXPECT_EQ(overlay->GetTransform()->Parent(), confirmation->GetTransform());
    Popups().ShowPopup(PopupName::Tutorial);
    EXPECT_EQ(overlay->GetTransform()->Parent(), confirmation->GetTransform());

    Popups().HidePopup(PopupName::Confirmation);
    EXPECT_EQ(overlay->GetTransform()->Parent(), message->GetTransform());
    Popups().HidePopup(PopupName::Tutorial);
    Popups().HidePopup(PopupName::Message);
    Run(0.5);
    EXPECT_EQ(overlay->ImageBackground->Color().a, 0);
}

// During a slide the popup sits in the holder, which starts one popup width to the right, while
// the screen moves from 0 to minus one width. Hiding raises BeginHideSlideAct at once, but Profile
// stays in the active list until the slide back ends, and only then returns to the canvas and is
// deactivated. That is why the list is read both before and after the second Run.
TEST_F(PopupManagerTest, ASlidePopupMovesTheScreenAsideByItsWidthAndBack) {
    int slidIn = 0, slidingOut = 0;
    const auto inToken =
        Popups().CompleteShowSlideAct.Add([&slidIn](const void*, const Base::EventArgs&) { ++slidIn; });
    const auto outToken =
        Popups().BeginHideSlideAct.Add([&slidingOut](const void*, const Base::EventArgs&) { ++slidingOut; });
    Popups().ShowPopup(PopupName::Profile);
    EXPECT_TRUE(Popups().IsSliding());
    EXPECT_EQ(profile->GetTransform()->Parent(), holder->GetTransform());
    EXPECT_EQ(holder->GetTransform()->LocalPosition().x, PopupWidth);
    // Nothing else slides, and the popup cannot close, until the slide is over.
    Popups().ShowPopup(PopupName::Inbox);
    Popups().HidePopup(PopupName::Profile);
    EXPECT_THAT(Popups().ActivePopups(), ElementsAre(PopupName::Profile));

    Run(0.7);
    EXPECT_FALSE(Popups().IsSliding());
    EXPECT_EQ(screen->GetTransform()->LocalPosition().x, -PopupWidth);
    EXPECT_EQ(slidIn, 1);

    Popups().HidePopup(PopupName::Profile);
    EXPECT_EQ(slidingOut, 1);
    EXPECT_THAT(Popups().ActivePopups(), ElementsAre(PopupName::Profile));
    Run(0.7);
    EXPECT_EQ(screen->GetTransform()->LocalPosition().x, 0);
    EXPECT_THAT(Popups().ActivePopups(), IsEmpty());
    EXPECT_EQ(profile->GetTransform()->Parent(), popupCanvas->GetTransform());
    EXPECT_FALSE(profile->GetGameObject()->ActiveSelf());
    EXPECT_EQ(log.back(), "Profile hidden");
    // The handlers hold references to the two local counters, so they are removed before those go
    // out of scope. The manager outlives the test body.
    Popups().CompleteShowSlideAct.Remove(inToken);
    Popups().BeginHideSlideAct.Remove(outToken);
}

// A scene torn down around the manager (the holder of sliding popups destroyed) must not take it down.
TEST_F(PopupManagerTest, ASlidePopupOpensInPlaceWhenTheHolderIsGone) {
    Engine::Object::Destroy(holder);
    Run(0.1);
    // With no holder there is nothing to slide, so the popup is open and complete in the same
    // call, without any Run. Closing it has to work without the holder as well.
    Popups().ShowPopup(PopupName::Profile);
    EXPECT_FALSE(Popups().IsSliding());
    EXPECT_THAT(Popups().ActivePopups(), ElementsAre(PopupName::Profile));
    EXPECT_TRUE(profile->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(profile->IsShowComplete());

    Popups().HidePopup(PopupName::Profile);
    Run(0.7);
    EXPECT_THAT(Popups().ActivePopups(), IsEmpty());
    EXPECT_FALSE(profile->GetGameObject()->ActiveSelf());
}

// NotPlaying and Playing both count as being at a table, and OutGame is the lobby. At a table a
// slide popup is refused outright, and Tutorial gets the overlay although its HasShadow is false.
// The same Tutorial is left undimmed in the lobby at the start, and the last lines show that
// slides work again once the status is back to OutGame.
TEST_F(PopupManagerTest, AtATableSlidesAreRefusedAndEveryPopupIsDimmed) {
    Popups().ShowPopup(PopupName::Tutorial);
    EXPECT_EQ(OverlayShown(), nullptr) << "in the lobby a popup without a shadow is not dimmed";
    Popups().HideAll();
    for (const TableStatus status : {TableStatus::NotPlaying, TableStatus::Playing}) {
        realtime.SetStatus(status);
        Popups().ShowPopup(PopupName::Profile);
        EXPECT_FALSE(Popups().IsActive(PopupName::Profile));
        EXPECT_FALSE(Popups().IsSliding());

        Popups().ShowPopup(PopupName::Tutorial);
        Run(0.5);
        Com::Ombrix::View::Overlay* overlay = OverlayShown();
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->GetTransform()->Parent(), tutorial->GetTransform());
        EXPECT_EQ(overlay->ImageBackground->Color().a, Com::Ombrix::View::Overlay::SHOW_ALPHA);
        Popups().HideAll();
        Run(0.5);
        EXPECT_EQ(overlay->ImageBackground->Color().a, 0);
    }
    realtime.SetStatus(TableStatus::OutGame);
    Popups().ShowPopup(PopupName::Profile);
    EXPECT_TRUE(Popups().IsSliding());
}

// A request whose owner is closed is dropped. Two requests for None need two HideLoading calls:
// the first leaves a count of one and the popup open, the second closes it. Input is blocked while
// Loading is the top popup, so opening Message above it turns input on again and closing Message
// turns it off.
TEST_F(PopupManagerTest, LoadingRequestsAreCountedPerOwnerAndBlockInputWhileOnTop) {
    Popups().ShowLoading(PopupName::Message);  // the owner is closed
    EXPECT_FALSE(Popups().IsActive(PopupName::Loading));

    Popups().ShowLoading(PopupName::None);
    Popups().ShowLoading(PopupName::None);
    EXPECT_TRUE(Popups().IsActive(PopupName::Loading));
    EXPECT_FALSE(manager->EventSystem->Enabled());
    Popups().ShowPopup(PopupName::Message);
    EXPECT_TRUE(manager->EventSystem->Enabled());
    // The last argument says whether closing this popup may hide Loading too. With false it stays
    // open and becomes the top popup again.
    Popups().HidePopup(PopupName::Message, false, false);
    EXPECT_FALSE(manager->EventSystem->Enabled());

    Popups().HideLoading(PopupName::None);
    EXPECT_TRUE(Popups().IsActive(PopupName::Loading));
    Popups().HideLoading(PopupName::None);
    EXPECT_FALSE(Popups().IsActive(PopupName::Loading));
    EXPECT_TRUE(manager->EventSystem->Enabled());
}

// A popup that belongs to a scene and leaves the registry when it is destroyed, as the table's are.
class SceneOwnedPopup : public Testing::TestPopup {
protected:
    void OnDestroy() override {
        BasePopup::OnDestroy();
        // The registry entry is removed only if it is this very object, since another popup may
        // have been registered under the same name by then. The manager can also be gone already
        // when a scene is torn down, hence the check for null.
        if (auto* popups = Com::Ombrix::View::PopupManager::Instance(); popups && popups->RetrieveModule(name) == this)
            popups->RemovePopup(name);
    }
};

TEST_F(PopupManagerTest, APopupDestroyedWhileOpenLeavesNothingOpenOrBlockedBehindIt) {
    SignIn();
    Engine::GameObject* object = Engine::GameObject::Create<Engine::Gui::RectTransform>("Report", popupCanvas->GetTransform());
    // The popup gets one child because a popup must have exactly one, which holds its content.
    Box("Content", object->GetTransform(), {250, 150}, {PopupWidth, 300})->AddComponent<Engine::Gui::Image>();
    auto* report = object->AddComponent<SceneOwnedPopup>();
    report->name = PopupName::ReportPlayer;
    report->HasSound = false;
    Popups().AddPopup(report);

    Popups().ShowPopup(PopupName::Message);
    Popups().ShowPopup(PopupName::ReportPlayer);
    Popups().ShowLoading(PopupName::ReportPlayer);
    ASSERT_THAT(Popups().ActivePopups(), ElementsAre(PopupName::Message, PopupName::ReportPlayer, PopupName::Loading));
    // The destroyed popup is open, is under Loading and owns its only request. One frame later its
    // registration, its place in the list and its request must be gone, so Loading closes and
    // input works again. A request left behind would keep input blocked with no popup able to
    // release it.
    Engine::Object::Destroy(object);
    loop.RunFrames(1);
    EXPECT_EQ(Popups().RetrieveModule(PopupName::ReportPlayer), nullptr);
    EXPECT_THAT(Popups().ActivePopups(), ElementsAre(PopupName::Message)) << "its loading request went with it";
    EXPECT_EQ(Popups().LoadingCount(PopupName::ReportPlayer), 0);
    EXPECT_TRUE(manager->EventSystem->Enabled());
    Run(0.5);
    ASSERT_NE(OverlayShown(), nullptr);
    EXPECT_EQ(OverlayShown()->GetTransform()->Parent(), message->GetTransform()) << "the dim stays behind what is open";

    Popups().HideAll();
    EXPECT_FALSE(Popups().HasAnyActivePopup());
    // The queue is served again once the screen is free.
    Popups().AddPopupToShow(PopupName::Tutorial);
    // The queue is checked every 3 s, so 3.5 s covers at least one check.
    Run(3.5);
    EXPECT_TRUE(Popups().IsActive(PopupName::Tutorial));
}

// The second canvas must not replace the manager: Instance stays the first one, which takes over
// the new input dispatcher. As Loading is still on top, that dispatcher has to be disabled on
// arrival, otherwise the player could tap through the loading screen in the new scene.
TEST_F(PopupManagerTest, ALaterScenesCanvasHandsItsInputOverAndALoadingOnTopBlocksItAtOnce) {
    Popups().ShowLoading(PopupName::None);
    Engine::Object::Destroy(manager->EventSystem->GetGameObject());
    loop.RunFrames(1);
    // The next scene: its own input dispatcher, and its popup canvas built with the scene.
    auto* input = Engine::GameObject::Create("NextEventSystem")->AddComponent<Engine::Gui::EventSystem>();
    Engine::Object::Instantiate(Engine::Prefab("NextPopupCanvas", [input](Engine::Transform*) {
        Engine::GameObject* next = Engine::GameObject::Create<Engine::Gui::RectTransform>("NextPopupCanvas");
        next->AddComponent<Com::Ombrix::View::PopupManager>()->EventSystem = input;
        return next;
    }));
    loop.RunFrames(1);
    EXPECT_EQ(Com::Ombrix::View::PopupManager::Instance(), manager);
    EXPECT_EQ(manager->EventSystem.Get(), input);
    EXPECT_FALSE(input->Enabled()) << "the loading still on top";
    Popups().HideAllLoading();
    EXPECT_TRUE(input->Enabled());
}

// Closing with the last argument true hides Loading even though Tutorial asked for nothing. The
// two requests, one for None and one for Confirmation, keep their counts of 1, so a count above
// zero does not mean that Loading is visible.
TEST_F(PopupManagerTest, ClosingAPopupWithoutRequestsHidesTheLoadingThatOthersHold) {
    Popups().ShowLoading(PopupName::None);
    Popups().ShowPopup(PopupName::Confirmation);
    Popups().ShowLoading(PopupName::Confirmation);
    Popups().ShowPopup(PopupName::Tutorial);
    Popups().HidePopup(PopupName::Tutorial, false, true);
    EXPECT_FALSE(Popups().IsActive(PopupName::Loading));
    EXPECT_EQ(Popups().LoadingCount(PopupName::None), 1);
    EXPECT_EQ(Popups().LoadingCount(PopupName::Confirmation), 1);
}

// HasActivePopup is true if some open popup answers the back key, wherever it is in the stack,
// while the key itself acts on the top one. With Confirmation over Message the answer is true, yet
// the key closes nothing, because it does not reach past Confirmation to Message. Each case ends
// with HideAll so that the next starts from an empty stack.
TEST_F(PopupManagerTest, TheBackKeyClosesOnlyATopPopupThatAnswersIt) {
    struct Case {
        std::vector<PopupName> stack;
        bool hasActivePopup;
        std::vector<PopupName> afterBackKey;
    };
    const std::vector<Case> cases{
        {{PopupName::Message}, true, {}},
        {{PopupName::Message, PopupName::Confirmation}, true, {PopupName::Message, PopupName::Confirmation}},
        {{PopupName::Confirmation}, false, {PopupName::Confirmation}},
        {{PopupName::Message, PopupName::Loading}, true, {PopupName::Message, PopupName::Loading}},
        {{}, false, {}},
    };
    for (const Case& c : cases) {
        for (const PopupName name : c.stack) Popups().ShowPopup(name);
        EXPECT_EQ(Popups().HasActivePopup(), c.hasActivePopup) << c.stack.size();
        Popups().HidePopupBackKey();
        EXPECT_EQ(Popups().ActivePopups(), c.afterBackKey) << c.stack.size();
        Popups().HideAll();
    }
}

// Neither Messenger nor AvatarShop is registered here. Without an avatar the request is turned
// into SelectAvatar before the lookup, so it succeeds. Once an avatar is set, AvatarShop is looked
// up under its own name, and the logged "Missing AvatarShop" proves that the redirect no longer
// happens.
TEST_F(PopupManagerTest, WithoutAnAvatarTheMessengerAndTheAvatarShopOpenSelectAvatar) {
    Popups().ShowPopup(PopupName::Messenger);
    EXPECT_THAT(Popups().ActivePopups(), ElementsAre(PopupName::SelectAvatar));
    Popups().HideAll();

    avatar->SetAvatar("me.png", true);
    Popups().ShowPopup(PopupName::AvatarShop);
    EXPECT_THAT(logged, Contains("Missing AvatarShop"));
    EXPECT_THAT(Popups().ActivePopups(), IsEmpty());
}

// The check at about 3 s finds Confirmation open and passes. Confirmation closes at 3.5 s, nothing
// happens up to 5.5 s, and the check at about 6 s opens Tutorial. The second request for the same
// name is dropped while the first waits, so the data is "queued". Opening takes the popup out of
// the queue.
TEST_F(PopupManagerTest, AQueuedPopupOpensAtTheFirstCheckAfterTheScreenIsFree) {
    SignIn();
    Popups().ShowPopup(PopupName::Confirmation);
    Popups().AddPopupToShow(PopupName::Tutorial, std::string("queued"));
    Popups().AddPopupToShow(PopupName::Tutorial, std::string("again"));
    Run(3.5);
    EXPECT_FALSE(Popups().IsActive(PopupName::Tutorial));
    Popups().HidePopup(PopupName::Confirmation);
    Run(2);
    EXPECT_FALSE(Popups().IsActive(PopupName::Tutorial)) << "the checks come every 3 s";
    Run(1);
    EXPECT_TRUE(Popups().IsActive(PopupName::Tutorial));
    EXPECT_EQ(std::any_cast<std::string>(tutorial->Data()), "queued");
    EXPECT_FALSE(Popups().HasShowPopup(PopupName::Tutorial));
}

// Checks fall near 3, 6 and 9 s. The first finds no session, the second falls inside the scene
// load, and the third opens Tutorial. The entry survives the checks that refuse it.
TEST_F(PopupManagerTest, TheQueueWaitsForASignInAndForTheEndOfASceneLoad) {
    Popups().AddPopupToShow(PopupName::Tutorial);
    Run(3.5);
    EXPECT_FALSE(Popups().IsActive(PopupName::Tutorial)) << "not signed in";
    SignIn();
    auto* switcher = Engine::GameObject::Create("LoadScene")->AddComponent<Com::Ombrix::View::LoadScene>();
    switcher->StartLoadScene();
    Run(3);
    EXPECT_FALSE(Popups().IsActive(PopupName::Tutorial)) << "a scene loads";
    switcher->EndLoadScene();
    Run(3);
    EXPECT_TRUE(Popups().IsActive(PopupName::Tutorial));
}

TEST_F(PopupManagerTest, TheQueueWaitsWhileThePlayerIsAtATableOrAReplayRuns) {
    SignIn();
    Popups().AddPopupToShow(PopupName::Tutorial);
    // Starting half a second in puts the check well inside each 3 s step, so that a step does not
    // begin or end right at a check.
    Run(0.5);  // each later step holds one check
    for (const TableStatus status : {TableStatus::NotPlaying, TableStatus::Playing}) {
        realtime.SetStatus(status);
        Run(3);
        EXPECT_FALSE(Popups().IsActive(PopupName::Tutorial)) << static_cast<int>(status);
    }
    realtime.SetStatus(TableStatus::OutGame);
    // The status is back to OutGame before the replay flag is set, so this step shows that the
    // replay alone holds the queue.
    realtime.table->IsReplayGame = true;
    Run(3);
    EXPECT_FALSE(Popups().IsActive(PopupName::Tutorial)) << "a replay runs";
    realtime.table->IsReplayGame = false;
    Run(3);
    EXPECT_TRUE(Popups().IsActive(PopupName::Tutorial));
}

// ShowNetworkError uses the same Message popup as ShowMessage, so while that is open the error
// goes into the queue instead of replacing the text. A second error adds nothing new. No
// translations are loaded in this test, so the title and content come out as their keys.
TEST_F(PopupManagerTest, ANetworkErrorOverAnOpenMessageWaitsForItToClose) {
    SignIn();
    Popups().ShowMessage("title", "first");
    Popups().ShowNetworkError();
    Popups().ShowNetworkError();
    EXPECT_TRUE(Popups().HasShowPopup(PopupName::Message));
    Popups().HidePopup(PopupName::Message);
    Run(3.5);
    ASSERT_TRUE(Popups().IsActive(PopupName::Message));
    const auto& data = std::any_cast<const Base::Table&>(message->Data());
    EXPECT_EQ(data.GetString("title"), "MESSAGE_POPUP_ERROR_TITLE");
    EXPECT_EQ(data.GetString("content"), "MESSAGE_POPUP_NETWORK_ERROR");
}

TEST_F(PopupManagerTest, TheShortcutsOpenTheirPopupsWithTheirData) {
    Translate({{"MESSAGE_POPUP_ERROR_TITLE", "Error"}, {"MESSAGE_POPUP_SERVICE_ERROR_CONTENT", "Try later"}});
    Popups().ShowLocalizedErrorMessage("MESSAGE_POPUP_SERVICE_ERROR_CONTENT");
    const auto& data = std::any_cast<const Base::Table&>(message->Data());
    EXPECT_EQ(data.GetString("title"), "Error");
    EXPECT_EQ(data.GetString("content"), "Try later");

    auto* noConnection = AddPopup(PopupName::NoConnection);
    // Begin has already registered the canvas's children, so a popup added later must be handed to
    // the manager by hand.
    Popups().AddPopup(noConnection);
    Popups().ShowMaintenancePopup();
    // The disconnect call finds NoConnection open and is ignored, so the data is still that of the
    // maintenance call.
    Popups().ShowDisconnectPopup();
    const auto& maintenance = std::any_cast<const Base::Table&>(noConnection->Data());
    EXPECT_EQ(maintenance.Get<NoConnectionPopupType>("Type"), NoConnectionPopupType::Maintence);
    // The default of true makes a missing canClose fail here as well as a wrong one.
    EXPECT_FALSE(maintenance.GetBool("canClose", true));
}

// Registration goes through the children in order and stops at the first bad one: Rating comes
// before Bad and is registered, News comes after it and is not. The second case gives Bad the name
// Rating, and the first holder of the name keeps it.
TEST_F(PopupManagerTest, RegistrationStopsAtAPopupWithoutANameOrWithATakenOne) {
    struct Case {
        PopupName first;
        std::string expected;
    };
    for (const Case& c :
         {Case{PopupName::None, "please set popup name for Bad"}, Case{PopupName::Rating, "exists: Bad"}}) {
        // The constructor has already started a scene, so the loop is reset, and popupCanvas and
        // manager are pointed at new objects before popups are added. The log is cleared so that a
        // message from the first case cannot satisfy the second.
        Engine::Loop::Reset();
        logged.clear();
        popupCanvas = Engine::GameObject::Create<Engine::Gui::RectTransform>("PopupCanvas");
        manager = popupCanvas->AddComponent<Com::Ombrix::View::PopupManager>();
        AddPopup(PopupName::Rating, "Rating");
        AddPopup(c.first, "Bad");
        AddPopup(PopupName::News, "News");
        Begin();
        EXPECT_THAT(logged, Contains(testing::HasSubstr(c.expected)));
        EXPECT_NE(Popups().RetrieveModule(PopupName::Rating), nullptr);
        EXPECT_EQ(Popups().RetrieveModule(PopupName::News), nullptr);
    }
}

} // namespace
