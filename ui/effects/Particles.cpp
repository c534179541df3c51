/*
 * Short-lived effects that remove themselves: the chip-gain panel, a fading label, an
 * animator-driven effect and rising bubbles, plus the builder of the panel's template. The panel
 * keeps a class-wide count of shown instances, raised in Show and lowered in OnDestroy, by which
 * other code can tell whether one is still up. The label goes when its fade-out completes, the
 * animator effect when its Stop state is reached, and a bubble by height or by age.
 */
#include "ui/effects/Particles.h"

#include "ui/core/TweenView.h"
#include "ui/picture/PlayerAvatar.h"

#include "core/global/GlobalManager.h"
#include "core/port/SessionPort.h"
#include "platform/base/Random.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"
#include "platform/gui/text/Text.h"
#include "platform/tween/Tweens.h"
#include "webservice/account/AccountManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/meta/avatar/AvatarManager.h"

#include <cmath>
#include <string>

namespace Com::Ombrix::View::Component::Particle {

namespace {

// Whole chips as the panel writes them.
std::string Chips(float value) { return std::to_string(static_cast<long long>(value)); }

} // namespace

void ParticleBigChip::Show(float changeChip, float currentChip) {
    // A second Show on the same panel must not count it twice, because OnDestroy lowers the count
    // only once.
    if (!_counted) {
        _counted = true;
        ++_instanceCount;
    }
    if (Avatar) {
        int accountId = 0;
        std::string avatar;
        if (const auto& ws = Core::GlobalManager::wsManager()) {
            if (const auto account = ws->GetModule<WebService::Account::AccountManager>(); account && account->Profile())
                accountId = account->Profile()->Id;
            if (const auto avatars = ws->GetModule<WebService::Avatar::AvatarManager>()) avatar = avatars->Avatar();
        }
        Avatar->UpdateData(accountId, avatar);
    }
    if (CanvasGroupParticle) {
        CanvasGroupParticle->SetAlpha(0);
        TweenView::AlphaTo(CanvasGroupParticle.Get(), 1, FadeTime)->Start();
        Engine::Ref<ParticleBigChip> self(this);
        // Used for both completion and kill, so a fade-out that is cut short still removes the
        // panel and lets the count fall. The reference is tested because the panel may already be
        // gone.
        auto remove = [self](TweenItem&) {
            if (self) self->RemoveSelf();
        };
        // Made while the fade-in is still under way on the same canvas group; the delay holds it
        // back until the panel has stayed its time.
        TweenView::AlphaTo(CanvasGroupParticle.Get(), 0, FadeTime)
            ->SetDelay(StayTime)
            .SetMulti(true)
            .SetOnComplete(remove)
            .SetOnKill(remove)
            .Start();
    } else {
        // Without its fader the panel still has to go, or every later gain would wait for ever.
        Engine::Object::Destroy(GetGameObject(), StayTime + FadeTime);
    }
    // With the anchors the builder stretches from 0 to 1, zero offsets make the panel fill its
    // parent.
    auto* rect = dynamic_cast<Engine::Gui::RectTransform*>(GetTransform());
    if (rect) {
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    if (ChangeChipText) ChangeChipText->SetText(Chips(changeChip));
    if (ChipText) ChipText->SetText(Chips(currentChip));
    // Kept for EffectAugmentChip, which needs Show to have run first.
    _changeChip = changeChip;
    _currentChip = currentChip;
}

// Counts the balance text up from the old figure to the new one, for example from 1300 to 1500 for
// a gain of 200. The running value lives in a shared pointer because the getter and setter outlive
// this call. The members stay unchanged, so another call counts from the old figure again.
void ParticleBigChip::EffectAugmentChip() {
    Engine::Ref<Engine::Gui::RichTextLabel> label = ChipText;
    float shown = _currentChip;
    auto value = std::make_shared<float>(_currentChip);
    Engine::Tween::To<float>([value] { return *value; },
                             [value, label](float v) {
                                 *value = v;
                                 if (label) label->SetText(Chips(std::trunc(v)));
                             },
                             shown + _changeChip, FadeTime)
        ->SetTarget(this);
}

// Leaves the count alone: OnDestroy lowers it, whichever way the panel is destroyed.
void ParticleBigChip::RemoveSelf() { Engine::Object::Destroy(GetGameObject()); }

void ParticleBigChip::OnDestroy() {
    // Only a shown panel was counted: a template that never showed must not lower the count.
    if (_counted) --_instanceCount;
    // Keeps a repeated call from lowering the count again.
    _counted = false;
}

void ParticleLabel::SetText(const std::string& text) {
    if (Label) Label->SetText(text);
}

void ParticleLabel::SetSizeText(int size) {
    if (Label) Label->SetFontSize(static_cast<float>(size));
}

void ParticleLabel::Show() {
    if (!canvasGroup) canvasGroup = GetGameObject()->GetOrAddComponent<Engine::Gui::CanvasGroup>();
    TweenView::AlphaTo(canvasGroup.Get(), 1, 0.5f)->Start();
    Engine::Ref<Engine::GameObject> object(GetGameObject());
    // The fade-out starts after 2 seconds and takes half a second, so the label is destroyed about
    // 2.5 seconds after Show.
    TweenView::AlphaTo(canvasGroup.Get(), 0, 0.5f)
        ->SetDelay(2)
        .SetMulti(true)
        .SetOnComplete([object](TweenItem&) {
            if (object) Engine::Object::Destroy(object.Get());
        })
        .Start();
}

void ParticleAnimatorEffect::Update() {
    if (!Anim || !Anim->GetCurrentAnimatorStateInfo(0).IsName("Stop")) return;
    Anim->Rebind();
    // Called before the destruction is requested, so the callback still finds the object in place.
    if (action) action();
    Engine::Object::Destroy(GetGameObject());
}

void ParticleAnimatorEffect::OnEnable() {
    BaseView::OnEnable();
    GetGameObject()->SetActive(true);
}

void ParticleAnimatorEffect::OnDisable() {
    BaseView::OnDisable();
    GetGameObject()->SetActive(false);
}

void BubbleItem::Init(float v, Engine::Vector3 scale) {
    GetTransform()->SetLocalScale(scale);
    Velocity = v;
    // An age limit of roughly ten seconds, which also removes a bubble that never reaches the
    // height limit in Update.
    Engine::Object::Destroy(GetGameObject(), static_cast<float>(Base::Random::Default().Range(8, 12)));
}

void BubbleItem::Update() {
    Engine::Transform* transform = GetTransform();
    Engine::Vector3 position = transform->LocalPosition();
    position.y += Velocity;
    transform->SetLocalPosition(position);
    const auto* parent = dynamic_cast<const Engine::Gui::RectTransform*>(transform->Parent());
    if (!parent) return;
    const Core::ISessionPort* controller = Core::SessionPort::Instance();
    const float margin = controller && controller->DeviceIsTablet() ? 400.0f : 200.0f;
    // Heights count from the parent's middle: with a size delta of 1920 the bubble goes at 960 -
    // 200 = 760, or at 560 on a tablet. The size delta equals the height only while the parent's
    // anchors do not stretch vertically.
    if (position.y >= parent->SizeDelta().y / 2 - margin) Engine::Object::Destroy(GetGameObject());
}

Engine::GameObject* BuildParticleBigChip(Engine::Transform* parent) {
    using Engine::Gui::RectTransform;
    Engine::GameObject* object = Engine::GameObject::Create<RectTransform>("ParticleBigChip", parent);
    // Switched off before the components are added, so the template itself is not seen; whoever
    // copies it activates the copy.
    object->SetActive(false);
    auto* rect = static_cast<RectTransform*>(object->GetTransform());
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    auto* chip = object->AddComponent<ParticleBigChip>();
    chip->CanvasGroupParticle = object->AddComponent<Engine::Gui::CanvasGroup>();
    chip->Ani = object->AddComponent<Engine::Animator>();
    Engine::GameObject* avatar = Engine::GameObject::Create<RectTransform>("Avatar", object->GetTransform());
    static_cast<RectTransform*>(avatar->GetTransform())->SetSizeDelta({120, 120});
    auto* picture = avatar->AddComponent<PlayerAvatar>();
    picture->RealAvatar = avatar->AddComponent<Engine::Gui::RawImage>();
    chip->Avatar = picture;
    // The name decides which field gets the label: Chip is the balance, the other the gain. Both
    // are made alike, with no position set here.
    for (const char* name : {"ChangeChip", "Chip"}) {
        Engine::GameObject* label = Engine::GameObject::Create<RectTransform>(name, object->GetTransform());
        static_cast<RectTransform*>(label->GetTransform())->SetSizeDelta({300, 60});
        (std::string(name) == "Chip" ? chip->ChipText : chip->ChangeChipText) =
            label->AddComponent<Engine::Gui::RichTextLabel>();
    }
    return object;
}

} // namespace Com::Ombrix::View::Component::Particle
