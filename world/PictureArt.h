#pragma once

#include "world/PictureCanvas.h"

#include <span>
#include <string>
#include <string_view>

namespace World {

// What each picture of the world shows, told by its name as the world's data writes it: the
// players' avatars ("avatar-1001.png", "me.png"), the surprise items ("surprise/rose.png"), the
// medals ("medal-3.png"), the chip packs ("chips-5000.png"), the news ("news-tournament.png"), the avatar shop's categories and items
// ("hair-101-brown.png", in the colour the name ends with) and the league's and shop's pictures. A
// name it does not know gets a neutral picture frame.
class PictureArt {
public:
    // `overlays` are avatar items laid over the named one, lowest first, as a thumbnail of a whole
    // outfit asks for them ("hair-101-brown", without the extension).
    static void Draw(PictureCanvas& canvas, std::string_view name, std::span<const std::string> overlays = {});
};

} // namespace World
