#pragma once

#include "webservice/core/IWSModule.h"
#include "webservice/core/Response.h"
#include "webservice/version/IVersionService.h"

#include "core/di/Inject.h"
#include "platform/base/Event.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace Com::Ombrix::WebService::Version {

// The reply of the version check; every key is required.
struct VersionInfo {
    VersionInfo() = default;
    explicit VersionInfo(const nlohmann::json& data);

    std::string Url;      // the application's store address, used as it comes
    std::string Active;   // the current version
    std::string Dropped;  // the highest version no longer allowed
};

struct CheckVersionArgs {
    bool IsDropped = false;
    bool IsUpdate = false;
};

// Asks the service after every sign-in which application versions it still allows and which is
// current, and tells whoever listens whether the running version is dropped or outdated.
class VersionManager final : public IWSModule, public Core::IInjectable {
public:
    // Raised with the manager as sender after each version reply of code 200.
    Base::Event<CheckVersionArgs> CheckVersionCompleteHandler;

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Initialize() override { CheckVersion(); }
    void Dispose() override {}
    void CheckVersion();

    // The last reply of code 200; all empty until one came.
    const VersionInfo& Info() const { return _info; }
    void SetInfo(VersionInfo info) { _info = std::move(info); }

    // -1, 0 or 1 as A is lower than, equal to or higher than B, compared as dotted decimal numbers
    // part by part, a missing part counting as 0 (so 1.2 is 1.2.0 and 1.10 is above 1.9). An empty B
    // is below everything and an empty A below any other B. A part reads as its leading digits (none
    // reads as 0), of any length.
    static int CompareVersion(const std::string& versionA, const std::string& versionB);

private:
    void OnCheckVersion(const Response& response);

    std::shared_ptr<IVersionService> _service;
    VersionInfo _info;
};

} // namespace Com::Ombrix::WebService::Version
