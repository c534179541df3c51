#pragma once

namespace Engine::Gui {
class RectTransform;
}

namespace Com::Ombrix::View::Component {

// The pixels a downloaded picture needs to look sharp in a rectangle: the rectangle's size in canvas
// units times its canvas's scale factor, rounded up, and no larger than the screen. The loader
// scales larger pictures down to it.
struct PictureSize {
    int width = 0;
    int height = 0;

    // 0 × 0 without a rectangle.
    static PictureSize Of(const Engine::Gui::RectTransform* rect);
};

} // namespace Com::Ombrix::View::Component
