/*
 * Turns touches and queued scrolls into handler calls, once per frame from a hook that runs the
 * first enabled event system. Each touch is raycast through the root canvases, then passes through
 * press or release handling and, unless it was released, hover and drag handling. A finger's
 * PointerEventData lives in _pointers from its first touch to its release and carries the
 * gesture's state between frames. Handlers may destroy objects, move them or disable the event
 * system, so targets are held as Refs and dropping the pointers waits until the frame's processing
 * has ended.
 */
#include "platform/gui/EventSystem.h"

#include "platform/engine/Debug.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/World.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Graphic.h"
#include "platform/gui/RectMask2D.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Registry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine::Gui {
namespace {

// Shared by all event systems; the front entry is the current one, and the others wait behind it.
struct State {
    std::vector<EventSystem*> systems;  // enabled, in the order they were enabled
    bool hooked = false;
};

State& S() {
    static State state;
    return state;
}

// A handler takes events while it lives and, for a behaviour, is active and enabled.
template <class Handler> bool IsLive(const Handler* handler) {
    // Casting a null pointer gives null, so a handler that has been destroyed falls through to the
    // null test below.
    const auto* behaviour = dynamic_cast<const Behaviour*>(handler);
    return handler && (!behaviour || behaviour->IsActiveAndEnabled());
}

template <class Handler> bool HasHandler(const GameObject& object) {
    const auto handlers = object.GetComponents<Handler>();
    return std::any_of(handlers.begin(), handlers.end(), IsLive<Handler>);
}

// Every live handler on the object gets the event; one that destroys another still lets the rest run.
template <class Handler> bool Execute(GameObject* target, PointerEventData& data, void (Handler::*method)(PointerEventData&)) {
    if (!target) return false;
    // Refs are taken before the first call because a handler may destroy its siblings; each is
    // then checked again just before its turn, so one disabled meanwhile is skipped.
    std::vector<Ref<Handler>> handlers;
    for (Handler* h : target->GetComponents<Handler>()) handlers.emplace_back(h);
    bool handled = false;
    for (const auto& ref : handlers) {
        Handler* h = ref.Get();
        if (!IsLive(h)) continue;
        handled = true;
        // The engine's rule for every hook: whatever a handler throws is logged and stops only it.
        Engine::Detail::World::Guarded([&] { (h->*method)(data); });
    }
    return handled;
}

// The search starts at the object itself. Handlers that are disabled do not count, so an object
// whose handlers are all disabled lets the event pass to an ancestor.
template <class Handler> GameObject* GetEventHandler(GameObject* root) {
    for (const Transform* t = root ? root->GetTransform() : nullptr; t; t = t->Parent())
        if (HasHandler<Handler>(*t->GetGameObject())) return t->GetGameObject();
    return nullptr;
}

template <class Handler>
GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data, void (Handler::*method)(PointerEventData&)) {
    GameObject* target = GetEventHandler<Handler>(root);
    Execute(target, data, method);
    return target;
}

// Climbing from `a` outwards makes the first match the innermost shared ancestor. If either object
// is null, or they stand in separate trees, the result is null.
const GameObject* FindCommonRoot(const GameObject* a, const GameObject* b) {
    for (const Transform* ta = a ? a->GetTransform() : nullptr; ta; ta = ta->Parent())
        for (const Transform* tb = b ? b->GetTransform() : nullptr; tb; tb = tb->Parent())
            if (ta == tb) return ta->GetGameObject();
    return nullptr;
}

// The object and its ancestors below `root`, innermost first.
std::vector<Ref<GameObject>> ChainBelow(GameObject* object, const GameObject* root) {
    // With a null root the climb goes to the top of the hierarchy, so the whole chain is returned.
    std::vector<Ref<GameObject>> chain;
    for (const Transform* t = object ? object->GetTransform() : nullptr; t && t->GetGameObject() != root; t = t->Parent())
        chain.emplace_back(t->GetGameObject());
    return chain;
}

// Raycasting: each root canvas's tree is walked in drawing order with the pointer's ray carried
// into each node's local space, where the rectangle lies in the z = 0 plane.
struct Ray {
    Vector3 origin, direction;
};

// The two sort keys of a hit: the sorting order in force at its node, then its place in the walk.
struct Hit {
    RaycastResult result;
    int sortingOrder;
    std::size_t drawOrder;
};

Vector3 Divide(Vector3 v, Vector3 s) { return {v.x / s.x, v.y / s.y, v.z / s.z}; }

// One walker serves all root canvases of a raycast, so its draw order keeps counting from one
// canvas to the next and settles ties between canvases of equal sorting order.
class RaycastWalk {
public:
    RaycastWalk(Vector2 screenPoint, std::vector<Hit>& hits) : _screenPoint(screenPoint), _hits(hits) {}

    void Walk(const Canvas& canvas) {
        _camera = canvas.EventCamera();
        const Vector3 screen(_screenPoint);
        const Vector3 origin = _camera ? _camera->ScreenToWorldPoint(screen) : screen;
        const Vector3 direction = _camera ? _camera->Forward() : Vector3{0, 0, 1};
        const Transform& t = *canvas.GetTransform();
        const Vector3 local = t.InverseTransformPoint(origin);
        // The direction is the difference of two transformed points, which cancels the translation
        // and leaves rotation and scale.
        Node(t, {local, t.InverseTransformPoint(origin + direction) - local}, canvas.SortingOrder());
    }

private:
    void Node(const Transform& t, const Ray& ray, int sortingOrder) {
        // Returning here prunes the whole subtree, not just this node.
        if (!t.GetGameObject()->ActiveInHierarchy()) return;
        if (const auto* rect = dynamic_cast<const RectTransform*>(&t)) {
            if (const Canvas* canvas = rect->CanvasComponent()) {
                if (!canvas->Enabled()) return;  // a disabled nested canvas draws nothing
                // The parameter is a copy, so the override reaches this canvas's descendants but
                // not its siblings.
                if (canvas->OverrideSorting()) sortingOrder = canvas->SortingOrder();
            }
            // A node is tested before its children, which gives the children higher draw orders
            // and puts them on top.
            if (!rect->Graphics().empty()) TestGraphics(*rect, ray, sortingOrder);
        }
        for (const Transform* child : t.Children()) {
            const Vector3 scale = child->LocalScale();
            if (scale.x == 0 || scale.y == 0 || scale.z == 0) continue;  // flattened: nothing to hit
            // Undoes the child's transform in reverse: position first, then rotation, then scale.
            // The position does not affect the direction. The direction is not normalised again,
            // which is harmless because the plane test divides by its z.
            Ray local{ray.origin - child->LocalPosition(), ray.direction};
            // Most elements are neither turned nor scaled.
            const Quaternion rotation = child->LocalRotation();
            if (rotation.x != 0 || rotation.y != 0 || rotation.z != 0) {
                const Quaternion inverse = rotation.Inverse();
                local = {inverse * local.origin, inverse * local.direction};
            }
            if (scale.x != 1 || scale.y != 1 || scale.z != 1)
                local = {Divide(local.origin, scale), Divide(local.direction, scale)};
            Node(*child, local, sortingOrder);
        }
    }

    void TestGraphics(const RectTransform& rect, const Ray& ray, int sortingOrder) {
        // A ray parallel to the rectangle's plane has no single crossing point, and the division
        // below would blow up.
        if (std::abs(ray.direction.z) < 1e-9f) return;
        // Solves for z = 0. With origin z -10 and direction z 2 the distance is 5, and the point
        // is the origin plus five directions.
        const float distance = -ray.origin.z / ray.direction.z;
        const Vector2 point{ray.origin.x + ray.direction.x * distance, ray.origin.y + ray.direction.y * distance};
        if (!rect.GetRect().Contains(point)) return;
        const auto& graphics = rect.Graphics();
        // One graphic that accepts raycasts is enough, and the object still yields a single hit
        // however many it has.
        if (std::none_of(graphics.begin(), graphics.end(), [](const Graphic* g) { return g->RaycastTarget(); })) return;
        GameObject* object = rect.GetGameObject();
        if (!CanvasGroup::GroupsBlockRaycasts(*object)) return;
        // A row scrolled out of its viewport is not there to touch.
        if (const auto clip = RectMask2D::ClipOf(*object, _camera); clip && !clip->Contains(_screenPoint)) return;
        _hits.push_back({{object, _screenPoint, _camera}, sortingOrder, _drawOrder});
        ++_drawOrder;
    }

    Vector2 _screenPoint;
    std::vector<Hit>& _hits;
    Camera* _camera = nullptr;
    std::size_t _drawOrder = 0;
};

// Root canvases in drawing order: by sorting order, then hierarchy order.
bool DrawnBefore(const Canvas* a, const Canvas* b) {
    if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
    // Sibling indexes are collected from the leaf up and reversed, so the vectors compare from the
    // top of the hierarchy down. {0, 2} comes before {1}, and an ancestor {0} before its
    // descendant {0, 2}.
    auto path = [](const Transform* t) {
        std::vector<std::size_t> indexes;
        for (; t; t = t->Parent()) indexes.push_back(t->GetSiblingIndex());
        std::reverse(indexes.begin(), indexes.end());
        return indexes;
    };
    return path(a->GetTransform()) < path(b->GetTransform());
}

} // namespace

EventSystem* EventSystem::Current() { return S().systems.empty() ? nullptr : S().systems.front(); }

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    // Nested canvases are left out here because the walk reaches them through their root.
    std::vector<const Canvas*> roots;
    for (const Canvas* canvas : Detail::Registry::Canvases())
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) roots.push_back(canvas);
    std::sort(roots.begin(), roots.end(), DrawnBefore);
    std::vector<Hit> hits;
    RaycastWalk walk(screenPoint, hits);
    for (const Canvas* canvas : roots) walk.Walk(*canvas);
    // Reverses drawing order so the topmost comes first. Hits with sorting orders 0, 0, 5 and draw
    // orders 0, 1, 2 come out as 2, 1, 0.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.drawOrder > b.drawOrder;
    });
    std::vector<RaycastResult> results;
    results.reserve(hits.size());
    for (auto& hit : hits) results.push_back(std::move(hit.result));
    return results;
}

RaycastResult EventSystem::Raycast(Vector2 screenPoint) {
    auto results = RaycastAll(screenPoint);
    return results.empty() ? RaycastResult{} : results.front();
}

std::vector<EventSystem::Scroll>& EventSystem::PendingScrolls() {
    static std::vector<Scroll> scrolls;
    return scrolls;
}

void EventSystem::FeedScroll(Vector2 screenPoint, Vector2 delta) { PendingScrolls().push_back({screenPoint, delta}); }

void EventSystem::OnEnable() {
    // The hook is added once for all event systems and stays; RunFrame looks up the current one
    // each time it runs.
    if (!S().hooked) {
        S().hooked = true;
        FrameHooks::Add(FramePhase::BeforeUpdate, &EventSystem::RunFrame);
    }
    // An event system that is disabled and enabled again goes to the back, behind those that
    // stayed enabled.
    S().systems.push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(S().systems, this);
    // A handler may disable the dispatcher while it works on a pointer: the gestures end after it.
    if (_processing) _disabledWhileProcessing = true;
    else DropPointers();
}

void EventSystem::DropPointers() {
    // The gestures under way end without a release: nothing stays entered.
    auto pointers = std::move(_pointers);
    // The map is emptied before any exit handler runs, so handlers cannot disturb the loop. A
    // moved-from map has unspecified contents, hence the explicit clear.
    _pointers.clear();
    for (auto& [id, data] : pointers) HandlePointerExitAndEnter(data, nullptr);
}

void EventSystem::RunFrame() {
    // Scrolls fed while the events run are the next frame's.
    const auto scrolls = std::exchange(PendingScrolls(), {});
    // The queue has been emptied by now even if no event system is enabled, so such scrolls are
    // dropped instead of arriving late.
    if (EventSystem* current = Current()) current->Process(scrolls);
}

void EventSystem::Process(const std::vector<Scroll>& scrolls) {
    _processing = true;
    // Once a handler disables this event system, the frame's remaining touches and scrolls are
    // skipped.
    for (int i = 0; i < Input::TouchCount() && !_disabledWhileProcessing; ++i) ProcessTouch(Input::GetTouch(i));
    for (std::size_t i = 0; i < scrolls.size() && !_disabledWhileProcessing; ++i)
        ProcessScroll(scrolls[i].position, scrolls[i].delta);
    _processing = false;
    // The flag is reset as it is read, so the event system starts clean when enabled again.
    if (std::exchange(_disabledWhileProcessing, false)) DropPointers();
}

void EventSystem::ProcessTouch(const Touch& touch) {
    const bool pressed = touch.phase == TouchPhase::Began;
    const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    if (const auto stale = _pointers.find(touch.fingerId); pressed && stale != _pointers.end()) {
        // A new press of a finger whose release never came: the old gesture leaves what it entered.
        PointerEventData old = std::move(stale->second);
        _pointers.erase(stale);
        HandlePointerExitAndEnter(old, nullptr);
    }
    // A finger first seen without a press also gets an entry. It can enter objects, but with no
    // drag target it drags nothing.
    auto [it, fresh] = _pointers.try_emplace(touch.fingerId);
    PointerEventData& data = it->second;
    data.pointerId = touch.fingerId;
    // Must be computed before the position is overwritten: moving from x 100 to 112 gives a delta
    // of 12. A fresh entry has no earlier position, so its delta is zero.
    data.delta = fresh ? Vector2{} : touch.position - data.position;
    data.position = touch.position;
    data.scrollDelta = {};
    data.pointerCurrentRaycast = Raycast(touch.position);
    ProcessPress(data, pressed, released);
    if (released) {
        // `data` refers into this entry and is dead after the erase, so nothing may follow but the
        // return.
        _pointers.erase(touch.fingerId);
        return;
    }
    // Process is about to drop the pointers, so entering objects now would only cause more exits.
    if (_disabledWhileProcessing) return;
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
    ProcessDrag(data);
}

void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released) {
    // A handler may destroy what the pointer is over; read it afresh at each step.
    const Ref<GameObject> current = data.pointerCurrentRaycast.gameObject;
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = {};
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        data.pressEventCamera = data.pointerCurrentRaycast.eventCamera;
        // Enter events go out before the press, so a handler sees the pointer enter before it goes
        // down.
        HandlePointerExitAndEnter(data, current.Get());
        GameObject* press = ExecuteHierarchy<IPointerDownHandler>(current.Get(), data, &IPointerDownHandler::OnPointerDown);
        // With no handler for the press itself, the nearest click handler takes it, which lets an
        // object that handles only clicks be clicked.
        if (!press) press = GetEventHandler<IPointerClickHandler>(current.Get());
        data.clickCount = 1;
        data.pointerPress = press;
        data.rawPointerPress = current;
        // The drag target is chosen at the press and kept for the gesture, wherever the finger
        // goes next.
        data.pointerDrag = GetEventHandler<IDragHandler>(current.Get());
        Execute<IInitializePotentialDragHandler>(data.pointerDrag.Get(), data,
                                                 &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
    if (released) {
        Execute<IPointerUpHandler>(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
        // Looked up from what is under the finger now. Pressing one child of a button and
        // releasing on another finds the same button, so it is clicked.
        GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(current.Get());
        // The null test matters because two missing handlers would otherwise compare equal.
        if (data.pointerPress && data.pointerPress.Get() == clickHandler && data.eligibleForClick)
            Execute<IPointerClickHandler>(clickHandler, data, &IPointerClickHandler::OnPointerClick);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
        // The end of the drag comes after the release and any click, and its handler still sees
        // `dragging` set.
        if (data.dragging) Execute<IEndDragHandler>(data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
        data.dragging = false;
        data.pointerDrag = nullptr;
        // A finger lifted is over nothing any more.
        HandlePointerExitAndEnter(data, nullptr);
    }
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    if (!data.IsPointerMoving() || !data.pointerDrag) return;
    const float threshold = static_cast<float>(_pixelDragThreshold);
    // Measured from the press, so slow movement adds up over frames. Squares avoid a root: at
    // threshold 10, a move of (6, 8) gives 100 >= 100 and starts the drag.
    const bool pastThreshold = (data.pressPosition - data.position).SqrMagnitude() >= threshold * threshold;
    if (!data.dragging && (!data.useDragThreshold || pastThreshold)) {
        Execute<IBeginDragHandler>(data.pointerDrag.Get(), data, &IBeginDragHandler::OnBeginDrag);
        // Set after the begin handlers have run; the first drag event then follows in the same
        // frame.
        data.dragging = true;
    }
    if (!data.dragging) return;
    // A drag ends the press of another object: it will not be clicked.
    if (data.pointerPress.Get() != data.pointerDrag.Get()) {
        Execute<IPointerUpHandler>(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    Execute<IDragHandler>(data.pointerDrag.Get(), data, &IDragHandler::OnDrag);
}

void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget) {
    // With no new target, or when the last entered object is gone and its parents can no longer be
    // climbed, the recorded list says who is owed an exit.
    if (!newEnterTarget || !data.pointerEnter) {
        const auto hovered = std::exchange(data.hovered, {});
        for (const auto& object : hovered) Execute<IPointerExitHandler>(object.Get(), data, &IPointerExitHandler::OnPointerExit);
        if (!newEnterTarget) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.Get() == newEnterTarget) return;
    // Both chains are taken before any handler runs, since handlers may change the hierarchy.
    const GameObject* commonRoot = FindCommonRoot(data.pointerEnter.Get(), newEnterTarget);
    const auto left = ChainBelow(data.pointerEnter.Get(), commonRoot);
    const auto entered = ChainBelow(newEnterTarget, commonRoot);
    for (const auto& object : left) {
        Execute<IPointerExitHandler>(object.Get(), data, &IPointerExitHandler::OnPointerExit);
        std::erase(data.hovered, object);
    }
    data.pointerEnter = newEnterTarget;
    data.enterEventCamera = data.pointerCurrentRaycast.eventCamera;
    for (const auto& object : entered) {
        Execute<IPointerEnterHandler>(object.Get(), data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.push_back(object);
    }
}

void EventSystem::ProcessScroll(Vector2 screenPoint, Vector2 delta) {
    // A throwaway pointer is used for each scroll, so the wheel leaves no hover, press or drag
    // state behind. Over empty space there is no target and nothing is sent.
    PointerEventData data;
    data.pointerId = ScrollPointerId;
    data.position = data.pressPosition = screenPoint;
    data.scrollDelta = delta;
    data.pointerCurrentRaycast = Raycast(screenPoint);
    ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.gameObject.Get(), data, &IScrollHandler::OnScroll);
}

} // namespace Engine::Gui
