/*
 * Loads the picture of a sent item and, once it arrives, flies it to a seat. UpdateData only
 * stores the start point, the target and the token and requests the image; the movement begins in
 * OnDownloadImage, so nothing flies before there is something to show. Dispose ends the picture's
 * life with a shrink, and OnDestroy stops the tweens and returns the texture.
 */
#include "table/surprise/SendSurpriseItem.h"

#include "table/scene/BasePlayer.h"
#include "ui/core/TweenView.h"

#include "core/utils/UrlUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectTransform.h"
#include "ui/picture/PictureSize.h"
#include "webservice/image/LoadImageHelper.h"
#include "webservice/image/TextureRef.h"

#include <cmath>

namespace Com::Ombrix::View::InGame::Suprise {

using WebService::Image::LoadImageHelper;

Engine::Gui::RectTransform* SendSurpriseItem::rectTransform() const {
    return dynamic_cast<Engine::Gui::RectTransform*>(GetTransform());
}

void SendSurpriseItem::OnInit() {
    BaseView::OnInit();
    if (auto* loader = LoadImageHelper::Instance()) loader->DownloadImageHandler.Add(this, &SendSurpriseItem::OnDownloadImage);
}

void SendSurpriseItem::OnDestroy() {
    BaseView::OnDestroy();
    if (auto* loader = LoadImageHelper::Instance())
        loader->DownloadImageHandler.Remove(this, &SendSurpriseItem::OnDownloadImage);
    // Tweens run on two transforms, the flight and zoom on the root and the shrink on the image,
    // so both have to be stopped before the object goes.
    TweenView::KillAllTweens(GetTransform());
    if (ItemImage) TweenView::KillAllTweens(ItemImage->GetTransform());
    ReleasePicture();
}

void SendSurpriseItem::ReleasePicture() {
    if (!_textureRef) return;
    auto held = std::move(_textureRef);
    _textureRef.reset();
    held->Release();
}

void SendSurpriseItem::UpdateData(const WebService::Surprise::Surprise& item, Engine::Vector3 fromPosition, BasePlayer* to) {
    ReleasePicture();
    _fromPosition = fromPosition;
    // Held as a Ref because the seat may disappear while the image is loading; the checks in
    // OnDownloadImage then skip the flight.
    _toPlayer = to ? to->PlaceSurpriseItem.Get() : nullptr;
    _token = item.Image;
    const auto* rect = rectTransform();
    const Engine::Vector2 size = rect ? rect->GetRect().Size() : Engine::Vector2{0, 0};
    const auto pixels = ::Com::Ombrix::View::Component::PictureSize::Of(rect);
    if (LoadImageHelper::Instance())
        LoadImageHelper::Load(Utils::UrlUtils::GetImageUrl(item.Image, static_cast<int>(std::trunc(size.x)),
                                                           static_cast<int>(std::trunc(size.y))),
                              _token, true, pixels.width, pixels.height);
}

void SendSurpriseItem::OnDownloadImage(const void*, const WebService::Image::DownloadedImageArgs& args) {
    const auto* token = std::any_cast<std::string>(&args.Token);
    // Accepts one picture only: a repeated download event would otherwise restart the flight, and
    // one that comes after Dispose would start it on an object that is shrinking away.
    if (!token || *token != _token || _textureRef || !args.TextureRef || _disposed) return;
    _textureRef = args.TextureRef;
    if (ItemImage) {
        ItemImage->SetTexture(_textureRef->GetTexture());
        ItemImage->GetGameObject()->SetActive(true);
    }
    Engine::Transform* transform = GetTransform();
    // The start position is set before the change of parent, which is asked to keep it, so the
    // picture does not jump to the seat.
    transform->SetPosition(_fromPosition);
    // A seat without an anchor keeps the picture where it started.
    if (_toPlayer) transform->SetParent(_toPlayer.Get(), true);
    transform->SetLocalScale({1, 1, 1});
    if (_toPlayer) {
        // The target is zero because the picture is by now a child of the anchor.
        auto move = TweenView::Move(transform, {0, 0, 0}, FlyTime, true);
        move->SetEaseType(Engine::Tween::Ease::OutCirc).SetMulti(true);
        move->Start();
    }
    auto zoom = TweenView::EffectZoom(transform, 1.5f, FlyTime);
    zoom->SetMulti(true);
    zoom->Start();
}

void SendSurpriseItem::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (!ItemImage) {
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    // The object may be destroyed by other means during the shrink, so the callback checks the Ref
    // first.
    Engine::Ref<Engine::GameObject> self = GetGameObject();
    auto shrink = TweenView::ScaleTo(ItemImage->GetTransform(), 0.0f, ShrinkTime);
    shrink->SetOnComplete([self](TweenItem&) {
        if (self) Engine::Object::Destroy(self.Get());
    });
    shrink->Start();
}

} // namespace Com::Ombrix::View::InGame::Suprise
