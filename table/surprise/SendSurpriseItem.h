#pragma once

#include "ui/core/BaseView.h"

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "webservice/image/DownloadedImageArgs.h"
#include "webservice/surprise/Surprise.h"

#include <memory>
#include <string>

namespace Engine::Gui {
class RawImage;
class RectTransform;
}
namespace Com::Ombrix::View {
class BasePlayer;
}

namespace Com::Ombrix::View::InGame::Suprise {

// One surprise picture: once downloaded it flies from the sender to the receiving seat's anchor
// and stays there until disposed, when it shrinks away.
class SendSurpriseItem : public BaseView {
public:
    static constexpr float FlyTime = 1;
    static constexpr float ShrinkTime = 0.5f;

    Engine::Ref<Engine::Gui::RawImage> ItemImage;

    void UpdateData(const WebService::Surprise::Surprise& item, Engine::Vector3 fromPosition, BasePlayer* to);
    // Shrinks the picture, then destroys it.
    void Dispose();

    Engine::Gui::RectTransform* rectTransform() const;
    bool HasPicture() const { return _textureRef != nullptr; }

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void OnDownloadImage(const void* sender, const WebService::Image::DownloadedImageArgs& args);
    void ReleasePicture();

    std::shared_ptr<WebService::Image::TextureRef> _textureRef;
    std::string _token;
    Engine::Vector3 _fromPosition{};
    Engine::Ref<Engine::Gui::RectTransform> _toPlayer;
    bool _disposed = false;
};

} // namespace Com::Ombrix::View::InGame::Suprise
