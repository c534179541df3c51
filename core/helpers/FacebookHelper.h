#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Com::Ombrix::Helper {

// Sign-in and invitations through the social network's SDK. The component lives on the persistent
// object "FacebookHelper", made the first time the class is used; every operation does nothing
// while no such component lives. The access token stays in memory only.
class FacebookHelper final : public Engine::Behaviour {
public:
    static constexpr std::string_view NAME = "FacebookHelper";

    using TokenCallback = std::function<void(const std::string&)>;
    using InviteCallback = std::function<void(bool)>;
    using NameCallback = std::function<void(const std::string&)>;

    // Makes the persistent object when none lives.
    static FacebookHelper* Instance();

    // Logs out of any earlier session, then in with the configured read permissions (initialising
    // the SDK first when needed). The callback gets the access token, or an empty text when the
    // login gave none. isAuto is not used.
    static void LogIn(TokenCallback callback, bool isAuto = false);
    // Only when the SDK is initialised and a session or a token is known.
    static void LogOut();
    // The application-request dialogue with the translated invitation; the callback gets whether
    // the request was sent.
    static void InviteFriend(InviteCallback callback = nullptr);
    // The profile name; nothing is called when the request fails.
    static void GetName(NameCallback callback);
    static void InitFaceBook(std::function<void()> onComplete);

protected:
    void Awake() override;

private:
    static void LogInInitialized(TokenCallback callback);
    static void SendInvitation(InviteCallback callback);
    static std::vector<std::string> Permissions();

    static inline Engine::Ref<FacebookHelper> _instance;
    static inline std::string _facebookToken;
};

} // namespace Com::Ombrix::Helper
