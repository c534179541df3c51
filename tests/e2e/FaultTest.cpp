#include "tests/e2e/ClientRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Testing::E2e;

// A fault of the back end at the start's sign-in and the popup the client answers it with: the
// popup's object and a part of the text it shows.
struct FaultCase {
    const char* name;
    std::vector<std::string> backend;
    const char* popup;
    const char* text;
};

const Shown* PopupShowing(const Screen& screen, const FaultCase& c) {
    for (const auto& object : screen.objects) {
        if (object.path.find(std::string("/") + c.popup + "/") == std::string::npos || !object.text) continue;
        if (object.text->find(c.text) != std::string::npos) return &object;
    }
    return nullptr;
}

class FaultTest : public testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override {
        if (!Testing::OnPath("Xvfb") || !Testing::OnPath("xdotool"))
            GTEST_SKIP() << "Xvfb and xdotool are installed by scripts/install-deps";
        run = std::make_unique<Sandbox>();
        ASSERT_FALSE(run->Display().empty()) << "the X server did not report its display";
    }
    std::unique_ptr<Sandbox> run;
};

TEST_P(FaultTest, TheClientShowsThePopupTheFaultCallsForAndStaysResponsive) {
    const FaultCase& c = GetParam();
    Backend backend(c.backend);
    ASSERT_TRUE(backend.Ready()) << "the back end did not name its ports";
    Client client(*run, backend);
    // Time-outs and retries run first: the sign-in's attempts end well within the deadline.
    const auto outcome = client.WaitFor([&](const Screen& s) { return PopupShowing(s, c) != nullptr; },
                                        std::chrono::seconds(90));
    ASSERT_TRUE(outcome.reached) << (outcome.screen ? outcome.screen->Describe() : "no answer") << client.Log();
    const Shown text = *PopupShowing(*outcome.screen, c);
    const auto picture = client.Screenshot(std::string("fault-") + c.name);
    ASSERT_TRUE(picture);
    const Engine::Color middle = picture->GetPixel(text.CenterX(), text.CenterY());
    EXPECT_GT(middle.a, 0.0f);
    ASSERT_TRUE(client.Read()) << "the client still answers after the fault";
    EXPECT_EQ(client.Quit(), 0) << "no crash, and a clean stop" << client.Log();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultTest,
    testing::Values(FaultCase{"ServerError", {"--fault", "500"}, "MessagePopup", "SERVICE_ERROR"},
                    FaultCase{"Unavailable", {"--fault", "503"}, "MessagePopup", "MAINTENANCE"},
                    FaultCase{"Maintenance", {"--fault", "maintenance"}, "MessagePopup", "MAINTENANCE"},
                    FaultCase{"InvalidJson", {"--fault", "invalid-json"}, "MessagePopup", "SERVICE_ERROR"},
                    FaultCase{"TruncatedBody", {"--fault", "truncated"}, "MessagePopup", "SERVICE_ERROR"},
                    FaultCase{"Reset", {"--fault", "reset"}, "NoConnection", "CONNECTION"},
                    FaultCase{"NeverEnds", {"--fault", "never-ends"}, "MessagePopup", "SERVICE_ERROR"},
                    FaultCase{"Huge", {"--fault", "huge"}, "MessagePopup", "SERVICE_ERROR"},
                    FaultCase{"UntrustedTls", {"--tls"}, "NoConnection", "CONNECTION"}),
    [](const testing::TestParamInfo<FaultCase>& param) { return std::string(param.param.name); });

} // namespace
