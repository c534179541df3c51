/*
 * Keeps prefabs in a map by name, created on first use so registration works during static
 * initialisation.
 */
#include "platform/engine/Prefab.h"

namespace Engine {

std::unordered_map<std::string, Prefab>& Prefabs::Registry() {
    static std::unordered_map<std::string, Prefab> registry;
    return registry;
}

void Prefabs::Register(Prefab prefab) {
    // Copied out first, since the next line moves the prefab away.
    std::string name = prefab.Name();
    Registry()[std::move(name)] = std::move(prefab);
}

Prefab Prefabs::Get(const std::string& name) {
    const auto it = Registry().find(name);
    return it == Registry().end() ? Prefab() : it->second;
}

} // namespace Engine
