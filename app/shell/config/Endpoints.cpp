#include "app/shell/config/Endpoints.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

namespace Com::Ombrix::Dornvale {

namespace {

Endpoints& Stored() {
    static Endpoints endpoints;
    return endpoints;
}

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

std::optional<int> ParsePort(std::string_view text) {
    int port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535) return std::nullopt;
    return port;
}

std::string Bad(std::string_view option, std::string_view value, std::string_view expected) {
    return std::string(option) + ": \"" + std::string(value) + "\" is not " + std::string(expected);
}

} // namespace

const Endpoints& Endpoints::Current() { return Stored(); }

void Endpoints::Set(Endpoints endpoints) { Stored() = std::move(endpoints); }

bool Endpoints::IsOption(std::string_view option) {
    return option == "--rest-url" || option == "--game-server" || option == "--game-tls" || option == "--image-host" ||
           option == "--asset-host";
}

std::optional<std::string> Endpoints::Take(std::string_view option, std::string_view value) {
    if (option == "--rest-url" || option == "--image-host" || option == "--asset-host") {
        if (!IsWebAddress(value)) return Bad(option, value, "an http:// or https:// address");
        std::string address(value);
        while (address.size() > 1 && address.back() == '/') address.pop_back();
        (option == "--rest-url" ? restUrl : option == "--image-host" ? imageHost : assetHost) = std::move(address);
        return std::nullopt;
    }
    if (option == "--game-server") {
        const auto colon = value.rfind(':');
        const std::string_view host = colon == std::string_view::npos ? std::string_view() : value.substr(0, colon);
        const auto port = colon == std::string_view::npos ? std::nullopt : ParsePort(value.substr(colon + 1));
        if (host.empty() || HasSpaceOrControl(host) || !port) return Bad(option, value, "HOST:PORT");
        gameHost = std::string(host);
        gamePort = *port;
        return std::nullopt;
    }
    if (option == "--game-tls") {
        if (value != "on" && value != "off") return Bad(option, value, "on or off");
        gameTls = value == "on";
        return std::nullopt;
    }
    return std::string(option) + ": unknown option";
}

} // namespace Com::Ombrix::Dornvale
