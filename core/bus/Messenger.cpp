/*
 * Registers subscribers for the publishing templates in the header: Add finds which message types
 * the object's class implements and appends one weak reference per type to that type's list, which
 * PublishEvent later walks and RemoveDead prunes.
 */
#include "core/bus/Messenger.h"

#include <algorithm>

namespace Com::Ombrix::Core {

std::vector<ISubscriberBase::MessageType>& ISubscriberBase::KnownMessageTypes() {
    static std::vector<MessageType> types;
    return types;
}

Messenger& Messenger::Instance() {
    static Messenger _instance;
    return _instance;
}

void Messenger::Add(ISubscriberBase* subscriber, const std::shared_ptr<const void>& life) {
    if (!subscriber) return;
    for (const ISubscriberBase::MessageType& type : MessageTypesOf(*subscriber)) {
        // Shares the object's life, points at its interface for this message.
        const std::shared_ptr<void> target(life, type.subscriberOf(*subscriber));
        _subscribers[type.type].references.push_back({DataStructures::WeakReference<void>(target)});
    }
}

const std::vector<ISubscriberBase::MessageType>& Messenger::MessageTypesOf(ISubscriberBase& subscriber) {
    // This is the dynamic class, not the interface, so the probing below runs once per class and
    // its later objects share the answer.
    const std::type_index type = typeid(subscriber);
    const auto cached = _cachedSubscriberTypes.find(type);
    if (cached != _cachedSubscriberTypes.end()) return cached->second;
    std::vector<ISubscriberBase::MessageType> implemented;
    for (const ISubscriberBase::MessageType& known : ISubscriberBase::KnownMessageTypes()) {
        if (known.subscriberOf(subscriber)) implemented.push_back(known);
    }
    return _cachedSubscriberTypes.emplace(type, std::move(implemented)).first->second;
}

void Messenger::SubscriberList::RemoveDead() {
    // Called once no publication walks the list, since erasing earlier would shift the indices an
    // outer walk still uses.
    std::erase_if(references, [](const Subscription& subscription) { return subscription.dead; });
}

} // namespace Com::Ombrix::Core
