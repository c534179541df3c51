#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <string>
#include <string_view>

namespace Com::Ombrix::Helper {

// Sign-in through the games service. The component lives on the persistent object "GoogleHelper",
// made the first time the class is used; it configures and activates the service when created.
// Every operation does nothing while no such component lives.
class GoogleHelper final : public Engine::Behaviour {
public:
    static constexpr std::string_view NAME = "GoogleHelper";

    // The server authorisation code and the service's error text (empty on success).
    using CompleteCallback = std::function<void(const std::string& code, const std::string& error)>;
    using ErrorCallback = std::function<void(const std::string& error)>;
    using NameCallback = std::function<void(const std::string&)>;

    // Makes the persistent object when none lives.
    static GoogleHelper* Instance();

    // Interactive sign-in. A sign-in that gives no server code goes to onError as well; a failed
    // one signs out first.
    static void LogIn(CompleteCallback onComplete, ErrorCallback onError);
    static void LogOut();
    // Only while a user is signed in.
    static void GetName(NameCallback callback);

    // The display name of the last successful sign-in.
    const std::string& GoogleName() const { return _googleDisplayName; }

protected:
    void Awake() override;

private:
    static inline Engine::Ref<GoogleHelper> _instance;

    std::string _googleDisplayName;
};

} // namespace Com::Ombrix::Helper
