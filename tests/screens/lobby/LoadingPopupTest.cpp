/*
 * Checks that the loading popup becomes active at once but starts its spinner only after a delay,
 * and that a message set on it is gone at the next showing.
 */
#include "tests/ui/popup/PopupScene.h"

#include "screens/lobby/popup/LobbyPopupPrefabs.h"
#include "screens/lobby/popup/LoadingPopup.h"

#include "platform/engine/Animator.h"
#include "platform/gui/text/RichTextLabel.h"

#include <gmock/gmock.h>

namespace {

using namespace Testing;
using Com::Ombrix::View::PopupName;
using Com::Ombrix::View::Popup::LoadingPopup;

class LoadingPopupTest : public PopupScene {
protected:
    // The popup is built on the canvas before Begin starts the scene.
    LoadingPopupTest() {
        popup = Com::Ombrix::View::Popup::Prefabs::BuildLoadingPopup(popupCanvas->GetTransform())
                    ->GetComponent<LoadingPopup>();
        Begin();
    }
    bool MessageShown() const { return UiDriver::IsShown(*popup->Message->GetGameObject()); }

    LoadingPopup* popup = nullptr;
};

TEST_F(LoadingPopupTest, AQuickRequestNeverAnimatesItAndTheSpinnerTurnsOnlyOnceItIsShown) {
    Popups().ShowLoading(PopupName::None);
    // Active does not yet mean animated: at 0.9 the popup is open while its animator speed is
    // still 0.
    Run(0.9);
    EXPECT_TRUE(Popups().IsActive(PopupName::Loading));
    EXPECT_EQ(popup->Ani->Speed(), 0);
    Popups().HideLoading(PopupName::None);
    Run(1);
    EXPECT_FALSE(Popups().IsActive(PopupName::Loading));
    EXPECT_EQ(popup->Ani->Speed(), 0) << "it never turned";

    // A second showing waits again from the start; the time spent in the first does not count
    // towards it.
    Popups().ShowLoading(PopupName::None);
    Run(0.5);
    EXPECT_EQ(popup->Ani->Speed(), 0);
    Run(2);
    EXPECT_EQ(popup->Ani->Speed(), 1);
}

TEST_F(LoadingPopupTest, ALineUnderTheSpinnerLastsOneShowing) {
    Popups().ShowLoading(PopupName::None);
    Run(2);
    EXPECT_FALSE(MessageShown());
    popup->ShowContent("Still working");
    EXPECT_TRUE(MessageShown());
    EXPECT_EQ(UiDriver::TextOf(*popup->Message->GetGameObject()), "Still working");
    // Hides and reopens the same popup object, so the old text would reappear if it were not
    // hidden again.
    Popups().HideLoading(PopupName::None);
    Run(1);
    Popups().ShowLoading(PopupName::None);
    Run(2);
    EXPECT_FALSE(MessageShown());
}

} // namespace
