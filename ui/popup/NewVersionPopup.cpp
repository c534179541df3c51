/*
 * Offers an update: one button opens the address held by the version module, the other hides the
 * popup through the popup manager, and the data passed at opening can take that second choice
 * away.
 */
#include "ui/popup/NewVersionPopup.h"

#include "ui/popup/PopupManager.h"

#include "core/global/GlobalManager.h"
#include "platform/base/Table.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "webservice/core/WSManager.h"
#include "webservice/version/VersionManager.h"

namespace Com::Ombrix::View {

void NewVersionPopup::OnShow() {
    BasePopup::OnShow();
    // The pointer form of any_cast gives null instead of throwing when the popup was opened
    // without data or with another type; both choices are then left as they were.
    const auto* data = std::any_cast<Base::Table>(&Data());
    if (!data || !data->GetBool("isDroppedVersion")) return;
    _laterButton->GetGameObject()->SetActive(false);
    IsSupportBackButton = false;
}

void NewVersionPopup::OnAddEvent() {
    _updateButton->ClickHandler.Add(this, &NewVersionPopup::OnClickUpdate);
    _laterButton->ClickHandler.Add(this, &NewVersionPopup::OnClickLater);
}

void NewVersionPopup::OnRemoveEvent() {
    // Unlike on adding, each button is tested first, so an empty reference is skipped.
    if (_updateButton) _updateButton->ClickHandler.Remove(this, &NewVersionPopup::OnClickUpdate);
    if (_laterButton) _laterButton->ClickHandler.Remove(this, &NewVersionPopup::OnClickLater);
}

void NewVersionPopup::OnClickUpdate(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    const auto version = Core::GlobalManager::wsManager()->GetModule<WebService::Version::VersionManager>();
    // Nothing here hides the popup, so this click alone does not dismiss it.
    Engine::Application::OpenURL(version->Info().Url);
}

void NewVersionPopup::OnClickLater(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    PopupManager::Instance()->HidePopup(this, false, true);
}

} // namespace Com::Ombrix::View
