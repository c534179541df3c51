#pragma once

#include "core/config/IGameConfig.h"
#include "core/global/GlobalManager.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/table/DornvaleTableManager.h"

#include <memory>
#include <string>

namespace Testing {

// The game-server facade with the product's table module registered, never connected, as the
// GlobalManager's for the life of this object: what views read of the dispatch and the table.
class RealtimeFacade {
public:
    RealtimeFacade() {
        sfManager->InitializeModule({table});
        Com::Ombrix::Core::GlobalManager::SetSfManager(sfManager);
    }
    ~RealtimeFacade() { Com::Ombrix::Core::GlobalManager::SetSfManager(nullptr); }
    RealtimeFacade(const RealtimeFacade&) = delete;
    RealtimeFacade& operator=(const RealtimeFacade&) = delete;

    void SetStatus(Com::Ombrix::Smartfox::Table::TableStatus status) { table->SetStatus(status); }

    std::shared_ptr<Com::Ombrix::Dornvale::DornvaleTableManager> table =
        std::make_shared<Com::Ombrix::Dornvale::DornvaleTableManager>();
    std::shared_ptr<Com::Ombrix::Smartfox::SmartfoxManager> sfManager =
        std::make_shared<Com::Ombrix::Smartfox::SmartfoxManager>(Config(), [] { return std::string(); });

private:
    class Config final : public Com::Ombrix::Config::ISFSConfig {
    public:
        int Port() const override { return 9933; }
        std::string Host() const override { return "127.0.0.1"; }
        std::string Zone() const override { return "Dornvale"; }
        int ClientVersion() const override { return 1; }
    };
};

} // namespace Testing
