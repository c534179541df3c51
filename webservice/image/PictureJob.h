#pragma once

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/DecodedImage.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Com::Ombrix::WebService::Image {

// A downloaded picture decoded on a worker and scaled there to the size its view asked for, so that
// the frame it arrives in pays only for making the small texture.
class PictureJob final : public Engine::AsyncOperation {
public:
    PictureJob(std::vector<std::uint8_t> bytes, int width, int height)
        : _bytes(std::move(bytes)), _width(width), _height(height) {}

    bool IsDone() const override { return _done.load(std::memory_order_acquire); }
    // On the worker: the main thread reads nothing of the job but IsDone until it is done.
    void Run();

    // Once done: the picture, or nothing when the bytes did not decode.
    std::optional<Engine::DecodedImage> TakeImage();
    // Once done: the file as it came, for the disk cache.
    std::vector<std::uint8_t> TakeBytes();
    std::size_t ByteCount() const { return _byteCount; }

private:
    std::vector<std::uint8_t> _bytes;
    const std::size_t _byteCount = _bytes.size();
    int _width;
    int _height;
    std::optional<Engine::DecodedImage> _image;
    std::atomic<bool> _done = false;
};

} // namespace Com::Ombrix::WebService::Image
