#pragma once

#include "platform/gui/Sprite.h"

// The client's own pictures, drawn in code: every prefab takes its faces, frames, icons and
// stand-in pictures from here where the server or the look configuration gives none. Each is made
// once, on first use. White parts are meant to be tinted by the image's colour where noted.
namespace Com::Ombrix::View::Look {

enum class Tone { Plain, Warning, Confirm, Muted };

// A rounded panel, white to be tinted, sliced: its corners keep their size at any size.
Engine::Gui::SpritePtr Panel();
// A button's face, white to be tinted, its corners rounded less than a panel's; sliced.
Engine::Gui::SpritePtr ButtonShape();
// The rim of a rounded panel with a clear middle, sliced the same way.
Engine::Gui::SpritePtr Frame();
// A button's rounded face in its tone, sliced.
Engine::Gui::SpritePtr ButtonFace(Tone tone = Tone::Plain);
// A white cross on a round face: closes what it sits on.
Engine::Gui::SpritePtr CloseCross();

// White symbols for a button's icon, on a clear ground.
Engine::Gui::SpritePtr MinusIcon();
Engine::Gui::SpritePtr PlusIcon();
// A turning arrow round a play mark: spin once.
Engine::Gui::SpritePtr SpinIcon();
// A switch's face: lit green when on, grey when off; sliced.
Engine::Gui::SpritePtr SwitchFace(bool on);

// Head and shoulders on a rounded tile: a player with no picture of their own.
Engine::Gui::SpritePtr DefaultAvatar();
// A medal on its ribbon, its metal by tier (0 the lowest, named "league_medal_1"); tiers past the
// last keep the last metal.
Engine::Gui::SpritePtr Medal(int tier);
// The medal of a place at a table's end, from 0 the first: gold, silver, bronze, then steel.
Engine::Gui::SpritePtr PlaceMedal(int place);
// A five-pointed star, gold when earned, grey when not.
Engine::Gui::SpritePtr Star(bool earned);
// A red disc for a count of news, white-rimmed so it stands out of any button.
Engine::Gui::SpritePtr Badge();
// A chip of the game's stake, seen from above.
Engine::Gui::SpritePtr Chip();
// A cut red gem, the premium currency.
Engine::Gui::SpritePtr Ruby();
// A pink piggy bank with its coin slot.
Engine::Gui::SpritePtr PiggyBank();
// A stack of chips with a gold band: a pack of the chip shop.
Engine::Gui::SpritePtr ChipPack();
// The free chips' offer: one chip, or the stack for the special offer.
Engine::Gui::SpritePtr FreeChips(bool special);

} // namespace Com::Ombrix::View::Look
