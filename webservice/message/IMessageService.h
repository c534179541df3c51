#pragma once

#include "webservice/core/WSManager.h"

namespace Com::Ombrix::WebService::Message {

// The admin-message calls; each hands the parsed reply to its callback.
class IMessageService {
public:
    virtual ~IMessageService() = default;

    // An AdminMessageList.
    virtual void LoadMessage(WSManager::Action callback) = 0;
    // Text; the reply carries the message id as forward data.
    virtual void Accept(int messageId, WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Message
