#pragma once

#include "app/shell/root/IBuilder.h"
#include "platform/engine/Ref.h"

#include <string>

namespace Com::Ombrix::Core {

// Makes the persistent objects: each survives every later scene load.
class StaticObjectBuilder final : public IBuilder {
public:
    void CreateInstance(const std::string& name) override;
    // The component's creation hook runs at once.
    void AttachComponent(const Config::ComponentType& type) override;
    Engine::GameObject* GetResult() override { return _go.Get(); }

private:
    Engine::Ref<Engine::GameObject> _go;
};

} // namespace Com::Ombrix::Core
