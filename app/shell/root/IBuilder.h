#pragma once

#include "core/config/ComponentType.h"
#include "platform/engine/GameObject.h"

#include <string>

namespace Com::Ombrix::Core {

// Makes one engine object step by step.
class IBuilder {
public:
    virtual ~IBuilder() = default;
    virtual void CreateInstance(const std::string& name) = 0;
    virtual void AttachComponent(const Config::ComponentType& type) = 0;
    virtual Engine::GameObject* GetResult() = 0;
};

} // namespace Com::Ombrix::Core
