/*
 * Runs the life of a popup from first set-up through showing to hiding. Show stores the data,
 * activates the object, initialises it once, adds the events and starts the appearance; Hide
 * removes the events and then fades out or finishes at once. The animation works on two parts, the
 * single child for scale and its canvas group for alpha, so both have to be set before showing.
 * Completion is reported through flags and, after hiding, through an event.
 */
#include "ui/popup/BasePopup.h"

#include "ui/core/TweenView.h"
#include "ui/popup/PopupManager.h"

#include "core/sound/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/RectTransform.h"

#include <algorithm>
#include <stdexcept>

namespace Com::Ombrix::View {

// This base version only throws, naming the game object, so a popup type needs a Name of its own.
PopupName BasePopup::Name() const { throw std::logic_error(GetGameObject()->Name() + " set Name in cs"); }

float BasePopup::PopupWidth() const { return child->SizeDelta().x; }

void BasePopup::SetPopupWidth(float width) { child->SetSizeDelta({width, child->SizeDelta().y}); }

float BasePopup::PopupHeight() const { return child->SizeDelta().y; }

void BasePopup::SetPopupHeight(float height) { child->SetSizeDelta({child->SizeDelta().x, height}); }

float BasePopup::AbsuluteWidth() const {
    const float width = child->SizeDelta().x;
    // A size delta of 0, as on a child stretched across its parent, says nothing about the real
    // width, so the child's Width() is used instead.
    return width != 0 ? width : child->Width();
}

void BasePopup::InitChild() {
    if (!child) {
        Engine::Transform* transform = GetTransform();
        // Several children, none, or one without a RectTransform all end in the same error, as the
        // tweens need exactly one rectangle to scale.
        auto* content = transform->ChildCount() == 1 ? dynamic_cast<Engine::Gui::RectTransform*>(transform->GetChild(0))
                                                     : nullptr;
        if (!content) throw std::logic_error(GetGameObject()->Name() + " must have only one child");
        child = content;
        oldWidth = content->SizeDelta().x;
    }
    if (!canvasGroup) canvasGroup = child->GetGameObject()->GetOrAddComponent<Engine::Gui::CanvasGroup>();
}

void BasePopup::BeforeShow() {
    if (!hasInited) {
        // Set before Init, so a Show made from within it does not start a second one. Show makes
        // the same check for popups that skipped BeforeShow.
        hasInited = true;
        Init();
    }
    OnBeforeShow();
}

void BasePopup::Show(std::any data) {
    _data = std::move(data);
    _isShowComplete = false;
    GetGameObject()->SetActive(true);
    if (!hasInited) {
        hasInited = true;
        Init();
    }
    AddEvent();
    OnShow();
    AddTweenShow();
}

void BasePopup::Hide(bool immediately) {
    _isHideComplete = false;
    // Events go before the fade starts, so a popup on its way out no longer reacts to them.
    RemoveEvent();
    OnHide();
    if (immediately) OnFinishHideTween();
    else if (AnimType() == POPUP_ANIM_TYPE::DEFAULT) DefaultAddTweenHide();
}

void BasePopup::AddTweenShow() {
    if (AnimType() == POPUP_ANIM_TYPE::SLIDE) SlideAddTweenShow();
    else DefaultAddTweenShow();
}

void BasePopup::AddTweenHide() {
    if (AnimType() == POPUP_ANIM_TYPE::DEFAULT) DefaultAddTweenHide();
}

void BasePopup::ChangeResolution(bool IsLandscape) {
    // Starts from the recorded width and not the current one, so turning back restores it. With a
    // limit of 600, a popup 800 wide becomes 600 in portrait and 800 again in landscape.
    SetPopupWidth(IsLandscape ? oldWidth : std::min(oldWidth, PortraitMaxWidth));
}

void BasePopup::OnDisable() {
    BaseView::OnDisable();
    // The object can be switched off in the middle of a fade; the tween must not go on changing it
    // or report completion later.
    if (canvasGroup) TweenView::KillAllTweens(canvasGroup.Get());
}

void BasePopup::OnInit() {
    BaseView::OnInit();
    // Belongs to the one-time set-up; added in Show, it would be registered again at each showing.
    if (CloseButton) CloseButton->ClickHandler.Add(this, &BasePopup::OnClickCloseButtonHandler);
}

void BasePopup::OnShow() {
    if (!HasSound) return;
    if (auto* sound = Sound::SoundManager::Instance()) sound->Play(Sound::SoundID::WindowPopup);
}

void BasePopup::OnHideComplete() {
    // Listeners run before the flag is set, so one that reads it during the event still finds the
    // false left by Hide.
    HideCompleteHandler.Raise(this);
    _isHideComplete = true;
}

void BasePopup::OnClickCloseButtonHandler(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    PopupManager::Instance()->HidePopup(this, false, true);
}

void BasePopup::OnFinishHideTween() {
    // An immediate hide may interrupt a running fade, so that is stopped first. The object is then
    // switched off before listeners hear of it.
    TweenView::KillAllTweens(canvasGroup.Get());
    GetGameObject()->SetActive(false);
    OnHideComplete();
}

void BasePopup::DefaultAddTweenShow() {
    GetTransform()->SetLocalPosition({0, 0, 0});
    // The starting state is set before the tweens, so during delayShow the popup is already there,
    // scaled down and at half alpha.
    child->SetLocalScale({HIDE_SCALE, HIDE_SCALE, 1});
    canvasGroup->SetAlpha(0.5f);
    TweenView::AlphaTo(canvasGroup.Get(), 1, SHOW_TIME)
        ->SetDelay(delayShow)
        .SetEaseType(Engine::Tween::Ease::OutCirc)
        .SetOnComplete([this](TweenItem& tween) { OnFinishShowTween(tween); })
        .Start();
    // OutBack overshoots the final scale a little before settling. Only the fade reports
    // completion; both run for the same time after the same delay.
    TweenView::ScaleTo(child.Get(), {SHOW_SCALE, SHOW_SCALE, child->LocalScale().z}, SHOW_TIME)
        ->SetDelay(delayShow)
        .SetEaseType(Engine::Tween::Ease::OutBack)
        .Start();
}

void BasePopup::SlideAddTweenShow() {
    // No tween runs here, so full scale and alpha are set directly, clearing whatever an earlier
    // animation left, and the showing counts as complete at once.
    child->SetLocalScale({1, 1, 1});
    canvasGroup->SetAlpha(1);
    _isShowComplete = true;
}

void BasePopup::DefaultAddTweenHide() {
    TweenView::AlphaTo(canvasGroup.Get(), 0, HIDE_TIME)
        ->SetOnComplete([this](TweenItem&) { OnFinishHideTween(); })
        .Start();
    TweenView::ScaleTo(child.Get(), {HIDE_SCALE, HIDE_SCALE, child->LocalScale().z}, HIDE_TIME)->Start();
}

} // namespace Com::Ombrix::View
