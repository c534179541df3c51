#pragma once

#include "ui/popup/BasePopup.h"

namespace Com::Ombrix::View {

// The home screen's own sliding popup; what it holds is scene data.
class DornvaleHomePopup : public BasePopup {
public:
    PopupName Name() const override { return PopupName::Home; }
    POPUP_ANIM_TYPE AnimType() const override { return POPUP_ANIM_TYPE::SLIDE; }
};

} // namespace Com::Ombrix::View
