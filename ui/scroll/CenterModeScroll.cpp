/*
 * Keeps one clone of a carousel centred, driven by the carousel's events and by direct calls. A
 * stop event or a caller chooses the clone and stores it in centerItem; isRun then lets Update
 * move the content a little each frame until the remaining offset is small. A new move or drag
 * clears isRun. Forced requests place the content in one step instead. Init has to succeed first:
 * until then there is no carousel, so the lookups find nothing and the centring calls do nothing.
 */
#include "ui/scroll/CenterModeScroll.h"

#include "core/engine/EngineHelper.h"
#include "platform/engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Com::Ombrix::View::Component::Control {

using Engine::Vector2;
using Engine::Vector3;
using Engine::Gui::RectTransform;

namespace {

// Between the world pivots, on the two screen axes.
float ScreenDistance(const RectTransform& a, const RectTransform& b) {
    const Vector3 d = a.Position() - b.Position();
    return Vector2{d.x, d.y}.Magnitude();
}

} // namespace

// isInit is set only once a carousel is found, so a call that came too early can be repeated.
void CenterModeScroll::Init() {
    if (isInit) return;
    IScrollRect* carousel = GetGameObject()->GetComponent<IScrollRect>();
    if (!carousel) return;
    scrollRect = carousel;
    Subscribe(*carousel);
    isInit = true;
}

void CenterModeScroll::Subscribe(IScrollRect& carousel) {
    // Removed first, so a second subscription can never double a handler.
    Unsubscribe(carousel);
    // The start of a move, the start of a drag and disposal all just end the glide, so it does not
    // pull the content against the user. The stop event is the one that starts it again.
    carousel.BeginMoveHandler.Add(this, &CenterModeScroll::OnStopGlide);
    carousel.BeginDragHandler.Add(this, &CenterModeScroll::OnStopGlide);
    carousel.DragHandler.Add(this, &CenterModeScroll::OnCarouselDrag);
    carousel.StopScrollHandler.Add(this, &CenterModeScroll::OnCarouselStop);
    carousel.DisposeHandler.Add(this, &CenterModeScroll::OnStopGlide);
}

void CenterModeScroll::Unsubscribe(IScrollRect& carousel) {
    carousel.BeginMoveHandler.Remove(this, &CenterModeScroll::OnStopGlide);
    carousel.BeginDragHandler.Remove(this, &CenterModeScroll::OnStopGlide);
    carousel.DragHandler.Remove(this, &CenterModeScroll::OnCarouselDrag);
    carousel.StopScrollHandler.Remove(this, &CenterModeScroll::OnCarouselStop);
    carousel.DisposeHandler.Remove(this, &CenterModeScroll::OnStopGlide);
}

// The carousel's events hold handlers bound to this object, so they are taken back before it goes.
void CenterModeScroll::OnDestroy() {
    isRun = false;
    if (IScrollRect* carousel = Carousel()) Unsubscribe(*carousel);
}

void CenterModeScroll::OnStopGlide(const void*, const Base::EventArgs&) { isRun = false; }

void CenterModeScroll::OnCarouselDrag(const void*, const Base::EventArgs&) {}

void CenterModeScroll::OnCarouselStop(const void*, const Base::EventArgs&) {
    centerItem = FindMinObject();
    if (centerItem) isRun = true;
}

const IScrollRect::RectList* CenterModeScroll::Clones() const {
    IScrollRect* carousel = Carousel();
    return carousel ? &carousel->ListClone() : nullptr;
}

Vector3 CenterModeScroll::PositionOf(const RectTransform& item) const {
    IScrollRect* carousel = Carousel();
    RectTransform* view = carousel ? carousel->ViewRect() : nullptr;
    if (!view) return Vector3::Zero();
    return Helper::EngineHelper::GetPositionItemInRect(*view, item);
}

// Returns the index of the matching clone nearest the view, or -1. Templates are matched by name,
// which can fit several clones; a clone is matched by identity. If clones 1, 4 and 7 share a
// template and lie 500, 20 and 460 away, the result is 4. On equal distances, or without a view to
// measure from, the first match wins.
int CenterModeScroll::FindInClone(RectTransform* item, bool inMainList) const {
    const IScrollRect::RectList* clones = Clones();
    RectTransform* view = Carousel() ? Carousel()->ViewRect() : nullptr;
    if (!clones || !item) return -1;
    const std::string templateName = std::to_string(item->GetGameObject()->InstanceId());
    int found = -1;
    float nearest = 0;
    for (std::size_t i = 0; i < clones->size(); ++i) {
        RectTransform* clone = (*clones)[i].Get();
        if (!clone) continue;
        const bool matches = inMainList ? clone->GetGameObject()->Name() == templateName : clone == item;
        if (!matches) continue;
        const float distance = view ? ScreenDistance(*clone, *view) : 0;
        if (found < 0 || distance < nearest) {
            found = static_cast<int>(i);
            nearest = distance;
        }
    }
    return found;
}

RectTransform* CenterModeScroll::FindMinObject() const {
    const IScrollRect::RectList* clones = Clones();
    IScrollRect* carousel = Carousel();
    RectTransform* view = carousel ? carousel->ViewRect() : nullptr;
    if (!clones || clones->empty() || !view) return nullptr;
    // The first entry may be null, in which case the loop takes the first live clone as its
    // starting best.
    RectTransform* best = (*clones)[0].Get();
    for (const auto& ref : *clones) {
        RectTransform* clone = ref.Get();
        if (!clone) continue;
        if (!best || ScreenDistance(*clone, *view) < ScreenDistance(*best, *view)) best = clone;
    }
    return best;
}

// Gives -1 also when the centred clone has since left the carousel's list, which makes NextItem
// and PrevItem do nothing.
int CenterModeScroll::IndexOfCenter() const {
    const IScrollRect::RectList* clones = Clones();
    if (!clones || !centerItem) return -1;
    for (std::size_t i = 0; i < clones->size(); ++i)
        if ((*clones)[i].Get() == centerItem.Get()) return static_cast<int>(i);
    return -1;
}

// In infinity mode the item is taken as a template and looked up by name; otherwise it has to be
// one of the clones itself.
int CenterModeScroll::FindPositionClone(RectTransform* item) const {
    IScrollRect* carousel = Carousel();
    if (!carousel) return -1;
    if (!carousel->IsInfinityMode()) return FindInClone(item, false);
    if (!item || carousel->ListRoot().empty()) return -1;
    return FindInClone(item, true);
}

// Without force only the target changes here, and Update does the moving over the next frames.
void CenterModeScroll::Centre(RectTransform* target, bool force) {
    centerItem = target;
    if (force) UpdateContentPosition(target);
    else isRun = true;
}

void CenterModeScroll::SetCenterItem(RectTransform* item, bool force, bool inMainItem) {
    const int index = FindInClone(item, inMainItem);
    if (index < 0) return;
    Centre((*Clones())[index].Get(), force);
}

void CenterModeScroll::SetCenterItem(int position) {
    const IScrollRect::RectList* clones = Clones();
    if (!clones || clones->empty()) return;
    // Out of range positions go to the nearest end: with 5 clones, 9 means index 4 and -2 means
    // index 0.
    const int last = static_cast<int>(clones->size()) - 1;
    SetCenterItem((*clones)[std::clamp(position, 0, last)].Get(), false, false);
}

void CenterModeScroll::SetCenter(bool force) {
    const IScrollRect::RectList* clones = Clones();
    if (!clones || clones->empty()) return;
    // With 5 clones this is index 2; with 4 it is also 2, the later of the two middle ones.
    Centre((*clones)[clones->size() / 2].Get(), force);
}

void CenterModeScroll::FirstItem(bool force) {
    const IScrollRect::RectList* clones = Clones();
    if (!clones || clones->empty()) return;
    Centre((*clones)[0].Get(), force);
}

void CenterModeScroll::NextItem(int num) {
    const int index = IndexOfCenter();
    if (index < 0) return;
    const int last = static_cast<int>(Clones()->size()) - 1;
    // Stops at the end instead of wrapping round: from index 3 of 5 clones, a step of 4 gives 4.
    Centre((*Clones())[std::min(index + num, last)].Get(), false);
}

void CenterModeScroll::PrevItem(int num) {
    const int index = IndexOfCenter();
    if (index < 0) return;
    Centre((*Clones())[std::max(index - num, 0)].Get(), false);
}

// The offset widens the edge: with 1, indexes 0 and 1 both count as first.
bool CenterModeScroll::IsFirst(int offset) const {
    const IScrollRect::RectList* clones = Clones();
    if (!clones || clones->empty()) return false;
    return IndexOfCenter() <= offset;
}

bool CenterModeScroll::IsLast(int offset) const {
    const IScrollRect::RectList* clones = Clones();
    if (!clones || clones->empty()) return false;
    // With 6 clones and an offset of 1, indexes 4 and 5 count as last.
    return IndexOfCenter() >= static_cast<int>(clones->size()) - 1 - offset;
}

void CenterModeScroll::UpdateContentPosition(RectTransform* target) {
    IScrollRect* carousel = Carousel();
    RectTransform* content = carousel ? carousel->ContentScroll() : nullptr;
    if (!target || !content) return;
    // The carousel rearranges its content around the target before the offset is measured below;
    // measured earlier, the offset could be out of date.
    if (carousel->IsInfinityMode()) {
        for (const auto& ref : carousel->ListClone())
            if (RectTransform* clone = ref.Get()) clone->SetLocalScale(Vector3::One());
        carousel->UpdateContent(target);
    }
    // The content moves against the target's offset: at x -300 with the target 120 to the right,
    // it goes to -420.
    content->SetLocalPosition(content->LocalPosition() - PositionOf(*target));
    content->ForceUpdateRectTransforms();
    // Leaves Update to take up any offset that remains; SmoothMove ends the glide once it is
    // within 0.1.
    isRun = true;
    OnCenter(target);
}

// Returns whether the glide should go on. A missing target, content or view also gives true, so
// the glide waits for them instead of ending. The step is a share of what remains, counted per
// frame and not per second: at a RatioSpeed of 0.05, an offset of 100 shrinks to 95, then 90.25,
// and needs about 135 frames to get within 0.1.
bool CenterModeScroll::SmoothMove(RectTransform* target) {
    IScrollRect* carousel = Carousel();
    RectTransform* content = carousel ? carousel->ContentScroll() : nullptr;
    if (!target || !content || !carousel->ViewRect()) return true;
    const Vector3 position = PositionOf(*target);
    Vector3 local = content->LocalPosition();
    if (Horizontal) {
        // Steps that shrink with the distance never quite reach zero, so this threshold is what
        // ends the glide.
        if (std::abs(position.x) <= 0.1f) return false;
        local.x -= position.x * RatioSpeed;
    } else if (Vertical) {
        if (std::abs(position.y) <= 0.1f) return false;
        local.y -= position.y * RatioSpeed;
    } else {
        return true;
    }
    content->SetLocalPosition(local);
    content->ForceUpdateRectTransforms();
    return true;
}

void CenterModeScroll::OnCenter(RectTransform* target) {
    if (!target || CenterHandler.Empty()) return;
    CenterHandler.Raise(this, CenterItemEventArgs{target});
}

void CenterModeScroll::Update() {
    if (!isRun || !Enabled) return;
    isRun = SmoothMove(centerItem.Get());
    // Announces a clone once, on the first glide frame after the change. The test comes after the
    // move in the same call, so a clone that is already in place is announced too, although isRun
    // has just become false.
    if (centerItem.Get() != oldcenterItem.Get()) {
        oldcenterItem = centerItem;
        OnCenter(centerItem.Get());
    }
}

} // namespace Com::Ombrix::View::Component::Control
