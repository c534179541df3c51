/*
 * Answers sign-ins from memory: a call is counted at once and its answer queued, and the signed-in
 * flag that the getters read changes when that answer runs.
 */
#include "platform/services/GamesSignIn.h"

namespace Platform {

template <> std::shared_ptr<GamesSignIn> Service<GamesSignIn>::MakeDefault() {
    return std::make_shared<InMemoryGamesSignIn>();
}

void InMemoryGamesSignIn::SignIn(std::function<void(const GamesSignInResult&)> callback) {
    ++_signInCount;
    _completions.Post([this, outcome = _signInResult, callback = std::move(callback)] {
        // Activation is read when the answer is due, so an Activate() made after SignIn() but
        // before then still counts.
        const GamesSignInResult result = _activated ? outcome : GamesSignInResult::Failure("The games service is not activated");
        // A failed attempt also ends an earlier session.
        _signedIn = result.Success;
        if (callback) callback(result);
    });
}

void InMemoryGamesSignIn::SignOut() {
    ++_signOutCount;
    _signedIn = false;
}

std::string InMemoryGamesSignIn::ServerAuthCode() const {
    return _signedIn && _configuration && _configuration->RequestServerAuthCode ? _serverAuthCode : std::string();
}

std::optional<std::string> InMemoryGamesSignIn::LocalUserName() const {
    if (!_signedIn) return std::nullopt;
    return _displayName;
}

void InMemoryGamesSignIn::SetAccount(std::string displayName, std::string serverAuthCode) {
    _displayName = std::move(displayName);
    _serverAuthCode = std::move(serverAuthCode);
}

} // namespace Platform
