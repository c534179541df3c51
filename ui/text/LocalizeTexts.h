#pragma once

#include "ui/core/BaseView.h"

#include "core/language/ILocalizeText.h"
#include "core/language/LanguageManager.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/text/Font.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine::Gui {
class Image;
class RichTextLabel;
class Text;
}

namespace Com::Ombrix::View::Component::Localize {

// A label kept in the player's language by the language manager, which re-texts it on every
// language or localize-variable change once it is registered.
class LocalizeTextComponent : public BaseView, public Language::ILocalizeText {
public:
    std::string Key() const override { return languageKey; }
    // Written to the rich text label on this object, looked up at each write; ignored without one.
    void SetText(const std::string& text) override;

    std::string languageKey;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _registered = false;
};

// Shows the text of a key chosen at run time through a named localize variable.
class LocalizeVariableComponent : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Gui::RichTextLabel> textComponent;
    std::string LocalizeVariable;
    std::string DefaultKey;

    const std::string& CurrentKey() const { return _key; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnChangeLocalizeVariable(const void* sender, const Language::ChangeLocalizeVariableArgs& args);
    void OnChangeLanguage(const void* sender, const Base::EventArgs& args);
    void ShowKey();

    std::string _key;
};

// A translated text whose placeholders the screen fills in. A language change does not rebuild it:
// only SetReplaceableKey and UpdateText do.
class ReplaceableLocalizeTextComponent : public BaseView {
public:
    // Stores the value (a known placeholder keeps its place in the replacement order), then rebuilds.
    void SetReplaceableKey(const std::string& key, const std::string& value);
    // The translation of LanguageKey with every stored placeholder replaced, in the order first stored.
    void UpdateText();
    // Empties the label; the placeholders stay.
    void Reset();

    std::string LanguageKey;

protected:
    void OnEnable() override;

private:
    Engine::Ref<Engine::Gui::RichTextLabel> _textComponent;
    std::vector<std::pair<std::string, std::string>> _replaceableKey;
};

// What a prefab's label shows: a key, kept in the player's language as texts arrive and change, or
// a text shown as it stands. A label built before the texts arrive would otherwise keep its key.
struct Caption {
    Caption(const char* shown) : text(shown) {}
    Caption(std::string shown) : text(std::move(shown)) {}
    static Caption Key(std::string key) {
        Caption caption(std::move(key));
        caption.isKey = true;
        return caption;
    }

    std::string text;
    bool isKey = false;
};

void SetCaption(Engine::Gui::RichTextLabel* label, const Caption& caption);

} // namespace Com::Ombrix::View::Component::Localize

namespace Com::Ombrix::View::Component {

// Swaps an image's sprite by locale, falling back to Default.
class ChangeImageByLanguage : public BaseView {
public:
    Engine::Gui::SpritePtr Default;
    Engine::Gui::SpritePtr en_US;
    Engine::Gui::SpritePtr fr_FR;
    Engine::Ref<Engine::Gui::Image> _image;

protected:
    void OnChangeLanguage() override;
};

} // namespace Com::Ombrix::View::Component

namespace Com::Ombrix::View::Component::Graphics {

// Puts the classic font on the rich text label of its object.
class FontConfigComponent : public Engine::Behaviour {
public:
    Engine::Gui::FontPtr Classic;

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Gui::RichTextLabel> _textComponent;
};

// Puts the classic font on the plain label of its object and settles it on a whole-unit y with z 0.
class LegacyTextFontConfigComponent : public Engine::Behaviour {
public:
    Engine::Gui::FontPtr Classic;

    int DefaultPositionY() const { return _defaultPositionY; }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Gui::Text> _textComponent;
    int _defaultPositionY = 0;
};

} // namespace Com::Ombrix::View::Component::Graphics

namespace Com::Ombrix::View::Common {

// The translation keys of a settings switch's labels; one instance survives scene loads.
class DornvaleLanguageUtils : public Engine::Behaviour {
public:
    static constexpr std::string_view PROFILE_POPUP_SETTING_ON = "SETTING_ON";
    static constexpr std::string_view PROFILE_POPUP_SETTING_OFF = "SETTING_OFF";
    static constexpr std::string_view PROFILE_POPUP_SETTING_CONNECTED = "SETTING_CONNECTED";
    static constexpr std::string_view PROFILE_POPUP_SETTING_DISCONNECTED = "SETTING_DISCONNECTED";
    static constexpr std::string_view PROFILE_POPUP_SETTING_OPEN = "SETTING_OPEN";

    static DornvaleLanguageUtils* Instance() { return _instance.Get(); }

protected:
    void Awake() override;

private:
    static inline Engine::Ref<DornvaleLanguageUtils> _instance;
};

} // namespace Com::Ombrix::View::Common
