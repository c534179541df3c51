#pragma once

#include "ui/popup/PopupName.h"

#include "platform/engine/Behaviour.h"

#include <any>
#include <string>
#include <utility>
#include <vector>

namespace Com::Ombrix::View {

// The popup stack, on a popup canvas: the one way popups open and close. The first manager created
// is the one Instance and survives scene loads; a later one destroys its own object. It keeps the
// names of the open popups in opening order (the last is on top) with the data each was opened with.
class PopupManager : public Engine::Behaviour {
public:
    // Null while no popup manager exists.
    static PopupManager* Instance();

    const std::vector<PopupName>& activePopups() const { return _activePopups; }

    void ShowPopup(PopupName popupName, std::any data = {});
    // Nothing when the popup is open already.
    void BaseShowPopup(PopupName popupName, std::any data = {});
    // Nothing when the popup is not open.
    void HidePopup(PopupName popupName);

    bool IsActive(PopupName popupName) const;
    bool HasAnyActivePopup() const { return !_activePopups.empty(); }
    // What the open popup was shown with; null while it is closed.
    const std::any* Data(PopupName popupName) const;

    // The message popup with {"title", "content"}: as given, translated, or the error title with a
    // translated content.
    void ShowMessage(const std::string& title, const std::string& content);
    void ShowLocalizedMessage(const std::string& titleKey, const std::string& contentKey);
    void ShowLocalizedErrorMessage(const std::string& contentKey);
    // The no-connection popup, unless it is open: without data, or saying the service is under
    // maintenance, without a way to close it.
    void ShowDisconnectPopup();
    void ShowMaintenancePopup();

protected:
    void Awake() override;

private:
    std::vector<PopupName> _activePopups;
    std::vector<std::pair<PopupName, std::any>> _data;
};

} // namespace Com::Ombrix::View
