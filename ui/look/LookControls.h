#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Sprite.h"

#include <string>

namespace Engine {
class GameObject;
class Transform;
}
namespace Engine::Gui {
class Image;
class RichTextLabel;
}
namespace Com::Ombrix::View {
class EnhancedButton;
}

// The look's controls: buttons with its pictures or captions, and the pieces laid on them.
namespace Com::Ombrix::View::Look {

// A button named "CloseButton" showing the close cross.
EnhancedButton* CloseButton(Engine::Transform* parent, Engine::Vector2 position, Engine::Vector2 size = {60, 60});

// A button on the kit's face with `icon` in its middle, as an "Icon" child that never takes a tap.
EnhancedButton* IconButton(const std::string& name, Engine::Transform* parent, Engine::Vector2 position,
                           Engine::Vector2 size, Engine::Gui::SpritePtr icon);

// A button on the kit's face whose centred "Label" follows the player's language: its key's text
// now and at every change, so the code that drives the button writes no text on it.
EnhancedButton* CaptionButton(const std::string& name, Engine::Transform* parent, Engine::Vector2 position,
                              Engine::Vector2 size, const std::string& key, int fontSize = 20);

// The look's default avatar as an image named "DefaultAvatar", to lie under a player's picture
// and show while it is on its way or when it never comes.
Engine::Gui::Image* AvatarStandIn(Engine::Transform* parent, Engine::Vector2 position, Engine::Vector2 size);

// The look's red disc with a white "Count" on it, for a number of news on a button's corner; it
// takes no tap, so a tap on it goes to the button under it. The caller writes the count.
Engine::GameObject* CountBadge(const std::string& name, Engine::Transform* parent, Engine::Vector2 position,
                               float diameter, Engine::Ref<Engine::Gui::RichTextLabel>& count);

// Gives `image` one of the look's sliced faces, so it keeps its rounded corners at any size.
void SetFace(Engine::Gui::Image* image, Engine::Gui::SpritePtr face);

} // namespace Com::Ombrix::View::Look
