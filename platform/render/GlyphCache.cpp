#include "platform/render/GlyphCache.h"

#include "platform/engine/FrameRecorder.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>

namespace Engine::Render {

struct GlyphCache::Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Library() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

GlyphCache::GlyphCache(const std::string& path) : _library(std::make_unique<Library>()) {
    if (FT_Init_FreeType(&_library->library) != 0) throw std::runtime_error("cannot start FreeType");
    if (FT_New_Face(_library->library, path.c_str(), 0, &_library->face) != 0)
        throw std::runtime_error("cannot load the font " + path + " (install the package fonts-dejavu-core)");
}

GlyphCache::~GlyphCache() = default;

const Glyph& GlyphCache::Get(char32_t code, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    const auto key = std::make_pair(code, pixelSize);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
    const Engine::FrameRecorder::Section section("draw: new glyphs");
    Glyph& glyph = _glyphs[key];
    FT_Face face = _library->face;
    if (_currentSize != pixelSize) {
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
        _currentSize = pixelSize;
    }
    const FT_UInt index = FT_Get_Char_Index(face, code);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) return glyph;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        for (int y = 0; y < glyph.height; ++y)
            std::copy_n(bitmap.buffer + y * bitmap.pitch, glyph.width, glyph.coverage.data() + y * glyph.width);
    } else {
        glyph.width = glyph.height = 0;
        glyph.coverage.clear();
    }
    return glyph;
}

float GlyphCache::Measure(const std::u32string& text, int pixelSize) {
    float width = 0;
    for (char32_t c : text) width += Get(c, pixelSize).advance;
    return width;
}

} // namespace Engine::Render
