#pragma once

#include "platform/services/CompletionQueue.h"
#include "platform/services/Service.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

struct GamesSignInConfiguration {
    bool DebugLog = false;
    std::vector<std::string> Scopes;  // OAuth scopes, e.g. "profile"
    bool RequestServerAuthCode = false;
    bool ForceRefreshToken = false;
    bool RequestIdToken = false;

    friend bool operator==(const GamesSignInConfiguration&, const GamesSignInConfiguration&) = default;
};

struct GamesSignInResult {
    bool Success = false;
    std::string Error;  // empty on success

    static GamesSignInResult Succeeded() { return {true, ""}; }
    static GamesSignInResult Failure(std::string error) { return {false, std::move(error)}; }
};

// The games service's account sign-in.
class GamesSignIn : public Service<GamesSignIn> {
public:
    virtual ~GamesSignIn() = default;

    virtual void Configure(const GamesSignInConfiguration& configuration) = 0;
    // Makes this the platform's games service; sign-in needs it.
    virtual void Activate() = 0;
    // Interactive: the player picks an account.
    virtual void SignIn(std::function<void(const GamesSignInResult&)> callback) = 0;
    virtual void SignOut() = 0;
    // Empty unless signed in with a configuration that asked for them.
    virtual std::string ServerAuthCode() const = 0;
    virtual std::string DisplayName() const = 0;
    // Absent while no user is signed in.
    virtual std::optional<std::string> LocalUserName() const = 0;
};

template <> std::shared_ptr<GamesSignIn> Service<GamesSignIn>::MakeDefault();

// Signs in to the account set with SetAccount, or gives SetSignInResult's failure.
class InMemoryGamesSignIn final : public GamesSignIn {
public:
    void Configure(const GamesSignInConfiguration& configuration) override { _configuration = configuration; }
    void Activate() override { _activated = true; }
    void SignIn(std::function<void(const GamesSignInResult&)> callback) override;
    void SignOut() override;
    std::string ServerAuthCode() const override;
    std::string DisplayName() const override { return _signedIn ? _displayName : std::string(); }
    std::optional<std::string> LocalUserName() const override;

    // Outcomes.
    CompletionQueue& Completions() { return _completions; }
    void SetAccount(std::string displayName, std::string serverAuthCode);
    void SetSignInResult(GamesSignInResult result) { _signInResult = std::move(result); }

    // What the program sent.
    const std::optional<GamesSignInConfiguration>& Configuration() const { return _configuration; }
    bool IsActivated() const { return _activated; }
    int SignInCount() const { return _signInCount; }
    int SignOutCount() const { return _signOutCount; }

private:
    CompletionQueue _completions;
    std::optional<GamesSignInConfiguration> _configuration;
    bool _activated = false;
    bool _signedIn = false;
    std::string _displayName = "Player";
    std::string _serverAuthCode = "in-memory-server-auth-code";
    GamesSignInResult _signInResult = GamesSignInResult::Succeeded();
    int _signInCount = 0;
    int _signOutCount = 0;
};

} // namespace Platform
