#pragma once

#include <string>
#include <string_view>

namespace Com::Ombrix::Utils {

class UrlUtils {
public:
    // "<image host>/w_<width>,h_<height>/<url>", the record's picture path taken as it is.
    static std::string GetImageUrl(std::string_view url, int width, int height);
};

} // namespace Com::Ombrix::Utils
