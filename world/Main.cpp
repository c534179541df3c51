// The local world: the REST service and the game server on loopback ports, with a world read from
// its data folder (a guest account with chips, bets of both variants, the texts, the shop) and
// three scripted opponents who join the player's table and play a whole game with the player. Its
// first line on standard output names its addresses, or why it cannot start; then it reports, one
// line each, what the client asks of it and how the game goes, until it gets SIGTERM or SIGINT.
// A game starts by itself a moment after the player sits down; with --manual-start, only SIGUSR2
// starts it. SIGUSR1 restarts the game server: its listener and every game connection close, and
// after a moment it listens again on the same port, the table kept.
// With --tls both servers speak TLS with a certificate made at start, its own CA: the first line
// names the file holding it ("ca=FILE", --cert-out choosing where), for a client to trust.

#include "world/GameWorld.h"
#include "world/Pictures.h"
#include "world/ShopWorld.h"
#include "world/WorldData.h"
#include "world/server/FakeRestServer.h"
#include "world/server/FakeGameServer.h"
#include "world/server/TestCertificate.h"

#include "platform/realtime/ParamObject.h"

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <exception>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using World::FakeGameServer;
using World::FakeRestServer;
using World::WorldData;
using nlohmann::json;
using Platform::Realtime::ParamObject;

constexpr const char* SignInPath = "/v1/auth/device";

std::atomic<bool> stopRequested{false};
std::atomic<bool> dropRequested{false};
std::atomic<bool> startRequested{false};
void OnStop(int) { stopRequested = true; }
void OnDrop(int) { dropRequested = true; }
void OnStart(int) { startRequested = true; }

// What the sign-in answers instead of a token, to show the client a failing service.
// With Reset, every REST connection is reset as soon as it is accepted. The purchase's faults
// ("buy-...", World::ShopWorld::BuyFault) sign in and fail the first chip purchase instead. The
// passing faults fail only the first --fault-times calls of one path, then it answers as usual: the
// sign-in refused ({"code":403}) or down (HTTP 503), the profile from an expired session
// ({"code":600}) or down (HTTP 500).
enum class Fault {
    None, ServerError, Unavailable, Maintenance, InvalidJson, Truncated, NeverEnds, Huge, Reset,
    SignInForbidden, SignInDown, ProfileExpired, ProfileDown
};

struct NamedFault {
    std::string_view name;
    Fault fault;
};
constexpr NamedFault Faults[] = {{"none", Fault::None},
                                 {"500", Fault::ServerError},
                                 {"503", Fault::Unavailable},
                                 {"maintenance", Fault::Maintenance},
                                 {"invalid-json", Fault::InvalidJson},
                                 {"truncated", Fault::Truncated},
                                 {"never-ends", Fault::NeverEnds},
                                 {"huge", Fault::Huge},
                                 {"reset", Fault::Reset},
                                 {"sign-in-forbidden", Fault::SignInForbidden},
                                 {"sign-in-down", Fault::SignInDown},
                                 {"profile-expired", Fault::ProfileExpired},
                                 {"profile-down", Fault::ProfileDown}};

struct Options {
    Fault fault = Fault::None;
    World::ShopWorld::BuyFault buyFault = World::ShopWorld::BuyFault::None;
    // Instead of the world data's: the account the guest sign-in gives.
    std::optional<int> account;
    bool tls = false;
    std::string certOut;  // where the certificate goes; a folder of the world's own when empty
    std::string data = DORNVALE_WORLD_DATA;
    // Games start by themselves once the player sits down, unless a test starts them (SIGUSR2).
    bool manualStart = false;
    int faultTimes = 3;
    // 0: a free port. A world started again on its ports is found by a client still running. The
    // REST port is for plain HTTP only.
    int restPort = 0;
    int gamePort = 0;
};

std::optional<int> ParseCount(std::string_view text, int most) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const int value = std::stoi(std::string(text));
    return value <= most ? std::optional<int>(value) : std::nullopt;
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--tls") {
            options.tls = true;
        } else if (arg == "--manual-start") {
            options.manualStart = true;
        } else if (arg == "--cert-out" && i + 1 < argc) {
            options.certOut = argv[++i];
        } else if (arg == "--data" && i + 1 < argc) {
            options.data = argv[++i];
        } else if (arg == "--account" && i + 1 < argc) {
            const std::string_view id = argv[++i];
            if (id.empty() || id.size() > 9 || id.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
            options.account = std::stoi(std::string(id));
        } else if ((arg == "--fault-times" || arg == "--rest-port" || arg == "--game-port") && i + 1 < argc) {
            const auto value = ParseCount(argv[++i], 65535);
            if (!value) return std::nullopt;
            (arg == "--fault-times" ? options.faultTimes : arg == "--rest-port" ? options.restPort : options.gamePort) = *value;
        } else if (arg == "--fault" && i + 1 < argc) {
            const std::string_view name = argv[++i];
            bool known = false;
            for (const auto& [faultName, fault] : Faults)
                if (faultName == name) options.fault = fault, known = true;
            if (const auto buyFault = World::ShopWorld::BuyFaultNamed(name)) options.buyFault = *buyFault, known = true;
            if (!known) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (!options.certOut.empty() && !options.tls) return std::nullopt;
    return options;
}

// The routes the world answers, as "METHOD /path".
std::set<std::string>& RoutedPaths() {
    static std::set<std::string> paths;
    return paths;
}
bool Routed(const std::string& method, const std::string& path) { return RoutedPaths().count(method + " " + path) > 0; }

void Route(FakeRestServer& server, const std::string& method, const std::string& path, FakeRestServer::Reply reply) {
    RoutedPaths().insert(method + " " + path);
    server.Route(method, path, std::move(reply));
}

void Route(FakeRestServer& server, const std::string& method, const std::string& path, FakeRestServer::Handler handler) {
    RoutedPaths().insert(method + " " + path);
    server.Route(method, path, std::move(handler));
}

void Answer(FakeRestServer& server, const std::string& method, const std::string& path, int code,
            std::optional<json> data = std::nullopt) {
    RoutedPaths().insert(method + " /v1/" + path);
    // Times in the data are read as the request comes.
    server.Route(method, "/v1/" + path, [code, data = std::move(data)](const FakeRestServer::Request&) {
        if (!data) return FakeRestServer::Envelope(code);
        const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        return FakeRestServer::Envelope(code, World::ResolveTimes(*data, now));
    });
}

FakeRestServer::Reply SignInReply(Fault fault, int accountId) {
    const json token{{"token", "session-e2e"}, {"rememberMe", "remember-e2e"}, {"accountId", accountId}};
    switch (fault) {
    case Fault::None:
    case Fault::Reset:
    case Fault::SignInForbidden:
    case Fault::SignInDown:
    case Fault::ProfileExpired:
    case Fault::ProfileDown: return FakeRestServer::Envelope(200, token);
    case Fault::ServerError: return {500, "{\"code\":500}"};
    case Fault::Unavailable: return {503, "{\"code\":503}"};
    case Fault::Maintenance: return FakeRestServer::Envelope(640);
    case Fault::InvalidJson: return {200, "{\"code\": 200, \"data\": {\"token\": "};
    case Fault::Truncated: {
        FakeRestServer::Reply reply = FakeRestServer::Envelope(200, token);
        reply.drop = true;
        return reply;
    }
    case Fault::NeverEnds: {
        FakeRestServer::Reply reply = FakeRestServer::Envelope(200, token);
        reply.delaySeconds = 24 * 3600;
        return reply;
    }
    case Fault::Huge: {
        FakeRestServer::Reply reply;
        reply.body = "{\"code\": 200, \"data\": {\"token\": \"" + std::string(50 * 1024 * 1024, 'x') + "\"}}";
        return reply;
    }
    }
    return {};
}

// A route whose first `times` calls get `failed`, the later ones `answer`.
void FailFirst(FakeRestServer& server, const std::string& method, const std::string& path, int times,
               FakeRestServer::Reply failed, FakeRestServer::Reply answer) {
    RoutedPaths().insert(method + " " + path);
    auto calls = std::make_shared<std::atomic<int>>(0);
    server.Route(method, path, [=](const FakeRestServer::Request&) { return ++*calls <= times ? failed : answer; });
}

json Profile(const WorldData& data) { return json{{"id", data.accountId}, {"name", data.accountName}, {"createTime", 0}}; }

void RoutePassingFault(FakeRestServer& server, const WorldData& data, Fault fault, int times) {
    const FakeRestServer::Reply profile = FakeRestServer::Envelope(200, Profile(data));
    switch (fault) {
    case Fault::SignInForbidden:
        return FailFirst(server, "POST", SignInPath, times, FakeRestServer::Envelope(403), SignInReply(fault, data.accountId));
    case Fault::SignInDown:
        return FailFirst(server, "POST", SignInPath, times, {503, "{\"code\":503}"}, SignInReply(fault, data.accountId));
    case Fault::ProfileExpired:
        return FailFirst(server, "GET", "/v1/app/account", times, FakeRestServer::Envelope(600), profile);
    case Fault::ProfileDown: return FailFirst(server, "GET", "/v1/app/account", times, {500, "{\"code\":500}"}, profile);
    default: return;
    }
}

// The image host, answering every path that no route of the service takes: pictures drawn once
// per name and size, kept while the world runs.
FakeRestServer::Reply Picture(const FakeRestServer::Request& request) {
    static World::Pictures pictures;
    return pictures.Answer(request);
}

// The locale the player last chose in the settings; the world starts in English.
class ChosenLocale {
public:
    void Set(std::string locale) {
        const std::lock_guard lock(_mutex);
        _locale = std::move(locale);
    }
    std::string Get() const {
        const std::lock_guard lock(_mutex);
        return _locale;
    }

private:
    mutable std::mutex _mutex;
    std::string _locale = "en_US";
};

// A new player's lobby: every load it waits on, answered from the world's data.
void RouteWorld(FakeRestServer& server, const WorldData& data, Fault fault) {
    server.Fallback(Picture);
    Route(server, "GET", "/", FakeRestServer::Reply{200, "ok", "text/plain"});
    Route(server, "POST", SignInPath, SignInReply(fault, data.accountId));
    Answer(server, "POST", "auth/" + std::to_string(data.accountId) + "/reconnect", 200,
           json{{"token", "session-e2e-2"}, {"rememberMe", "remember-e2e"}, {"accountId", data.accountId}});
    Answer(server, "GET", "app/account", 200, Profile(data));
    // The variants' titles follow the locale the player last chose, as the service's do.
    auto locale = std::make_shared<ChosenLocale>();
    Route(server, "PUT", "/v1/account/locale", [locale](const FakeRestServer::Request& request) {
        std::string chosen = request.Field("locale");
        if (chosen.empty()) return FakeRestServer::Envelope(400);
        locale->Set(std::move(chosen));
        return FakeRestServer::Envelope(200);
    });
    Route(server, "GET", "/v1/game/setting/variant", [locale, variants = data.variants](const FakeRestServer::Request&) {
        return FakeRestServer::Envelope(200, World::VariantsIn(variants, locale->Get()));
    });
    Answer(server, "GET", "game/setting/bet", 200, data.bets);
    for (const auto& reply : data.replies) Answer(server, reply.method, reply.path, reply.code, reply.data);
}

// A loopback listener that answers every connection with a reset.
class Resetter {
public:
    Resetter() {
        _fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (_fd < 0 || ::bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(_fd, 16) != 0 ||
            ::getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] {
            while (!stopRequested) {
                pollfd p{_fd, POLLIN, 0};
                if (::poll(&p, 1, 100) <= 0) continue;
                const int connection = ::accept4(_fd, nullptr, nullptr, SOCK_CLOEXEC);
                if (connection < 0) continue;
                const linger hard{1, 0};
                ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
                ::close(connection);
            }
        });
    }
    ~Resetter() {
        if (_thread.joinable()) _thread.join();
        if (_fd >= 0) ::close(_fd);
    }
    int Port() const { return _port; }

private:
    int _fd = -1;
    int _port = 0;
    std::thread _thread;
};

// The account whose friend request an accepting call names: "/v1/friend/request/<id>/accept".
std::optional<int> AcceptedRequest(const std::string& method, const std::string& path) {
    constexpr std::string_view prefix = "/v1/friend/request/", suffix = "/accept";
    if (method != "PUT" || !path.starts_with(prefix) || !path.ends_with(suffix)) return std::nullopt;
    const std::string id = path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
    if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos || id.size() > 9) return std::nullopt;
    return std::stoi(id);
}

void Say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    const auto options = ParseOptions(argc, argv);
    if (!options) {
        std::fputs("usage: dornvale_world [--data DIR] [--account ID] [--manual-start] [--tls [--cert-out FILE]]\n"
                   "                      [--rest-port N] [--game-port N] [--fault-times N]\n"
                   "                      [--fault none|500|503|maintenance|invalid-json|truncated|never-ends|huge|reset|\n"
                   "                               sign-in-forbidden|sign-in-down|profile-expired|profile-down|\n"
                   "                               buy-session-expired|buy-maintenance|buy-cut|buy-answer-held]\n",
                   stderr);
        return 2;
    }
    WorldData data;
    try {
        data = WorldData::Load(options->data);
    } catch (const World::DataError& error) {
        // The first line is what a caller waits for; this one says why there are no addresses.
        Say(std::string("dornvale_world: ") + error.what());
        return 2;
    }
    if (options->account) data.accountId = *options->account;
    std::signal(SIGTERM, OnStop);
    std::signal(SIGINT, OnStop);
    std::signal(SIGUSR1, OnDrop);
    std::signal(SIGUSR2, OnStart);
    std::signal(SIGPIPE, SIG_IGN);

    const auto certificate = options->tls ? std::optional(World::TestCertificate::Make()) : std::nullopt;
    std::optional<World::TestCertificateFiles> certificateFiles;
    std::string caFile = options->certOut;
    if (certificate && caFile.empty()) {
        certificateFiles.emplace(*certificate);
        caFile = certificateFiles->CertificateFile().string();
    } else if (certificate && !(std::ofstream(caFile) << certificate->certificatePem)) {
        Say("dornvale_world: cannot write the certificate to " + caFile);
        return 2;
    }
    const auto openGame = [&certificate](std::uint16_t port) {
        return certificate ? std::make_unique<FakeGameServer>(*certificate, port) : std::make_unique<FakeGameServer>(port);
    };
    std::unique_ptr<FakeRestServer> rest;
    std::unique_ptr<FakeGameServer> game;
    try {
        rest = certificate ? std::make_unique<FakeRestServer>(*certificate) : std::make_unique<FakeRestServer>(options->restPort);
        game = openGame(static_cast<std::uint16_t>(options->gamePort));
    } catch (const std::exception& error) {
        Say(std::string("dornvale_world: ") + error.what());
        return 2;
    }
    World::GameWorld world(data.accountId, data.accountName);
    world.SetBetVariants(data.betVariants);
    // The opponents take their seats as the player sits down; the game starts once they have.
    if (!options->manualStart) world.StartGamesAfter(std::chrono::seconds(3));
    const auto handler = [&world](const FakeGameServer::Extension& request) { return world.Handle(request); };
    const std::uint16_t gamePort = game->Port();
    RouteWorld(*rest, data, options->fault);
    RoutePassingFault(*rest, data, options->fault, options->faultTimes);
    World::ShopWorld shop(data);
    shop.FailFirstBuy(options->buyFault);
    shop.Route(*rest, [](const std::string& call) { RoutedPaths().insert(call); });
    game->SetExtensionHandler(handler);
    std::optional<Resetter> resetter;
    if (options->fault == Fault::Reset) resetter.emplace();
    const std::string restBase =
        resetter ? "http://127.0.0.1:" + std::to_string(resetter->Port()) : rest->BaseUrl();
    Say("rest=" + restBase + "/v1 game=127.0.0.1:" + std::to_string(gamePort) + (caFile.empty() ? "" : " ca=" + caFile));

    std::size_t requests = 0, logins = 0, extensions = 0;
    while (!stopRequested) {
        if (dropRequested.exchange(false)) {
            // A fresh server keeps none of the last one's connections or records.
            game.reset();
            logins = extensions = 0;
            Say("game dropped");
            for (int attempt = 0; !game && attempt < 100; ++attempt) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                try {
                    game = openGame(gamePort);
                } catch (const std::exception& error) {
                    Say(std::string("game port busy: ") + error.what());
                }
            }
            if (!game) return 1;
            game->SetExtensionHandler(handler);
        }
        if (startRequested.exchange(false)) {
            if (const auto opening = world.Start()) game->SendExtensionResponse(opening->cmd, opening->params);
            Say("game started");
        }
        // The real server pushes the chip total a verified purchase made.
        for (const auto& [order, total] : shop.TakeVerified()) {
            auto chips = ParamObject::NewInstance();
            chips->PutInt("v", total);
            chips->PutInt("t", 11);
            game->SendExtensionResponse("cr.1", chips);
            Say("shop verified " + order + " chips " + std::to_string(total));
        }
        for (const auto& why : shop.TakeRefused()) Say("shop refused " + why);
        const auto seen = rest->Requests();
        for (; requests < seen.size(); ++requests) {
            const auto& request = seen[requests];
            // A service path the world does not answer is named apart, so a test sees what it left
            // out; pictures are not the service's.
            const bool service = request.path.starts_with("/v1/");
            Say(std::string(!service || Routed(request.method, request.path) ? "rest " : "rest unrouted ") +
                request.method + " " + request.path);
            // As the real server does, the new friendship is pushed once the request is accepted.
            if (const auto accepted = AcceptedRequest(request.method, request.path);
                accepted && Routed(request.method, request.path)) {
                auto added = ParamObject::NewInstance();
                added->PutInt("i", *accepted);
                game->SendExtensionResponse("f.2", added);
            }
        }
        const auto signedIn = game->Logins();
        for (; logins < signedIn.size(); ++logins) {
            Say("game login " + signedIn[logins].zone);
            for (const auto& message : world.AfterLogin()) game->SendExtensionResponse(message.cmd, message.params);
        }
        const auto sent = game->Extensions();
        for (; extensions < sent.size(); ++extensions) Say("game " + sent[extensions].cmd);
        for (const auto& message : world.Tick()) game->SendExtensionResponse(message.cmd, message.params);
        for (const auto& report : world.TakeReports()) Say("world " + report);
        // As the real server does, the chips won at the table are credited and their total pushed.
        for (const int chips : world.TakeWinnings()) {
            auto credit = ParamObject::NewInstance();
            credit->PutInt("v", shop.Win(chips));
            credit->PutInt("t", 2);
            game->SendExtensionResponse("cr.1", credit);
            Say("world credited " + std::to_string(chips));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    rest->Stop();
    return 0;
}
