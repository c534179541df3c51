/*
 * Slides a row of pages under one finger and keeps a row of dots in step. Each frame Update passes
 * the touch to DragStep, which starts, moves or ends a drag. Ending it goes through SetIndex,
 * which stores the target page and raises _update, and Update then has Recenter tween the
 * container until that page sits at the pager's origin. Nothing settles before Init has run, and
 * Init builds again only after ClearAll.
 */
#include "ui/controls/EnhancedPage.h"

#include "ui/core/TweenView.h"
#include "ui/popup/PopupManager.h"

#include "core/engine/EngineHelper.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/gui/Camera.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Com::Ombrix::View {

void PageStatus::Initialize(int numberPage) {
    ClearAll();
    if (!BaseDot.IsValid()) return;
    for (int i = 0; i < numberPage; ++i) {
        Engine::GameObject* object = Engine::Object::Instantiate(BaseDot, GetTransform());
        if (!object) continue;
        object->GetTransform()->SetLocalScale({1, 1, 1});
        auto* dot = object->GetComponent<Engine::Gui::Image>();
        if (!dot) continue;
        Engine::Color color = dot->Color();
        color.a = DISABLE_ALPHA;
        dot->SetColor(color);
        listPages.emplace_back(dot);
    }
}

// Fades the old dot down before taking the new one, since currentPage is the only record of which
// dot is lit. An index outside the row changes nothing.
void PageStatus::setPage(int i) {
    if (i < 0 || i >= static_cast<int>(listPages.size()) || !listPages[i]) return;
    if (currentPage) TweenView::AlphaTo(currentPage.Get(), DISABLE_ALPHA, FadeTime)->Start();
    currentPage = listPages[i];
    TweenView::AlphaTo(currentPage.Get(), ENABLE_ALPHA, FadeTime)->Start();
}

void PageStatus::ClearAll() {
    for (const auto& dot : listPages) {
        if (!dot) continue;
        // Stop the fades before the image they act on is destroyed.
        TweenView::KillAllTweens(dot.Get());
        Engine::Object::DestroyImmediate(dot->GetGameObject());
    }
    listPages.clear();
    currentPage = nullptr;
}

void PageStatus::OnDestroy() {
    for (const auto& dot : listPages)
        if (dot) TweenView::KillAllTweens(dot.Get());
    if (currentPage) TweenView::KillAllTweens(currentPage.Get());
    TweenView::KillAllTweens(GetTransform());
}

const Engine::Gui::RectTransform* EnhancedPage::PagerRect() const {
    if (_rectTransform) return _rectTransform.Get();
    return dynamic_cast<const Engine::Gui::RectTransform*>(GetTransform());
}

Engine::Vector3 EnhancedPage::TouchPosition() const {
    const Engine::Vector2 screen = Engine::Input::TouchCount() > 0 ? Engine::Input::GetTouch(0).position : Engine::Vector2{0, 0};
    const auto* rect = PagerRect();
    return rect ? Helper::EngineHelper::GetPositionInRect(*rect, screen) : Engine::Vector3{screen.x, screen.y, 0};
}

// Returns at once while initialised. With InitChild the pages are instantiated under Container,
// otherwise pages already placed are taken. Building stops at the first page that cannot be had,
// so NumberItem may be lower than numberPage.
void EnhancedPage::Init(int numberPage) {
    if (_init) return;
    ClearAll();
    _init = true;
    for (int i = 0; i < numberPage; ++i) {
        EnhancedPageItem* page = nullptr;
        if (InitChild) {
            if (!BaseEnhancedPageItem.IsValid() || !Container) break;
            Engine::GameObject* object = Engine::Object::Instantiate(BaseEnhancedPageItem, Container.Get());
            page = object ? object->GetComponent<EnhancedPageItem>() : nullptr;
            if (!page) break;
            object->GetTransform()->SetLocalScale({1, 1, 1});
        } else {
            // ActiveSelf marks a placed page as taken: the SetActive(true) below keeps the next
            // round from finding it again.
            const auto free = std::find_if(BaseEnhancedPageItems.begin(), BaseEnhancedPageItems.end(),
                                           [](const auto& p) { return p && !p->GetGameObject()->ActiveSelf(); });
            // More pages than were placed: the pager holds those there are.
            if (free == BaseEnhancedPageItems.end()) break;
            page = free->Get();
        }
        page->GetGameObject()->SetActive(true);
        _listChild.emplace_back(page);
    }
    if (PageStatusBar) PageStatusBar->Initialize(numberPage);
    _rectTransform = dynamic_cast<Engine::Gui::RectTransform*>(GetTransform());
    _time = Engine::Time::Seconds();
    // No page is chosen yet, so even SetIndex(0) counts as a change and sets _currentTarget.
    _index = -1;
}

void EnhancedPage::ClearAll() {
    for (const auto& page : _listChild) {
        if (!page) continue;
        // Instantiated pages are destroyed; placed ones are only switched off, which frees them
        // for the next Init.
        if (InitChild) Engine::Object::DestroyImmediate(page->GetGameObject());
        else page->GetGameObject()->SetActive(false);
    }
    _listChild.clear();
    _currentTarget = nullptr;
    if (PageStatusBar) PageStatusBar->ClearAll();
    _init = false;
}

// Asking for the current page still raises _update, which brings a dragged container back. On the
// last of 3 pages a drag to the left asks for 3, is clamped to 2, and the container slides back to
// page 2.
void EnhancedPage::SetIndex(int index) {
    if (_listChild.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(_listChild.size()) - 1);
    if (index != _index) {
        _index = index;
        _currentTarget = _listChild[index];
    }
    _update = true;
    if (!PageStatusBar) return;
    // The wait is started only while the object is active in the hierarchy; otherwise the dots
    // switch at once.
    if (GetGameObject()->ActiveInHierarchy()) StartCoroutine(Delay(SettleTime));
    else PageStatusBar->setPage(_index);
}

Base::Enumerator EnhancedPage::Delay(float delayTime) {
    co_yield Engine::WaitForSeconds{delayTime};
    // Reads _index after the wait, so several quick changes all end on the latest page.
    if (PageStatusBar) PageStatusBar->setPage(_index);
}

EnhancedPageItem* EnhancedPage::GetItem(int index) const {
    if (index < 0 || index >= static_cast<int>(_listChild.size())) return nullptr;
    return _listChild[index].Get();
}

int EnhancedPage::FindLeastItem() const {
    const auto* rect = PagerRect();
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(_listChild.size()); ++i) {
        const auto* page = _listChild[i] ? dynamic_cast<const Engine::Gui::RectTransform*>(_listChild[i]->GetTransform()) : nullptr;
        if (!page || !rect) continue;
        const Engine::Vector3 p = Helper::EngineHelper::GetPositionItemInRect(*rect, *page);
        const float distance = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

void EnhancedPage::ActiveItem(int index) {
    if (EnhancedPageItem* page = GetItem(index); page && !page->IsActive) page->OnActive();
}

void EnhancedPage::DeactiveItem(int index) {
    if (EnhancedPageItem* page = GetItem(index); page && page->IsActive) page->OnDeactive();
}

void EnhancedPage::OnSwipeEventHandler(const void*, const SwipeEventArgs& args) {
    if (args.Direction == DirectionSwipe::left) SetIndex(_index + 1);
    else if (args.Direction == DirectionSwipe::right) SetIndex(_index - 1);
}

// DragStep goes first, so a drag released in this frame can settle in the same frame. Clearing
// _update makes Recenter run once per request, not every frame.
void EnhancedPage::Update() {
    DragStep();
    if (!_dragged && !_beginDrag && _update && _init && Engine::Time::Seconds() - _time > SettleTime) {
        _update = false;
        Recenter();
    }
}

// _dragged means a single touch went down on the pager and is being followed; _beginDrag means it
// proved horizontal and now moves the container. A second finger ends both.
void EnhancedPage::DragStep() {
    const int count = Engine::Input::TouchCount();
    if (count != 1) {
        _dragged = false;
        if (_beginDrag) {
            _beginDrag = false;
            DragEnd(TouchPosition());
        }
        return;
    }
    const Engine::Touch touch = Engine::Input::GetTouch(0);
    const Engine::Vector3 position = TouchPosition();
    if (touch.phase == Engine::TouchPhase::Began) {
        const auto* popups = PopupManager::Instance();
        const auto* rect = PagerRect();
        // Checked only on touch-down: a finger that slides in from outside, or lands while a popup
        // is open, starts no drag.
        if (!(popups && popups->HasAnyActivePopup()) && rect &&
            Engine::Gui::RectTransformUtility::RectangleContainsScreenPoint(*rect, touch.position, _camera.Get())) {
            _oldMouse = position;
            _dragged = true;
        }
    }
    if (touch.phase == Engine::TouchPhase::Ended || touch.phase == Engine::TouchPhase::Canceled) {
        _dragged = false;
        if (_beginDrag) {
            _beginDrag = false;
            DragEnd(position);
        }
        return;
    }
    if (!_dragged) return;
    const float dx = position.x - _oldMouse.x;
    const float dy = position.y - _oldMouse.y;
    // _oldMouse still holds the touch-down point here, so slow movement adds up. With a threshold
    // of 20, dx 15 and dy 10 make about 18 and nothing happens; dx 18 and dy 12 make about 21.6
    // and the drag begins.
    if (std::sqrt(dx * dx + dy * dy) > DISTANCE_DETECT_MOUSE_MOVE && !_beginDrag) {
        if (std::abs(dx) >= std::abs(dy)) {
            _beginDrag = true;
            DragBegin(position);
        } else {
            // A vertical gesture belongs to whatever scrolls beneath; the pager lets the touch go.
            _dragged = false;
            _beginDrag = false;
            return;
        }
    }
    if (_beginDrag) {
        DragMove(position);
        _oldMouse = position;
    }
}

void EnhancedPage::DragBegin(Engine::Vector3 touch) {
    const Engine::Vector3 container = Container ? Container->LocalPosition() : Engine::Vector3{};
    // Keeps the gap between finger and container, so the first move makes no jump: touch.x 100
    // with the container at -300 gives 400, and a touch at 60 then puts the container at -340.
    _offset = {touch.x - container.x, touch.y - container.y, touch.z - container.z};
    ActiveItem(_index - 1);
    ActiveItem(_index + 1);
    _savePosition = {touch.x, touch.y};
    // A re-centring tween still running would pull the container away from the finger.
    if (Container) TweenView::KillAllTweens(Container->GetTransform());
}

void EnhancedPage::DragMove(Engine::Vector3 touch) {
    if (Container) {
        Engine::Vector3 local = Container->LocalPosition();
        local.x = touch.x - _offset.x;
        Container->SetLocalPosition(local);
    }
    OnDragBegin();
}

// Only the direction since DragBegin counts, not the distance: from 100 to 60 asks for the next
// page, from 100 to 130 for the previous one.
void EnhancedPage::DragEnd(Engine::Vector3 touch) {
    if (_savePosition.x > touch.x) SetIndex(_index + 1);
    else if (_savePosition.x < touch.x) SetIndex(_index - 1);
    OnDragEnd();
}

void EnhancedPage::Recenter() {
    if (!_currentTarget || !Container) return;
    const auto* rect = PagerRect();
    const auto* page = dynamic_cast<const Engine::Gui::RectTransform*>(_currentTarget->GetTransform());
    if (!rect || !page) return;
    // p is where the target lies in the pager, so moving the container by -p brings it to the
    // origin: container x -300 and p.x 120 give -420.
    const Engine::Vector3 p = Helper::EngineHelper::GetPositionItemInRect(*rect, *page);
    const Engine::Vector3 from = Container->LocalPosition();
    // The tween runs on after this call, so the callbacks hold Refs and test them before use. A
    // later SetIndex changes _currentTarget but not the page this tween activates.
    const Engine::Ref<EnhancedPage> self = this;
    const Engine::Ref<EnhancedPageItem> target = _currentTarget;
    TweenView::Move(Container->GetTransform(), {from.x - p.x, from.y - p.y, from.z - p.z}, RecenterTime, true)
        ->SetOnBegin([target](TweenItem&) {
            if (target && !target->IsActive) target->OnActive();
        })
        .SetOnComplete([self, target](TweenItem&) {
            if (!self) return;
            // The other pages go off only now, as they may be in view while the container slides.
            for (const auto& other : self->_listChild)
                if (other && other.Get() != target.Get()) other->OnDeactive();
        })
        .Start();
}

void EnhancedPage::OnEnable() {
    if (_currentTarget) _currentTarget->OnActive();
    if (PageStatusBar) PageStatusBar->GetGameObject()->SetActive(true);
}

void EnhancedPage::OnDisable() {
    if (_currentTarget) _currentTarget->OnDeactive();
    if (PageStatusBar) PageStatusBar->GetGameObject()->SetActive(false);
}

} // namespace Com::Ombrix::View
