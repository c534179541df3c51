/*
 * Drives a button with two looks: the selected flag picks both the sprite and the translation key,
 * and the two are redrawn together when the flag changes. Awake gathers the parts and defaults,
 * then hooks the button's events; clicks and pointer moves are handed on to this object's own
 * handlers. A click does not flip the flag itself, so the owner decides and calls SetIsSelected.
 */
#include "screens/settings/StageButton.h"

#include "ui/bet/DornvaleUIUtils.h"
#include "ui/text/LocalizeTexts.h"

#include "core/language/LanguageManager.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"

namespace Com::Ombrix::Dornvale::View::Popup::SettingsComponent {

void StageButton::Awake() {
    BaseView::Awake();
    _image = GetComponent<Engine::Gui::Image>();
    _button = GetComponent<Com::Ombrix::View::EnhancedButton>();
    _localizeText = GetComponentInChildren<Com::Ombrix::View::Component::Localize::LocalizeTextComponent>();
    if (const auto* utils = Com::Ombrix::View::Common::DornvaleUIUtils::Instance()) {
        _normalSprite = utils->GetGreenButton();
        _deselectSprite = utils->GetRedButton();
    }
    _normalKey = "SETTING_ON";
    _deselectKey = "SETTING_OFF";
    if (_button) {
        _button->ClickHandler.Add(this, &StageButton::OnClick);
        _button->PointerEnterHandler.Add(this, &StageButton::OnPointerEnter);
        _button->PointerExitHandler.Add(this, &StageButton::OnPointerExit);
    }
    // Drawn once here because SetIsSelected returns early for an unchanged value: a button left at
    // its initial false would otherwise not get its deselected sprite.
    UpdateUI();
}

void StageButton::OnDestroy() {
    if (_button) {
        _button->ClickHandler.Remove(this, &StageButton::OnClick);
        _button->PointerEnterHandler.Remove(this, &StageButton::OnPointerEnter);
        _button->PointerExitHandler.Remove(this, &StageButton::OnPointerExit);
    }
    BaseView::OnDestroy();
}

void StageButton::SetIsSelected(bool selected) {
    if (_isSelected == selected) return;
    _isSelected = selected;
    UpdateUI();
}

// Just the text is redrawn, as the sprites do not depend on the keys. Awake sets the default keys,
// so a call made before it is overwritten.
void StageButton::ChangeLanguageKeys(const std::string& normalKey, const std::string& deselectKey) {
    _normalKey = normalKey;
    _deselectKey = deselectKey;
    UpdateText();
}

void StageButton::UpdateUI() {
    if (_image) _image->SetSprite(_isSelected ? _normalSprite : _deselectSprite);
    UpdateText();
}

// The localized text's key follows the state, so that its own language refresh agrees.
void StageButton::UpdateText() {
    if (!_localizeText) return;
    _localizeText->languageKey = _isSelected ? _normalKey : _deselectKey;
    _localizeText->SetText(Com::Ombrix::Language::Translate(_localizeText->languageKey));
}

void StageButton::OnClick(const void*, const PointerArgs&) {
    if (ClickHandler) ClickHandler();
}

} // namespace Com::Ombrix::Dornvale::View::Popup::SettingsComponent
