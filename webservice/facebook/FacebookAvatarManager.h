#pragma once

#include "webservice/http/LoaderItem.h"

#include "core/config/BuildSettings.h"

#include "platform/base/Event.h"

#include <string>
#include <string_view>

namespace Com::Ombrix::WebService::Facebook {

struct AvatarRetrievedArgs {
    std::string Url;
    std::string FacebookId;
    int Width = 0;
    int Heigth = 0;
};

// Asks the social network's public graph for the address of a user's profile picture at a size,
// for the image loader to fetch. The query goes straight through the HTTP queue: it carries none
// of the REST service's fields and gets none of its status handling.
class FacebookAvatarManager final {
public:
    static constexpr std::string_view API_VERSION = "v4.0";
    // Behind the graph host: {0} the version, {1} the user id.
    static constexpr std::string_view _graphAPI = "{0}/{1}/picture";

    // What travels with a query and comes back in its event.
    struct AvatarInfo {
        std::string FacebookId;
        int Width = 0;
        int Heigth = 0;
    };

    // Raised with the manager as sender for each query whose reply carries a picture address; a
    // widget takes only the one whose id and size are its own.
    Base::Event<AvatarRetrievedArgs> AvatarRetrievedHandler;

    // Lives for the application's life.
    static FacebookAvatarManager& Instance();

    FacebookAvatarManager(const FacebookAvatarManager&) = delete;
    FacebookAvatarManager& operator=(const FacebookAvatarManager&) = delete;

    // The social network's graph host, without a trailing "/".
    const std::string& GraphHost() const { return _graphHost; }
    void SetGraphHost(std::string graphHost) { _graphHost = std::move(graphHost); }

    // Nothing is sent while no HTTP queue exists.
    void RetrieveAvatar(const std::string& facebookId, int width, int heigth);

private:
    FacebookAvatarManager() = default;

    void OnComplete(ILoaderItem& loaderItem);

    std::string _graphHost = std::string(Config::BuildSettings::SocialGraphHost);
};

} // namespace Com::Ombrix::WebService::Facebook
