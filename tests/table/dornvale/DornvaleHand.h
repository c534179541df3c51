/*
 * Builds a UI scene holding one card manager, so tests can change its hand without a server
 * connection. The constructor registers the game and table modules with a server manager,
 * publishes that manager globally, and only then creates the card manager. Tests pick the rules
 * through SetVariant, fill the hand through Hold and read it back as names through Hand. The
 * destructor clears the global pointer again, so no later test sees this fixture's modules.
 */
#pragma once

#include "tests/ui/UiScene.h"

#include "core/global/GlobalManager.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/game/dornvale/DornvaleGameManager.h"
#include "realtime/table/DornvaleTableManager.h"
#include "table/cards/CardPrefab.h"
#include "table/dornvale/DornvaleCardManager.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Testing {

// A Dornvale card manager over a never-connected game server with the real card-game and table
// modules, whose variant and revolution a test sets, and cards a test names.
class DornvaleHand : public UiScene {
protected:
    using DornvaleCardManager = Com::Ombrix::Dornvale::View::InGame::DornvaleCardManager;
    using CardItem = DornvaleCardManager::CardItem;
    using Variant = Com::Ombrix::Dornvale::DORNVALE_GAME_VARIANT;

    DornvaleHand() {
        sfManager->InitializeModule({game, table});
        Com::Ombrix::Core::GlobalManager::SetSfManager(sfManager);
        manager = Box("Cards", CanvasRect(), {0, 0}, {800, 200})->AddComponent<DornvaleCardManager>();
        // One frame lets the new component start before a test touches it.
        loop.RunFrames(1);
    }
    ~DornvaleHand() override { Com::Ombrix::Core::GlobalManager::SetSfManager(nullptr); }

    // An empty optional leaves the table with no variant at all. Otherwise the player count is
    // FOUR whatever the variant.
    void SetVariant(std::optional<Variant> variant) {
        if (variant)
            table->DornvaleVariant.emplace(*variant, Com::Ombrix::Dornvale::DORNVALE_GAME_NUM::FOUR);
        else
            table->DornvaleVariant.reset();
    }
    // The card is parented to the card manager but is not in its hand. Hold adds it through
    // AddCard.
    CardItem* Card(const std::string& name) {
        CardItem* card = Com::Ombrix::View::InGame::CardBase::BuildCard(manager->GetTransform(), name);
        card->SetCardName(name);
        return card;
    }
    // The cards of those names added to the hand in that order.
    void Hold(const std::vector<std::string>& names) {
        for (const auto& name : names) manager->AddCard(Card(name));
    }
    std::vector<std::string> Hand() { return NamesOf(manager->_selfCards()); }
    static std::vector<std::string> NamesOf(const DornvaleCardManager::CardList& cards) {
        std::vector<std::string> names;
        // An empty slot becomes the text "null", so a gap shows up at its position in a comparison
        // instead of being dereferenced.
        for (const auto& card : cards) names.push_back(card ? card->CardName() : "null");
        return names;
    }

    std::shared_ptr<Com::Ombrix::Smartfox::Game::Dornvale::DornvaleGameManager> game =
        std::make_shared<Com::Ombrix::Smartfox::Game::Dornvale::DornvaleGameManager>();
    std::shared_ptr<Com::Ombrix::Dornvale::DornvaleTableManager> table =
        std::make_shared<Com::Ombrix::Dornvale::DornvaleTableManager>();
    std::shared_ptr<Com::Ombrix::Smartfox::SmartfoxManager> sfManager =
        std::make_shared<Com::Ombrix::Smartfox::SmartfoxManager>(Config(), [] { return std::string(); });
    DornvaleCardManager* manager = nullptr;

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
