#include "platform/render/GlyphCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Render::Glyph;
using Engine::Render::GlyphCache;

void ExpectSame(const Glyph& a, const Glyph& b, const std::string& what) {
    EXPECT_EQ(a.width, b.width) << what;
    EXPECT_EQ(a.height, b.height) << what;
    EXPECT_EQ(a.left, b.left) << what;
    EXPECT_EQ(a.top, b.top) << what;
    EXPECT_EQ(a.advance, b.advance) << what;
    EXPECT_EQ(a.coverage, b.coverage) << what;
}

// The worker's glyphs are those the cache renders itself, and taking them in moves none of those
// handed out before: frames keep pointers to them.
TEST(GlyphCacheTest, GlyphsRenderedAheadMatchAndLeaveThoseHandedOutInPlace) {
    GlyphCache ahead, direct;
    const Glyph& before = ahead.Get(U'A', 20);
    const Glyph copy = before;
    const std::u32string codes = U"AgQ\u2660 ";
    ahead.RenderAhead(codes, {20, 7, 33});
    ahead.FinishRenderingAhead();

    EXPECT_EQ(&ahead.Get(U'A', 20), &before);
    ExpectSame(before, copy, "the glyph handed out first");
    for (const int size : {20, 7, 33})
        for (const char32_t code : codes)
            ExpectSame(ahead.Get(code, size), direct.Get(code, size),
                       "code " + std::to_string(static_cast<unsigned>(code)) + " at " + std::to_string(size));
}

} // namespace
