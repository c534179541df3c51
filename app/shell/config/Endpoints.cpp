/*
 * Gathers the addresses the client connects to, checks them and keeps one copy for the whole
 * process. Command-line options and settings-file lines both end in Put, so the same rules and
 * messages hold for either. The expected order is Take for the options, TakeFile to fill what they
 * left open, then Set to publish the result that Current reads. Refusals come back as text, and an
 * empty result means success.
 */
#include "app/shell/config/Endpoints.h"

#include "platform/engine/Files.h"
#include "platform/net/TrustStore.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <system_error>
#include <utility>

namespace Com::Ombrix::Dornvale {

namespace {

// Made on first use, so it exists whenever it is asked for; until Set is called it is a
// default-constructed Endpoints.
Endpoints& Stored() {
    static Endpoints endpoints;
    return endpoints;
}

// Reading the bytes as unsigned keeps those of non-ASCII characters above the space, so they are
// not mistaken for controls.
bool HasSpaceOrControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

// An http or https address with a host; the REST client refuses any other scheme anyway, so a typo
// is caught here with the option's name instead of as a failed sign-in.
bool IsWebAddress(std::string_view text) {
    if (HasSpaceOrControl(text)) return false;
    for (std::string_view scheme : {"http://", "https://"}) {
        if (text.substr(0, scheme.size()) != scheme) continue;
        const std::string_view rest = text.substr(scheme.size());
        const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
        return !host.empty() && host.front() != ':';
    }
    return false;
}

// The whole text must be digits of a port from 1 to 65535: "443x" leaves a rest, "+443" does not
// start with a digit, and "65536" is out of range.
std::optional<int> ParsePort(std::string_view text) {
    int port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535) return std::nullopt;
    return port;
}

// Gives messages such as: --game-tls: "yes" is not on or off.
std::string Bad(std::string_view option, std::string_view value, std::string_view expected) {
    return std::string(option) + ": \"" + std::string(value) + "\" is not " + std::string(expected);
}

} // namespace

const Endpoints& Endpoints::Current() { return Stored(); }

// The trust store is told the extra CA file here, with an empty string for none, so the two stay
// in step.
void Endpoints::Set(Endpoints endpoints) {
    Stored() = std::move(endpoints);
    Engine::Net::TrustStore::SetExtraCaFile(Stored().caFile.value_or(""));
}

bool Endpoints::IsOption(std::string_view option) {
    return option == "--rest-url" || option == "--game-server" || option == "--game-tls" || option == "--image-host" ||
           option == "--asset-host" || option == "--ca-file";
}

std::optional<std::string> Endpoints::Take(std::string_view option, std::string_view value) {
    // Also guards the cut below: the known options start with two dashes.
    if (!IsOption(option)) return std::string(option) + ": unknown option";
    return Put(option.substr(2), option, value);
}

// `key` is the option's name without its dashes; `name` is how a refusal names it.
std::optional<std::string> Endpoints::Put(std::string_view key, std::string_view name, std::string_view value) {
    if (key == "rest-url" || key == "image-host" || key == "asset-host") {
        if (!IsWebAddress(value)) return Bad(name, value, "an http:// or https:// address");
        std::string address(value);
        while (address.size() > 1 && address.back() == '/') address.pop_back();
        (key == "rest-url" ? restUrl : key == "image-host" ? imageHost : assetHost) = std::move(address);
        return std::nullopt;
    }
    if (key == "game-server") {
        // The last colon divides host from port, so "[::1]:9933" splits into "[::1]" and 9933.
        // Without a colon both parts stay empty and the value is refused.
        const auto colon = value.rfind(':');
        const std::string_view host = colon == std::string_view::npos ? std::string_view() : value.substr(0, colon);
        const auto port = colon == std::string_view::npos ? std::nullopt : ParsePort(value.substr(colon + 1));
        if (host.empty() || HasSpaceOrControl(host) || !port) return Bad(name, value, "HOST:PORT");
        // Set after both parts have passed, so a refusal leaves the earlier pair untouched.
        gameHost = std::string(host);
        gamePort = *port;
        return std::nullopt;
    }
    if (key == "game-tls") {
        if (value != "on" && value != "off") return Bad(name, value, "on or off");
        gameTls = value == "on";
        return std::nullopt;
    }
    if (key == "ca-file") {
        // Read now, so that a file that cannot serve stops the client at start and not at its
        // first connection.
        if (auto problem = Engine::Net::TrustStore::CheckCaFile(std::string(value)))
            return std::string(name) + ": \"" + std::string(value) + "\" " + *problem;
        caFile = std::string(value);
        return std::nullopt;
    }
    return std::string(name) + ": unknown key";
}

std::optional<std::string> Endpoints::TakeFile(const std::string& path) {
    std::error_code error;
    // A missing file is fine and changes nothing. If the check itself fails, reading goes ahead
    // and reports the problem.
    if (!std::filesystem::exists(path, error) && !error) return std::nullopt;
    const std::optional<std::string> text = Engine::Files::ReadAllText(path);
    if (!text) return path + ": cannot be read";

    const auto trim = [](std::string_view s) {
        const auto first = s.find_first_not_of(" \t\r");
        if (first == std::string_view::npos) return std::string_view();
        return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
    };
    // Read whole into a copy first, so a bad line further down leaves nothing half taken.
    Endpoints fromFile;
    std::string_view rest = *text;
    // Blank lines and comments are counted too, so the number in a message matches the one an
    // editor shows.
    for (int number = 1; !rest.empty(); ++number) {
        const auto end = rest.find('\n');
        const std::string_view line = trim(rest.substr(0, end));
        // A last line without a line break leaves the rest empty, which ends the loop.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        const std::string where = path + " line " + std::to_string(number) + ": ";
        // The first equals sign divides the line, so a value may contain more of them. When a key
        // is repeated, the later line wins.
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) return where + "\"" + std::string(line) + "\" is not key = value";
        const std::string_view key = trim(line.substr(0, equals));
        if (auto problem = fromFile.Put(key, key.empty() ? "(no key)" : key, trim(line.substr(equals + 1)))) {
            return where + *problem;
        }
    }

    // What is already set stays, so values from the command line take precedence over the file.
    if (!restUrl) restUrl = std::move(fromFile.restUrl);
    // Host and port are taken as a pair, so a host from the command line is not joined to a port
    // from the file.
    if (!gameHost) {
        gameHost = std::move(fromFile.gameHost);
        gamePort = fromFile.gamePort;
    }
    if (!gameTls) gameTls = fromFile.gameTls;
    if (!imageHost) imageHost = std::move(fromFile.imageHost);
    if (!assetHost) assetHost = std::move(fromFile.assetHost);
    if (!caFile) caFile = std::move(fromFile.caFile);
    return std::nullopt;
}

} // namespace Com::Ombrix::Dornvale
