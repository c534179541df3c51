/*
 * Records a frame as a list of primitives, then repaints just the areas where that list differs
 * from the previous one. Begin turns the last list into the one to compare with, the recording
 * calls append through Add, and Paint computes keys, finds the damage and replays the list over
 * it, on the pool if the work is large. The comparison holds only if every recorded frame is
 * painted, in turn, onto the same surface.
 */
#include "platform/render/Painter.h"

#include "platform/render/Hasher.h"
#include "platform/render/PackedColor.h"
#include "platform/render/PixelGeometry.h"
#include "platform/render/Rasterisers.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Engine::Render::Detail {

// Dropping the pool joins its threads; the next StartWorkers or large Paint makes one of the new
// size.
void Painter::SetWorkers(int workers) {
    _workers = std::max(workers, 0);
    if (_pool && _pool->Threads() != _workers) _pool.reset();
}

// Creates the threads ahead of time, so that the first large Paint does not have to.
void Painter::StartWorkers() {
    if (_workers > 0 && !_pool) _pool = std::make_unique<BandPool>(_workers);
}

void Painter::Begin(int width, int height) {
    // Swapping before clearing hands the old list over without a copy and lets both vectors keep
    // their storage.
    _previous.swap(_ops);
    _ops.clear();
    _width = width;
    _height = height;
}

void Painter::Shape(const Quad& q, const Clip& clip, std::uint32_t color, const FillShape& fill) {
    if (Op* op = Add(Op::Kind::Shape, q, clip, color)) op->fill = fill;
}

// Only the glyph's address is kept, so it must stay valid until Paint; references from GlyphCache
// do.
void Painter::GlyphAt(const Quad& q, const Clip& clip, std::uint32_t color, const Glyph& glyph) {
    if (Op* op = Add(Op::Kind::Glyph, q, clip, color)) op->glyph = &glyph;
}

void Painter::Picture(const Quad& q, const Clip& clip, const Texture& texture, Gui::Rect uv, std::uint32_t color,
                      bool shadow, const FillShape* keep) {
    if (texture.IsDestroyed() || texture.Width() <= 0) return;
    if (Op* op = Add(Op::Kind::Picture, q, clip, color)) {
        op->texture = &texture;
        op->uv = uv;
        op->shadow = shadow;
        // The fill is copied, so the caller's need not outlive this call.
        if (keep) {
            op->keep = true;
            op->fill = *keep;
        }
    }
}

void Painter::Outline(const Quad& q, const Clip& clip, std::uint32_t color, float width) {
    const float w = std::hypot(q.axx, q.axy), h = std::hypot(q.ayx, q.ayy);
    if (w < 1 || h < 1) return;
    // The thickness as a share of each side: 2 pixels on a 100 by 50 quad give fu 0.02 and fv
    // 0.04. The first two strips run the full width and the other two fit between them, so a
    // translucent colour is not blended twice in the corners.
    const float fu = width / w, fv = width / h;
    Solid(SubQuad(q, 0, 0, 1, fv), clip, color);
    Solid(SubQuad(q, 0, 1 - fv, 1, 1), clip, color);
    Solid(SubQuad(q, 0, fv, fu, 1 - fv), clip, color);
    Solid(SubQuad(q, 1 - fu, fv, 1, 1 - fv), clip, color);
}

void Painter::Paint(Surface& frame, const std::uint8_t background[3]) {
    // Keys wait until now because the recording calls fill in glyph, texture and fill after Add
    // has returned.
    for (Op& op : _ops) op.key = KeyOf(op);
    const int height = frame.Height();
    // Only the size is compared with the last painting, not which surface it is.
    const bool whole = !_painted || _paintedWidth != frame.Width() || _paintedHeight != height;
    _painted = true;
    _paintedWidth = frame.Width();
    _paintedHeight = height;
    const std::vector<Clip> damage = whole ? std::vector<Clip>{{0, 0, frame.Width(), height}} : Damage(frame.Width(), height);
    // Damage areas never share a row, so this sum counts no row twice.
    int total = 0;
    long long pixels = 0;
    for (const Clip& area : damage) {
        total += area.y1 - area.y0;
        pixels += static_cast<long long>(area.x1 - area.x0) * (area.y1 - area.y0);
    }
    _paintedRows = total;
    _paintedPixels = pixels;
    // With nothing changed the frame is left alone, and the counters already read 0.
    if (total == 0) return;
    // Small areas and short lists are not worth waking the workers for.
    const bool banded = _workers > 0 && _ops.size() >= 16 && pixels >= 65536;
    if (!banded) {
        for (const Clip& area : damage) PaintArea(frame, background, area);
        return;
    }
    if (!_pool) _pool = std::make_unique<BandPool>(_workers);
    // Several bands per thread, so one crowded band does not hold up the rest.
    const int size = std::max(16, (total + 4 * (_workers + 1) - 1) / (4 * (_workers + 1)));
    // With 3 workers and 1080 rows the aim is 16 bands: (1080 + 15) / 16 gives 68 rows each. For
    // 100 rows the quotient is 7, so the minimum of 16 applies and 7 bands result.
    std::vector<Clip> bands;
    for (const Clip& area : damage)
        for (int y = area.y0; y < area.y1; y += size) bands.push_back({area.x0, y, area.x1, std::min(area.y1, y + size)});
    // Bands do not overlap and PaintArea changes no member, so threads write to the frame without
    // a lock. The captured references stay valid because Run returns only after the last band.
    const std::function<void(int)> work = [&](int band) {
        PaintArea(frame, background, bands[static_cast<std::size_t>(band)]);
    };
    _pool->Run(static_cast<int>(bands.size()), work);
}

// Two primitives with equal keys are taken to paint the same pixels, so whatever affects the
// painting must be hashed here. The clip adds only its mask count, which is why turnedKey goes in
// as well.
std::uint64_t Painter::KeyOf(const Op& op) {
    Hasher hash;
    hash.Add(op.kind);
    hash.Add(op.shadow);
    hash.Add(op.keep);
    hash.Add(op.quad);
    hash.Add(op.clip);
    hash.Add(op.turnedKey);
    hash.Add(op.color);
    // A fill is hashed only where it is used, as elsewhere it holds just its defaults.
    if (op.kind == Op::Kind::Shape || op.keep) op.fill.AddTo(hash);
    hash.Add(op.glyph);
    hash.Add(op.texture);
    if (op.texture) {
        // Textures are not changed once shown; a new one may take a freed one's address.
        hash.Add(op.uv);
        hash.Add(op.texture->Width());
        hash.Add(op.texture->Height());
        hash.Add(op.texture->Pixels().data());
    }
    return hash.Value();
}

// Compares by key and box alone, since the glyphs, textures and masks that the previous list
// points to may be gone. From A B C to A X B C, head is 1 and tail 2, which leaves X as the only
// damage.
std::vector<Clip> Painter::Damage(int width, int height) const {
    const std::size_t n = _previous.size(), m = _ops.size();
    std::size_t head = 0, tail = 0;
    while (head < n && head < m && _previous[head].key == _ops[head].key) ++head;
    while (tail < n - head && tail < m - head && _previous[n - 1 - tail].key == _ops[m - 1 - tail].key) ++tail;
    std::vector<Clip> boxes;
    // Old boxes were made for the earlier recording size, so they are clamped to this frame; empty
    // ones are dropped.
    const auto reach = [&boxes, width, height](const Op& op) {
        const Clip box{std::clamp(op.box.x0, 0, width), std::clamp(op.box.y0, 0, height), std::clamp(op.box.x1, 0, width),
                       std::clamp(op.box.y1, 0, height)};
        if (box.x0 < box.x1 && box.y0 < box.y1) boxes.push_back(box);
    };
    if (n - tail - head == m - tail - head) {
        for (std::size_t i = head; i < n - tail; ++i) {
            // For a changed place both boxes count: the old one to wipe what was there, the new
            // one to draw.
            if (_previous[i].key == _ops[i].key) continue;
            reach(_previous[i]);
            reach(_ops[i]);
        }
    } else {
        // When the lengths differ, places no longer correspond, so everything between head and
        // tail is repainted, even primitives that appear in both lists.
        for (std::size_t i = head; i < n - tail; ++i) reach(_previous[i]);
        for (std::size_t i = head; i < m - tail; ++i) reach(_ops[i]);
    }
    // In order of first row, each box need only be compared with the last stretch, whose top never
    // has to move.
    std::sort(boxes.begin(), boxes.end(), [](const Clip& a, const Clip& b) { return a.y0 < b.y0; });
    // Stretches a few rows apart are painted as one: each stretch replays the whole list.
    constexpr int Gap = 8;
    std::vector<Clip> merged;
    for (const Clip& box : boxes) {
        // After a stretch ending at row 20, a box starting at 28 joins it and one starting at 29
        // begins a new stretch.
        if (!merged.empty() && box.y0 <= merged.back().y1 + Gap) {
            Clip& last = merged.back();
            last.x0 = std::min(last.x0, box.x0);
            last.x1 = std::max(last.x1, box.x1);
            last.y1 = std::max(last.y1, box.y1);
        } else {
            merged.push_back(box);
        }
    }
    return merged;
}

// Returns null when nothing would show, so callers must test it. The pointer is good only until
// the next Add, which may move the vector's storage.
Painter::Op* Painter::Add(Op::Kind kind, const Quad& q, const Clip& clip, std::uint32_t color) {
    // Nothing of a transparent primitive shows.
    if (Channel(color, 3) == 0) return nullptr;
    const Clip box = Bounds(q, clip, _width, _height);
    if (box.x0 >= box.x1 || box.y0 >= box.y1) return nullptr;
    Op& op = _ops.emplace_back();
    op.kind = kind;
    op.quad = q;
    op.clip = clip;
    op.box = box;
    op.color = color;
    // The masks' contents are hashed rather than their address, so equal masks match from frame to
    // frame wherever they are stored.
    if (clip.turnedCount > 0) {
        Hasher turned;
        turned.Bytes(clip.turned, sizeof(Quad) * static_cast<std::size_t>(clip.turnedCount));
        op.turnedKey = turned.Value();
    }
    return &op;
}

// Clears the area, then replays the list in recorded order, since later primitives blend over
// earlier ones.
void Painter::PaintArea(Surface& frame, const std::uint8_t background[3], const Clip& area) const {
    const auto clear = [&](int y0, int y1) { frame.Clear(background[0], background[1], background[2], area.x0, y0, area.x1, y1); };
    // Rows that an opaque backdrop drawn first covers from side to side need no clearing.
    Clip covered{0, area.y0, 0, area.y0};
    // Only the first primitive qualifies, as nothing beneath it could show through. It must also
    // be solid, fully opaque and upright in the clip.
    if (!_ops.empty()) {
        const Op& first = _ops.front();
        const Clip clip = Intersect(first.clip, area);
        if (first.kind == Op::Kind::Solid && Channel(first.color, 3) == 255 && Upright(first.quad, clip))
            covered = UprightPixels(frame, first.quad, clip);
    }
    // For an area of rows 0 to 100 with 20 to 80 covered, only 0 to 20 and 80 to 100 are cleared.
    // A backdrop short of either side does not count, and the whole area is cleared.
    if (covered.x0 == area.x0 && covered.x1 == area.x1 && covered.y0 < covered.y1) {
        clear(area.y0, covered.y0);
        clear(covered.y1, area.y1);
    } else {
        clear(area.y0, area.y1);
    }
    for (const Op& op : _ops) {
        // Boxes exclude their end row and column, so one ending at row 40 does not touch an area
        // starting there.
        if (op.box.y1 <= area.y0 || op.box.y0 >= area.y1 || op.box.x1 <= area.x0 || op.box.x0 >= area.x1) continue;
        // Cutting the clip to the area is what keeps a primitive that crosses several bands from
        // being drawn twice in one of them.
        const Clip clip = Intersect(op.clip, area);
        switch (op.kind) {
        case Op::Kind::Solid: FillSolid(frame, op.quad, clip, op.color); break;
        case Op::Kind::Shape: FillShaped(frame, op.quad, clip, op.color, op.fill); break;
        case Op::Kind::Glyph: FillGlyph(frame, op.quad, clip, *op.glyph, op.color); break;
        case Op::Kind::Picture:
            FillTexture(frame, op.quad, clip, *op.texture, op.uv, op.color, op.shadow, op.keep ? &op.fill : nullptr);
            break;
        }
    }
}

} // namespace Engine::Render::Detail
