#pragma once

namespace Engine::Render {

// A parallelogram in frame pixels: a corner and the two sides from it (local x and local y).
struct Quad {
    float ox = 0, oy = 0, axx = 0, axy = 0, ayx = 0, ayy = 0;
};
// A small axis-aligned box in frame pixels (rows from the top), and within it the turned masks
// (their own parallelograms) that a pixel's centre must lie in as well.
struct Clip {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const Quad* turned = nullptr;
    int turnedCount = 0;
};

} // namespace Engine::Render
