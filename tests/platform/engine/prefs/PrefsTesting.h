/*
 * Gives the storage tests a temporary folder, a recorder of log entries and whole-file reading and
 * writing. Folder and recorder work by lifetime: the constructor creates or subscribes, the
 * destructor removes or unsubscribes. Neither can be copied, since a copy would undo the same
 * thing twice.
 */
#pragma once

#include "platform/engine/Application.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine::Testing {

// A fresh folder under the system's temporary directory, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dornvale-prefs-XXXXXX").string();
        // mkdtemp replaces the six X in place, so the string must be writable and afterwards holds
        // the real path.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder");
        }
        _path = pattern;
    }
    ~TempFolder() {
        // The overload with an error code does not throw for a failed removal, which matters in a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path() const { return _path.string(); }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

// Every log entry made while it lives.
class LogCapture {
public:
    LogCapture()
        : _token(Application::LogMessageReceived.Add(
              [this](Base::Event<LogMessageArgs>::Sender, const LogMessageArgs& entry) { _entries.push_back(entry); })) {}
    ~LogCapture() { Application::LogMessageReceived.Remove(_token); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogMessageArgs>& Entries() const { return _entries; }

private:
    std::vector<LogMessageArgs> _entries;
    Base::EventToken _token;
};

inline void WriteFile(const std::filesystem::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// A file that can't be opened reads as an empty string, with no error.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace Engine::Testing
