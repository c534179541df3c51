/*
 * Checks the tweens for UI components on one panel that has a rect, a canvas group and an image.
 * Each test starts tweens with linear easing where values matter, steps the loop by half their
 * duration and compares the midpoint, so expected values are plain averages of start and end.
 */
#include "TweenFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/tween/GuiTweens.h"

#include <gtest/gtest.h>

namespace Engine::Tween {
namespace {

class GuiTweens : public TweenTest {
protected:
    // Comes first because the other members are initialised from it. It is created with a
    // RectTransform as its transform, which makes the cast below valid.
    GameObject* object = GameObject::Create<Gui::RectTransform>("Panel");
    Gui::RectTransform* rect = static_cast<Gui::RectTransform*>(object->GetTransform());
    Gui::CanvasGroup* group = object->AddComponent<Gui::CanvasGroup>();
    Gui::Image* image = object->AddComponent<Gui::Image>();
};

TEST_F(GuiTweens, FadesGroupsAndGraphicsAndTintsGraphics) {
    image->SetColor({1, 0.5f, 0, 1});
    Fade(group, 0, 1)->SetEase(Ease::Linear);
    Fade(image, 0.5f, 1)->SetEase(Ease::Linear);
    loop.Step(0.5);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    EXPECT_EQ(image->Color(), (Color{1, 0.5f, 0, 0.75f}));
    image->SetColor({0, 0, 1, 0.75f});  // the fade writes only the alpha
    loop.Step(0.5);
    EXPECT_EQ(image->Color(), (Color{0, 0, 1, 0.5f}));

    // Starts from the current colour, alpha included: halfway from {0, 0, 1, 0.5} to white is
    // {0.5, 0.5, 1, 0.75}.
    Tint(image, {1, 1, 1, 1}, 1)->SetEase(Ease::Linear);
    loop.Step(0.5);
    EXPECT_EQ(image->Color(), (Color{0.5f, 0.5f, 1, 0.75f}));
}

TEST_F(GuiTweens, MovesResizesAndFillsRects) {
    AnchoredMove(rect, {40, -20}, 1)->SetEase(Ease::Linear);
    Resize(rect, {300, 100}, 1)->SetEase(Ease::Linear);
    image->SetFillAmount(1);
    Fill(image, 0, 1)->SetEase(Ease::Linear);
    loop.Step(0.5);
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{20, -10}));
    // The width begins at 100, so halfway to 300 is 200; the height is already at its end value.
    EXPECT_EQ(rect->SizeDelta(), (Vector2{200, 100}));
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.5f);
    // The rect and the image are separate targets, although they belong to the same object.
    EXPECT_TRUE(IsTweening(rect));
    EXPECT_TRUE(IsTweening(image));
}

TEST_F(GuiTweens, TweensOfADestroyedGraphicGo) {
    // Held past the image's destruction, so that the tween's state can still be asked for.
    auto fade = Fade(image, 0, 1);
    Object::DestroyImmediate(image);
    loop.Step(0.5);
    EXPECT_FALSE(fade->IsActive());
}

} // namespace
} // namespace Engine::Tween
