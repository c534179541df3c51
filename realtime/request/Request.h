/*
 * Defines what a request is and who sends it. A request manager takes a prefix, a number and
 * parameters, and a connection sends the resulting request. The concrete classes own their text
 * and parameter pointer and expose them through read-only interfaces.
 */
#pragma once

#include "platform/realtime/ParamObject.h"

#include <string>
#include <utility>

namespace Com::Ombrix::Smartfox::Request {

// What a connection can send.
class IRequest {
public:
    virtual ~IRequest() = default;
};

class ISfsCommand {
public:
    virtual ~ISfsCommand() = default;
    // Returned by reference, so the text is valid only as long as the command object; copy it to
    // keep it longer.
    virtual const std::string& Value() const = 0;
};

class ISfsParams {
public:
    virtual ~ISfsParams() = default;
    // The pointer is const but the object behind it may be shared with other requests, so readers
    // should not assume sole ownership.
    virtual const Platform::Realtime::ParamObjectPtr& Value() const = 0;
};

// An extension request: the command text "prefix.number" and its parameter object.
class ISfsRequest : public IRequest {
public:
    virtual const ISfsCommand& Command() const = 0;
    virtual const ISfsParams& Params() const = 0;
};

class SfsRequestCommand final : public ISfsCommand {
public:
    // Taken by value and moved, so a caller passing an lvalue keeps its own string and a temporary
    // costs no copy.
    explicit SfsRequestCommand(std::string value) : _value(std::move(value)) {}
    const std::string& Value() const override { return _value; }

private:
    std::string _value;
};

class SfsRequestParams final : public ISfsParams {
public:
    explicit SfsRequestParams(Platform::Realtime::ParamObjectPtr value) : _value(std::move(value)) {}
    const Platform::Realtime::ParamObjectPtr& Value() const override { return _value; }

private:
    Platform::Realtime::ParamObjectPtr _value;
};

// Holds both parts as members, so the references from Command and Params end with the request.
class SfsRequest final : public ISfsRequest {
public:
    SfsRequest(std::string command, Platform::Realtime::ParamObjectPtr params)
        : _command(std::move(command)), _params(std::move(params)) {}
    const ISfsCommand& Command() const override { return _command; }
    const ISfsParams& Params() const override { return _params; }

private:
    SfsRequestCommand _command;
    SfsRequestParams _params;
};

class IConnection {
public:
    virtual ~IConnection() = default;
    // False, and nothing sent, while no connected client exists.
    virtual bool Send(const IRequest& request) = 0;
};

class IRequestManager {
public:
    virtual ~IRequestManager() = default;
    // A null param sends an empty object.
    virtual bool SendRequest(const std::string& prefix, int command, Platform::Realtime::ParamObjectPtr param) = 0;
};

} // namespace Com::Ombrix::Smartfox::Request
