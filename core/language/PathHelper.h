#pragma once

#include <string>
#include <string_view>

namespace Com::Ombrix::Helper {

// Folders under the application's writable data folder.
class PathHelper {
public:
    static constexpr std::string_view LangFolderName = "lang";

    // Where the translations of each locale are cached.
    static std::string LangFolder();
    // The two parts with "/" between them.
    static std::string Combine(std::string_view path1, std::string_view path2);
};

} // namespace Com::Ombrix::Helper
