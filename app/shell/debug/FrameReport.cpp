/*
 * Turns the option's file name into one measuring session: Take checks and stores the path, Start
 * clears the recorder and registers as its user, and Finish releases it and writes the report.
 */
#include "app/shell/debug/FrameReport.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/engine/FrameRecorder.h"

namespace Com::Ombrix::Debug {

FrameReport::~FrameReport() {
    if (_started) Engine::FrameRecorder::RemoveUser();
}

std::optional<std::string> FrameReport::Take(std::string_view value) {
    const std::string path(value);
    if (path.empty()) return std::string(Option) + " needs a file name";
    if (Engine::Files::DirectoryExists(path)) return std::string(Option) + ": " + path + " is a folder";
    // Found now rather than when the client stops, after a whole session was measured.
    const auto slash = path.find_last_of('/');
    // "out/r.txt" gives "out", "r.txt" gives "." and "/r.txt" gives "/", since cutting at slash 0
    // would leave an empty name.
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    if (!Engine::Files::DirectoryExists(folder)) return std::string(Option) + ": no folder " + folder;
    _path = path;
    return std::nullopt;
}

void FrameReport::Start() {
    if (!Requested() || _started) return;
    Engine::FrameRecorder::Main().Clear();
    Engine::FrameRecorder::AddUser();
    _started = true;
}

bool FrameReport::Finish() {
    if (!_started) return true;
    // Cleared before the write, so that even after a failed write the destructor does not release
    // the recorder a second time.
    _started = false;
    Engine::FrameRecorder::RemoveUser();
    if (Engine::Files::WriteAllText(_path, Engine::FrameRecorder::Main().Report())) return true;
    Engine::Debug::LogError("cannot write the frame report " + _path);
    return false;
}

} // namespace Com::Ombrix::Debug
