#pragma once

#include "platform/engine/Texture.h"

#include <memory>

// The slot machine's six symbols drawn in code, for a client that ships no symbol pictures: each on
// a light tile as on a reel's strip, sharp or smeared along the reel as it spins.
namespace Com::Ombrix::View::Popup::SlotArt {

inline constexpr int SymbolCount = 6;

// Starts painting the symbols on workers, one each, so that the first screen showing them does not
// wait the milliseconds it takes. Main thread.
void PaintAhead();

// Whether Symbol would return without waiting for that worker. Main thread.
bool Painted();

// Symbol 0 is the clover, then a cherry, a lemon, a bell, grapes and the red seven; made once (here
// and now, unless painted ahead). None for a symbol past the six. Main thread.
std::shared_ptr<Engine::Texture> Symbol(int symbol, bool blurred);

} // namespace Com::Ombrix::View::Popup::SlotArt
