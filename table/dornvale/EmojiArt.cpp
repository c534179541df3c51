/*
 * Serves the look's emoticon for a chat emoji index, and null outside EMOJI_NAMES, whose ten names
 * allow 0 to 9.
 */
#include "table/dornvale/EmojiArt.h"

#include "ui/look/Emoticons.h"

#include "table/dornvale/DornvaleTablePrefabs.h"

#include <iterator>

namespace Com::Ombrix::Dornvale::View::InGame::Prefab {

Engine::Gui::SpritePtr DrawnEmoji(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(EMOJI_NAMES))) return nullptr;
    return ::Com::Ombrix::View::Look::Emoticon(index);
}

} // namespace Com::Ombrix::Dornvale::View::InGame::Prefab
