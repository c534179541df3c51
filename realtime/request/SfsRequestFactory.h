#pragma once

#include "realtime/request/Request.h"

namespace Com::Ombrix::Smartfox::Request {

class SfsRequestFactory {
public:
    // The command text "prefix.command"; a null param is replaced by one shared empty object.
    static SfsRequest Build(const std::string& prefix, int command, Platform::Realtime::ParamObjectPtr param);

private:
    static constexpr char _separator = '.';
};

} // namespace Com::Ombrix::Smartfox::Request
