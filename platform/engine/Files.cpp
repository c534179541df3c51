/*
 * Wraps std::filesystem and file streams so that errors come back as results. Both writers go
 * through Write, which makes the parent folder first, and both readers through Read, which differs
 * only in the container it fills. The filesystem queries and changes take an error_code because
 * their other overloads throw.
 */
#include "platform/engine/Files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace Engine {
namespace {

namespace fs = std::filesystem;

bool CreateParent(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    std::error_code error;
    if (!parent.empty()) fs::create_directories(parent, error);
    // A bare file name has no parent, so the error stays clear. The result of create_directories
    // is no test, being false for a folder that was already there.
    return !error;
}

bool Write(const std::string& path, const char* data, std::size_t size) {
    if (!CreateParent(path)) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    // Buffered bytes may fail only when flushed, so the state is read after it; a file that did
    // not open fails here too, as the write is then skipped.
    return static_cast<bool>(out.flush());
}

template <class Container> std::optional<Container> Read(const std::string& path) {
    if (!Files::Exists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Container content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return content;
}

} // namespace

std::string Files::Combine(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    if (name.empty()) return std::string(folder);
    std::string joined(folder);
    if (joined.back() != '/') joined += '/';
    // "a/" and "/b" give "a/b"; only one slash is dropped from the name.
    joined += name.front() == '/' ? name.substr(1) : name;
    return joined;
}

std::string Files::GetFileNameWithoutExtension(std::string_view path) {
    const auto slash = path.find_last_of('/');
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    // Searched after the folder is cut off, so a dot in a folder name does not count:
    // "v1.2/a.tar.gz" gives "a.tar".
    const auto dot = path.find_last_of('.');
    return std::string(dot == std::string_view::npos ? path : path.substr(0, dot));
}

bool Files::Exists(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool Files::DirectoryExists(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool Files::CreateDirectory(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    return DirectoryExists(path);
}

bool Files::DeleteDirectory(const std::string& path) {
    // remove_all reports no error for a missing path, so without this test deleting nothing would
    // give true.
    if (!DirectoryExists(path)) return false;
    std::error_code error;
    fs::remove_all(path, error);
    return !error;
}

bool Files::DeleteFile(const std::string& path) {
    if (!Exists(path)) return false;
    std::error_code error;
    return fs::remove(path, error);
}

bool Files::WriteAllText(const std::string& path, std::string_view text) { return Write(path, text.data(), text.size()); }

bool Files::WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return Write(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::optional<std::string> Files::ReadAllText(const std::string& path) { return Read<std::string>(path); }

std::optional<std::vector<std::uint8_t>> Files::ReadAllBytes(const std::string& path) {
    return Read<std::vector<std::uint8_t>>(path);
}

std::vector<std::string> Files::GetFiles(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error)) files.push_back(Combine(folder, it->path().filename().string()));
    // Directory order is unspecified. The sort compares characters, so "a10" comes before "a2".
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace Engine
