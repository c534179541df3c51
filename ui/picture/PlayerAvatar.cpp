/*
 * Finds, downloads and shows one avatar. An update clears the previous state, notes the new id and
 * then either has a picture path already or asks the URL cache for one; the cache's answer leads
 * back into GetAvatar. From the path an address is built, and its hash becomes the token by which
 * the loader's later answer is recognised. Since these answers arrive through shared handlers, the
 * id and the token have to be set before the request that they are compared with. Offline, a
 * texture of the local server can be shown with no download.
 */
#include "ui/picture/PlayerAvatar.h"

#include "ui/picture/LoadingIcon.h"
#include "ui/picture/PictureSize.h"

#include "core/global/GlobalManager.h"
#include "core/utils/StringUtils.h"
#include "offline/BaseServerOffline.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectTransform.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/game/common/BaseGameManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/image/LoadImageHelper.h"
#include "webservice/meta/avatar/AvatarManager.h"

#include <fmt/format.h>

#include <any>
#include <cmath>

namespace Com::Ombrix::View::Component {

namespace {

constexpr float LoadingIconDelay = 0.5f;

std::shared_ptr<WebService::Avatar::AvatarManager> AvatarModule() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<WebService::Avatar::AvatarManager>() : nullptr;
}

std::shared_ptr<Engine::Texture> OfflineAvatar(int id) {
    auto* server = ServerOffline::BaseServerOffline::Instance.Get();
    return server ? server->GetAvatar(id) : nullptr;
}

} // namespace

void PlayerAvatar::Start() { Init(); }

void PlayerAvatar::OnInit() {
    AddEvent();
    // Nothing to show yet: what lies under the view shows, not an empty square.
    if (RealAvatar && !RealAvatar->GetTexture()) SetTexture(nullptr);
}

void PlayerAvatar::OnAddEvent() {
    if (auto module = AvatarModule()) {
        module->UrlCache.AvatarLoadedHandler.Add(this, &PlayerAvatar::OnAvatarLoaded);
        // Kept weakly, so this view does not prolong the module's life; if the module has gone by
        // OnRemoveEvent, there is nothing left to remove the handler from.
        _avatarModule = module;
    }
    if (auto* loader = WebService::Image::LoadImageHelper::Instance()) {
        _downloads = loader->DownloadImageHandler.Subscribe(this, &PlayerAvatar::OnDownloadImage);
        _failures = loader->DownloadFailedHandler.Subscribe(this, &PlayerAvatar::OnDownloadFailed);
    }
    if (Button) {
        Button->ClickHandler.Add(this, &PlayerAvatar::OnClickButton);
        _subscribedButton = Button;
    }
}

void PlayerAvatar::OnRemoveEvent() {
    if (auto module = _avatarModule.lock()) module->UrlCache.AvatarLoadedHandler.Remove(this, &PlayerAvatar::OnAvatarLoaded);
    _avatarModule.reset();
    _downloads.Reset();
    _failures.Reset();
    if (_subscribedButton) _subscribedButton->ClickHandler.Remove(this, &PlayerAvatar::OnClickButton);
    _subscribedButton = nullptr;
}

void PlayerAvatar::OnDestroy() {
    BaseView::OnDestroy();
    Reset();
}

void PlayerAvatar::SetIsEnable(bool enable) {
    if (Button && Button->IsEnable() != enable) Button->SetIsEnable(enable);
}

Engine::Vector2 PlayerAvatar::ImageSize() {
    // A measured size is reused until Reset clears it. A result of 0 × 0 is not taken as final:
    // the next call measures again, which helps when the layout was not ready the first time.
    if (_imageSize.x != 0 || _imageSize.y != 0) return _imageSize;
    if (RealAvatar)
        if (const auto* rect = RealAvatar->GetRectTransform()) _imageSize = rect->GetRect().Size();
    return _imageSize;
}

std::string PlayerAvatar::GetPlayerAvatarUrl(const std::string& path) {
    const Engine::Vector2 size = ImageSize();
    const auto& config = Core::GlobalManager::assetConfig();
    const std::string host = config ? config->ImageHost() : std::string();
    // The segment uses whole UI units, cut off and not rounded: 120.8 by 90.5 gives "w_120,h_90".
    // The pixel size passed to the loader in LoadUrl is worked out separately, with the canvas
    // scale.
    const std::string segment = fmt::format("w_{0},h_{1}", static_cast<int>(std::trunc(size.x)),
                                            static_cast<int>(std::trunc(size.y)));
    return fmt::format("{0}/{1}/{2}", host, segment, path);
}

std::string PlayerAvatar::FormatAvatarUrl(const std::string& path) {
    return path.empty() ? std::string() : GetPlayerAvatarUrl(path);
}

void PlayerAvatar::GetAvatar(const std::string& path) {
    if (path.empty()) {
        // Without a path the account id is the only lead; the answer comes to OnAvatarLoaded,
        // which calls this method again with the path it found.
        if (auto module = AvatarModule()) module->UrlCache.GetAvatarUrl(_accountId);
        return;
    }
    LoadUrl(GetPlayerAvatarUrl(path), _isCacheOnDisk);
}

void PlayerAvatar::LoadUrl(const std::string& url, bool cache) {
    // The old reference has to go first: OnDownloadImage turns down any picture while one is still
    // held.
    ReleaseTexture();
    LoadingIconManager::Create(AvatarTransform(), LoadingIconDelay);
    // The token depends on the address alone, so two views asking for the same address have the
    // same token and either can use the other's answer. It is stored before Load so that even an
    // immediate answer matches.
    _token = Utils::StringUtils::ToMD5(url);
    const auto pixels = PictureSize::Of(RealAvatar ? RealAvatar->GetRectTransform() : nullptr);
    WebService::Image::LoadImageHelper::Load(url, _token, cache, pixels.width, pixels.height);
}

Engine::Transform* PlayerAvatar::AvatarTransform() const { return RealAvatar ? RealAvatar->GetTransform() : nullptr; }

void PlayerAvatar::ShowOfflineAvatar(int id) { SetTexture(OfflineAvatar(id)); }

bool PlayerAvatar::IsOffline() {
    const auto& sf = Core::GlobalManager::sfManager();
    // Without a realtime manager or a game module the view counts as online and takes the normal
    // download path.
    const auto game = sf ? sf->GetModule<Smartfox::Game::Common::BaseGameManager>() : nullptr;
    return game && game->IsOffline;
}

void PlayerAvatar::OnAvatarLoaded(const void*, const WebService::Avatar::Cache::AvatarLoadedArgs& args) {
    // The handler hears answers for other accounts too. Once a picture is held, a repeated answer
    // for this account must not start another download.
    if (args.AccountId != _accountId || _textureRef) return;
    // An account without a picture: asking the cache again would only bring the same answer back,
    // at once and without end, so the empty picture stays.
    if (args.Url.empty()) {
        SetTexture(nullptr);
        return;
    }
    GetAvatar(args.Url);
}

void PlayerAvatar::OnDownloadImage(const void*, const WebService::Image::DownloadedImageArgs& args) {
    // The pointer form of any_cast gives null for a token of another type instead of throwing, so
    // requests made with other kinds of token are passed over.
    const auto* token = std::any_cast<std::string>(&args.Token);
    // An empty token is no request of this view's: it was reset.
    if (!token || _token.empty() || *token != _token || _textureRef || !args.TextureRef) return;
    LoadingIconManager::Dispose(AvatarTransform());
    // Kept for as long as the texture is shown; ReleaseTexture gives it back.
    _textureRef = args.TextureRef;
    SetTexture(_textureRef->GetTexture());
}

void PlayerAvatar::OnDownloadFailed(const void*, const WebService::Image::DownloadedImageArgs& args) {
    const auto* token = std::any_cast<std::string>(&args.Token);
    if (!token || _token.empty() || *token != _token || _textureRef) return;
    // The token stays: the same picture arriving later, for another view, is still taken.
    LoadingIconManager::Dispose(AvatarTransform());
    SetTexture(nullptr);
}

void PlayerAvatar::OnClickButton(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    ClickAvatarHandler.Raise(this);
}

void PlayerAvatar::SetTexture(std::shared_ptr<Engine::Texture> texture) {
    if (!RealAvatar) return;
    if (texture) {
        RealAvatar->SetEnabled(true);
        RealAvatar->SetTexture(std::move(texture));
        RealAvatar->SetColor(Engine::Color::White());
    } else {
        // Only the colour and the enabled flag change here. The image still points to its former
        // texture, which Reset takes out separately.
        RealAvatar->SetColor(Engine::Color{1, 1, 1, 0});
        RealAvatar->SetEnabled(false);
    }
}

void PlayerAvatar::ReleaseTexture() {
    if (!_textureRef) return;
    // Forgotten at once, so that no later path releases the same reference again.
    auto held = std::move(_textureRef);
    _textureRef.reset();
    held->Release();
}

void PlayerAvatar::Reset() {
    LoadingIconManager::Dispose(AvatarTransform());
    _userInfo.reset();
    _accountId = -1;
    _npcID = -1;
    // With an empty token both download handlers ignore whatever is still on its way.
    _token.clear();
    SetTexture(nullptr);
    // The image lets go of the texture before ReleaseTexture gives the reference back, so it never
    // points to a texture this view no longer holds.
    if (RealAvatar) RealAvatar->SetTexture(nullptr);
    // The next picture measures the rectangle afresh, in case the layout has changed since.
    _imageSize = {0, 0};
    ReleaseTexture();
}

void PlayerAvatar::UpdateData(const Smartfox::Game::UserInfo& userInfo) {
    // Init comes before the request so that the handlers are in place when the answer arrives;
    // data may well be set before Start has run.
    Init();
    Reset();
    _userInfo = userInfo;
    _accountId = userInfo.AccountId;
    // A path in the user's data wins even offline. Only without one does the mode decide between
    // the local picture 0 and a question to the cache.
    if (!userInfo.Avatar.empty()) GetAvatar(userInfo.Avatar);
    else if (IsOffline()) ShowOfflineAvatar(0);
    else GetAvatar({});
}

void PlayerAvatar::UpdateData(int accountId) {
    Init();
    Reset();
    _accountId = accountId;
    // With only an id there is no path to prefer, so the mode is checked first.
    if (IsOffline()) ShowOfflineAvatar(0);
    else GetAvatar({});
}

void PlayerAvatar::UpdateData(int accountId, const std::string& avatarUrl) {
    Init();
    Reset();
    _accountId = accountId;
    GetAvatar(avatarUrl);
}

void PlayerAvatar::LoadImageOnly(const std::string& avatarUrl) {
    Init();
    // No Reset here, so an empty path asks the cache about the account already set.
    GetAvatar(avatarUrl);
}

void PlayerAvatar::UpdateNPCData(int npc) {
    Init();
    Reset();
    _npcID = npc;
    if (IsOffline()) {
        ShowOfflineAvatar(npc);
        return;
    }
    auto module = AvatarModule();
    const std::string path = module ? module->GetBotAvatarUrl(npc) : std::string();
    // Reset has already hidden the picture and removed the icon, so a bot without a path simply
    // stays blank.
    if (path.empty()) return;
    // Bot pictures are few and shared by every table: always kept on disk.
    LoadUrl(FormatAvatarUrl(path), true);
}

void PlayerAvatar::UpdateAdminData() {
    Reset();
    // The administrator's picture is looked up as bot -1, the same value NpcId() has after a
    // Reset.
    UpdateNPCData(-1);
}

void PlayerAvatar::Dispose() {
    isDestroy = true;
    Reset();
}

void PlayerAvatar::Show() { GetGameObject()->SetActive(true); }

void PlayerAvatar::Hide() { GetGameObject()->SetActive(false); }

} // namespace Com::Ombrix::View::Component
