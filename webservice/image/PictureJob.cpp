/*
 * Decodes on one thread and lets another move the results out, each once, after the done flag is
 * set.
 */
#include "webservice/image/PictureJob.h"

#include "platform/engine/ImageDecoder.h"

#include <utility>

namespace Com::Ombrix::WebService::Image {

void PictureJob::Run() {
    _image = Engine::ImageDecoder::Decode(_bytes, _width, _height);
    // Set last: whoever reads true through IsDone also sees the finished _image.
    _done.store(true, std::memory_order_release);
}

std::optional<Engine::DecodedImage> PictureJob::TakeImage() {
    if (!IsDone()) return std::nullopt;
    return std::exchange(_image, std::nullopt);
}

std::vector<std::uint8_t> PictureJob::TakeBytes() {
    if (!IsDone()) return {};
    return std::exchange(_bytes, {});
}

} // namespace Com::Ombrix::WebService::Image
