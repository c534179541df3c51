/*
 * Collects GUI components between frames and processes them in one update hooked to the end of the
 * late updates. That update fits root canvases first, then lets the enabled layout groups look for
 * changes and runs the queued layouts, and rebuilds dirty graphics last, so they see the final
 * rectangles. All of it works on one shared state, and the hook is added by the first canvas,
 * layout group, queued layout or dirty graphic to arrive.
 */
#include "platform/gui/Registry.h"

#include "platform/engine/FrameHooks.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Graphic.h"
#include "platform/gui/Layout.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/LayoutParts.h"
#include "platform/gui/RectTransform.h"

#include <algorithm>

namespace Engine::Gui::Detail {
namespace {

struct State {
    std::vector<Camera*> cameras;
    std::vector<Canvas*> canvases;
    std::vector<Ref<Graphic>> dirty;
    std::vector<LayoutGroup*> layoutGroups;
    std::vector<Ref<RectTransform>> queuedLayouts;
    bool hooked = false;
};

// Built on first use, so components may register whatever the order of static initialisation.
State& S() {
    static State state;
    return state;
}

template <class T> void Erase(std::vector<T*>& list, const T* item) { std::erase(list, item); }

std::size_t Depth(const Transform& t) {
    std::size_t depth = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
    return depth;
}

} // namespace

void Registry::EnsureHooked() {
    if (S().hooked) return;
    S().hooked = true;
    FrameHooks::Add(FramePhase::AfterLateUpdate, &Registry::RunCanvasUpdate);
}

void Registry::Add(Camera& camera) { S().cameras.push_back(&camera); }
void Registry::Remove(Camera& camera) { Erase(S().cameras, &camera); }
const std::vector<Camera*>& Registry::Cameras() { return S().cameras; }

void Registry::Add(Canvas& canvas) {
    EnsureHooked();
    S().canvases.push_back(&canvas);
}
void Registry::Remove(Canvas& canvas) { Erase(S().canvases, &canvas); }
const std::vector<Canvas*>& Registry::Canvases() { return S().canvases; }

Canvas* Registry::CanvasOn(const GameObject& object) {
    const auto* rect = dynamic_cast<const RectTransform*>(object.GetTransform());
    return rect ? rect->CanvasComponent() : nullptr;
}

void Registry::MarkDirty(Graphic& graphic) {
    EnsureHooked();
    S().dirty.emplace_back(&graphic);
}

void Registry::Add(LayoutGroup& group) {
    EnsureHooked();
    S().layoutGroups.push_back(&group);
}
void Registry::Remove(LayoutGroup& group) { Erase(S().layoutGroups, &group); }

// A root already waiting is not queued twice, so one round rebuilds it once.
void Registry::QueueLayout(RectTransform& root) {
    EnsureHooked();
    auto& queued = S().queuedLayouts;
    if (std::find(queued.begin(), queued.end(), Ref<RectTransform>(&root)) == queued.end()) queued.emplace_back(&root);
}

// Layouts still queued after the eighth round stay queued for the next call.
void Registry::RunQueuedLayouts() {
    // A rebuild may queue more (a fitter resizing a rect inside another layout); bounded so that
    // layouts that keep resizing each other cannot hang the frame.
    for (int round = 0; round < 8 && !S().queuedLayouts.empty(); ++round) {
        std::vector<Ref<RectTransform>> roots;
        // Taking the list out lets a rebuild queue more without disturbing the loop; those wait
        // for the next round.
        roots.swap(S().queuedLayouts);
        // Must precede the sort, whose comparison dereferences both references.
        std::erase_if(roots, [](const Ref<RectTransform>& r) { return !r; });
        std::stable_sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) { return Depth(*a) < Depth(*b); });
        for (const auto& root : roots)
            if (root) LayoutRebuilder::ForceRebuildLayoutImmediate(root.Get());
    }
}

void Registry::RunCanvasUpdate() {
    const std::vector<Canvas*> canvases = S().canvases;
    for (Canvas* canvas : canvases)
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) canvas->FitToScreen();
    {
        // The scope ends the pass before the graphics are rebuilt.
        const LayoutPass pass;
        const std::vector<LayoutGroup*> groups = S().layoutGroups;
        for (LayoutGroup* group : groups) group->CheckForChanges();
        RunQueuedLayouts();
    }
    std::vector<Ref<Graphic>> dirty;
    // A graphic marked dirty during a rebuild lands in the fresh list and waits for the next
    // update.
    dirty.swap(S().dirty);
    for (const auto& graphic : dirty)
        if (graphic) graphic->Rebuild();
}

} // namespace Engine::Gui::Detail
