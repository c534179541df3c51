/*
 * Builds the lobby's sign-in panel, its value-to-sprite image and the home popup in a simulated
 * scene and checks them by position, visible text, sprite and drawn pixel. Each fixture's
 * constructor puts its object on a canvas and brings the scene to a usable state, so a test body
 * starts with the first real action. Tests act through taps or direct calls, advance the scene
 * with Frames, Run or PumpUntil, and then read the result. The sign-in panel is initialised before
 * it is shown, while the home popup is opened by name through the popup manager.
 */
#include "tests/app/shell/controller/ControllerFixture.h"

#include "screens/lobby/LoginMenu.h"
#include "screens/lobby/SwitchColorImageComponent.h"
#include "screens/lobby/popup/DornvaleHomePopup.h"
#include "screens/lobby/popup/HelpPopupPrefabs.h"
#include "ui/controls/EnhancedButton.h"

#include "platform/engine/Application.h"
#include "platform/gui/Image.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Testing;
using Com::Ombrix::View::ControlValue;
using Com::Ombrix::View::Intro::LoginMenu;
using Com::Ombrix::Dornvale::View::Intro::Common::SwitchColorImageComponent;

// ---- The sign-in panel ----

// The controller on the fake REST server, nobody signed in, with stand-ins for the popups the panel
// opens and the panel itself in the middle of the screen.
class LoginMenuTest : public ControllerFixture {
protected:
    LoginMenuTest() {
        Engine::Screen::SetResolution(1280, 720, false);
        Translate({{"LOGIN_MENU_EMAIL", "E-mail"}, {"LOGIN_MENU_GUEST", "Play as guest"}, {"LOGIN_MENU_REPORT", "Help"}});
        // These two stand in for the popups that the login and report buttons open, and are
        // registered before the controller starts.
        for (const PopupName name : {PopupName::Login, PopupName::Report}) {
            TestPopup* popup = AddPopup(name);
            popup->HasShadow = false;
            Popups().AddPopup(popup);
        }
        menu = Com::Ombrix::View::Intro::BuildLoginMenu(CanvasRect());
        Frames(1);
        StartController();
        // Start-up has to go idle first; hiding the loading popups earlier could let one come back
        // over the panel and catch the taps.
        EXPECT_TRUE(PumpUntil([this] { return Idle(); }));
        Popups().HideAllLoading();
        Frames(30);
    }

    float Y() const { return menu->GetTransform()->LocalPosition().y; }
    // The result of Find is dereferenced directly, so the name must exist in the panel.
    Engine::GameObject& Part(const std::string& name) { return *UiDriver::Find(*menu->GetGameObject(), name); }
    // A failed ASSERT leaves only this helper, and the calling test runs on.
    void Tap(const std::string& name) {
        ASSERT_TRUE(ui.Tap(Part(name)));
        Frames(40);
    }

    LoginMenu* menu = nullptr;
};

TEST_F(LoginMenuTest, InitialisedItWaitsHiddenAboveAndSlidesInAndOutWhenAsked) {
    menu->Initialize();
    Frames(1);
    EXPECT_FALSE(menu->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Y(), LoginMenu::HidePosition);
    // Initialize moves the panel to HidePosition but remembers the y it had in the scene, 0 here,
    // as the target of Show.
    EXPECT_EQ(menu->ShowPosition(), 0) << "where the scene put it";
    EXPECT_TRUE(Part("GoogleButton").ActiveSelf());
    EXPECT_FALSE(Part("AppleButton").ActiveSelf());

    menu->Show(0.5f, 0.2f);
    EXPECT_TRUE(menu->GetGameObject()->ActiveSelf());
    // 0.1 s lies within the 0.2 s delay, so the panel is active but has not moved. The next second
    // takes it to 1.1 s, past the 0.7 s at which delay and slide end.
    Run(0.1);
    EXPECT_EQ(Y(), LoginMenu::HidePosition) << "the delay";
    Run(1);
    EXPECT_EQ(Y(), 0);
    EXPECT_THAT(UiDriver::VisibleTexts(*menu->GetGameObject()), testing::IsSupersetOf({"E-mail", "Play as guest", "Help"}));

    menu->Hide(0.5f, 0);
    // 0.2 s into a 0.5 s slide the object is still on; 0.5 s more passes the end, which switches
    // it off.
    Run(0.2);
    EXPECT_TRUE(menu->GetGameObject()->ActiveSelf()) << "on until the move ends";
    Run(0.5);
    EXPECT_FALSE(menu->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Y(), LoginMenu::HidePosition);
}

TEST_F(LoginMenuTest, AShowDuringTheSlideOutEndsShown) {
    menu->Initialize();
    menu->Show(0, 0);
    Frames(1);
    menu->Hide(0.5f, 0);
    Run(0.2);
    // This comes 0.2 s into the 0.5 s slide out. If that slide kept running, its end would switch
    // the panel off within the second that follows.
    menu->Show(0.5f, 0);
    Run(1);
    EXPECT_TRUE(menu->GetGameObject()->ActiveSelf()) << "the slide out was dropped";
    EXPECT_EQ(Y(), 0);
}

TEST_F(LoginMenuTest, ItsButtonsOpenTheFormsAndSignInAsAGuest) {
    menu->Initialize();
    menu->Show(0, 0);
    Frames(40);
    Tap("LoginButton");
    EXPECT_TRUE(Shown(PopupName::Login));
    Popups().HidePopup(PopupName::Login, true);
    Tap("ReportButton");
    EXPECT_TRUE(Shown(PopupName::Report));
    Popups().HidePopup(PopupName::Report, true);
    Frames(2);

    // Counted before the tap, so that only a request sent after it can end the wait.
    const std::size_t before = RequestsTo("POST", "auth/device").size();
    Tap("GuestButton");
    EXPECT_TRUE(PumpUntil([&] { return RequestsTo("POST", "auth/device").size() > before; }));
}

// ---- The value-to-sprite image ----

class SwitchColorImageTest : public UiScene {
protected:
    SwitchColorImageTest() {
        object = ImageBox("Switch", CanvasRect(), {0, 0}, {40, 40});
        component = object->AddComponent<SwitchColorImageComponent>();
        // Value and sprite are matched by position: the first value in the list shows red, the
        // second green, the third blue.
        component->_sprites = {Sprite("red"), Sprite("green"), Sprite("blue")};
    }
    static Engine::Gui::SpritePtr Sprite(const std::string& name) {
        return std::make_shared<Engine::Gui::Sprite>(name, Engine::Vector2{40, 40});
    }
    std::string Shown() const { return UiDriver::SpriteOf(*object); }

    Engine::GameObject* object = nullptr;
    SwitchColorImageComponent* component = nullptr;
};

TEST_F(SwitchColorImageTest, TakesOnlyValueListsItHasSpritesFor) {
    using Values = std::optional<std::vector<ControlValue>>;
    using Sprites = std::optional<std::vector<Engine::Gui::SpritePtr>>;
    struct Case {
        const char* name;
        Values values;
        Sprites sprites;  // none: the one-list form
        // Number of values held after the call; a refused list leaves those of the case before.
        std::size_t kept;
    };
    const Case cases[] = {
        {"as many values as sprites", std::vector<ControlValue>{1, 2, 3}, std::nullopt, 3},
        {"fewer values", std::vector<ControlValue>{1}, std::nullopt, 1},
        {"more values than sprites", std::vector<ControlValue>{1, 2, 3, 4}, std::nullopt, 1},
        {"no list", std::nullopt, std::nullopt, 1},
        {"with enough sprites", std::vector<ControlValue>{1, 2}, std::vector<Engine::Gui::SpritePtr>{Sprite("a"), Sprite("b")}, 2},
        {"with too few sprites", std::vector<ControlValue>{1, 2, 3}, std::vector<Engine::Gui::SpritePtr>{Sprite("a")}, 2},
    };
    // The cases share one component, so their order matters. Three values are kept, then one; four
    // values for three sprites and a missing list both leave that one. Two values with two new
    // sprites are taken, and three values with a single sprite leave those two.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name picks the overload: a case that passes sprites must have a name starting with
        // "with".
        if (std::string(c.name).starts_with("with")) {
            component->Initialize(c.values, c.sprites);
        } else {
            component->Initialize(c.values);
        }
        EXPECT_EQ(component->Values().size(), c.kept);
    }
}

TEST_F(SwitchColorImageTest, ShowsTheSpriteOfTheFirstEqualValueAndIgnoresOthers) {
    // "gold" stands at positions 0 and 2, so a search that ran on to the last match would show
    // blue instead of red.
    component->Initialize(std::vector<ControlValue>{std::string("gold"), std::string("silver"), std::string("gold")});
    component->UpdateValue(std::string("silver"));
    EXPECT_EQ(Shown(), "green");
    component->UpdateValue(std::string("gold"));
    EXPECT_EQ(Shown(), "red") << "the first equal entry";
    component->UpdateValue(std::string("bronze"));
    EXPECT_EQ(Shown(), "red") << "a value outside the list changes nothing";
    // If the number were taken as a position, 2 would show blue.
    component->UpdateValue(2);
    EXPECT_EQ(Shown(), "red") << "a value of another type is no equal";
}

// ---- The home screen's own popup ----

class HomePopupTest : public PopupScene {
protected:
    HomePopupTest() {
        Engine::Screen::SetResolution(1280, 720, false);
        Translate({{"HOME_POPUP_TITLE", "Dornvale"}});
        popup = Com::Ombrix::View::Popup::Prefabs::BuildHomePopup(popupCanvas->GetTransform())
                    ->GetComponent<Com::Ombrix::View::DornvaleHomePopup>();
        popup->HasSound = false;
        popup->HasShadow = false;
        Begin();
    }

    Com::Ombrix::View::DornvaleHomePopup* popup = nullptr;
};

TEST_F(HomePopupTest, SlidesInOverTheScreenAndOutWithItsCloseButton) {
    int slidIn = 0;
    const auto token = Popups().CompleteShowSlideAct.Add([&](const void*, const Base::EventArgs&) { ++slidIn; });
    Popups().ShowPopup(PopupName::Home);
    Run(1.5);
    EXPECT_TRUE(Popups().IsActive(PopupName::Home));
    EXPECT_EQ(slidIn, 1) << "a sliding popup";
    EXPECT_THAT(UiDriver::VisibleTexts(*popup->GetGameObject()), testing::Contains("Dornvale"));
    EXPECT_FALSE(ui.Screenshot("home-popup").empty());
    const Engine::Gui::Rect panel = UiDriver::ScreenRectOf(*UiDriver::Find(*popup->GetGameObject(), "Content"));
    const Engine::Color white = ui.PixelAt(static_cast<int>(panel.x + 6), static_cast<int>(panel.y + panel.height - 6));
    EXPECT_GT(white.r, 0.9f) << "its panel is drawn";

    ASSERT_TRUE(ui.Tap(*UiDriver::Find(*popup->GetGameObject(), "Content/CloseButton")));
    Run(1.5);
    EXPECT_FALSE(Popups().IsActive(PopupName::Home));
    // The handler refers to the local slidIn, so it is removed before that variable goes out of
    // scope.
    Popups().CompleteShowSlideAct.Remove(token);
}

} // namespace
