#pragma once

#include "platform/base/Enumerator.h"
#include "platform/base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Camera.h"
#include "platform/gui/EventHandlers.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/controls/EventTrigger.h"
#include "platform/gui/controls/Scrollbar.h"
#include "platform/gui/controls/ValueArgs.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Com::Ombrix::Dornvale::View::Component {

// An item of a lazily shown grid.
class ILazyLoadGridItem {
public:
    virtual ~ILazyLoadGridItem() = default;
    // Makes the item visible and loads what it shows; called again for items already shown.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // World position.
    virtual Engine::Vector2 GetPosition() const = 0;
};

using ScrollAct = std::function<void(Engine::Gui::PointerEventData&)>;

// Defers the costly part of showing a scrolling grid's items (their pictures) until they are
// scrolled into view: it shows every row from the first down to the last row whose first item is
// visible, a little after the list is replaced, a drag ends or scrolling settles. Shown rows are
// never hidden by scrolling. Without a camera nothing counts as visible.
class LazyloadGridView : public Engine::Gui::EventTrigger {
public:
    using ItemList = std::vector<Engine::Ref<ILazyLoadGridItem>>;

    // Scene settings.
    Engine::Ref<Engine::Gui::RectTransform> _viewPort;
    Engine::Ref<Engine::Gui::GridLayoutGroup> _grid;
    float _delayVisible = 0.2f;  // seconds before rows are shown after a drag or settled scrolling
    float _scrollDelay = 0.5f;  // seconds of scrolling before the rows are brought up to date
    Engine::Ref<Engine::Gui::Camera> _camera;  // from the canvas above when enabled without one
    ScrollAct OnBeginScrollAct;
    ScrollAct OnEndScrollAct;

    // Hides the items shown so far, takes the new ones (in grid order, row by row) and shows the
    // rows visible at the end of this frame. Throws std::invalid_argument, changing nothing, when an
    // element is not a grid item.
    template <class T> void UpdateGridData(const std::vector<T*>& items) { ReplaceItems(GetListItem(&items)); }
    // Nothing for no collection; a missing element stays missing.
    template <class T> static std::optional<ItemList> GetListItem(const std::vector<T*>* items);
    void Dispose() { _items.clear(); }
    void HandleEndDrag() { ShowVisibleItem(_delayVisible); }
    // Waits to the end of the frame (`delay` <= 0) or `delay` seconds, then shows the visible rows.
    void ShowVisibleItem(float delay);

    int GetGridColumn();
    // The last row whose first item is visible, or -1.
    int GetVisibleRowMax();
    void UpdateVisibleItem();
    const ItemList& Items() const { return _items; }

    void OnBeginDrag(Engine::Gui::PointerEventData& eventData) override;
    void OnEndDrag(Engine::Gui::PointerEventData& eventData) override;
    void OnScroll(Engine::Gui::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ReplaceItems(std::optional<ItemList> items);
    bool IsVisible(const ILazyLoadGridItem& item) const;
    Base::Enumerator ShowAfter(float delay);
    void OnScrollBarChanged(const void* sender, const Engine::Gui::ValueArgs<float>& args);

    Engine::Ref<Engine::Gui::Scrollbar> _scrollBar;
    int _gridColumn = -1;
    ItemList _items;
    bool _activeScroll = false;
    float _onScrollDelayCount = 0;
};

template <class T>
std::optional<LazyloadGridView::ItemList> LazyloadGridView::GetListItem(const std::vector<T*>* items) {
    if (!items) return std::nullopt;
    ItemList list;
    list.reserve(items->size());
    for (T* element : *items) {
        if (!element) {
            list.emplace_back(nullptr);
            continue;
        }
        auto* item = dynamic_cast<ILazyLoadGridItem*>(element);
        if (!item) throw std::invalid_argument("LazyloadGridView: an element is not a grid item");
        list.emplace_back(item);
    }
    return list;
}

// Forwards the begin and end of drags on its object.
class ScrollEvent : public Engine::Behaviour, public Engine::Gui::IBeginDragHandler, public Engine::Gui::IEndDragHandler {
public:
    ScrollAct OnBeginScrollAct;
    ScrollAct OnEndScrollAct;

    void OnBeginDrag(Engine::Gui::PointerEventData& eventData) override {
        if (OnBeginScrollAct) OnBeginScrollAct(eventData);
    }
    void OnEndDrag(Engine::Gui::PointerEventData& eventData) override {
        if (OnEndScrollAct) OnEndScrollAct(eventData);
    }
};

} // namespace Com::Ombrix::Dornvale::View::Component
