/*
 * Answers a sign-in with the result set beforehand, through the completion queue.
 */
#include "platform/services/SystemSignIn.h"

namespace Platform {

template <> std::shared_ptr<SystemSignIn> Service<SystemSignIn>::MakeDefault() {
    return std::make_shared<InMemorySystemSignIn>();
}

void InMemorySystemSignIn::SignIn(std::function<void(const SystemSignInResult&)> callback) {
    ++_signInCount;
    // Copied here, so setting another result later leaves queued answers alone.
    _completions.Post([result = _result, callback = std::move(callback)] {
        if (callback) callback(result);
    });
}

} // namespace Platform
