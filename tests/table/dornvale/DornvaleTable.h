/*
 * Joins the client's real managers and table scene to a fake game server, so a test can send
 * commands, tap cards and read back what the client sent. Two clocks are kept apart: Pump, Arrived
 * and SettleSends wait in real time for the network, while Advance moves the game time frame by
 * frame. The constructor sets up the engine objects and global managers, and SitDown then signs
 * in, fills the seats and opens the scene. The accessors that use the controller or the cards need
 * SitDown to have run.
 */
#pragma once

#include "table/dornvale/DornvaleCardItem.h"
#include "table/dornvale/DornvaleCardManager.h"
#include "table/dornvale/DornvaleGame.h"
#include "table/dornvale/DornvalePlayer.h"
#include "table/dornvale/GameControlButton.h"
#include "table/scene/TableScene.h"

#include "tests/realtime/game/DornvaleGameTestSupport.h"
#include "world/server/FakeGameServer.h"
#include "tests/support/ui/UiDriver.h"

#include "core/config/IGameConfig.h"
#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "core/sound/SoundManager.h"
#include "core/timer/TimerManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Loop.h"
#include "platform/gui/Sprite.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/chat/ChatManager.h"
#include "realtime/invitation/InvitationManager.h"
#include "realtime/game/dornvale/DornvaleGameManager.h"
#include "realtime/table/DornvaleTableManager.h"
#include "webservice/account/IAccountService.h"
#include "webservice/account/Profile.h"
#include "webservice/core/Response.h"
#include "webservice/core/WSManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Testing {

using World::FakeGameServer;
namespace Dornvale = World::Dornvale;

// A web-service host nothing answers at: the tests' modules are fed by hand.
class DornvaleWSConfig final : public Com::Ombrix::Config::IWSConfig {
public:
    int AppId() const override { return 9; }
    std::string Host() const override { return "http://127.0.0.1:1/v1"; }
    std::string AppVersion() const override { return "1.0"; }
};

// Answers the own profile at once: Zoe, account 77.
class FakeAccountService final : public Com::Ombrix::WebService::Account::IAccountService {
public:
    using Action = Com::Ombrix::WebService::WSManager::Action;
    // The response starts as a failed one and is then given the Ok code and the profile. The
    // callback runs before this call returns, so the caller has its answer without any waiting.
    void LoadProfile(Action callback) override {
        auto response = Com::Ombrix::WebService::Response::Failed({});
        response.Code = Com::Ombrix::WebService::ResponseCode::Ok;
        response.Data = Com::Ombrix::WebService::Account::Profile(
            nlohmann::json{{"id", 77}, {"name", "Zoe"}, {"createTime", 1}});
        callback(response);
    }
    // This overload and the calls below drop their callback: code that waits for one of them gets
    // no answer.
    void LoadProfile(int, Action) override {}
    void UpdateName(const std::string&, const std::string&, const std::string&, Action) override {}
    void ChangePassword(const std::string&, const std::string&, Action) override {}
    void ChangeLocale(const std::string&, Action) override {}
};

// The Dornvale table scene as the application registers it, with the player at id 1 (seat 0) and
// Bea, Cid and Dee at ids 2, 3 and 0 (seats 1, 2 and 3) at a table of the fake game server; the
// game time is stepped in frames of 1/50 s.
class DornvaleTable : public testing::Test {
protected:
    using DornvaleGame = Com::Ombrix::Dornvale::View::InGame::DornvaleGame;
    using DornvaleCardManager = Com::Ombrix::Dornvale::View::InGame::DornvaleCardManager;
    using DornvaleCardItem = Com::Ombrix::Dornvale::View::InGame::DornvaleCardItem;
    using DornvalePlayer = Com::Ombrix::Dornvale::View::InGame::Player::DornvalePlayer;
    using GameControlButton = Com::Ombrix::Dornvale::View::InGame::GameControlButton;
    using Variant = Com::Ombrix::Dornvale::DORNVALE_GAME_VARIANT;
    using ParamObject = Platform::Realtime::ParamObject;
    using ParamObjectPtr = Platform::Realtime::ParamObjectPtr;
    using Names = std::vector<std::string>;

    static constexpr double Frame = 0.02;

    DornvaleTable() : DornvaleTable(nullptr) {}
    // Over TLS when given a certificate: the game server speaks it, and the client trusts it.
    explicit DornvaleTable(const World::TestCertificate* certificate)
        : gameServer(certificate ? FakeGameServer(*certificate) : FakeGameServer()) {
        // A fixed size keeps the screen rectangles and pixel positions the tests read the same
        // from run to run.
        Engine::Screen::SetResolution(800, 600, false);
        Engine::GameObject::Create("TimerManager")->AddComponent<Com::Ombrix::Helper::TimerManager>();
        Engine::GameObject* systems = Engine::GameObject::Create("Systems");
        // The object stays inactive until the clips are in place, so the sound manager does not
        // start up with them unset.
        systems->SetActive(false);
        sound = systems->AddComponent<Com::Ombrix::Sound::SoundManager>();
        sound->Revolution = std::make_shared<Engine::AudioClip>("Revolution", 1.0f);
        sound->Noob = std::make_shared<Engine::AudioClip>("Noob", 1.0f);
        // The placing sounds of the game's end and one emoji's sound, long enough to be heard.
        for (auto* clip : {&sound->TableWin, &sound->SeconWinPlayer, &sound->ThirdWinPlayer, &sound->LostPlayer})
            *clip = std::make_shared<Engine::AudioClip>("Placing", 3.0f);
        sound->Emojis.push_back(std::make_shared<Engine::AudioClip>("smile_fx", 3.0f));
        systems->SetActive(true);
        Com::Ombrix::Core::GlobalManager::SetLanguageManager(
            std::make_shared<Com::Ombrix::Language::LanguageManager>("en_US"));
        // Fourteen ranks in four suits plus two backs make 58 sprites, enough for the decks of 52
        // and 54 cards. A sprite has the name of its card, such as 7D.
        auto cards = std::make_shared<Engine::Gui::SpriteCatalog>(Com::Ombrix::View::TableScene::CARD_SPRITES);
        for (const char* rank : {"3", "4", "5", "6", "7", "8", "9", "1", "J", "Q", "K", "A", "2", "0"})
            for (const char* suit : {"H", "C", "D", "S"}) cards->Add(std::string(rank) + suit, {100, 140});
        cards->Add("CardHide", {100, 140});
        cards->Add("CardHide_Special", {100, 140});
        Engine::Gui::SpriteCatalog::Register(cards);
        // The modules are registered before SitDown opens the connection, so they are there for
        // the first messages.
        sfManager->InitializeModule({game, table, chat, invitation});
        Com::Ombrix::Core::GlobalManager::SetSfManager(sfManager);
        (void)sfManager->LoggedHandler.Add([this](const void*, const Base::EventArgs&) { ++logins; });
    }
    ~DornvaleTable() override {
        // The globals outlive a test. Clearing them keeps the next test from finding these
        // managers, whose handlers point back to this fixture.
        Com::Ombrix::Core::GlobalManager::SetSfManager(nullptr);
        Com::Ombrix::Core::GlobalManager::SetLanguageManager(nullptr);
    }

    // Handles incoming messages until `done` holds or the real-time limit runs out, and returns
    // which of the two it was. The condition is checked before the deadline, so it gets one look
    // even with a limit of zero. Game time stands still meanwhile: animations and timers do not
    // move on.
    bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (true) {
            sfManager->UpdateSmartfox();
            if (done()) return true;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The time is rounded to whole frames: 0.1 s is 5 frames and 0.36 s is 18. Adding 0.5 keeps a
    // quotient such as 4.999 from losing a frame. Messages are handled before each step, so a
    // frame sees what has arrived by then.
    void Advance(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / Frame + 0.5); ++frame) {
            sfManager->UpdateSmartfox();
            loop.Step(Frame);
        }
    }
    // Sends the commands as one batch and waits until the module has handled its last one.
    void Send(const std::vector<Dornvale::Step>& steps) {
        // `handled` rises with the events hooked up in SitDown, such as a deal, a turn or a round
        // end. A batch therefore has to hold a command that raises one of them; a round start
        // alone would wait until the limit.
        const std::size_t before = handled;
        gameServer.SendExtensionResponse("g.5", Dornvale::Batch(steps));
        // A failed ASSERT leaves this helper and not the calling test, which goes on with the
        // failure recorded.
        ASSERT_TRUE(Pump([&] { return handled > before; }));
    }

    static ParamObjectPtr Seat(int id, const std::string& name, int accountId) {
        return Dornvale::PlayerSeat(id, name, accountId);
    }
    static ParamObjectPtr Join() { return Dornvale::TableJoin(1); }

    // Signs in, sits the four players down at a table of that variant and opens the table scene.
    void SitDown(Variant variant) {
        sfManager->Initialize();
        // Waits for exactly one login, which makes this a call for once per test.
        ASSERT_TRUE(Pump([&] { return logins == 1; }));
        gameServer.SendExtensionResponse("t.5", Join());
        // The own seat carries just the player id; the other seats also bring a name and an
        // account id.
        auto self = ParamObject::NewInstance();
        self->PutByte("p", 1);
        gameServer.SendExtensionResponse("t.43", self);
        gameServer.SendExtensionResponse("t.43", Seat(2, "Bea", 42));
        gameServer.SendExtensionResponse("t.43", Seat(3, "Cid", 43));
        gameServer.SendExtensionResponse("t.43", Seat(0, "Dee", 44));
        // Dee's seat is sent last, so once her data is there the messages before it have been
        // handled too.
        ASSERT_TRUE(Pump([&] {
            return game->Players.size() == 4 && game->SearchByPlayerId(0) && game->SearchByPlayerId(0)->HasData;
        }));
        // The join names a bet the catalogue of these tests does not hold: the variant is set here.
        table->DornvaleVariant.emplace(variant, Com::Ombrix::Dornvale::DORNVALE_GAME_NUM::FOUR);
        table->Round = 3;
        (void)game->DornvalePlayerActiveHandler.Add([this](const void*, const auto&) { ++handled; });
        (void)game->TrickEndHandler.Add([this](const void*, const auto&) { ++handled; });
        (void)game->RoundEndHandler.Add([this](const void*, const auto&) { ++handled; });
        (void)game->SwapCardActiveHandler.Add([this](const void*, const auto&) { ++handled; });
        (void)game->DealCardHandler.Add([this](const void*, const auto&) { ++handled; });
        (void)game->RevolutionHandler.Add([this](const void*, const auto&) { ++handled; });
        (void)game->DornvaleGameEndHandler.Add([this](const void*, const auto&) { ++handled; });
        // The scene is opened last, when the seats and the variant it shows are known.
        controller = OpenTable();
        ASSERT_NE(controller, nullptr);
        Advance(0.6);
        ASSERT_TRUE(controller->Ready);
        // The variants other than BASIC play with two more cards.
        ASSERT_EQ(Cards()->allCards.size(), variant == Variant::BASIC ? 52u : 54u);
    }

    // The table scene as the framework builds it; a test of the client's own scene loads that one.
    virtual DornvaleGame* OpenTable() {
        return Com::Ombrix::View::TableScene::Build<DornvaleGame, DornvalePlayer, DornvaleCardManager>();
    }

    DornvaleCardManager* Cards() const { return DornvaleCardManager::Instance(); }
    GameControlButton* Control() const { return controller->ButtonController(); }
    // The index is that of the seat as the scene shows it, 0 being the player. The result is null
    // when the view there is of another type.
    DornvalePlayer* SeatView(int i) const {
        return dynamic_cast<DornvalePlayer*>(controller->Players[static_cast<std::size_t>(i)].Get());
    }
    // Names the cards in the order the hand holds them. An empty place becomes "null", so it shows
    // up in a failed comparison instead of crashing the test.
    Names Hand() const {
        Names names;
        for (const auto& card : Cards()->_selfCards()) names.push_back(card ? card->CardName() : "null");
        return names;
    }
    // Gives null for a card that is not in the hand, for instance after it was played or given
    // away; TapCard turns that into false.
    DornvaleCardItem* CardNamed(const std::string& name) const {
        for (const auto& card : Cards()->_selfCards())
            if (card && card->CardName() == name) return dynamic_cast<DornvaleCardItem*>(card.Get());
        return nullptr;
    }
    // True when the card is in the hand and its image took the tap. The five frames afterwards let
    // the selection react before the next tap or check.
    bool TapCard(const std::string& name) {
        DornvaleCardItem* card = CardNamed(name);
        if (!card) return false;
        const bool tapped = ui.Tap(*card->CardImage->GetGameObject());
        Advance(0.1);
        return tapped;
    }
    // The card lists of every take-action request sent with that action, in order.
    std::vector<Names> Actions(int action) const {
        std::vector<Names> sent;
        // The record reaches back to the start of the server. A request without a card list, such
        // as a pass, is kept as an empty entry so that it still counts.
        for (const auto& e : gameServer.Extensions())
            if (e.cmd == "g.1" && e.params && e.params->GetByte("a") == action)
                sent.push_back(e.params->ContainsKey("c") ? e.params->GetUtfStringArray("c") : Names{});
        return sent;
    }
    // Waits a bounded time for what was sent to arrive.
    bool Arrived(int action, std::size_t count) {
        return Pump([&] { return Actions(action).size() >= count; }, std::chrono::seconds(5));
    }
    // For checks that nothing is sent: keeps the connection going for 200 ms of real time without
    // stepping the game. It has no condition to end it sooner, so each call costs the full wait.
    void SettleSends() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (std::chrono::steady_clock::now() < until) {
            sfManager->UpdateSmartfox();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // The order of the members matters. The client's settings come from `gameServer` and `ui`
    // works on `loop`, so those two are declared ahead of their users; destruction runs the other
    // way and lets the client go before the server.
    Engine::SteppedLoop loop{Frame};
    FakeGameServer gameServer;
    std::shared_ptr<Com::Ombrix::Smartfox::Game::Dornvale::DornvaleGameManager> game =
        std::make_shared<Com::Ombrix::Smartfox::Game::Dornvale::DornvaleGameManager>();
    std::shared_ptr<Com::Ombrix::Dornvale::DornvaleTableManager> table =
        std::make_shared<Com::Ombrix::Dornvale::DornvaleTableManager>();
    std::shared_ptr<Com::Ombrix::Smartfox::Chat::ChatManager> chat =
        std::make_shared<Com::Ombrix::Smartfox::Chat::ChatManager>();
    std::shared_ptr<Com::Ombrix::Smartfox::Invitation::InvitationManager> invitation =
        std::make_shared<Com::Ombrix::Smartfox::Invitation::InvitationManager>();
    std::shared_ptr<Com::Ombrix::Smartfox::SmartfoxManager> sfManager =
        std::make_shared<Com::Ombrix::Smartfox::SmartfoxManager>(Config(gameServer.Settings()),
                                                                 [] { return std::string("token"); });
    Com::Ombrix::Sound::SoundManager* sound = nullptr;
    DornvaleGame* controller = nullptr;
    UiDriver ui{loop};
    // Both counters are raised by event handlers while messages are being handled, and the waits
    // above watch them.
    int logins = 0;
    std::size_t handled = 0;

private:
    // Takes the port, the TLS choice and the certificate file from the running server, so the
    // client fits it with or without TLS.
    class Config final : public Com::Ombrix::Config::ISFSConfig {
    public:
        explicit Config(Platform::Realtime::ClientSettings server) : _server(std::move(server)) {}
        int Port() const override { return _server.port; }
        std::string Host() const override { return "127.0.0.1"; }
        std::string Zone() const override { return "Dornvale"; }
        int ClientVersion() const override { return 11; }
        bool UseTls() const override { return _server.useTls; }
        std::string ExtraCaFile() const override { return _server.extraCaFile; }

    private:
        Platform::Realtime::ClientSettings _server;
    };
};

} // namespace Testing
