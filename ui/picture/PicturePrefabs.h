#pragma once

#include "platform/engine/Math.h"

namespace Engine {
class GameObject;
class Transform;
}
namespace Com::Ombrix::View::Component {
class LoadingIconManager;
}
namespace Com::Ombrix::View::Component::Control {
class DownloadableImage;
}

// Builders of the picture views, wired as a screen places them.
namespace Com::Ombrix::View::Component::Prefabs {

// The spinner: a square image that grows in.
Engine::GameObject* BuildLoadingIcon(Engine::Transform* parent);
// The manager with the spinner as its template.
LoadingIconManager* BuildLoadingIconManager(Engine::Transform* parent = nullptr);
// A server picture of the given size, its raw image on the view's own object.
Control::DownloadableImage* BuildDownloadableImage(Engine::Transform* parent, Engine::Vector2 size);

} // namespace Com::Ombrix::View::Component::Prefabs
