/*
 * Checks the small components that fit, scale or turn UI objects, each on boxes built under the
 * test canvas. Most tests attach a component, set its public fields, run a frame and read the
 * transform back. Some components work again on each frame while others take their values once, so
 * several tests change the input afterwards and look a second time. The menu scaler is also called
 * directly with an aspect ratio, which needs no camera.
 */
#include "ui/layout/Fitters.h"

#include "platform/gui/Camera.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "tests/ui/UiScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Com::Ombrix::View::Component;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Gui::RectTransform;

class FittersTest : public Testing::UiScene {};

TEST_F(FittersTest, TheMainMenuGrowsBetweenSixteenByNineAndTwentyOneByNine) {
    Engine::GameObject* menu = Box("Menu", CanvasRect(), {0, 0}, {100, 100});
    menu->GetTransform()->SetLocalPosition({12, -10, 0});
    auto* scaler = Engine::GameObject::Create("Scaler")->AddComponent<MainMenuScaler>();
    scaler->_objScale = menu->GetTransform();
    struct Case {
        float aspect;
        float scale;  // 1 with y -10: left alone
        float y;
    };
    // Scaling begins above 1.7786666 and reaches its full 1.1 at 2.3333333, a span of 0.5546667.
    // Aspect 2.0 lies 0.3333 below the top, so the scale is 1 + 0.1 * (1 - 0.3333 / 0.5547) =
    // 1.0399. Aspect 2.4 gives the same result as 2.3333 because the scale stops growing there.
    const std::vector<Case> cases{{16.0f / 9, 1, -10}, {1.7786666f, 1, -10}, {2.0f, 1.0399f, -43.15f},
                                  {2.3333333f, 1.1f, -72}, {2.4f, 1.1f, -72}};
    for (const Case& c : cases) {
        // Each case starts from the same transform; otherwise a case that is left alone would show
        // the result of the case before it.
        menu->GetTransform()->SetLocalScale({1, 1, 1});
        menu->GetTransform()->SetLocalPosition({12, -10, 0});
        scaler->Apply(c.aspect);
        const Vector3 scale = menu->GetTransform()->LocalScale();
        const Vector3 position = menu->GetTransform()->LocalPosition();
        EXPECT_NEAR(scale.x, c.scale, 1e-3) << c.aspect;
        EXPECT_NEAR(scale.y, c.scale, 1e-3) << c.aspect;
        EXPECT_NEAR(position.y, c.y, 0.01) << c.aspect;
        EXPECT_FLOAT_EQ(position.x, 12) << c.aspect;
        // The comparison is strict: at the limit itself the menu is untouched and keeps its depth
        // scale of 1.
        if (c.aspect > 1.7786666f) {
            EXPECT_FLOAT_EQ(scale.z, 0) << "the menu's own depth scale is dropped";
        }
    }
}

TEST_F(FittersTest, TheMainMenuScalerReadsItsCameraWhenCreated) {
    Engine::GameObject* menu = Box("Menu", CanvasRect(), {0, 0}, {100, 100});
    auto* camera = Engine::GameObject::Create("Camera")->AddComponent<Engine::Gui::Camera>();
    // 2400 by 1200 gives an aspect ratio of 2, between the two ends, so the expected scale differs
    // from both 1 and 1.1.
    Engine::Screen::SetResolution(2400, 1200, false);
    Engine::GameObject* holder = Engine::GameObject::Create("Scaler");
    // The holder stays inactive until the camera and the menu are assigned. Activating it is the
    // last step and no frame is run, so the scale must be applied during activation, with both
    // fields already set.
    holder->SetActive(false);
    auto* scaler = holder->AddComponent<MainMenuScaler>();
    scaler->_cam = camera;
    scaler->_objScale = menu->GetTransform();
    holder->SetActive(true);
    EXPECT_NEAR(menu->GetTransform()->LocalScale().x, 1 + 0.1f * (1 - (2.3333333f - 2) / 0.55466664f), 1e-3);
}

TEST_F(FittersTest, AnImageCoversItsParentKeepingItsProportions) {
    struct Case {
        Vector2 image;
        float scale;
    };
    // The scale is the larger of the width and height ratios, so that no part of the 800 by 600
    // parent stays bare. For 1600 by 600 the ratios are 0.5 and 1, giving 1; for 200 by 600 they
    // are 4 and 1, giving 4.
    for (const Case c : {Case{{400, 300}, 2}, Case{{1600, 600}, 1}, Case{{200, 600}, 4}}) {
        Engine::GameObject* parent = Box("Parent", CanvasRect(), {0, 0}, {800, 600});
        Engine::GameObject* image = Box("Image", parent->GetTransform(), {0, 0}, c.image);
        auto* fit = image->AddComponent<FitScreenImage>();
        fit->ParentTransform = RectOf(parent);
        fit->ImageTransform = RectOf(image);
        loop.RunFrames(1);
        EXPECT_EQ(image->GetTransform()->LocalScale(), (Vector3{c.scale, c.scale, 1})) << c.image.x;
        Engine::Object::DestroyImmediate(parent);
    }
}

TEST_F(FittersTest, AFollowerTakesItsTargetsPlaceAndSizeAndALinkItsPlace) {
    RectTransform* target = RectOf(Box("Target", CanvasRect(), {300, 200}, {120, 80}));
    RectTransform* follower = RectOf(Box("Follower", CanvasRect(), {0, 0}, {10, 10}));
    follower->GetGameObject()->AddComponent<FitTransform>()->Target = target;
    RectTransform* linked = RectOf(Box("Linked", CanvasRect(), {0, 0}, {10, 10}));
    linked->GetGameObject()->AddComponent<LinkTransform>()->Target = target;
    loop.RunFrames(1);
    EXPECT_EQ(follower->Position(), target->Position());
    EXPECT_EQ(follower->SizeDelta(), (Vector2{120, 80}));
    EXPECT_EQ(linked->Position(), target->Position());
    EXPECT_EQ(linked->SizeDelta(), (Vector2{10, 10}));
    // Moving and resizing the target after the first frame shows that both components keep
    // following it and do not just copy it once.
    target->SetAnchoredPosition({500, 100});
    target->SetSizeDelta({60, 40});
    loop.RunFrames(1);
    EXPECT_EQ(follower->Position(), target->Position());
    EXPECT_EQ(follower->SizeDelta(), (Vector2{60, 40}));
    EXPECT_EQ(linked->Position(), target->Position());
}

TEST_F(FittersTest, SizesAndScalesAreTakenOnceOnTheFirstFrame) {
    Engine::GameObject* flexible = Box("Flexible", CanvasRect(), {0, 0}, {100, 70});
    auto* element = flexible->AddComponent<Engine::Gui::LayoutElement>();
    flexible->AddComponent<FlexibleSize>();
    Engine::GameObject* mini = Box("Mini", CanvasRect(), {0, 0}, {300, 100});
    // The mini canvas is 300 wide against a reference of 600, so its children get 300 / 600 = 0.5
    // in x and y, and 0 in z.
    mini->AddComponent<MiniCanvas>()->referenceWidth = 600;
    Engine::GameObject* child = Box("Child", mini->GetTransform(), {0, 0}, {50, 50});
    child->AddComponent<MiniCanvasChild>();
    Engine::GameObject* hidden = Box("Hidden", mini->GetTransform(), {0, 0}, {50, 50});
    hidden->AddComponent<MiniCanvasChild>();
    // Deactivated before the first frame, so this child is passed over when the scale is handed
    // out.
    hidden->SetActive(false);
    loop.RunFrames(1);
    EXPECT_FLOAT_EQ(element->MinHeight(), 70);
    EXPECT_FLOAT_EQ(element->PreferredHeight(), 70);
    EXPECT_EQ(child->GetTransform()->LocalScale(), (Vector3{0.5f, 0.5f, 0}));
    EXPECT_EQ(hidden->GetTransform()->LocalScale(), (Vector3{1, 1, 1})) << "only active children";
    // Reading the sizes again would now give a height of 20 and a scale of 1200 / 600 = 2. The old
    // values must still stand two frames later.
    RectOf(flexible)->SetSizeDelta({100, 20});
    RectOf(mini)->SetSizeDelta({1200, 100});
    loop.RunFrames(2);
    EXPECT_FLOAT_EQ(element->PreferredHeight(), 70);
    EXPECT_EQ(child->GetTransform()->LocalScale(), (Vector3{0.5f, 0.5f, 0}));
}

TEST_F(FittersTest, AMiniCanvasAtItsReferenceWidthLeavesItsChildrenAlone) {
    Engine::GameObject* mini = Box("Mini", CanvasRect(), {0, 0}, {600, 100});
    mini->AddComponent<MiniCanvas>()->referenceWidth = 600;
    Engine::GameObject* child = Box("Child", mini->GetTransform(), {0, 0}, {50, 50});
    child->AddComponent<MiniCanvasChild>();
    loop.RunFrames(1);
    // A z of 1 shows that the child was not touched: the scaling in the test above sets z to 0,
    // even though a ratio of 600 / 600 would leave x and y the same.
    EXPECT_EQ(child->GetTransform()->LocalScale(), (Vector3{1, 1, 1}));
}

TEST_F(FittersTest, EachTapOnTheButtonTurnsItsIconOnOrOff) {
    Engine::GameObject* object = ImageBox("Toggle", CanvasRect(), {100, 100}, {80, 80});
    // The object is kept inactive while its button, icon and angle are put in place, so the
    // components start with their fields set.
    object->SetActive(false);
    object->AddComponent<Com::Ombrix::View::EnhancedButton>();
    auto* icon = ImageBox("Icon", object->GetTransform(), {20, 20}, {40, 40})->GetComponent<Engine::Gui::Image>();
    auto* rotate = object->AddComponent<RotateIcon>();
    rotate->_icon = icon;
    rotate->_angle = 90;
    object->SetActive(true);
    Run(0.5);
    // The icon rests in the off state at scale 0.6 before any tap.
    EXPECT_EQ(icon->GetTransform()->LocalScale(), (Vector3{0.6f, 0.6f, 1}));
    struct Case {
        bool active;
        float angle;
        float scale;
    };
    // The third tap repeats the first result, so the angle goes back to 90 and does not add up
    // from turn to turn.
    for (const Case c : {Case{true, 90, 0.8f}, Case{false, 0, 0.6f}, Case{true, 90, 0.8f}}) {
        ASSERT_TRUE(ui.Tap(*object));
        Run(0.6);  // past the button's click interval too
        EXPECT_EQ(rotate->IsActive(), c.active);
        EXPECT_NEAR(icon->GetTransform()->LocalEulerAngles().z, c.angle, 1e-2) << c.active;
        EXPECT_EQ(icon->GetTransform()->LocalScale(), (Vector3{c.scale, c.scale, 1})) << c.active;
    }
}

TEST_F(FittersTest, AListItemPlaysItsEffectOnceUntilReset) {
    auto* marker = Engine::GameObject::Create("Quests")->AddComponent<ListItemEffectMarker>();
    // Each id is remembered by itself: 7 is refused the second time while 8 is still new, and the
    // reset makes 7 new again.
    EXPECT_TRUE(marker->MarkEffect(7));
    EXPECT_FALSE(marker->MarkEffect(7));
    EXPECT_TRUE(marker->MarkEffect(8));
    marker->Reset();
    EXPECT_TRUE(marker->MarkEffect(7));
}

} // namespace
