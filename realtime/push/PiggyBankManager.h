#pragma once

#include "realtime/module/ISfsModule.h"

#include <string>

namespace Com::Ombrix::Smartfox::PiggyBank {

struct PiggyBankCommand {
    static constexpr int Updated = 1;
    static constexpr int Disabled = 2;
};

// The server's notices that the piggy bank changed or was switched off, handed to the REST
// piggy-bank module.
class PiggyBankManager final : public ISfsModule {
public:
    static constexpr const char* PREFIX = "pb";

    std::string Prefix() const override { return PREFIX; }
    void OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) override;
    void Initialize() override {}
    void Dispose() override {}
};

} // namespace Com::Ombrix::Smartfox::PiggyBank
