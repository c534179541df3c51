#pragma once

#include "ui/core/BaseView.h"

namespace Com::Ombrix::View::Progress {

// The base of the loading bars: the boot loader drives whichever bar its scene holds through
// Percent, a fraction from 0 to 1. The base only keeps the value; a bar that draws overrides both.
class LoadingBar : public BaseView {
public:
    virtual float Percent() const { return _percent; }
    virtual void SetPercent(float percent) { _percent = percent; }

private:
    float _percent = 0;
};

} // namespace Com::Ombrix::View::Progress
