#pragma once

#include "webservice/core/Response.h"
#include "webservice/core/WSModuleManager.h"
#include "webservice/http/LoaderItem.h"

#include "core/config/IGameConfig.h"
#include "core/di/Inject.h"
#include "platform/base/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Com::Ombrix::WebService {

class Loader;

// The client of the REST service and the registry of its modules. Every call goes through Load,
// which adds the common fields and, for each reply, calls the caller back and then applies the
// global status handling.
class WSManager final : public Core::IInjectable {
public:
    using Action = std::function<void(const Response&)>;

    // Raised with the manager as sender.
    Base::Event<> ForbiddenHandler;
    Base::Event<> ReadyHandler;
    Base::Event<> ServiceUnavailableHandler;
    Base::Event<> ServiceMaintenanceHandler;

    explicit WSManager(std::shared_ptr<Config::IWSConfig> wsConfig);

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    // Two modules of one type throw std::invalid_argument.
    void InitializeModule(std::vector<std::shared_ptr<IWSModule>> modules);
    // After every sign-in: ReadyHandler, then every module in registration order.
    void Initialize();
    // On every disconnect. Replies to calls sent before it reach no one: their modules have let go
    // of the state those calls were made for.
    void Dispose();

    // Null when no module is a T.
    template <class T>
    std::shared_ptr<T> GetModule() {
        return _moduleManager ? _moduleManager->Get<T>() : nullptr;
    }

    // `url` is the path under the service's base, without a leading "/". `action` may be empty.
    void Load(Action action, const WebService::ContentType& contentType, const std::string& url,
              WebService::RequestData requestData = {}, const std::string& method = "GET",
              WebService::ForwardData forwardData = {});

private:
    // What the queue carries back for the caller.
    struct Call {
        Action action;
        int session;
    };

    void OnComplete(ILoaderItem& loaderItem);
    void OnForbidden();
    void OnServiceUnavailable();
    void OnServiceMaintenance();
    void OnServiceError();

    std::shared_ptr<Config::IWSConfig> _wsConfig;
    std::unique_ptr<WSModuleManager> _moduleManager;
    std::shared_ptr<Loader> _loader;
    // Counts the disconnects.
    int _session = 0;
};

} // namespace Com::Ombrix::WebService
