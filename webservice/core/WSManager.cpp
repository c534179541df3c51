#include "webservice/core/WSManager.h"

#include "webservice/auth/AuthManager.h"
#include "webservice/http/Loader.h"

#include "core/di/Container.h"
#include "core/port/PopupPort.h"
#include "platform/engine/Debug.h"
#include "platform/engine/FrameRecorder.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace Com::Ombrix::WebService {

namespace {

// No answer is coming for what the screen waits on.
void HideLoading() {
    if (auto* popups = Core::PopupPort::Instance()) popups->HideAllLoading();
}

// The call's path under the service's base, without any query.
std::string ServicePath(const std::string& url, const std::string& host) {
    std::string path = url.substr(0, url.find('?'));
    if (path.rfind(host + "/", 0) == 0) path.erase(0, host.size() + 1);
    return path;
}

} // namespace

WSManager::WSManager(std::shared_ptr<Config::IWSConfig> wsConfig) : _wsConfig(std::move(wsConfig)) {}

void WSManager::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&WSManager::_loader); }

void WSManager::InitializeModule(std::vector<std::shared_ptr<IWSModule>> modules) {
    _moduleManager = std::make_unique<WSModuleManager>(std::move(modules));
}

void WSManager::Initialize() {
    ReadyHandler.Raise(this);
    if (!_moduleManager) return;
    for (const auto& module : _moduleManager->Modules()) module->Initialize();
}

void WSManager::Dispose() {
    ++_session;
    if (!_moduleManager) return;
    for (const auto& module : _moduleManager->Modules()) module->Dispose();
}

void WSManager::Load(Action action, const WebService::ContentType& contentType, const std::string& url,
                     WebService::RequestData requestData, const std::string& method,
                     WebService::ForwardData forwardData) {
    if (!_loader) throw std::logic_error("WSManager: no Loader was injected");
    requestData.AddField("appId", _wsConfig->AppId());
    requestData.AddField("version", _wsConfig->AppVersion());
    if (const auto auth = GetModule<Auth::AuthManager>(); auth && !auth->Token().empty())
        requestData.AddField("ombrix_token", auth->Token());
    _loader->Load(_wsConfig->Host() + "/" + url, contentType, std::move(requestData),
                  [this](ILoaderItem& item) { OnComplete(item); }, Call{std::move(action), _session}, method,
                  std::move(forwardData));
}

void WSManager::OnComplete(ILoaderItem& loaderItem) {
    const auto& call = std::any_cast<const Call&>(loaderItem.UserData());
    if (call.session != _session) return;
    // A slow frame names the reply it handled; the path is the service's, without any query.
    std::optional<Engine::FrameRecorder::Section> section;
    if (Engine::FrameRecorder::Measuring()) section.emplace("reply " + ServicePath(loaderItem.Url(), _wsConfig->Host()));

    std::optional<Response> response;
    if (!loaderItem.Error().empty()) {
        // The URL carries no fields, and a transfer error names no query.
        Engine::Debug::LogError("Request failed: " + loaderItem.Url() + "&_method=" + loaderItem.Method() + ": " +
                                loaderItem.Error());
        // Whatever failed (an error status of any kind, a reset, a time-out, a cut or oversized
        // body, a redirect), the call reads as a reply that is not JSON: the caller's failure,
        // then the service error, so that nothing waits for an answer that is not coming.
        HideLoading();
        response.emplace(Response::Failed(loaderItem.ForwardData()));
    } else {
        try {
            response.emplace(loaderItem.DecodeReply());
        } catch (const UnreadableReply& e) {
            // The URL carries no fields, and the message gives the body's size only: neither holds a secret.
            Engine::Debug::LogError("URL: " + loaderItem.Url() + "&_method=" + loaderItem.Method());
            Engine::Debug::LogError(e.what());
            HideLoading();
            OnServiceError();
            return;
        }
    }

    if (call.action) call.action(*response);
    switch (response->Code) {
    case ResponseCode::Forbidden:
    case ResponseCode::SessionExpired:
        OnForbidden();
        break;
    case ResponseCode::ServiceUnavailable:
        OnServiceUnavailable();
        break;
    case ResponseCode::SystemMaintenance:
        OnServiceMaintenance();
        break;
    case ResponseCode::ServiceError:
        OnServiceError();
        break;
    default:
        break;
    }
}

void WSManager::OnForbidden() { ForbiddenHandler.Raise(this); }

void WSManager::OnServiceUnavailable() { ServiceUnavailableHandler.Raise(this); }

void WSManager::OnServiceMaintenance() { ServiceMaintenanceHandler.Raise(this); }

void WSManager::OnServiceError() {
    if (auto* popups = Core::PopupPort::Instance()) popups->ShowLocalizedErrorMessage("MESSAGE_POPUP_SERVICE_ERROR_CONTENT");
}

} // namespace Com::Ombrix::WebService
