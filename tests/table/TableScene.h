/*
 * Gives the table tests a ready scene: the constructor registers the game, table and chat modules
 * with a game-server facade, makes that facade global and fills the card-picture library. Tests
 * then change the public state of `game` and `table` directly and send input through Touch(). The
 * destructor clears the global facade again.
 */
#pragma once

#include "tests/table/TableGame.h"
#include "tests/ui/UiScene.h"

#include "core/global/GlobalManager.h"
#include "platform/engine/Input.h"
#include "platform/gui/Sprite.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/chat/ChatManager.h"
#include "realtime/table/DornvaleTableManager.h"
#include "table/cards/CardsSprite.h"

#include <memory>
#include <string>
#include <vector>

namespace Testing {

// The GUI scene of a table: a never-connected game-server facade with a card game whose playable
// cards the test names, the table and chat modules, and the card-picture library with the
// pictures of a few cards.
class TableScene : public UiScene {
protected:
    TableScene() {
        sfManager->InitializeModule({game, table, chat});
        Com::Ombrix::Core::GlobalManager::SetSfManager(sfManager);
        Engine::GameObject* library = Engine::GameObject::Create("CardsSprite");
        // Kept inactive while the pictures are added, so the component first becomes active with
        // its list filled.
        library->SetActive(false);
        auto* sprites = library->AddComponent<Com::Ombrix::View::InGame::CardBase::CardsSprite>();
        // Only KS has a second picture, KSF. A test that needs another face has to add its name
        // here.
        for (const char* name : {"SD_CardHide", "HD_CardHide_Special", "3H", "7D", "QS", "2C", "KS", "KSF", "9S", "QH"})
            sprites->SpriteCardsModern.push_back(std::make_shared<Engine::Gui::Sprite>(name, Engine::Vector2{100, 140}));
        library->SetActive(true);
    }
    ~TableScene() override { Com::Ombrix::Core::GlobalManager::SetSfManager(nullptr); }

    // Feeds one finger, id 0, and runs a frame, so the handlers have seen the touch on return. A
    // gesture is a row of calls: Began, perhaps Moved, then Ended.
    void Touch(Engine::Vector2 at, Engine::TouchPhase phase) {
        Engine::Input::FeedTouch({0, at, {}, phase});
        loop.RunFrames(1);
    }

    std::shared_ptr<TableGame> game = std::make_shared<TableGame>();
    std::shared_ptr<Com::Ombrix::Dornvale::DornvaleTableManager> table =
        std::make_shared<Com::Ombrix::Dornvale::DornvaleTableManager>();
    std::shared_ptr<Com::Ombrix::Smartfox::Chat::ChatManager> chat =
        std::make_shared<Com::Ombrix::Smartfox::Chat::ChatManager>();
    // Config is declared further down, which a default member initializer may use because the
    // class is complete there.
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
