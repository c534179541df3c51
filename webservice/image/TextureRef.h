#pragma once

#include "platform/engine/Texture.h"

#include <functional>
#include <memory>

namespace Com::Ombrix::WebService::Image {

// A downloaded picture shared by the views that show it. Each view takes one reference and
// releases it once; the texture is destroyed as soon as the last reference goes.
class TextureRef {
public:
    TextureRef(int cacheId, std::shared_ptr<Engine::Texture> texture, std::function<void(int)> onFree);
    TextureRef(const TextureRef&) = delete;
    TextureRef& operator=(const TextureRef&) = delete;

    // -1 once freed.
    int CacheId() const { return _cacheId; }
    bool Freeable() const { return _count <= 0; }

    // Adds one reference; null once freed.
    std::shared_ptr<Engine::Texture> GetTexture();
    // Frees when the count goes from 1 to 0.
    void Release();
    // Frees when no reference is held.
    void CheckUnusedRef();

private:
    void Free();

    int _cacheId;
    int _count = 0;
    std::shared_ptr<Engine::Texture> _texture;
    std::function<void(int)> _onFree;
};

} // namespace Com::Ombrix::WebService::Image
