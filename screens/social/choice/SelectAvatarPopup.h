#pragma once

#include "core/port/PopupName.h"
#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"
#include "ui/popup/BasePopup.h"
#include "ui/widgets/TabGroup.h"
#include "webservice/meta/avatar/AvatarRecords.h"

#include "platform/engine/Ref.h"
#include "platform/gui/controls/ValueArgs.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
}
namespace Com::Ombrix::View {
class EnhancedInput;
}
namespace Com::Ombrix::View::Component {
class PlayerAvatar;
}

namespace Com::Ombrix::View::Popup::SelectAvatar {

// One ready-made avatar to pick: its picture, a mark while it is the chosen one, a press to choose it.
class SelectAvatarItem : public BaseView {
public:
    using SelectAction = std::function<void(const WebService::Avatar::AvatarDefault&)>;

    void Initialize(const WebService::Avatar::AvatarDefault& data, SelectAction selectAct);
    void Select(bool selected);
    void Reset() { Select(false); }
    bool IsSelected() const;
    // None until the cell has been given an avatar.
    const std::optional<WebService::Avatar::AvatarDefault>& Data() const { return _data; }

    Engine::Ref<::Com::Ombrix::View::Component::PlayerAvatar> _avatar;
    Engine::Ref<Engine::GameObject> _selectedObj;
    Engine::Ref<EnhancedButton> _btn;

protected:
    void OnDestroy() override;

private:
    void OnClick(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);

    std::optional<WebService::Avatar::AvatarDefault> _data;
    SelectAction _selectAct;
};

// Shown in place of the screens that need an avatar while the player has none: a page of default
// avatars per gender and a name; confirming sends the name and the chosen avatar.
class SelectAvatarPopup final : public BasePopup {
public:
    static constexpr int MIN_NAME_LEN = 6;
    static constexpr int MAX_NAME_LEN = 20;
    static constexpr int FEMALE_GENDER = 0;

    PopupName Name() const override { return PopupName::SelectAvatar; }

    void SelectAvatar(const WebService::Avatar::AvatarDefault& data);
    bool IsInit() const { return _isInit; }
    SelectAvatarItem* Selected() const { return _selectedAvatar.Get(); }

    Engine::Ref<EnhancedInput> _nameInput;
    Engine::Ref<Engine::GameObject> _nameErrorObj;
    Engine::Ref<EnhancedButton> _updateBtn;
    Engine::Ref<::Com::Ombrix::View::Component::Tab::TabGroup> _tabGroup;
    std::vector<Engine::Ref<SelectAvatarItem>> _maleItems;
    std::vector<Engine::Ref<SelectAvatarItem>> _femaleItems;

protected:
    void OnBeforeShow() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnDisable() override;
    void OnClickCloseButtonHandler(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args) override;

private:
    void OnDefaultAvatarLoaded(const void* sender, const WebService::Avatar::AvatarDefaultList& list);
    void OnSetDefaultAvatar(const void* sender, const bool& success);
    void OnClickUpdate(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnNameChanged(const void* sender, const Engine::Gui::ValueArgs<std::string>& args);
    void UpdateBtnState();
    bool ValidateData();
    void SetError(bool error);
    std::string NameText() const;
    std::vector<Engine::Ref<SelectAvatarItem>>& Page(int gender);

    Engine::Ref<SelectAvatarItem> _selectedAvatar;
    bool _isInit = false;
};

Engine::GameObject* BuildSelectAvatarPopup(Engine::Transform* parent);

} // namespace Com::Ombrix::View::Popup::SelectAvatar
