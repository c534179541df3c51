/*
 * Looks glyphs up in a map and renders the missing ones with FreeType on the calling thread, while
 * a worker may be filling a second map with its own font handle. The two threads share no map or
 * handle: the worker's result arrives through a future, and the calling thread merges it in on a
 * later miss or when told to wait. Nothing here locks, so the cache itself belongs to one thread.
 */
#include "platform/render/GlyphCache.h"

#include "platform/engine/FrameRecorder.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <system_error>

namespace Engine::Render {

// Owns one FreeType instance and one face. The face is released before the library it came from,
// and either may still be null after a failed Open.
struct GlyphCache::Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int currentSize = 0;
    ~Library() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    bool Open(const std::string& path) {
        return FT_Init_FreeType(&library) == 0 && FT_New_Face(library, path.c_str(), 0, &face) == 0;
    }

    Glyph Render(char32_t code, int pixelSize) {
        Glyph glyph;
        // The face keeps its size between calls, so it is set only on a change; a run of glyphs at
        // one size sets it once.
        if (currentSize != pixelSize) {
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
            currentSize = pixelSize;
        }
        // Index 0 is FreeType's mark for a character the font lacks.
        const FT_UInt index = FT_Get_Char_Index(face, code);
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) return glyph;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        // FreeType counts advances in 64ths of a pixel: 640 means 10 pixels. It is stored before
        // the format check, so a glyph without a grey bitmap still moves the pen.
        glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;
        glyph.width = static_cast<int>(bitmap.width);
        glyph.height = static_cast<int>(bitmap.rows);
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        // Coverage is packed without padding, whereas FreeType's rows lie pitch bytes apart, hence
        // the copy row by row.
        glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
        for (int y = 0; y < glyph.height; ++y)
            std::copy_n(bitmap.buffer + y * bitmap.pitch, glyph.width, glyph.coverage.data() + y * glyph.width);
        return glyph;
    }
};

GlyphCache::GlyphCache(const std::string& path) : _path(path), _library(std::make_unique<Library>()) {
    if (!_library->Open(path)) {
        if (!_library->library) throw std::runtime_error("cannot start FreeType");
        throw std::runtime_error("cannot load the font " + path + " (install the package fonts-dejavu-core)");
    }
}

// The worker is waited for: it holds nothing of the cache but its own copies.
GlyphCache::~GlyphCache() = default;

// The size is clamped before the key is made, so 600 and 512 share one entry. A miss first
// collects a finished worker's glyphs without blocking, then looks again before rendering.
const Glyph& GlyphCache::Get(char32_t code, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    const std::uint64_t key = Key(code, pixelSize);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
    TakeRenderedAhead(false);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
    const Engine::FrameRecorder::Section section("draw: new glyphs");
    return _glyphs.emplace(key, _library->Render(code, pixelSize)).first->second;
}

float GlyphCache::Measure(const std::u32string& text, int pixelSize) {
    float width = 0;
    for (char32_t c : text) width += Get(c, pixelSize).advance;
    return width;
}

void GlyphCache::RenderAhead(std::u32string codes, std::vector<int> sizes) {
    // One batch at a time: a request made before the last batch has been taken in is dropped.
    if (_ahead.valid()) return;
    // Clamped as in Get, or the worker's keys would never be found.
    for (int& size : sizes) size = std::clamp(size, 1, 512);
    try {
        _ahead = std::async(std::launch::async, [path = _path, codes = std::move(codes), sizes = std::move(sizes)] {
            return RenderAll(path, codes, sizes);
        });
    } catch (const std::system_error&) {
        // No thread to spare: the glyphs are rendered when first asked for.
    }
}

// Opens its own Library because a FreeType face must not be used by two threads at once. If that
// fails the empty map is harmless: Get renders what it misses.
GlyphCache::Glyphs GlyphCache::RenderAll(const std::string& path, const std::u32string& codes,
                                         const std::vector<int>& sizes) {
    Glyphs glyphs;
    Library library;
    if (!library.Open(path)) return glyphs;
    for (int size : sizes)
        for (char32_t code : codes) glyphs.emplace(Key(code, size), library.Render(code, size));
    return glyphs;
}

void GlyphCache::FinishRenderingAhead() { TakeRenderedAhead(true); }

void GlyphCache::TakeRenderedAhead(bool wait) {
    if (!_ahead.valid()) return;
    if (!wait && _ahead.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // The worker's set is the big one: the few glyphs rendered here meanwhile move into it, as nodes,
    // so that those handed out already stay where they are, and the worker's copies of them go.
    Glyphs rendered = _ahead.get();
    // merge leaves behind a node whose key the target already has, and that node would die with
    // the local map while callers still refer to it.
    for (const auto& [key, glyph] : _glyphs) rendered.erase(key);
    rendered.merge(_glyphs);
    _glyphs.swap(rendered);
}

} // namespace Engine::Render
