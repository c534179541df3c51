#pragma once

#include "core/port/PopupName.h"
#include "core/port/Port.h"

#include <any>
#include <string>

namespace Com::Ombrix::Core {

// The popups the REST client and the real-time modules open and close: the popup manager of the UI
// layer answers them.
class IPopupPort {
public:
    virtual void ShowPopup(View::PopupName popupName, std::any data = {}) = 0;
    // Opens once the screen is free of other popups.
    virtual void AddPopupToShow(View::PopupName name, std::any data = {}) = 0;
    virtual void ShowMessage(const std::string& title, const std::string& content) = 0;
    virtual void ShowLocalizedErrorMessage(const std::string& contentKey) = 0;
    virtual void HideAll() = 0;
    virtual void HideAllLoading() = 0;

protected:
    ~IPopupPort() = default;
};

using PopupPort = Port<IPopupPort>;

} // namespace Com::Ombrix::Core
