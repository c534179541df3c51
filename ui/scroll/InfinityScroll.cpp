/*
 * Builds and moves a strip of clones along one axis, horizontal winning when both are set. Init
 * hides the templates, clones them and sets isRun, without which Update does nothing. The drag
 * handlers and MoveX only record a target offset and a release speed; Update then, frame by frame,
 * adds and drops clones at the ends, eases the content toward the target, applies the inertia and
 * reports the stop. The clone list, the sibling order and the two template indexes have to change
 * together, so a running strip adds and removes clones through the append, prepend and drop
 * methods.
 */
#include "ui/scroll/InfinityScroll.h"

#include "ui/scroll/EnhancedLayoutGroup.h"

#include "core/engine/EngineHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace Com::Ombrix::View::Component::Control::Scroll {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Gui::RectTransform;

namespace {

// A build that can never reach the view's length: stop instead of looping for ever.
constexpr const char* EndlessBuild = "infinity while";

// Empty without a view or when the point cannot be mapped, so callers leave their state as it was.
// The camera of the press serves all points of a drag, which keeps them comparable.
std::optional<Vector2> ToLocal(RectTransform* view, Vector2 screenPoint, const Engine::Gui::PointerEventData& eventData) {
    if (!view) return std::nullopt;
    return Engine::Gui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, screenPoint,
                                                                                eventData.pressEventCamera.Get());
}

} // namespace

RectTransform* InfinityScroll::ViewRect() {
    if (!_viewRect) _viewRect = dynamic_cast<RectTransform*>(GetTransform());
    return _viewRect.Get();
}

void InfinityScroll::UpdateContent(RectTransform* target) {
    if (Horizontal) {
        if (auto* group = horizontalLayouth.Get()) group->UpdateRect(target);
    } else if (Vertical) {
        if (auto* group = verticalLayouth.Get()) group->UpdateRect(target);
    }
}

void InfinityScroll::Layout() { UpdateContent(nullptr); }

// An item 200 wide at scale 1.5 counts as 300, the length it takes up in the content.
float InfinityScroll::LengthOf(const RectTransform& item) const {
    return Horizontal ? item.GetRect().width * item.LocalScale().x : item.GetRect().height * item.LocalScale().y;
}

float InfinityScroll::PositionOf(const RectTransform& item) {
    RectTransform* view = ViewRect();
    if (!view) return 0;
    const Vector3 position = Helper::EngineHelper::GetPositionItemInRect(*view, item);
    return Horizontal ? position.x : position.y;
}

float InfinityScroll::ContentLength() const {
    const RectTransform* content = Content.Get();
    if (!content) return 0;
    return Horizontal ? content->GetRect().width : content->GetRect().height;
}

float InfinityScroll::ViewLength() {
    RectTransform* view = ViewRect();
    if (!view) return 0;
    return Horizontal ? view->GetRect().width : view->GetRect().height;
}

// Init only asks whether the result is positive: zero or less ends the looping build.
float InfinityScroll::GetSize(const RectTransform& clone) const {
    const auto* element = clone.GetGameObject()->GetComponent<Engine::Gui::LayoutElement>();
    if (!element) return 0;  // cannot be measured: the build stops on it
    if (Horizontal) {
        const float space = horizontalLayouth ? horizontalLayouth->Space : 0;
        return element->PreferredWidth() > 0 ? element->PreferredWidth() : element->MinWidth() + space;
    }
    if (Vertical) {
        const float space = verticalLayouth ? verticalLayouth->Space : 0;
        return element->PreferredHeight() > 0 ? element->PreferredHeight() : element->MinHeight() + space;
    }
    return 0;
}

void InfinityScroll::Init() {
    if (isInit) ClearAll();
    _speedInertia = 0;
    _starContentX = _starContentY = 0;
    isRun = false;

    RectTransform* content = Content.Get();
    horizontalLayouth = content ? content->GetGameObject()->GetComponent<EnhancedHorizontalLayoutGroup>() : nullptr;
    verticalLayouth = content ? content->GetGameObject()->GetComponent<EnhancedVerticalLayoutGroup>() : nullptr;
    // These checks come before GatherTemplates hides anything, so a throw here leaves the
    // templates active and isInit false.
    if (Horizontal && !horizontalLayouth) throw InfinityScrollError("content isn't EnhancedHorizontalLayoutGroup");
    if (Vertical && !verticalLayouth) throw InfinityScrollError("content isn't EnhancedVerticalLayoutGroup");
    if (!ParseFunction) throw InfinityScrollError("please set value EnhancedScrollRect.ParseFunction!!!");

    CurrentNextObject = 0;
    if (!content) {
        isInit = true;  // nothing to show: idle
        return;
    }
    GatherTemplates();
    if (Looping()) {
        if (rects.empty()) {
            isInit = true;
            return;
        }
        // The first clone shows template 0, so the one to put before it is the last template.
        CurrentPrevObject = static_cast<int>(rects.size()) - 1;
        try {
            // Fills the view and clones at least as many times as there are templates. With 3
            // templates of 300 (no spacing) and a view of 1000, three clones reach 900 and a
            // fourth, of template 0 again, reaches 1200; the next index is then 1 and the previous
            // one still 2.
            for (;;) {
                const float before = ContentLength();
                RectTransform* clone = AppendClone();
                Layout();
                if (!clone || GetSize(*clone) <= 0) throw InfinityScrollError(EndlessBuild);
                const bool enoughClones = _listClone.size() >= rects.size();
                if (ContentLength() >= ViewLength() && enoughClones) break;
                // A content that does not grow with its clones (no padding set, so the layout
                // never sizes it) would be filled for ever.
                if (enoughClones && ContentLength() <= before) throw InfinityScrollError(EndlessBuild);
            }
        } catch (const InfinityScrollError&) {
            // Undoes the half-built strip: its clones go, the templates become active again and
            // DisposeHandler is raised before the error reaches the caller.
            ClearAll();
            throw;
        }
    } else {
        // The finite strip is one pass over the templates; Update skips StepLoop while looping is
        // off, so no clones come or go later.
        for (std::size_t i = 0; i < rects.size(); ++i) {
            AppendClone();
            Layout();
        }
    }

    Vector3 position = content->LocalPosition();
    (Horizontal ? position.x : position.y) = 0;
    content->SetLocalPosition(position);
    content->ForceUpdateRectTransforms();
    _positionContentTo = {content->LocalPosition().x, content->LocalPosition().y};
    // Also in the finite build: an offset left from an earlier drag would make the rebuilt
    // content jump by it in the next frames.
    _positionContent = _positionContentTo;
    // The stop check in Update measures movement from here, so it must not start from a position
    // held before the build.
    _oldPositionContent = content->LocalPosition();
    isRun = true;
    isInit = true;
}

// The order of the active children becomes the template index. Clones of an earlier build were
// made inactive by ClearAll, so a repeated Init does not take them for templates even while they
// await destruction.
void InfinityScroll::GatherTemplates() {
    rects.clear();
    RectTransform* content = Content.Get();
    std::vector<RectTransform*> active;
    for (Engine::Transform* child : content->Children()) {
        auto* rect = dynamic_cast<RectTransform*>(child);
        if (rect && rect->GetGameObject()->ActiveSelf()) active.push_back(rect);
    }
    for (RectTransform* rect : active) {
        rects.emplace_back(rect);
        rect->GetGameObject()->SetActive(false);
    }
}

// Lists the content's own active children as the clones, with no templates, no ParseFunction and
// no change to isInit or isRun.
void InfinityScroll::InitWithoutInfinity() {
    _listClone.clear();
    RectTransform* content = Content.Get();
    if (!content) return;
    for (Engine::Transform* child : content->Children()) {
        auto* rect = dynamic_cast<RectTransform*>(child);
        if (rect && rect->GetGameObject()->ActiveSelf()) _listClone.emplace_back(rect);
    }
}

// Null for an index out of range, a template that is gone, or a ParseFunction result without a
// RectTransform. Neither the list nor the indexes change here; the callers do that after a
// success.
RectTransform* InfinityScroll::MakeClone(int templateIndex) {
    if (templateIndex < 0 || templateIndex >= static_cast<int>(rects.size())) return nullptr;
    RectTransform* source = rects[templateIndex].Get();
    if (!source) return nullptr;
    GameObject* object = ParseFunction(source->GetGameObject());
    auto* clone = object ? dynamic_cast<RectTransform*>(object->GetTransform()) : nullptr;
    if (!clone) return nullptr;
    // Clones of one template share a name, which tells the centring component where they came from.
    object->SetName(std::to_string(source->GetGameObject()->InstanceId()));
    clone->SetParent(source->Parent(), false);
    clone->SetLocalPosition(Vector3::Zero());
    clone->ForceUpdateRectTransforms();
    clone->SetLocalScale(source->LocalScale());
    // The template was deactivated by GatherTemplates, so a copy of it may be inactive too.
    object->SetActive(true);
    return clone;
}

RectTransform* InfinityScroll::AppendClone() {
    RectTransform* clone = MakeClone(CurrentNextObject);
    if (!clone) return nullptr;
    clone->SetAsLastSibling();
    _listClone.emplace_back(clone);
    InfinityNextOject();
    return clone;
}

void InfinityScroll::PrependClone() {
    RectTransform* clone = MakeClone(CurrentPrevObject);
    if (!clone) return;
    clone->SetAsFirstSibling();
    _listClone.insert(_listClone.begin(), clone);
    InfinityPrevOject();
}

void InfinityScroll::DropFirst() {
    if (_listClone.empty()) return;
    DestroyClone(_listClone.front().Get());
    _listClone.erase(_listClone.begin());
    // The dropped template becomes the next to prepend: with 3 templates and template 0 in front,
    // the index goes from 2 to 0.
    CurrentPrevObject = CurrentPrevObject + 1 >= static_cast<int>(rects.size()) ? 0 : CurrentPrevObject + 1;
}

void InfinityScroll::DropLast() {
    if (_listClone.empty()) return;
    DestroyClone(_listClone.back().Get());
    _listClone.pop_back();
    // The mirror of DropFirst: with template 0 at the end the next index is 1 and steps back to 0,
    // so scrolling back brings the same item again.
    CurrentNextObject = CurrentNextObject - 1 < 0 ? static_cast<int>(rects.size()) - 1 : CurrentNextObject - 1;
}

void InfinityScroll::DestroyClone(RectTransform* clone) {
    if (!clone) return;
    GameObject* object = clone->GetGameObject();
    if (DestroyFunction) {
        DestroyFunction(object);
        return;
    }
    // The engine destroys at the end of the frame: out of the row before this frame's layout.
    object->SetActive(false);
    Engine::Object::Destroy(object);
}

void InfinityScroll::InfinityNextOject() {
    const int count = static_cast<int>(rects.size());
    CurrentNextObject = CurrentNextObject + 1 >= count ? 0 : CurrentNextObject + 1;
}

void InfinityScroll::InfinityPrevOject() {
    // Counts down and wraps, so 0 becomes 2 with 3 templates. With none it gives -1, which
    // MakeClone turns down.
    const int count = static_cast<int>(rects.size());
    CurrentPrevObject = CurrentPrevObject - 1 < 0 ? count - 1 : CurrentPrevObject - 1;
}

void InfinityScroll::ClearAll() {
    isInit = isRun = false;
    for (const auto& root : rects)
        if (RectTransform* rect = root.Get()) rect->GetGameObject()->SetActive(true);
    rects.clear();
    // The list is emptied before any callback runs, so a DestroyFunction that reads ListClone
    // finds no clones half removed.
    const RectList clones = std::exchange(_listClone, {});
    for (const auto& clone : clones) {
        RectTransform* rect = clone.Get();
        if (!rect) continue;
        // Destruction waits for the end of the frame; an inactive clone is already ignored by a
        // GatherTemplates that follows at once.
        rect->GetGameObject()->SetActive(false);
        if (DestroyFunction) DestroyFunction(rect->GetGameObject());
        else Engine::Object::Destroy(rect->GetGameObject());
    }
    // Raised last, when both lists are empty and the templates are back.
    OnDisposeScroll();
}

// Moves the target, not the content: Update covers the distance over the next frames.
void InfinityScroll::MoveX(float distance) {
    _positionContentTo.x += distance;
    _pointerLocalCursorInertia.x += distance;
    OnBeginMove();
}

// Reports a stop at once and also arms the check in Update, so listeners can hear a second stop
// when the content has settled.
void InfinityScroll::EndMove() {
    isAvaliableStopScrollHandler = true;
    OnStopScroll();
}

// Needs a content; Update checks for it before calling.
void InfinityScroll::MoveContent(float distance) {
    RectTransform* content = Content.Get();
    Vector3 position = content->LocalPosition();
    (Horizontal ? position.x : position.y) += distance;
    content->SetLocalPosition(position);
    content->ForceUpdateRectTransforms();
}

// Adds at most one clone per frame and drops at most one at the other end, with a single layout
// for both. The front is tested first, and the back only when the front needs nothing.
void InfinityScroll::StepLoop() {
    if (_listClone.empty()) return;
    RectTransform* first = _listClone.front().Get();
    RectTransform* last = _listClone.back().Get();
    if (!first || !last) return;
    const float half = ViewLength() * 0.5f;
    // With a view of 1000 and items of 300, a clone is added once the first centre is nearer than
    // 800 to the view's centre, while its inner edge is still 150 outside the view. An end is
    // dropped only beyond 1400; the gap between the limits keeps a clone just added, at about 1100
    // or less, from being dropped again.
    if (std::abs(PositionOf(*first)) < half + LengthOf(*first)) {
        PrependClone();
        if (RectTransform* tail = _listClone.back().Get(); tail && std::abs(PositionOf(*tail)) > half + 3 * LengthOf(*tail))
            DropLast();
        Layout();
    } else if (std::abs(PositionOf(*last)) < half + LengthOf(*last)) {
        AppendClone();
        if (RectTransform* head = _listClone.front().Get(); head && std::abs(PositionOf(*head)) > half + 3 * LengthOf(*head))
            DropFirst();
        Layout();
    }
}

void InfinityScroll::Update() {
    if (!isRun || !isInit) return;
    RectTransform* content = Content.Get();
    if (!content) return;
    if (Looping()) StepLoop();

    if (_positionContent != _positionContentTo) {
        float& start = Horizontal ? _starContentX : _starContentY;
        float& reached = Horizontal ? _positionContent.x : _positionContent.y;
        const float to = Horizontal ? _positionContentTo.x : _positionContentTo.y;
        // Only the step since the last frame is applied, so shifts made by the layout survive. For
        // a target of 100 at 0.2, the offset reaches 20, then 36, and the content moves by 20,
        // then 16.
        reached = reached + (to - reached) * Deceleration;
        MoveContent(reached - start);
        start = reached;
    }

    // The speed decays before it is used: a release at 50 moves 45, then 40.5, and about 450 in
    // all at a rate of 0.1.
    _speedInertia -= _speedInertia * DecelerationInertia;
    MoveContent(_speedInertia);

    if (isAvaliableStopScrollHandler && Vector3::Distance(_oldPositionContent, content->LocalPosition()) <= StopRate) {
        // Cleared before the event, so a handler that arms it again is not overruled.
        isAvaliableStopScrollHandler = false;
        OnStopScroll();
    }
    _oldPositionContent = content->LocalPosition();
}

void InfinityScroll::OnBeginDrag(Engine::Gui::PointerEventData& eventData) {
    // Measured from the press, not from where the drag was recognised, so the first OnDrag
    // includes the distance already covered.
    if (const auto point = ToLocal(ViewRect(), eventData.pressPosition, eventData)) _pointerStartLocalCursor = *point;
    _positionContent = {};
    _starContentX = _starContentY = 0;
    OnBeginDrag();
}

void InfinityScroll::OnDrag(Engine::Gui::PointerEventData& eventData) {
    const auto point = ToLocal(ViewRect(), eventData.position, eventData);
    if (!point) return;
    // The whole offset since the press, not an increment, so a skipped event loses no movement.
    _positionContentTo = *point - _pointerStartLocalCursor;
    _pointerLocalCursorInertia = *point;
    OnDrag();
}

void InfinityScroll::OnEndDrag(Engine::Gui::PointerEventData& eventData) {
    const auto point = ToLocal(ViewRect(), eventData.position, eventData);
    if (!point) return;
    const float limit = std::abs(MaxInertia);
    // The speed is the distance from the last drag point to the release: 30 stays 30, 80 becomes
    // 50 with the default limit, and a finger that rested first gives about 0. The absolute value
    // keeps the clamp's bounds in order for a negative MaxInertia.
    _speedInertia = std::clamp(AxisOf(*point - _pointerLocalCursorInertia), -limit, limit);
    isAvaliableStopScrollHandler = true;
    OnEndDrag();
}

} // namespace Com::Ombrix::View::Component::Control::Scroll
