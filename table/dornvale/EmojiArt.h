#pragma once

#include "platform/gui/Sprite.h"

// The table chat's emojis: the first of the look's emoticons, one for each name of EMOJI_NAMES.
namespace Com::Ombrix::Dornvale::View::InGame::Prefab {

// The picture of the emoji at `index` in EMOJI_NAMES, made once; none past the list.
Engine::Gui::SpritePtr DrawnEmoji(int index);

} // namespace Com::Ombrix::Dornvale::View::InGame::Prefab
