/*
 * Asks the player for a name, sends it to the account service and keeps a loading indicator up
 * until the service answers; the popup's widgets are built at the end. A press on the button
 * checks the form and sends one request, and the waiting flag ties the answer to it: success hides
 * the indicator and the popup, refusal hides the indicator alone. The gender part is a component
 * of its own that remembers the index its toggle group reports. The form reads that index as part
 * of its check and sends only the name.
 */
#include "screens/social/choice/UpdateProfilePopup.h"

#include "screens/lobby/popup/PopupText.h"

#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "ui/controls/EnhancedInput.h"
#include "ui/controls/EnhancedToggle.h"
#include "ui/core/ErrorMessage.h"
#include "ui/core/PrefabKit.h"
#include "ui/popup/PopupManager.h"
#include "webservice/account/AccountArgs.h"
#include "webservice/account/AccountManager.h"
#include "webservice/core/WSManager.h"

#include "platform/base/Utf16.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"
#include "platform/gui/text/Text.h"

#include <memory>

namespace Com::Ombrix::View::Popup {

namespace {

// Null while there is no service manager; the popup then subscribes to nothing and a press on the
// button sends nothing.
std::shared_ptr<WebService::Account::AccountManager> Account() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<WebService::Account::AccountManager>() : nullptr;
}

void Activate(Engine::GameObject* object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

// Without an ErrorMessage instance the message is dropped, and the check that raised it still
// stops the form.
void Banner(const std::string& message) {
    if (auto* banner = ErrorMessage::Instance()) banner->AddMessages({message});
}

} // namespace

// ---- SelectGenderComponent

void SelectGenderComponent::Awake() { Init(); }

void SelectGenderComponent::OnInit() {
    // The builder leaves the group unset, so this search among the children is what finds it; a
    // group already assigned is kept.
    if (!_enhancedToggleGroup) _enhancedToggleGroup = GetComponentInChildren<EnhancedToggleGroup>(true);
    if (_enhancedToggleGroup) _enhancedToggleGroup->SelectIndexHandler.Add(this, &SelectGenderComponent::OnSelectIndex);
}

void SelectGenderComponent::OnDisable() {
    BaseView::OnDisable();
    // The group clears its toggles when hidden: the next showing starts untouched.
    _gender = 0;
}

void SelectGenderComponent::OnDestroy() {
    // Paired with the Add in OnInit and not with OnDisable, so the subscription lasts while the
    // component is hidden and shown again.
    if (_enhancedToggleGroup)
        _enhancedToggleGroup->SelectIndexHandler.Remove(this, &SelectGenderComponent::OnSelectIndex);
    BaseView::OnDestroy();
}

void SelectGenderComponent::OnSelectIndex(const void*, const int& index) { _gender = index; }

// ---- UpdateProfilePopup

void UpdateProfilePopup::OnShow() {
    BasePopup::OnShow();
    if (_nameInput) {
        // The builder gives the placeholder no text or key, so it is translated here, anew at each
        // showing.
        _nameInput->SetDefaultText(Language::Translate("PROFILE_PLAYER_NAME_PLACEHOLDER"));
        _nameInput->SetText("");
    }
    Activate(_errorSymbol.Get(), false);
}

void UpdateProfilePopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (_button) _button->ClickHandler.Add(this, &UpdateProfilePopup::OnClickUpdate);
    // The account manager keeps these handlers after the popup has stopped listening unless
    // OnRemoveEvent takes off the same ones.
    if (auto account = Account()) {
        account->UpdateNameHandler.Add(this, &UpdateProfilePopup::OnNameUpdated);
        account->UpdateNameFailedHandler.Add(this, &UpdateProfilePopup::OnNameRefused);
    }
}

void UpdateProfilePopup::OnRemoveEvent() {
    BasePopup::OnRemoveEvent();
    if (_button) _button->ClickHandler.Remove(this, &UpdateProfilePopup::OnClickUpdate);
    if (auto account = Account()) {
        account->UpdateNameHandler.Remove(this, &UpdateProfilePopup::OnNameUpdated);
        account->UpdateNameFailedHandler.Remove(this, &UpdateProfilePopup::OnNameRefused);
    }
}

void UpdateProfilePopup::OnClickUpdate(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    const std::string name = _nameInput ? _nameInput->Text() : std::string();
    // Counted in UTF-16 units, so letters that take several bytes are not overcounted. A missing
    // input field gives an empty name, which is stopped here as too short.
    if (Base::Utf16Length(name) < static_cast<std::size_t>(MINIMUM_NAME_LENGHT)) {
        Banner(Language::TranslateFormat("FORM_VALIDATION_MIN_LENGTH", Language::Translate("FORM_VALIDATION_FIELD_NAME"),
                                         MINIMUM_NAME_LENGHT));
        Activate(_errorSymbol.Get(), true);
        return;
    }
    if (_selectGenderComponent && _selectGenderComponent->Gender() == -1) {
        Banner(Language::Translate("FORM_VALIDATION_GENDER"));
        return;
    }
    Activate(_errorSymbol.Get(), false);
    const auto account = Account();
    // A press while an answer is due is dropped, so there is one request at a time and one
    // ShowLoading for each HideLoading.
    if (!account || _waiting) return;
    // The name is what the service takes; the indicator stays until it has answered.
    _waiting = true;
    // The handlers of the answer call HideLoading with the same PopupName::None; the two have to
    // match for the indicator to go away.
    if (auto* popups = PopupManager::Instance()) popups->ShowLoading(PopupName::None);
    // Comes last, once the flag and the indicator are set. If an answer were raised from within
    // this call with the flag still unset, the handlers would ignore it and the indicator would
    // stay up.
    account->UpdateName(name);
}

void UpdateProfilePopup::OnNameUpdated(const void*, const WebService::Account::NameUpdatedArgs&) {
    // The event belongs to the account manager and can be raised for a name sent from elsewhere,
    // as SelectAvatarPopup does. Without a request of its own this popup must neither close nor
    // touch the indicator.
    if (!_waiting) return;
    // Cleared before the test for the popup manager, so the form can send again even if there is
    // no manager to hide anything.
    _waiting = false;
    auto* popups = PopupManager::Instance();
    if (!popups) return;
    popups->HideLoading(PopupName::None);
    popups->HidePopup(this);
}

// The form stays open with what was typed, for another try.
void UpdateProfilePopup::OnNameRefused(const void*, const Base::EventArgs&) {
    if (!_waiting) return;
    // Lets OnClickUpdate through again; while the flag is set, a new try would be dropped.
    _waiting = false;
    if (auto* popups = PopupManager::Instance()) popups->HideLoading(PopupName::None);
}

// ---- Builder

namespace {

using Engine::GameObject;
using Engine::Transform;

constexpr Engine::Vector2 PopupSize{640, 480};

EnhancedToggle* GenderToggle(const std::string& name, Transform* parent, float x, const std::string& key) {
    GameObject* object = Kit::Box(name, parent, {x, 0}, {200, 56}, {0.82f, 0.85f, 0.9f, 1});
    // As large as the box, so when shown it covers it completely in the button colour. The label
    // is created after it and is therefore drawn on top.
    GameObject* mark = Kit::Box("CheckMark", object->GetTransform(), {0, 0}, {200, 56}, Kit::ButtonColor);
    // Neither the mark nor the label catches the pointer, so a press anywhere on the toggle
    // reaches the box that carries EnhancedToggle.
    mark->GetComponent<Engine::Gui::Image>()->SetRaycastTarget(false);
    mark->AddComponent<ToggleCheckMark>();
    Localized(Kit::Label("Label", object->GetTransform(), {0, 0}, {200, 56}), key)->SetRaycastTarget(false);
    // Added once the mark and the label are in place. The mark is not passed to the toggle; it
    // carries ToggleCheckMark instead.
    return object->AddComponent<EnhancedToggle>();
}

} // namespace

GameObject* BuildUpdateProfilePopup(Transform* parent) {
    // Offsets count from the centre. The name field runs from 110 down to 50, the gender row from
    // 0 to -60 and the button from -128 to -192, within the popup's half height of 240.
    auto* popup = Kit::ClosablePopup<UpdateProfilePopup>("UpdateProfilePopup", parent, PopupSize);
    Transform* content = Kit::Content(popup);
    Localized(Kit::Label("Title", content, {0, 190}, {480, 50}), "UPDATE_PROFILE_POPUP_TITLE");

    GameObject* field = Kit::Placed("NameInput", content, {0, 80}, {400, 60});
    field->AddComponent<Engine::Gui::Image>()->SetColor({0.93f, 0.94f, 0.97f, 1});
    auto* text = Kit::Stretched("Text", field->GetTransform())->AddComponent<Engine::Gui::RichTextLabel>();
    text->SetColor(Kit::TextColor);
    auto* placeholder = Kit::Stretched("Placeholder", field->GetTransform())->AddComponent<Engine::Gui::Text>();
    placeholder->SetColor({0.55f, 0.55f, 0.6f, 1});
    // As large as the typed text it stands for.
    placeholder->SetFontSize(text->FontSize());
    auto* input = field->AddComponent<EnhancedInput>();
    input->SetTextComponent(text);
    input->SetPlaceholder(placeholder);
    popup->_nameInput = input;
    GameObject* error = Kit::Box("ErrorSymbol", content, {230, 80}, {30, 30}, {0.85f, 0.2f, 0.2f, 1});
    error->SetActive(false);
    popup->_errorSymbol = error;

    GameObject* genderObject = Kit::Placed("SelectGender", content, {0, -30}, {440, 60});
    // Kept inactive while its parts are added, so that the toggles and their group exist before
    // SelectGenderComponent wakes and searches its children for the group.
    genderObject->SetActive(false);
    GameObject* groupObject = Kit::Stretched("Toggles", genderObject->GetTransform());
    // Two toggles 200 wide at -110 and 110 leave 20 between them and take 420 of the row's 440.
    GenderToggle("Female", groupObject->GetTransform(), -110, "UPDATE_PROFILE_POPUP_FEMALE");
    GenderToggle("Male", groupObject->GetTransform(), 110, "UPDATE_PROFILE_POPUP_MALE");
    groupObject->AddComponent<EnhancedToggleGroup>();
    popup->_selectGenderComponent = genderObject->AddComponent<SelectGenderComponent>();
    // Switched on only now that the component is attached and the popup refers to it.
    genderObject->SetActive(true);

    EnhancedButton* update = Kit::Button("UpdateButton", content, {0, -160}, {260, 64});
    Localized(Kit::Label("Label", update->GetTransform(), {0, 0}, {260, 64}), "UPDATE_PROFILE_POPUP_UPDATE")
        ->SetColor(Kit::ButtonTextColor);
    popup->_button = update;
    // Moved behind the widgets created after it in the sibling order, so none of them is drawn
    // over it or takes its press.
    popup->CloseButton->GetTransform()->SetAsLastSibling();
    return popup->GetGameObject();
}

} // namespace Com::Ombrix::View::Popup
