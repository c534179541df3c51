// The client as it starts: the boot scene, the guest sign-in and the lobby with the player's chips,
// in process against the fake REST and game servers. Each case boots the client once.
#include "bench/RoadFrames.h"

#include "app/Scenes.h"
#include "app/shell/config/Endpoints.h"
#include "screens/lobby/DornvaleIntro.h"
#include "tests/support/Pump.h"
#include "world/server/FakeRestServer.h"
#include "world/server/FakeGameServer.h"

#include "core/global/GlobalManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Heap.h"
#include "platform/engine/Loop.h"
#include "platform/engine/SceneManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/credit/CreditManager.h"
#include "webservice/http/Loader.h"
#include "webservice/http/ReplyDecoder.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace {

using nlohmann::json;
using World::FakeGameServer;
using World::FakeRestServer;

// Served as the guest's credit and compared in InLobby, so the lobby counts as reached only once
// this amount has travelled from the server to the credit manager.
constexpr int Chips = 12500;

// Only the id, the variant and the cost differ between bets. The variant has to be one that the
// game/setting/variant route serves, here 0 or 2.
json Bet(int id, int variant, int cost) {
    return {{"id", id},      {"variantId", variant}, {"cost", cost},    {"type", 1},    {"lockType", 0},
            {"fromTime", 0}, {"toTime", 0},          {"canPlay", true}, {"maxRound", 5}};
}

// A long friend list, about 200 KB of reply.
json Friends() {
    // Every field is computed from i, so each run parses the same bytes. For i = 3 the account is
    // 100003, the gender 1, the player online, the offline time 10800 and the facebookId
    // "101000000023757". The offline time starts over every 48 friends: i = 50 gives 7200.
    json friends = json::array();
    for (int i = 0; i < 500; ++i)
        friends.push_back({{"accountId", 100000 + i},
                           {"name", "Player number " + std::to_string(i) + " of the friend list, known as the fox of the north"},
                           {"avatar", "avatar/2024/shop/items/" + std::to_string(i) + "/picture-large-size.png"},
                           {"gender", i % 2},
                           {"facebookId", "10" + std::to_string(1000000000000LL + i * 7919LL)},
                           {"online", i % 3 == 0},
                           {"offlineTime", 3600 * (i % 48)},
                           {"status", "Playing a game at a public table of the league, back in a few minutes; "
                                      "messages are read in the evening, gifts are welcome"}});
    return friends;
}

// A guest's world with a long friend list: every load the lobby waits on answered.
void AnswerGuest(FakeRestServer& server) {
    // Puts the version prefix before the path, so "auth/device" is served at "/v1/auth/device"; it
    // must match the "/v1" that the benchmark adds to the server's base address. The code goes
    // into the reply's envelope, and the data is moved there, which spares a copy of the long
    // friend list.
    const auto answer = [&server](const char* method, const std::string& path, int code, json data) {
        server.Route(method, "/v1/" + path, FakeRestServer::Envelope(code, std::move(data)));
    };
    // One token answers both the first sign-in and the reconnect. Its account id has to agree with
    // the 42 in the reconnect path and in the account reply.
    const json token{{"token", "session-1"}, {"rememberMe", "remember-1"}, {"accountId", 42}};
    answer("POST", "auth/device", 200, token);
    answer("POST", "auth/42/reconnect", 200, token);
    answer("GET", "app/account", 200, json{{"id", 42}, {"name", "Guest 42"}, {"createTime", 0}});
    answer("GET", "credit/account", 200, json{{"credit", Chips}, {"isVip", false}});
    answer("GET", "promotion", 200, json::array());
    // Must equal the number of entries that Friends() makes.
    answer("GET", "friend/total", 200, 500);
    answer("GET", "friend/all", 200, Friends());
    answer("GET", "avatar/me", 200, json{{"image", "me.png"}, {"hasAvatar", true}});
    answer("GET", "avatar/gender", 200, 1);
    answer("GET", "avatar/category", 200, json::array());
    answer("GET", "slot/item", 200, json{{"price", {100, 500, 1000}}, {"turn", {3, 2, 1}}});
    answer("GET", "shop/item", 200,
           json::array({json{{"id", 1}, {"credit", 1000}, {"price", 1.99}, {"currency", "EUR"}, {"image", "p.png"},
                             {"link", nullptr}, {"packageId", "chips.a"}}}));
    answer("GET", "game/setting/variant", 200,
           json::array({json{{"id", 0}, {"title", "Basic"}, {"name", "basic"}},
                        json{{"id", 2}, {"title", "Equalizing"}, {"name", "equalizing"}}}));
    answer("GET", "game/setting/bet", 200,
           json::array({Bet(21, 2, 100), Bet(22, 2, 500), Bet(23, 2, 1000), Bet(24, 2, 5000), Bet(11, 0, 200)}));
    answer("GET", "totem", 200, json{{"value", 0}, {"remainTime", 600}});
    answer("GET", "app", 200, json{{"popupOrder", ""}, {"winsForRating", 5}});
    // What a guest has none of yet: a readable reply that finds nothing, so no call of the road
    // ends unanswered.
    for (const char* path : {"analytics/setting", "avatar/default/bot", "bonus/login", "chat/account", "chat/sentence",
                             "facebook/me", "friend/limit", "friend/request/received", "friend/request/sent",
                             "game/report", "game/setting/bet/range", "gift", "league/account", "league/account/tier",
                             "league/item", "league/reward/stats", "message", "news", "quest/boost", "quest/boost/time",
                             "quest/game", "role", "ruby", "setting", "slot/account/jackpot", "stats", "stats/account",
                             "translation/text/en_US", "version", "piggybank"})
        server.Route("GET", std::string("/v1/") + path, FakeRestServer::Envelope(404));
    server.Route("PUT", "/v1/account/locale", FakeRestServer::Envelope(200));
}

// The home scene's lobby with the player's chips loaded.
bool InLobby() {
    // Polled after each frame from the boot on, when the scene, the REST manager or its credit
    // module may not exist yet; each of these missing just means not there yet.
    if (!Com::Ombrix::Dornvale::View::Intro::DornvaleIntro::Instance()) return false;
    const auto& ws = Com::Ombrix::Core::GlobalManager::wsManager();
    const auto credit = ws ? ws->GetModule<Com::Ombrix::WebService::Credit::CreditManager>() : nullptr;
    return credit && credit->Chip() == Chips;
}

// Queued calls count as well as running ones. A loader not made yet counts as idle, or the first
// frames, which lead to its making, would never be run.
bool RestIdle() {
    const auto* loader = Com::Ombrix::WebService::Loader::Instance();
    return !loader || (loader->ActiveCount() == 0 && loader->WaitingCount() == 0);
}

// Frames of 1/60 s from the boot to the lobby and two seconds on, each once the REST calls under
// way have ended (frames of no game time while they are on their way). The second argument 0
// parses every reply in the frame it arrives in, as the client did before its parse worker. The
// third runs both servers over TLS, as the real ones are, the client trusting their certificate.
void BM_LoginToLobby(benchmark::State& state) {
    const bool drawing = state.range(0) != 0;
    // Made ahead of the timed loop, so the making of the certificate is not part of the measured
    // time. An empty optional stands for the plain case and selects the servers' default
    // constructors below.
    const auto certificate = state.range(2) ? std::optional(World::TestCertificate::Make()) : std::nullopt;
    const auto certificateFiles = certificate ? std::make_unique<World::TestCertificateFiles>(*certificate) : nullptr;
    // As the client's start does.
    Engine::Heap::KeepWarm();
    // The threshold is a static shared by the cases of this process, so it is saved here and put
    // back at the end; otherwise a case with worker 0 would switch the worker off for those after
    // it. At the largest size_t no real reply is long enough to reach it.
    const auto workerFrom = Com::Ombrix::WebService::ReplyDecoder::WorkerFromBytes;
    if (state.range(1) == 0) Com::Ombrix::WebService::ReplyDecoder::WorkerFromBytes = std::numeric_limits<std::size_t>::max();
    for (auto _ : state) {
        // The process id keeps two benchmarks running at once out of each other's data.
        const auto folder = std::filesystem::temp_directory_path() / ("dornvale-bench-lobby-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // The servers come first because their addresses go into the endpoints, and they are
        // declared outside the inner block so that they outlive the client's loop.
        const auto server = certificate ? std::make_unique<FakeRestServer>(*certificate) : std::make_unique<FakeRestServer>();
        const auto gameServer =
            certificate ? std::make_unique<FakeGameServer>(*certificate) : std::make_unique<FakeGameServer>();
        AnswerGuest(*server);
        Com::Ombrix::Dornvale::Endpoints endpoints;
        endpoints.restUrl = server->BaseUrl() + "/v1";
        endpoints.gameHost = "127.0.0.1";
        endpoints.gamePort = gameServer->Port();
        endpoints.gameTls = certificate.has_value();
        if (certificateFiles) endpoints.caFile = certificateFiles->CertificateFile().string();
        // Endpoints, data path and resolution are all set before the boot scene is loaded, so the
        // start already finds the fake servers and an empty folder of its own.
        Com::Ombrix::Dornvale::Endpoints::Set(endpoints);
        Engine::Application::SetDataPath(folder.string());
        Engine::Screen::SetResolution(1280, 720, false);

        {
            // Declared before the frames, so the drawing hook is removed and the renderer
            // destroyed while the loop still exists.
            Engine::SteppedLoop loop(1.0 / 60);
            Bench::RoadFrames frames(drawing);
            // Drops what was recorded up to here, so the counters begin with the boot.
            Bench::RoadFrames::Restart();
            Dornvale::App::RegisterScenes();
            Engine::SceneManager::LoadScene(Dornvale::App::BootScene);
            const auto pump = [&loop] { loop.Step(0); };
            int reached = -1;
            // Gives up after 3600 frames, one minute of game time, and otherwise stops 120 frames
            // after the lobby: reached at frame 200, the last frame run is 319.
            for (int frame = 0; frame < 60 * 60 && (reached < 0 || frame < reached + 120); ++frame) {
                // A wait that fails ends the road early. Before the lobby this leaves reached at
                // -1, which is turned into an error below.
                if (!Testing::PumpUntil(RestIdle, pump)) break;
                loop.RunFrames(1);
                if (reached < 0 && InLobby()) reached = frame;
            }
            // Only marks the case as failed and does not return, so the clean-up below still runs;
            // lobby_at_frame then shows -1.
            if (reached < 0) state.SkipWithError("the lobby never showed the chips");
            state.counters["lobby_at_frame"] = reached;
            const auto* lobby = Com::Ombrix::Dornvale::View::Intro::DornvaleIntro::Instance();
            state.counters["intro_ready"] = lobby && lobby->IsIntroReady() ? 1 : 0;
            (void)Testing::PumpUntil(RestIdle, pump);
            Bench::RoadFrames::Report(state, std::string("login to lobby, drawing ") + (drawing ? "on" : "off") +
                                                 (state.range(1) ? ", parse worker" : ", parsed in the frame") +
                                                 (certificate ? ", over TLS" : ", plain"));
            // Done inside the block, while the loop, the renderer and both servers are still there
            // for whatever the reset tears down.
            Engine::Loop::Reset();
        }
        // Removed only after the client's loop has ended, as the folder is its data path.
        std::filesystem::remove_all(folder);
    }
    Com::Ombrix::WebService::ReplyDecoder::WorkerFromBytes = workerFrom;
}
// Two values for each of three arguments make eight cases. The names follow the order in which the
// function reads them: range(0) is drawing, range(1) the worker and range(2) TLS.
BENCHMARK(BM_LoginToLobby)
    ->ArgNames({"drawing", "worker", "tls"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
