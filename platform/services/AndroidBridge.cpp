/*
 * Looks up a launch extra and passes it through the presence check, so a stored extra stays hidden
 * while the bridge is absent.
 */
#include "platform/services/AndroidBridge.h"

namespace Platform {

template <> std::shared_ptr<AndroidBridge> Service<AndroidBridge>::MakeDefault() {
    return std::make_shared<InMemoryAndroidBridge>();
}

std::optional<int> InMemoryAndroidBridge::LaunchIntExtra(const std::string& name) const {
    const auto it = _launchExtras.find(name);
    return Read(it == _launchExtras.end() ? std::nullopt : std::optional<int>(it->second));
}

} // namespace Platform
