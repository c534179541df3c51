#pragma once

#include "platform/services/CompletionQueue.h"
#include "platform/services/Service.h"

#include <functional>
#include <string>

namespace Platform {

struct SystemSignInResult {
    std::string Payload;  // the credential for the game service; empty unless signed in
    std::string Error;
};

// The other mobile platform's own account sign-in. Whether a system offers it is open, so the
// in-memory one answers "not available" unless told otherwise.
class SystemSignIn : public Service<SystemSignIn> {
public:
    virtual ~SystemSignIn() = default;

    virtual void SignIn(std::function<void(const SystemSignInResult&)> callback) = 0;
};

template <> std::shared_ptr<SystemSignIn> Service<SystemSignIn>::MakeDefault();

class InMemorySystemSignIn final : public SystemSignIn {
public:
    void SignIn(std::function<void(const SystemSignInResult&)> callback) override;

    CompletionQueue& Completions() { return _completions; }
    void SetSignInResult(SystemSignInResult result) { _result = std::move(result); }

    int SignInCount() const { return _signInCount; }

private:
    CompletionQueue _completions;
    SystemSignInResult _result{"", "Sign-in is not available on this system"};
    int _signInCount = 0;
};

} // namespace Platform
