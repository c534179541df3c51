#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine::Render {

// One glyph's coverage at a pixel size, with its placement from the pen on the baseline (y up).
struct Glyph {
    int width = 0, height = 0;
    int left = 0, top = 0;  // from the pen to the bitmap's left edge and its top row
    float advance = 0;
    std::vector<std::uint8_t> coverage;  // rows from the top
};

// Glyphs of the client's font, rendered by FreeType and kept by code point and pixel size.
class GlyphCache {
public:
    // The font every text is drawn with, from the Debian font package.
    static constexpr const char* FontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Its bold face, from the same package, for bold rich text.
    static constexpr const char* BoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Throws std::runtime_error naming the path and the package when the font cannot be loaded.
    explicit GlyphCache(const std::string& path = FontPath);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // An empty glyph for a code point the font lacks; sizes are kept within [1, 512]. A returned
    // glyph stays where it is for the cache's life.
    const Glyph& Get(char32_t code, int pixelSize);
    // The advance of a string at a pixel size.
    float Measure(const std::u32string& text, int pixelSize);

    // Renders these glyphs at these sizes on a worker with its own copy of the font, for the first
    // frames of a screen, which otherwise render a hundred glyphs or more. Until the worker is done
    // a glyph is rendered here when asked for, as any other.
    void RenderAhead(std::u32string codes, std::vector<int> sizes);
    // Waits for that worker and takes its glyphs in, for a caller that would rather wait now.
    void FinishRenderingAhead();

private:
    // By code point and pixel size; a hash map's nodes stay where they are as it grows.
    using Glyphs = std::unordered_map<std::uint64_t, Glyph>;
    static std::uint64_t Key(char32_t code, int pixelSize) {
        return std::uint64_t{code} << 32 | static_cast<std::uint32_t>(pixelSize);
    }
    struct Library;
    static Glyphs RenderAll(const std::string& path, const std::u32string& codes, const std::vector<int>& sizes);
    void TakeRenderedAhead(bool wait);

    std::string _path;
    std::unique_ptr<Library> _library;
    Glyphs _glyphs;
    std::future<Glyphs> _ahead;
};

} // namespace Engine::Render
