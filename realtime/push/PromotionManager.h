#pragma once

#include "realtime/module/ISfsModule.h"

#include <string>

namespace Com::Ombrix::Smartfox::Promotion {

enum class PromotionCommand { Update = 1, Remove = 2 };

// The server's notices of promotions offered and withdrawn, handed to the REST promotion module.
class PromotionManager final : public ISfsModule {
public:
    static constexpr const char* PREFIX = "pr";

    std::string Prefix() const override { return PREFIX; }
    void OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) override;
    void Initialize() override {}
    void Dispose() override {}
};

} // namespace Com::Ombrix::Smartfox::Promotion
