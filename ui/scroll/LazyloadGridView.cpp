/*
 * Decides when and how far down a grid's items are shown. A replaced list and the end of a drag
 * ask for it directly, while the scrollbar and scroll events only set a flag that Update turns
 * into a request after a delay. Each request waits in a coroutine, then finds the last visible row
 * and shows everything down to it. Rows are worked out from a column count that is measured once
 * and kept.
 */
#include "ui/scroll/LazyloadGridView.h"

#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace Com::Ombrix::Dornvale::View::Component {

using Engine::Vector2;
using Engine::Gui::RectTransformUtility;

void LazyloadGridView::Awake() {
    _scrollBar = GetComponentInChildren<Engine::Gui::Scrollbar>(true);
    // Once for the component's life, so showing the grid again and again adds nothing.
    if (auto* bar = _scrollBar.Get()) bar->OnValueChanged().Add(this, &LazyloadGridView::OnScrollBarChanged);
}

// Pairs with Awake, so the scrollbar does not go on calling a destroyed component.
void LazyloadGridView::OnDestroy() {
    if (auto* bar = _scrollBar.Get()) bar->OnValueChanged().Remove(this, &LazyloadGridView::OnScrollBarChanged);
}

// A camera set in the scene wins. If the canvas has none either, the search is repeated at the
// next enable.
void LazyloadGridView::OnEnable() {
    if (_camera) return;
    if (auto* canvas = GetComponentInParent<Engine::Gui::Canvas>())
        if (auto* root = canvas->RootCanvas()) _camera = root->WorldCamera();
}

void LazyloadGridView::OnScrollBarChanged(const void*, const Engine::Gui::ValueArgs<float>&) { _activeScroll = true; }

void LazyloadGridView::OnBeginDrag(Engine::Gui::PointerEventData& eventData) {
    EventTrigger::OnBeginDrag(eventData);
    if (OnBeginScrollAct) OnBeginScrollAct(eventData);
}

void LazyloadGridView::OnEndDrag(Engine::Gui::PointerEventData& eventData) {
    EventTrigger::OnEndDrag(eventData);
    if (OnEndScrollAct) OnEndScrollAct(eventData);
    // Comes after the callback and reads the list only after the wait, so items replaced in the
    // callback are the ones shown.
    ShowVisibleItem(_delayVisible);
}

void LazyloadGridView::OnScroll(Engine::Gui::PointerEventData&) { _activeScroll = true; }

void LazyloadGridView::Update() {
    if (!_activeScroll) return;
    // Not reset by further scrolling: a long scroll still brings the rows up to date now and then.
    _onScrollDelayCount += Engine::Time::DeltaTime();
    // With the defaults, rows appear about 0.7 seconds after scrolling begins: 0.5 counted here
    // and 0.2 in the coroutine.
    if (_onScrollDelayCount > _scrollDelay) {
        ShowVisibleItem(_delayVisible);
        _activeScroll = false;
        _onScrollDelayCount = 0;
    }
}

// The old items are hidden while the list still reaches them. One that is also in the new list is
// hidden too, and shown again if its row qualifies.
void LazyloadGridView::ReplaceItems(std::optional<ItemList> items) {
    for (const auto& ref : _items)
        if (ILazyLoadGridItem* item = ref.Get()) item->Hide();
    _items = items ? std::move(*items) : ItemList{};
    ShowVisibleItem(0);
}

void LazyloadGridView::ShowVisibleItem(float delay) {
    // A request made while the grid is inactive is dropped, not kept for later.
    if (!GetGameObject()->ActiveInHierarchy()) return;
    StartCoroutine(ShowAfter(delay));
}

Base::Enumerator LazyloadGridView::ShowAfter(float delay) {
    if (delay <= 0) co_yield Engine::WaitForEndOfFrame{};
    else co_yield Engine::WaitForSeconds{delay};
    UpdateVisibleItem();
}

int LazyloadGridView::GetGridColumn() {
    if (_gridColumn != -1) return _gridColumn;
    const Engine::Gui::GridLayoutGroup* grid = _grid.Get();
    const auto* rect = grid ? dynamic_cast<const Engine::Gui::RectTransform*>(grid->GetTransform()) : nullptr;
    // Not cached, so the next call measures again.
    if (!rect) return 1;  // nothing to measure yet
    const float width = rect->GetRect().width;
    const float padding = static_cast<float>(grid->Padding().left + grid->Padding().right);
    const float cell = grid->CellSize().x;
    const float spacing = grid->Spacing().x;
    // Bounded before the cast: a near-zero cell must not overflow the count.
    int columns = cell > 0 ? static_cast<int>(std::clamp(std::floor((width - padding) / cell), 0.0f, 10000.0f)) : 1;
    // The first count ignores spacing. With width 320, padding 20, cells of 100 and spacing 10 it
    // is 3, but three need 340, so it drops to 2, which need 230.
    while (columns > 1 && width < cell * static_cast<float>(columns) + padding + spacing * static_cast<float>(columns - 1))
        --columns;
    // A grid narrower than one cell still shows its items one per row.
    _gridColumn = columns < 1 ? 1 : columns;
    return _gridColumn;
}

bool LazyloadGridView::IsVisible(const ILazyLoadGridItem& item) const {
    const Engine::Gui::Camera* camera = _camera.Get();
    const Engine::Gui::RectTransform* viewPort = _viewPort.Get();
    if (!camera || !viewPort) return false;
    // One point stands for the whole item: if it lies outside the viewport, an item partly in view
    // does not count.
    const Vector2 position = item.GetPosition();
    const Vector2 screen = RectTransformUtility::WorldToScreenPoint(camera, {position.x, position.y, 0});
    return RectTransformUtility::RectangleContainsScreenPoint(*viewPort, screen, camera);
}

int LazyloadGridView::GetVisibleRowMax() {
    if (_items.empty()) return -1;
    const int columns = GetGridColumn();
    const int count = static_cast<int>(_items.size());
    // Rounds up, so 7 items in 3 columns make 3 rows.
    const int rows = (count + columns - 1) / columns;
    int visible = -1;
    for (int row = 0; row < rows; ++row) {
        const ILazyLoadGridItem* first = _items[static_cast<std::size_t>(row * columns)].Get();
        // The scan goes on past rows that are not visible, since those above the viewport come
        // first.
        if (first && IsVisible(*first)) visible = row;
    }
    return visible;
}

void LazyloadGridView::UpdateVisibleItem() {
    const int last = GetVisibleRowMax();
    if (last < 0) return;
    const int columns = GetGridColumn();
    // Read the count afresh: an item's Show may replace the list.
    for (int row = 0; row <= last; ++row)
        for (int column = 0; column < columns; ++column) {
            const auto index = static_cast<std::size_t>(row * columns + column);
            // Also ends an incomplete last row: with 7 items in 3 columns, row 2 shows item 6 and
            // stops at 7.
            if (index >= _items.size()) return;
            if (ILazyLoadGridItem* item = _items[index].Get()) item->Show();
        }
}

} // namespace Com::Ombrix::Dornvale::View::Component
