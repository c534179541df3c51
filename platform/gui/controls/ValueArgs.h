#pragma once

namespace Engine::Gui {

// The arguments of a control's value-changed (or end-edit) event: the new value.
template <class T> struct ValueArgs {
    T value{};
};

} // namespace Engine::Gui
