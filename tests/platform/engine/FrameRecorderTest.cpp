/*
 * Checks FrameRecorder at three levels: statistics over samples added by hand, the timing of
 * nested sections on a clock the test moves, and its use by the engine loop. Samples hold seconds
 * while the case table is in milliseconds, so values are multiplied by Ms on the way in and in the
 * checks. Quantiles come from a histogram and are compared with a tolerance, whereas the worst
 * frame is kept exact. The loop test uses the recorder shared by the whole process and clears it
 * before and after.
 */
#include "platform/engine/FrameRecorder.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::FrameRecorder;
using Engine::FrameSample;

constexpr double Ms = 1e-3;
constexpr double Bucket = 10e-6;  // the histogram's resolution below 50 ms

// One row of the table. p50, p99 and worst are in milliseconds like the frames; worstIndex is the
// position in millis of the frame that should be kept as the worst.
struct SummaryCase {
    const char* name;
    std::vector<double> millis;  // one frame each, 1/60 s apart
    double p50;
    double p99;
    double worst;
    std::size_t worstIndex;
};

class FrameSummaryTest : public testing::TestWithParam<SummaryCase> {};

TEST_P(FrameSummaryTest, QuantilesAndWorstFrame) {
    const SummaryCase& c = GetParam();
    FrameRecorder recorder;
    for (std::size_t i = 0; i < c.millis.size(); ++i)
        recorder.Add({static_cast<double>(i) / 60, c.millis[i] * Ms, "section " + std::to_string(i), c.millis[i] * Ms / 2});

    const auto summary = recorder.Summary();
    EXPECT_EQ(summary.frames, static_cast<long>(c.millis.size()));
    // A quantile is known only to its bucket, so it may be off by one bucket's width; the extra
    // 1e-9 absorbs floating-point rounding.
    EXPECT_NEAR(summary.p50, c.p50 * Ms, Bucket + 1e-9);
    EXPECT_NEAR(summary.p99, c.p99 * Ms, Bucket + 1e-9);
    EXPECT_LE(summary.p99, summary.worst.seconds) << "a quantile never reads above the worst frame";
    EXPECT_DOUBLE_EQ(summary.worst.seconds, c.worst * Ms) << "the worst frame is kept exact";
    // Each sample's section carries its index, so the name tells which frame was kept even when
    // two last equally long.
    EXPECT_EQ(summary.worst.longest, "section " + std::to_string(c.worstIndex));
}

// Puts the tail after the equal frames, so the first tail value has the index frames.
std::vector<double> Steady(int frames, double millis, std::vector<double> tail = {}) {
    std::vector<double> all(static_cast<std::size_t>(frames), millis);
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
}

// The rank is the quantile times the count, rounded up: with 4 frames p50 takes the 2nd smallest
// and p99 the 4th; with 100 frames p99 takes the 99th, so one spike is passed over and two are
// not. Past 50 ms buckets are 1 ms wide and a quantile reads the upper edge: 60.4 gives 61. For
// 70.2 that edge would be 71, but the worst frame caps it at 70.2.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameSummaryTest,
    testing::Values(
        SummaryCase{"OneFrame", {3.0}, 3.0, 3.0, 3.0, 0},
        SummaryCase{"RankIsRoundedUp", {1, 2, 3, 4}, 2.0, 4.0, 4.0, 3},
        SummaryCase{"OneSpikeInAHundredStaysOutOfP99", Steady(99, 1.0, {40.0}), 1.0, 1.0, 40.0, 99},
        SummaryCase{"TwoSpikesInAHundredReachP99", Steady(98, 1.0, {30.0, 40.0}), 1.0, 30.0, 40.0, 99},
        SummaryCase{"FirstOfEqualWorstFramesIsKept", {5, 2, 5}, 5.0, 5.0, 5.0, 0},
        SummaryCase{"CoarseBucketsPastFiftyMs", Steady(1, 60.4, {70.2}), 61.0, 70.2, 70.2, 1},
        SummaryCase{"StallPastOneSecond", Steady(1, 1.0, {2500.0}), 1.0, 2500.0, 2500.0, 1}),
    [](const testing::TestParamInfo<SummaryCase>& param) { return std::string(param.param.name); });

// With no samples the quantiles are 0 and the optionals empty, and the report stops after its
// first line.
TEST(FrameRecorderTest, EmptyRecorderReportsNoFrames) {
    FrameRecorder recorder;
    EXPECT_EQ(recorder.Summary().frames, 0);
    EXPECT_EQ(recorder.Summary().p99, 0);
    EXPECT_FALSE(recorder.Last());
    EXPECT_FALSE(recorder.WorstOfLast(5));
    EXPECT_EQ(recorder.Report(), "frames 0\n");
}

TEST(FrameRecorderTest, WorstOfTheLastSecondsForgetsOlderFrames) {
    FrameRecorder recorder;
    recorder.Add({1.0, 30 * Ms, "old", 0});
    recorder.Add({5.0, 8 * Ms, "recent", 0});
    recorder.Add({7.0, 2 * Ms, "", 0});
    // The window counts back from the time of the last frame, not from the present: 7 - 10 takes
    // in everything, 7 - 5 = 2 leaves out the frame at 1 s.
    EXPECT_EQ(recorder.WorstOfLast(10)->longest, "old");
    EXPECT_EQ(recorder.WorstOfLast(5)->longest, "recent") << "the frame at 1 s ended over 5 s before the last";
    EXPECT_DOUBLE_EQ(recorder.Last()->seconds, 2 * Ms);
    EXPECT_EQ(recorder.Summary().worst.longest, "old") << "the whole run still has it";

    recorder.Add({0.5, 1 * Ms, "after a reset", 0});  // the engine clock started again
    // A time that runs backwards cuts off what came before: the 30 ms and 8 ms frames no longer
    // count, although both were longer than this one.
    EXPECT_EQ(recorder.WorstOfLast(10)->longest, "after a reset");
}

TEST(FrameRecorderTest, ReportGivesQuantilesWorstSectionAndRanges) {
    FrameRecorder recorder;
    // Five frames put p50 at rank 3, a frame of 0.5 ms, which reads as 0.51, the upper edge of its
    // 10 µs bucket. The three sizes used here land in three different rows of the report.
    for (int i = 0; i < 3; ++i) recorder.Add({i / 60.0, 0.5 * Ms, "", 0});
    recorder.Add({0.05, 3 * Ms, "", 0});
    recorder.Add({0.07, 200 * Ms, "reply user/login", 150 * Ms});
    const std::string report = recorder.Report();
    EXPECT_NE(report.find("frames 5\n"), std::string::npos) << report;
    EXPECT_NE(report.find("p50 0.51 ms\n"), std::string::npos) << report;
    EXPECT_NE(report.find("worst 200.00 ms"), std::string::npos) << report;
    EXPECT_NE(report.find("longest in the worst frame: reply user/login 150.00 ms\n"), std::string::npos) << report;
    EXPECT_NE(report.find("  < 1 ms           3\n"), std::string::npos) << report;
    EXPECT_NE(report.find("  2 - 4 ms         1\n"), std::string::npos) << report;
    EXPECT_NE(report.find("  >= 133 ms        1\n"), std::string::npos) << report;
}

// The sections' own times, from a clock the test sets.
class FrameSectionTest : public testing::Test {
protected:
    // In seconds, and declared before the recorder, so it already has its value when the recorder
    // is built with a function that reads it.
    double now = 100;
    FrameRecorder recorder{[this] { return now; }};
};

TEST_F(FrameSectionTest, NestedSectionCountsForItselfNotForItsParent) {
    recorder.BeginFrame();
    ASSERT_TRUE(recorder.OpenSection("Update"));
    now += 0.001;
    recorder.OpenSection("reply shop/list");
    now += 0.004;
    recorder.CloseSection();
    now += 0.002;
    recorder.CloseSection();  // Update: 7 ms in all, 3 ms its own
    recorder.OpenSection("Update");
    now += 0.0015;  // a second pass of the same name adds up
    recorder.CloseSection();
    // Time outside every section counts for the frame only: 1 + 4 + 2 + 1.5 + 0.5 = 9 ms in all.
    now += 0.0005;
    recorder.EndFrame(1.0);

    const auto last = recorder.Last();
    ASSERT_TRUE(last);
    EXPECT_NEAR(last->seconds, 0.009, 1e-9);
    // Update wins with 1 + 2 + 1.5 = 4.5 ms against 4 ms for the nested reply. Without the second
    // pass it would have 3 ms and lose; with the nested time counted in, it would read 8.5.
    EXPECT_EQ(last->longest, "Update");
    EXPECT_NEAR(last->longestSeconds, 0.0045, 1e-9);
}

TEST_F(FrameSectionTest, SectionsOutsideAFrameAreNotCountedAndOpenOnesEndWithIt) {
    EXPECT_FALSE(recorder.OpenSection("before the loop"));
    recorder.CloseSection();  // nothing open: ignored
    recorder.EndFrame(0);     // no frame begun: ignored
    EXPECT_EQ(recorder.Summary().frames, 0);

    recorder.BeginFrame();
    recorder.OpenSection("task left open");
    now += 0.003;
    // Ending the frame closes the section still open and credits it with its time so far, so a
    // missing CloseSection can't carry over into later frames.
    recorder.EndFrame(1.0);
    EXPECT_EQ(recorder.Last()->longest, "task left open");
    EXPECT_NEAR(recorder.Last()->longestSeconds, 0.003, 1e-9);

    recorder.BeginFrame();  // the next frame starts with no section open
    now += 0.001;
    recorder.EndFrame(2.0);
    EXPECT_EQ(recorder.Last()->longest, "");
}

class Marker : public Engine::Behaviour {
protected:
    // The section lasts as long as the variable, so it needs a name: an unnamed temporary would
    // end at once.
    void Update() override { FrameRecorder::Section section("marker"); }
};

TEST(FrameRecorderLoopTest, LoopMeasuresFramesOnlyWhileUsed) {
    Engine::SteppedLoop loop;
    FrameRecorder& recorder = FrameRecorder::Main();
    recorder.Clear();
    Engine::GameObject::Create("marked")->AddComponent<Marker>();
    loop.RunFrames(3);
    EXPECT_EQ(recorder.Summary().frames, 0) << "nobody asked";

    // The loop measures only between AddUser and RemoveUser, so of the 3 + 4 + 2 frames just the
    // middle four are recorded. The last of those is the 7th since the start, hence a time of 7/60
    // s.
    FrameRecorder::AddUser();
    loop.RunFrames(4);
    FrameRecorder::RemoveUser();
    loop.RunFrames(2);
    EXPECT_EQ(recorder.Summary().frames, 4);
    EXPECT_FALSE(recorder.Summary().worst.longest.empty()) << "a phase or the marker names the worst frame";
    EXPECT_NEAR(recorder.Last()->at, 7.0 / 60, 1e-6) << "frames are placed on the engine's real-time clock";
    recorder.Clear();
}

} // namespace
