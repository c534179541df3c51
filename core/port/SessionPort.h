#pragma once

#include "core/port/Port.h"

#include "platform/base/Event.h"

#include <string>

namespace Com::Ombrix::Core {

// What the views ask of the application shell: the device class, the back key at a table, and the
// sign-in entry points of the login screens, each of which shows the loading popup first.
class ISessionPort {
public:
    // Whether the "HD_" scenes are in use.
    virtual bool DeviceIsTablet() const = 0;
    // Raised by the back key while the player is at a table.
    virtual Base::Event<>& BackButtonInGame() = 0;
    virtual void Login(const std::string& email, const std::string& pass) = 0;
    virtual void LoginWithGuest(bool checkBind) = 0;
    virtual void LoginWithFacebook(bool isAuto) = 0;
    virtual void LoginWithGoogle() = 0;
    virtual void LoginWithApple() = 0;

protected:
    ~ISessionPort() = default;
};

using SessionPort = Port<ISessionPort>;

} // namespace Com::Ombrix::Core
