/*
 * Fades one background image in and out with tweens and moves it under the popup it should dim.
 * Show does the reparenting as the fade begins, while Hide and Dispose share FadeTo and differ
 * only in whether the object is destroyed at the end. After Hide the object stays active and keeps
 * its parent, ready for another Show.
 */
#include "ui/popup/Overlay.h"

#include "ui/core/TweenView.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"

namespace Com::Ombrix::View {

void Overlay::Start() { ImageBackground->SetSprite(nullptr); }

void Overlay::Show(Engine::Transform* target, float delay, bool force) {
    TweenView::KillAllTweens(ImageBackground.Get(), true);
    GetGameObject()->SetActive(true);
    const Engine::Ref<Engine::Transform> placeUnder = target;
    const Engine::Ref<Overlay> self = this;
    TweenView::AlphaTo(ImageBackground.Get(), SHOW_ALPHA, force ? 0 : SHOW_TIME)
        ->SetDelay(delay)
        .SetMulti(!force)
        .SetOnBegin([placeUnder, self](TweenItem&) {
            // With a delay, either object may be gone by now.
            if (!placeUnder || !self) return;
            auto* rect = static_cast<Engine::Gui::RectTransform*>(self->GetTransform());
            // The parent comes first, since position, scale and offsets are relative to it.
            rect->SetParent(placeUnder.Get(), false);
            rect->SetAsFirstSibling();
            rect->SetLocalPosition({0, 0, 0});
            rect->SetLocalScale({1, 1, 1});
            rect->SetOffsetMin({0, 0});
            rect->SetOffsetMax({0, 0});
        })
        .Start();
}

void Overlay::Hide(float delay, bool force) { FadeTo(0, delay, force, false); }

void Overlay::Dispose(float delay, bool force) { FadeTo(0, delay, force, true); }

void Overlay::FadeTo(float alpha, float delay, bool force, bool dispose) {
    const Engine::Ref<Overlay> self = this;
    TweenView::AlphaTo(ImageBackground.Get(), alpha, force ? 0 : SHOW_TIME)
        ->SetDelay(delay)
        .SetOnComplete([self, dispose](TweenItem&) {
            if (dispose && self) Engine::Object::Destroy(self->GetGameObject());
        })
        .Start();
}

} // namespace Com::Ombrix::View
