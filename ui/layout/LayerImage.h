#pragma once

#include "ui/core/BaseView.h"

#include "platform/base/Event.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

namespace Engine {
class Transform;
}
namespace Engine::Gui {
class CanvasGroup;
}

namespace Com::Ombrix::View::Component {

// One picture composed of several downloaded layers, shown only once every layer has arrived.
class LayerImage : public BaseView {
public:
    void Download(const std::vector<std::string>& urls);
    // Destroys every layer.
    void Reset();

    int PendingLayers() const { return _downloadCount; }

    Engine::Prefab _baseImage;  // its root carries a DownloadableImage
    Engine::Ref<Engine::Transform> _layerParent;
    Engine::Ref<Engine::Gui::CanvasGroup> _canvasGroup;

private:
    void OnLayerLoaded(const void* sender, const Base::EventArgs& args);
    void Reveal();
    void DestroyLayers();

    int _countItems = 0;
    int _downloadCount = 0;
};

// A layered picture of that size, its layers built as downloadable images of the same size.
LayerImage* BuildLayerImage(Engine::Transform* parent, Engine::Vector2 size);

} // namespace Com::Ombrix::View::Component
