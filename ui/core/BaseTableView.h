#pragma once

#include "ui/core/BaseSceneView.h"

#include "platform/engine/Ref.h"

namespace Com::Ombrix::View {

// The table scene's root view as the scene switcher reads it: the switcher keeps the server's
// messages waiting until the table reports Ready. The table names itself Current when it wakes.
class BaseTableView : public BaseSceneView {
public:
    static BaseTableView* Current() { return _current.Get(); }

    bool Ready = false;

protected:
    static void SetCurrent(BaseTableView* view) { _current = view; }

private:
    static inline Engine::Ref<BaseTableView> _current;
};

} // namespace Com::Ombrix::View
