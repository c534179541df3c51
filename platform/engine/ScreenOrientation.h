#pragma once

namespace Engine {

// How the device is held, as the screen reports it.
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

} // namespace Engine
