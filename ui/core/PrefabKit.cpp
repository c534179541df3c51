/*
 * Builds interface objects in code: new objects with a rect under the given parent, plus the
 * components their kind needs. Stretched and Placed are the base: the first follows the parent's
 * size, the second has a size of its own, and the labels, buttons, fields and popups add images,
 * text and controls on top of them. Nothing is kept here; the returned pointer is the caller's way
 * to reach what was made, and further setup such as texts and handlers is left to the caller.
 */
#include "ui/core/PrefabKit.h"

#include "ui/controls/EnhancedButton.h"
#include "ui/controls/LabelButton.h"
#include "ui/look/LookArt.h"
#include "ui/look/LookControls.h"

#include "platform/gui/ContentSizeFitter.h"
#include "platform/gui/Image.h"
#include "platform/gui/controls/InputField.h"
#include "platform/gui/controls/ScrollRect.h"
#include "platform/gui/text/RichTextLabel.h"

namespace Com::Ombrix::View::Kit {

using Engine::GameObject;
using Engine::Transform;
using Engine::Gui::RectTransform;

// The cast is unchecked, so the object must have been created with a RectTransform, as the
// builders here do.
RectTransform* RectOf(GameObject* object) { return static_cast<RectTransform*>(object->GetTransform()); }

GameObject* Stretched(const std::string& name, Transform* parent) {
    GameObject* object = GameObject::Create<RectTransform>(name, parent);
    RectTransform* rect = RectOf(object);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    return object;
}

GameObject* Placed(const std::string& name, Transform* parent, Engine::Vector2 position, Engine::Vector2 size) {
    GameObject* object = GameObject::Create<RectTransform>(name, parent);
    // With the anchors left at one point, the size delta is the size itself; between spread
    // anchors it would be added to their distance.
    RectOf(object)->SetSizeDelta(size);
    RectOf(object)->SetAnchoredPosition(position);
    return object;
}

GameObject* Box(const std::string& name, Transform* parent, Engine::Vector2 position, Engine::Vector2 size,
                Engine::Color color) {
    GameObject* object = Placed(name, parent, position, size);
    object->AddComponent<Engine::Gui::Image>()->SetColor(color);
    return object;
}

Engine::Gui::RichTextLabel* Label(const std::string& name, Transform* parent, Engine::Vector2 position,
                                  Engine::Vector2 size) {
    auto* label = Placed(name, parent, position, size)->AddComponent<Engine::Gui::RichTextLabel>();
    label->SetColor(TextColor);
    return label;
}

EnhancedButton* Button(const std::string& name, Transform* parent, Engine::Vector2 position, Engine::Vector2 size) {
    GameObject* object = Placed(name, parent, position, size);
    auto* image = object->AddComponent<Engine::Gui::Image>();
    Look::SetFace(image, Look::ButtonShape());
    image->SetColor(ButtonColor);
    auto* button = object->AddComponent<EnhancedButton>();
    button->SetTargetGraphic(image);
    return button;
}

EnhancedLabelButton* LabelledButton(const std::string& name, Transform* parent, Engine::Vector2 position,
                                    Engine::Vector2 size) {
    EnhancedButton* button = Button(name, parent, position, size);
    // The label gets the button's own size at offset zero, and its dark default colour is replaced
    // to read on the blue face.
    Label("Label", button->GetTransform(), {0, 0}, size)->SetColor(ButtonTextColor);
    auto* labelled = button->GetGameObject()->AddComponent<EnhancedLabelButton>();
    labelled->Button = button;
    return labelled;
}

Engine::Gui::InputField* Field(const std::string& name, Transform* parent, Engine::Vector2 position,
                               Engine::Vector2 size) {
    GameObject* object = Placed(name, parent, position, size);
    object->AddComponent<Engine::Gui::Image>()->SetColor(FieldColor);
    // The text goes on a child of its own because the field's object already carries the
    // background image.
    auto* text = Stretched("Text", object->GetTransform())->AddComponent<Engine::Gui::RichTextLabel>();
    text->SetColor(TextColor);
    auto* field = object->AddComponent<Engine::Gui::InputField>();
    field->SetTextComponent(text);
    return field;
}

Engine::Gui::ScrollRect* VerticalList(GameObject* viewport, const VerticalListSetup& setup) {
    RectTransform* content = RectOf(GameObject::Create<RectTransform>("Content", viewport->GetTransform()));
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    // The pivot on the top edge makes the content grow downwards, so the first row stays in place
    // as rows are added.
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    // The width is relative to the anchors: in a viewport 600 wide an inset of 20 gives 580, with
    // 10 free on either side. The height starts at 0 and comes from the fitter or from the caller.
    content->SetSizeDelta({0 - setup.inset, 0});
    auto* group = content->GetGameObject()->AddComponent<Engine::Gui::VerticalLayoutGroup>();
    group->SetSpacing(setup.spacing);
    group->SetPadding(setup.padding);
    group->SetChildAlignment(setup.childAlignment);
    group->SetChildForceExpandWidth(setup.stretchRows);
    group->SetChildForceExpandHeight(false);
    if (setup.fitRows)
        content->GetGameObject()->AddComponent<Engine::Gui::ContentSizeFitter>()->SetVerticalFit(
            Engine::Gui::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = viewport->AddComponent<Engine::Gui::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(RectOf(viewport));
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    return scroll;
}

// The panel has to stay the first child, since Content() in the header fetches child 0.
// ClosablePopup counts from its centre: a size of 800 by 600 puts the close button at 360, 260.
GameObject* PopupShell(const std::string& name, Transform* parent, Engine::Vector2 size) {
    GameObject* object = Stretched(name, parent);
    Look::SetFace(Placed("Content", object->GetTransform(), {0, 0}, size)->AddComponent<Engine::Gui::Image>(), Look::Panel());
    return object;
}

} // namespace Com::Ombrix::View::Kit
