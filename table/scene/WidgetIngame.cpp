/*
 * Shows and hides a widget by tweening its canvas group's alpha and, in zoom mode, its scale too.
 * Show and Hide pick the animation by Type(), then switch input blocking and the overlay without
 * waiting for the tween. The auto-hide Show goes through the plain one and starts DelayHide from
 * its completion callback. The _isHide flag does not tell whether the widget is hidden: it is the
 * signal by which a fade out ends a waiting _delayHide.
 */
#include "table/scene/WidgetIngame.h"

#include "table/TableModules.h"
#include "ui/core/TweenView.h"
#include "ui/popup/Overlay.h"

#include "core/global/GlobalManager.h"
#include "core/sound/SoundManager.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/text/RichTextLabel.h"
#include "platform/tween/Tweens.h"
#include "realtime/game/common/BaseGameManager.h"

namespace Com::Ombrix::View {

using Smartfox::Game::Common::BaseGameManager;

void WidgetIngame::SetWidgetType(WIDGET_TYPE type) {
    _type = type;
    // Asks the virtual Type(), so an override counts here, not the argument. Going from ZOOM to
    // another type leaves the sound flag on, and SetHasSound(false) for a zoom has to come after
    // this call.
    if (Type() == WIDGET_TYPE::ZOOM) _hasSound = true;
}

Engine::Gui::CanvasGroup* WidgetIngame::CanvasGroup() {
    if (!_canvasGroup) _canvasGroup = GetGameObject()->GetOrAddComponent<Engine::Gui::CanvasGroup>();
    return _canvasGroup.Get();
}

void WidgetIngame::OnInit() {
    BaseView::OnInit();
    // Virtual, so a derived widget chooses its own mode here; a type set before OnInit is
    // overwritten.
    SetDefaultType();
    _gameManager = InGame::Module<BaseGameManager>();
}

void WidgetIngame::OnDestroy() {
    BaseView::OnDestroy();
    // Fades are made on the group and zooms on the transform, so both have to be killed.
    if (_canvasGroup) Engine::Tween::Kill(_canvasGroup.Get(), false);
    Engine::Tween::Kill(GetTransform(), false);
}

float WidgetIngame::Duration(float time) const {
    // The manager is held weakly and may be gone; the asked time then stands. During a reconnect
    // 0.5 becomes 0.
    const auto game = _gameManager.lock();
    return game && game->Reconnect ? 0 : time;
}

void WidgetIngame::ActivateIfInactive() {
    if (!GetGameObject()->ActiveSelf()) GetGameObject()->SetActive(true);
}

void WidgetIngame::Show(float time, Callback callback) {
    switch (Type()) {
    // ONOFF drops the time and the callback, so a caller must not wait for the callback in this
    // mode.
    case WIDGET_TYPE::ONOFF: FadeIn(0, {}); break;
    case WIDGET_TYPE::ZOOM: ZoomIn(time, std::move(callback)); break;
    case WIDGET_TYPE::FADE: FadeIn(time, std::move(callback)); break;
    }
    CanvasGroup()->SetBlocksRaycasts(blockRaycast);
    ShowOverlay();
}

void WidgetIngame::Hide(float time, Callback callback) {
    switch (Type()) {
    case WIDGET_TYPE::ONOFF: FadeOut(0, {}); break;
    case WIDGET_TYPE::ZOOM: ZoomOut(time, std::move(callback)); break;
    case WIDGET_TYPE::FADE: FadeOut(time, std::move(callback)); break;
    }
    HideOverlay();
    // Input passes through from the start of the hide, while the widget may still be fading.
    CanvasGroup()->SetBlocksRaycasts(false);
}

void WidgetIngame::FadeIn(float time, Callback callback) {
    Engine::Gui::CanvasGroup* group = CanvasGroup();
    // At full alpha there is no tween, so the callback is not called, yet OnShow still runs.
    // FadeOut treats alpha 0 the same way.
    if (group->Alpha() != 1) {
        ActivateIfInactive();
        auto item = TweenView::AlphaTo(group, 1, Duration(time));
        item->SetMulti(true);
        if (callback) item->SetOnComplete(std::move(callback));
        item->Start();
    }
    OnShow();
}

void WidgetIngame::FadeOut(float time, Callback callback) {
    _isHide = true;
    Engine::Gui::CanvasGroup* group = CanvasGroup();
    if (group->Alpha() != 0) {
        auto item = TweenView::AlphaTo(group, 0, Duration(time));
        item->SetMulti(true);
        if (callback) item->SetOnComplete(std::move(callback));
        item->Start();
    }
    OnHide();
}

void WidgetIngame::ZoomIn(float time, Callback callback) {
    Engine::Transform* transform = GetTransform();
    if (!(transform->LocalScale() == Engine::Vector3{1, 1, 1})) {
        ActivateIfInactive();
        // The zoom starts from 0.6 whatever the scale was, and OutBack carries it a little past 1
        // before it settles.
        transform->SetLocalScale({HIDE_SCALE, HIDE_SCALE, 0});
        if (_hasSound)
            if (auto* sound = Core::GlobalManager::soundManager()) sound->Play(Sound::SoundID::IngameShowZoomWidget);
        const float duration = Duration(time);
        TweenView::AlphaTo(CanvasGroup(), 1, duration)->Start();
        auto scale = TweenView::ScaleTo(transform, Engine::Vector3{SHOW_SCALE, SHOW_SCALE, transform->LocalScale().z},
                                        duration);
        scale->SetEaseType(DEFAULT_ZOOM_IN_EASE).SetMulti(true);
        if (callback) scale->SetOnComplete(std::move(callback));
        scale->Start();
    }
    OnShow();
}

void WidgetIngame::ZoomOut(float time, Callback callback) {
    Engine::Transform* transform = GetTransform();
    if (!(transform->LocalScale() == Engine::Vector3{0, 0, 0})) {
        const float duration = Duration(time);
        Engine::Ref<Engine::Gui::CanvasGroup> group = CanvasGroup();
        auto alpha = TweenView::AlphaTo(group.Get(), 0, duration);
        // The callback keeps a Ref and tests it, since the group may be gone when the tween ends.
        alpha->SetOnComplete([group](TweenItem&) {
            if (group) group->SetAlpha(0);
        });
        alpha->Start();
        auto scale = TweenView::ScaleTo(transform, Engine::Vector3{HIDE_SCALE, HIDE_SCALE, transform->LocalScale().z},
                                        duration);
        scale->SetEaseType(DEFAULT_ZOOM_OUT_EASE).SetMulti(true);
        if (callback) scale->SetOnComplete(std::move(callback));
        scale->Start();
    }
    OnHide();
}

void WidgetIngame::Show(float time, bool autoHide, float delayHide) {
    switch (Type()) {
    case WIDGET_TYPE::ONOFF: FadeIn(0, {}); return;
    case WIDGET_TYPE::ZOOM:
        // A widget already at full scale returns here, so asking again neither restarts nor adds a
        // delayed hide.
        if (GetTransform()->LocalScale() == Engine::Vector3{1, 1, 1}) return;
        ActivateIfInactive();
        break;
    case WIDGET_TYPE::FADE:
        if (CanvasGroup()->Alpha() == 1) return;
        ActivateIfInactive();
        break;
    default: return;
    }
    Engine::Ref<WidgetIngame> self = this;
    // The delay starts when the tween ends: with time 0.5 and delayHide 2 the hide begins after
    // about 2.5 seconds.
    Show(time, [self, autoHide, delayHide](TweenItem&) {
        if (!autoHide || !self) return;
        self->DelayHide(delayHide);
    });
}

void WidgetIngame::DelayHide(float delay) {
    // Clears a signal left by an earlier fade out, which would end the new wait on its first pass.
    // An inactive object starts no coroutine, so no hide is planned for it.
    _isHide = false;
    if (GetGameObject()->ActiveInHierarchy()) StartCoroutine(_delayHide(delay));
}

Base::Enumerator WidgetIngame::_delayHide(float delayHide) {
    float timer = delayHide;
    while (true) {
        // Strictly below zero, so even a delay of 0 waits at least one frame: 0 fails the test,
        // the frame's time is taken off, and the next pass hides.
        if (timer < 0) {
            Hide();
            co_return;
        }
        if (_isHide) {
            _isHide = false;
            co_return;
        }
        co_yield nullptr;
        timer -= Engine::Time::DeltaTime();
    }
}

void WidgetIngame::ShowOverlay() {
    if (!_showOverlay || !GetTransform()) return;
    // The overlay is made on the first show that needs it, as a child of this widget, and used
    // again afterwards.
    if (!_overLay && _baseOverLay.IsValid()) {
        if (Engine::GameObject* copy = Engine::Object::Instantiate(_baseOverLay, GetTransform()))
            _overLay = copy->GetComponent<Overlay>();
    }
    if (_overLay) _overLay->Show(GetTransform(), SHOW_OVERLAY_DELAY, false);
}

void WidgetIngame::HideOverlay() {
    if (_showOverlay && _overLay) _overLay->Hide(HIDE_OVERLAY_TIME, true);
}

void NotificationGame::SetNotiText(const std::string& text) {
    if (Notification) Notification->SetText(text);
}

} // namespace Com::Ombrix::View
