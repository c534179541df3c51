/*
 * Shows an account's social-network picture and lets a player switch between it and the game
 * avatar. The social picture takes two steps: a shared manager is asked for the address at the
 * measured size, then the loader is asked for the picture, and each answer is checked against what
 * this view last requested. The switching views pass the account data on to a large and a small
 * copy of both avatars and turn objects, buttons and markers on or off to match. The enhanced
 * switch changes only the visibility rules, through overrides that the base Load calls. A separate
 * small view picks one image out of a numbered list.
 */
#include "ui/picture/SocialAvatars.h"

#include "ui/picture/LoadingIcon.h"
#include "ui/picture/PictureSize.h"

#include "core/utils/StringUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectTransform.h"
#include "webservice/image/LoadImageHelper.h"

#include <any>
#include <cmath>

namespace Com::Ombrix::View::Component {

namespace {

constexpr float LoadingIconDelay = 0.5f;

void SetObjectActive(Engine::Component* component, bool active) {
    // Works on the whole game object, so everything beneath it goes on or off as well; an unset
    // reference is skipped, which makes each part of the switch optional.
    if (component) component->GetGameObject()->SetActive(active);
}

} // namespace

Engine::Transform* FacebookAvatar::ImageTransform() const {
    return FacebookImage ? FacebookImage->GetTransform() : nullptr;
}

void FacebookAvatar::Awake() {
    BaseView::Awake();
    // Handlers are added on waking, unlike in PlayerAvatar, which adds them during its Init.
    AddEvent();
}

void FacebookAvatar::OnAddEvent() {
    if (auto* loader = WebService::Image::LoadImageHelper::Instance())
        _downloads = loader->DownloadImageHandler.Subscribe(this, &FacebookAvatar::OnDownloadImage);
    WebService::Facebook::FacebookAvatarManager::Instance().AvatarRetrievedHandler.Add(
        this, &FacebookAvatar::OnAvatarRetrieved);
}

void FacebookAvatar::OnRemoveEvent() {
    _downloads.Reset();
    WebService::Facebook::FacebookAvatarManager::Instance().AvatarRetrievedHandler.Remove(
        this, &FacebookAvatar::OnAvatarRetrieved);
}

void FacebookAvatar::OnDestroy() {
    BaseView::OnDestroy();
    ReleaseTexture();
}

void FacebookAvatar::Measure(int& width, int& height) const {
    width = height = 0;
    if (!FacebookImage) return;
    if (const auto* rect = FacebookImage->GetRectTransform()) {
        const Engine::Vector2 size = rect->GetRect().Size();
        // Truncated sizes serve both as the request and as the check on its answer, so both have
        // to come from this method: 99.6 is asked for as 99 and compared as 99.
        width = static_cast<int>(std::trunc(size.x));
        height = static_cast<int>(std::trunc(size.y));
    }
}

void FacebookAvatar::UpdateData(const std::string& facebookId) {
    SetTexture(nullptr);
    int width = 0, height = 0;
    Measure(width, height);
    // Stored before the request, because OnAvatarRetrieved compares the answer with it.
    _facebookId = facebookId;
    LoadingIconManager::Create(ImageTransform(), LoadingIconDelay);
    WebService::Facebook::FacebookAvatarManager::Instance().RetrieveAvatar(facebookId, width, height);
}

void FacebookAvatar::OnAvatarRetrieved(const void*, const WebService::Facebook::AvatarRetrievedArgs& args) {
    int width = 0, height = 0;
    Measure(width, height);
    // The manager is shared, so answers for other views arrive here too. The size tells apart two
    // views of one account: a 64 by 64 copy ignores the address fetched for a 200 by 200 one. The
    // rectangle is measured again at this point, so the answer has to fit its present size.
    if (args.FacebookId != _facebookId || args.Width != width || args.Heigth != height) return;
    LoadingIconManager::Dispose(ImageTransform());
    _downloadToken = Utils::StringUtils::ToMD5(args.Url);
    // OnDownloadImage accepts a picture only while none is held, so the previous one is given back
    // before the new request.
    ReleaseTexture();
    const auto pixels = PictureSize::Of(FacebookImage ? FacebookImage->GetRectTransform() : nullptr);
    WebService::Image::LoadImageHelper::Load(args.Url, _downloadToken, false, pixels.width, pixels.height);
}

void FacebookAvatar::OnDownloadImage(const void*, const WebService::Image::DownloadedImageArgs& args) {
    const auto* token = std::any_cast<std::string>(&args.Token);
    // Passes over tokens of another type, downloads meant for other views, a second answer once a
    // picture is held, and answers that carry no texture.
    if (!token || _downloadToken.empty() || *token != _downloadToken || _textureRef || !args.TextureRef) return;
    LoadingIconManager::Dispose(ImageTransform());
    _textureRef = args.TextureRef;
    SetTexture(_textureRef->GetTexture());
}

void FacebookAvatar::SetTexture(std::shared_ptr<Engine::Texture> texture) {
    if (!FacebookImage) return;
    if (!texture) {
        // Only hides the image; the texture stays set on it until the next one replaces it.
        FacebookImage->SetEnabled(false);
        return;
    }
    FacebookImage->SetTexture(std::move(texture));
    FacebookImage->SetColor(Engine::Color::White());
    FacebookImage->SetEnabled(true);
}

void FacebookAvatar::ReleaseTexture() {
    if (!_textureRef) return;
    auto held = std::move(_textureRef);
    _textureRef.reset();
    held->Release();
}

void FacebookAvatar::Reset() {
    // A reset picture waits for nothing, so no spinner is left over it.
    LoadingIconManager::Dispose(ImageTransform());
    // A download still on its way no longer matches and is ignored. The image is then hidden
    // before its texture reference is given back.
    _downloadToken.clear();
    SetTexture(nullptr);
    ReleaseTexture();
}

void FacebookAvatar::Dispose() { ReleaseTexture(); }

void SwitchAvatar::Start() {
    if (PlayerAvatarButton) PlayerAvatarButton->ClickHandler.Add(this, &SwitchAvatar::OnPlayerAvatarClick);
    if (FacebookAvatarButton) FacebookAvatarButton->ClickHandler.Add(this, &SwitchAvatar::OnFacebookAvatarClick);
}

void SwitchAvatar::SetAvatar(bool avatarPlayer) {
    SetObjectActive(PlayerAvatar.Get(), avatarPlayer);
    if (PlayerAvatarSelect) PlayerAvatarSelect->SetActive(avatarPlayer);
    SetObjectActive(FacebookAvatar.Get(), !avatarPlayer);
    if (FacebookAvatarSelect) FacebookAvatarSelect->SetActive(!avatarPlayer);
}

void SwitchAvatar::Load(int accountId, const std::string& avatar, const std::string& facebookId) {
    // The order matters: SetAvatar turns the player marker on, and SetButtonState hides it again
    // when there is no social account to switch to. The other way round, the marker would stay
    // visible. Both calls are virtual, so EnhancedSwitchAvatar follows the same order with its own
    // rules.
    SetAvatar(true);
    SetButtonState(accountId, avatar, facebookId);
}

void SwitchAvatar::SetButtonState(int accountId, const std::string& avatar, const std::string& facebookId) {
    // The large and the small copy each load for themselves, since their sizes and therefore their
    // addresses can differ.
    if (PlayerAvatar) PlayerAvatar->UpdateData(accountId, avatar);
    if (SmallPlayerAvatar) SmallPlayerAvatar->UpdateData(accountId, avatar);
    if (!facebookId.empty()) {
        if (FacebookAvatar) FacebookAvatar->UpdateData(facebookId);
        if (SmallFacebookAvatar) SmallFacebookAvatar->UpdateData(facebookId);
        SetButtonsActive(true, true);
    } else {
        // With no social account there is no choice to offer, so both buttons and both markers go.
        SetButtonsActive(false, false);
        HideMarkers();
    }
}

void SwitchAvatar::Reset() {
    if (PlayerAvatar) PlayerAvatar->Reset();
    if (SmallPlayerAvatar) SmallPlayerAvatar->Reset();
    if (FacebookAvatar) FacebookAvatar->Reset();
    if (SmallFacebookAvatar) SmallFacebookAvatar->Reset();
    // The buttons stay hidden until SetButtonState is given a social account again.
    SetButtonsActive(false, false);
}

void SwitchAvatar::SetButtonsActive(bool playerButton, bool facebookButton) {
    SetObjectActive(PlayerAvatarButton.Get(), playerButton);
    SetObjectActive(FacebookAvatarButton.Get(), facebookButton);
}

void SwitchAvatar::HideMarkers() {
    if (PlayerAvatarSelect) PlayerAvatarSelect->SetActive(false);
    if (FacebookAvatarSelect) FacebookAvatarSelect->SetActive(false);
}

void EnhancedSwitchAvatar::Start() {
    SwitchAvatar::Start();
    // This variant never turns the markers on: its SetAvatar leaves them alone, and the button on
    // view already tells which picture is shown.
    HideMarkers();
}

void EnhancedSwitchAvatar::SetAvatar(bool avatarPlayer) {
    SetObjectActive(PlayerAvatar.Get(), avatarPlayer);
    SetObjectActive(FacebookAvatar.Get(), !avatarPlayer);
    // While the player's picture is shown only the social button is active, and the reverse.
    SetButtonsActive(!avatarPlayer, avatarPlayer);
}

void EnhancedSwitchAvatar::SetButtonState(int accountId, const std::string& avatar, const std::string& facebookId) {
    SwitchAvatar::SetButtonState(accountId, avatar, facebookId);
    // The base call has just turned both buttons on. Only the one leading to the social picture
    // may stay, which fits the player's picture that Load shows first.
    if (!facebookId.empty()) SetButtonsActive(false, true);
}

void NPCAvatar::SetAvatar(int x) {
    // Counting down to 1 keeps the unsigned index from wrapping below 0, and an empty list runs no
    // step. With three images and x = 2, the third goes off, the second on and the first off. A
    // missing entry is skipped but keeps its number.
    for (std::size_t i = Avatars.size(); i >= 1; --i)
        if (Avatars[i - 1]) Avatars[i - 1]->GetGameObject()->SetActive(static_cast<int>(i) == x);
}

void NPCAvatar::Show() { GetGameObject()->SetActive(true); }

void NPCAvatar::Hide() { GetGameObject()->SetActive(false); }

} // namespace Com::Ombrix::View::Component
