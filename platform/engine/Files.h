#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// File helpers for the data folder. Paths are joined with "/"; a failure gives false or nothing,
// never an exception.
class Files {
public:
    static std::string Combine(std::string_view folder, std::string_view name);
    static std::string GetFileNameWithoutExtension(std::string_view path);

    static bool Exists(const std::string& path);           // a file
    static bool DirectoryExists(const std::string& path);
    static bool CreateDirectory(const std::string& path);  // with its parents; true when it exists
    static bool DeleteDirectory(const std::string& path);  // with its contents
    static bool DeleteFile(const std::string& path);

    // Create the folder when missing, replace the file.
    static bool WriteAllText(const std::string& path, std::string_view text);
    static bool WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
    static std::optional<std::string> ReadAllText(const std::string& path);
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path);

    // The paths of the files directly in a folder, sorted.
    static std::vector<std::string> GetFiles(const std::string& folder);
};

} // namespace Engine
