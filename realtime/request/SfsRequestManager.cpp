/*
 * Connects modules to the connection: each requestable module gets a callback that builds a
 * request and sends it.
 */
#include "realtime/request/SfsRequestManager.h"

#include "realtime/module/SfsRequestableModule.h"
#include "realtime/request/SfsRequestFactory.h"

namespace Com::Ombrix::Smartfox::Request {

SfsRequestManager::SfsRequestManager(const std::vector<std::shared_ptr<ISfsModule>>& modules, IConnection& connection)
    : _connection(connection) {
    for (const auto& module : modules) {
        // Modules of other types are skipped, and so is a null entry, since the cast of null
        // yields null.
        if (auto* requestable = dynamic_cast<SfsRequestableModule*>(module.get())) {
            // Captures this, so the manager must outlive any use of the callback.
            requestable->SetSendRequest([this](const std::string& prefix, int command,
                                               Platform::Realtime::ParamObjectPtr param) {
                return SendRequest(prefix, command, std::move(param));
            });
        }
    }
}

bool SfsRequestManager::SendRequest(const std::string& prefix, int command, Platform::Realtime::ParamObjectPtr param) {
    // The request is a temporary, gone once Send returns.
    return _connection.Send(SfsRequestFactory::Build(prefix, command, std::move(param)));
}

} // namespace Com::Ombrix::Smartfox::Request
