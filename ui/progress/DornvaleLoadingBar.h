#pragma once

#include "ui/progress/LoadingBar.h"

#include "platform/engine/Ref.h"

namespace Engine::Gui {
class Image;
class Text;
}

namespace Com::Ombrix::View::Progress {

// Fills an image and writes the whole percentage, cut toward zero (0.999 shows "99%").
class DornvaleLoadingBar : public LoadingBar {
public:
    // Clamped to 0 .. 1.
    void SetPercent(float percent) override;

    Engine::Ref<Engine::Gui::Image> _image;
    Engine::Ref<Engine::Gui::Text> _text;

protected:
    void Start() override;
};

// Fills a radial image.
class CircleLoadingBar : public LoadingBar {
public:
    // Clamped to 0 .. 1.
    void SetPercent(float percent) override;

    Engine::Ref<Engine::Gui::Image> ImagePercent;

protected:
    void Start() override;
};

} // namespace Com::Ombrix::View::Progress
