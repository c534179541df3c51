/*
 * Builds a picture from stacked downloads and keeps it transparent behind a loading icon until the
 * awaited layers have reported. Download clears the old layers, sets the countdown and starts one
 * copy of the template per url; each report then lowers the countdown through OnLayerLoaded, and
 * zero leads to Reveal. BuildLayerImage wires up the group, the layer parent and the template that
 * Download relies on.
 */
#include "ui/layout/LayerImage.h"

#include "ui/picture/DownloadableImage.h"
#include "ui/picture/LoadingIcon.h"
#include "ui/picture/PicturePrefabs.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/RectTransform.h"

namespace Com::Ombrix::View::Component {

void LayerImage::Download(const std::vector<std::string>& urls) {
    if (_canvasGroup) _canvasGroup->SetAlpha(0);
    DestroyLayers();
    // The countdown starts at the full number before any download begins, so a layer reporting
    // while the loop still runs cannot bring it to zero early.
    _countItems = _downloadCount = static_cast<int>(urls.size());
    LoadingIconManager::Create(GetTransform(), 0.5f);
    if (!_layerParent) return;
    for (const std::string& url : urls) {
        Engine::GameObject* object = Engine::Object::Instantiate(_baseImage, _layerParent.Get());
        auto* layer = object ? object->GetComponent<Control::DownloadableImage>() : nullptr;
        if (!layer) {
            // A layer that cannot be made never arrives; do not wait for it.
            --_downloadCount;
            continue;
        }
        object->GetTransform()->SetLocalPosition({0, 0, 0});
        object->GetTransform()->SetLocalScale({1, 1, 1});
        object->SetActive(true);
        // Subscribed before the download starts, so that a report made during that call is not
        // missed.
        layer->LoadImageHandler.Add(this, &LayerImage::OnLayerLoaded);
        layer->DownloadImage(url);
    }
    // If no layer could be made, no report will ever come, so the reveal has to happen here.
    if (_countItems > 0 && _downloadCount <= 0) Reveal();
}

void LayerImage::OnLayerLoaded(const void*, const Base::EventArgs&) {
    // Reports past the last awaited layer change nothing.
    if (_downloadCount <= 0) return;
    if (--_downloadCount > 0) return;
    Reveal();
}

void LayerImage::Reveal() {
    if (_canvasGroup) _canvasGroup->SetAlpha(1);
    LoadingIconManager::Dispose(GetTransform());
}

void LayerImage::Reset() { DestroyLayers(); }

void LayerImage::DestroyLayers() {
    if (!_layerParent) return;
    std::vector<Engine::GameObject*> children;
    // Collected first, because destroying a child at once shifts the indexes of those after it.
    for (std::size_t i = 0; i < _layerParent->ChildCount(); ++i) children.push_back(_layerParent->GetChild(i)->GetGameObject());
    for (Engine::GameObject* child : children) Engine::Object::DestroyImmediate(child);
}

LayerImage* BuildLayerImage(Engine::Transform* parent, Engine::Vector2 size) {
    Engine::GameObject* object = Engine::GameObject::Create<Engine::Gui::RectTransform>("LayerImage", parent);
    static_cast<Engine::Gui::RectTransform*>(object->GetTransform())->SetSizeDelta(size);
    auto* view = object->AddComponent<LayerImage>();
    view->_canvasGroup = object->AddComponent<Engine::Gui::CanvasGroup>();
    Engine::GameObject* layers = Engine::GameObject::Create<Engine::Gui::RectTransform>("Layers", object->GetTransform());
    static_cast<Engine::Gui::RectTransform*>(layers->GetTransform())->SetSizeDelta(size);
    view->_layerParent = layers->GetTransform();
    // The size is captured by value because the stored template outlives this call.
    view->_baseImage = Engine::Prefab("Layer", [size](Engine::Transform* layerParent) {
        return Prefabs::BuildDownloadableImage(layerParent, size)->GetGameObject();
    });
    return view;
}

} // namespace Com::Ombrix::View::Component
