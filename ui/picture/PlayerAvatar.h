#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "platform/base/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "realtime/game/common/BasePlayerInfo.h"
#include "webservice/image/DownloadedImageArgs.h"
#include "webservice/meta/avatar/AvatarUrlCacheManager.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Texture;
class Transform;
}
namespace Engine::Gui {
class RawImage;
}
namespace Com::Ombrix::WebService::Avatar {
class AvatarManager;
}

namespace Com::Ombrix::View::Component {

// The game avatar of an account, a table player, a bot or the administrator, fetched at the
// picture's own on-screen size. It holds one reference on the shared texture it shows; an answer
// for a former account (by account id) or picture (by token) is ignored. A picture that cannot be
// fetched takes its loading icon away, so what lies under the view shows instead.
class PlayerAvatar : public BaseView {
public:
    void UpdateData(const Smartfox::Game::UserInfo& userInfo);
    void UpdateData(int accountId);
    void UpdateData(int accountId, const std::string& avatarUrl);
    void UpdateNPCData(int npc);
    void UpdateAdminData();
    // Loads a picture path without forgetting the account.
    void LoadImageOnly(const std::string& avatarUrl);
    void Reset();
    void Dispose();
    void Show();
    void Hide();

    void SetIsEnable(bool enable);
    void SetIsCacheOnDisk(bool cache) { _isCacheOnDisk = cache; }
    // The picture's size in UI units, measured on first use.
    Engine::Vector2 ImageSize();
    // The image host, the size segment of ImageSize and the path; "" for an empty path.
    std::string FormatAvatarUrl(const std::string& path);
    std::string GetPlayerAvatarUrl(const std::string& path);

    int AccountId() const { return _accountId; }
    int NpcId() const { return _npcID; }
    const std::string& Token() const { return _token; }
    bool HoldsTexture() const { return static_cast<bool>(_textureRef); }

    bool _isCacheOnDisk = false;
    Engine::Ref<Engine::Gui::RawImage> RealAvatar;
    Engine::Ref<EnhancedButton> Button;
    Base::Event<> ClickAvatarHandler;

protected:
    void Start() override;
    void OnDestroy() override;
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void GetAvatar(const std::string& path);
    // Shows one of the offline server's own textures, which holds no reference.
    void ShowOfflineAvatar(int id);
    void LoadUrl(const std::string& url, bool cache);
    void SetTexture(std::shared_ptr<Engine::Texture> texture);
    void ReleaseTexture();
    Engine::Transform* AvatarTransform() const;
    static bool IsOffline();

    void OnAvatarLoaded(const void* sender, const WebService::Avatar::Cache::AvatarLoadedArgs& args);
    void OnDownloadImage(const void* sender, const WebService::Image::DownloadedImageArgs& args);
    void OnDownloadFailed(const void* sender, const WebService::Image::DownloadedImageArgs& args);
    void OnClickButton(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);

    std::optional<Smartfox::Game::UserInfo> _userInfo;
    int _accountId = -1;
    int _npcID = -1;
    std::shared_ptr<WebService::Image::TextureRef> _textureRef;
    bool isDestroy = false;
    std::string _token;
    Engine::Vector2 _imageSize{0, 0};
    // What the handlers were added to, so they are removed from the same ones.
    std::weak_ptr<WebService::Avatar::AvatarManager> _avatarModule;
    // The loader may go first at shut-down; the subscription then removes nothing.
    Base::Subscription _downloads;
    Base::Subscription _failures;
    Engine::Ref<EnhancedButton> _subscribedButton;
};

} // namespace Com::Ombrix::View::Component
