#include "core/helpers/DeviceHelper.h"

#include "platform/engine/Application.h"

#include <cmath>

namespace Com::Ombrix::Helper {

namespace {
// What the screen is taken to have when it reports no density.
constexpr float DefaultDpi = 160;
constexpr double TabletDiagonalInches = 7;
} // namespace

bool DeviceHelper::IsTablet() {
    const float reported = Engine::Screen::Dpi();
    const double dpi = reported > 0 ? reported : DefaultDpi;
    const double width = Engine::Screen::Width() / dpi;
    const double height = Engine::Screen::Height() / dpi;
    return std::sqrt(width * width + height * height) >= TabletDiagonalInches;
}

} // namespace Com::Ombrix::Helper
