#pragma once

#include "platform/base/Enumerator.h"
#include "platform/base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "ui/panel/EnhancedSwipeEvent.h"

#include <vector>

namespace Engine::Gui {
class Camera;
class Image;
class RectTransform;
}

namespace Com::Ombrix::View {

// A page of an EnhancedPage, told when it becomes the shown page and when it stops being it.
class EnhancedPageItem : public Engine::Behaviour {
public:
    virtual void OnActive() { IsActive = true; }
    virtual void OnDeactive() { IsActive = false; }
    virtual void OnDispose() { IsActive = false; }

    bool IsActive = false;
};

// The row of dots under a pager; the current page's dot is lit.
class PageStatus : public Engine::Behaviour {
public:
    static constexpr float DISABLE_ALPHA = 0.5f;
    static constexpr float ENABLE_ALPHA = 1.0f;
    static constexpr float FadeTime = 0.5f;

    void Initialize(int numberPage);
    void setPage(int i);
    void ClearAll();

    // Its root carries the dot's image.
    Engine::Prefab BaseDot;
    Engine::Ref<Engine::Gui::Image> currentPage;
    std::vector<Engine::Ref<Engine::Gui::Image>> listPages;

protected:
    void OnDestroy() override;
};

// A horizontal pager of equal pages dragged with one finger, snapping to the next or previous page
// on release. It reads raw touches every frame, gives way to vertical gestures and to open popups.
class EnhancedPage : public Engine::Behaviour {
public:
    static constexpr float RecenterTime = 0.3f;
    // Re-centring waits this long after Init, and the dots this long after an Index set.
    static constexpr float SettleTime = 0.1f;

    void Init(int numberPage);
    void ClearAll();
    int Index() const { return _index; }
    void SetIndex(int index);
    EnhancedPageItem* GetItem(int index) const;
    int NumberItem() const { return static_cast<int>(_listChild.size()); }
    // The page whose centre lies nearest the pager's origin; the lowest on ties, -1 without pages.
    int FindLeastItem() const;
    void ActiveItem(int index);
    void DeactiveItem(int index);
    void OnDragBegin() { BeginDragHandler.Raise(this); }
    void OnDragEnd() { EndDragHandler.Raise(this); }
    void OnSwipeEventHandler(const void* sender, const SwipeEventArgs& args);
    Base::Enumerator Delay(float delayTime);
    virtual void InitMultiPage(int numberPage) {}

    float DISTANCE_DETECT_MOUSE_MOVE = 20;
    bool InitChild = true;
    Base::Event<> BeginDragHandler;
    Base::Event<> EndDragHandler;
    Engine::Ref<Engine::Gui::RectTransform> Container;
    Engine::Ref<PageStatus> PageStatusBar;
    // Its root carries an EnhancedPageItem.
    Engine::Prefab BaseEnhancedPageItem;
    Engine::Ref<Engine::Gui::Camera> _camera;
    std::vector<Engine::Ref<EnhancedPageItem>> BaseEnhancedPageItems;

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    const Engine::Gui::RectTransform* PagerRect() const;
    Engine::Vector3 TouchPosition() const;
    void DragStep();
    void DragBegin(Engine::Vector3 touch);
    void DragMove(Engine::Vector3 touch);
    void DragEnd(Engine::Vector3 touch);
    void Recenter();

    Engine::Ref<Engine::Gui::RectTransform> _rectTransform;
    std::vector<Engine::Ref<EnhancedPageItem>> _listChild;
    Engine::Ref<EnhancedPageItem> _currentTarget;
    bool _init = false;
    bool _update = false;
    float _time = 0;
    Engine::Vector3 _oldMouse;
    Engine::Vector3 _offset;
    bool _beginDrag = false;
    bool _dragged = false;
    int _index = -1;
    Engine::Vector2 _savePosition;
};

} // namespace Com::Ombrix::View
