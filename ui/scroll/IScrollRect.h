#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Ref.h"
#include "platform/gui/RectTransform.h"

#include <vector>

namespace Com::Ombrix::View::Component::Control {

// A strip that moves its content itself and shows copies (clones) of template items, as a
// centring component drives it. The events carry empty arguments and the strip as sender.
class IScrollRect {
public:
    using RectList = std::vector<Engine::Ref<Engine::Gui::RectTransform>>;

    IScrollRect() = default;
    IScrollRect(const IScrollRect&) = delete;
    IScrollRect& operator=(const IScrollRect&) = delete;
    virtual ~IScrollRect() = default;

    virtual Engine::Gui::RectTransform* ContentScroll() const = 0;
    virtual Engine::Gui::RectTransform* ViewRect() = 0;
    // The clones from first to last, also their sibling order.
    virtual const RectList& ListClone() const = 0;
    // The templates, in sibling order.
    virtual const RectList& ListRoot() const = 0;
    virtual bool IsInfinityMode() const = 0;
    // Lays the content out now, `target` becoming the child the layout keeps in place.
    virtual void UpdateContent(Engine::Gui::RectTransform* target) = 0;

    Base::Event<> BeginMoveHandler;
    Base::Event<> BeginDragHandler;
    Base::Event<> DragHandler;
    Base::Event<> EndDragHandler;
    Base::Event<> StopScrollHandler;
    Base::Event<> DisposeHandler;
};

} // namespace Com::Ombrix::View::Component::Control
