#pragma once

#include "ui/scroll/SmallList.h"

#include "platform/base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/gui/EventHandlers.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/controls/ScrollRect.h"
#include "platform/gui/controls/ValueArgs.h"

#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

namespace Engine::Gui {
class CanvasGroup;
class HorizontalOrVerticalLayoutGroup;
class LayoutElement;
}

namespace Com::Ombrix::View::Component::Control::Scroll {

class EnhancedScroll;

// The kind of an item view: views are pooled and reused per kind.
using ItemType = std::type_index;

// An item view of a recycling list.
class IEnhancedScrollItem {
public:
    virtual ~IEnhancedScrollItem() = default;
    // The layout index the view shows; 0 while pooled.
    virtual int Index() const = 0;
    virtual void SetIndex(int index) = 0;
    virtual Engine::Transform* GetTransform() const = 0;
    // The view goes to the pool.
    virtual void OnDeactive() = 0;
    // The view releases itself.
    virtual void Dispose() = 0;
    // Compared with the kinds the delegate gives.
    virtual ItemType GetType() const = 0;
};

// What a list's owner answers for its data.
class IEnhancedScrollDelegate {
public:
    virtual ~IEnhancedScrollDelegate() = default;
    // A new view of the kind; the scroll view activates its object.
    virtual IEnhancedScrollItem* CreateObject(EnhancedScroll& scroll, ItemType type) = 0;
    virtual ItemType GetType(EnhancedScroll& scroll, int indexData) = 0;
    virtual void SetData(EnhancedScroll& scroll, IEnhancedScrollItem& item, int indexData) = 0;
    // Width and height in content units, for any index asked (zero outside the data).
    virtual Engine::Vector2 GetSizeItem(EnhancedScroll& scroll, int indexData) = 0;
};

struct CenterItemEventArgs {
    int Index = 0;  // the data index brought to the centre
};

// One pending centring request.
struct CenterData {
    int Index = 0;  // negative: the last item
    bool Force = false;  // jump instead of tween
};

// A list view that makes item views only for the items in its window, pools the views that leave
// it per kind, and stands in for the items off screen with two spacers, so the content's ordinary
// row or column layout places the few live views where the full list would put them. In infinity
// mode the list is laid out three times and the content jumps by one cycle near either end.
// Sits on the object of the scroll rect, whose vertical flag gives the direction.
//
// Scroll coordinates: a length along the list, 0 at the content's start edge, growing downward
// in a vertical list and rightward in a horizontal one; item rectangles are kept in them.
class EnhancedScroll : public Engine::Behaviour,
                       public Engine::Gui::IPointerDownHandler,
                       public Engine::Gui::IBeginDragHandler,
                       public Engine::Gui::IDragHandler,
                       public Engine::Gui::IEndDragHandler {
public:
    using Rect = Engine::Gui::Rect;
    using ItemRef = Engine::Ref<IEnhancedScrollItem>;
    enum class IndexType { First = 0, Last = 1 };

    static constexpr float BOOST = 25.0f;

    // Scene settings.
    bool InfinityMode = false;
    bool Snap = false;
    bool _keepForSnap = false;
    float SnapTime = 0.5f;
    float VelocityToSnap = 5;
    bool UseLateUpdate = true;

    Base::Event<CenterItemEventArgs> CenterItemHandler;
    Base::Event<> BeginDragHandler;
    Base::Event<> EndDragHandler;

    void Init(IEnhancedScrollDelegate* iDelegate);
    void SetSizeData(int size);
    void ClearAll();
    void CenterItem(int index, bool force);

    float ScrollNormalizedPosition() const;
    void SetScrollNormalizedPosition(float value);
    float ScrollPosition() const { return _scrollPosition; }
    void SetScrollPosition(float value);
    float ContentPosition() const;
    void SetContentPosition(float value);
    float CalNormalizedPosition(float position, bool vertical) const;
    float scrollSize() const;
    float ScrollRectSize() const;
    Rect viewOffset();
    bool ScrollRectEnabled() const;
    void SetScrollRectEnabled(bool enabled);
    void SetMovementType(Engine::Gui::ScrollRect::MovementType type);
    std::vector<IEnhancedScrollItem*> ViewItems() const;
    bool IsDrag() const { return _isDrag; }
    bool IsFirstItem(int index) const { return index <= 0; }
    bool IsLastItem(int index) const { return index >= _listSizes.Count - 1; }
    void HideScrollBar(bool isNow);
    void ShowScrollBar();

    // Centring, snapping and drags.
    void Move(Engine::Vector2 velocity);
    void EndMove();
    virtual void OnCenterItem(int index);
    virtual void OnBeginDragEvent();
    virtual void OnEndDragEvent();
    virtual void OnBegin();
    // For event bindings in a scene.
    void Start_AutoHideScrollBar() { HideScrollBar(true); }
    void OnBeginDrag_AutoHideScrollBar() { ShowScrollBar(); }
    void OnEndDrag_AutoHideScrollBar() { HideScrollBar(false); }
    // The rectangle of the item of the visible range nearest the window's centre.
    std::optional<Rect> FindItemNearest() const;

    void OnPointerDown(Engine::Gui::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::Gui::PointerEventData& eventData) override;
    void OnDrag(Engine::Gui::PointerEventData& eventData) override;
    void OnEndDrag(Engine::Gui::PointerEventData& eventData) override;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Init();
    IEnhancedScrollDelegate* Delegate() const;
    bool Vertical() const;
    Engine::Gui::RectTransform* Content() const;
    Engine::Gui::RectTransform* ViewportRect() const;
    float StartOf(const Rect& rect) const;
    float EndOf(const Rect& rect) const;
    float LengthOf(Engine::Vector2 size) const;
    int StartPadding() const;
    int EndPadding() const;
    void Resize();
    void Step();
    void RefreshScroll();
    void GetStartEndIndex();
    int GetIndexAtPos(float position, int startIndex, int endIndex, bool isEnd) const;
    void AddItemToView(int index, IndexType indexType);
    IEnhancedScrollItem* GetItem(ItemType type);
    IEnhancedScrollItem* PullPool(ItemType type);
    void PushPool(IEnhancedScrollItem* item);
    void SetPadding();
    void UpdateNormalizedPosition();
    void UpdateCenter();
    void UpdateSnap();
    void StopMovement();
    int FindCurrentIndexItem() const;
    int DataIndex(int index) const;
    float CenterTarget(const Rect& rect) const;
    void TweenContent(float from, float to);
    void OnValueChangedHandler(const void* sender, const Engine::Gui::ValueArgs<Engine::Vector2>& args);
    std::vector<Engine::Gui::CanvasGroup*> ScrollBarGroups() const;

    SmallList<Rect> _listSizes;
    SmallList<int> _keptIndices;  // reused by every refresh
    SmallList<ItemRef> _listView;
    SmallList<ItemRef> _pools;
    Engine::Ref<Engine::Gui::ScrollRect> _scrollRect;
    Engine::Ref<Engine::Gui::RectTransform> _poolPlace;
    // The owner, watched when it is an engine object so a destroyed owner is never called.
    IEnhancedScrollDelegate* _delegate = nullptr;
    std::weak_ptr<const void> _delegateLife;
    bool _delegateWatched = false;
    Engine::Ref<Engine::Gui::LayoutElement> _paddingFirst;
    Engine::Ref<Engine::Gui::LayoutElement> _paddingLast;
    Engine::Ref<Engine::Gui::HorizontalOrVerticalLayoutGroup> _layoutGroup;
    Engine::Ref<Engine::Gui::CanvasGroup> _verticalCanvasGroup;
    Engine::Ref<Engine::Gui::CanvasGroup> _horizontalCanvasGroup;
    float _space = 0;
    int _numberItem = 0;
    int _start = 0, _end = -1;
    int _oldStart = -1, _oldEnd = -1;
    bool _isRefresh = true;
    float _scrollPosition = 0;
    float _loopFirstJumpTrigger = 0, _loopLastJumpTrigger = 0, _maxSizeAllCell = 0;
    bool _isScrollNormalizedPosition = false;
    float _scrollNormalizedPosition = 0;
    Rect _viewOffset;
    std::optional<CenterData> _centerData;
    bool _init = false;

    bool _isDrag = false;
    bool _isCheckShopMovement = false;
    std::optional<Engine::Gui::PointerEventData> _pointerEventData;
    Engine::Vector2 _velocity;
    Engine::Vector2 _oldPosition;
    float _timeCount = 0;
};

} // namespace Com::Ombrix::View::Component::Control::Scroll
