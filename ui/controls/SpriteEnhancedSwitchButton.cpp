/*
 * Adds a colour tween for the optional icon to the base's slide and tint, over the same SlideTime
 * so they keep pace.
 */
#include "ui/controls/SpriteEnhancedSwitchButton.h"

#include "ui/core/TweenView.h"

#include "platform/gui/Image.h"

namespace Com::Ombrix::Dornvale::View::Common {

void SpriteEnhancedSwitchButton::ShowValue(bool value) {
    SwitchButtonBase::ShowValue(value);
    if (_icon) Com::Ombrix::View::TweenView::ColorTo(_icon.Get(), value ? OnColor : OffColor, SlideTime)->Start();
}

} // namespace Com::Ombrix::Dornvale::View::Common
