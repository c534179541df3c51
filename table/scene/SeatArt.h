#pragma once

#include "platform/engine/Math.h"
#include "platform/gui/Sprite.h"

#include <functional>
#include <string>

// Pictures of the seat drawn in code, so a seat reads as a seat before any art or player picture has
// arrived: a face on a disc, the ring of the turn clock, and the two small buttons' symbols; and the
// symbols of the table's own chat and exit buttons and of the player card's close button.
namespace Com::Ombrix::View::Prefab::SeatArt {

// A square picture of `size` pixels whose colour at each pixel centre `paint` gives, in pixels from
// the top left: how every picture drawn in code for the table is made.
Engine::Gui::SpritePtr Painted(const std::string& name, int size, const std::function<Engine::Color(float, float)>& paint);

// The picture a seat shows under its player's picture while that one is on its way, or never comes.
Engine::Gui::SpritePtr DefaultAvatar();
// A ring, so the clock's radial fill empties round the picture and not over it.
Engine::Gui::SpritePtr ClockRing();
// A plus on a disc: invite a friend to the empty seat.
Engine::Gui::SpritePtr InviteSymbol();
// A wrapped present: send a surprise item to the seat.
Engine::Gui::SpritePtr SurpriseSymbol();
// A speech bubble on a round button: open or close the table chat.
Engine::Gui::SpritePtr ChatSymbol();
// An open door with an arrow leaving through it, on a round button: leave the table.
Engine::Gui::SpritePtr ExitSymbol();
// A cross on a round button: close the player card.
Engine::Gui::SpritePtr CloseSymbol();

} // namespace Com::Ombrix::View::Prefab::SeatArt
