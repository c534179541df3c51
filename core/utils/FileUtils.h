#pragma once

#include "platform/engine/Texture.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Com::Ombrix::Utils {

// Files under the application's data folder and the image disk cache ("<data>/image/<id>", no
// index, no limit, no eviction).
class FileUtils {
public:
    // Writes folder/file, creating the folder when missing: a text as text, a texture as PNG, bytes
    // as they are. Any failure gives false.
    static bool CreateFile(const std::string& folder, const std::string& file, std::string_view text);
    static bool CreateFile(const std::string& folder, const std::string& file, const Engine::Texture& texture);
    static bool CreateFile(const std::string& folder, const std::string& file, const std::vector<std::uint8_t>& bytes);

    // The MD5 of the URL.
    static std::string GetCacheId(std::string_view url);
    static std::string GetCachePath(const std::string& cacheId);
    // Replaces an older file; throws std::runtime_error when it cannot be written.
    static bool CacheImage(const std::string& cacheId, const Engine::Texture& texture);
    // The picture's file as it is.
    static bool CacheImage(const std::string& cacheId, const std::vector<std::uint8_t>& bytes);
    static bool IsCacheExist(const std::string& cacheId);

    static bool Exist(const std::string& path);
    // Throws std::runtime_error when the file cannot be read.
    static std::string ReadAllText(const std::string& path);
    static bool ExistFolder(const std::string& path);
    // Only when missing; true when the folder exists.
    static bool CreateDirectory(const std::string& path);
    // With its contents, only when it exists.
    static bool DeleteDirectory(const std::string& path);
    static bool DeleteFile(const std::string& path);
    static std::vector<std::string> GetFiles(const std::string& folder);
    static std::string GetFileNameWithoutExtension(std::string_view path);
};

} // namespace Com::Ombrix::Utils
