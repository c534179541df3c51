/*
 * Virtualizes a long list inside a scroll rect. SetSizeData() asks the delegate for item sizes and
 * Resize() turns them into rectangles along the content; from then on Step() runs once a frame,
 * compares those rectangles with the window and swaps views between the content and the pool.
 * Scroll reports, drags and centring calls mostly just set flags or requests (_isRefresh,
 * _centerData, _isCheckShopMovement, _isScrollNormalizedPosition) that the next Step() consumes in
 * a fixed order. Init() with a delegate has to succeed before SetSizeData(), which otherwise
 * returns without doing anything.
 */
#include "ui/scroll/EnhancedScroll.h"

#include "ui/core/TweenView.h"

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Layout.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/controls/Scrollbar.h"
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <memory>

namespace Com::Ombrix::View::Component::Control::Scroll {

using Engine::Vector2;
using Engine::Vector3;
using Engine::Gui::RectTransform;
using Engine::Gui::ScrollRect;

namespace {

constexpr float ScrollSensitivity = 35;
constexpr float DecelerationRate = 0.005f;
constexpr float ScrollBarHideDelay = 1;
constexpr float ScrollBarHideTime = 0.5f;
constexpr float ScrollBarShownAlpha = 0.5f;
constexpr float ScrollBarShowTime = 0.3f;
// How often a drag of a looping list samples the finger for its fling.
constexpr float DragSampleInterval = 0.05f;

} // namespace

// Set-up

void EnhancedScroll::Init(IEnhancedScrollDelegate* iDelegate) {
    if (InfinityMode) {
        // The loop jumps must come before the scroll rect reports the frame's position.
        UseLateUpdate = false;
        // Centring padding would lengthen the measured cycle, so a loop jump would no longer land
        // on the same item one copy further on.
        _keepForSnap = false;
    }
    Init();
    _delegate = iDelegate;
    const auto* object = dynamic_cast<const Engine::Object*>(iDelegate);
    _delegateWatched = object != nullptr;
    _delegateLife = object ? object->LifeToken() : std::weak_ptr<const void>{};
}

// Gives null once a watched owner is destroyed, so callers check the result each time. A delegate
// that is not an engine object has no life token and is returned as it is; it must outlive its use
// by the list.
IEnhancedScrollDelegate* EnhancedScroll::Delegate() const {
    return _delegateWatched && _delegateLife.expired() ? nullptr : _delegate;
}

void EnhancedScroll::Start() { Init(); }

// Runs its body once, whether Start() or the delegate overload comes first. When the scroll rect
// or its content is missing, _init stays false and a later call tries again.
void EnhancedScroll::Init() {
    if (_init) return;
    ScrollRect* scrollRect = GetComponent<ScrollRect>();
    RectTransform* content = scrollRect ? scrollRect->Content() : nullptr;
    if (!content) {
        Engine::Debug::LogError("EnhancedScroll needs a scroll rect with a content on its object");
        return;
    }
    _scrollRect = scrollRect;
    scrollRect->OnValueChanged().Add(this, &EnhancedScroll::OnValueChangedHandler);
    scrollRect->SetScrollSensitivity(ScrollSensitivity);
    scrollRect->SetDecelerationRate(DecelerationRate);

    const bool vertical = scrollRect->Vertical();
    // The pivot sits on the content's start edge, top or left, because viewOffset() reads the
    // anchored position directly as the distance scrolled from that edge.
    content->SetPivot(vertical ? Vector2{0.5f, 1} : Vector2{0, 0.5f});
    content->SetLocalScale(Vector3::One());

    Engine::GameObject* pool = Engine::GameObject::Create<RectTransform>("Pool Place", GetTransform());
    pool->GetTransform()->SetLocalScale(Vector3::One());
    // Pooled views are hidden by this inactive parent, so they need no switching off one by one.
    pool->SetActive(false);
    _poolPlace = static_cast<RectTransform*>(pool->GetTransform());

    const auto makeSpacer = [content](const char* name) {
        Engine::GameObject* spacer = Engine::GameObject::Create<RectTransform>(name, content);
        spacer->GetTransform()->SetLocalScale(Vector3::One());
        return spacer->AddComponent<Engine::Gui::LayoutElement>();
    };
    _paddingFirst = makeSpacer("Padding First");
    _paddingLast = makeSpacer("Padding Last");

    Engine::Gui::HorizontalOrVerticalLayoutGroup* group = nullptr;
    if (vertical) group = content->GetComponent<Engine::Gui::VerticalLayoutGroup>();
    else group = content->GetComponent<Engine::Gui::HorizontalLayoutGroup>();
    _layoutGroup = group;
    if (group) {
        // Read once here: Resize(), GetIndexAtPos() and SetPadding() all calculate with this copy,
        // so a spacing changed on the group later would not match the rectangles.
        _space = group->Spacing();
        if (InfinityMode) {
            Engine::Gui::RectOffset padding = group->Padding();
            // Without padding along the list, the start of item n equals the length of one cycle,
            // which is the distance RefreshScroll() jumps.
            if (vertical) padding.top = padding.bottom = 0;
            else padding.left = padding.right = 0;
            group->SetPadding(padding);
        }
    }

    if (Engine::Gui::Scrollbar* bar = scrollRect->VerticalScrollbar())
        _verticalCanvasGroup = bar->GetGameObject()->GetOrAddComponent<Engine::Gui::CanvasGroup>();
    if (Engine::Gui::Scrollbar* bar = scrollRect->HorizontalScrollbar())
        _horizontalCanvasGroup = bar->GetGameObject()->GetOrAddComponent<Engine::Gui::CanvasGroup>();
    _init = true;
    HideScrollBar(true);
}

// Data

void EnhancedScroll::SetSizeData(int size) {
    IEnhancedScrollDelegate* owner = Delegate();
    if (!_init || !owner) return;
    _numberItem = size;
    // Pads both ends so that the first and last items can reach the middle of the window. With a
    // window of 400 and a first item of 100 the start padding is 200 - 50 = 150, which puts the
    // item's centre at 200. Fractions are cut off by the int conversion.
    if (_keepForSnap) {
        SetMovementType(ScrollRect::MovementType::Elastic);
        const Rect window = viewOffset();
        const float length = Vertical() ? window.height : window.width;
        const int startPadding =
            static_cast<int>(length * 0.5f - LengthOf(owner->GetSizeItem(*this, 0)) * 0.5f);
        const int endPadding =
            static_cast<int>(length * 0.5f - LengthOf(owner->GetSizeItem(*this, size - 1)) * 0.5f);
        if (Engine::Gui::HorizontalOrVerticalLayoutGroup* group = _layoutGroup.Get()) {
            Engine::Gui::RectOffset padding = group->Padding();
            if (Vertical()) {
                padding.top = startPadding;
                padding.bottom = endPadding;
            } else {
                padding.left = startPadding;
                padding.right = endPadding;
            }
            group->SetPadding(padding);
        }
    }
    // Comes after the padding is set, since Resize() reads it back from the layout group.
    Resize();
}

// Rebuilds all item rectangles and sends every live view to the pool; the views come back in the
// next RefreshScroll(). The reset of the old range guarantees that this refresh sees a change even
// if the same indices are visible again.
void EnhancedScroll::Resize() {
    _oldStart = _oldEnd = -1;
    while (_listView.Count > 0) {
        // PushPool() also takes the view out of _listView, so both branches shorten the list and
        // the loop ends.
        if (IEnhancedScrollItem* view = _listView.Last().Get()) PushPool(view);
        else _listView.RemoveEnd();
    }
    _listSizes.Clear();

    const bool vertical = Vertical();
    float position = static_cast<float>(StartPadding());
    const float endPadding = static_cast<float>(EndPadding());
    const float viewLength = ScrollRectSize();
    float endMark = 0;
    IEnhancedScrollDelegate* owner = Delegate();
    const int n = owner ? _numberItem : 0;
    const int count = InfinityMode ? 3 * n : n;
    for (int i = 0; i < count; ++i) {
        // Reached only in infinity mode, after exactly one cycle is measured. Three items of 100
        // with spacing 10 give endMark 330: a window of 400 holds them all, so looping is switched
        // off and only one copy stays. With four items endMark is 440 and the other two copies are
        // added.
        if (viewLength >= endMark && i == n) {
            // One cycle fits in the window: such a list does not loop.
            InfinityMode = false;
            break;
        }
        const Vector2 size = owner->GetSizeItem(*this, DataIndex(i));
        _listSizes.Add(vertical ? Rect{0, position, size.x, size.y} : Rect{position, 0, size.x, size.y});
        position += LengthOf(size) + _space;
        endMark = position + endPadding;
        // Ends up as the cycle length, including the spacing after the cycle's last item, because
        // the next copy starts only after that gap.
        if (InfinityMode && i < n) _maxSizeAllCell = endMark;
    }

    // Measured from the last rectangle rather than from position, which already includes a spacing
    // that no item follows. The content is never made shorter than the window, so scrollSize()
    // does not turn negative through a short list.
    const float lastEnd = _listSizes.Count > 0 ? EndOf(_listSizes.Last()) : 0;
    if (RectTransform* content = Content()) {
        Vector2 sizeDelta = content->SizeDelta();
        (vertical ? sizeDelta.y : sizeDelta.x) = std::max(lastEnd + endPadding, viewLength);
        content->SetSizeDelta(sizeDelta);
    }
    _isRefresh = true;
    if (InfinityMode && _listSizes.Count > 0) {
        // The list must be free to move past its limits, and SetScrollPosition() skips its clamp
        // for this type.
        SetMovementType(ScrollRect::MovementType::Unrestricted);
        // Beyond these two positions the content jumps by one cycle. With five items of 100 and no
        // spacing the cycle is 500 and the triggers are 200 and 800: position 150 becomes 650, and
        // 850 becomes 350, showing the same data.
        _loopFirstJumpTrigger = StartOf(_listSizes[2]);
        _loopLastJumpTrigger = StartOf(_listSizes[2 * n - 2]);
    }
}

// Disposes of both live and pooled views. Each one leaves its list before Dispose() runs, and dead
// references are simply dropped. With no sizes left, RefreshScroll() does nothing until
// SetSizeData() is called again.
void EnhancedScroll::ClearAll() {
    _listSizes.Clear();
    while (_listView.Count > 0)
        if (IEnhancedScrollItem* view = _listView.RemoveEnd().Get()) view->Dispose();
    while (_pools.Count > 0)
        if (IEnhancedScrollItem* view = _pools.RemoveEnd().Get()) view->Dispose();
}

// The per-frame step

void EnhancedScroll::Update() {
    if (!UseLateUpdate) Step();
}

void EnhancedScroll::LateUpdate() {
    if (UseLateUpdate) Step();
}

// The order matters: RefreshScroll() updates the visible range and the cached window that centring
// and snapping measure with. A requested normalized position is written last, so views for it
// appear in a later refresh.
void EnhancedScroll::Step() {
    if (!_init || !_scrollRect) return;
    RefreshScroll();
    UpdateCenter();
    UpdateSnap();
    UpdateNormalizedPosition();
}

void EnhancedScroll::RefreshScroll() {
    if (!_isRefresh || _listSizes.Count == 0) return;
    _isRefresh = false;
    ScrollRect& scrollRect = *_scrollRect;
    // A vertical scroll rect reports 1 at the top, so it is inverted to give 0 at the start in
    // both directions.
    _scrollPosition = Vertical() ? (1 - scrollRect.VerticalNormalizedPosition()) * scrollSize()
                                 : scrollRect.HorizontalNormalizedPosition() * scrollSize();

    bool jumped = false;
    if (InfinityMode) {
        // Taken before the content moves and put back after a jump, so a fling carries on across
        // the seam at the same speed.
        const Vector2 velocity = scrollRect.Velocity();
        if (_scrollPosition < _loopFirstJumpTrigger) {
            SetScrollPosition(_scrollPosition + _maxSizeAllCell);
            jumped = true;
        } else if (_scrollPosition > _loopLastJumpTrigger) {
            SetScrollPosition(_scrollPosition - _maxSizeAllCell);
            jumped = true;
        }
        if (jumped) scrollRect.SetVelocity(velocity);
        // The scroll rect drags from where the finger began: restart it from the moved content.
        if (_isDrag && _pointerEventData) {
            // These go to the scroll rect alone, not to this class's handlers, so _isDrag stays
            // set and no drag events are raised.
            scrollRect.OnEndDrag(*_pointerEventData);
            scrollRect.OnBeginDrag(*_pointerEventData);
        }
    }

    // Has to follow the jump, because it reads the content's new position.
    GetStartEndIndex();
    if (_start != _oldStart || _end != _oldEnd) {
        _oldStart = _start;
        _oldEnd = _end;
        // Only the difference between the ranges is touched. Going from 3..7 to 5..9 pools 3 and
        // 4, keeps 5 to 7 without calling SetData() again, and adds 8 and 9. Pooling comes first
        // so that the views just released can serve the new items in the same frame.
        SmallList<int>& kept = _keptIndices;
        kept.Clear();
        int i = 0;
        while (i < _listView.Count) {
            IEnhancedScrollItem* view = _listView[i].Get();
            if (!view) {
                _listView.RemoveAt(i);  // destroyed by someone else
            } else if (view->Index() < _start || view->Index() > _end) {
                PushPool(view);
            } else {
                kept.Add(view->Index());
                ++i;
            }
        }
        if (kept.Count == 0) {
            for (int index = _start; index <= _end; ++index) AddItemToView(index, IndexType::Last);
        } else {
            for (int index = kept.Last() + 1; index <= _end; ++index) AddItemToView(index, IndexType::Last);
            // Runs downward because each view is put in front of those already there, which keeps
            // _listView and the sibling order in index order.
            for (int index = kept.First() - 1; index >= _start; --index) AddItemToView(index, IndexType::First);
        }
        SetPadding();
    }
    // After a jump the spacers have new lengths; laying out at once puts the views in place in the
    // same frame as the moved content.
    if (jumped) Engine::Gui::LayoutRebuilder::ForceRebuildLayoutImmediate(Content());
}

void EnhancedScroll::GetStartEndIndex() {
    const Rect window = viewOffset();
    const bool vertical = Vertical();
    const int last = _listSizes.Count - 1;
    _start = GetIndexAtPos(vertical ? window.YMin() : window.XMin(), 0, last, false);
    _end = GetIndexAtPos(vertical ? window.YMax() : window.XMax(), 0, last, true);
}

// Binary search for the first item whose end reaches position; if none does, the result is
// endIndex. It relies on the ends growing with the index. For the window's end the spacing counts
// as part of the item before it. With items of 100 and spacing 10, a window from 105 to 215 gives
// start 1 (end 210) and end 1 (210 + 10), as item 2 begins only at 220.
int EnhancedScroll::GetIndexAtPos(float position, int startIndex, int endIndex, bool isEnd) const {
    while (startIndex < endIndex) {
        const int mid = (startIndex + endIndex) / 2;
        const float edge = EndOf(_listSizes[mid]) + (isEnd ? _space : 0);
        if (edge >= position) endIndex = mid;
        else startIndex = mid + 1;
    }
    return startIndex;
}

// Works with two indices: the view keeps the layout index, which in infinity mode runs over three
// copies, while the delegate is asked with the data index. The layout index is set before
// SetData(), so the delegate can already read it from the view.
void EnhancedScroll::AddItemToView(int index, IndexType indexType) {
    IEnhancedScrollDelegate* owner = Delegate();
    if (!owner) return;
    const int dataIndex = DataIndex(index);
    IEnhancedScrollItem* item = GetItem(owner->GetType(*this, dataIndex));
    if (!item) return;
    Engine::Transform* transform = item->GetTransform();
    transform->SetParent(Content(), false);
    transform->SetLocalPosition(Vector3{});
    transform->SetLocalScale(Vector3::One());
    item->SetIndex(index);
    owner->SetData(*this, *item, dataIndex);
    if (indexType == IndexType::Last) {
        _listView.Add(item);
        // Taking the last spacer's place pushes the spacer behind the view, so it remains after
        // all live views.
        if (_paddingLast) transform->SetSiblingIndex(_paddingLast->GetTransform()->GetSiblingIndex());
    } else {
        _listView.AddStart(item);
        if (_paddingFirst) transform->SetSiblingIndex(_paddingFirst->GetTransform()->GetSiblingIndex() + 1);
    }
}

IEnhancedScrollItem* EnhancedScroll::GetItem(ItemType type) {
    if (IEnhancedScrollItem* pooled = PullPool(type)) return pooled;
    IEnhancedScrollDelegate* owner = Delegate();
    IEnhancedScrollItem* created = owner ? owner->CreateObject(*this, type) : nullptr;
    // Needed for new views only, as pooled ones are hidden through their parent.
    if (created) created->GetTransform()->GetGameObject()->SetActive(true);
    return created;
}

IEnhancedScrollItem* EnhancedScroll::PullPool(ItemType type) {
    // Walks backward so that removing an entry leaves the indices still to be visited untouched.
    // Views destroyed while pooled are dropped on the way.
    for (int i = _pools.Count - 1; i >= 0; --i) {
        IEnhancedScrollItem* view = _pools[i].Get();
        if (!view) {
            _pools.RemoveAt(i);
            continue;
        }
        if (view->GetType() == type) {
            _pools.RemoveAt(i);
            return view;
        }
    }
    return nullptr;
}

void EnhancedScroll::PushPool(IEnhancedScrollItem* item) {
    _listView.Remove(ItemRef(item));
    _pools.Add(item);
    Engine::Transform* transform = item->GetTransform();
    transform->SetParent(_poolPlace.Get(), false);
    transform->SetLocalScale(Vector3::One());
    item->SetIndex(0);
    // Called last, when the view is already out of the content and its index is back to 0.
    item->OnDeactive();
}

// Sizes the two spacers to stand in for the items before and after the visible range. A spacer is
// a layout child itself, so the group adds one spacing next to it, which is subtracted here. With
// items of 100 and spacing 10, first visible index 2 starts at 220: the spacer gets 210 and the
// group's spacing makes up the rest.
void EnhancedScroll::SetPadding() {
    if (_listSizes.Count == 0 || _oldStart < 0 || _oldEnd >= _listSizes.Count) return;
    const Rect& first = _listSizes[_oldStart];
    const Rect& last = _listSizes[_oldEnd];
    // The start of item 0 is the group's own padding, which the group adds in front of the spacer
    // anyway.
    const float before = StartOf(first) - _space - StartOf(_listSizes[0]);
    const float after = EndOf(_listSizes.Last()) - EndOf(last) - _space;
    const bool vertical = Vertical();
    const auto apply = [vertical](Engine::Gui::LayoutElement* spacer, float length) {
        if (!spacer) return;
        if (vertical) spacer->SetPreferredHeight(length);
        else spacer->SetPreferredWidth(length);
        // With nothing to stand in for, the length is zero or negative; an active spacer would
        // still cost one spacing.
        spacer->GetGameObject()->SetActive(length > 0);
    };
    apply(_paddingFirst.Get(), before);
    apply(_paddingLast.Get(), after);
}

void EnhancedScroll::UpdateNormalizedPosition() {
    if (!_isScrollNormalizedPosition) return;
    _isScrollNormalizedPosition = false;
    if (Vertical()) _scrollRect->SetVerticalNormalizedPosition(_scrollNormalizedPosition);
    else _scrollRect->SetHorizontalNormalizedPosition(_scrollNormalizedPosition);
}

// Positions

float EnhancedScroll::ScrollNormalizedPosition() const {
    const ScrollRect* scrollRect = _scrollRect.Get();
    if (!scrollRect) return 0;
    return Vertical() ? scrollRect->VerticalNormalizedPosition() : scrollRect->HorizontalNormalizedPosition();
}

// Only stores the request, and the end of the next Step() applies it. Of several calls in between,
// the last one wins, and ScrollNormalizedPosition() keeps giving the scroll rect's current value
// until then.
void EnhancedScroll::SetScrollNormalizedPosition(float value) {
    _scrollNormalizedPosition = std::clamp(value, 0.0f, 1.0f);
    _isScrollNormalizedPosition = true;
}

// Takes a length from the content's start. With a scroll size of 1000, 250 becomes 0.75 in a
// vertical list and 0.25 in a horizontal one. The comparison is with the position cached by the
// last refresh or call, not with the scroll rect itself.
void EnhancedScroll::SetScrollPosition(float value) {
    if (value == _scrollPosition) return;
    _scrollPosition = value;
    ScrollRect* scrollRect = _scrollRect.Get();
    if (!scrollRect) return;
    const float size = scrollSize();
    // Content no longer than its window has one position: its start.
    float normalized = Vertical() ? 1.0f : 0.0f;
    if (size > 0) normalized = Vertical() ? 1 - value / size : value / size;
    if (scrollRect->GetMovementType() != ScrollRect::MovementType::Unrestricted)
        normalized = std::clamp(normalized, 0.0f, 1.0f);
    if (Vertical()) scrollRect->SetVerticalNormalizedPosition(normalized);
    else scrollRect->SetHorizontalNormalizedPosition(normalized);
}

// The raw anchored coordinate, not a scroll coordinate: scrolling forward raises it in a vertical
// list but lowers it in a horizontal one.
float EnhancedScroll::ContentPosition() const {
    const RectTransform* content = Content();
    if (!content) return 0;
    return Vertical() ? content->AnchoredPosition().y : content->AnchoredPosition().x;
}

void EnhancedScroll::SetContentPosition(float value) {
    RectTransform* content = Content();
    if (!content) return;
    Vector2 position = content->AnchoredPosition();
    (Vertical() ? position.y : position.x) = value;
    content->SetAnchoredPosition(position);
}

// The flag only chooses the inversion; the scroll size still follows the list's own direction.
// Meaningful only while the content is longer than the window.
float EnhancedScroll::CalNormalizedPosition(float position, bool vertical) const {
    return vertical ? 1 - position / scrollSize() : position / scrollSize();
}

float EnhancedScroll::scrollSize() const {
    const RectTransform* content = Content();
    if (!content) return 0;
    return LengthOf(content->GetRect().Size()) - ScrollRectSize();
}

float EnhancedScroll::ScrollRectSize() const {
    const RectTransform* viewport = ViewportRect();
    return viewport ? LengthOf(viewport->GetRect().Size()) : 0;
}

// More than a getter: it refreshes _viewOffset, which CenterTarget() and FindCurrentIndexItem()
// read without updating it. An anchored x of -250 becomes a window start of 250. Without a content
// or viewport the last known window is returned.
EnhancedScroll::Rect EnhancedScroll::viewOffset() {
    const RectTransform* content = Content();
    const RectTransform* viewport = ViewportRect();
    if (!content || !viewport) return _viewOffset;
    const Vector2 position = content->AnchoredPosition();
    const Rect view = viewport->GetRect();
    _viewOffset = Rect{-position.x, position.y, view.width, view.height};
    return _viewOffset;
}

bool EnhancedScroll::ScrollRectEnabled() const {
    const ScrollRect* scrollRect = _scrollRect ? _scrollRect.Get() : GetComponent<ScrollRect>();
    return scrollRect && scrollRect->Enabled();
}

void EnhancedScroll::SetScrollRectEnabled(bool enabled) {
    ScrollRect* scrollRect = _scrollRect ? _scrollRect.Get() : GetComponent<ScrollRect>();
    if (scrollRect) scrollRect->SetEnabled(enabled);
}

void EnhancedScroll::SetMovementType(ScrollRect::MovementType type) {
    ScrollRect* scrollRect = _scrollRect ? _scrollRect.Get() : GetComponent<ScrollRect>();
    if (scrollRect) scrollRect->SetMovementType(type);
}

std::vector<IEnhancedScrollItem*> EnhancedScroll::ViewItems() const {
    std::vector<IEnhancedScrollItem*> views;
    for (int i = 0; i < _listView.Count; ++i)
        if (IEnhancedScrollItem* view = _listView[i].Get()) views.push_back(view);
    return views;
}

// Scrollbars

std::vector<Engine::Gui::CanvasGroup*> EnhancedScroll::ScrollBarGroups() const {
    std::vector<Engine::Gui::CanvasGroup*> groups;
    if (Engine::Gui::CanvasGroup* group = _verticalCanvasGroup.Get()) groups.push_back(group);
    if (Engine::Gui::CanvasGroup* group = _horizontalCanvasGroup.Get()) groups.push_back(group);
    return groups;
}

// The immediate form is a fade with no length and no delay, so both forms take the same path.
// Outside play mode nothing is tweened.
void EnhancedScroll::HideScrollBar(bool isNow) {
    if (!Engine::Application::IsPlaying()) return;
    for (Engine::Gui::CanvasGroup* group : ScrollBarGroups()) {
        TweenItemPtr fade = TweenView::AlphaTo(group, 0, isNow ? 0 : ScrollBarHideTime);
        fade->SetDelay(isNow ? 0 : ScrollBarHideDelay);
        fade->Start();
    }
}

void EnhancedScroll::ShowScrollBar() {
    if (!Engine::Application::IsPlaying()) return;
    for (Engine::Gui::CanvasGroup* group : ScrollBarGroups())
        TweenView::AlphaTo(group, ScrollBarShownAlpha, ScrollBarShowTime)->Start();
}

// Centring and snapping

void EnhancedScroll::CenterItem(int index, bool force) { _centerData = CenterData{index, force}; }

void EnhancedScroll::Move(Vector2 velocity) {
    if (ScrollRect* scrollRect = _scrollRect.Get()) scrollRect->SetVelocity(velocity);
}

// Arms snapping after a movement started by Move(), as the end of a drag does for the finger.
void EnhancedScroll::EndMove() { _isCheckShopMovement = true; }

// Gives the anchored position that brings the rectangle's centre to the middle of the window. An
// item centred at 500 in a window of 400 gives 300 in a vertical list and -300 in a horizontal
// one. The result is not limited to the scroll range.
float EnhancedScroll::CenterTarget(const Rect& rect) const {
    const Vector2 centre = rect.Center();
    return Vertical() ? centre.y - _viewOffset.height * 0.5f : _viewOffset.width * 0.5f - centre.x;
}

void EnhancedScroll::TweenContent(float from, float to) {
    // Ends a content tween still running on this transform, since two of them would both add their
    // changes.
    TweenView::KillAllTweens(GetTransform());
    // Adds only its own change, so a loop jump of the content while it runs is kept.
    auto previous = std::make_shared<float>(from);
    const Engine::Ref<EnhancedScroll> self = this;
    Engine::Tween::To<float>([from] { return from; },
                             [self, previous](float value) {
                                 if (!self) return;
                                 self->SetContentPosition(self->ContentPosition() + value - *previous);
                                 *previous = value;
                             },
                             to, SnapTime)
        ->SetTarget(GetTransform());
}

void EnhancedScroll::UpdateCenter() {
    if (!_centerData) return;
    const CenterData request = *_centerData;
    // Cleared before OnCenterItem() runs, so a handler may call CenterItem() again and its request
    // survives for the next step.
    _centerData.reset();
    const int count = _listSizes.Count;
    if (count == 0) return;  // nothing to centre on
    int index = request.Index;
    // Out-of-range indices wrap to the opposite end. The limit is the number of laid-out items:
    // with five looping items, 7 is valid and centres the second copy of data item 2.
    if (index < 0) index = count - 1;
    else if (index >= count) index = 0;
    const float target = CenterTarget(_listSizes[index]);
    const float position = ContentPosition();
    _scrollRect->StopMovement();
    OnCenterItem(DataIndex(index));
    if (request.Force) {
        SetContentPosition(target);
        // The visible range for this step is already worked out, so the views at the new place are
        // made in the next one.
        _isRefresh = true;
    } else {
        TweenContent(position, target);
    }
}

// Waits until the finger is up and the list has slowed to VelocityToSnap, then acts once and
// disarms itself.
void EnhancedScroll::UpdateSnap() {
    if (!Snap || !_isCheckShopMovement || _isDrag) return;
    ScrollRect& scrollRect = *_scrollRect;
    if (scrollRect.Velocity().Magnitude() > VelocityToSnap) return;
    _isCheckShopMovement = false;
    if (scrollRect.GetMovementType() != ScrollRect::MovementType::Unrestricted) {
        const float normalized = ScrollNormalizedPosition();
        // At or past an end of a bounded list the content is not tweened towards an item's centre;
        // the first or last item is just reported as the centred one.
        if (normalized <= 0 || normalized >= 1) {
            const bool atStart = Vertical() ? normalized >= 1 : normalized <= 0;
            if (atStart) OnCenterItem(0);
            else if (_listSizes.Count > 0) OnCenterItem(DataIndex(_listSizes.Count - 1));
            return;
        }
    }
    StopMovement();
}

void EnhancedScroll::StopMovement() {
    const int index = FindCurrentIndexItem();
    if (index == -1) return;
    _scrollRect->StopMovement();
    TweenContent(ContentPosition(), CenterTarget(_listSizes[index]));
    OnCenterItem(DataIndex(index));
}

// Searches only the visible range of the last refresh and returns -1 while that range is empty or
// no longer fits the rectangles, for instance before the first refresh. On equal distances the
// lower index wins.
int EnhancedScroll::FindCurrentIndexItem() const {
    if (_end < _start || _start < 0 || _end >= _listSizes.Count) return -1;
    const Vector2 centre = _viewOffset.Center();
    int best = -1;
    float bestDistance = 0;
    for (int i = _start; i <= _end; ++i) {
        const float distance = (_listSizes[i].Center() - centre).Magnitude();
        if (best == -1 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

std::optional<EnhancedScroll::Rect> EnhancedScroll::FindItemNearest() const {
    const int index = FindCurrentIndexItem();
    if (index == -1) return std::nullopt;
    return _listSizes[index];
}

void EnhancedScroll::OnCenterItem(int index) { CenterItemHandler.Raise(this, CenterItemEventArgs{index}); }
void EnhancedScroll::OnBeginDragEvent() { BeginDragHandler.Raise(this, {}); }
void EnhancedScroll::OnEndDragEvent() { EndDragHandler.Raise(this, {}); }
void EnhancedScroll::OnBegin() { BeginDragHandler.Raise(this, {}); }

// Pointer handlers

void EnhancedScroll::OnPointerDown(Engine::Gui::PointerEventData& eventData) {
    // A copy is kept because RefreshScroll() needs the pointer data after this call has returned.
    _pointerEventData = eventData;
    // Touching the list cancels a waiting snap, so it does not move away under the finger.
    _isCheckShopMovement = false;
}

void EnhancedScroll::OnBeginDrag(Engine::Gui::PointerEventData& eventData) {
    _isDrag = true;
    ShowScrollBar();
    OnBeginDragEvent();
    if (InfinityMode) {
        _oldPosition = eventData.position;
        _timeCount = Engine::Time::Seconds();
    }
}

void EnhancedScroll::OnDrag(Engine::Gui::PointerEventData& eventData) {
    if (!InfinityMode) return;
    // Keeps the finger's latest place, from which RefreshScroll() restarts the scroll rect's drag.
    _pointerEventData = eventData;
    const float now = Engine::Time::Seconds();
    // The start point for the fling moves along with the drag, so OnEndDrag() measures just the
    // last stretch rather than the whole gesture.
    if (now - _timeCount > DragSampleInterval) {
        _timeCount = now;
        _oldPosition = eventData.position;
    }
}

void EnhancedScroll::OnEndDrag(Engine::Gui::PointerEventData& eventData) {
    _isCheckShopMovement = true;
    _isDrag = false;
    if (InfinityMode) {
        // The distance since the last sample, times BOOST, becomes the speed: 12 units along the
        // list give 300. The part across the list is dropped.
        Vector2 velocity = eventData.position - _oldPosition;
        (Vertical() ? velocity.x : velocity.y) = 0;
        _velocity = velocity;
        if (ScrollRect* scrollRect = _scrollRect.Get()) scrollRect->SetVelocity(_velocity * BOOST);
    }
    HideScrollBar(false);
    OnEndDragEvent();
}

// Life cycle

void EnhancedScroll::OnDisable() {
    for (Engine::Gui::CanvasGroup* group : ScrollBarGroups()) TweenView::KillAllTweens(group, true);
}

void EnhancedScroll::OnDestroy() {
    for (Engine::Gui::CanvasGroup* group : ScrollBarGroups()) TweenView::KillAllTweens(group, true);
    TweenView::KillAllTweens(GetTransform(), true);
    if (ScrollRect* scrollRect = _scrollRect.Get())
        scrollRect->OnValueChanged().Remove(this, &EnhancedScroll::OnValueChangedHandler);
}

// Only marks the list, so several reports in a frame cost a single refresh.
void EnhancedScroll::OnValueChangedHandler(const void*, const Engine::Gui::ValueArgs<Vector2>&) { _isRefresh = true; }

// Helpers

bool EnhancedScroll::Vertical() const {
    const ScrollRect* scrollRect = _scrollRect ? _scrollRect.Get() : GetComponent<ScrollRect>();
    return scrollRect && scrollRect->Vertical();
}

RectTransform* EnhancedScroll::Content() const {
    const ScrollRect* scrollRect = _scrollRect.Get();
    return scrollRect ? scrollRect->Content() : nullptr;
}

RectTransform* EnhancedScroll::ViewportRect() const {
    const ScrollRect* scrollRect = _scrollRect.Get();
    if (!scrollRect) return nullptr;
    if (RectTransform* viewport = scrollRect->Viewport()) return viewport;
    // A scroll rect without a viewport of its own uses this object's rectangle as the window.
    return static_cast<RectTransform*>(GetTransform());
}

float EnhancedScroll::StartOf(const Rect& rect) const { return Vertical() ? rect.YMin() : rect.XMin(); }
float EnhancedScroll::EndOf(const Rect& rect) const { return Vertical() ? rect.YMax() : rect.XMax(); }
float EnhancedScroll::LengthOf(Vector2 size) const { return Vertical() ? size.y : size.x; }

// Read from the group on each call, so Resize() sees padding that SetSizeData() has just written.
int EnhancedScroll::StartPadding() const {
    const Engine::Gui::HorizontalOrVerticalLayoutGroup* group = _layoutGroup.Get();
    if (!group) return 0;
    return Vertical() ? group->Padding().top : group->Padding().left;
}

int EnhancedScroll::EndPadding() const {
    const Engine::Gui::HorizontalOrVerticalLayoutGroup* group = _layoutGroup.Get();
    if (!group) return 0;
    return Vertical() ? group->Padding().bottom : group->Padding().right;
}

// Folds the three copies of a looping list onto the data: with five items, layout index 12 is data
// item 2. The check avoids dividing by zero in an empty list.
int EnhancedScroll::DataIndex(int index) const { return _numberItem > 0 ? index % _numberItem : index; }

} // namespace Com::Ombrix::View::Component::Control::Scroll
