/*
 * Makes tweens for UI components by pairing a getter with a setter. Most hand member functions to
 * Bind, which holds the component weakly and sets it as the target. Fading a graphic has no such
 * pair to use, so it goes through two small helpers on the colour.
 */
#include "platform/tween/GuiTweens.h"

#include "platform/tween/Bind.h"

namespace Engine::Tween {
namespace {

float Alpha(const Gui::Graphic& graphic) { return graphic.Color().a; }

// The colour is read again at each write, so changes made meanwhile to red, green or blue survive
// the fade.
void SetAlpha(Gui::Graphic& graphic, float alpha) {
    Color color = graphic.Color();
    color.a = alpha;
    graphic.SetColor(color);
}

} // namespace

TweenerPtr<float> Fade(Gui::CanvasGroup* group, float alpha, float duration) {
    return Detail::Bind(group, &Gui::CanvasGroup::Alpha, &Gui::CanvasGroup::SetAlpha, alpha, duration);
}

TweenerPtr<float> Fade(Gui::Graphic* graphic, float alpha, float duration) {
    // Captured weakly, so a destroyed graphic reads as 0 and is no longer written.
    const Ref<Gui::Graphic> ref = graphic;
    auto tween = To<float>([ref] { return ref ? Alpha(*ref) : 0.0f; },
                           [ref](float a) { if (ref) SetAlpha(*ref, a); }, alpha, duration);
    tween->SetTarget(graphic);
    return tween;
}

TweenerPtr<Color> Tint(Gui::Graphic* graphic, Color color, float duration) {
    return Detail::Bind(graphic, &Gui::Graphic::Color, &Gui::Graphic::SetColor, color, duration);
}

TweenerPtr<float> Fill(Gui::Image* image, float amount, float duration) {
    return Detail::Bind(image, &Gui::Image::FillAmount, &Gui::Image::SetFillAmount, amount, duration);
}

TweenerPtr<Vector2> AnchoredMove(Gui::RectTransform* rect, Vector2 position, float duration) {
    return Detail::Bind(rect, &Gui::RectTransform::AnchoredPosition, &Gui::RectTransform::SetAnchoredPosition,
                        position, duration);
}

TweenerPtr<Vector2> Resize(Gui::RectTransform* rect, Vector2 size, float duration) {
    return Detail::Bind(rect, &Gui::RectTransform::SizeDelta, &Gui::RectTransform::SetSizeDelta, size, duration);
}

} // namespace Engine::Tween
