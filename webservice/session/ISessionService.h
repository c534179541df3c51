#pragma once

namespace Com::Ombrix::WebService::Session {

class ISessionService {
public:
    virtual ~ISessionService() = default;
    // Keeps the service's session alive; the reply is not looked at.
    virtual void Ping() = 0;
};

} // namespace Com::Ombrix::WebService::Session
