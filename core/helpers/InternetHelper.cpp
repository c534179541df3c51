#include "core/helpers/InternetHelper.h"

#include "core/config/BuildSettings.h"
#include "platform/net/WebRequest.h"

#include <utility>

namespace Com::Ombrix::Helper {

std::string InternetHelper::DefaultUrl() {
    constexpr std::string_view versionPath = "/v1";
    std::string_view base = Config::BuildSettings::WsHostProd;
    if (base.ends_with(versionPath)) base.remove_suffix(versionPath.size());
    return std::string(base);
}

void InternetHelper::Awake() { _instance = this; }

void InternetHelper::OnApplicationPause(bool paused) { _isApplicationPause = paused; }

void InternetHelper::CheckAvailability(Callback callback) {
    _callback = std::move(callback);
    if (_isApplicationPause) {
        // Answered here, so a probe still in flight must not answer this caller a second time.
        if (auto pending = std::exchange(_callback, nullptr)) pending(false);
        return;
    }
    StartCoroutine(CheckInternetConnection());
}

Base::Enumerator InternetHelper::CheckInternetConnection() {
    const auto request = Engine::Net::WebRequest::Get(Url);
    request->SendWebRequest();
    co_yield request;
    Answer(request->IsDone() && !request->IsNetworkError());
}

void InternetHelper::Answer(bool hasInternet) {
    _hasInternet = hasInternet;
    // Cleared before the call, so a callback that starts a new probe keeps that probe's callback.
    if (auto pending = std::exchange(_callback, nullptr)) pending(hasInternet);
}

} // namespace Com::Ombrix::Helper
