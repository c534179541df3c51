/*
 * Stores sprites in a vector in first-added order, with a map from name to position for lookup,
 * and keeps the registered catalogues in one map shared by the whole program.
 */
#include "platform/gui/Sprite.h"

namespace Engine::Gui {
namespace {

std::map<std::string, std::shared_ptr<SpriteCatalog>, std::less<>>& Catalogs() {
    static std::map<std::string, std::shared_ptr<SpriteCatalog>, std::less<>> catalogs;
    return catalogs;
}

} // namespace

SpritePtr SpriteCatalog::Add(std::string spriteName, Vector2 size, float pixelsPerUnit) {
    auto sprite = std::make_shared<const Sprite>(spriteName, size, pixelsPerUnit);
    // A replacement takes the old slot, so order and index stay valid; holders of the old pointer
    // keep the old sprite.
    if (const auto it = _index.find(spriteName); it != _index.end()) return _sprites[it->second] = sprite;
    // The size before the push is the new sprite's position, 0 for the first.
    _index.emplace(std::move(spriteName), _sprites.size());
    _sprites.push_back(sprite);
    return sprite;
}

SpritePtr SpriteCatalog::Get(std::string_view spriteName) const {
    const auto it = _index.find(spriteName);
    return it == _index.end() ? nullptr : _sprites[it->second];
}

void SpriteCatalog::Register(std::shared_ptr<SpriteCatalog> catalog) {
    if (!catalog) return;
    const std::string name = catalog->Name();
    Catalogs()[name] = std::move(catalog);
}

std::shared_ptr<SpriteCatalog> SpriteCatalog::Find(std::string_view name) {
    const auto it = Catalogs().find(name);
    return it == Catalogs().end() ? nullptr : it->second;
}

} // namespace Engine::Gui
