#include "tests/e2e/ClientRun.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace Testing::E2e;

// A fault of the back end at the start's sign-in and the popup the client answers it with: the
// popup's object and a part of the text it shows, in the back end's English where its texts could
// be fetched, as their keys where no call gets through.
struct FaultCase {
    const char* name;
    std::vector<std::string> backend;
    const char* popup;
    const char* text;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

const Shown* PopupShowing(const Screen& screen, const FaultCase& c) {
    for (const auto& object : screen.objects) {
        if (object.path.find(std::string("/") + c.popup + "/") == std::string::npos || !object.text) continue;
        if (object.text->find(c.text) != std::string::npos) return &object;
    }
    return nullptr;
}

const Shown* TopText(const Screen& screen) {
    const Shown* top = nullptr;
    for (const auto& object : screen.objects)
        if (object.path.starts_with("PopupCanvas/") && object.text && !object.text->empty() && object.reached) top = &object;
    return top;
}

class FaultTest : public ClientTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(FaultTest, TheClientShowsThePopupTheFaultCallsForAndStaysResponsive) {
    const FaultCase& c = GetParam();
    Backend backend(c.backend);
    ASSERT_TRUE(backend.Ready()) << "the back end did not name its ports";
    Client client(*run, backend);
    // Time-outs and retries run first: the sign-in's attempts end well within the deadline.
    const auto outcome = client.WaitFor([&](const Screen& s) { return PopupShowing(s, c) != nullptr; });
    ASSERT_TRUE(outcome.reached) << (outcome.screen ? outcome.screen->Describe() : "no answer") << client.Log();
    // Whichever popup came last stands on top, its text drawn there; popups still opening or
    // coming are waited out by a screenshot between two reads that agree.
    std::shared_ptr<Engine::Texture> picture;
    std::optional<Shown> top;
    for (const auto end = Testing::ProcessClock::now() + Testing::ProcessDeadline; Testing::ProcessClock::now() < end;) {
        const auto before = client.Read();
        picture = client.Screenshot(std::string("fault-") + c.name);
        const auto after = client.Read();
        ASSERT_TRUE(before && after && picture) << "the client stopped answering" << client.Log();
        const Shown* first = TopText(*before);
        const Shown* second = TopText(*after);
        if (first && second && first->path == second->path && first->x == second->x && first->y == second->y &&
            first->width == second->width) {
            top = *second;
            break;
        }
    }
    ASSERT_TRUE(top) << "the popups did not settle";
    EXPECT_GE(ColoursIn(*picture, *top), 3u) << top->path << " is drawn";
    ASSERT_TRUE(client.Read()) << "the client still answers after the fault";
    EXPECT_EQ(client.Quit(), 0) << "no crash, and a clean stop" << client.Log();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultTest,
    testing::Values(FaultCase{"ServerError", {"--fault", "500"}, "MessagePopup", "The service failed"},
                    FaultCase{"Unavailable", {"--fault", "503"}, "MessagePopup", "The service failed"},
                    FaultCase{"Maintenance", {"--fault", "maintenance"}, "NoConnectionPopup", "being updated"},
                    FaultCase{"InvalidJson", {"--fault", "invalid-json"}, "MessagePopup", "The service failed"},
                    FaultCase{"TruncatedBody", {"--fault", "truncated"}, "MessagePopup", "The service failed"},
                    FaultCase{"Reset", {"--fault", "reset"}, "NoConnectionPopup", "NO_CONNECTION"},
                    FaultCase{"NeverEnds", {"--fault", "never-ends"}, "MessagePopup", "The service failed"},
                    FaultCase{"Huge", {"--fault", "huge"}, "MessagePopup", "The service failed"},
                    FaultCase{"UntrustedTls", {"--tls"}, "NoConnectionPopup", "NO_CONNECTION"}),
    [](const testing::TestParamInfo<FaultCase>& param) { return std::string(param.param.name); });

} // namespace
