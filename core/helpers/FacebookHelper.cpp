/*
 * Wraps the social SDK's login, logout, invitation and profile-name calls behind static functions,
 * and keeps one helper component on an object that survives scene loads. LogIn and InviteFriend
 * initialise the SDK first when needed and then run their second half, LogInInitialized or
 * SendInvitation, directly or as the completion callback. The token of the latest login result is
 * shared state, which LogOut also reads.
 */
#include "core/helpers/FacebookHelper.h"

#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "platform/base/StringUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/services/SocialNetwork.h"

#include <utility>

namespace Com::Ombrix::Helper {

namespace {
Platform::SocialNetwork& Sdk() { return Platform::SocialNetwork::Instance(); }
} // namespace

FacebookHelper* FacebookHelper::Instance() {
    if (!_instance) {
        Engine::GameObject* object = Engine::GameObject::Create(std::string(NAME));
        Engine::Object::DontDestroyOnLoad(object);
        // Set here as well: a scene builder that is running defers Awake.
        _instance = object->AddComponent<FacebookHelper>();
    }
    return _instance.Get();
}

void FacebookHelper::Awake() {
    // The first component to register stays the instance; a later one does not replace it.
    if (!_instance) _instance = this;
}

void FacebookHelper::LogIn(TokenCallback callback, bool isAuto) {
    if (!Instance()) return;
    if (Sdk().IsInitialized()) {
        LogInInitialized(std::move(callback));
        return;
    }
    // The lambda is mutable because moving the captured callback out of it changes its state.
    InitFaceBook([callback = std::move(callback)]() mutable { LogInInitialized(std::move(callback)); });
}

void FacebookHelper::LogInInitialized(TokenCallback callback) {
    // Any earlier session is ended before a new login is requested.
    LogOut();
    Sdk().LogInWithReadPermissions(Permissions(), [callback = std::move(callback)](const Platform::SocialLoginResult& result) {
        // A result without a token overwrites the previous one with an empty string, and the
        // callback then receives that empty string.
        _facebookToken = result.AccessToken.value_or("");
        if (!callback) return;
        callback(Sdk().IsLoggedIn() || !_facebookToken.empty() ? _facebookToken : std::string());
    });
}

void FacebookHelper::LogOut() {
    if (!Instance()) return;
    auto& sdk = Sdk();
    // A remembered token counts as a session too, even when the SDK says it is not logged in.
    if (sdk.IsInitialized() && (sdk.IsLoggedIn() || !_facebookToken.empty())) sdk.LogOut();
}

void FacebookHelper::InviteFriend(InviteCallback callback) {
    if (!Instance()) return;
    if (Sdk().IsInitialized()) {
        SendInvitation(std::move(callback));
        return;
    }
    InitFaceBook([callback = std::move(callback)]() mutable { SendInvitation(std::move(callback)); });
}

void FacebookHelper::SendInvitation(InviteCallback callback) {
    const std::string message = Base::ReplaceAll(Language::Translate("FACEBOOK_INVITE_FRIEND"), "[GAME_NAME]",
                                                 Language::Translate("GAME_NAME"));
    Sdk().AppRequest(message, [callback = std::move(callback)](const Platform::SocialRequestResult& result) {
        // The invitation counts as sent when the result carries no error text.
        if (callback) callback(result.Error.empty());
    });
}

void FacebookHelper::GetName(NameCallback callback) {
    if (!Instance()) return;
    Sdk().GraphGet("/me", [callback = std::move(callback)](const Platform::SocialGraphResult& result) {
        // On failure the callback is not called at all, so a caller cannot wait on it for an
        // answer.
        if (!result.Error.empty() || !callback) return;
        // A reply without a readable name is treated as the failed request it amounts to.
        const auto name = result.Body.find("name");
        if (name == result.Body.end() || name->is_null() || name->is_structured()) return;
        // A number or boolean is passed on as its JSON text, so 42 becomes "42".
        callback(name->is_string() ? name->get<std::string>() : name->dump());
    });
}

void FacebookHelper::InitFaceBook(std::function<void()> onComplete) {
    if (!Instance()) return;
    Sdk().Init(std::move(onComplete));
}

std::vector<std::string> FacebookHelper::Permissions() {
    // Until the configuration is set, login asks for an empty permission list.
    const auto& config = Core::GlobalManager::miscConfig();
    return config ? Base::Split(config->FacebookPermissions(), ',') : std::vector<std::string>();
}

} // namespace Com::Ombrix::Helper
