/*
 * Fetches a picture through the shared loader and puts it on a raw image, with a loading icon
 * meanwhile and default looks when there is none. A request first resets the view, then records
 * the full address and asks the loader. The loader's replies are matched by that address, and a
 * matching one removes the icon, sets the texture and raises the load event. The held texture
 * reference is given back on reset, on destruction or on demand.
 */
#include "ui/picture/DownloadableImage.h"

#include "ui/picture/LoadingIcon.h"
#include "ui/picture/PictureSize.h"

#include "core/global/GlobalManager.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectTransform.h"
#include "webservice/image/LoadImageHelper.h"

#include <fmt/format.h>

#include <cmath>

namespace Com::Ombrix::View::Component::Control {

namespace {

// The icon stays at zero scale for this long, so a picture that arrives within half a second shows
// no icon at all.
constexpr float LoadingIconDelay = 0.5f;

// Passes null on for a missing image; the icon manager ignores a null transform.
Engine::Transform* TransformOf(Engine::Gui::RawImage* image) { return image ? image->GetTransform() : nullptr; }

} // namespace

Engine::Gui::RawImage* DownloadableImage::RawImage() {
    if (!_rawImage) _rawImage = GetGameObject()->GetComponentInChildren<Engine::Gui::RawImage>(true);
    return _rawImage.Get();
}

Engine::Vector2 DownloadableImage::ImageSize() const {
    const auto* rect = dynamic_cast<const Engine::Gui::RectTransform*>(GetTransform());
    return rect ? rect->GetRect().Size() : Engine::Vector2{0, 0};
}

void DownloadableImage::Awake() { AddEvent(); }

void DownloadableImage::OnAddEvent() {
    if (auto* loader = WebService::Image::LoadImageHelper::Instance()) {
        _downloads = loader->DownloadImageHandler.Subscribe(this, &DownloadableImage::OnDownloadImage);
        _failures = loader->DownloadFailedHandler.Subscribe(this, &DownloadableImage::OnDownloadFailed);
    }
}

void DownloadableImage::OnRemoveEvent() {
    _downloads.Reset();
    _failures.Reset();
}

// The reference is given back here as well, so a view destroyed while showing a picture does not
// keep its hold on the shared texture.
void DownloadableImage::OnDestroy() {
    BaseView::OnDestroy();
    ReleaseTexture();
}

void DownloadableImage::DownloadImage(const std::string& url) {
    Reset();
    StartDownload(url, GetGameObject()->InstanceId());
}

void DownloadableImage::DownloadImage(const std::string& url, int downloadToken) {
    Reset();
    StartDownload(url, downloadToken);
}

void DownloadableImage::StartDownload(const std::string& url, int token) {
    // Nothing to fetch: the defaults stay, and no request goes out that could only fail.
    if (url.empty()) return;
    LoadingIconManager::Create(TransformOf(RawImage()), LoadingIconDelay);
    const Engine::Vector2 size = ImageSize();
    const auto& config = Core::GlobalManager::assetConfig();
    const std::string host = config ? config->ImageHost() : std::string();
    // The size is cut to whole units: a view of 120.7 by 80.2 asking for a.png gets
    // "<host>/w_120,h_80/a.png". The address is stored before Load is called, so a reply raised
    // during that call is already recognised.
    _url = fmt::format("{0}/w_{1},h_{2}/{3}", host, static_cast<int>(std::trunc(size.x)),
                       static_cast<int>(std::trunc(size.y)), url);
    _token = token;
    const auto pixels = PictureSize::Of(dynamic_cast<const Engine::Gui::RectTransform*>(GetTransform()));
    if (WebService::Image::LoadImageHelper::Instance())
        WebService::Image::LoadImageHelper::Load(_url, _token, _isCacheOnDisk, pixels.width, pixels.height);
}

// The raw image lets go of the texture before the reference is released, so it does not go on
// showing one the view no longer holds. Clearing the address makes late replies to the old request
// fall through.
void DownloadableImage::Reset() {
    _token = -1;
    Engine::Gui::RawImage* image = RawImage();
    if (image) image->SetTexture(nullptr);
    LoadingIconManager::Dispose(TransformOf(image));
    ReleaseTexture();
    SetTexture(nullptr);
    _url.clear();
}

void DownloadableImage::SetTexture(std::shared_ptr<Engine::Texture> texture) {
    Engine::Gui::RawImage* image = RawImage();
    if (image) {
        if (texture) {
            image->SetTexture(std::move(texture));
            // White leaves the picture's own colours unchanged; the default colour would tint it.
            image->SetColor(Engine::Color::White());
        } else {
            image->SetColor(_defaultColor);
            image->SetTexture(_defaultImage);
        }
    }
    // Without a default image, passing null leaves the raw image empty and reports true; so does a
    // view that has no raw image.
    if (CompleteSetTextureAct) CompleteSetTextureAct(!image || !image->GetTexture());
}

void DownloadableImage::ReleaseTexture() {
    if (!_textureRef) return;
    // Forgotten first, so that no later path releases the same reference again.
    auto held = std::move(_textureRef);
    _textureRef.reset();
    held->Release();
}

void DownloadableImage::OnDownloadImage(const void*, const WebService::Image::DownloadedImageArgs& args) {
    // Replies for every view arrive here, so those for other addresses are dropped. A view that
    // already holds a texture ignores a repeat; after ClearCache it holds none and would take a
    // later reply for the same address.
    if (_url.empty() || args.Url != _url || _textureRef || !args.TextureRef) return;
    if (RawImage()) LoadingIconManager::Dispose(TransformOf(RawImage()));
    _textureRef = args.TextureRef;
    SetTexture(_textureRef->GetTexture());
    OnLoadImage();
}

void DownloadableImage::OnDownloadFailed(const void*, const WebService::Image::DownloadedImageArgs& args) {
    // A failure does not replace a picture that is already held. The address is kept, so a later
    // success for it is still accepted.
    if (_url.empty() || args.Url != _url || _textureRef) return;
    if (RawImage()) LoadingIconManager::Dispose(TransformOf(RawImage()));
    SetTexture(nullptr);
    OnLoadImage();
}

} // namespace Com::Ombrix::View::Component::Control
