#pragma once

#include "ui/core/BaseView.h"

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine::Gui {
class RectTransform;
}

namespace Com::Ombrix::View {

// Stretches an indicator along a bar: the indicator's width is the bar's width times the progress,
// kept within the bar.
class ProgressBar : public BaseView {
public:
    static constexpr float EffectTime = 0.5f;
    static constexpr float EffectDelay = 0.2f;

    void Progress(float progress, bool hasEffect);
    void UpdateIndicator(float width, bool hasEffect);
    void Reset();

    Engine::Ref<Engine::Gui::RectTransform> _indicator;
    Engine::Ref<Engine::Gui::RectTransform> _bar;

protected:
    // The bar starts empty: zero wide, as tall as the bar.
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Vector2 _defaultSize;
};

} // namespace Com::Ombrix::View
