#pragma once

#include "ui/core/BaseSceneView.h"

#include "platform/engine/Ref.h"

namespace Com::Ombrix::View {

// The table scene's root view: the live table screen while the table scene is loaded. Ready is
// set by the table controller once its seats are bound; the scene switcher waits for it.
class BaseInGame : public BaseSceneView {
public:
    static BaseInGame* Instance() { return _instance.Get(); }

    bool Ready = false;

protected:
    void Awake() override {
        _instance = this;
        Ready = false;
    }
    void OnDestroy() override {
        BaseSceneView::OnDestroy();
        if (_instance.Get() == this) _instance = nullptr;
        Ready = false;
    }

private:
    static inline Engine::Ref<BaseInGame> _instance;
};

} // namespace Com::Ombrix::View
