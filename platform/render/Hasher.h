#pragma once

#include "platform/render/Quad.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace Engine::Render::Detail {

// A running 64-bit hash of what is drawn, for telling a frame, or a primitive, from the last one.
class Hasher {
public:
    template <class T> void Add(const T& value) { Bytes(&value, sizeof value); }
    // A clip's box and how many turned masks it holds, not where they are stored.
    void Add(const Clip& clip) {
        Add(clip.x0);
        Add(clip.y0);
        Add(clip.x1);
        Add(clip.y1);
        Add(clip.turnedCount);
    }
    void Add(const std::string& text) {
        Add(text.size());
        Bytes(text.data(), text.size());
    }
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; size >= 8; p += 8, size -= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            Mix(word);
        }
        std::uint64_t rest = 0;
        std::memcpy(&rest, p, size);
        Mix(rest ^ static_cast<std::uint64_t>(size) << 56);
    }
    std::uint64_t Value() const { return _hash; }

private:
    void Mix(std::uint64_t word) {
        _hash = (_hash ^ word) * 0x9E3779B97F4A7C15ull;
        _hash ^= _hash >> 29;
    }

    std::uint64_t _hash = 14695981039346656037ull;
};

} // namespace Engine::Render::Detail
