#pragma once

// Where the client's servers are, when the command line says so: over the build settings, which
// stay the defaults. Set once at start, before the configuration is first read.

#include <optional>
#include <string>
#include <string_view>

namespace Com::Ombrix::Dornvale {

struct Endpoints {
    std::optional<std::string> restUrl;    // the REST base URL
    std::optional<std::string> gameHost;   // the game server
    std::optional<int> gamePort;
    std::optional<bool> gameTls;           // by default on the production port only
    std::optional<std::string> imageHost;
    std::optional<std::string> assetHost;

    // The endpoints the client runs with.
    static const Endpoints& Current();
    static void Set(Endpoints endpoints);

    // Takes one "--option value" pair if it is an endpoint option. Empty when taken; otherwise
    // why not, naming the option ("unknown" when it is no endpoint option).
    std::optional<std::string> Take(std::string_view option, std::string_view value);
    static bool IsOption(std::string_view option);
};

} // namespace Com::Ombrix::Dornvale
