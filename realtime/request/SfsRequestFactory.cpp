/*
 * Builds requests from a reused text buffer: prefix "gr" with command 2 becomes "gr.2".
 */
#include "realtime/request/SfsRequestFactory.h"

#include <string>

namespace Com::Ombrix::Smartfox::Request {

namespace {

// Main thread only: one builder and one empty object serve every request.
std::string& StringBuilder() {
    static std::string builder = [] {
        std::string text;
        text.reserve(256);
        return text;
    }();
    return builder;
}

const Platform::Realtime::ParamObjectPtr& EmptyParams() {
    static const Platform::Realtime::ParamObjectPtr empty = Platform::Realtime::ParamObject::NewInstance();
    return empty;
}

} // namespace

SfsRequest SfsRequestFactory::Build(const std::string& prefix, int command, Platform::Realtime::ParamObjectPtr param) {
    std::string& builder = StringBuilder();
    // Drops the previous request's text, which would otherwise stay in front of this one.
    builder.clear();
    builder.append(prefix).push_back(_separator);
    builder.append(std::to_string(command));
    // The builder is passed as an lvalue and therefore copied, so later builds cannot change a
    // request already returned.
    return SfsRequest(builder, param ? std::move(param) : EmptyParams());
}

} // namespace Com::Ombrix::Smartfox::Request
