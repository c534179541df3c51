/*
 * Checks how a Messenger hands published messages to its subscribers. Subscribe looks at an
 * object's run-time class and enters it under the message types it takes; PublishEvent then calls
 * OnEvent on the subscribers of that one type, in the order of subscription. The bus refers to
 * them weakly, so the tests keep subscribers alive themselves and watch what happens once they are
 * gone. The recording classes write into the fixture's shared list of calls, so the relative order
 * of several subscribers can be read from one place.
 */
#include "core/bus/Messenger.h"

#include "webservice/auth/AuthMessages.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace Com::Ombrix::Core {
namespace {

using testing::ElementsAre;
using WebService::Auth::AuthorizeComplete;
using WebService::Auth::AuthorizeFail;
using WebService::Auth::LogOutComplete;
using Calls = std::vector<std::string>;

// Takes two message types through two bases of the same template, so one Subscribe call has to
// enter it in two separate lists.
class Recorder : public ISubscriber<AuthorizeComplete>, public ISubscriber<LogOutComplete> {
public:
    Recorder(std::string name, Calls& calls) : _name(std::move(name)), _calls(calls) {}
    void OnEvent(const AuthorizeComplete&) override { _calls.push_back(_name + " complete"); }
    void OnEvent(const LogOutComplete& evt) override {
        _calls.push_back(_name + " logout");
        // Keeps the address, not a copy, so that a test can tell whether two publications
        // delivered the same object. It is compared and not dereferenced.
        lastLogOut = &evt;
    }
    const LogOutComplete* lastLogOut = nullptr;

private:
    std::string _name;
    Calls& _calls;
};

// Takes the failures too, through a base class.
class FailRecorder final : public Recorder, public ISubscriber<AuthorizeFail> {
public:
    using Recorder::OnEvent;
    using Recorder::Recorder;
    // The using-declaration for OnEvent matters here: without it, this overload would hide the two
    // inherited ones when they are called on a FailRecorder.
    void OnEvent(const AuthorizeFail& evt) override { reasons.push_back(evt.Reason); }
    std::vector<int> reasons;
};

class MessengerTest : public testing::Test {
protected:
    Messenger bus;
    Calls calls;
};

TEST_F(MessengerTest, DeliversToSubscribersInTheOrderTheySubscribed) {
    const auto a = std::make_shared<Recorder>("a", calls);
    const auto b = std::make_shared<Recorder>("b", calls);
    bus.Subscribe(a);
    bus.Subscribe(b);
    bus.PublishEvent(AuthorizeComplete{});
    EXPECT_THAT(calls, ElementsAre("a complete", "b complete"));
}

TEST_F(MessengerTest, SubscriberGetsEachOfItsMessageTypesOncePerSubscription) {
    const auto a = std::make_shared<FailRecorder>("a", calls);
    const std::shared_ptr<Recorder> asBase = a;
    bus.Subscribe(asBase);  // the run-time class decides what it takes
    bus.PublishEvent(AuthorizeComplete{});
    bus.PublishEvent<LogOutComplete>();
    bus.PublishEvent(AuthorizeFail(WebService::Auth::AuthFailedReason::WrongPassword));
    EXPECT_THAT(calls, ElementsAre("a complete", "a logout"));
    EXPECT_THAT(a->reasons, ElementsAre(4));

    // A second subscription is not merged with the first: the object is now listed twice, so one
    // publication reaches it twice.
    calls.clear();
    bus.Subscribe(a);
    bus.PublishEvent(AuthorizeComplete{});
    EXPECT_THAT(calls, ElementsAre("a complete", "a complete"));
}

// Frees what it allocated only when the last weak reference to the object is gone as well.
template <class T>
struct CountingAllocator {
    using value_type = T;
    // Points at the test's counter. Copies and rebound allocators share it, so an allocation made
    // through one and freed through another still balances to zero.
    int* live;
    explicit CountingAllocator(int* counter) : live(counter) {}
    // Needed because allocate_shared rebinds the allocator to its own internal block type before
    // it allocates.
    template <class U> CountingAllocator(const CountingAllocator<U>& other) : live(other.live) {}
    T* allocate(std::size_t n) {
        ++*live;
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) {
        --*live;
        std::allocator<T>().deallocate(p, n);
    }
    template <class U> bool operator==(const CountingAllocator<U>& other) const { return live == other.live; }
};

TEST_F(MessengerTest, DeadSubscribersAreSkippedAndDropped) {
    int live = 0;
    // allocate_shared puts the object and its reference counts in one block. The block outlives
    // the Recorder for as long as a weak reference exists, so the counter shows whether the bus
    // has let go of its entries.
    auto a = std::allocate_shared<Recorder>(CountingAllocator<Recorder>(&live), "a", calls);
    const auto b = std::make_shared<Recorder>("b", calls);
    bus.Subscribe(a);
    bus.Subscribe(b);
    a.reset();
    EXPECT_EQ(live, 1);  // gone, but its weak references remain

    bus.PublishEvent(AuthorizeComplete{});
    EXPECT_EQ(live, 1);  // dropped from this message's list; the log-out list still has one
    // This publication walks the log-out list, finds the dead entry and drops it. That was the
    // last weak reference, so the block is freed and the count falls from 1 to 0.
    bus.PublishEvent<LogOutComplete>();
    EXPECT_EQ(live, 0);
    bus.PublishEvent(AuthorizeComplete{});
    EXPECT_THAT(calls, ElementsAre("b complete", "b logout", "b complete"));
}

// PublishEvent without an argument supplies the message itself. Equal addresses in two
// publications show that it reuses one object, so a subscriber must not expect a fresh one.
TEST_F(MessengerTest, DefaultMessageIsMadeOnceAndShared) {
    const auto a = std::make_shared<Recorder>("a", calls);
    bus.Subscribe(a);
    bus.PublishEvent<LogOutComplete>();
    const LogOutComplete* first = a->lastLogOut;
    bus.PublishEvent<LogOutComplete>();
    EXPECT_EQ(a->lastLogOut, first);
}

TEST_F(MessengerTest, ObjectWithoutSubscriberInterfacesIsIgnoredAndUnheardMessagesGoNowhere) {
    struct Plain {
        // The virtual destructor makes Plain polymorphic, so its run-time class can be examined
        // although it implements no subscriber interface.
        virtual ~Plain() = default;
    };
    bus.Subscribe(std::make_shared<Plain>());
    EXPECT_NO_THROW(bus.PublishEvent(AuthorizeComplete{}));
}

// Subscribes a newcomer while a message is delivered, or throws.
class Disturber final : public ISubscriber<AuthorizeComplete> {
public:
    Disturber(Messenger& bus, Calls& calls, bool throws) : _bus(bus), _calls(calls), _throws(throws) {}
    void OnEvent(const AuthorizeComplete&) override {
        _calls.push_back("disturber");
        // Throws after recording the call, so the list proves that the subscriber was reached.
        if (_throws) throw std::runtime_error("subscriber failed");
        // The newcomer is kept in a member because the bus would not keep it alive. If it died
        // here, its absence from the calls would say nothing about when a subscription takes
        // effect.
        newcomer = std::make_shared<Recorder>("newcomer", _calls);
        _bus.Subscribe(newcomer);
    }
    std::shared_ptr<Recorder> newcomer;

private:
    Messenger& _bus;
    Calls& _calls;
    bool _throws;
};

TEST_F(MessengerTest, SubscriptionDuringDeliveryJoinsFromTheNextPublication) {
    const auto disturber = std::make_shared<Disturber>(bus, calls, false);
    bus.Subscribe(disturber);
    bus.PublishEvent(AuthorizeComplete{});
    EXPECT_THAT(calls, ElementsAre("disturber"));
}

TEST_F(MessengerTest, ThrowingSubscriberEndsThePublication) {
    const auto disturber = std::make_shared<Disturber>(bus, calls, true);
    const auto after = std::make_shared<Recorder>("after", calls);
    bus.Subscribe(disturber);
    bus.Subscribe(after);
    // The exception passes through PublishEvent to the publisher, and the subscriber entered after
    // the throwing one is not called.
    EXPECT_THROW(bus.PublishEvent(AuthorizeComplete{}), std::runtime_error);
    EXPECT_THAT(calls, ElementsAre("disturber"));
}

// Views are engine components: they drop out when the engine destroys them.
class View final : public Engine::Behaviour, public ISubscriber<AuthorizeComplete> {
public:
    // Set after creation, since AddComponent makes the view without constructor arguments. It must
    // be set before a message arrives, because OnEvent dereferences it.
    Calls* calls = nullptr;
    void OnEvent(const AuthorizeComplete&) override { calls->push_back(GetGameObject()->Name()); }
};

TEST_F(MessengerTest, EngineComponentIsHeldUntilDestroyed) {
    Engine::SteppedLoop loop;
    auto* lobby = Engine::GameObject::Create("lobby")->AddComponent<View>();
    auto* popup = Engine::GameObject::Create("popup")->AddComponent<View>();
    lobby->calls = popup->calls = &calls;
    // Subscribing through the base pointer shows that engine components, too, are entered by their
    // run-time class.
    Engine::Behaviour* asBehaviour = lobby;
    bus.Subscribe(asBehaviour);
    bus.Subscribe(popup);

    // Both views were subscribed, so the single entry "popup" below shows that destroying the game
    // object took its component out of delivery.
    Engine::Object::DestroyImmediate(lobby->GetGameObject());
    bus.PublishEvent(AuthorizeComplete{});
    EXPECT_THAT(calls, ElementsAre("popup"));
}

} // namespace
} // namespace Com::Ombrix::Core
