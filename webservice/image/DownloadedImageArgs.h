#pragma once

#include "webservice/image/TextureRef.h"

#include <any>
#include <memory>
#include <string>

namespace Com::Ombrix::WebService::Image {

// A picture that became available. Token is the value of the Load call answered from memory, or of
// the one that started the fetch.
struct DownloadedImageArgs {
    std::shared_ptr<Image::TextureRef> TextureRef;
    std::any Token;
    std::string Url;
};

} // namespace Com::Ombrix::WebService::Image
