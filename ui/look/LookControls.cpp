/*
 * Builds small controls from the kit's buttons, placed objects and labels, and dresses them with
 * the look's sprites. Each builder creates its object under the given parent, then sets the
 * picture or text on it. Pictures and counts laid over something else are taken out of raycasts,
 * so that taps reach what lies under them.
 */
#include "ui/look/LookControls.h"

#include "ui/controls/EnhancedButton.h"
#include "ui/controls/LabelButton.h"
#include "ui/core/PrefabKit.h"
#include "ui/look/LookArt.h"
#include "ui/text/LocalizeTexts.h"

#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"

#include <algorithm>

namespace Com::Ombrix::View::Look {

EnhancedButton* CloseButton(Engine::Transform* parent, Engine::Vector2 position, Engine::Vector2 size) {
    EnhancedButton* button = Kit::Button("CloseButton", parent, position, size);
    // The kit's own image is restyled instead of adding a child, so Kit::Button must put an Image
    // on the button's object. Simple type shows the cross whole, not cut into slices.
    auto* image = button->GetGameObject()->GetComponent<Engine::Gui::Image>();
    image->SetType(Engine::Gui::Image::Type::Simple);
    image->SetSprite(CloseCross());
    image->SetColor(Engine::Color::White());
    image->SetPreserveAspect(true);
    return button;
}

EnhancedButton* IconButton(const std::string& name, Engine::Transform* parent, Engine::Vector2 position,
                           Engine::Vector2 size, Engine::Gui::SpritePtr icon) {
    EnhancedButton* button = Kit::Button(name, parent, position, size);
    // The shorter side decides, so the icon fits a wide button too: 100 by 40 gives an icon of 28.
    const float side = std::min(size.x, size.y) * 0.7f;
    auto* image = Kit::Placed("Icon", button->GetTransform(), {0, 0}, {side, side})->AddComponent<Engine::Gui::Image>();
    image->SetSprite(std::move(icon));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return button;
}

EnhancedButton* CaptionButton(const std::string& name, Engine::Transform* parent, Engine::Vector2 position,
                              Engine::Vector2 size, const std::string& key, int fontSize) {
    EnhancedLabelButton* button = Kit::LabelledButton(name, parent, position, size);
    // Without a label the button is still returned, but the key and the font size go unused.
    if (Engine::Gui::RichTextLabel* label = button->Label()) {
        label->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
        label->SetFontSize(fontSize);
        label->GetGameObject()->AddComponent<Component::Localize::LocalizeTextComponent>()->languageKey = key;
    }
    return button->Button.Get();
}

Engine::Gui::Image* AvatarStandIn(Engine::Transform* parent, Engine::Vector2 position, Engine::Vector2 size) {
    auto* image = Kit::Placed("DefaultAvatar", parent, position, size)->AddComponent<Engine::Gui::Image>();
    image->SetSprite(DefaultAvatar());
    image->SetRaycastTarget(false);
    return image;
}

Engine::GameObject* CountBadge(const std::string& name, Engine::Transform* parent, Engine::Vector2 position,
                               float diameter, Engine::Ref<Engine::Gui::RichTextLabel>& count) {
    Engine::GameObject* badge = Kit::Placed(name, parent, position, {diameter, diameter});
    auto* disc = badge->AddComponent<Engine::Gui::Image>();
    disc->SetSprite(Badge());
    disc->SetPreserveAspect(true);
    disc->SetRaycastTarget(false);
    Engine::Gui::RichTextLabel* label = Kit::Label("Count", badge->GetTransform(), {0, 0}, {diameter, diameter});
    label->SetColor(Engine::Color::White());
    label->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    // The font follows the disc's size and the cast drops the fraction: a diameter of 30 gives 16.
    label->SetFontSize(static_cast<int>(diameter * 0.55f));
    label->SetRaycastTarget(false);
    count = label;
    return badge;
}

// The sprite needs a border for this, as those of PanelOf and Frame have; one painted with border
// 0 has no corners to keep.
void SetFace(Engine::Gui::Image* image, Engine::Gui::SpritePtr face) {
    image->SetSprite(std::move(face));
    image->SetType(Engine::Gui::Image::Type::Sliced);
}

} // namespace Com::Ombrix::View::Look
