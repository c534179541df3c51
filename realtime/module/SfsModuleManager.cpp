/*
 * Holds server messages in a queue until Process drains it, then splits each command text into
 * prefix and number and calls the handlers registered for that prefix. The handler table is filled
 * once, in the constructor, from the module list. Messages with an unreadable command or an
 * unknown prefix are skipped without a log entry.
 */
#include "realtime/module/SfsModuleManager.h"

#include "core/systemutility/Console.h"
#include "core/utils/ParseInteger.h"
#include "platform/base/RecordError.h"
#include "realtime/module/SfsResponse.h"

#include <limits>

namespace Com::Ombrix::Smartfox {

using SystemUtility::Console;

SfsModuleManager::SfsModuleManager(Modules modules) : _modules(std::move(modules)) { SetupModule(); }

void SfsModuleManager::SetupModule() {
    for (const auto& module : _modules) {
        if (!module) continue;
        // Modules may share a prefix; their handlers are kept and called in list order.
        _messageHandlers[module->Prefix()].push_back(
            [module](const ISfsRspCommand& command, const ISfsRspParams& params) {
                module->OnReceivedMessage(command, params);
            });
        // The key is the module's concrete class, and emplace keeps an existing entry, so of two
        // modules of one class Get returns the first.
        _modulesDictionary.emplace(std::type_index(typeid(*module)), module);
    }
}

void SfsModuleManager::OnExtensionResponse(const Platform::Realtime::ClientEvent& evt) { _extensions.push_back(evt); }

void SfsModuleManager::InternalExtensionResponse(const std::string& cmd, Platform::Realtime::ParamObjectPtr param) {
    Base::Table data{{"cmd", cmd}};
    // Without the key, SfsResponse puts its empty object in place.
    if (param) data.Set("params", std::move(param));
    _extensions.push_back({Platform::Realtime::ClientEventType::ExtensionResponse, std::move(data)});
}

void SfsModuleManager::Process(const bool& isPause) {
    while (!_extensions.empty() && !isPause) {
        // Copies the text and parameters out before the pop destroys the event. Popping before the
        // dispatch also means a handler can queue further messages, which this same loop then
        // delivers unless paused.
        const SfsResponse response(_extensions.front().params);
        _extensions.pop_front();
        std::string prefix;
        int command = 0;
        if (!ExtractMetaData(response.RawCmd, prefix, command)) continue;
        DispatchMessage(prefix, command, response.Params);
    }
}

// "i.2" gives prefix "i" and command 2, and anything from a second full stop on is ignored. The
// outputs are written only on success.
bool SfsModuleManager::ExtractMetaData(const std::string& rawCmd, std::string& prefix, int& command) {
    const auto separator = rawCmd.find('.');
    if (separator == std::string::npos) return false;
    const auto end = rawCmd.find('.', separator + 1);
    const auto number = Utils::Detail::ParseInt64(
        std::string_view(rawCmd).substr(separator + 1, end == std::string::npos ? std::string::npos : end - separator - 1));
    // Without the range check the cast could turn a large number into a valid command: 4294967298
    // would become 2.
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()) return false;
    prefix = rawCmd.substr(0, separator);
    command = static_cast<int>(*number);
    return true;
}

void SfsModuleManager::DispatchMessage(const std::string& prefix, int command,
                                       const Platform::Realtime::ParamObjectPtr& param) {
    const auto handlers = _messageHandlers.find(prefix);
    if (handlers == _messageHandlers.end()) return;
    for (const auto& handler : handlers->second) {
        // The try sits inside the loop so that one module's RecordError does not keep the message
        // from the next. Other exceptions pass through to the caller of Process.
        try {
            handler(SfsCommand(command), SfsParams(param));
        } catch (const Base::RecordError& error) {
            Console::LogError(prefix + "." + std::to_string(command) + " dropped: " + error.what(), false);
        }
    }
}

void SfsModuleManager::Initialize() {
    for (const auto& module : _modules)
        if (module) module->Initialize();
}

void SfsModuleManager::Dispose() {
    for (const auto& module : _modules)
        if (module) module->Dispose();
}

} // namespace Com::Ombrix::Smartfox
