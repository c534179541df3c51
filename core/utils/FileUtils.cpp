/*
 * Wraps the engine's file calls and keeps an image cache in one folder under the data path. A
 * cache entry is found in two steps: GetCacheId turns a url into an id, and GetCachePath turns the
 * id into a file path. CacheImage writes to the same place that IsCacheExist checks. A failed
 * CreateFile is reported as false, but CacheImage and ReadAllText throw.
 */
#include "core/utils/FileUtils.h"

#include "core/utils/StringUtils.h"
#include "platform/engine/Application.h"
#include "platform/engine/Files.h"

#include <stdexcept>

namespace Com::Ombrix::Utils {

namespace {
using Engine::Files;

std::string CacheFolder() { return Files::Combine(Engine::Application::DataPath(), "image"); }
} // namespace

bool FileUtils::CreateFile(const std::string& folder, const std::string& file, std::string_view text) {
    // The folder comes first; if it cannot be made, nothing is written and the result is false.
    return Files::CreateDirectory(folder) && Files::WriteAllText(Files::Combine(folder, file), text);
}

bool FileUtils::CreateFile(const std::string& folder, const std::string& file, const Engine::Texture& texture) {
    // The content is PNG whatever extension the file name has.
    return CreateFile(folder, file, texture.EncodeToPNG());
}

bool FileUtils::CreateFile(const std::string& folder, const std::string& file, const std::vector<std::uint8_t>& bytes) {
    return Files::CreateDirectory(folder) && Files::WriteAllBytes(Files::Combine(folder, file), bytes);
}

std::string FileUtils::GetCacheId(std::string_view url) { return StringUtils::ToMD5(url); }

std::string FileUtils::GetCachePath(const std::string& cacheId) { return Files::Combine(CacheFolder(), cacheId); }

bool FileUtils::CacheImage(const std::string& cacheId, const Engine::Texture& texture) {
    return CacheImage(cacheId, texture.EncodeToPNG());
}

bool FileUtils::CacheImage(const std::string& cacheId, const std::vector<std::uint8_t>& bytes) {
    // A failed write throws, so a returned result is true.
    if (!CreateFile(CacheFolder(), cacheId, bytes))
        throw std::runtime_error("FileUtils: cannot write the cached image " + GetCachePath(cacheId));
    return true;
}

bool FileUtils::IsCacheExist(const std::string& cacheId) { return Files::Exists(GetCachePath(cacheId)); }

bool FileUtils::Exist(const std::string& path) { return Files::Exists(path); }

std::string FileUtils::ReadAllText(const std::string& path) {
    // An empty text is returned as it is; the throw is for no text at all.
    if (auto text = Files::ReadAllText(path)) return std::move(*text);
    throw std::runtime_error("FileUtils: cannot read " + path);
}

bool FileUtils::ExistFolder(const std::string& path) { return Files::DirectoryExists(path); }

// A folder already there counts as success.
bool FileUtils::CreateDirectory(const std::string& path) { return Files::DirectoryExists(path) || Files::CreateDirectory(path); }

// A folder already absent counts as success; DeleteFile makes no such check.
bool FileUtils::DeleteDirectory(const std::string& path) { return !Files::DirectoryExists(path) || Files::DeleteDirectory(path); }

bool FileUtils::DeleteFile(const std::string& path) { return Files::DeleteFile(path); }

std::vector<std::string> FileUtils::GetFiles(const std::string& folder) { return Files::GetFiles(folder); }

std::string FileUtils::GetFileNameWithoutExtension(std::string_view path) { return Files::GetFileNameWithoutExtension(path); }

} // namespace Com::Ombrix::Utils
