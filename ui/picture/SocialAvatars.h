#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"
#include "ui/picture/PlayerAvatar.h"

#include "platform/base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "webservice/facebook/FacebookAvatarManager.h"
#include "webservice/image/DownloadedImageArgs.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Texture;
class Transform;
}
namespace Engine::Gui {
class Image;
class RawImage;
}

namespace Com::Ombrix::View::Component {

// The picture of a social-network account: its address is asked first at the picture's own size,
// then the picture itself, never from the disk cache.
class FacebookAvatar : public BaseView {
public:
    void UpdateData(const std::string& facebookId);
    void Reset();
    void Dispose();

    const std::string& FacebookId() const { return _facebookId; }
    bool HoldsTexture() const { return static_cast<bool>(_textureRef); }

    Engine::Ref<Engine::Gui::RawImage> FacebookImage;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    // The picture's rectangle, width and height truncated to whole units.
    void Measure(int& width, int& height) const;
    void SetTexture(std::shared_ptr<Engine::Texture> texture);
    void ReleaseTexture();
    Engine::Transform* ImageTransform() const;
    void OnAvatarRetrieved(const void* sender, const WebService::Facebook::AvatarRetrievedArgs& args);
    void OnDownloadImage(const void* sender, const WebService::Image::DownloadedImageArgs& args);

    std::string _facebookId;
    std::shared_ptr<WebService::Image::TextureRef> _textureRef;
    std::string _downloadToken;
    // The loader may go first at shut-down; the subscription then removes nothing.
    Base::Subscription _downloads;
};

// Both pictures of one player, one shown large; the buttons choose which.
class SwitchAvatar : public BaseView {
public:
    virtual void SetAvatar(bool avatarPlayer);
    virtual void Load(int accountId, const std::string& avatar, const std::string& facebookId);
    virtual void SetButtonState(int accountId, const std::string& avatar, const std::string& facebookId);
    virtual void Reset();

    Engine::Ref<View::Component::PlayerAvatar> PlayerAvatar;
    Engine::Ref<View::Component::FacebookAvatar> FacebookAvatar;
    Engine::Ref<View::Component::PlayerAvatar> SmallPlayerAvatar;
    Engine::Ref<EnhancedButton> PlayerAvatarButton;
    Engine::Ref<Engine::GameObject> PlayerAvatarSelect;
    Engine::Ref<View::Component::FacebookAvatar> SmallFacebookAvatar;
    Engine::Ref<EnhancedButton> FacebookAvatarButton;
    Engine::Ref<Engine::GameObject> FacebookAvatarSelect;

protected:
    void Start() override;
    void SetButtonsActive(bool playerButton, bool facebookButton);
    void HideMarkers();

private:
    void OnPlayerAvatarClick(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args) {
        SetAvatar(true);
    }
    void OnFacebookAvatarClick(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args) {
        SetAvatar(false);
    }
};

// Shows only the button that leads to the other picture.
class EnhancedSwitchAvatar : public SwitchAvatar {
public:
    void SetAvatar(bool avatarPlayer) override;
    void SetButtonState(int accountId, const std::string& avatar, const std::string& facebookId) override;

protected:
    void Start() override;
};

// A fixed set of images, one shown.
class NPCAvatar : public Engine::Behaviour {
public:
    // Image x (counting from 1) alone is shown; any other x hides them all.
    void SetAvatar(int x);
    void Show();
    void Hide();

    std::vector<Engine::Ref<Engine::Gui::Image>> Avatars;
};

} // namespace Com::Ombrix::View::Component
