/*
 * Plays the social network in memory: logins, app requests and graph paths are recorded at the
 * call, and their answers queued. Init() and a login may be issued back to back, because posting
 * order sets the initialised flag before the login's answer reads it. A graph request issued right
 * after a login finds the player logged in the same way.
 */
#include "platform/services/SocialNetwork.h"

namespace Platform {

template <> std::shared_ptr<SocialNetwork> Service<SocialNetwork>::MakeDefault() {
    return std::make_shared<InMemorySocialNetwork>();
}

namespace {
const char* const NotInitialized = "The social network is not initialized";
}

void InMemorySocialNetwork::Init(std::function<void()> onComplete) {
    _completions.Post([this, onComplete = std::move(onComplete)] {
        _initialized = true;
        if (onComplete) onComplete();
    });
}

void InMemorySocialNetwork::LogInWithReadPermissions(std::vector<std::string> permissions,
                                                     std::function<void(const SocialLoginResult&)> callback) {
    _loginPermissions.push_back(std::move(permissions));
    _completions.Post([this, outcome = _loginResult, callback = std::move(callback)] {
        const SocialLoginResult result = _initialized ? outcome : SocialLoginResult::Failure(NotInitialized);
        // The token alone decides, so a cancelled or failed login also ends an earlier session.
        _loggedIn = result.AccessToken.has_value();
        if (callback) callback(result);
    });
}

void InMemorySocialNetwork::LogOut() {
    ++_logOutCount;
    _loggedIn = false;
}

void InMemorySocialNetwork::AppRequest(std::string message, std::function<void(const SocialRequestResult&)> callback) {
    _appRequests.push_back(std::move(message));
    _completions.Post([this, error = _appRequestError, callback = std::move(callback)] {
        if (callback) callback({_initialized ? error : NotInitialized});
    });
}

void InMemorySocialNetwork::GraphGet(std::string path, std::function<void(const SocialGraphResult&)> callback) {
    // Copied here, because the lambda below takes the string itself by move.
    _graphRequests.push_back(path);
    _completions.Post([this, path = std::move(path), name = _profileName, callback = std::move(callback)] {
        SocialGraphResult result;
        if (!_loggedIn) result.Error = "No user is logged in";
        else if (path == "/me") result.Body = {{"name", name}};
        else result.Error = "Unknown graph path";
        if (callback) callback(result);
    });
}

} // namespace Platform
