/*
 * Keeps launch extras in one process-wide map that SetLaunchIntExtra fills and LaunchIntExtra
 * reads; setting an empty value removes the entry, so the name reads as absent again.
 */
#include "platform/engine/AndroidBridge.h"

#include <map>

namespace Engine {
namespace {
std::map<std::string, int>& Extras() {
    static std::map<std::string, int> extras;
    return extras;
}
} // namespace

std::optional<int> AndroidBridge::LaunchIntExtra(const std::string& name) {
    const auto it = Extras().find(name);
    return it == Extras().end() ? std::nullopt : std::optional<int>(it->second);
}

void AndroidBridge::SetLaunchIntExtra(const std::string& name, std::optional<int> value) {
    if (value) Extras()[name] = *value;
    else Extras().erase(name);
}

} // namespace Engine
