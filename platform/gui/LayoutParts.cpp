/*
 * Finds out which components of an object take part in layout, and keeps the answers while a pass
 * is open. Casts are done once per concrete type; whether a component is live is checked again at
 * each read. PartsOf goes through a memo shared by all passes, while the two HasLive queries look
 * at the components directly and leave the memo alone.
 */
#include "platform/gui/LayoutParts.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

#include <typeinfo>
#include <unordered_map>

namespace Engine::Gui::Detail {
namespace {

// What a concrete component type implements, found once per type: most components implement none
// of the layout interfaces, and a failed cross-cast is the slow kind.
struct Kind {
    bool behaviour, element, controller, selfController, group, ignorer;
};

template <class T> bool Is(Component& component) { return dynamic_cast<T*>(&component) != nullptr; }

// The reference stays good as more types are added, since an unordered_map does not move its
// elements when it grows.
const Kind& KindOf(Component& component) {
    static std::unordered_map<const std::type_info*, Kind> kinds;
    const std::type_info* type = &typeid(component);
    auto it = kinds.find(type);
    if (it == kinds.end()) {
        const Kind kind{Is<Behaviour>(component),         Is<ILayoutElement>(component), Is<ILayoutController>(component),
                        Is<ILayoutSelfController>(component), Is<ILayoutGroup>(component),   Is<ILayoutIgnorer>(component)};
        it = kinds.emplace(type, kind).first;
    }
    return it->second;
}

// A layout component that takes part: not a behaviour switched off.
bool IsLive(Component& component, const Kind& kind) {
    return (kind.element || kind.controller || kind.ignorer) &&
           (!kind.behaviour || static_cast<Behaviour&>(component).IsActiveAndEnabled());
}

template <class Want> bool AnyLive(const GameObject& object, Want want) {
    return !object.VisitComponents<Component>([&want](Component& component) {
        const Kind& kind = KindOf(component);
        // Returning false stops the visit at the first live match, and the negation outside turns
        // that into "found".
        return !(want(kind) && IsLive(component, kind));
    });
}

LayoutParts Read(const GameObject& object) {
    LayoutParts parts;
    std::vector<ILayoutController*> others;
    for (Component* component : object.GetComponents<Component>()) {
        const Kind& kind = KindOf(*component);
        if (!IsLive(*component, kind)) continue;
        if (kind.element) parts.elements.push_back(dynamic_cast<ILayoutElement*>(component));
        if (kind.controller)
            (kind.selfController ? parts.controllers : others).push_back(dynamic_cast<ILayoutController*>(component));
        parts.hasGroup = parts.hasGroup || kind.group;
        if (kind.ignorer && dynamic_cast<ILayoutIgnorer*>(component)->IgnoreLayout()) parts.ignoresLayout = true;
    }
    // Self controllers went straight into the list, so adding the others now puts them behind,
    // each kind in component order.
    parts.controllers.insert(parts.controllers.end(), others.begin(), others.end());
    return parts;
}

struct Memo {
    int depth = 0;
    std::unordered_map<const GameObject*, LayoutParts> parts;
};

Memo& M() {
    static Memo memo;
    return memo;
}

} // namespace

LayoutPass::LayoutPass() { ++M().depth; }

bool HasLiveGroup(const GameObject& object) {
    return AnyLive(object, [](const Kind& kind) { return kind.group; });
}

bool HasLiveController(const GameObject& object) {
    return AnyLive(object, [](const Kind& kind) { return kind.controller; });
}

LayoutPass::~LayoutPass() {
    if (--M().depth == 0) M().parts.clear();
}

// Outside a pass the reference lasts only until the next call, which clears the memo.
const LayoutParts& PartsOf(const GameObject& object) {
    auto& parts = M().parts;
    if (M().depth == 0) parts.clear();  // outside a pass nothing may be kept
    auto it = parts.find(&object);
    if (it == parts.end()) it = parts.emplace(&object, Read(object)).first;
    return it->second;
}

} // namespace Engine::Gui::Detail
