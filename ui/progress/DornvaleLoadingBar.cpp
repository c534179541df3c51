/*
 * Draws a loading fraction on an image, one of the two bars also as text, and hands the clamped
 * value to the base so that Percent() agrees with what is drawn.
 */
#include "ui/progress/DornvaleLoadingBar.h"

#include "platform/gui/Image.h"
#include "platform/gui/text/Text.h"

#include <fmt/format.h>

#include <algorithm>

namespace Com::Ombrix::View::Progress {

void DornvaleLoadingBar::SetPercent(float percent) {
    percent = std::clamp(percent, 0.0f, 1.0f);
    if (_image) _image->SetFillAmount(percent);
    if (_text) _text->SetText(fmt::format("{0}{1}", static_cast<int>(percent * 100), "%"));
    LoadingBar::SetPercent(percent);
}

// A percentage set before Start runs is lost, as the bar goes back to zero here.
void DornvaleLoadingBar::Start() { SetPercent(0); }

void CircleLoadingBar::SetPercent(float percent) {
    percent = std::clamp(percent, 0.0f, 1.0f);
    if (ImagePercent) ImagePercent->SetFillAmount(percent);
    LoadingBar::SetPercent(percent);
}

void CircleLoadingBar::Start() { SetPercent(0); }

} // namespace Com::Ombrix::View::Progress
