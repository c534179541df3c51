#pragma once

#include "platform/gui/Sprite.h"

// Pictures of the seat drawn in code, so a seat reads as a seat before any art or player picture has
// arrived: a face on a disc, the ring of the turn clock, and the two small buttons' symbols; and the
// symbols of the table's own chat and exit buttons.
namespace Com::Ombrix::View::Prefab::SeatArt {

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

} // namespace Com::Ombrix::View::Prefab::SeatArt
