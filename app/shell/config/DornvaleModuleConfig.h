#pragma once

#include "core/config/IGameConfig.h"

namespace Com::Ombrix::Dornvale {

// The 20 real-time modules, made once on first use and kept for the whole process.
class DornvaleSfsConfig final : public Config::ISfsModuleConfig {
public:
    const std::vector<std::shared_ptr<Smartfox::ISfsModule>>& Modules() const override;
};

// The 30 REST modules, made once on first use and kept for the whole process.
class DornvaleWSModuleConfig final : public Config::IWSModuleConfig {
public:
    const std::vector<std::shared_ptr<WebService::IWSModule>>& Modules() const override;
};

} // namespace Com::Ombrix::Dornvale
