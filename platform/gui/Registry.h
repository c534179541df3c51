#pragma once

#include <vector>

namespace Engine {
class GameObject;
}

namespace Engine::Gui {
class Camera;
class Canvas;
class Graphic;
class LayoutGroup;
class RectTransform;
}

namespace Engine::Gui::Detail {

// What the GUI layer keeps track of between frames, and the canvas update it runs after the late
// updates of every frame: root canvases fitted to the screen, layouts rebuilt, dirty graphics
// rebuilt. Components enter it from their hooks and leave it before they die.
class Registry {
public:
    static void Add(Camera& camera);
    static void Remove(Camera& camera);
    static const std::vector<Camera*>& Cameras();

    static void Add(Canvas& canvas);  // enabled or not, from Awake to OnDestroy
    static void Remove(Canvas& canvas);
    static const std::vector<Canvas*>& Canvases();
    static Canvas* CanvasOn(const GameObject& object);
    static void MarkDirty(Graphic& graphic);

    static void Add(LayoutGroup& group);  // while enabled
    static void Remove(LayoutGroup& group);
    static void QueueLayout(RectTransform& root);
    // Runs the queued layouts, shallowest root first, until none is left.
    static void RunQueuedLayouts();

    static void RunCanvasUpdate();

private:
    static void EnsureHooked();
};

} // namespace Engine::Gui::Detail
