/*
 * Times frames and their named sections and condenses them into a fixed histogram, so quantiles
 * need no list of past frames. BeginFrame, nested OpenSection and CloseSection calls and EndFrame
 * build one sample, which Add then files in the histogram, the worst frame and the recent list;
 * samples measured elsewhere can go straight to Add. Summary and Report read the histogram and the
 * worst frame, while Last and WorstOfLast read only the recent frames.
 */
#include "platform/engine/FrameRecorder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace Engine {

namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string Milliseconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f ms", seconds * 1000);
    return text;
}

} // namespace

FrameRecorder::FrameRecorder(std::function<double()> now) : _now(now ? std::move(now) : SteadySeconds) {}

int FrameRecorder::BucketOf(double seconds) {
    // Rounded to whole microseconds first, so that a time on a bucket edge does not fall one
    // bucket low through floating-point error. 12.3 ms is 12300 us and lands in bucket 1230; 73.4
    // ms lands in 5000 + 73 - 50 = 5023.
    const auto micros = static_cast<long long>(std::llround(std::max(seconds, 0.0) * 1e6));
    if (micros < FineBuckets * 10LL) return static_cast<int>(micros / 10);
    const long long millis = micros / 1000;
    if (millis < 1000) return FineBuckets + static_cast<int>(millis - 50);
    return Buckets - 1;
}

// The other direction of BucketOf, in seconds: bucket 5023 ends at 0.050 + 24 * 0.001 = 0.074.
double FrameRecorder::UpperEdge(int bucket) {
    if (bucket < FineBuckets) return (bucket + 1) * 10e-6;
    return 0.050 + (bucket - FineBuckets + 1) * 1e-3;
}

void FrameRecorder::Add(FrameSample sample) {
    sample.seconds = std::max(sample.seconds, 0.0);
    ++_histogram[static_cast<std::size_t>(BucketOf(sample.seconds))];
    ++_frames;
    if (!_worst || sample.seconds > _worst->seconds) _worst = sample;
    // A clock that went back (the engine was reset) starts the recent frames afresh.
    if (!_recent.empty() && sample.at < _recent.back().at) _recent.clear();
    while (!_recent.empty() && _recent.front().at < sample.at - RecentSeconds) _recent.pop_front();
    _recent.push_back(std::move(sample));
}

double FrameRecorder::Quantile(double q) const {
    if (_frames == 0) return 0;
    // The rank is the 1-based position among the sorted frames: 200 frames at 0.99 give 198. The
    // small subtraction keeps a product that rounds just above a whole number from going one rank
    // up.
    const auto rank = std::max(1L, static_cast<long>(std::ceil(q * static_cast<double>(_frames) - 1e-9)));
    long seen = 0;
    for (int b = 0; b < Buckets; ++b) {
        seen += _histogram[static_cast<std::size_t>(b)];
        // The last bucket has no upper end, so the worst frame stands for it.
        if (seen >= rank) return b == Buckets - 1 ? _worst->seconds : std::min(UpperEdge(b), _worst->seconds);
    }
    return _worst->seconds;
}

FrameSummary FrameRecorder::Summary() const {
    FrameSummary summary;
    summary.frames = _frames;
    summary.p50 = Quantile(0.50);
    summary.p99 = Quantile(0.99);
    if (_worst) summary.worst = *_worst;
    return summary;
}

std::optional<FrameSample> FrameRecorder::Last() const {
    if (_recent.empty()) return std::nullopt;
    return _recent.back();
}

std::optional<FrameSample> FrameRecorder::WorstOfLast(double seconds) const {
    if (_recent.empty()) return std::nullopt;
    const double from = _recent.back().at - seconds;
    const FrameSample* worst = nullptr;
    for (auto it = _recent.rbegin(); it != _recent.rend() && it->at >= from; ++it)
        if (!worst || it->seconds > worst->seconds) worst = &*it;
    // With `seconds` zero or more the newest frame is within the window, so worst is set.
    return *worst;
}

std::string FrameRecorder::Report() const {
    const FrameSummary summary = Summary();
    std::string text = "frames " + std::to_string(summary.frames) + "\n";
    if (summary.frames == 0) return text;
    text += "p50 " + Milliseconds(summary.p50) + "\n";
    text += "p99 " + Milliseconds(summary.p99) + "\n";
    char at[32];
    std::snprintf(at, sizeof at, "%.3f s", summary.worst.at);
    text += "worst " + Milliseconds(summary.worst.seconds) + " (frame ending at " + at + ")\n";
    text += "longest in the worst frame: " +
            (summary.worst.longest.empty() ? std::string("(no section)")
                                           : summary.worst.longest + " " + Milliseconds(summary.worst.longestSeconds)) +
            "\n";

    // Ranges by frame budget; each edge falls on a bucket edge.
    static constexpr double Edges[] = {0.001, 0.002, 0.004, 0.008, 0.016, 0.033, 0.066, 0.133};
    text += "histogram\n";
    std::size_t range = 0;
    long count = 0;
    const auto flush = [&](const std::string& label) {
        char line[96];
        std::snprintf(line, sizeof line, "  %-16s %ld\n", label.c_str(), count);
        text += line;
        count = 0;
    };
    const auto label = [&](std::size_t r) {
        char name[48];
        if (r == 0) std::snprintf(name, sizeof name, "< %g ms", Edges[0] * 1000);
        else if (r == std::size(Edges)) std::snprintf(name, sizeof name, ">= %g ms", Edges[r - 1] * 1000);
        else std::snprintf(name, sizeof name, "%g - %g ms", Edges[r - 1] * 1000, Edges[r] * 1000);
        return std::string(name);
    };
    for (int b = 0; b < Buckets; ++b) {
        const double lower = b == 0 ? 0 : UpperEdge(b - 1);
        // A bucket starting at an edge belongs to the next range, so the finished one is printed
        // first: bucket 100 starts at 1 ms, which prints "< 1 ms" and counts the bucket under "1 -
        // 2 ms".
        while (range < std::size(Edges) && lower >= Edges[range] - 1e-9) {
            flush(label(range));
            ++range;
        }
        count += _histogram[static_cast<std::size_t>(b)];
    }
    // The buckets reach past the last edge, so what remains is the open-ended range.
    while (range <= std::size(Edges)) {
        flush(label(range));
        ++range;
    }
    return text;
}

void FrameRecorder::Clear() {
    _histogram.fill(0);
    _frames = 0;
    _worst.reset();
    _recent.clear();
}

void FrameRecorder::BeginFrame() {
    _inFrame = true;
    _sections.clear();
    _stack.clear();
    _frameStart = _now();
}

void FrameRecorder::EndFrame(double at) {
    if (!_inFrame) return;
    const double end = _now();
    while (!_stack.empty()) CloseSection();  // a section left open by an exception ends with the frame
    _inFrame = false;
    FrameSample sample{at, end - _frameStart, {}, 0};
    for (auto& [name, seconds] : _sections) {
        // The first section is taken even with no time, and a tie keeps the one opened first.
        if (sample.longest.empty() || seconds > sample.longestSeconds) {
            sample.longest = name;
            sample.longestSeconds = seconds;
        }
    }
    Add(std::move(sample));
}

bool FrameRecorder::OpenSection(std::string_view name) {
    if (!_inFrame) return false;
    auto it = std::find_if(_sections.begin(), _sections.end(), [&](const auto& s) { return s.first == name; });
    if (it == _sections.end()) it = _sections.emplace(_sections.end(), std::string(name), 0.0);
    // An index, since a pointer would dangle when _sections grows.
    _stack.push_back({static_cast<std::size_t>(it - _sections.begin()), _now(), 0});
    return true;
}

void FrameRecorder::CloseSection() {
    if (_stack.empty()) return;
    const Open open = _stack.back();
    _stack.pop_back();
    const double elapsed = std::max(_now() - open.start, 0.0);
    _sections[open.name].second += std::max(elapsed - open.nested, 0.0);
    // The parent is charged the whole elapsed time, nested parts included: a 5 ms section around a
    // 2 ms one keeps 3 ms for itself.
    if (!_stack.empty()) _stack.back().nested += elapsed;
}

FrameRecorder& FrameRecorder::Main() {
    static FrameRecorder recorder;
    return recorder;
}

void FrameRecorder::AddUser() { ++_users; }

void FrameRecorder::RemoveUser() {
    // Kept from going below zero, or the next AddUser would not turn measuring on.
    if (_users > 0) --_users;
}

} // namespace Engine
