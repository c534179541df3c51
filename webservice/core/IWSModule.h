#pragma once

namespace Com::Ombrix::WebService {

// A REST module: started after every sign-in, stopped on every disconnect, any number of times.
class IWSModule {
public:
    virtual ~IWSModule() = default;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
};

} // namespace Com::Ombrix::WebService
