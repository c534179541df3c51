/*
 * Fits interface objects to a parent, a target, a canvas or the screen's aspect. FitTransform and
 * LinkTransform compare themselves with their target again each frame, while FlexibleSize and
 * MiniCanvas set a flag and act on their first update only. MiniCanvas hands its width ratio down
 * to the MiniCanvasChild components it finds. RotateIcon reacts to clicks instead, and
 * ListItemEffectMarker just keeps a list of ids.
 */
#include "ui/layout/Fitters.h"

#include "ui/core/TweenView.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Camera.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Com::Ombrix::View::Component {

using Engine::Gui::RectTransform;

void FitScreenImage::UpdateSplash() {
    if (!ParentTransform || !ImageTransform) return;
    const float width = ImageTransform->Width();
    const float height = ImageTransform->Height();
    // An image not laid out yet has no proportions to keep.
    if (width <= 0 || height <= 0) return;
    // The larger ratio covers both sides; the smaller would leave a gap. A 500 by 500 image in a
    // 1000 by 500 parent gets max(2, 1) = 2 and overflows in height.
    const float s = std::max(ParentTransform->Width() / width, ParentTransform->Height() / height);
    ImageTransform->SetLocalScale({s, s, 1});
}

void FitTransform::Start() {
    rectTransform = dynamic_cast<RectTransform*>(GetTransform());
    if (!rectTransform) return;
    // With both anchors on one point, the size delta written in Update is the full size, whatever
    // the parent's.
    rectTransform->SetAnchorMin({0.5f, 0.5f});
    rectTransform->SetAnchorMax({0.5f, 0.5f});
}

void FitTransform::Update() {
    if (!Target || !rectTransform) return;
    RectTransform* own = rectTransform.Get();
    if (Target->Position() == own->Position() && Target->Width() == own->Width() && Target->Height() == own->Height())
        return;
    own->SetSizeDelta({Target->Width(), Target->Height()});
    own->SetPosition(Target->Position());
}

void FlexibleSize::Update() {
    if (_updated) return;
    // Set before the checks, so an object lacking either part is not tried again on later frames.
    _updated = true;
    auto* element = GetGameObject()->GetComponent<Engine::Gui::LayoutElement>();
    const auto* rect = dynamic_cast<const RectTransform*>(GetTransform());
    if (!element || !rect) return;
    element->SetMinHeight(rect->Height());
    element->SetPreferredHeight(rect->Height());
}

void LinkTransform::Follow() {
    if (!Target) return;
    const Engine::Vector3 position = Target->Position();
    if (!(position == GetTransform()->Position())) GetTransform()->SetPosition(position);
}

void MiniCanvasChild::UpdateUI(float ratio) {
    if (ratio == 1) return;
    GetTransform()->SetLocalScale({ratio, ratio, 0});
}

void MiniCanvas::Update() {
    if (_updated) return;
    _updated = true;
    const auto* rect = dynamic_cast<const RectTransform*>(GetTransform());
    if (!rect || referenceWidth <= 0) return;
    // A width of 960 against a reference of 1280 gives 0.75.
    const float ratio = rect->Width() / static_cast<float>(referenceWidth);
    for (MiniCanvasChild* child : GetGameObject()->GetComponentsInChildren<MiniCanvasChild>()) child->UpdateUI(ratio);
}

void MainMenuScaler::Awake() {
    if (_cam) Apply(_cam->Aspect());
}

void MainMenuScaler::Apply(float aspect) {
    if (!_objScale || aspect <= MinAspect) return;
    float scale = _maxScale;
    float y = _maxYPos;
    if (aspect < MaxAspect) {
        // t falls from 1 near MinAspect to 0 at MaxAspect, sliding from the minimum pair of values
        // to the maximum pair. For an aspect of 2.0, t is about 0.6, giving scale 1.04 and y about
        // -43.
        const float t = std::abs(MaxAspect - aspect) / AspectRange;
        scale = _maxScale + (_minScale - _maxScale) * t;
        y = _maxYPos + (_minYPos - _maxYPos) * t;
    }
    _objScale->SetLocalScale({scale, scale, 0});
    _objScale->SetLocalPosition({_objScale->LocalPosition().x, y, 0});
}

void RotateIcon::Awake() {
    _button = GetGameObject()->GetComponent<EnhancedButton>();
    if (_button) _button->ClickHandler.Add(this, &RotateIcon::OnClick);
    _isActive = false;
    // Tweens the icon to its off pose, as a click that switches it off does.
    SetIcon();
}

void RotateIcon::OnDestroy() {
    BaseView::OnDestroy();
    if (_button) _button->ClickHandler.Remove(this, &RotateIcon::OnClick);
}

void RotateIcon::OnClick(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    _isActive = !_isActive;
    SetIcon();
}

void RotateIcon::SetIcon() {
    if (!_icon) return;
    Engine::Transform* icon = _icon->GetTransform();
    TweenView::RotationTo(icon, {0, 0, _isActive ? _angle : 0}, TweenTime)->SetMulti(true).Start();
    TweenView::ScaleTo(icon, _isActive ? ActiveScale : InactiveScale, TweenTime)->SetMulti(true).Start();
}

bool ListItemEffectMarker::MarkEffect(int itemId) {
    if (std::find(_itemIds.begin(), _itemIds.end(), itemId) != _itemIds.end()) return false;
    _itemIds.push_back(itemId);
    return true;
}

} // namespace Com::Ombrix::View::Component
