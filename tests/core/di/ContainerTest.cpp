/*
 * Checks dependency injection: a contract is bound to a way of getting an object, and Build or
 * Inject later resolves it. Injection asks the object, through DeclareInject, which properties it
 * wants, fills them from the bindings and then calls OnDependenciesInjected. The test classes
 * count constructions and injections, because the important rules are about how often and when
 * these happen. The last tests cover ContextNotifier, which tells listeners when the framework
 * starts and ends, and ContextContainer, which registers the objects it makes with it.
 */
#include "core/di/Container.h"

#include "core/di/ContextNotifier.h"
#include "core/systemutility/Console.h"

#include "platform/engine/Application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace Com::Ombrix::Core {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Counts what the container does to objects of the class it is used in.
struct Counters {
    // Constructions and injections are counted apart, since a handed-in instance can be injected
    // without the container making it.
    int made = 0;
    int injected = 0;
};

class IService {
public:
    virtual ~IService() = default;
};
class IOtherService {
public:
    virtual ~IOtherService() = default;
};

// Implements two unrelated contracts, so tests can bind both to one class and see whether they
// share an object.
class SharedService final : public IService, public IOtherService, public IInitialize {
public:
    // Static, because the container makes the objects and a test may have no pointer to them. The
    // fixture has to reset it, or counts would carry over between tests.
    static inline Counters counters;
    SharedService() { ++counters.made; }
    void OnDependenciesInjected() override { ++counters.injected; }
};

class Manager final : public IInjectable, public IInitialize {
public:
    std::shared_ptr<IService> Service() const { return _service; }
    int injected = 0;

    // Hands over a pointer to the private member. Naming it inside the class is what makes it
    // accessible, so the container needs no friend declaration.
    void DeclareInject(InjectDeclaration& inject) const override { inject.Private(&Manager::_service); }
    void OnDependenciesInjected() override { ++injected; }

private:
    std::shared_ptr<IService> _service;
};

class ContainerTest : public testing::Test {
protected:
    void SetUp() override { SharedService::counters = {}; }
    // Held by a shared pointer because the container can itself be injected into an object, and a
    // test compares that pointer with this one.
    const std::shared_ptr<Container> container = std::make_shared<Container>();
};

TEST_F(ContainerTest, AsSingleSharesOneInstancePerImplementationAcrossContracts) {
    container->Bind<IService>().AsSingle<SharedService>();
    container->Bind<IOtherService>().AsSingle<SharedService>();
    EXPECT_EQ(SharedService::counters.made, 0);  // binding makes nothing

    // Resolved in the reverse order of binding, to show that sharing goes by implementation and
    // does not depend on which contract comes first.
    const auto viaOther = container->Build<IOtherService>();
    const auto viaFirst = container->Build<IService>();
    // The two contracts are unrelated types, so both pointers are cast to the common class before
    // they are compared.
    EXPECT_EQ(dynamic_cast<SharedService*>(viaOther.get()), dynamic_cast<SharedService*>(viaFirst.get()));
    EXPECT_EQ(SharedService::counters.made, 1);
    EXPECT_EQ(SharedService::counters.injected, 1);
}

TEST_F(ContainerTest, InjectFillsPropertiesWithResolvedObjects) {
    container->Bind<IService>().AsSingle<SharedService>();
    const auto a = container->Inject(std::make_shared<Manager>());
    const auto b = container->Inject(std::make_shared<Manager>());
    EXPECT_NE(a->Service(), nullptr);
    EXPECT_EQ(a->Service(), b->Service());
    EXPECT_EQ(a->injected, 1);
}

TEST_F(ContainerTest, AsInstanceIsInjectedTheFirstTimeItIsHandedOut) {
    container->Bind<IService>().AsSingle<SharedService>();
    const auto manager = std::make_shared<Manager>();
    container->Bind<Manager>().AsInstance(manager);
    // Binding an existing object does not touch it. Its dependencies are filled by the first
    // Build, and the second hands it out without injecting it again.
    EXPECT_EQ(manager->injected, 0);

    EXPECT_EQ(container->Build<Manager>(), manager);
    EXPECT_EQ(container->Build<Manager>(), manager);
    EXPECT_EQ(manager->injected, 1);
    EXPECT_NE(manager->Service(), nullptr);
}

TEST_F(ContainerTest, AnObjectInjectedBeforeItIsBoundIsInjectedAgainWhenHandedOut) {
    // This injection happens before the binding exists, and the binding does not learn of it. The
    // first Build therefore injects once more, which brings the count to 2. OnDependenciesInjected
    // has to tolerate such a repeat.
    const auto manager = container->Inject(std::make_shared<Manager>());
    container->Bind<Manager>().AsInstance(manager);
    container->Build<Manager>();
    EXPECT_EQ(manager->injected, 2);
}

TEST_F(ContainerTest, UnboundContractLeavesThePropertyAndBuildEmpty) {
    // Collects what the engine logs during the test; an empty list at the end shows that an
    // unbound contract is a normal case and not a reported error.
    std::vector<std::string> logged;
    const auto token = Engine::Application::LogMessageReceived.Add(
        [&](Base::Event<Engine::LogMessageArgs>::Sender, const Engine::LogMessageArgs& e) { logged.push_back(e.message); });

    const auto manager = container->Inject(std::make_shared<Manager>());
    EXPECT_EQ(manager->Service(), nullptr);
    // OnDependenciesInjected runs even when a property found no binding, so an implementation must
    // check its properties before it uses them.
    EXPECT_EQ(manager->injected, 1);
    EXPECT_EQ(container->Build<IService>(), nullptr);
    // Injecting a null object is allowed and gives null back.
    EXPECT_EQ(container->Inject(std::shared_ptr<Manager>()), nullptr);
    EXPECT_TRUE(logged.empty());
    // The handler refers to the local list above, so it must be removed before that list goes out
    // of scope.
    Engine::Application::LogMessageReceived.Remove(token);
}

TEST_F(ContainerTest, UnboundContractKeepsWhatThePropertyHeld) {
    class Holder final : public IInjectable {
    public:
        // A default made by the object itself. An unbound contract does not overwrite it with
        // null, so it can serve as a fallback.
        std::shared_ptr<IService> service = std::make_shared<SharedService>();
        void DeclareInject(InjectDeclaration& inject) const override { inject.Public(&Holder::service); }
    };
    const auto holder = std::make_shared<Holder>();
    const auto before = holder->service;
    container->Inject(holder);
    EXPECT_EQ(holder->service, before);
}

TEST_F(ContainerTest, ReleaseForgetsTheBindingAndALaterOneReplacesIt) {
    const auto first = std::make_shared<SharedService>();
    const auto second = std::make_shared<SharedService>();
    container->Bind<IService>().AsInstance(first);
    // Binding again without a Release replaces the first instance instead of adding to it.
    container->Bind<IService>().AsInstance(second);
    EXPECT_EQ(container->Build<IService>(), second);
    container->Release<IService>();
    // The release leaves the contract empty; the first instance does not come back.
    EXPECT_EQ(container->Build<IService>(), nullptr);
}

// Once every contract of a singleton is released, a new binding makes a new one.
TEST_F(ContainerTest, ReleasedSingletonIsNotSharedWithALaterBinding) {
    container->Bind<IService>().AsSingle<SharedService>();
    // Held weakly, so that the container is the only owner and the expiry below shows when it lets
    // go.
    const std::weak_ptr<IService> first = container->Build<IService>();
    container->Release<IService>();
    EXPECT_TRUE(first.expired());

    container->Bind<IOtherService>().AsSingle<SharedService>();
    EXPECT_NE(container->Build<IOtherService>(), nullptr);
    // One object for each binding: releasing the only contract also ended the sharing, so the
    // second binding could not find the first object.
    EXPECT_EQ(SharedService::counters.made, 2);
}

// Base and derived classes: as reflection finds them, a base's private property is not filled.
class BaseModule : public IInjectable {
public:
    std::shared_ptr<IService> PrivateService() const { return _privateService; }
    std::shared_ptr<IService> ProtectedService() const { return _protectedService; }
    void DeclareInject(InjectDeclaration& inject) const override {
        // The declaration records the kind of access. A private property is filled only when the
        // object's run-time class is the one that declares it, while a protected one is filled in
        // derived objects too.
        inject.Private(&BaseModule::_privateService);
        inject.Protected(&BaseModule::_protectedService);
    }

protected:
    std::shared_ptr<IService> _protectedService;

private:
    std::shared_ptr<IService> _privateService;
};

class DerivedModule final : public BaseModule {
public:
    std::shared_ptr<IOtherService> Own() const { return _own; }
    void DeclareInject(InjectDeclaration& inject) const override {
        // The override replaces the base version, so without this call the inherited protected
        // property would not be declared and would stay empty.
        BaseModule::DeclareInject(inject);
        inject.Private(&DerivedModule::_own);
    }

private:
    std::shared_ptr<IOtherService> _own;
};

TEST_F(ContainerTest, BaseClassPrivatePropertyIsNotFilledAndProtectedOneIs) {
    container->Bind<IService>().AsSingle<SharedService>();
    container->Bind<IOtherService>().AsSingle<SharedService>();

    // The pointer's type is the base class on purpose: the results below follow the object's
    // run-time class and not the type passed to Inject.
    const std::shared_ptr<BaseModule> derived = std::make_shared<DerivedModule>();
    container->Inject(derived);
    EXPECT_EQ(derived->PrivateService(), nullptr);
    EXPECT_NE(derived->ProtectedService(), nullptr);
    EXPECT_NE(std::static_pointer_cast<DerivedModule>(derived)->Own(), nullptr);

    // The same private property is filled here, because BaseModule is now the object's own class.
    const auto base = container->Inject(std::make_shared<BaseModule>());
    EXPECT_NE(base->PrivateService(), nullptr);
}

// Two singletons that ask for each other: each gets the other, and each is injected once.
class IPing {
public:
    virtual ~IPing() = default;
};
class IPong {
public:
    virtual ~IPong() = default;
};
class Ping final : public IPing, public IInjectable, public IInitialize {
public:
    // A strong pointer. Together with the weak one in Pong it leaves a single owning direction
    // between the two.
    std::shared_ptr<IPong> pong;
    int injected = 0;
    void DeclareInject(InjectDeclaration& inject) const override { inject.Public(&Ping::pong); }
    void OnDependenciesInjected() override { ++injected; }
};
class Pong final : public IPong, public IInjectable, public IInitialize {
public:
    DataStructures::WeakReference<IPing> ping;  // weak, so the pair can be freed
    int injected = 0;
    void DeclareInject(InjectDeclaration& inject) const override { inject.Public(&Pong::ping); }
    void OnDependenciesInjected() override { ++injected; }
};

// Building Ping asks for IPong, which makes Pong, whose injection asks for IPing while Ping is
// still being injected. The container answers with that unfinished Ping instead of making another,
// which ends the recursion. An object can therefore receive a partner whose own injection is not
// complete yet.
TEST_F(ContainerTest, CyclesResolveToTheObjectsUnderConstruction) {
    container->Bind<IPing>().AsSingle<Ping>();
    container->Bind<IPong>().AsSingle<Pong>();

    const auto ping = std::dynamic_pointer_cast<Ping>(container->Build<IPing>());
    const auto pong = std::dynamic_pointer_cast<Pong>(ping->pong);
    // Ends the test if the cast failed, since pong is dereferenced in the lines below.
    ASSERT_NE(pong, nullptr);
    EXPECT_EQ(pong->ping.Target(), ping);
    EXPECT_EQ(ping->injected, 1);
    EXPECT_EQ(pong->injected, 1);
}

class RecordingLogger final : public SystemUtility::ILogger {
public:
    std::vector<std::string> entries;
    void Log(std::string_view txt, std::string_view stack, Engine::LogType type) override {
        // Marks entries that came with a stack trace. Comparing the whole text thus also checks
        // that none was passed.
        entries.push_back(std::string(txt) + (stack.empty() ? "" : " [stack]"));
    }
};

// Replaces the process-wide console logger for the length of one test. The earlier logger is put
// back in TearDown, which also runs when a check fails, so that other tests do not write to this
// one.
class LoggerTest : public ContainerTest {
protected:
    void SetUp() override {
        ContainerTest::SetUp();
        // Stores the previous logger and installs the recording one in a single step. The logger
        // member already exists, as members are made before SetUp runs.
        _saved = std::exchange(SystemUtility::Console::logger, logger);
    }
    void TearDown() override { SystemUtility::Console::logger = _saved; }
    const std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();

private:
    std::shared_ptr<SystemUtility::ILogger> _saved;
};

TEST_F(LoggerTest, ContainerPropertyReceivesTheContainerWithAWarning) {
    class NeedsContainer final : public IInjectable {
    public:
        std::shared_ptr<IContainer> container;
        void DeclareInject(InjectDeclaration& inject) const override { inject.Public(&NeedsContainer::container); }
    };
    // IContainer is not bound here. The container recognises the contract and supplies itself, but
    // logs a warning.
    const auto object = container->Inject(std::make_shared<NeedsContainer>());
    EXPECT_EQ(object->container, container);
    EXPECT_THAT(logger->entries, ElementsAre("------> Inject containers automatically is considered a design error"));
}

TEST_F(ContainerTest, FailureInOnDependenciesInjectedIsLoggedAndInjectionGoesOn) {
    class Fails final : public IInitialize {
    public:
        void OnDependenciesInjected() override { throw std::runtime_error("boom"); }
    };
    std::vector<std::string> logged;
    const auto token = Engine::Application::LogMessageReceived.Add(
        [&](Base::Event<Engine::LogMessageArgs>::Sender, const Engine::LogMessageArgs& e) { logged.push_back(e.message); });

    // The exception from the callback does not reach the caller. It is turned into one log message
    // that names the class, so a failing object does not stop the injection of others.
    EXPECT_NO_THROW(container->Inject(std::make_shared<Fails>()));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_THAT(logged[0], HasSubstr("OnDependenciesInjected Crashes inside "));
    EXPECT_THAT(logged[0], HasSubstr("Fails"));
    Engine::Application::LogMessageReceived.Remove(token);
}

TEST_F(ContainerTest, FailureInAConstructorReachesTheCaller) {
    class Unmakeable final : public IService {
    public:
        Unmakeable() { throw std::runtime_error("no"); }
    };
    container->Bind<IService>().AsSingle<Unmakeable>();
    // Unlike a failure in OnDependenciesInjected, this one leaves no object to hand out, so the
    // exception goes to whoever called Build.
    EXPECT_THROW(container->Build<IService>(), std::runtime_error);
}

TEST_F(ContainerTest, MultiProviderMakesAndInjectsANewObjectEveryTime) {
    container->Bind<IService>().ToProvider(std::make_shared<MultiProvider<SharedService>>());
    // Both temporaries live until the end of the statement, so different addresses mean two
    // objects. Each was also injected, hence the count of 2 below.
    EXPECT_NE(container->Build<IService>(), container->Build<IService>());
    EXPECT_EQ(SharedService::counters.injected, 2);
}

TEST_F(ContainerTest, NamedProviderHandsOutOneObjectPerName) {
    class Named final : public IInjectable {
    public:
        // The first two properties are declared without a name and share one object; the other two
        // are declared with their own names.
        std::shared_ptr<SharedService> a, b, first, second;
        void DeclareInject(InjectDeclaration& inject) const override {
            inject.Public(&Named::a);
            inject.Public(&Named::b);
            inject.Public(&Named::first, "first");
            inject.Public(&Named::second, "second");
        }
    };
    container->Bind<SharedService>().ToProvider(std::make_shared<NamedProvider<SharedService>>());
    const auto one = container->Inject(std::make_shared<Named>());
    const auto two = container->Inject(std::make_shared<Named>());
    EXPECT_EQ(one->a, one->b);
    EXPECT_NE(one->a, one->first);
    EXPECT_NE(one->first, one->second);
    EXPECT_EQ(one->first, two->first);
    // Two objects with four properties each ask eight times, but there are only three keys: no
    // name, "first" and "second". The objects belong to the provider's names and not to the object
    // being injected, so both Named objects share them.
    EXPECT_EQ(SharedService::counters.made, 3);
    EXPECT_EQ(container->Build<SharedService>(), nullptr);  // property injection only
}

// Hands out new SharedServices and records each request.
template <class I>
class RecordingProvider final : public IProvider<I> {
public:
    // Keeps a reference to the caller's list, so that two providers can write to the same one and
    // their relative order becomes visible.
    RecordingProvider(std::string name, std::vector<std::string>& order) : _name(std::move(name)), _order(order) {}
    bool Create(const std::type_info*, const InjectAttribute*, std::shared_ptr<I>& instance) override {
        _order.push_back(_name);
        instance = std::make_shared<SharedService>();
        // True reports that an instance was supplied.
        return true;
    }

private:
    std::string _name;
    std::vector<std::string>& _order;
};

TEST_F(ContainerTest, CallInjectionResolvesParametersFromTheLastToTheFirst) {
    class Target {
    public:
        std::shared_ptr<IService> service;
        std::shared_ptr<IOtherService> other;
        void Set(std::shared_ptr<IService> s, std::shared_ptr<IOtherService> o) {
            service = std::move(s);
            other = std::move(o);
        }
    };
    std::vector<std::string> order;
    container->Bind<IService>().ToProvider(std::make_shared<RecordingProvider<IService>>("service", order));
    container->Bind<IOtherService>().ToProvider(std::make_shared<RecordingProvider<IOtherService>>("other", order));
    Target target;
    // Takes a pointer to the method and finds a contract for each parameter from its type. The
    // order is visible to providers with side effects: "other", the second parameter, is asked for
    // first.
    container->CallInjection(target, &Target::Set, nullptr);
    EXPECT_NE(target.service, nullptr);
    EXPECT_NE(target.other, nullptr);
    EXPECT_THAT(order, ElementsAre("other", "service"));

    container->Release<IService>();
    // The method is called even though one parameter has no binding. Set then overwrites the
    // earlier service with null, whereas an injected property would have kept its value.
    container->CallInjection(target, &Target::Set, nullptr);
    EXPECT_EQ(target.service, nullptr);  // unbound: passed as null
}

// The framework notifications.
class Listener final : public IWaitForFrameworkInitialization, public IWaitForFrameworkDestruction {
public:
    // Static because the container makes listeners without arguments. It points to a local list of
    // the running test, so each test has to set it before a notification arrives.
    static inline std::vector<std::string>* calls = nullptr;
    // The default is what shows up when the container makes the listener; the other test gives its
    // listeners names of their own.
    std::string name = "listener";
    void OnFrameworkInitialized() override { calls->push_back("init " + name); }
    void OnFrameworkDestroyed() override { calls->push_back("destroy " + name); }
};

TEST(ContextNotifierTest, NotifiesLiveListenersLastFirstOnceAndRefusesLateOnes) {
    std::vector<std::string> calls;
    Listener::calls = &calls;
    ContextNotifier notifier;
    auto a = std::make_shared<Listener>();
    auto gone = std::make_shared<Listener>();
    auto b = std::make_shared<Listener>();
    a->name = "a";
    b->name = "b";
    // The braces hold copies of the pointers, which are freed when the loop ends. The notifier
    // keeps weak references only, so the reset below destroys the middle listener although it was
    // registered twice.
    for (const auto& l : {a, gone, b}) {
        notifier.AddFrameworkInitializationListener(l);
        notifier.AddFrameworkDestructionListener(l);
    }
    gone.reset();

    notifier.NotifyFrameworkInitialized();
    // The repeated call has no effect: each listener is told of the start once. The expected list
    // also shows that both kinds of notification run from the last registered to the first.
    notifier.NotifyFrameworkInitialized();
    notifier.NotifyFrameworkDeinitialized();
    EXPECT_THAT(calls, ElementsAre("init b", "init a", "destroy b", "destroy a"));

    try {
        notifier.AddFrameworkInitializationListener(a);
        // Reached only if no exception came; it fails the test and returns from it.
        FAIL() << "a late listener was accepted";
    } catch (const std::logic_error& e) {
        // The text contains the readable name of the listener's class, so renaming Listener or
        // moving it to another namespace changes what is expected here.
        EXPECT_STREQ(e.what(), "An object is expected to be initialized after the framework has been initialized. "
                               "Type: Com::Ombrix::Core::(anonymous namespace)::Listener");
    }
    // Destruction listeners are refused late as well, by the same kind of exception.
    EXPECT_THROW(notifier.AddFrameworkDestructionListener(a), std::logic_error);
}

TEST(ContextContainerTest, HandsEveryNewListenerToTheNotifier) {
    std::vector<std::string> calls;
    Listener::calls = &calls;
    const auto notifier = std::make_shared<ContextNotifier>();
    const auto container = std::make_shared<ContextContainer>(notifier);
    // Bound under the initialization contract alone, yet the object also hears of the destruction:
    // the container looks at what the new object implements and not at the contract asked for.
    container->Bind<IWaitForFrameworkInitialization>().AsSingle<Listener>();
    const auto listener = container->Build<IWaitForFrameworkInitialization>();
    container->Build<IWaitForFrameworkInitialization>();  // handed out again: not new

    notifier->NotifyFrameworkInitialized();
    notifier->NotifyFrameworkDeinitialized();
    // One entry of each kind. Had the second Build registered the listener again, each
    // notification would appear twice.
    EXPECT_THAT(calls, ElementsAre("init listener", "destroy listener"));
}

} // namespace
} // namespace Com::Ombrix::Core
