#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Texture.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Gui {

// A sprite's borders in its pixels from each edge.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
};

// A picture as an asset: a name and a size in pixels, optionally cut from a texture, with the
// borders a sliced image keeps unscaled. Shared and never changed once made.
class Sprite {
public:
    using Border = SpriteBorder;

    Sprite(std::string name, Vector2 size, float pixelsPerUnit = 100, std::shared_ptr<Texture> texture = nullptr,
           Border border = {})
        : _name(std::move(name)), _size(size), _pixelsPerUnit(pixelsPerUnit), _texture(std::move(texture)),
          _border(border) {}

    const std::string& Name() const { return _name; }
    Vector2 Size() const { return _size; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    const Border& GetBorder() const { return _border; }
    bool HasBorder() const { return _border.left > 0 || _border.bottom > 0 || _border.right > 0 || _border.top > 0; }

private:
    std::string _name;
    Vector2 _size;
    float _pixelsPerUnit;
    std::shared_ptr<Texture> _texture;
    Border _border;
};

using SpritePtr = std::shared_ptr<const Sprite>;

// A named set of sprites (the card pictures, an emoticon sheet, the chip icons), found by name.
// Catalogues are registered once, as scene data would be loaded, and live for the run.
class SpriteCatalog {
public:
    explicit SpriteCatalog(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    // Adds or replaces a sprite and returns it.
    SpritePtr Add(std::string spriteName, Vector2 size, float pixelsPerUnit = 100);
    SpritePtr Get(std::string_view spriteName) const;  // null when absent
    // In the order they were first added.
    const std::vector<SpritePtr>& Sprites() const { return _sprites; }

    // Makes a catalogue findable by its name, replacing one of the same name.
    static void Register(std::shared_ptr<SpriteCatalog> catalog);
    static std::shared_ptr<SpriteCatalog> Find(std::string_view name);  // null when absent

private:
    std::string _name;
    std::vector<SpritePtr> _sprites;
    std::map<std::string, std::size_t, std::less<>> _index;
};

} // namespace Engine::Gui
