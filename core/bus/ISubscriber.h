#pragma once

#include <typeindex>
#include <vector>

namespace Com::Ombrix::Core {

// The one base every subscriber interface shares, so the bus can look up which of them an object
// implements. Inherited virtually: an object has one, however many messages it takes.
class ISubscriberBase {
public:
    virtual ~ISubscriberBase() = default;

    // A message type some subscriber class takes, with the test for whether an object takes it.
    struct MessageType {
        std::type_index type;
        void* (*subscriberOf)(ISubscriberBase& object);  // the object's ISubscriber<T>, or null
    };
    // Every message type of which an ISubscriber has been made so far: any object the bus is given
    // was made before it, so the types of its interfaces are all here.
    static std::vector<MessageType>& KnownMessageTypes();
};

template <class T>
class ISubscriber : public virtual ISubscriberBase {
public:
    virtual void OnEvent(const T& evt) = 0;

protected:
    ISubscriber() { [[maybe_unused]] static const bool known = Know(); }

private:
    static bool Know() {
        KnownMessageTypes().push_back({typeid(T), [](ISubscriberBase& object) -> void* {
                                           return dynamic_cast<ISubscriber*>(&object);
                                       }});
        return true;
    }
};

} // namespace Com::Ombrix::Core
