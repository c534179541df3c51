#pragma once

#include "platform/gui/Sprite.h"

// Pictures of the lobby drawn in code, so the bet cards and their page dots read as cards and dots
// before any art has arrived. White or light where the image's colour is meant to tint them.
namespace Com::Ombrix::View::Intro::LobbyArt {

// A rounded panel, sliced: its corners keep their size on a rectangle of any size.
Engine::Gui::SpritePtr RoundedPanel();
// The rim of a rounded panel with a clear middle, sliced the same way.
Engine::Gui::SpritePtr RoundedFrame();
// A button's rounded face, sliced: red-orange for the answer that warns, blue for the other.
Engine::Gui::SpritePtr ButtonFace(bool warning);
// A chip of the game's stake, seen from above.
Engine::Gui::SpritePtr Chip();
// A padlock, its shackle closed or open: a bet's time window, shut or open now.
Engine::Gui::SpritePtr Padlock(bool open);
// The same padlock for a table: open to anyone, or shut to all but the invited.
Engine::Gui::SpritePtr TableLock(bool isPublic);
// A round page dot: faint, or gold for the page shown.
Engine::Gui::SpritePtr Dot(bool selected);

} // namespace Com::Ombrix::View::Intro::LobbyArt
