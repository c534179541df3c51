/*
 * Checks effects that change an item's look by its distance from the centre of a view, and also a
 * fade, a loop, a blink and a shadow effect. The distance tests share one path: Item places an
 * object, Attach ties an effect to the view and one axis, a frame starts it and a fixed step
 * applies the value. That value is 1 - t * t, where t is the distance divided by half the view's
 * size, and it stops falling at MinValue. The other tests set no view target and only advance
 * frames or time.
 */
#include "ui/scroll/ScrollEffects.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Time.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/Shadow.h"
#include "platform/gui/text/Text.h"
#include "platform/tween/Tweens.h"
#include "tests/ui/UiScene.h"

#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

namespace Effect = Com::Ombrix::View::Component::Effect;
using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Gui::RectTransform;

class ScrollEffectsTest : public Testing::UiScene {
protected:
    // A view 400 wide and 200 high centred on the screen, with its pivot at its centre.
    ScrollEffectsTest() {
        // The view spans x 200 to 600 and y 200 to 400, so an item reaches the edge 200 units
        // across or 100 units down from the centre. The expected values below rest on these two
        // half sizes.
        view = RectOf(Box("View", CanvasRect(), {400, 300}, {400, 200}));
        view->SetPivot({0.5f, 0.5f});
    }
    // An item 50 square whose centre is `offset` from the view's centre.
    Engine::GameObject* Item(Vector2 offset) const {
        Engine::GameObject* object = Engine::GameObject::Create<RectTransform>("Item", view);
        auto* rect = RectOf(object);
        rect->SetSizeDelta({50, 50});
        // This is a position in the scene, not relative to the view: an offset of {100, 0} puts
        // the item at (500, 300).
        rect->SetPosition({400 + offset.x, 300 + offset.y, 0});
        return object;
    }
    // Exactly one axis is switched on, so an offset along the other one must not change the value.
    // The fields are set before the first frame runs, so the effect starts with its view and
    // minimum in place.
    template <class T> T* Attach(Engine::GameObject* item, float minValue, bool horizontal = true) const {
        auto* effect = item->AddComponent<T>();
        effect->ViewTarget = view;
        effect->Horizontal = horizontal;
        effect->Vertical = !horizontal;
        effect->MinValue = minValue;
        return effect;
    }
    // One fixed step of the engine.
    void FixedStep() { loop.Step(Engine::Time::FixedDeltaTime()); }

    RectTransform* view = nullptr;
};

TEST_F(ScrollEffectsTest, TheValueFallsQuadraticallyFromTheCentreToTheMinimumAtTheEdge) {
    struct Case {
        Vector2 offset;
        bool horizontal;
        float value;
    };
    // With 0.3 as the minimum, 100 across gives 1 - (100 / 200)^2 = 0.75, and 50 down gives the
    // same from 50 / 100. The minimum is a floor and not the end of a blend, or 100 across would
    // give 0.825. The case at -100 shows that the side does not matter, and its 40 down is ignored
    // because the effect works across.
    for (const Case c : {Case{{0, 0}, true, 1}, Case{{100, 0}, true, 0.75f}, Case{{-100, 40}, true, 0.75f},
                         Case{{200, 0}, true, 0.3f}, Case{{300, 0}, true, 0.3f}, Case{{150, 50}, false, 0.75f}}) {
        Engine::GameObject* item = Item(c.offset);
        Attach<Effect::AlphaEffect>(item, 0.3f, c.horizontal);
        loop.RunFrames(1);  // it starts hidden
        FixedStep();
        // The test adds no canvas group itself, so this also relies on the effect having provided
        // one.
        EXPECT_FLOAT_EQ(item->GetComponent<Engine::Gui::CanvasGroup>()->Alpha(), c.value)
            << c.offset.x << ", " << c.offset.y << (c.horizontal ? " across" : " down");
        Engine::Object::DestroyImmediate(item);
    }
}

TEST_F(ScrollEffectsTest, TheAnimatorSwitchTurnsOnOnlyAboveOneHalf) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->parameters = {{"Active", Engine::AnimatorControllerParameterType::Bool}};
    controller->states = {{"Idle", nullptr}};
    struct Case {
        float minValue;  // the value of an item beyond the edge
        bool on;
    };
    // The item lies beyond the edge, so its value equals minValue. Exactly 0.5 must leave the
    // switch off, which makes the comparison a strict one.
    for (const Case c : {Case{0.5f, false}, Case{0.51f, true}}) {
        Engine::GameObject* item = Item({300, 0});
        auto* animator = item->AddComponent<Engine::Animator>();
        animator->SetController(controller);
        Attach<Effect::AnimationEffect>(item, c.minValue);
        loop.RunFrames(1);
        FixedStep();
        EXPECT_EQ(animator->GetBool("Active"), c.on) << c.minValue;
        Engine::Object::DestroyImmediate(item);
    }
}

TEST_F(ScrollEffectsTest, ColoursScaleAndOffsetFollowTheValue) {
    // Halfway to the edge: the value is 0.75.
    Engine::GameObject* item = Item({100, 0});
    auto* image = item->AddComponent<Engine::Gui::Image>();
    // Each channel blends from the minimum to the maximum colour by 0.75: red 0 to 1 gives 0.75,
    // green 0.2 + 0.4 * 0.75 = 0.5, blue stays 0.4 as both ends agree, and alpha follows like the
    // rest.
    auto* imageColor = Attach<Effect::ImageColorEffect>(item, 0);
    imageColor->_image = image;
    imageColor->_minColor = {0, 0.2f, 0.4f, 0};
    imageColor->_maxColor = {1, 0.6f, 0.4f, 1};

    Engine::GameObject* label = Item({100, 0});
    auto* text = label->AddComponent<Engine::Gui::Text>();
    auto* textColor = Attach<Effect::TextColorEffect>(label, 0);
    textColor->_text = text;
    textColor->_minColor = Color::Black();
    textColor->_maxColor = Color::White();

    // The scale effect holds its own object at (0, 0, 1), so it goes on a child of the item.
    Engine::GameObject* card = Item({100, 0});
    Engine::GameObject* face = Engine::GameObject::Create<RectTransform>("Face", card->GetTransform());
    RectOf(face)->SetSizeDelta({50, 50});
    Attach<Effect::ScaleEffect>(face, 0);

    Engine::GameObject* shifted = Item({100, 0});
    Attach<Effect::FixOffsetScroll>(shifted, 0);

    loop.RunFrames(1);
    FixedStep();
    const Color shown = image->Color();
    EXPECT_FLOAT_EQ(shown.r, 0.75f);
    EXPECT_FLOAT_EQ(shown.g, 0.5f);
    EXPECT_FLOAT_EQ(shown.b, 0.4f);
    EXPECT_FLOAT_EQ(shown.a, 0.75f);
    EXPECT_FLOAT_EQ(text->Color().r, 0.75f);
    // Only x and y take the value; z keeps its full scale.
    EXPECT_TRUE(face->GetTransform()->LocalScale() == Vector3(0.75f, 0.75f, 1));
    EXPECT_TRUE(face->GetTransform()->LocalPosition() == Vector3(0, 0, 1));
    // The result is -6.25. The item started at a local x of 100, so the effect replaces the
    // position and does not add to it.
    EXPECT_FLOAT_EQ(shifted->GetTransform()->LocalPosition().x, -(1 - 0.75f) * 25);
}

TEST_F(ScrollEffectsTest, AColourGroupIsDimmedByTheValueAndLeftAloneWhileItHoldsStill) {
    Engine::GameObject* card = Item({100, 0});  // value 0.75
    auto* image = card->AddComponent<Engine::Gui::Image>();
    // The colour has to be set before the first frame, because the group records it there and
    // later dims that record.
    image->SetColor({1, 0, 0, 1});
    auto* effect = Attach<Effect::ColorGroupEffect>(card, 0);
    effect->_colorGroup = card->AddComponent<Com::Ombrix::View::Component::ColorGroup>();
    loop.RunFrames(1);  // the group records its colours
    FixedStep();
    EXPECT_FLOAT_EQ(image->Color().r, 0.75f);
    EXPECT_FLOAT_EQ(image->Color().g, 0);

    image->SetColor({0, 0, 1, 1});  // painted over by hand
    FixedStep();
    EXPECT_EQ(image->Color(), Color(0, 0, 1, 1)) << "the same value is not applied again";

    // At the centre the value becomes 1, a change, so the effect applies again. Red returns and
    // the blue painted by hand is lost, because the value multiplies the recorded colour and not
    // the current one.
    card->GetTransform()->SetPosition({400, 300, 0});
    FixedStep();
    EXPECT_FLOAT_EQ(image->Color().r, 1);
    EXPECT_FLOAT_EQ(image->Color().b, 0);
}

TEST_F(ScrollEffectsTest, ATweenedScaleGetsThereInAFractionOfASecondAndDiesWithItsEffect) {
    Engine::GameObject* card = Item({100, 0});
    // The effect sits on a child, as it pins its own object in place. The test moves the card, and
    // the face is carried along with it.
    Engine::GameObject* face = Engine::GameObject::Create<RectTransform>("Face", card->GetTransform());
    auto* effect = Attach<Effect::ScaleEffect>(face, 0);
    effect->_useTween = true;
    loop.RunFrames(1);
    FixedStep();
    EXPECT_TRUE(Engine::Tween::IsTweening(face->GetTransform()));
    Run(1);  // restarted each step, it closes in all the same
    EXPECT_NEAR(face->GetTransform()->LocalScale().x, 0.75f, 1e-3);

    card->GetTransform()->SetPosition({400, 300, 0});  // centred: back to full size
    FixedStep();
    ASSERT_TRUE(Engine::Tween::IsTweening(face->GetTransform()));
    // Only the effect component is destroyed. The face and its transform live on, so the tween has
    // to be ended by the effect and cannot merely vanish with its target.
    Engine::Object::DestroyImmediate(effect);
    EXPECT_FALSE(Engine::Tween::IsTweening(face->GetTransform()));
}

TEST_F(ScrollEffectsTest, AFadeStartsHiddenAndTweensOnlyWhenItHasSomewhereToGo) {
    Engine::GameObject* panel = Item({0, 0});
    auto* fade = panel->AddComponent<Effect::FadeEffect>();
    loop.RunFrames(1);
    auto* group = panel->GetComponent<Engine::Gui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Alpha(), 0);

    // Cleared by hand so that the next check can tell that FadeIn itself turns it on, at once and
    // before the fade has run.
    group->SetBlocksRaycasts(false);
    fade->FadeIn(0.5f);
    EXPECT_TRUE(group->BlocksRaycasts());
    Run(0.6);
    EXPECT_EQ(group->Alpha(), 1);

    // The flag serves as a probe here: a FadeIn that finds the group at full alpha must return
    // before touching it or starting a tween.
    group->SetBlocksRaycasts(false);
    fade->FadeIn(0.5f);  // already fully shown
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_FALSE(Engine::Tween::IsTweening(group));

    fade->FadeOut(0.5f);
    Run(0.6);
    EXPECT_EQ(group->Alpha(), 0);
}

TEST_F(ScrollEffectsTest, AMiniLoopRunsItsScaleAndRotationLoopsTogether) {
    Engine::GameObject* star = Item({0, 0});
    auto* effect = star->AddComponent<Effect::MiniLoopEffect>();
    effect->IsScale = true;
    effect->ToScale = 1.5f;
    effect->IsRotate = true;
    effect->ToRotate = 30;
    loop.RunFrames(1);
    effect->Play();
    // A quarter of a second in, both motions must have left their rest state. The turn is read on
    // the x axis.
    Run(0.25);
    EXPECT_GT(star->GetTransform()->LocalScale().x, 1.01f);
    EXPECT_GT(std::abs(star->GetTransform()->LocalEulerAngles().x), 1);
    Run(10);
    // After ten more seconds the transform must still carry two tweens, one for each loop, so
    // neither ends nor piles up.
    EXPECT_EQ(Engine::Tween::PlayingTweens(star->GetTransform()).size(), 2u) << "both loop for ever";
}

TEST_F(ScrollEffectsTest, ABlinkFadesToNothingAndBackWhileEnabled) {
    Engine::GameObject* dot = Item({0, 0});
    auto* image = dot->AddComponent<Engine::Gui::Image>();
    image->SetColor({1, 0, 0, 0.3f});
    auto* blink = dot->AddComponent<Effect::BlinkEffect>();
    // No frame has run yet: adding the component is enough to replace the red and its alpha of 0.3
    // with opaque white.
    EXPECT_EQ(image->Color(), Color::White());
    Run(0.5);
    EXPECT_NEAR(image->Color().a, 0, 1e-3);
    Run(0.5);
    EXPECT_NEAR(image->Color().a, 1, 1e-3);
    // One blink lasts a second, so this stops a quarter of a second into the next one, with the
    // alpha between its two ends.
    Run(0.25);
    blink->SetEnabled(false);
    const float alpha = image->Color().a;
    Run(1);
    EXPECT_EQ(image->Color().a, alpha) << "stopped where it was";
    EXPECT_FALSE(Engine::Tween::IsTweening(image));
}

TEST_F(ScrollEffectsTest, AShadowKeepsPointingDownWhileItsObjectTurns) {
    struct Case {
        float angle;
        Vector2 distance;
    };
    // The distance is in the object's own axes, so it must turn against the object. At 90 degrees,
    // (-4, 0) turned by the object comes out as (0, -4) on the screen. The sideways 3 of the
    // original shadow is dropped and the length stays 4.
    for (const Case c : {Case{0, {0, -4}}, Case{90, {-4, 0}}, Case{180, {0, 4}}}) {
        Engine::GameObject* badge = Item({0, 0});
        badge->AddComponent<Engine::Gui::Shadow>()->SetEffectDistance({3, -4});
        auto* shadow = badge->AddComponent<Effect::EnhancedShadow>();
        badge->GetTransform()->SetLocalEulerAngles({0, 0, c.angle});
        loop.RunFrames(1);
        EXPECT_TRUE(Testing::Near(badge->GetComponent<Engine::Gui::Shadow>()->EffectDistance(), c.distance)) << c.angle;
        EXPECT_TRUE(Testing::Near(shadow->ShadowDistance(), c.distance));
        Engine::Object::DestroyImmediate(badge);
    }
}

} // namespace
