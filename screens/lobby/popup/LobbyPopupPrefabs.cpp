/*
 * Builds the lobby's popups and the create-table entry in code, then registers nine of the popups
 * as prefabs under their names. A builder makes the popup shell, places labels, fields and buttons
 * in its content object and stores them in the popup component's fields, which the component works
 * with from then on. Controls that depend on a later state, such as error marks, the cancel button
 * or the play-with-bots button, are switched off while building. The name list at the end must
 * match the registrations, and lists that are read by position, such as prizes and tabs, are
 * filled in order.
 */
#include "screens/lobby/popup/LobbyPopupPrefabs.h"

#include "screens/lobby/LobbyArt.h"

#include "screens/lobby/popup/AccountPopups.h"
#include "screens/lobby/popup/ConfirmationPopup.h"
#include "screens/lobby/popup/DornvaleCreateTablePopup.h"
#include "screens/lobby/popup/HelpPopupPrefabs.h"
#include "screens/lobby/popup/PasswordPopups.h"
#include "screens/lobby/popup/PopupText.h"
#include "screens/lobby/popup/DornvaleWaitingPopup.h"
#include "screens/lobby/popup/LoadingPopup.h"
#include "screens/lobby/popup/LoginPopup.h"
#include "screens/lobby/popup/MessagePopup.h"
#include "ui/controls/EnhancedButton.h"
#include "ui/controls/EnhancedInput.h"
#include "ui/controls/LabelButton.h"
#include "ui/core/PrefabKit.h"
#include "ui/look/LookArt.h"
#include "ui/look/LookControls.h"
#include "ui/text/LocalizeTexts.h"
#include "ui/widgets/TabGroup.h"
#include "table/scene/DornvaleClock.h"

#include "core/language/LanguageManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/controls/InputField.h"
#include "platform/gui/text/RichTextLabel.h"
#include "platform/gui/text/Text.h"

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

// A password field with its placeholder, on the kit's field look.
EnhancedInput* PasswordField(const std::string& name, Transform* parent, Engine::Vector2 position) {
    // The text and the placeholder are children stretched over the field, so both follow its 400
    // by 60 size.
    GameObject* object = Placed(name, parent, position, {400, 60});
    object->AddComponent<Engine::Gui::Image>();
    auto* text = Stretched("Text", object->GetTransform())->AddComponent<Engine::Gui::RichTextLabel>();
    text->SetColor(Kit::TextColor);
    auto* placeholder = Stretched("Placeholder", object->GetTransform())->AddComponent<Engine::Gui::RichTextLabel>();
    placeholder->SetColor({0.55f, 0.55f, 0.6f, 1});
    auto* field = object->AddComponent<EnhancedInput>();
    // Both labels must exist before they are handed to the field, which is why they are made
    // first.
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    // Shows mask characters in place of the typed text.
    field->SetContentType(Engine::Gui::InputField::ContentType::Password);
    return field;
}

// A field with the field's name shown while it is empty.
Engine::Gui::InputField* FormField(const std::string& name, Transform* parent, Engine::Vector2 position,
                                   const std::string& placeholderKey) {
    // No size is passed, so the field takes the kit's default.
    Engine::Gui::InputField* field = Field(name, parent, position);
    auto* placeholder = Stretched("Placeholder", field->GetTransform())->AddComponent<Engine::Gui::RichTextLabel>();
    placeholder->SetColor({0.55f, 0.55f, 0.6f, 1});
    field->SetPlaceholder(Localized(placeholder, placeholderKey));
    return field;
}

// Hidden from the start, so a freshly built form shows no error; the popup gets the pointer to
// switch it on.
GameObject* ErrorMark(const std::string& name, Transform* parent, Engine::Vector2 position) {
    GameObject* mark = Placed(name, parent, position, {40, 40});
    mark->AddComponent<Engine::Gui::Image>()->SetColor({0.85f, 0.2f, 0.2f, 1});
    mark->SetActive(false);
    return mark;
}

// Returns the same label, so it can wrap a Label or Localized call and still be assigned or
// coloured.
Engine::Gui::RichTextLabel* Centred(Engine::Gui::RichTextLabel* label, float fontSize) {
    label->SetFontSize(fontSize);
    label->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    return label;
}

// The caption a TextButton put over its face.
Engine::Gui::RichTextLabel* Caption(EnhancedButton* button) {
    // Relies on the label being the button's first child. A child put in before it, or a button
    // without a label there, would break the lookup, so use this only on buttons made by
    // TextButton.
    return button->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Engine::Gui::RichTextLabel>();
}

// Leaves the font size and alignment of the caption as the kit made them. Callers that want a
// centred caption of a given size pass the button through Caption and Centred afterwards.
EnhancedButton* TextButton(const std::string& name, Transform* parent, Engine::Vector2 position, Engine::Vector2 size,
                           const std::string& key) {
    EnhancedButton* button = Button(name, parent, position, size);
    Localized(Label("Label", button->GetTransform(), {0, 0}, size), key)->SetColor(Kit::ButtonTextColor);
    return button;
}

} // namespace

// Title and message get no language key here, so their texts have to be set on the popup for each
// use.
GameObject* BuildMessagePopup(Transform* parent) {
    auto* popup = Popup<MessagePopup>("MessagePopup", parent, {640, 420});
    Transform* content = popup->GetTransform()->GetChild(0);
    popup->_title = Label("Title", content, {0, 160}, {580, 60});
    popup->_content = Label("Message", content, {0, 30}, {580, 180});
    // OK stands on the right and cancel on the left, 130 from the middle. With 220 wide buttons
    // that leaves a gap of 40.
    popup->_okButton = TextButton("OkButton", content, {130, -150}, {220, 80}, "MESSAGE_POPUP_OK");
    Centred(Caption(popup->_okButton.Get()), 30);
    popup->_cancelButton = TextButton("CancelButton", content, {-130, -150}, {220, 80}, "CANCEL");
    Centred(Caption(popup->_cancelButton.Get()), 30);
    // Cancel is hidden by default, which leaves a plain message with OK and the close button.
    popup->_cancelButton->GetGameObject()->SetActive(false);
    // The content is 640 by 420, so this lies 30 in from the right and the top edge.
    popup->CloseButton = Look::CloseButton(content, {290, 180});
    return popup->GetGameObject();
}

// Has no button of any kind: the popup goes away only when code hides it.
GameObject* BuildLoadingPopup(Transform* parent) {
    auto* popup = Popup<LoadingPopup>("LoadingPopup", parent, {200, 240});
    Transform* content = popup->GetTransform()->GetChild(0);
    GameObject* spinner = Placed("Spinner", content, {0, 30}, {120, 120});
    spinner->AddComponent<Engine::Gui::Image>();
    // LoadingPopup sets this animator's speed to 0 while appearing and to 1 once fully shown.
    popup->Ani = spinner->AddComponent<Engine::Animator>();
    // Left active here, because LoadingPopup::OnInit hides it. At 400 it is wider than the 200
    // wide popup, which gives a sentence room on both sides.
    popup->Message = Label("Message", content, {0, -80}, {400, 50});
    popup->HasSound = false;
    // The back button must not dismiss the popup while the work it covers is still running.
    popup->IsSupportBackButton = false;
    return popup->GetGameObject();
}

// Two fields with a mark to the right of each, then the login button and a smaller one for a
// forgotten password.
GameObject* BuildLoginPopup(Transform* parent) {
    auto* popup = Popup<LoginPopup>("LoginPopup", parent, {640, 480});
    Transform* content = popup->GetTransform()->GetChild(0);
    Centred(Localized(Label("Title", content, {0, 190}, {500, 60}), "LOGIN_POPUP_TITLE"), 36);
    popup->_emailInput = FormField("EmailInput", content, {0, 90}, "FORM_VALIDATION_FIELD_EMAIL");
    // The mark shares the field's y, and so does the password's mark below; move field and mark
    // together.
    popup->_emailError = Placed("EmailError", content, {240, 90}, {40, 40});
    popup->_emailError->AddComponent<Engine::Gui::Image>();
    popup->_passInput = FormField("PassInput", content, {0, -10}, "FORM_VALIDATION_FIELD_PASS");
    // FormField makes a plain text field, so the masking is set here.
    popup->_passInput->SetContentType(Engine::Gui::InputField::ContentType::Password);
    popup->_passError = Placed("PassError", content, {240, -10}, {40, 40});
    popup->_passError->AddComponent<Engine::Gui::Image>();
    popup->_loginButton = TextButton("LoginButton", content, {0, -120}, {260, 80}, "LOGIN_POPUP_LOGIN");
    Centred(Caption(popup->_loginButton.Get()), 32);
    popup->_forgetPasswordButton =
        TextButton("ForgetPasswordButton", content, {0, -200}, {320, 50}, "LOGIN_POPUP_FORGET_PASSWORD");
    Centred(Caption(popup->_forgetPasswordButton.Get()), 24);
    popup->CloseButton = Look::CloseButton(content, {290, 210});
    return popup->GetGameObject();
}

// Yes and no are built by one loop, so they differ only in name, side and the popup fields they
// are stored in.
GameObject* BuildConfirmationPopup(Transform* parent) {
    auto* popup = Popup<ConfirmationPopup>("ConfirmationPopup", parent, {640, 420});
    Transform* content = popup->GetTransform()->GetChild(0);
    popup->Title = Centred(Label("Title", content, {0, 160}, {580, 60}), 36);
    popup->MessageNoAvatar = Label("Message", content, {0, 30}, {580, 180});
    for (const bool yes : {true, false}) {
        // Yes goes to x 130, on the right, and no to -130, on the left.
        EnhancedButton* button = Button(yes ? "YesButton" : "NoButton", content, {yes ? 130.0f : -130.0f, -150}, {220, 80});
        // The popup holds the labelled wrapper instead of the bare button. It sits on the same
        // object, so the image looked up further down is the button's own face.
        auto* labelled = button->GetGameObject()->AddComponent<EnhancedLabelButton>();
        labelled->Button = button;
        Engine::Gui::RichTextLabel* label = Centred(Label("Label", button->GetTransform(), {0, 0}, {220, 80}), 30);
        // The label stays without text here; the popup keeps a pointer to it in order to fill it
        // in.
        label->SetColor(Kit::ButtonTextColor);
        (yes ? popup->YesButton : popup->NoButton) = labelled;
        (yes ? popup->YesButtonLabel : popup->NoButtonLabel) = label;
    }
    // Both faces are kept on the popup so that a button can be switched between them. The loop
    // below starts both buttons on the normal one.
    popup->_warningSpr = View::Intro::LobbyArt::ButtonFace(true);
    popup->_normalSpr = View::Intro::LobbyArt::ButtonFace(false);
    // The faces carry their own colours.
    for (const auto* button : {popup->YesButton.Get(), popup->NoButton.Get()}) {
        auto* face = button->GetGameObject()->GetComponent<Engine::Gui::Image>();
        // An image's colour multiplies its sprite, so any tint other than white would change the
        // face.
        face->SetColor(Engine::Color::White());
        // Slicing stretches the middle of the sprite and keeps its corners in shape at the
        // button's size.
        face->SetType(Engine::Gui::Image::Type::Sliced);
        face->SetSprite(popup->_normalSpr);
    }
    popup->IsSupportBackButton = false;
    return popup->GetGameObject();
}

// From the top: the title, four rows of prizes, the time lock line, and the countdown with its
// clock, whose place the play button takes over.
GameObject* BuildWaitingPopup(Transform* parent) {
    using Dornvale::View::Popup::DornvaleWaitingPopup;
    auto* popup = Popup<DornvaleWaitingPopup>("WaitingPopup", parent, {640, 480});
    Transform* content = Kit::Content(popup);
    Localized(Label("Title", content, {0, 195}, {580, 50}), "WAITING_POPUP_TITLE");
    // One row per place: a medal and the place's prize.
    for (int place = 0; place < 4; ++place) {
        // The rows lie 60 apart: places 0 to 3 come to y 120, 60, 0 and -60.
        const float y = 120.0f - static_cast<float>(place) * 60.0f;
        GameObject* medal = Placed("Medal" + std::to_string(place + 1), content, {-170, y}, {44, 44});
        auto* picture = medal->AddComponent<Engine::Gui::Image>();
        picture->SetSprite(Look::PlaceMedal(place));
        // Keeps the medal's proportions inside the 44 by 44 square.
        picture->SetPreserveAspect(true);
        // The row's position in this list is its place counted from 0, while object names count
        // from 1: the winner's prize is entry 0, named Prize1.
        popup->_prizesStr.emplace_back(Label("Prize" + std::to_string(place + 1), content, {40, y}, {320, 50}));
    }
    GameObject* lock = Placed("TimeLock", content, {0, -125}, {560, 44});
    popup->_timeLockObj = lock;
    GameObject* lockIcon = Placed("Icon", lock->GetTransform(), {-250, 0}, {40, 40});
    popup->_timeLockImage = lockIcon->AddComponent<Engine::Gui::Image>();
    popup->_timeLockInfoTxt = Label("Info", lock->GetTransform(), {30, 0}, {480, 44});
    // The argument picks the open padlock for true and the closed one for false.
    popup->_timeLockOpenSprite = View::Intro::LobbyArt::Padlock(true);
    popup->_timeLockCloseSprite = View::Intro::LobbyArt::Padlock(false);
    // The whole line, icon and text together, is hidden until the popup has a time window to show.
    lock->SetActive(false);

    GameObject* cooldown = Placed("Cooldown", content, {0, -185}, {560, 40});
    popup->_cooldownObj = cooldown;
    Centred(Localized(Label("Info", cooldown->GetTransform(), {0, 0}, {560, 40}), "WAITING_POPUP_BOT_INFO"), 26);
    GameObject* clockObject = Placed("Clock", content, {0, -215}, {520, 16});
    // The clock is given the bar as its Timebar below; the popup then reaches the bar only through
    // the clock.
    auto* clock = clockObject->AddComponent<View::DornvaleClock>();
    auto* bar = Kit::Stretched("Timebar", clockObject->GetTransform())->AddComponent<Engine::Gui::Image>();
    bar->SetColor(Kit::ButtonColor);
    // Only a filled image can be shown in part. Filling it horizontally lets the bar change in
    // length without its object being resized.
    bar->SetType(Engine::Gui::Image::Type::Filled);
    bar->SetFillMethod(Engine::Gui::Image::FillMethod::Horizontal);
    clock->Timebar = bar;
    popup->_clock = clock;
    // Spans y -230 to -170, across both the countdown text and the clock bar. It therefore starts
    // hidden and should not be visible together with them.
    popup->_playBotBtn = Button("PlayBotButton", content, {0, -200}, {260, 60});
    Localized(Label("Label", popup->_playBotBtn->GetTransform(), {0, 0}, {260, 60}), "WAITING_POPUP_PLAY_BOT")
        ->SetColor(Kit::ButtonTextColor);
    popup->_playBotBtn->GetGameObject()->SetActive(false);
    popup->HasSound = true;
    return popup->GetGameObject();
}

// The title, close button and recover button frame a single email field, which here has no
// placeholder.
GameObject* BuildForgetPasswordPopup(Transform* parent) {
    auto* popup = Kit::ClosablePopup<ForgetPasswordPopup>("ForgetPasswordPopup", parent, {640, 400});
    Transform* content = Kit::Content(popup);
    Localized(Label("Title", content, {0, 140}, {520, 60}), "FORGET_PASSWORD_POPUP_TITLE");
    popup->_emailInput = Field("EmailInput", content, {0, 20});
    // The field is centred and the mark lies 240 to its right, at the same height.
    popup->_emailError = ErrorMark("EmailError", content, {240, 20});
    popup->_recoverButton = TextButton("RecoverButton", content, {0, -120}, {260, 80}, "FORGET_PASSWORD_POPUP_RECOVER");
    return popup->GetGameObject();
}

// Three masked fields stand 80 apart, each with its own error mark. The title has no key here, so
// the popup has to supply its text.
GameObject* BuildChangePasswordPopup(Transform* parent) {
    auto* popup = Kit::ClosablePopup<ChangePasswordPopup>("ChangePasswordPopup", parent, {640, 520});
    Transform* content = Kit::Content(popup);
    popup->Title = Label("Title", content, {0, 200}, {520, 60});
    popup->OldPasswordInput = PasswordField("OldPasswordInput", content, {0, 100});
    // A password field reaches to x 200 and the 40 wide mark starts at 220, which leaves 20
    // between them.
    popup->OldPasswordError = ErrorMark("OldPasswordError", content, {240, 100});
    popup->NewPasswordInput = PasswordField("NewPasswordInput", content, {0, 20});
    popup->NewPasswordError = ErrorMark("NewPasswordError", content, {240, 20});
    popup->ConfirmPasswordInput = PasswordField("ConfirmPasswordInput", content, {0, -60});
    popup->ConfirmPasswordError = ErrorMark("ConfirmPasswordError", content, {240, -60});
    EnhancedButton* change = Button("ChangeButton", content, {0, -180}, {260, 80});
    // The popup works with this wrapper, which needs the button and its labels. Labels is a list,
    // so the single text is appended to it.
    auto* labelled = change->GetGameObject()->AddComponent<LabelButton>();
    labelled->Button = change;
    GameObject* label = Placed("Label", change->GetTransform(), {0, 0}, {260, 80});
    // A plain Text, unlike the RichTextLabel of the other captions in this popup, because it goes
    // into the wrapper's Labels.
    auto* text = label->AddComponent<Engine::Gui::Text>();
    text->SetColor(Kit::ButtonTextColor);
    labelled->Labels.emplace_back(text);
    popup->ChangeButton = labelled;
    return popup->GetGameObject();
}

// Five ways to sign in, 90 apart. The 70 high buttons leave 20 between them.
GameObject* BuildSwitchAccountPopup(Transform* parent) {
    using SwitchAccount::SwitchAccountPopup;
    auto* popup = Kit::ClosablePopup<SwitchAccountPopup>("SwitchAccountPopup", parent, {640, 560});
    Transform* content = Kit::Content(popup);
    Localized(Label("Title", content, {0, 220}, {520, 60}), "SWITCH_ACCOUNT_POPUP_TITLE");
    popup->_loginButton = TextButton("LoginButton", content, {0, 120}, {360, 70}, "SWITCH_ACCOUNT_POPUP_EMAIL");
    popup->_facebookButton = TextButton("FacebookButton", content, {0, 30}, {360, 70}, "SWITCH_ACCOUNT_POPUP_FACEBOOK");
    popup->_googleButton = TextButton("GoogleButton", content, {0, -60}, {360, 70}, "SWITCH_ACCOUNT_POPUP_GOOGLE");
    // Takes the lowest row, at -240, although it is made before the guest button at -150. The
    // positions set the order on screen, not the order of these lines.
    popup->_appleButton = TextButton("AppleButton", content, {0, -240}, {360, 70}, "SWITCH_ACCOUNT_POPUP_APPLE");
    popup->_guestButton = TextButton("GuestButton", content, {0, -150}, {360, 70}, "SWITCH_ACCOUNT_POPUP_GUEST");
    return popup->GetGameObject();
}

// Uses the plain shell and adds no close button, so the player can leave only through the choices
// offered. None of the texts has a key here; the popup has to fill them in.
GameObject* BuildConsentPopup(Transform* parent) {
    auto* popup = Popup<ConsentPopup>("ConsentPopup", parent, {680, 520});
    Transform* content = Kit::Content(popup);
    popup->_title = Label("Title", content, {0, 210}, {620, 60});
    popup->_content = Label("Content", content, {0, 60}, {620, 220});
    popup->_acceptButton = Button("AcceptButton", content, {0, -100}, {320, 70});
    popup->_agree = Label("Label", popup->_acceptButton->GetTransform(), {0, 0}, {320, 70});
    popup->_agree->SetColor(Kit::ButtonTextColor);
    popup->_detailButton = Button("DetailButton", content, {-170, -200}, {300, 60});
    // Mind the names: _decline is the caption of the detail button, whereas the deny button's
    // caption is _deny.
    popup->_decline = Label("Label", popup->_detailButton->GetTransform(), {0, 0}, {300, 60});
    popup->_decline->SetColor(Kit::ButtonTextColor);
    popup->_denyButton = Button("DenyButton", content, {170, -200}, {300, 60});
    popup->_deny = Label("Label", popup->_denyButton->GetTransform(), {0, 0}, {300, 60});
    popup->_deny->SetColor(Kit::ButtonTextColor);
    // Starts out with accept and detail only; the deny button has to be switched on where it is
    // wanted.
    popup->_denyButton->GetGameObject()->SetActive(false);
    return popup->GetGameObject();
}


// One entry of the create-table grid, used as the builder of the popup's item prefab. The button,
// its face image and the item component share one object, and the other parts are its children.
GameObject* BuildCreateTableItem(Transform* parent) {
    using Dornvale::View::Popup::DornvaleCreateTableItem;
    // Must equal the grid's cell size in BuildCreateTablePopup, since the children are placed for
    // exactly this area.
    constexpr Engine::Vector2 size{150, 220};
    EnhancedButton* button = Button("CreateTableItem", parent, {0, 0}, size);
    GameObject* object = button->GetGameObject();
    auto* item = object->AddComponent<DornvaleCreateTableItem>();
    item->_button = button;
    item->_backgroundBet = object->GetComponent<Engine::Gui::Image>();
    item->_backgroundBet->SetColor({0.93f, 0.94f, 0.97f, 1});
    item->_variantBackground = Placed("VariantBorder", object->GetTransform(), {0, 0}, size)->AddComponent<Engine::Gui::Image>();
    item->_variantBackground->SetColor({0.8f, 0.84f, 0.92f, 1});
    // The border covers the whole entry, so without this it would take the presses meant for the
    // button below. The icon, marker and highlight are set the same way.
    item->_variantBackground->SetRaycastTarget(false);
    item->_betIcon = Placed("Icon", object->GetTransform(), {0, 50}, {80, 80})->AddComponent<Engine::Gui::Image>();
    item->_betIcon->SetColor({0.95f, 0.75f, 0.15f, 1});
    item->_betIcon->SetRaycastTarget(false);
    item->_betTxt = Centred(Label("Cost", object->GetTransform(), {0, -12}, {140, 34}), 28);
    item->_roundTxt = Centred(Label("Rounds", object->GetTransform(), {0, -44}, {140, 26}), 20);
    // A button of its own within the entry, so a press on it is separate from selecting the entry.
    // It spans y -106 to -70, just inside the lower edge at -110.
    item->_modeButton = Button("ModeButton", object->GetTransform(), {0, -88}, {130, 36});
    Centred(Localized(Label("Label", item->_modeButton->GetTransform(), {0, 0}, {130, 36}), "CREATE_TABLE_MODE"), 20)
        ->SetColor(Kit::ButtonTextColor);
    // The marker and the highlight stay hidden until the entry is selected.
    GameObject* marker = Placed("Mode", object->GetTransform(), {56, 92}, {30, 30});
    item->_lockObj = marker;
    item->_lockImage = marker->AddComponent<Engine::Gui::Image>();
    item->_lockImage->SetRaycastTarget(false);
    // Index 0 holds the sprite for true and index 1 the one for false; code that picks by index
    // depends on this order.
    item->_lockSprites = {View::Intro::LobbyArt::TableLock(true), View::Intro::LobbyArt::TableLock(false)};
    marker->SetActive(false);
    // Lies outside the entry, from 111 to 121 above its centre, where the top edge is at 110. The
    // grid's spacing of 14 leaves room for it between rows.
    GameObject* highlight = Placed("Selected", object->GetTransform(), {0, 116}, {150, 10});
    item->_selectImage = highlight->AddComponent<Engine::Gui::Image>();
    item->_selectImage->SetColor({0.95f, 0.6f, 0.1f, 1});
    item->_selectImage->SetRaycastTarget(false);
    highlight->SetActive(false);
    return object;
}

// Lays out three tabs, a page with an empty grid for each, and the play button. The entries
// themselves are not made here: the popup gets the item prefab and the grids to put them in.
GameObject* BuildCreateTablePopup(Transform* parent) {
    using Dornvale::View::Popup::DornvaleCreateTablePopup;
    namespace Tab = View::Component::Tab;
    auto* popup = Kit::ClosablePopup<DornvaleCreateTablePopup>("CreateTablePopup", parent, {900, 640});
    Transform* content = Kit::Content(popup);
    popup->_title = Centred(Localized(Label("Title", content, {0, 275}, {700, 56}), "CREATE_TABLE_TITLE"), 36);
    GameObject* bar = Placed("Tabs", content, {0, 200}, {780, 60});
    // One tab per variant, at the position of its id.
    static const char* const TabKeys[] = {"CREATE_TABLE_BASIC", "CREATE_TABLE_REVOLUTION", "CREATE_TABLE_EQUALIZING"};
    std::vector<Tab::TabElement*> tabs;
    for (int variant = 0; variant < 3; ++variant) {
        // The tabs come to x -260, 0 and 260, with 20 between them at a width of 240.
        EnhancedButton* button = Button("Tab" + std::to_string(variant), bar->GetTransform(),
                                        {-260.0f + 260.0f * static_cast<float>(variant), 0}, {240, 56});
        Centred(Localized(Label("Label", button->GetTransform(), {0, 0}, {240, 56}), TabKeys[variant]), 26)
            ->SetColor(Kit::ButtonTextColor);
        GameObject* object = button->GetGameObject();
        // Wired before it wakes, since it subscribes its button then.
        object->SetActive(false);
        auto* tab = object->AddComponent<Tab::TabElement>();
        tab->SetButton(button);
        tab->TabImage = object->GetComponent<Engine::Gui::Image>();
        tab->NormalColor = {0.55f, 0.65f, 0.85f, 1};
        tab->ActiveColor = Kit::ButtonColor;
        object->SetActive(true);
        tabs.push_back(tab);
    }
    auto* group = bar->AddComponent<Tab::TabGroup>();
    // The scroll area and the panel in it have the same size and centre, and the popup holds the
    // transforms of both.
    popup->_scrollRect = Placed("Scroll", content, {0, -20}, {820, 340})->GetTransform();
    GameObject* panel = Placed("Bets", popup->_scrollRect.Get(), {0, 0}, {820, 340});
    popup->_contentPanel = panel->GetTransform();
    for (int variant = 0; variant < 3; ++variant) {
        // The tab, its content and the entry in _tabParent are all added in the same pass, so one
        // variant number finds all three. Adding to one of them elsewhere would shift the match.
        group->AddTab(tabs[static_cast<std::size_t>(variant)]);
        GameObject* page = Placed("Variant" + std::to_string(variant), panel->GetTransform(), {0, 0}, {820, 340});
        auto* grid = page->AddComponent<Engine::Gui::GridLayoutGroup>();
        grid->SetCellSize({150, 220});
        grid->SetSpacing({14, 14});
        grid->SetConstraint(Engine::Gui::GridLayoutGroup::Constraint::FixedColumnCount);
        // Five columns of 150 with four gaps of 14 come to 806, which fits the page's 820; a sixth
        // would not.
        grid->SetConstraintCount(5);
        grid->SetChildAlignment(Engine::Gui::TextAnchor::UpperCenter);
        group->AddContent(page->AddComponent<Tab::TabContent>());
        popup->_tabParent.emplace_back(page->GetTransform());
    }
    popup->_tabGroup = group;
    // Stores the builder, so each entry is made afresh by BuildCreateTableItem.
    popup->_baseCreateItem = Engine::Prefab("CreateTableItem", BuildCreateTableItem);
    popup->_playButton = Button("PlayButton", content, {0, -260}, {260, 70});
    Centred(Localized(Label("Label", popup->_playButton->GetTransform(), {0, 0}, {260, 70}), "CREATE_TABLE_PLAY"), 30)
        ->SetColor(Kit::ButtonTextColor);
    return popup->GetGameObject();
}

} // namespace Com::Ombrix::View::Popup::Prefabs

namespace Com::Ombrix::View::Popup {

// Makes these popups available by name, and has to run before the first of them is looked up. Only
// the builders are handed over; no popup is built yet. The message, loading, login and
// confirmation popups are not registered here.
void RegisterLobbyPopupPrefabs() {
    Engine::Prefabs::Register(Engine::Prefab("WaitingPopup", Prefabs::BuildWaitingPopup));
    Engine::Prefabs::Register(Engine::Prefab("ForgetPasswordPopup", Prefabs::BuildForgetPasswordPopup));
    Engine::Prefabs::Register(Engine::Prefab("ChangePasswordPopup", Prefabs::BuildChangePasswordPopup));
    Engine::Prefabs::Register(Engine::Prefab("SwitchAccountPopup", Prefabs::BuildSwitchAccountPopup));
    Engine::Prefabs::Register(Engine::Prefab("ConsentPopup", Prefabs::BuildConsentPopup));
    Engine::Prefabs::Register(Engine::Prefab("CreateTablePopup", Prefabs::BuildCreateTablePopup));
    Engine::Prefabs::Register(Engine::Prefab("TutorialPopup", Prefabs::BuildTutorialPopup));
    Engine::Prefabs::Register(Engine::Prefab("ReportPopup", Prefabs::BuildReportPopup));
    Engine::Prefabs::Register(Engine::Prefab("HomePopup", Prefabs::BuildHomePopup));
}

// Holds the names registered above, in the same order. A popup added to or taken out of one place
// must be changed in the other too.
const std::vector<std::string>& LobbyPopupPrefabs() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> names{"WaitingPopup", "ForgetPasswordPopup", "ChangePasswordPopup",
                                                "SwitchAccountPopup", "ConsentPopup", "CreateTablePopup",
                                                "TutorialPopup", "ReportPopup", "HomePopup"};
    return names;
}

} // namespace Com::Ombrix::View::Popup
