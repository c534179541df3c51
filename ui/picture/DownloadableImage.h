#pragma once

#include "ui/core/BaseView.h"

#include "platform/base/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "webservice/image/DownloadedImageArgs.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class Texture;
}
namespace Engine::Gui {
class RawImage;
}

namespace Com::Ombrix::View::Component::Control {

// A picture from the image host, asked at the size the view occupies on screen. While it shows a
// downloaded picture it holds one reference on the shared texture, so equal pictures on many views
// cost one texture. A picture that cannot be fetched leaves the defaults shown, and tells its
// listeners it is done all the same, so nothing waits on it for ever.
class DownloadableImage : public BaseView {
public:
    // The first raw image on the view's object or its children, inactive ones included, when the
    // scene set none.
    Engine::Gui::RawImage* RawImage();
    // The view's own rectangle.
    Engine::Vector2 ImageSize() const;

    // With the view's own instance id as token.
    void DownloadImage(const std::string& url);
    void DownloadImage(const std::string& url, int downloadToken);
    // None shows the defaults.
    void SetTexture(std::shared_ptr<Engine::Texture> texture);
    void Reset();
    // Let go of the held reference; the texture stays shown.
    void ClearCache() { ReleaseTexture(); }
    void Dispose() { ReleaseTexture(); }
    void OnLoadImage() { LoadImageHandler.Raise(this); }

    const std::string& Url() const { return _url; }
    int Token() const { return _token; }
    bool HoldsTexture() const { return static_cast<bool>(_textureRef); }

    Engine::Ref<Engine::Gui::RawImage> _rawImage;
    Engine::Vector2 _sizeImage{0, 0};
    bool _isCacheOnDisk = false;
    Engine::Color _defaultColor = Engine::Color::White();
    std::shared_ptr<Engine::Texture> _defaultImage;
    // Called after every texture change: true when the raw image is left with no texture at all.
    std::function<void(bool)> CompleteSetTextureAct;
    Base::Event<> LoadImageHandler;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void StartDownload(const std::string& url, int token);
    void ReleaseTexture();
    void OnDownloadImage(const void* sender, const WebService::Image::DownloadedImageArgs& args);
    void OnDownloadFailed(const void* sender, const WebService::Image::DownloadedImageArgs& args);

    std::shared_ptr<WebService::Image::TextureRef> _textureRef;
    int _token = -1;
    std::string _url;
    // The loader may go first at shut-down; the subscription then removes nothing.
    Base::Subscription _downloads;
    Base::Subscription _failures;
};

} // namespace Com::Ombrix::View::Component::Control
