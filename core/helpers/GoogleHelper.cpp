/*
 * Signs a user in through the games service and passes the server authorisation code to the
 * caller. Each static operation first goes through Instance(), which creates the component on
 * demand, and the component's Awake configures the service before activating it. The display name
 * stays on the component until a later sign-in replaces it or LogOut clears it.
 */
#include "core/helpers/GoogleHelper.h"

#include "platform/engine/GameObject.h"
#include "platform/services/GamesSignIn.h"

#include <utility>

namespace Com::Ombrix::Helper {

namespace {
Platform::GamesSignIn& Sdk() { return Platform::GamesSignIn::Instance(); }
} // namespace

GoogleHelper* GoogleHelper::Instance() {
    if (!_instance) {
        Engine::GameObject* object = Engine::GameObject::Create(std::string(NAME));
        Engine::Object::DontDestroyOnLoad(object);
        // Set here as well: a scene builder that is running defers Awake.
        _instance = object->AddComponent<GoogleHelper>();
    }
    return _instance.Get();
}

void GoogleHelper::Awake() {
    // A component placed in a scene registers itself here; one already registered is kept.
    if (!_instance) _instance = this;
    Platform::GamesSignInConfiguration configuration;
    configuration.DebugLog = false;
    configuration.Scopes = {"profile"};
    configuration.RequestServerAuthCode = true;
    configuration.ForceRefreshToken = false;
    configuration.RequestIdToken = true;
    Sdk().Configure(configuration);
    Sdk().Activate();
}

void GoogleHelper::LogIn(CompleteCallback onComplete, ErrorCallback onError) {
    if (!Instance()) return;
    Sdk().SignIn([onComplete = std::move(onComplete), onError = std::move(onError)](const Platform::GamesSignInResult& result) {
        auto& sdk = Sdk();
        if (!result.Success) {
            sdk.SignOut();
            if (onError) onError(result.Error);
            return;
        }
        const std::string code = sdk.ServerAuthCode();
        // The component may have been destroyed while the sign-in ran, so it is looked up again
        // here instead of being captured.
        if (GoogleHelper* helper = _instance.Get()) helper->_googleDisplayName = sdk.DisplayName();
        if (!code.empty()) {
            if (onComplete) onComplete(code, result.Error);
        } else if (onError) {
            // The service itself reported success here, so the error text can be empty.
            onError(result.Error);
        }
    });
}

void GoogleHelper::LogOut() {
    GoogleHelper* helper = Instance();
    if (!helper) return;
    helper->_googleDisplayName.clear();
    Sdk().SignOut();
}

void GoogleHelper::GetName(NameCallback callback) {
    if (!Instance() || !callback) return;
    if (const auto name = Sdk().LocalUserName()) callback(*name);
}

} // namespace Com::Ombrix::Helper
