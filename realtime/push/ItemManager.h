#pragma once

#include "realtime/module/ISfsModule.h"

#include <string>

namespace Com::Ombrix::Smartfox::Item {

struct ItemCommand {
    static constexpr int Update = 1;
};

// The server's notice that the league item shop changed: the REST item module loads its items
// again. The product does not register it.
class ItemManager final : public ISfsModule {
public:
    static constexpr const char* PREFIX = "si";

    std::string Prefix() const override { return PREFIX; }
    void OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) override;
    void Initialize() override {}
    void Dispose() override {}
};

} // namespace Com::Ombrix::Smartfox::Item
