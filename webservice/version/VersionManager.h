#pragma once

#include "webservice/core/IWSModule.h"

#include <string>

namespace Com::Ombrix::WebService::Version {

struct VersionInfo {
    std::string Url;  // the application's store address, used as it comes
};

// The outcome of the version check.
class VersionManager : public IWSModule {
public:
    void Initialize() override {}
    void Dispose() override {}

    const VersionInfo& Info() const { return _info; }
    void SetInfo(VersionInfo info) { _info = std::move(info); }

private:
    VersionInfo _info;
};

} // namespace Com::Ombrix::WebService::Version
