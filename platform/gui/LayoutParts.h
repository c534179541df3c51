#pragma once

#include "platform/gui/Layout.h"

#include <vector>

namespace Engine {
class GameObject;
}

namespace Engine::Gui::Detail {

// The live layout components of an object (behaviours active and enabled).
struct LayoutParts {
    std::vector<ILayoutElement*> elements;
    std::vector<ILayoutController*> controllers;  // self controllers first
    bool hasGroup = false;
    bool ignoresLayout = false;
};

// While a pass is open each object's parts are read once and kept: a rebuild asks for them several
// times per object, and reading them means casting every component. Passes nest; the parts are
// dropped when the outermost one closes. Open one around any use of PartsOf.
class LayoutPass {
public:
    LayoutPass();
    ~LayoutPass();
    LayoutPass(const LayoutPass&) = delete;
    LayoutPass& operator=(const LayoutPass&) = delete;
};

// Valid until the outermost pass closes.
const LayoutParts& PartsOf(const GameObject& object);

// What marking a layout dirty asks of an object, read live and kept nowhere: it is asked for every
// graphic made dirty, thousands of times while a screen is built, each outside any pass.
bool HasLiveGroup(const GameObject& object);
bool HasLiveController(const GameObject& object);

} // namespace Engine::Gui::Detail
