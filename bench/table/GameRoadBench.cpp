// A whole two-round game at the table scene the client loads, played by taps on the player's
// cards against three scripted opponents of the fake game server, to the standings and a replay.
#include "bench/RoadFrames.h"

#include "tests/table/dornvale/DornvaleTable.h"

#include "app/Scenes.h"
#include "core/timer/TimerManagerX.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Heap.h"
#include "platform/engine/SceneManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/credit/CreditManager.h"
#include "webservice/credit/CreditRecords.h"
#include "webservice/game/DornvaleGameManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace World::Dornvale;
using Names = std::vector<std::string>;
using Variant = Com::Ombrix::Dornvale::DORNVALE_GAME_VARIANT;

const Names FirstHand{"2H", "KD", "3C", "7S", "9H", "JD", "QS", "AC", "4D", "5S", "6H", "8C", "1D"};
const Names SecondHand{"3D", "KS", "2C", "4S", "6D", "7C", "8D", "9C", "1H", "JS", "QH", "AD", "5D"};

// The game server's messages are taken inside the frames, as the client's task list takes them.
class SmartfoxPump final : public Engine::Behaviour {
public:
    std::function<void()> Pump;
    void Update() override {
        if (Pump) Pump();
    }
};

class GameRoad final : public Testing::DornvaleTable {
public:
    GameRoad(int width, int height, const World::TestCertificate* certificate) : DornvaleTable(certificate) {
        Engine::Screen::SetResolution(width, height, false);
        Engine::Object::DontDestroyOnLoad(sound->GetGameObject());
        Engine::Object::DontDestroyOnLoad(Com::Ombrix::Helper::TimerManager::Instance()->GetGameObject());
        Engine::GameObject* timers = Engine::GameObject::Create("TimerManagerX");
        timers->AddComponent<Com::Ombrix::Helper::TimerManagerX>();
        Engine::Object::DontDestroyOnLoad(timers);
        wsManager->InitializeModule({credit});
        Com::Ombrix::Core::GlobalManager::SetWsManager(wsManager);
        credit->UpdateCredit(2000, Com::Ombrix::WebService::Credit::CreditEarnType::Reload);
        Dornvale::App::RegisterScenes();
    }
    ~GameRoad() override { Com::Ombrix::Core::GlobalManager::SetWsManager(nullptr); }

    void TestBody() override {}

    // True when the whole game was played as scripted.
    bool Play(bool drawing) {
        // The client makes its renderer as it starts, long before a table.
        Bench::RoadFrames frames(drawing);
        // The road starts as the player sits down: the table's first frames, which make its cards and
        // paint it whole, count.
        Bench::RoadFrames::Restart();
        SitDown(Variant::REVOLUTION);
        if (!controller) return false;
        auto bet = std::make_shared<Com::Ombrix::Dornvale::WebService::Game::DornvaleGameBet>();
        bet->MaxRound = 2;
        table->BetItem = bet;
        table->Round = 2;
        table->CreditForJoin = 500;
        Engine::GameObject* pumpObject = Engine::GameObject::Create("SmartfoxPump");
        Engine::Object::DontDestroyOnLoad(pumpObject);
        pumpObject->AddComponent<SmartfoxPump>()->Pump = [this] { sfManager->UpdateSmartfox(); };

        // Round 1: the deal and a trick the player takes, Cid's revolution, the round's end.
        if (!Deliver({{6, GameStart(0), 0}, {7, RoundStart(1), 0}, {100, Deal(FirstHand, 2), 8000}})) return false;
        Run(8);
        if (!Deliver({{103, Turn(2, {1}), 0}, {104, Act(2, DornvalePlayCardAction::Play, {"5H"}), 0},
                      {103, Turn(3, {0, 1}), 0}, {104, Act(3, DornvalePlayCardAction::Pass), 0},
                      {103, Turn(0, {0, 1}), 0}, {104, Act(0, DornvalePlayCardAction::Play, {"9D"}), 0},
                      {103, Turn(1, {0, 1}, Names{"1D", "JD", "2H"}), 15000}}))
            return false;
        Run(1);
        if (!Tap("2H") || !Arrived(1, 1)) return false;
        Run(0.5);
        if (!Deliver({{104, Act(1, DornvalePlayCardAction::Play, {"2H"}), 0}, {105, TrickEnd(1), 3000}})) return false;
        Run(1.6);
        if (!Deliver({{106, Revolution(3, true), 0}})) return false;
        Run(1.5);
        if (!Deliver({{8, RoundEnd({10, 40, 30, 0}, {10, 40, 30, 0}), 5000}})) return false;
        Run(5);
        // Round 2: two cards given and two taken back, one played, and the game's end.
        if (!Deliver({{7, RoundStart(2), 0}, {100, Deal(SecondHand, 1), 4000}})) return false;
        Run(4.6);
        if (!Deliver({{101, Exchange({1}, {"KS", "2C"}, 2), 10000}})) return false;
        Run(1);
        if (!Tap("KS") || !Tap("2C") || !Arrived(2, 1)) return false;
        Run(1);
        if (!Deliver({{102, Move({"4H", "5C"}, std::nullopt, 2), 0}, {103, Turn(1, {1}, Names{"3D"}), 15000}})) return false;
        Run(1);
        if (!Tap("3D") || !Arrived(1, 2)) return false;
        Run(0.5);
        if (!Deliver({{104, Act(1, DornvalePlayCardAction::Play, {"3D"}), 0},
                      {8, RoundEnd({110, 40, 50, 20}, {120, 80, 80, 20}), 5000}}))
            return false;
        Run(5.7);
        if (!Deliver({{10, World::EndOfGame({120, 80, 80, 20}), 0}})) return false;
        Run(3);
        return true;
    }

private:
    // Frames of no game time until `done` holds, for a bounded time on the wall clock.
    bool Wait(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            loop.Step(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool Deliver(const std::vector<Step>& steps) {
        const std::size_t before = handled;
        gameServer.SendExtensionResponse("g.5", Batch(steps));
        return Wait([&] { return handled > before; });
    }
    void Run(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / Frame + 0.5); ++frame) loop.Step(Frame);
    }
    bool Tap(const std::string& name) {
        DornvaleCardItem* card = CardNamed(name);
        if (!card || !ui.Tap(*card->CardImage->GetGameObject())) return false;
        Run(0.1);
        return true;
    }
    // The take-action requests of that action have reached the server.
    bool Arrived(int action, std::size_t count) {
        return Wait([&] { return Actions(action).size() >= count; });
    }

    std::shared_ptr<Com::Ombrix::WebService::Credit::CreditManager> credit =
        std::make_shared<Com::Ombrix::WebService::Credit::CreditManager>();
    std::shared_ptr<Com::Ombrix::WebService::WSManager> wsManager =
        std::make_shared<Com::Ombrix::WebService::WSManager>(std::make_shared<Testing::DornvaleWSConfig>());

    DornvaleGame* OpenTable() override {
        if (!Engine::SceneManager::LoadScene("HD_InGame")) return nullptr;
        return DornvaleGame::Current();
    }
};

// Drawing off or on, on a screen of that height at 16:9; the third argument 1 runs the game server
// over TLS, as the real one is.
void BM_WholeGameAtTheTable(benchmark::State& state) {
    const bool drawing = state.range(0) != 0;
    const int height = static_cast<int>(state.range(1));
    const int width = height * 16 / 9;
    const auto certificate = state.range(2) ? std::optional(World::TestCertificate::Make()) : std::nullopt;
    // As the client's start does.
    Engine::Heap::KeepWarm();
    for (auto _ : state) {
        bool played = false;
        {
            GameRoad road(width, height, certificate ? &*certificate : nullptr);
            played = road.Play(drawing);
            Bench::RoadFrames::Report(state, "a whole game at " + std::to_string(width) + "x" + std::to_string(height) +
                                                 ", drawing " + (drawing ? "on" : "off") +
                                                 (certificate ? ", over TLS" : ", plain"));
        }
        if (!played) state.SkipWithError("the game did not go as scripted");
    }
}
BENCHMARK(BM_WholeGameAtTheTable)
    ->ArgNames({"drawing", "height", "tls"})
    ->Args({0, 720, 0})
    ->Args({1, 720, 0})
    ->Args({1, 1080, 0})
    ->Args({0, 720, 1})
    ->Args({1, 720, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
