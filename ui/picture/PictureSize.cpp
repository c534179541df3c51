/*
 * Turns a UI rectangle into the pixel size at which its picture is requested, each side limited by
 * the matching side of the screen.
 */
#include "ui/picture/PictureSize.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Com::Ombrix::View::Component {

namespace {

int Pixels(float units, float scale, int screen) {
    // 50.5 units at scale 1.5 make 75.75, so 76 pixels. A negative side counts as 0, and a screen
    // side of 0 or less sets no limit.
    const int pixels = static_cast<int>(std::ceil(std::max(units, 0.0f) * scale));
    return screen > 0 ? std::min(pixels, screen) : pixels;
}

} // namespace

PictureSize PictureSize::Of(const Engine::Gui::RectTransform* rect) {
    if (!rect) return {};
    const auto* canvas = rect->GetComponentInParent<Engine::Gui::Canvas>(true);
    const float scale = canvas ? canvas->RootCanvas()->ScaleFactor() : 1.0f;
    const Engine::Vector2 size = rect->GetRect().Size();
    return {Pixels(size.x, scale, Engine::Screen::Width()), Pixels(size.y, scale, Engine::Screen::Height())};
}

} // namespace Com::Ombrix::View::Component
