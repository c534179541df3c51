/*
 * Averages source rows into target pixels as they arrive. AddRow adds each row to running sums per
 * target column, and when a block's last row is in, EmitRow divides them into one target row and
 * starts the next block.
 */
#include "platform/engine/RowShrinker.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

namespace Engine::Detail {

RowShrinker::RowShrinker(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight)
    : _sourceWidth(sourceWidth), _sourceHeight(sourceHeight),
      _target{targetWidth, targetHeight,
              std::vector<std::uint8_t>(static_cast<std::size_t>(targetWidth) * static_cast<std::size_t>(targetHeight) * 4)},
      _columns(static_cast<std::size_t>(targetWidth) + 1), _sums(static_cast<std::size_t>(targetWidth) * 4),
      _blockBottom(Bound(1, sourceHeight, targetHeight)) {
    // Neighbouring columns share a bound, so no source pixel is skipped or counted twice: 5
    // columns shrunk to 2 give bounds 0, 2, 5.
    for (int x = 0; x <= targetWidth; ++x) _columns[static_cast<std::size_t>(x)] = Bound(x, sourceWidth, targetWidth);
}

void RowShrinker::AddRow(const std::uint8_t* rgba) {
    if (Complete()) return;
    const auto width = static_cast<std::size_t>(_target.width);
    // At equal size the rows are copied, which also keeps the colour of fully clear pixels;
    // averaging would lose it.
    if (_target.width == _sourceWidth && _target.height == _sourceHeight) {
        std::memcpy(_target.pixels.data() + static_cast<std::size_t>(_sourceRow) * width * 4, rgba, width * 4);
        ++_sourceRow;
        return;
    }
    for (std::size_t tx = 0; tx < width; ++tx) {
        std::uint64_t* sum = _sums.data() + tx * 4;
        const std::uint8_t* p = rgba + static_cast<std::size_t>(_columns[tx]) * 4;
        for (int x = _columns[tx]; x < _columns[tx + 1]; ++x, p += 4) {
            sum[0] += std::uint64_t{p[0]} * p[3];
            sum[1] += std::uint64_t{p[1]} * p[3];
            sum[2] += std::uint64_t{p[2]} * p[3];
            sum[3] += p[3];
        }
    }
    if (++_sourceRow == _blockBottom) EmitRow();
}

void RowShrinker::EmitRow() {
    const auto width = static_cast<std::size_t>(_target.width);
    std::uint8_t* out = _target.pixels.data() + static_cast<std::size_t>(_targetRow) * width * 4;
    const auto rows = static_cast<std::uint64_t>(_blockBottom - _blockTop);
    for (std::size_t tx = 0; tx < width; ++tx, out += 4) {
        const std::uint64_t* sum = _sums.data() + tx * 4;
        const std::uint64_t a = sum[3];
        const std::uint64_t count = rows * static_cast<std::uint64_t>(_columns[tx + 1] - _columns[tx]);
        // A fully clear block keeps the zeros the target was created with, avoiding a division by
        // zero. Otherwise both divisions round to nearest: red 200 at alpha 255 beside a clear
        // pixel gives red 200, alpha (255 + 1) / 2 = 128.
        if (a > 0)
            for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>((sum[c] + a / 2) / a);
        out[3] = static_cast<std::uint8_t>((a + count / 2) / count);
    }
    std::fill(_sums.begin(), _sums.end(), 0);
    ++_targetRow;
    _blockTop = _blockBottom;
    _blockBottom = Bound(_targetRow + 1, _sourceHeight, _target.height);
}

// Leaves an empty image behind, so a second call has no picture to give.
DecodedImage RowShrinker::Take() { return std::exchange(_target, {}); }

} // namespace Engine::Detail
