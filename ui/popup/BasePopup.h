#pragma once

#include "core/port/PopupName.h"
#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"
#include "ui/core/TweenItem.h"

#include "platform/base/Event.h"
#include "platform/engine/Ref.h"

#include <any>

namespace Engine::Gui {
class CanvasGroup;
class RectTransform;
}

namespace Com::Ombrix::View {

// DEFAULT zooms and fades in place; SLIDE comes in from the side with the screen content, moved by
// the popup manager.
enum class POPUP_ANIM_TYPE : int { DEFAULT = 0, SLIDE = 1 };

// The base of every popup: an object with exactly one child, its content, shown and hidden by the
// popup manager. It initialises at its first opening, keeps its handlers subscribed while open,
// animates in and out, and tells when it has finished hiding.
class BasePopup : public BaseView {
public:
    static constexpr float SHOW_TIME = 0.4f;
    static constexpr float HIDE_TIME = 0.3f;
    static constexpr float SHOW_SCALE = 1.0f;
    static constexpr float HIDE_SCALE = 0.6f;
    static constexpr float PortraitMaxWidth = 600;

    // Every popup class answers its own name; the base throws std::logic_error.
    virtual PopupName Name() const;
    virtual POPUP_ANIM_TYPE AnimType() const { return POPUP_ANIM_TYPE::DEFAULT; }
    virtual void SetAnimType(POPUP_ANIM_TYPE) {}

    const std::any& Data() const { return _data; }
    float DelayShow() const { return delayShow; }
    float PopupWidth() const;
    void SetPopupWidth(float width);
    float PopupHeight() const;
    void SetPopupHeight(float height);
    // The content's width, also when it is stretched.
    float AbsuluteWidth() const;
    bool IsShowComplete() const { return _isShowComplete; }
    bool IsHideComplete() const { return _isHideComplete; }

    // At registration: finds the content (throws std::logic_error unless there is exactly one child).
    void InitChild();
    void BeforeShow();
    void Show(std::any data);
    void Hide(bool immediately);
    void AddTweenShow();
    void AddTweenHide();
    void SetShowComplete() { OnShowComplete(); }
    void SetHideComplete() { OnHideComplete(); }

    virtual void ChangeResolution(bool IsLandscape);

    Base::Event<> HideCompleteHandler;
    bool HasShadow = true;
    bool HasSound = true;
    bool IsSupportBackButton = true;
    Engine::Ref<Engine::Gui::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Gui::RectTransform> child;
    float oldWidth = 0;
    bool hasInited = false;
    float delayShow = 0;
    Engine::Ref<EnhancedButton> CloseButton;

protected:
    void OnDisable() override;
    void OnInit() override;
    void Start() override { OnStart(); }

    virtual void OnBeforeShow() {}
    // Plays the popup sound; an override keeps that.
    virtual void OnShow();
    virtual void OnShowComplete() {}
    virtual void OnHide() {}
    // Raises HideCompleteHandler and marks the exit complete; an override keeps that, since the
    // popup manager relies on it.
    virtual void OnHideComplete();
    virtual void OnStart() {}
    virtual void OnClickCloseButtonHandler(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);

    void OnFinishShowTween(TweenItem& tween) { OnShowComplete(); }
    void OnFinishHideTween();

private:
    void DefaultAddTweenShow();
    void SlideAddTweenShow();
    void DefaultAddTweenHide();

    std::any _data;
    bool _isShowComplete = false;
    bool _isHideComplete = true;
};

} // namespace Com::Ombrix::View
