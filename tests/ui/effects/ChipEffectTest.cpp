/*
 * Checks the panel that celebrates a gain in chips, and the small particle effects that remove
 * themselves. A test raises the credit module's update event by hand; the `CreditEffectManager`
 * answers by adding a `ParticleBigChip` panel below itself, or keeps the gain waiting while
 * another panel shows. The static instance count tells whether a panel is showing, so it must
 * return to zero whichever way a panel goes. The manager has to exist and have run a frame before
 * the first gain is raised. The particle tests need none of this and use the plain UI scene.
 */
#include "ui/effects/CreditEffectManager.h"
#include "ui/effects/Particles.h"

#include "core/config/IGameConfig.h"
#include "core/global/GlobalManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Time.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/text/RichTextLabel.h"
#include "platform/gui/text/Text.h"
#include "tests/ui/UiScene.h"
#include "webservice/core/WSManager.h"
#include "webservice/credit/CreditManager.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Com::Ombrix::View::Component;
using Com::Ombrix::Core::GlobalManager;
using Com::Ombrix::WebService::Credit::CreditEarnType;
using Com::Ombrix::WebService::Credit::CreditManager;
using Com::Ombrix::WebService::Credit::UpdateCreditEventArgs;
using Particle::ParticleBigChip;

// Fixed values, just enough to construct the `WSManager` that holds the credit module.
class WSConfig final : public Com::Ombrix::Config::IWSConfig {
public:
    int AppId() const override { return 9; }
    std::string Host() const override { return "http://127.0.0.1:1/v1"; }
    std::string AppVersion() const override { return "1.0.0"; }
};

// The credit module registered but never asked: the test raises its balance changes itself.
class ChipEffectTest : public Testing::UiScene {
protected:
    ChipEffectTest() {
        ws->InitializeModule({credit});
        // The manager is never handed `credit` directly, so the services must be registered
        // globally before `MakeManager` builds it.
        GlobalManager::SetWsManager(ws);
        // The count is static: a value left by an earlier test would look like a panel still
        // showing and hold back the first gain.
        ParticleBigChip::SetInstanceCount(0);
    }
    ~ChipEffectTest() override {
        // The reset comes first, while the services are still registered, so that objects going
        // away can still reach them.
        Engine::Loop::Reset();
        ws->InitializeModule({});
        GlobalManager::SetWsManager(nullptr);
        ParticleBigChip::SetInstanceCount(0);
    }

    CreditEffectManager* MakeManager() {
        Engine::GameObject* object = BuildCreditEffectManager(CanvasRect());
        // One frame lets the manager start up before a test raises a gain.
        loop.RunFrames(1);
        return object->GetComponent<CreditEffectManager>();
    }
    void Gain(int value, int change, int type) {
        // `value` is the balance after the change, so the balance before it is `value - change`.
        credit->UpdateCreditHandler.Raise(credit.get(), UpdateCreditEventArgs{value, change, type});
    }
    static std::vector<ParticleBigChip*> Panels(const CreditEffectManager& manager) {
        // Inactive panels are included, so one that is built but not yet shown is counted too.
        return manager.GetGameObject()->GetComponentsInChildren<ParticleBigChip>(true);
    }

    std::shared_ptr<Com::Ombrix::WebService::WSManager> ws =
        std::make_shared<Com::Ombrix::WebService::WSManager>(std::make_shared<WSConfig>());
    std::shared_ptr<CreditManager> credit = std::make_shared<CreditManager>();
};

TEST_F(ChipEffectTest, OnlyGainsOutsideGamesSlotsAndReloadsShowThePanel) {
    CreditEffectManager* manager = MakeManager();
    struct Case {
        int type;
        int change;
        bool shown;
    };
    // The type and the amount must both qualify: a purchase of 0 shows nothing, and neither do 500
    // chips won in a game, spent on slots or reloaded.
    const std::vector<Case> cases{
        {CreditEarnType::CreditBuy, 500, true},  {CreditEarnType::CreditPromotion, 1, true},
        {CreditEarnType::Gift, 20, true},        {CreditEarnType::GameWin, 500, false},
        {CreditEarnType::GameLose, 500, false},  {CreditEarnType::SlotBuy, 500, false},
        {CreditEarnType::SlotSpin, 500, false},  {CreditEarnType::Reload, 500, false},
        {CreditEarnType::CreditBuy, 0, false},
    };
    for (const Case& c : cases) {
        Gain(1500, c.change, c.type);
        loop.RunFrames(1);
        EXPECT_EQ(Panels(*manager).size(), c.shown ? 1u : 0u) << c.type << " " << c.change;
        EXPECT_EQ(ParticleBigChip::InstanceCount(), c.shown ? 1 : 0) << c.type;
        // A panel lives about 3.5 s, so 4 s clear it away before the next case raises its gain.
        Run(4);
        EXPECT_TRUE(Panels(*manager).empty()) << "the panel removes itself";
        EXPECT_EQ(ParticleBigChip::InstanceCount(), 0);
    }
}

TEST_F(ChipEffectTest, ThePanelShowsTheBalanceBeforeTheGainAndFadesInStaysAndOut) {
    CreditEffectManager* manager = MakeManager();
    Gain(1500, 200, CreditEarnType::CreditBuy);
    // No frame has run since the gain, so a panel is created inside the event when none is
    // showing. `at(0)` throws if there is none.
    ParticleBigChip* panel = Panels(*manager).at(0);
    EXPECT_EQ(Testing::UiDriver::TextOf(*panel->ChangeChipText->GetGameObject()), "200");
    // 1500 is the new balance and 200 the gain, so the panel starts from 1300.
    EXPECT_EQ(Testing::UiDriver::TextOf(*panel->ChipText->GetGameObject()), "1300");
    auto* rect = static_cast<Engine::Gui::RectTransform*>(panel->GetTransform());
    EXPECT_EQ(rect->OffsetMin(), (Engine::Vector2{0, 0}));
    EXPECT_EQ(rect->OffsetMax(), (Engine::Vector2{0, 0}));
    Engine::Gui::CanvasGroup* fader = panel->CanvasGroupParticle.Get();
    EXPECT_EQ(fader->Alpha(), 0);
    Run(1);
    EXPECT_NEAR(fader->Alpha(), 1, 1e-5);
    Run(2);
    EXPECT_NEAR(fader->Alpha(), 1, 1e-5) << "still showing 3 s in";
    // 3.25 s in, the panel is fading out: partly visible, and gone by 3.75 s.
    Run(0.25);
    EXPECT_GT(fader->Alpha(), 0);
    EXPECT_LT(fader->Alpha(), 1);
    Run(0.5);
    EXPECT_TRUE(Panels(*manager).empty());
}

// Gains arriving together wait for the panel that shows: each starts once the one before has
// gone, about 3.5 s apart.
TEST_F(ChipEffectTest, GainsInOneFrameFollowOneAnotherWithoutOverlapping) {
    CreditEffectManager* manager = MakeManager();
    Gain(1100, 100, CreditEarnType::CreditBuy);
    Gain(1300, 200, CreditEarnType::Gift);
    Gain(1300, 0, CreditEarnType::Gift);  // no gain: it waits its turn and shows nothing
    Gain(1600, 300, CreditEarnType::CreditPromotion);
    const float start = Engine::Time::Seconds();
    struct Seen {
        std::string gain;
        float at;
    };
    std::vector<Seen> seen;
    // This reference turns empty when its panel is destroyed, so `!showing` holds again only for a
    // new panel and each one is noted once.
    Engine::Ref<ParticleBigChip> showing;
    // 840 steps of 1/60 s make 14 s; the third panel starts at about 7 s and is gone by about 10.5
    // s, which leaves time for an unwanted fourth to appear.
    for (int frame = 0; frame < 60 * 14; ++frame) {
        // Looked up before the step, so the first panel is seen at time 0.
        const std::vector<ParticleBigChip*> panels = Panels(*manager);
        EXPECT_LE(panels.size(), 1u) << "panels overlap at " << Engine::Time::Seconds() - start;
        if (!panels.empty() && !showing) {
            showing = panels.front();
            seen.push_back({*Testing::UiDriver::TextOf(*showing->ChangeChipText->GetGameObject()),
                            Engine::Time::Seconds() - start});
        }
        loop.Step(1.0 / 60);
    }
    // The gain of 300 comes at 7 s and not at 10.5 s: the empty gain before it takes no time of
    // its own.
    const std::vector<Seen> expected{{"100", 0}, {"200", 3.5f}, {"300", 7.0f}};
    // Stops the test on a wrong count, since the loop below indexes `seen` by the expected length.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[i].gain, expected[i].gain);
        EXPECT_NEAR(seen[i].at, expected[i].at, 0.1) << seen[i].gain;
    }
}

TEST_F(ChipEffectTest, APanelRemovedWithItsSceneLetsTheNextGainShowAtOnce) {
    CreditEffectManager* manager = MakeManager();
    Gain(1100, 100, CreditEarnType::CreditBuy);
    // The panel goes before its fade has ended, as when its scene is unloaded, so the count must
    // drop on destruction and not at the end of the animation.
    Engine::Object::DestroyImmediate(Panels(*manager).at(0)->GetGameObject());
    EXPECT_EQ(ParticleBigChip::InstanceCount(), 0);
    Gain(1200, 100, CreditEarnType::CreditBuy);
    EXPECT_EQ(Panels(*manager).size(), 1u);
}

TEST_F(ChipEffectTest, AnUnshownPanelThatIsDestroyedDoesNotLowerTheCount) {
    // Built directly and not by a manager, so this panel never raised the count and must not lower
    // it when it goes.
    Engine::GameObject* stray = Particle::BuildParticleBigChip(CanvasRect());
    stray->SetActive(true);
    Engine::Object::DestroyImmediate(stray);
    EXPECT_EQ(ParticleBigChip::InstanceCount(), 0);
    CreditEffectManager* manager = MakeManager();
    Gain(1100, 100, CreditEarnType::CreditBuy);
    EXPECT_EQ(Panels(*manager).size(), 1u) << "a count driven below zero would hold every gain back";
}

TEST_F(ChipEffectTest, ASecondManagerRemovesItselfAndTheFirstStillAnswersOnce) {
    CreditEffectManager* first = MakeManager();
    // Held through a reference because the second manager destroys its own object, and a plain
    // pointer could not be tested afterwards.
    const Engine::Ref<Engine::GameObject> second(BuildCreditEffectManager(CanvasRect()));
    loop.RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(CreditEffectManager::Instance(), first);
    // Switching the object off and on repeatedly must leave the manager still listening, and one
    // gain must still give one panel.
    for (int i = 0; i < 10; ++i) {
        first->GetGameObject()->SetActive(false);
        first->GetGameObject()->SetActive(true);
    }
    Gain(1100, 100, CreditEarnType::CreditBuy);
    EXPECT_EQ(Panels(*first).size(), 1u);
    EXPECT_EQ(ParticleBigChip::InstanceCount(), 1);
}

TEST_F(ChipEffectTest, TheBalanceCountsUpToItsNewValueInWholeChips) {
    CreditEffectManager* manager = MakeManager();
    Gain(1500, 200, CreditEarnType::CreditBuy);
    ParticleBigChip* panel = Panels(*manager).at(0);
    panel->EffectAugmentChip();
    Run(0.25);
    const std::string halfway = *Testing::UiDriver::TextOf(*panel->ChipText->GetGameObject());
    // A count from 1300 to 1500 passes through fractions, which must not reach the text.
    // `std::stoi` would stop at a point and hide one, hence the separate search.
    EXPECT_EQ(halfway.find('.'), std::string::npos);
    EXPECT_GT(std::stoi(halfway), 1300);
    EXPECT_LT(std::stoi(halfway), 1500);
    // 0.75 s after the count began, it must have ended exactly on the new balance.
    Run(0.5);
    EXPECT_EQ(Testing::UiDriver::TextOf(*panel->ChipText->GetGameObject()), "1500");
}

class ParticlesTest : public Testing::UiScene {};

TEST_F(ParticlesTest, ABubbleRisesByItsVelocityAndGoesNearTheTopOfItsParentOnAPhone) {
    Engine::GameObject* parent = Box("Sky", CanvasRect(), {0, 0}, {400, 1000});
    Engine::GameObject* object = Engine::GameObject::Create<Engine::Gui::RectTransform>("Bubble", parent->GetTransform());
    object->GetTransform()->SetLocalPosition({0, 0, 0});  // at the parent's pivot, as the spawner puts it
    auto* bubble = object->AddComponent<Particle::BubbleItem>();
    // The first argument is the rise per frame and the second the bubble's scale.
    bubble->Init(10, {0.5f, 0.5f, 1});
    EXPECT_EQ(object->GetTransform()->LocalScale(), (Engine::Vector3{0.5f, 0.5f, 1}));
    Engine::Ref<Engine::GameObject> alive(object);
    float lastY = 0;
    // `alive` is tested before `object` is touched, because the plain pointer is dead once the
    // bubble has removed itself. The frame limit ends the loop if the bubble never goes.
    while (alive && Engine::Time::FrameCount() < 100) {
        lastY = object->GetTransform()->LocalPosition().y;
        loop.RunFrames(1);
    }
    EXPECT_FALSE(alive);
    // `lastY` was read before the last frame, at 290; that frame's rise of 10 brings the bubble to
    // the limit of 300.
    EXPECT_FLOAT_EQ(lastY + 10, 300) << "gone in the frame it reached 1000 / 2 - 200";
}

TEST_F(ParticlesTest, ABubbleThatNeverReachesTheTopGoesAfterEightToElevenSeconds) {
    // With no speed and a parent 100000 high the bubble can never reach the top, which leaves its
    // lifetime as the only way out.
    Engine::GameObject* parent = Box("Sky", CanvasRect(), {0, 0}, {400, 100000});
    Engine::GameObject* object = Engine::GameObject::Create<Engine::Gui::RectTransform>("Bubble", parent->GetTransform());
    object->GetTransform()->SetLocalPosition({0, 0, 0});
    object->AddComponent<Particle::BubbleItem>()->Init(0, {1, 1, 1});
    Engine::Ref<Engine::GameObject> alive(object);
    Run(7.9);
    EXPECT_TRUE(alive);
    // 7.9 s is just short of the shortest life of 8 s, and 11.1 s in total is just past the
    // longest of 11 s.
    Run(3.2);
    EXPECT_FALSE(alive);
}

TEST_F(ParticlesTest, AnAnimatedEffectRunsItsActionAndGoesInItsStopState) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->parameters = {{"End", Engine::AnimatorControllerParameterType::Bool}};
    controller->states = {{"Play", nullptr}, {"Stop", nullptr}};
    controller->transitions = {{"Play", "Stop", {{Engine::AnimatorConditionMode::If, "End"}}}};
    Engine::GameObject* object = Engine::GameObject::Create("Effect");
    auto* animator = object->AddComponent<Engine::Animator>();
    animator->SetController(controller);
    auto* effect = object->AddComponent<Particle::ParticleAnimatorEffect>();
    effect->Anim = animator;
    int actions = 0;
    // A counter and not a flag, so that an action run again in a later frame of "Stop" would be
    // noticed.
    effect->action = [&actions] { ++actions; };
    Engine::Ref<Engine::GameObject> alive(object);
    loop.RunFrames(5);
    EXPECT_TRUE(alive);
    animator->SetBool("End", true);
    loop.RunFrames(3);
    EXPECT_FALSE(alive);
    EXPECT_EQ(actions, 1);
}

TEST_F(ParticlesTest, AFloatingLabelFadesInStaysAndRemovesItself) {
    Engine::GameObject* object = Box("Label", CanvasRect(), {0, 0}, {200, 40});
    auto* label = object->AddComponent<Particle::ParticleLabel>();
    // Assigned before the setters below, which pass the text and the size on to it.
    label->Label = object->AddComponent<Engine::Gui::Text>();
    label->SetText("+50");
    label->SetSizeText(32);
    label->Show();
    auto* fader = object->GetComponent<Engine::Gui::CanvasGroup>();
    // The test adds no canvas group itself, so this also stops it here if the label has none to
    // fade with.
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(label->Label->FontSize(), 32);
    Engine::Ref<Engine::GameObject> alive(object);
    Run(1);
    EXPECT_EQ(fader->Alpha(), 1);
    // 2.7 s after `Show` the label must have faded and destroyed its own object.
    Run(1.7);
    EXPECT_FALSE(alive);
}

} // namespace
