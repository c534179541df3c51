#pragma once

#include "platform/engine/Texture.h"

#include <memory>

// The slot machine's six symbols drawn in code, for a client that ships no symbol pictures: each on
// a light tile as on a reel's strip, sharp or smeared along the reel as it spins.
namespace Com::Ombrix::View::Popup::SlotArt {

inline constexpr int SymbolCount = 6;

// Symbol 0 is the clover, then a cherry, a lemon, a bell, grapes and the red seven; made once each.
// None for a symbol past the six.
std::shared_ptr<Engine::Texture> Symbol(int symbol, bool blurred);

} // namespace Com::Ombrix::View::Popup::SlotArt
