/*
 * Records each incoming message in the module's own list and, if given one, in a log shared by
 * several modules, then runs a settable reaction, so tests can compare contents, order across
 * modules and the effect of a handler on the pump.
 */
#pragma once

#include "realtime/module/SfsRequestableModule.h"

#include <functional>
#include <string>
#include <vector>

namespace Testing {

// A module that records what reaches it, and can send and react.
class RecordingModule : public Com::Ombrix::Smartfox::SfsRequestableModule {
public:
    struct Received {
        int command;
        Platform::Realtime::ParamObjectPtr params;
    };

    // The log is borrowed: it must outlive the module, and null switches the shared log off.
    explicit RecordingModule(std::string prefix, std::vector<std::string>* log = nullptr)
        : _prefix(std::move(prefix)), _log(log) {}

    std::string Prefix() const override { return _prefix; }
    void OnReceivedMessage(const Com::Ombrix::Smartfox::ISfsRspCommand& command,
                           const Com::Ombrix::Smartfox::ISfsRspParams& params) override {
        received.push_back({command.Command(), params.Params()});
        if (_log) _log->push_back(Name() + " " + _prefix + "." + std::to_string(command.Command()));
        // Recording comes before the reaction, so a message whose reaction throws or pauses still
        // counts as received.
        if (onMessage) onMessage(command.Command(), *params.Params());
    }
    void Initialize() override { ++initialized; }
    void Dispose() override { ++disposed; }

    bool Send(int command, Platform::Realtime::ParamObjectPtr param = nullptr) {
        return SendRequest(_prefix, command, std::move(param));
    }

    virtual std::string Name() const { return "recorder"; }

    std::vector<Received> received;
    int initialized = 0;
    int disposed = 0;
    std::function<void(int, const Platform::Realtime::ParamObject&)> onMessage;

private:
    std::string _prefix;
    std::vector<std::string>* _log;
};

} // namespace Testing
