#include "webservice/facebook/FacebookAvatarManager.h"

#include "webservice/core/Response.h"
#include "webservice/facebook/FacebookRecords.h"
#include "webservice/http/Loader.h"

#include "core/systemutility/Console.h"
#include "platform/base/Format.h"
#include "platform/net/WebRequest.h"

#include <optional>

namespace Com::Ombrix::WebService::Facebook {

FacebookAvatarManager& FacebookAvatarManager::Instance() {
    // Never destroyed: widgets may still be subscribed while static destructors run at exit.
    static auto* instance = new FacebookAvatarManager();
    return *instance;
}

void FacebookAvatarManager::RetrieveAvatar(const std::string& facebookId, int width, int heigth) {
    auto* loader = Loader::Instance();
    if (!loader) return;
    // The id is escaped so that it stays one path segment, whatever a record holds.
    const std::string url =
        _graphHost + "/" + Base::Format(_graphAPI, API_VERSION, Engine::Net::EscapeURL(facebookId));
    RequestData fields;
    fields.AddField("width", width);
    fields.AddField("heigth", heigth);
    fields.AddField("redirect", "false");
    loader->Load(url, ContentType::Of<FacebookAvatar>(), std::move(fields),
                 [this](ILoaderItem& item) { OnComplete(item); }, std::any(), "GET",
                 ForwardData(AvatarInfo{facebookId, width, heigth}));
}

void FacebookAvatarManager::OnComplete(ILoaderItem& loaderItem) {
    if (!loaderItem.Error().empty()) {
        // No picture address this time. The URL carries no query, and a transfer error names none.
        SystemUtility::Console::LogWarning("Picture address not fetched: " + loaderItem.Url() + ": " + loaderItem.Error());
        return;
    }
    std::optional<Response> response;
    try {
        // The graph answers without "code", so the HTTP status stands for it.
        response.emplace(loaderItem.DecodeReply());
    } catch (const UnreadableReply& e) {
        // The URL carries no query here, and the message gives the body's size only.
        SystemUtility::Console::LogWarning("Picture address unreadable: " + loaderItem.Url() + ": " + e.what());
        return;
    }
    const auto* avatar = response->DataAs<FacebookAvatar>();
    const auto info = response->ForwardData.Get<AvatarInfo>();
    if (response->Code != ResponseCode::Ok || !avatar || !info) return;
    AvatarRetrievedHandler.Raise(this, AvatarRetrievedArgs{avatar->Url, info->FacebookId, info->Width, info->Heigth});
}

} // namespace Com::Ombrix::WebService::Facebook
