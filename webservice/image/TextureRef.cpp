/*
 * Counts the holders of one texture. Release and CheckUnusedRef both lead to Free, which destroys
 * the texture and reports its id to the owner.
 */
#include "webservice/image/TextureRef.h"

#include <utility>

namespace Com::Ombrix::WebService::Image {

TextureRef::TextureRef(int cacheId, std::shared_ptr<Engine::Texture> texture, std::function<void(int)> onFree)
    : _cacheId(cacheId), _texture(std::move(texture)), _onFree(std::move(onFree)) {}

std::shared_ptr<Engine::Texture> TextureRef::GetTexture() {
    ++_count;
    return _texture;
}

void TextureRef::Release() {
    if (--_count == 0) Free();
}

void TextureRef::CheckUnusedRef() {
    if (_count == 0) Free();
}

void TextureRef::Free() {
    if (_cacheId < 0) return;
    // Marked as freed before anything else, so a second Free, even one from within the callback,
    // returns at the check above.
    const int cacheId = std::exchange(_cacheId, -1);
    _count = 0;
    if (_texture) _texture->Destroy();
    _texture.reset();
    // Last: the loader lets go of this reference here.
    if (const auto onFree = std::exchange(_onFree, nullptr)) onFree(cacheId);
}

} // namespace Com::Ombrix::WebService::Image
