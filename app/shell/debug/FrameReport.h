#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Com::Ombrix::Debug {

// "--frame-report FILE": the client's frames are measured from the first on, and the report
// (histogram, p50, p99, the worst frame and what ran longest in it) is written to FILE when the
// client stops.
class FrameReport {
public:
    static constexpr std::string_view Option = "--frame-report";
    static bool IsOption(std::string_view option) { return option == Option; }

    FrameReport() = default;
    FrameReport(const FrameReport& other) : _path(other._path) {}  // a copy has not started
    FrameReport& operator=(const FrameReport&) = delete;
    ~FrameReport();

    // Takes the option's value. Empty when taken; otherwise why not, naming the option.
    std::optional<std::string> Take(std::string_view value);
    bool Requested() const { return !_path.empty(); }
    const std::string& Path() const { return _path; }

    // Before the first frame: forgets what was measured and measures from now on. Nothing unless requested.
    void Start();
    // When the client stops: measures no more and writes the report. False (and logged) when the
    // file cannot be written.
    bool Finish();

private:
    std::string _path;
    bool _started = false;
};

} // namespace Com::Ombrix::Debug
