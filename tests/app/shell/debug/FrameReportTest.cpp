/*
 * Exercises the report of frame times from the choice of its file to the written text. Take
 * answers with a problem text or with nothing, so ASSERT_FALSE on its result means the file name
 * was accepted; Start then turns measuring on, and Finish turns it off and writes the summary.
 * Samples are fed by hand into the process-wide FrameRecorder::Main, which keeps the expected
 * numbers independent of real time but makes the tests share one recorder.
 */
#include "app/shell/debug/FrameReport.h"

#include "platform/engine/Files.h"
#include "platform/engine/FrameRecorder.h"
#include "platform/engine/Loop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

using Com::Ombrix::Debug::FrameReport;
using Engine::FrameRecorder;

class FrameReportTest : public testing::Test {
protected:
    // Members are initialised before this body runs, so folder already has its value although it
    // is declared further down.
    FrameReportTest() { std::filesystem::create_directories(folder); }
    ~FrameReportTest() override {
        // The overload with an error code does not report a failed removal by throwing, which in a
        // destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // The process id keeps test processes running side by side out of each other's folder.
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("dornvale-frames-" + std::to_string(::getpid()))).string();
    Engine::SteppedLoop loop;  // a clean engine; no frame is stepped while times are fed
};

struct TakeCase {
    const char* name;
    // A function rather than a string, because the cases are made before any fixture, and so any
    // folder, exists.
    std::string (*value)(const std::string& folder);
    const char* problem;  // empty when taken
};

class FrameReportTakeTest : public FrameReportTest, public testing::WithParamInterface<TakeCase> {};

TEST_P(FrameReportTakeTest, ChecksTheFileBeforeTheSessionRuns) {
    const TakeCase& c = GetParam();
    FrameReport report;
    const auto problem = report.Take(c.value(folder));
    if (std::string(c.problem).empty()) {
        EXPECT_FALSE(problem) << *problem;
        EXPECT_TRUE(report.Requested());
    } else {
        ASSERT_TRUE(problem);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // check.
        EXPECT_EQ(problem->rfind("--frame-report", 0), 0u) << *problem;
        EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        EXPECT_FALSE(report.Requested());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, FrameReportTakeTest,
    testing::Values(
        TakeCase{"InAFolder", [](const std::string& f) { return f + "/frames.txt"; }, ""},
        TakeCase{"InTheCurrentFolder", [](const std::string&) { return std::string("frames.txt"); }, ""},
        TakeCase{"Empty", [](const std::string&) { return std::string(); }, "needs a file name"},
        TakeCase{"AFolder", [](const std::string& f) { return f; }, "is a folder"},
        TakeCase{"MissingFolder", [](const std::string& f) { return f + "/none/frames.txt"; }, "no folder"}),
    [](const testing::TestParamInfo<TakeCase>& param) { return std::string(param.param.name); });

TEST_F(FrameReportTest, WritesTheMeasuredFramesWhenTheClientStops) {
    const std::string path = folder + "/frames.txt";
    // This 900 ms frame would be both a fourth frame and the worst one if Start did not leave
    // earlier samples out.
    FrameRecorder::Main().Add({0.5, 0.9, "left from before", 0});
    FrameReport report;
    ASSERT_FALSE(report.Take(path));
    report.Start();
    EXPECT_TRUE(FrameRecorder::Measuring());
    FrameRecorder::Main().Add({1.0, 0.002, "Update", 0.001});
    // Durations are fed in seconds and reported in milliseconds: 0.012 becomes the worst frame's
    // 12.00 ms, and 0.009 the 9.00 ms of its longest section.
    FrameRecorder::Main().Add({1.1, 0.012, "reply user/login", 0.009});
    FrameRecorder::Main().Add({1.2, 0.003, "Update", 0.001});

    EXPECT_TRUE(report.Finish());
    EXPECT_FALSE(FrameRecorder::Measuring());
    const auto text = Engine::Files::ReadAllText(path);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->rfind("frames 3\n", 0), 0u) << "what came before the start is not counted:\n" << *text;
    EXPECT_NE(text->find("worst 12.00 ms"), std::string::npos) << *text;
    EXPECT_NE(text->find("longest in the worst frame: reply user/login 9.00 ms"), std::string::npos) << *text;
    EXPECT_NE(text->find("histogram\n"), std::string::npos) << *text;
    // The recorder outlives the test, so its samples are dropped before another test in this
    // process reads them.
    FrameRecorder::Main().Clear();
}

TEST_F(FrameReportTest, UnwritableFileIsAFailureAndNothingAskedWritesNothing) {
    FrameReport unasked;
    // Without a Take there is no file to write: Start leaves measuring off and Finish still counts
    // as a success.
    unasked.Start();
    EXPECT_FALSE(FrameRecorder::Measuring());
    EXPECT_TRUE(unasked.Finish());

    FrameReport report;
    const std::string path = folder + "/frames.txt";
    ASSERT_FALSE(report.Take(path));
    report.Start();
    // Take has already accepted the name, so the failure can show only in Finish, which must turn
    // measuring off all the same.
    std::filesystem::create_directories(path);  // taken by a folder while the client ran
    EXPECT_FALSE(report.Finish());
    EXPECT_FALSE(FrameRecorder::Measuring());
}

TEST_F(FrameReportTest, ACopyOrAnUnfinishedReportLeavesNoMeasuringBehind) {
    {
        FrameReport report;
        ASSERT_FALSE(report.Take(folder + "/frames.txt"));
        // Both objects leave the block without a Finish, the copy first. Only report was started,
        // and once both are gone measuring must be off.
        const FrameReport copy = report;  // as the options hand it over, before it starts
        report.Start();
        EXPECT_TRUE(FrameRecorder::Measuring());
    }
    EXPECT_FALSE(FrameRecorder::Measuring());
}

} // namespace
