#pragma once

#include "ui/core/BaseSceneView.h"

namespace Com::Ombrix::View {

// The generic lobby root view: Ready from its initialisation until it is destroyed.
class Intro : public BaseSceneView {
public:
    bool Ready = false;

protected:
    void OnDestroy() override {
        BaseSceneView::OnDestroy();
        Ready = false;
    }
};

} // namespace Com::Ombrix::View
