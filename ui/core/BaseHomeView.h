#pragma once

#include "ui/core/BaseSceneView.h"

#include "platform/engine/Ref.h"

namespace Com::Ombrix::View {

// The home scene's root view as the scene switcher drives it: the switcher waits for Ready, turns
// the view off over the table and on again at home, and refreshes it on the way back. The lobby
// names itself Current when it wakes.
class BaseHomeView : public BaseSceneView {
public:
    static BaseHomeView* Current() { return _current.Get(); }

    // Refreshes what the home screen shows after a stay at the table.
    virtual void UpdateUI() {}

    bool Ready = false;

protected:
    static void SetCurrent(BaseHomeView* view) { _current = view; }

private:
    static inline Engine::Ref<BaseHomeView> _current;
};

} // namespace Com::Ombrix::View
