#pragma once

#include "realtime/request/Request.h"

#include <memory>
#include <vector>

namespace Com::Ombrix::Smartfox {
class ISfsModule;
}

namespace Com::Ombrix::Smartfox::Request {

// Gives every requestable module of the list its sender; requests are never queued or retried.
class SfsRequestManager final : public IRequestManager {
public:
    // The connection must outlive the manager and the modules' use of their sender.
    SfsRequestManager(const std::vector<std::shared_ptr<ISfsModule>>& modules, IConnection& connection);

    bool SendRequest(const std::string& prefix, int command, Platform::Realtime::ParamObjectPtr param) override;

private:
    IConnection& _connection;
};

} // namespace Com::Ombrix::Smartfox::Request
