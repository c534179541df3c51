#pragma once

// Where the client's servers are, when the command line or the data folder's settings file says so:
// over the build settings, which stay the defaults; and the CA file their certificates may be signed
// by. Set once at start, before the configuration is first read.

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
    // PEM certificates of CAs trusted beside the system's, by HTTPS and the game server's TLS alike.
    std::optional<std::string> caFile;

    // The endpoints the client runs with. Setting them hands the CA file to the web requests'
    // trust store.
    static const Endpoints& Current();
    static void Set(Endpoints endpoints);

    // Takes one "--option value" pair if it is an endpoint option. Empty when taken; otherwise
    // why not, naming the option ("unknown" when it is no endpoint option).
    std::optional<std::string> Take(std::string_view option, std::string_view value);
    static bool IsOption(std::string_view option);

    // The settings file in the data folder: one "key = value" a line, the keys being the options'
    // names without their dashes ("rest-url = http://..."), "#" starting a comment line.
    static constexpr const char* FileName = "endpoints.conf";

    // Adds what the settings file at `path` gives and these endpoints lack, so options taken
    // before win over the file. A missing file adds nothing. Empty when read; otherwise why not,
    // naming the file, the line and the key, and nothing is added.
    std::optional<std::string> TakeFile(const std::string& path);

private:
    std::optional<std::string> Put(std::string_view key, std::string_view name, std::string_view value);
};

} // namespace Com::Ombrix::Dornvale
