#pragma once

#include "platform/gui/Sprite.h"

// The emoticons of both chats drawn in code, for a client that ships no emoticon sheet: faces, a
// thumb and clapping hands, each named "emo" and its number from 1.
namespace Com::Ombrix::View::Look {

inline constexpr int EmoticonCount = 16;

// Starts painting the emoticons on a worker, so that the first screen showing them waits less than
// the milliseconds it takes. Main thread.
void PaintEmoticonsAhead();

// The emoticon at `index` (from 0), made once (here and now, unless painted ahead); none past the
// last. Main thread. The first ten are the table
// chat's, in its order: smile, laugh, cry, angry, love, cool, wow, sleep, thumb, clap.
Engine::Gui::SpritePtr Emoticon(int index);

} // namespace Com::Ombrix::View::Look
