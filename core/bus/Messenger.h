#pragma once

#include "core/bus/ISubscriber.h"
#include "core/datastructures/WeakReference.h"
#include "platform/engine/Object.h"

#include <any>
#include <concepts>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Com::Ombrix::Core {

// The process-wide publish/subscribe bus. An object subscribes once and is registered, weakly, for
// every message type whose ISubscriber<T> its class implements; publishing T calls OnEvent on the
// live subscribers of T in the order they subscribed. There is no unsubscribe: a subscriber drops
// out once it is gone.
class Messenger {
public:
    static Messenger& Instance();

    // An object owned by a std::shared_ptr.
    template <class T>
    void Subscribe(const std::shared_ptr<T>& subscriber) {
        if (subscriber) Add(AsSubscriber(subscriber.get()), subscriber);
    }
    // An engine object or component, held until the engine destroys it.
    template <std::derived_from<Engine::Object> T>
    void Subscribe(T* subscriber) {
        if (subscriber) Add(AsSubscriber(subscriber), subscriber->LifeToken().lock());
    }

    // A subscriber that throws ends the publication there; the exception reaches the publisher.
    template <class T>
    void PublishEvent(const T& evt) {
        SubscriberList& list = _subscribers[typeid(T)];
        // Subscriptions made while the list is walked join from the next publication on.
        const std::size_t count = list.references.size();
        ++list.walking;
        try {
            for (std::size_t i = 0; i < count; ++i) {
                const std::shared_ptr<void> target = list.references[i].reference.Target();
                if (!target) {
                    list.references[i].dead = true;
                    continue;
                }
                static_cast<ISubscriber<T>*>(target.get())->OnEvent(evt);
            }
        } catch (...) {
            --list.walking;
            throw;
        }
        if (--list.walking == 0) list.RemoveDead();
    }

    // Publishes the bus's one default message of type T.
    template <class T>
        requires std::is_default_constructible_v<T>
    void PublishEvent() {
        std::any& cached = _cachedMessage[typeid(T)];
        if (!cached.has_value()) cached = T{};
        PublishEvent(*std::any_cast<T>(&cached));
    }

private:
    struct Subscription {
        DataStructures::WeakReference<void> reference;  // to the object's ISubscriber<T>
        bool dead = false;
    };
    struct SubscriberList {
        std::vector<Subscription> references;
        int walking = 0;
        void RemoveDead();
    };

    template <class T>
    static ISubscriberBase* AsSubscriber(T* object) {
        if constexpr (std::is_convertible_v<T*, ISubscriberBase*>) return object;
        else if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<ISubscriberBase*>(object);
        else return nullptr;
    }

    void Add(ISubscriberBase* subscriber, const std::shared_ptr<const void>& life);
    const std::vector<ISubscriberBase::MessageType>& MessageTypesOf(ISubscriberBase& subscriber);

    std::unordered_map<std::type_index, SubscriberList> _subscribers;
    std::unordered_map<std::type_index, std::any> _cachedMessage;
    std::unordered_map<std::type_index, std::vector<ISubscriberBase::MessageType>> _cachedSubscriberTypes;
};

} // namespace Com::Ombrix::Core
