#pragma once

#include "ui/core/BaseView.h"

namespace Com::Ombrix::View {

// The base of the two scene root views: the lobby and the table screen. A scene root initialises
// and adds its events itself, when its scene starts.
class BaseSceneView : public BaseView {
protected:
    void Start() override {
        Init();
        AddEvent();
    }
    void OnDestroy() override {
        BaseView::OnDestroy();
        RemoveEvent();
    }
};

// Marks the scene "Empty"; the scene switcher waits on the engine's report of that scene, not on this.
class EmptyScene : public Engine::Behaviour {};

} // namespace Com::Ombrix::View
