#pragma once

#include "platform/gui/EventHandlers.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Input.h"

#include <map>
#include <vector>

namespace Engine::Gui {

// The UI input dispatcher. Each frame, after input and before the updates, the current event
// system turns the frame's touches into pointer events on what they hit; disabling it blocks all
// touches. The release goes to the object that took the press; a click is a press and a release
// on the same object; moving past the drag threshold begins a drag on the object under the press
// that handles drags. For a finger, enters and exits of the objects it crosses arrive in the frame
// of the crossing, and the exit from the object under it after the release.
//
// An event goes to the hit object, or to the nearest ancestor with a handler for it, and to every
// enabled handler component there; enters and exits go to each object entered or left, up to the
// ancestor the old and the new object share.
class EventSystem : public Behaviour {
public:
    // The first enabled event system, or null.
    static EventSystem* Current();

    int PixelDragThreshold() const { return _pixelDragThreshold; }
    void SetPixelDragThreshold(int pixels) { _pixelDragThreshold = pixels; }

    // The graphics under a screen point that take raycasts, topmost first: root canvases by
    // sorting order, then drawing order within each.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    static RaycastResult Raycast(Vector2 screenPoint);  // the topmost, or an invalid result

    // A scroll wheel turned by `delta` over a screen point, delivered with the next frame's events.
    static void FeedScroll(Vector2 screenPoint, Vector2 delta);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr int ScrollPointerId = -1;  // the wheel's pointer, apart from the fingers

    struct Scroll {
        Vector2 position, delta;
    };
    static std::vector<Scroll>& PendingScrolls();

    static void RunFrame();
    void Process(const std::vector<Scroll>& scrolls);
    void DropPointers();
    void ProcessTouch(const Touch& touch);
    void ProcessPress(PointerEventData& data, bool pressed, bool released);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget);
    void ProcessScroll(Vector2 screenPoint, Vector2 delta);

    int _pixelDragThreshold = 10;
    std::map<int, PointerEventData> _pointers;  // by finger
    bool _processing = false;
    bool _disabledWhileProcessing = false;
};

} // namespace Engine::Gui
