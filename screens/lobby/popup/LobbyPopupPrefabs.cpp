#include "screens/lobby/popup/LobbyPopupPrefabs.h"

#include "screens/lobby/popup/ConfirmationPopup.h"
#include "screens/lobby/popup/LoadingPopup.h"
#include "screens/lobby/popup/LoginPopup.h"
#include "screens/lobby/popup/MessagePopup.h"
#include "ui/controls/EnhancedButton.h"
#include "ui/controls/LabelButton.h"
#include "ui/core/PrefabKit.h"

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/controls/InputField.h"
#include "platform/gui/text/RichTextLabel.h"

#include <string>

namespace Com::Ombrix::View::Popup::Prefabs {

namespace {

using Engine::GameObject;
using Engine::Transform;

using Kit::Button;
using Kit::Field;
using Kit::Label;
using Kit::Placed;
using Kit::Popup;
using Kit::Stretched;

} // namespace

GameObject* BuildMessagePopup(Transform* parent) {
    auto* popup = Popup<MessagePopup>("MessagePopup", parent, {640, 420});
    Transform* content = popup->GetTransform()->GetChild(0);
    popup->_title = Label("Title", content, {0, 160}, {580, 60});
    popup->_content = Label("Message", content, {0, 30}, {580, 180});
    popup->_okButton = Button("OkButton", content, {130, -150}, {220, 80});
    Label("Label", popup->_okButton->GetTransform(), {0, 0}, {220, 80})->SetColor(Kit::ButtonTextColor);
    popup->_cancelButton = Button("CancelButton", content, {-130, -150}, {220, 80});
    popup->_cancelButton->GetGameObject()->SetActive(false);
    popup->CloseButton = Button("CloseButton", content, {290, 180}, {60, 60});
    return popup->GetGameObject();
}

GameObject* BuildLoadingPopup(Transform* parent) {
    auto* popup = Popup<LoadingPopup>("LoadingPopup", parent, {200, 240});
    Transform* content = popup->GetTransform()->GetChild(0);
    GameObject* spinner = Placed("Spinner", content, {0, 30}, {120, 120});
    spinner->AddComponent<Engine::Gui::Image>();
    popup->Ani = spinner->AddComponent<Engine::Animator>();
    popup->Message = Label("Message", content, {0, -80}, {400, 50});
    popup->HasSound = false;
    popup->IsSupportBackButton = false;
    return popup->GetGameObject();
}

GameObject* BuildLoginPopup(Transform* parent) {
    auto* popup = Popup<LoginPopup>("LoginPopup", parent, {640, 480});
    Transform* content = popup->GetTransform()->GetChild(0);
    Label("Title", content, {0, 190}, {580, 60});
    popup->_emailInput = Field("EmailInput", content, {0, 90});
    popup->_emailError = Placed("EmailError", content, {240, 90}, {40, 40});
    popup->_emailError->AddComponent<Engine::Gui::Image>();
    popup->_passInput = Field("PassInput", content, {0, -10});
    popup->_passInput->SetContentType(Engine::Gui::InputField::ContentType::Password);
    popup->_passError = Placed("PassError", content, {240, -10}, {40, 40});
    popup->_passError->AddComponent<Engine::Gui::Image>();
    popup->_loginButton = Button("LoginButton", content, {0, -120}, {260, 80});
    popup->_forgetPasswordButton = Button("ForgetPasswordButton", content, {0, -200}, {260, 50});
    popup->CloseButton = Button("CloseButton", content, {290, 210}, {60, 60});
    return popup->GetGameObject();
}

GameObject* BuildConfirmationPopup(Transform* parent) {
    auto* popup = Popup<ConfirmationPopup>("ConfirmationPopup", parent, {640, 420});
    Transform* content = popup->GetTransform()->GetChild(0);
    popup->Title = Label("Title", content, {0, 160}, {580, 60});
    popup->MessageNoAvatar = Label("Message", content, {0, 30}, {580, 180});
    for (const bool yes : {true, false}) {
        EnhancedButton* button = Button(yes ? "YesButton" : "NoButton", content, {yes ? 130.0f : -130.0f, -150}, {220, 80});
        auto* labelled = button->GetGameObject()->AddComponent<EnhancedLabelButton>();
        labelled->Button = button;
        Engine::Gui::RichTextLabel* label = Label("Label", button->GetTransform(), {0, 0}, {220, 80});
        label->SetColor(Kit::ButtonTextColor);
        (yes ? popup->YesButton : popup->NoButton) = labelled;
        (yes ? popup->YesButtonLabel : popup->NoButtonLabel) = label;
    }
    popup->_warningSpr = std::make_shared<Engine::Gui::Sprite>("button_warning", Engine::Vector2{220, 80});
    popup->_normalSpr = std::make_shared<Engine::Gui::Sprite>("button_normal", Engine::Vector2{220, 80});
    popup->IsSupportBackButton = false;
    return popup->GetGameObject();
}

} // namespace Com::Ombrix::View::Popup::Prefabs
