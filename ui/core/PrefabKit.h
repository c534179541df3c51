#pragma once

// The few building blocks every prefab builder in code is made of: a rect placed in its parent, a label, a
// button, a text field and a popup shell. One look for all of them, so screens built apart read as one game.

#include "ui/look/LookControls.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RectTransform.h"

#include <string>

namespace Engine::Gui {
class InputField;
class RichTextLabel;
class ScrollRect;
} // namespace Engine::Gui

namespace Com::Ombrix::View {
class EnhancedButton;
class EnhancedLabelButton;
} // namespace Com::Ombrix::View

namespace Com::Ombrix::View::Kit {

// Dark text on the white panels; buttons in a blue that stands out of them.
inline constexpr Engine::Color TextColor{0.1f, 0.1f, 0.15f, 1};
inline constexpr Engine::Color ButtonColor{0.2f, 0.45f, 0.85f, 1};
inline constexpr Engine::Color ButtonTextColor{1, 1, 1, 1};
// Fields tinted, so that they stand out of the white panels they sit on.
inline constexpr Engine::Color FieldColor{0.92f, 0.94f, 0.98f, 1};

Engine::Gui::RectTransform* RectOf(Engine::GameObject* object);

// Stretched over its parent.
Engine::GameObject* Stretched(const std::string& name, Engine::Transform* parent);

// Centred in its parent at `position`, `size` large.
Engine::GameObject* Placed(const std::string& name, Engine::Transform* parent, Engine::Vector2 position,
                           Engine::Vector2 size);

// A plain block of one colour.
Engine::GameObject* Box(const std::string& name, Engine::Transform* parent, Engine::Vector2 position,
                        Engine::Vector2 size, Engine::Color color);

Engine::Gui::RichTextLabel* Label(const std::string& name, Engine::Transform* parent, Engine::Vector2 position,
                                  Engine::Vector2 size);

EnhancedButton* Button(const std::string& name, Engine::Transform* parent, Engine::Vector2 position,
                       Engine::Vector2 size);

// A button with a white "Label" child over its whole face.
EnhancedLabelButton* LabelledButton(const std::string& name, Engine::Transform* parent, Engine::Vector2 position,
                                    Engine::Vector2 size);

Engine::Gui::InputField* Field(const std::string& name, Engine::Transform* parent, Engine::Vector2 position,
                               Engine::Vector2 size = {400, 60});

struct VerticalListSetup {
    float spacing = 0;
    Engine::Gui::RectOffset padding{};
    Engine::Gui::TextAnchor childAlignment = Engine::Gui::TextAnchor::UpperLeft;
    // Rows stretched across the list; otherwise each keeps its own width.
    bool stretchRows = false;
    // The content grows with its rows. Leave it off where a recycling list sizes the content itself.
    bool fitRows = false;
    // The content this much narrower than the viewport, centred in it.
    float inset = 0;
};

// A list scrolled up and down inside `viewport`, which the caller has given its look and its mask:
// a "Content" rect along the viewport's top whose vertical layout group stacks the rows from the
// top, and a vertical scroll rect on the viewport. The rows go under the scroll rect's Content().
Engine::Gui::ScrollRect* VerticalList(Engine::GameObject* viewport, const VerticalListSetup& setup = {});

// A popup's object stretched over the screen with its one child, the white content panel, centred.
Engine::GameObject* PopupShell(const std::string& name, Engine::Transform* parent, Engine::Vector2 size);

template <class T> T* Popup(const std::string& name, Engine::Transform* parent, Engine::Vector2 size) {
    return PopupShell(name, parent, size)->template AddComponent<T>();
}

// The content panel that `Popup` made.
template <class T> Engine::Transform* Content(T* popup) { return popup->GetTransform()->GetChild(0); }

// A popup with the look's close button in the content panel's top right corner.
template <class T> T* ClosablePopup(const std::string& name, Engine::Transform* parent, Engine::Vector2 size) {
    T* popup = Popup<T>(name, parent, size);
    popup->CloseButton = Look::CloseButton(Content(popup), {size.x / 2 - 40, size.y / 2 - 40});
    return popup;
}

} // namespace Com::Ombrix::View::Kit
