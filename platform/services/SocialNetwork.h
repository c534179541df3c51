/*
 * Declares the social network as the game sees it, together with the in-memory one used by
 * default. A caller goes through Init(), then a login, then graph requests; app requests need no
 * login in memory. Answers come by callback, with refusals carried as text in the result structs.
 * The in-memory setters choose the outcomes of later calls, and its recording getters show what
 * was sent.
 */
#pragma once

#include "platform/services/CompletionQueue.h"
#include "platform/services/Service.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// Holds one of three outcomes: a token, a cancellation or an error text. Each factory below fills
// in one and leaves the others at their defaults.
struct SocialLoginResult {
    std::optional<std::string> AccessToken;  // absent unless the login succeeded
    bool Cancelled = false;
    std::string Error;  // empty unless the login failed

    // An empty string still counts as a token, since the login tests has_value() and not the text.
    static SocialLoginResult Success(std::string accessToken) { return {std::move(accessToken), false, ""}; }
    static SocialLoginResult Cancel() { return {std::nullopt, true, ""}; }
    static SocialLoginResult Failure(std::string error) { return {std::nullopt, false, std::move(error)}; }
};

struct SocialRequestResult {
    std::string Error;  // empty when the request was sent
};

// Check Error first: on failure the in-memory service leaves Body a null JSON value, on which
// at("name") throws.
struct SocialGraphResult {
    std::string Error;    // empty on success
    nlohmann::json Body;  // the reply object, e.g. {"name": ...} for "/me"
};

// The social network's SDK.
class SocialNetwork : public Service<SocialNetwork> {
public:
    virtual ~SocialNetwork() = default;

    virtual bool IsInitialized() const = 0;
    // onComplete carries no result; IsInitialized() tells whether the network is ready.
    virtual void Init(std::function<void()> onComplete) = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void LogInWithReadPermissions(std::vector<std::string> permissions,
                                          std::function<void(const SocialLoginResult&)> callback) = 0;
    virtual void LogOut() = 0;
    // An application request to friends the player picks (no preset recipients or filters).
    virtual void AppRequest(std::string message, std::function<void(const SocialRequestResult&)> callback) = 0;
    virtual void GraphGet(std::string path, std::function<void(const SocialGraphResult&)> callback) = 0;
};

template <> std::shared_ptr<SocialNetwork> Service<SocialNetwork>::MakeDefault();

// Logs in with SetLoginResult's result (a token by default); "/me" answers the profile name.
class InMemorySocialNetwork final : public SocialNetwork {
public:
    bool IsInitialized() const override { return _initialized; }
    void Init(std::function<void()> onComplete) override;
    bool IsLoggedIn() const override { return _loggedIn; }
    void LogInWithReadPermissions(std::vector<std::string> permissions,
                                  std::function<void(const SocialLoginResult&)> callback) override;
    void LogOut() override;
    void AppRequest(std::string message, std::function<void(const SocialRequestResult&)> callback) override;
    void GraphGet(std::string path, std::function<void(const SocialGraphResult&)> callback) override;

    // Outcomes.
    CompletionQueue& Completions() { return _completions; }
    void SetLoginResult(SocialLoginResult result) { _loginResult = std::move(result); }
    void SetProfileName(std::string name) { _profileName = std::move(name); }
    // Empty text means success, so setting it again makes later requests succeed.
    void SetAppRequestError(std::string error) { _appRequestError = std::move(error); }

    // What the program sent.
    const std::vector<std::vector<std::string>>& LoginPermissions() const { return _loginPermissions; }
    const std::vector<std::string>& AppRequests() const { return _appRequests; }
    const std::vector<std::string>& GraphRequests() const { return _graphRequests; }
    int LogOutCount() const { return _logOutCount; }

private:
    // Queued answers capture this. Owning the queue keeps them from running once the service is
    // gone.
    CompletionQueue _completions;
    // Stays true once set; LogOut() leaves it alone.
    bool _initialized = false;
    // Follows the latest login answer, but drops at once on LogOut(), without waiting for the
    // queue.
    bool _loggedIn = false;
    SocialLoginResult _loginResult = SocialLoginResult::Success("in-memory-access-token");
    std::string _profileName = "Player";
    std::string _appRequestError;

    // Filled at the call, so refused requests are listed too; each inner list belongs to one
    // login.
    std::vector<std::vector<std::string>> _loginPermissions;
    std::vector<std::string> _appRequests;
    std::vector<std::string> _graphRequests;
    int _logOutCount = 0;
};

} // namespace Platform
