/*
 * Keeps labels, an image and fonts in step with the player's language. LocalizeTextComponent
 * registers with the language manager and is re-texted by it, whereas LocalizeVariableComponent
 * listens to the manager's events and picks its own key. ReplaceableLocalizeTextComponent rebuilds
 * its text on request from a translation and stored placeholder values. The manager is fetched
 * anew at each use and may be absent, so each user tests for it first.
 */
#include "ui/text/LocalizeTexts.h"

#include "core/global/GlobalManager.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"
#include "platform/gui/text/Text.h"

#include <algorithm>
#include <cmath>

namespace Com::Ombrix::View::Component::Localize {

// The label must not be null. Plain text is written once, while a key also gets a component on the
// label's object that can follow later changes.
void SetCaption(Engine::Gui::RichTextLabel* label, const Caption& caption) {
    if (!caption.isKey) {
        label->SetText(caption.text);
        return;
    }
    auto* text = label->GetGameObject()->AddComponent<LocalizeTextComponent>();
    text->languageKey = caption.text;
    // Written at once, so the label need not wait for the manager's next change.
    text->SetText(Language::Translate(caption.text));
}

namespace {

// Null while there is no manager; callers use the pointer at once and do not store it.
Language::LanguageManager* Languages() { return Core::GlobalManager::languageManager().get(); }

std::string Get(const std::string& key) { return Language::Translate(key); }

// Every occurrence of `from` in `text` by `to`, left to right, ordinal.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // An empty placeholder would match everywhere and the loop would never end. Keys come from
    // callers of SetReplaceableKey, so the check is needed.
    if (from.empty()) return;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

void LocalizeTextComponent::SetText(const std::string& text) {
    if (auto* label = GetComponent<Engine::Gui::RichTextLabel>()) label->SetText(text);
}

void LocalizeTextComponent::Awake() {
    BaseView::Awake();
    if (auto* languages = Languages()) {
        languages->AddEntity(this);
        // Recorded so that OnDestroy removes just an entry that was really added. Without a
        // manager at this point, no later attempt is made.
        _registered = true;
    }
}

void LocalizeTextComponent::OnDestroy() {
    BaseView::OnDestroy();
    // The manager may have gone first at shut-down; it keeps no entry to remove then.
    if (auto* languages = Languages(); languages && _registered) languages->RemoveEntity(this);
    _registered = false;
}

// Replaces a label reference set beforehand, even with null when this object has no such label.
void LocalizeVariableComponent::Awake() { textComponent = GetComponent<Engine::Gui::RichTextLabel>(); }

// Subscribes without writing the label; the text appears when one of the two events fires. Changes
// made while the component is disabled are not heard.
void LocalizeVariableComponent::OnEnable() {
    if (auto* languages = Languages()) {
        languages->ChangeLocalizeVariableHandler.Add(this, &LocalizeVariableComponent::OnChangeLocalizeVariable);
        languages->ChangeLanguageHandler.Add(this, &LocalizeVariableComponent::OnChangeLanguage);
    }
}

void LocalizeVariableComponent::OnDisable() {
    if (auto* languages = Languages()) {
        languages->ChangeLocalizeVariableHandler.Remove(this, &LocalizeVariableComponent::OnChangeLocalizeVariable);
        languages->ChangeLanguageHandler.Remove(this, &LocalizeVariableComponent::OnChangeLanguage);
    }
}

void LocalizeVariableComponent::OnChangeLocalizeVariable(const void*, const Language::ChangeLocalizeVariableArgs& args) {
    if (args.Variable == LocalizeVariable) {
        // A variable without a value selects DefaultKey, so the label still has a key to
        // translate.
        std::string value = Languages() ? Languages()->GetLocalizeVariable(LocalizeVariable) : std::string();
        _key = value.empty() ? DefaultKey : std::move(value);
    }
    // Also reached when another variable changed; the label is then rewritten from the unchanged
    // key.
    ShowKey();
}

void LocalizeVariableComponent::OnChangeLanguage(const void*, const Base::EventArgs&) { ShowKey(); }

void LocalizeVariableComponent::ShowKey() {
    if (textComponent) textComponent->SetText(Get(_key));
}

void ReplaceableLocalizeTextComponent::SetReplaceableKey(const std::string& key, const std::string& value) {
    // A linear search over a vector rather than a map, because the order of first storing decides
    // the order of replacement.
    auto known = std::find_if(_replaceableKey.begin(), _replaceableKey.end(),
                              [&key](const auto& entry) { return entry.first == key; });
    if (known != _replaceableKey.end()) known->second = value;
    else _replaceableKey.emplace_back(key, value);
    UpdateText();
}

void ReplaceableLocalizeTextComponent::UpdateText() {
    std::string text = Get(LanguageKey);
    // Each pass works on the result of the one before, so inserted values are searched too: with
    // {A} stored as "{B}" and then {B} as "x", the text "{A}" ends as "x". Stored the other way
    // round, it ends as "{B}".
    for (const auto& [placeholder, value] : _replaceableKey) ReplaceAll(text, placeholder, value);
    // Before the first enabling there is no label yet; the stored values stay and serve a later
    // rebuild.
    if (_textComponent) _textComponent->SetText(std::move(text));
}

void ReplaceableLocalizeTextComponent::Reset() {
    if (_textComponent) _textComponent->SetText({});
}

void ReplaceableLocalizeTextComponent::OnEnable() {
    // Found before the base class's enabling step, so that the label is already in place when that
    // runs.
    _textComponent = GetComponent<Engine::Gui::RichTextLabel>();
    BaseView::OnEnable();
}

} // namespace Com::Ombrix::View::Component::Localize

namespace Com::Ombrix::View::Component {

void ChangeImageByLanguage::OnChangeLanguage() {
    const auto& languages = Core::GlobalManager::languageManager();
    const std::string locale = languages ? languages->CurrentLocale() : std::string();
    Engine::Gui::SpritePtr sprite;
    if (locale == "en_US") sprite = en_US;
    else if (locale == "fr_FR") sprite = fr_FR;
    // Covers an unlisted locale, an absent manager and a listed locale whose own sprite is not
    // set.
    if (!sprite) sprite = Default;
    if (!_image) return;
    _image->SetSprite(sprite);
    // Has to follow SetSprite, because the native size is that of the sprite now shown.
    _image->SetNativeSize();
}

} // namespace Com::Ombrix::View::Component

namespace Com::Ombrix::View::Component::Graphics {

void FontConfigComponent::Awake() {
    _textComponent = GetComponent<Engine::Gui::RichTextLabel>();
    if (_textComponent) _textComponent->SetFont(Classic);
}

void LegacyTextFontConfigComponent::Awake() {
    _textComponent = GetComponent<Engine::Gui::Text>();
    if (_textComponent) _textComponent->SetFont(Classic);
    Engine::Transform* transform = GetTransform();
    const Engine::Vector3 position = transform->LocalPosition();
    // The fraction is cut towards zero and 8 is taken off for the stored value: y 12.7 stores 4,
    // and y -3.6 stores -11. The next line adds the 8 again, so the label itself lands on 12 or
    // -3.
    _defaultPositionY = static_cast<int>(std::trunc(position.y)) - 8;
    transform->SetLocalPosition({position.x, static_cast<float>(_defaultPositionY + 8), 0});
}

} // namespace Com::Ombrix::View::Component::Graphics

namespace Com::Ombrix::View::Common {

void DornvaleLanguageUtils::Awake() {
    // The first instance stays. A later one destroys its whole object and returns before it can
    // take over _instance.
    if (_instance) {
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    _instance = this;
    Engine::Object::DontDestroyOnLoad(GetGameObject());
}

} // namespace Com::Ombrix::View::Common
