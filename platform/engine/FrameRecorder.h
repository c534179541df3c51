#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// One frame as measured: when it ended (unscaled engine seconds), how long it took on the wall
// clock, and the named section that took the most of it by its own time (a section's time
// excludes the sections nested inside it, so a reply handled inside Update counts for the reply).
struct FrameSample {
    double at = 0;
    double seconds = 0;
    std::string longest;  // empty when no section was marked in the frame
    double longestSeconds = 0;
};

struct FrameSummary {
    long frames = 0;
    // From the histogram: the upper edge of the bucket holding the rank, never above the worst.
    double p50 = 0;
    double p99 = 0;
    FrameSample worst;
};

// A histogram of frame times with the worst frame kept whole, and the frames of the last few
// seconds for an overlay. Buckets are 10 us wide up to 50 ms and 1 ms wide up to 1 s; longer
// frames share one bucket (the worst is exact anyway).
class FrameRecorder {
public:
    static constexpr double RecentSeconds = 10;

    // `now` gives wall-clock seconds for the frames and sections this recorder measures itself.
    explicit FrameRecorder(std::function<double()> now = {});

    void Add(FrameSample sample);
    FrameSummary Summary() const;
    std::optional<FrameSample> Last() const;
    // The worst of the frames that ended within `seconds` of the last one.
    std::optional<FrameSample> WorstOfLast(double seconds) const;
    // Counts, p50, p99, the worst frame with its longest section, and the histogram in ranges.
    std::string Report() const;
    void Clear();

    // Measuring: the loop brackets each frame, and sections nest inside it. Outside a frame a
    // section is not counted.
    void BeginFrame();
    void EndFrame(double at);
    // False when not counted (outside a frame); only a counted section is closed.
    bool OpenSection(std::string_view name);
    void CloseSection();

    // The recorder the loop feeds. It measures only while it has a user (the overlay, the report),
    // so that marking a section costs one branch otherwise.
    static FrameRecorder& Main();
    static void AddUser();
    static void RemoveUser();
    static bool Measuring() { return _users > 0; }

    // Marks a named stretch of the main recorder's frame for as long as it lives.
    class Section {
    public:
        explicit Section(std::string_view name) {
            if (Measuring()) _open = Main().OpenSection(name);
        }
        ~Section() {
            if (_open) Main().CloseSection();
        }
        Section(const Section&) = delete;
        Section& operator=(const Section&) = delete;

    private:
        bool _open = false;
    };

private:
    static constexpr int FineBuckets = 5000;    // 10 us each, to 50 ms
    static constexpr int CoarseBuckets = 950;   // 1 ms each, to 1 s
    static constexpr int Buckets = FineBuckets + CoarseBuckets + 1;

    static int BucketOf(double seconds);
    static double UpperEdge(int bucket);
    double Quantile(double q) const;

    struct Open {
        std::size_t name;
        double start;
        double nested;
    };

    std::function<double()> _now;
    std::array<long, Buckets> _histogram{};
    long _frames = 0;
    std::optional<FrameSample> _worst;
    std::deque<FrameSample> _recent;

    bool _inFrame = false;
    double _frameStart = 0;
    std::vector<std::pair<std::string, double>> _sections;  // this frame's own time by name
    std::vector<Open> _stack;

    static inline int _users = 0;
};

} // namespace Engine
