/*
 * Drives one popup through showing, hiding and resizing without a player, and checks its scale,
 * alpha and active state along with the order of its lifecycle calls. The fixture adds a single
 * Confirmation popup to a test scene and starts that scene, then the tests call the popup directly
 * or, for the close button, go through the manager. Time moves only when a test calls Run, so the
 * state between two calls is exact, and the shared log records the lifecycle steps in order.
 */
#include "ui/popup/BasePopup.h"

#include "platform/gui/CanvasGroup.h"
#include "tests/ui/popup/PopupScene.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace {

using Com::Ombrix::View::BasePopup;
using Com::Ombrix::View::EnhancedButton;
using Com::Ombrix::View::PopupName;
using Engine::Vector3;
using testing::ElementsAre;

class BasePopupTest : public Testing::PopupScene {
protected:
    // The popup is added before Begin so that it is already part of the scene when the scene
    // starts.
    BasePopupTest() {
        popup = AddPopup(PopupName::Confirmation);
        Begin();
    }
    Engine::Gui::RectTransform* Content() const { return popup->child.Get(); }

    Testing::TestPopup* popup = nullptr;
};

TEST_F(BasePopupTest, ADelayedPopupWaitsSmallAndDimThenGrowsIn) {
    popup->delayShow = 0.5f;
    popup->Show({});
    EXPECT_EQ(Content()->LocalScale(), (Vector3{0.6f, 0.6f, 1}));
    EXPECT_EQ(popup->canvasGroup->Alpha(), 0.5f);
    Run(0.45);
    EXPECT_EQ(Content()->LocalScale(), (Vector3{0.6f, 0.6f, 1}));
    // At 0.85 s the growth has begun but is not over, so "shown" is still missing from the log.
    // The last 0.1 s brings it to 0.95 s, past the end.
    Run(0.4);
    EXPECT_THAT(log, ElementsAre("Confirmation init", "Confirmation add", "Confirmation show"));
    Run(0.1);
    EXPECT_EQ(log.back(), "Confirmation shown");
    EXPECT_EQ(Content()->LocalScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(popup->canvasGroup->Alpha(), 1);
}

TEST_F(BasePopupTest, HidingAtOnceDeactivatesAndReportsBeforeItReturns) {
    int reported = 0;
    const auto token = popup->HideCompleteHandler.Add([&reported](const void*, const Base::EventArgs&) { ++reported; });
    popup->Show({});
    popup->Hide(true);
    EXPECT_FALSE(popup->GetGameObject()->ActiveSelf());
    EXPECT_EQ(reported, 1);
    EXPECT_TRUE(popup->IsHideComplete());
    popup->HideCompleteHandler.Remove(token);
}

// The first 0.5 s lets the show finish. The fade is still running 0.2 s after Hide and is over by
// 0.4 s, and the object has to stay active in between or the fade would not be seen.
TEST_F(BasePopupTest, AnAnimatedHideFadesOutThenDeactivates) {
    popup->Show({});
    Run(0.5);
    popup->Hide(false);
    EXPECT_FALSE(popup->IsHideComplete());
    Run(0.2);
    EXPECT_TRUE(popup->GetGameObject()->ActiveSelf());
    Run(0.2);
    EXPECT_FALSE(popup->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(popup->IsHideComplete());
}

// With SLIDE the popup has no animation of its own: the show is complete at once at full alpha,
// and a hide called directly stays incomplete even after a second.
TEST_F(BasePopupTest, ASlidePopupWaitsForTheManagerToFinishItsHide) {
    popup->anim = Com::Ombrix::View::POPUP_ANIM_TYPE::SLIDE;
    popup->Show({});
    EXPECT_TRUE(popup->IsShowComplete());
    EXPECT_EQ(popup->canvasGroup->Alpha(), 1);
    popup->Hide(false);
    Run(1);
    EXPECT_TRUE(popup->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(popup->IsHideComplete());
}

TEST_F(BasePopupTest, OpeningAgainShowsAndAddsAgainButDoesNotInitAgain) {
    popup->Show(1);
    popup->Hide(true);
    popup->Show(2);
    EXPECT_THAT(log, ElementsAre("Confirmation init", "Confirmation add", "Confirmation show", "Confirmation hide",
                                 "Confirmation hidden", "Confirmation add", "Confirmation show"));
    EXPECT_EQ(std::any_cast<int>(popup->Data()), 2);
}

TEST_F(BasePopupTest, PortraitCapsTheContentWidthAndLandscapeRestoresIt) {
    struct Case {
        float width;
        bool landscape;
        float expected;
    };
    // The cap of 600 applies in portrait only: 800 becomes 600 there and returns to 800 in
    // landscape, while 500 is below the cap and stays 500 both ways.
    for (const Case& c : {Case{800, false, 600}, Case{800, true, 800}, Case{500, false, 500}, Case{500, true, 500}}) {
        popup->oldWidth = c.width;
        popup->ChangeResolution(c.landscape);
        EXPECT_EQ(popup->PopupWidth(), c.expected) << c.width << (c.landscape ? " landscape" : " portrait");
    }
}

TEST_F(BasePopupTest, TheCloseButtonAsksTheManagerToHideThePopup) {
    Engine::GameObject* close = ImageBox("Close", Content(), {0, 0}, {60, 60});
    auto* button = close->AddComponent<EnhancedButton>();
    button->SetTargetGraphic(close->GetComponent<Engine::Gui::Image>());
    popup->CloseButton = button;
    Run(1);
    Popups().ShowPopup(PopupName::Confirmation);
    Run(0.5);
    EXPECT_TRUE(ui.Tap(*close));
    EXPECT_FALSE(Popups().IsActive(PopupName::Confirmation));
}

TEST_F(BasePopupTest, APopupClassMustNameItselfAndHaveOneChild) {
    auto* object = Engine::GameObject::Create<Engine::Gui::RectTransform>("Nameless");
    auto* nameless = object->AddComponent<BasePopup>();
    // EXPECT_THROW checks the type but not the text, so the inner handler compares the message and
    // throws again. Without the rethrow the outer check would see no exception and fail.
    EXPECT_THROW(
        {
            try {
                (void)nameless->Name();
            } catch (const std::logic_error& error) {
                EXPECT_STREQ(error.what(), "Nameless set Name in cs");
                throw;
            }
        },
        std::logic_error);
    EXPECT_THROW(
        {
            try {
                nameless->InitChild();
            } catch (const std::logic_error& error) {
                EXPECT_STREQ(error.what(), "Nameless must have only one child");
                throw;
            }
        },
        std::logic_error);
}

} // namespace
