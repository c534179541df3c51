#pragma once

#include "ui/core/BaseView.h"
#include "ui/core/TweenItem.h"

#include "platform/base/Enumerator.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Ease.h"

#include <memory>

namespace Engine::Gui {
class CanvasGroup;
class RichTextLabel;
}
namespace Com::Ombrix::Smartfox::Game::Common {
class BaseGameManager;
}

namespace Com::Ombrix::View {

class Overlay;

// The base of every panel, badge and notice shown over the table: one show and hide protocol with
// three modes (a fade, a zoom with a sound, an instant switch), an optional hide after a delay and
// an optional dimming overlay. While a rejoin is replayed every show and hide takes no time.
// Shown and hidden are read from the alpha (FADE, ONOFF) or the scale (ZOOM), not stored.
class WidgetIngame : public BaseView {
public:
    enum class WIDGET_TYPE { FADE = 0, ZOOM = 1, ONOFF = 2 };
    using Callback = TweenItem::Handler;

    static constexpr float SHOW_SCALE = 1.0f;
    static constexpr float HIDE_SCALE = 0.6f;
    static constexpr float SHOW_OVERLAY_DELAY = 0;
    static constexpr float HIDE_OVERLAY_TIME = 0.1f;
    static constexpr Engine::Tween::Ease DEFAULT_ZOOM_IN_EASE = Engine::Tween::Ease::OutBack;
    static constexpr Engine::Tween::Ease DEFAULT_ZOOM_OUT_EASE = Engine::Tween::Ease::OutQuint;
    static constexpr float DEFAULT_TIME = 0.5f;

    // Scene data.
    bool _showOverlay = false;
    Engine::Prefab _baseOverLay;
    bool blockRaycast = true;

    virtual WIDGET_TYPE Type() const { return _type; }
    void SetWidgetType(WIDGET_TYPE type);
    virtual void SetDefaultType() { SetWidgetType(WIDGET_TYPE::FADE); }

    // Shows unless already shown; with autoHide, hides again delayHide seconds after the show ended.
    virtual void Show(float time, bool autoHide, float delayHide);
    virtual void Show(float time, Callback callback);
    virtual void Show() { Show(DEFAULT_TIME, Callback{}); }
    virtual void Hide(float time, Callback callback);
    virtual void Hide() { Hide(DEFAULT_TIME, Callback{}); }
    void DelayHide(float delay);
    void OnOffShow() { FadeIn(0, {}); }
    void OnOffHide() { FadeOut(0, {}); }

    bool HasSound() const { return _hasSound; }
    void SetHasSound(bool hasSound) { _hasSound = hasSound; }

    // The widget's canvas group, added when missing.
    Engine::Gui::CanvasGroup* CanvasGroup();

protected:
    void OnInit() override;
    void OnDestroy() override;

    virtual void OnShow() {}
    virtual void OnHide() {}

private:
    // No time while a rejoin is replayed.
    float Duration(float time) const;
    void FadeIn(float time, Callback callback);
    void FadeOut(float time, Callback callback);
    void ZoomIn(float time, Callback callback);
    void ZoomOut(float time, Callback callback);
    void ShowOverlay();
    void HideOverlay();
    void ActivateIfInactive();
    Base::Enumerator _delayHide(float delayHide);

    WIDGET_TYPE _type = WIDGET_TYPE::FADE;
    bool _isHide = false;
    bool _hasSound = false;
    std::weak_ptr<Smartfox::Game::Common::BaseGameManager> _gameManager;
    Engine::Ref<Overlay> _overLay;
    Engine::Ref<Engine::Gui::CanvasGroup> _canvasGroup;
};

// A notice over the table.
class NotificationGame : public WidgetIngame {
public:
    Engine::Ref<Engine::Gui::RichTextLabel> Notification;
    void SetNotiText(const std::string& text);
};

} // namespace Com::Ombrix::View
