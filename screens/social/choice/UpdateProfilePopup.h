#pragma once

#include "core/port/PopupName.h"
#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"
#include "ui/popup/BasePopup.h"

#include "platform/engine/Ref.h"

#include <string>

namespace Engine {
class GameObject;
class Transform;
}
namespace Com::Ombrix::View {
class EnhancedInput;
class EnhancedToggleGroup;
}
namespace Com::Ombrix::WebService::Account {
struct NameUpdatedArgs;
}

namespace Com::Ombrix::View::Popup {

// The gender picked in the toggle group among its children: 0 while untouched, the selected index,
// -1 once the selection was tapped off.
class SelectGenderComponent : public BaseView {
public:
    int Gender() const { return _gender; }

    Engine::Ref<EnhancedToggleGroup> _enhancedToggleGroup;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnInit() override;

private:
    void OnSelectIndex(const void* sender, const int& index);

    int _gender = 0;
};

// A name and a gender. No screen opens it; it answers its popup name.
class UpdateProfilePopup final : public BasePopup {
public:
    static constexpr int MINIMUM_NAME_LENGHT = 6;

    PopupName Name() const override { return PopupName::UpdateProfile; }

    Engine::Ref<EnhancedButton> _button;
    Engine::Ref<EnhancedInput> _nameInput;
    Engine::Ref<Engine::GameObject> _errorSymbol;
    Engine::Ref<SelectGenderComponent> _selectGenderComponent;

protected:
    void OnShow() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnClickUpdate(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnNameUpdated(const void* sender, const WebService::Account::NameUpdatedArgs& args);
    void OnNameRefused(const void* sender, const Base::EventArgs& args);

    bool _waiting = false;
};

Engine::GameObject* BuildUpdateProfilePopup(Engine::Transform* parent);

} // namespace Com::Ombrix::View::Popup
