/*
 * Covers the splash screen's parts: the tilt parallax, the choice of picture for phone or tablet,
 * the fade-out, the snow, the logo and a spinning object. The components read their fields when
 * they wake, so the tests build objects inactive, fill the fields and then activate them. Tilt,
 * screen size, dpi and the snow's prewarm flag are global, and a test that depends on one sets it
 * first. Most checks run a counted number of frames or a little more than the effect's length,
 * then read the result.
 */
#include "ui/decor/Splash.h"
#include "ui/layout/Fitters.h"
#include "ui/scroll/ScrollEffects.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Input.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/Sprite.h"
#include "tests/ui/UiScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace Com::Ombrix::View::Component;
using Engine::Vector3;

class SplashTest : public Testing::UiScene {
protected:
    // The acceleration is global input, so a tilt left over from the parallax test would move
    // layers in later ones.
    ~SplashTest() override { Engine::Input::SetAcceleration({0, 0, 0}); }

    EffectSplash* MakeSplash(int layers, Engine::Animator* animator = nullptr) {
        Engine::GameObject* object = Box("Splash", CanvasRect(), {0, 0}, {800, 600});
        object->SetActive(false);
        auto* splash = object->AddComponent<EffectSplash>();
        splash->Ani = animator;
        // Order matters: a layer's place in `Backgrounds` decides its speed, which grows by 10
        // from one layer to the next.
        for (int i = 0; i < layers; ++i)
            splash->Backgrounds.emplace_back(Box("Layer", object->GetTransform(), {0, 0}, {800, 600})->GetTransform());
        splash->CompleteSplashHandler = [this] { ++completions; };
        object->SetActive(true);
        return splash;
    }

    // Counts completion callbacks, for the splash as well as for the logo.
    int completions = 0;
};

TEST_F(SplashTest, WithoutAnAnimatorTheParallaxStartsOnTheFirstFrameAndMovesTheLastLayerFastest) {
    EffectSplash* splash = MakeSplash(3);
    auto* rect = RectOf(splash->GetGameObject());
    EXPECT_EQ(rect->AnchorMin(), (Engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(rect->SizeDelta(), (Engine::Vector2{800, 600})) << "keeps its size, anchored at the centre";
    Engine::Input::SetAcceleration({1, -0.5f, 0});
    loop.RunFrames(1);
    EXPECT_EQ(splash->Speeds(), (std::vector<float>{10, 20, 30}));
    EXPECT_TRUE(splash->IsRun());
    EXPECT_EQ(completions, 1);
    // Each frame closes a tenth of the gap to the tilt.
    EXPECT_EQ(splash->Backgrounds[0]->LocalPosition(), (Vector3{0.1f * 10, -0.05f * 10, 0}));
    EXPECT_EQ(splash->Backgrounds[2]->LocalPosition(), (Vector3{0.1f * 30, -0.05f * 30, 0}));
    loop.RunFrames(1);
    // The second frame closes a tenth of what was left: 0.1 + 0.1 * 0.9 = 0.19 across and -0.05 -
    // 0.1 * 0.45 = -0.095 down, each times this layer's speed of 20.
    EXPECT_EQ(splash->Backgrounds[1]->LocalPosition(), (Vector3{0.19f * 20, -0.095f * 20, 0}));
    loop.RunFrames(5);
    EXPECT_EQ(completions, 1) << "once";
}

TEST_F(SplashTest, WithAnAnimatorTheSplashWaitsForItsStopState) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->parameters = {{"Done", Engine::AnimatorControllerParameterType::Bool}};
    controller->states = {{"Intro", nullptr}, {"Stop", nullptr}};
    // The splash ends on reaching the state named "Stop", and `Done` lets the test choose that
    // moment.
    controller->transitions = {{"Intro", "Stop", {{Engine::AnimatorConditionMode::If, "Done"}}}};
    Engine::GameObject* holder = Engine::GameObject::Create("Animation");
    auto* animator = holder->AddComponent<Engine::Animator>();
    animator->SetController(controller);
    EffectSplash* splash = MakeSplash(2, animator);
    // Three frames without `Play` show that the splash holds the animator at speed 0 by itself and
    // does not start the parallax early.
    loop.RunFrames(3);
    EXPECT_EQ(animator->Speed(), 0) << "paused until played";
    EXPECT_FALSE(splash->IsRun());
    splash->Play();
    EXPECT_EQ(animator->Speed(), 1);
    animator->SetBool("Done", true);
    loop.RunFrames(3);
    EXPECT_TRUE(splash->IsRun());
    // Once in "Stop" the animator is switched off, and the parallax takes over.
    EXPECT_FALSE(animator->Enabled());
    EXPECT_EQ(completions, 1);
}

TEST_F(SplashTest, TabletsAreScreensOfSevenInchesOrMore) {
    struct Case {
        float width, height, dpi;
        bool tablet;
    };
    // The measure is the diagonal in pixels divided by the dpi: 2560 x 1600 at 299 gives about
    // 10.1 inches, 1080 x 2340 at 400 about 6.4. 1120 at 160 is exactly 7 and still counts as a
    // tablet. With a dpi of zero or less the results are those of 160.
    const std::vector<Case> cases{{2560, 1600, 299, true}, {1080, 2340, 400, false}, {1120, 0, 160, true},
                                  {1119, 0, 160, false},   {1120, 0, 0, true},       {1119, 0, -5, false}};
    for (const Case& c : cases)
        EXPECT_EQ(SplashBackground::IsTablet(c.width, c.height, c.dpi), c.tablet) << c.width << "x" << c.height << "@" << c.dpi;
}

TEST_F(SplashTest, TheBackgroundTakesThePictureOfTheDeviceKindAndCoversItsParent) {
    Engine::Gui::SpriteCatalog atlas("Splash");
    const auto hd = atlas.Add("Splash_HD", {400, 300});
    const auto sd = atlas.Add("Splash_SD", {200, 400});
    struct Case {
        int width, height;
        float dpi;
        Engine::Gui::SpritePtr sprite;
        float scale;
    };
    // The scale is the larger of the two ratios, so the picture covers the 800 x 600 parent with
    // no gap: 400 x 300 needs 2 both ways, while 200 x 400 needs 4 across and 1.5 down and takes
    // 4.
    for (const Case& c : {Case{2560, 1600, 299, hd, 2}, Case{1080, 2340, 400, sd, 4}}) {
        Engine::Screen::SetResolution(c.width, c.height, false);
        Engine::Screen::SetDpi(c.dpi);
        Engine::GameObject* parent = Box("Parent", CanvasRect(), {0, 0}, {800, 600});
        Engine::GameObject* object = Box("Background", parent->GetTransform(), {0, 0}, {10, 10});
        object->SetActive(false);
        auto* background = object->AddComponent<SplashBackground>();
        background->Background = object->AddComponent<Engine::Gui::Image>();
        background->HDSprite = hd;
        background->SDSprite = sd;
        auto* fit = object->AddComponent<FitScreenImage>();
        fit->ParentTransform = RectOf(parent);
        fit->ImageTransform = RectOf(object);
        background->fitScreenImage = fit;
        object->SetActive(true);
        loop.RunFrames(1);
        EXPECT_EQ(background->Background->GetSprite(), c.sprite) << c.width;
        EXPECT_EQ(object->GetTransform()->LocalScale(), (Vector3{c.scale, c.scale, 1})) << c.width;
        // Removed at once, so the next case starts without the old background.
        Engine::Object::DestroyImmediate(parent);
    }
    // The dpi is global too and goes back to 0 for the tests that follow.
    Engine::Screen::SetDpi(0);
}

TEST_F(SplashTest, TheSplashPictureFadesOutAndLetsTapsThroughOnceTheSceneStarts) {
    Engine::GameObject* picture = Box("Picture", CanvasRect(), {0, 0}, {800, 600});
    picture->SetActive(false);
    auto* group = picture->AddComponent<Engine::Gui::CanvasGroup>();
    // Set explicitly, so the last check proves that the fade turned it off.
    group->SetBlocksRaycasts(true);
    auto* splash = picture->AddComponent<SplashImage>();
    splash->_effect = picture->AddComponent<Com::Ombrix::View::Component::Effect::FadeEffect>();
    // A splash image left without its effect in a scene must not take the scene down.
    Engine::GameObject* bare = Box("Bare", CanvasRect(), {0, 0}, {10, 10});
    bare->AddComponent<SplashImage>();
    picture->SetActive(true);
    // The quarter second on top leaves room for the fade's last frame.
    Run(SplashImage::FadeTime + 0.25);
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_FALSE(group->BlocksRaycasts());
}

TEST_F(SplashTest, TheFirstSnowFallsInAndEveryLaterOneStartsPrewarmed) {
    // The flag is static and outlives the snow objects, which is how one scene's snow knows about
    // an earlier one. Clearing it makes the first round a true first snow whatever ran before.
    SnowParticle::_isPrewarm = false;
    std::vector<bool> prewarmed;
    for (int scene = 0; scene < 3; ++scene) {
        Engine::GameObject* object = Engine::GameObject::Create("Snow");
        object->SetActive(false);
        auto* system = Engine::GameObject::Create("Flakes", object->GetTransform())->AddComponent<Engine::ParticleSystem>();
        object->AddComponent<SnowParticle>()->_particleSystem = {system};
        object->SetActive(true);
        loop.RunFrames(1);
        EXPECT_TRUE(system->IsPlaying());
        prewarmed.push_back(system->Prewarm());
    }
    EXPECT_EQ(prewarmed, (std::vector<bool>{false, true, true}));
}

TEST_F(SplashTest, TheLogoSlidesInOnceAndFadesOutOfSight) {
    Engine::GameObject* object = Box("Logo", CanvasRect(), {0, 0}, {300, 100});
    object->GetTransform()->SetLocalPosition({50, 120, 0});
    auto* logo = object->AddComponent<LogoGame>();
    logo->Init();
    auto* fader = object->GetComponent<Engine::Gui::CanvasGroup>();
    ASSERT_NE(fader, nullptr);
    EXPECT_FALSE(object->ActiveSelf()) << "hidden at once";
    logo->Show(0.5f, 0.25f, [this] { ++completions; });
    EXPECT_TRUE(object->ActiveSelf());
    // `Show` starts the slide 400 above the resting place, 120 + 400 = 520, and remembers where to
    // return.
    EXPECT_EQ(object->GetTransform()->LocalPosition(), (Vector3{50, 520, 0}));
    // The logo is already showing, so this call must be ignored; if its callback ever ran, the
    // extra 100 would stand out in `completions`.
    logo->Show(0.5f, 0, [this] { completions += 100; });
    Run(1);
    EXPECT_EQ(object->GetTransform()->LocalPosition(), (Vector3{50, 120, 0}));
    EXPECT_EQ(fader->Alpha(), 1);
    EXPECT_EQ(completions, 2) << "the first show's callback, once per tween; the second show did nothing";
    logo->Hide(0.5f, 0);
    Run(0.25);
    // Halfway through the 0.5 s fade the object must still be active, or the logo would vanish
    // instead of fading.
    EXPECT_TRUE(object->ActiveSelf());
    Run(0.5);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(fader->Alpha(), 0);
}

TEST_F(SplashTest, AnObjectSpinsClockwiseAtItsSpeed) {
    Engine::GameObject* object = Box("Wheel", CanvasRect(), {0, 0}, {100, 100});
    object->AddComponent<ObjectRotation>()->Speed = 90;
    Run(1);
    // Clockwise is a negative turn about z, so 90 degrees in one second read as 360 - 90 = 270.
    EXPECT_NEAR(object->GetTransform()->LocalEulerAngles().z, 270, 0.5);
}

} // namespace
