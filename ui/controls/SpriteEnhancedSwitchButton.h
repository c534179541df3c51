/*
 * Gives the abstract slide switch its typed events. The base decides when to report and calls the
 * hooks; each override wraps the value or the pointer data in its arguments and raises the
 * matching event with this switch as sender.
 */
#pragma once

#include "ui/controls/EnhancedSwitchButton.h"

namespace Com::Ombrix::Dornvale::View::Common {

// A type of its own, distinct from the struct of the same name beside the base switch, so handlers
// for one do not fit the other.
struct ValueChangedArgs {
    bool Value = false;
};

struct PointerEventDataEventArgs {
    Engine::Gui::PointerEventData* EventData = nullptr;
};

// The slide switch with an icon that takes the background's tint.
class SpriteEnhancedSwitchButton : public Com::Ombrix::View::SwitchButtonBase {
public:
    void OnChangeValue(bool value) override { OnChangeValueHandler.Raise(this, {value}); }

    Base::Event<ValueChangedArgs> OnChangeValueHandler;
    Base::Event<PointerEventDataEventArgs> PointerEnterHandler;
    Base::Event<PointerEventDataEventArgs> PointerExitHandler;

    Engine::Ref<Engine::Gui::Image> _icon;  // optional

protected:
    void ShowValue(bool value) override;
    void RaisePointerEnter(Engine::Gui::PointerEventData* eventData) override {
        PointerEnterHandler.Raise(this, {eventData});
    }
    void RaisePointerExit(Engine::Gui::PointerEventData* eventData) override {
        PointerExitHandler.Raise(this, {eventData});
    }
};

} // namespace Com::Ombrix::Dornvale::View::Common
