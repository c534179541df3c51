#pragma once

#include "platform/base/Event.h"
#include "realtime/module/ISfsModule.h"
#include "realtime/setting/GameSettingMessages.h"

#include <memory>
#include <string>

namespace Com::Ombrix::WebService::Game {
class GameManager;
}

namespace Com::Ombrix::Smartfox::Setting {

// The server's changes of the game's variants and bets, applied to the REST game catalogue before
// the lobby is told. Adding a bet needs the game's own bet record, so the base ignores it. Sends
// nothing; every event is raised with the module as sender, after the catalogue has changed.
class GameSettingManager : public ISfsModule {
public:
    static constexpr const char* PREFIX = "gs";

    Base::Event<BetUpdateMessage> UpdateBetHandler;
    Base::Event<AddBetMessage> AddBetHandler;
    Base::Event<VariantRemoveMessage> RemoveVariantHandler;
    Base::Event<BetRemoveMessage> RemoveBetHandler;

    std::string Prefix() const override { return PREFIX; }
    void OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) override;
    void Initialize() override {}
    void Dispose() override {}

protected:
    // The catalogue of the moment; null while it is not registered.
    static std::shared_ptr<WebService::Game::GameManager> Catalogue();
};

} // namespace Com::Ombrix::Smartfox::Setting
