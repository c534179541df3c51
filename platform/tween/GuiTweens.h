#pragma once

#include "platform/engine/Math.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Graphic.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/tween/Tweener.h"

namespace Engine::Tween {

// Tweens of the UI layer, bound to the component they animate, as the transform tweens are.

TweenerPtr<float> Fade(Gui::CanvasGroup* group, float alpha, float duration);
// The alpha of the graphic's colour; its red, green and blue stay as they are.
TweenerPtr<float> Fade(Gui::Graphic* graphic, float alpha, float duration);
// The whole colour of an image, a text or any graphic.
TweenerPtr<Color> Tint(Gui::Graphic* graphic, Color color, float duration);
TweenerPtr<float> Fill(Gui::Image* image, float amount, float duration);
TweenerPtr<Vector2> AnchoredMove(Gui::RectTransform* rect, Vector2 position, float duration);
// The size delta.
TweenerPtr<Vector2> Resize(Gui::RectTransform* rect, Vector2 size, float duration);

} // namespace Engine::Tween
