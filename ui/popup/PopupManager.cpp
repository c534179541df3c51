#include "ui/popup/PopupManager.h"

#include "ui/popup/NoConnectionPopupType.h"

#include "core/utils/Translate.h"
#include "platform/base/Table.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <algorithm>

namespace Com::Ombrix::View {

namespace {
Engine::Ref<PopupManager> instance;
} // namespace

PopupManager* PopupManager::Instance() { return instance.Get(); }

void PopupManager::Awake() {
    if (instance) {
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    instance = this;
    Engine::Object::DontDestroyOnLoad(GetGameObject());
}

void PopupManager::ShowPopup(PopupName popupName, std::any data) { BaseShowPopup(popupName, std::move(data)); }

void PopupManager::BaseShowPopup(PopupName popupName, std::any data) {
    if (IsActive(popupName)) return;
    _activePopups.push_back(popupName);
    _data.emplace_back(popupName, std::move(data));
}

void PopupManager::HidePopup(PopupName popupName) {
    if (!IsActive(popupName)) return;
    std::erase(_activePopups, popupName);
    std::erase_if(_data, [popupName](const auto& entry) { return entry.first == popupName; });
}

bool PopupManager::IsActive(PopupName popupName) const {
    return std::find(_activePopups.begin(), _activePopups.end(), popupName) != _activePopups.end();
}

const std::any* PopupManager::Data(PopupName popupName) const {
    const auto found =
        std::find_if(_data.begin(), _data.end(), [popupName](const auto& entry) { return entry.first == popupName; });
    return found == _data.end() ? nullptr : &found->second;
}

void PopupManager::ShowMessage(const std::string& title, const std::string& content) {
    ShowPopup(PopupName::Message, Base::Table{{"title", title}, {"content", content}});
}

void PopupManager::ShowLocalizedMessage(const std::string& titleKey, const std::string& contentKey) {
    ShowMessage(Utils::Detail::Translate(titleKey), Utils::Detail::Translate(contentKey));
}

void PopupManager::ShowLocalizedErrorMessage(const std::string& contentKey) {
    ShowLocalizedMessage("MESSAGE_POPUP_ERROR_TITLE", contentKey);
}

void PopupManager::ShowDisconnectPopup() {
    if (!IsActive(PopupName::NoConnection)) ShowPopup(PopupName::NoConnection);
}

void PopupManager::ShowMaintenancePopup() {
    if (!IsActive(PopupName::NoConnection))
        ShowPopup(PopupName::NoConnection,
                  Base::Table{{"Type", NoConnectionPopupType::Maintence}, {"canClose", false}});
}

} // namespace Com::Ombrix::View
