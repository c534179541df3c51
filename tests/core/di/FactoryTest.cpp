/*
 * Tests factories of two kinds: those that only make an object, and those that hold a container
 * and also inject what they make. The fixture binds the clock interface in a fresh container for
 * each test, and the made types declare a clock to be filled. A null clock therefore means that no
 * injection took place, and a set one that it did.
 */
#include "core/di/BehaviourFactory.h"
#include "core/di/CommandFactory.h"
#include "core/di/ObjectFactory.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Com::Ombrix::Core {
namespace {

class IClock {
public:
    virtual ~IClock() = default;
};
class Clock final : public IClock {};

// Anything with an Inject property on the clock.
template <class Base>
class NeedsClock : public Base, public IInjectable {
public:
    std::shared_ptr<IClock> clock;
    // Names the member to fill by its pointer; the clock stays null until a container factory acts
    // on this declaration.
    void DeclareInject(InjectDeclaration& inject) const override { inject.Public(&NeedsClock::clock); }
};

class Tick final : public NeedsClock<Command::ICommand> {
public:
    Tick() = default;
    explicit Tick(int value) : step(value) {}
    void Execute() override {}
    int step = 1;
};

class Hand final : public NeedsClock<Engine::Behaviour> {};

class FactoryTest : public testing::Test {
protected:
    void SetUp() override { container->Bind<IClock>().AsSingle<Clock>(); }
    const std::shared_ptr<Container> container = std::make_shared<Container>();
};

TEST_F(FactoryTest, PlainCommandFactoryHandsEveryNewCommandToItsCallback) {
    std::vector<std::shared_ptr<Command::ICommand>> made;
    // The callback holds a reference to the vector, so the vector is declared first and outlives
    // the factory.
    Command::CommandFactory factory([&](const std::shared_ptr<Command::ICommand>& c) { made.push_back(c); });
    const auto plain = factory.Build<Tick>();
    const auto stepped = factory.Build<Tick>(3);
    EXPECT_EQ(stepped->step, 3);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0], plain);
    EXPECT_EQ(plain->clock, nullptr);
}

TEST_F(FactoryTest, ContainerFactoriesInjectWhatTheyMake) {
    Engine::SteppedLoop loop;
    CommandFactory commands(container);
    EXPECT_NE(commands.Build<Tick>()->clock, nullptr);

    BehaviourFactory behaviours(container);
    auto* object = Engine::GameObject::Create("hand");
    // The factory doesn't create the component itself: it runs the callable, then injects the
    // behaviour it returns.
    Hand* hand = behaviours.Build<Hand>([&] { return object->AddComponent<Hand>(); });
    EXPECT_NE(hand->clock, nullptr);

    Factories::BehaviourFactory plain;
    EXPECT_EQ(plain.Build<Hand>([&] { return object->AddComponent<Hand>(); })->clock, nullptr);
}

Engine::GameObject* BuildDial(Engine::Transform* parent) {
    auto* root = Engine::GameObject::Create("dial", parent);
    root->AddComponent<Hand>();
    root->GetTransform()->SetLocalPosition({1, 2, 0});
    auto* active = Engine::GameObject::Create("minute", root->GetTransform());
    active->AddComponent<Hand>();
    auto* hidden = Engine::GameObject::Create("second", root->GetTransform());
    hidden->AddComponent<Hand>();
    // Switched off only after its behaviour is added, so the clone has a behaviour that injection
    // must skip.
    hidden->SetActive(false);
    return root;
}

TEST_F(FactoryTest, ObjectFactoryClonesUnderTheParentAndInjectsActiveBehaviours) {
    Engine::SteppedLoop loop;
    ObjectFactory factory(container);
    auto* parent = Engine::GameObject::Create("face");
    parent->GetTransform()->SetLocalPosition({10, 0, 0});
    // Starts inactive to show that building from the template switches the parent on.
    parent->SetActive(false);
    const Engine::Prefab dial("dial", BuildDial);
    factory.RegisterTemplate(dial, "dial", parent);
    // A name can be registered once; another parent doesn't make it a new entry.
    EXPECT_THROW(factory.RegisterTemplate(dial, "dial", nullptr), std::invalid_argument);

    Engine::GameObject* clone = factory.Build("dial");
    EXPECT_TRUE(parent->ActiveSelf());
    EXPECT_EQ(clone->GetTransform()->Parent(), parent->GetTransform());
    // The template's local position is kept: the parent's (10, 0, 0) isn't mixed into (1, 2, 0).
    EXPECT_EQ(clone->GetTransform()->LocalPosition(), Engine::Vector3(1, 2, 0));
    EXPECT_NE(clone->GetComponent<Hand>()->clock, nullptr);
    EXPECT_NE(clone->GetTransform()->Find("minute")->GetComponent<Hand>()->clock, nullptr);
    EXPECT_EQ(clone->GetTransform()->Find("second")->GetComponent<Hand>()->clock, nullptr);
    EXPECT_THROW(factory.Build("unknown"), std::out_of_range);

    Factories::ObjectFactory plain;
    // Without a container the prefab is built directly, with no registered name and no injection.
    EXPECT_EQ(plain.Build(dial)->GetComponent<Hand>()->clock, nullptr);
}

} // namespace
} // namespace Com::Ombrix::Core
