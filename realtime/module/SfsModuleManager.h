#pragma once

#include "platform/realtime/Client.h"
#include "realtime/module/ISfsModule.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Com::Ombrix::Smartfox {

// The module registry: routes queued server messages to the modules of their prefix, in
// module-list order, and finds modules by type. Main thread only.
class SfsModuleManager {
public:
    using Modules = std::vector<std::shared_ptr<ISfsModule>>;

    explicit SfsModuleManager(Modules modules);

    // The module registered as exactly T, else the first of the list that is a T (remembered for
    // the next lookup), else null.
    template <class T>
    std::shared_ptr<T> Get();

    // Only queues the event; Process delivers it.
    void OnExtensionResponse(const Platform::Realtime::ClientEvent& evt);
    // Queues a message as if the server had sent it; a null param stands for no "params".
    void InternalExtensionResponse(const std::string& cmd, Platform::Realtime::ParamObjectPtr param);

    // Delivers queued messages, oldest first, while isPause stays false; it is re-read before each
    // message, so a handler that pauses stops the drain right after its own message.
    void Process(const bool& isPause);

    // False for a command text without a full stop or without a decimal number after it.
    static bool ExtractMetaData(const std::string& rawCmd, std::string& prefix, int& command);
    // A module that finds the message unreadable drops it; the others of the prefix still get it.
    void DispatchMessage(const std::string& prefix, int command, const Platform::Realtime::ParamObjectPtr& param);

    void Initialize();
    void Dispose();

private:
    using MessageHandler = std::function<void(const ISfsRspCommand&, const ISfsRspParams&)>;

    void SetupModule();

    Modules _modules;
    std::deque<Platform::Realtime::ClientEvent> _extensions;
    std::unordered_map<std::string, std::vector<MessageHandler>> _messageHandlers;
    std::unordered_map<std::type_index, std::shared_ptr<ISfsModule>> _modulesDictionary;
};

template <class T>
std::shared_ptr<T> SfsModuleManager::Get() {
    const std::type_index type(typeid(T));
    if (const auto cached = _modulesDictionary.find(type); cached != _modulesDictionary.end()) {
        return std::dynamic_pointer_cast<T>(cached->second);
    }
    // The list order is the order in which the modules were registered.
    for (const auto& module : _modules) {
        if (auto found = std::dynamic_pointer_cast<T>(module)) {
            _modulesDictionary.emplace(type, module);
            return found;
        }
    }
    return nullptr;
}

} // namespace Com::Ombrix::Smartfox
