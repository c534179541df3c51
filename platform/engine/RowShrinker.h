#pragma once

#include "platform/engine/DecodedImage.h"

#include <cstdint>
#include <vector>

namespace Engine::Detail {

// Shrinks a picture fed one row at a time, top first, so that a decoder streaming rows never holds
// the picture whole. Each target pixel is the mean of the source block it covers, weighted by alpha,
// so that the colour of clear pixels does not bleed into the edges of what is drawn. The target is
// at most the source on each side.
class RowShrinker {
public:
    RowShrinker(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);

    // sourceWidth × 4 bytes, R G B A; rows past the last are ignored.
    void AddRow(const std::uint8_t* rgba);
    bool Complete() const { return _sourceRow == _sourceHeight; }
    // The target once complete.
    DecodedImage Take();

private:
    int Bound(int index, int from, int to) const {
        return static_cast<int>(static_cast<long long>(index) * from / to);
    }
    void EmitRow();

    int _sourceWidth, _sourceHeight;
    DecodedImage _target;
    std::vector<int> _columns;  // target column x covers source columns [_columns[x], _columns[x + 1])
    std::vector<std::uint64_t> _sums;  // per target column: r·a, g·a, b·a, a of the rows added so far
    int _sourceRow = 0;
    int _targetRow = 0;
    int _blockTop = 0;
    int _blockBottom = 0;
};

} // namespace Engine::Detail
