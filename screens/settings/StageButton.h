#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "platform/base/Event.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Sprite.h"

#include <functional>
#include <string>

namespace Engine::Gui {
class Image;
}
namespace Com::Ombrix::View::Component::Localize {
class LocalizeTextComponent;
}

namespace Com::Ombrix::Dornvale::View::Popup::SettingsComponent {

// A two-state button: the shared green sprite and the "on" text while selected, the rectangular
// sprite and the "off" text otherwise. It takes its image and button from its own object and its
// text from the first localized text among its children, so those come before it.
class StageButton : public Com::Ombrix::View::BaseView {
public:
    using PointerArgs = Com::Ombrix::View::EnhancedButton::PointerEventDataEventArgs;

    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool selected);
    void ChangeLanguageKeys(const std::string& normalKey, const std::string& deselectKey);
    void Show() { UpdateText(); }

    Engine::Gui::SpritePtr _normalSprite;
    Engine::Gui::SpritePtr _deselectSprite;
    std::string _normalKey;
    std::string _deselectKey;
    Engine::Ref<Com::Ombrix::View::EnhancedButton> _button;
    Engine::Ref<Engine::Gui::Image> _image;
    Engine::Ref<Com::Ombrix::View::Component::Localize::LocalizeTextComponent> _localizeText;
    std::function<void()> ClickHandler;
    Base::Event<PointerArgs> PointerEnterHandler;
    Base::Event<PointerArgs> PointerExitHandler;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnChangeLanguage() override { UpdateText(); }

private:
    void UpdateUI();
    void UpdateText();
    void OnClick(const void*, const PointerArgs&);
    void OnPointerEnter(const void*, const PointerArgs& e) { PointerEnterHandler.Raise(this, e); }
    void OnPointerExit(const void*, const PointerArgs& e) { PointerExitHandler.Raise(this, e); }

    bool _isSelected = false;
};

} // namespace Com::Ombrix::Dornvale::View::Popup::SettingsComponent
