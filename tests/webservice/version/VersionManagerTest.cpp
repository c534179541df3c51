/*
 * Checks how dotted versions are ordered, then how the version manager applies that order to a
 * server reply. The fixture puts the manager on its real service, with the fake REST server
 * answering, and copies the arguments of each completed check into a list. A test sets the running
 * version and the reply before it starts a check, because the outcome depends on both, and a new
 * entry in the list tells it that the reply has been handled.
 */
#include "webservice/version/VersionManager.h"

#include "tests/webservice/WSHarness.h"

#include "webservice/version/VersionService.h"

#include "platform/engine/Application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::WebService::WSManager;
using Com::Ombrix::WebService::Version::CheckVersionArgs;
using Com::Ombrix::WebService::Version::IVersionService;
using Com::Ombrix::WebService::Version::VersionManager;
using Com::Ombrix::WebService::Version::VersionService;
using World::FakeRestServer;
using json = nlohmann::json;

TEST(CompareVersionTest, ComparesDottedNumbersPartByPart) {
    // The order is the sign of a against b. Parts compare as numbers, so 1.10 is above 1.9, and
    // missing parts count as 0, so 1.2 equals 1.2.0. Text after a part's digits is ignored and a
    // part without digits counts as 0. The twenty-digit parts exceed 64 bits and differ only in
    // their last digit, so an overflowing or rounding conversion would fail here.
    const struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"1.2", "1.2.0", 0},       {"1.2.0", "1.2", 0},    {"1.10", "1.9", 1},      {"1.9", "1.10", -1},
        {"2.3.1", "2.3.1", 0},     {"2.3.1", "2.4", -1},   {"2.4", "2.3.9", 1},     {"1.2.0.1", "1.2", 1},
        {"01.2", "1.02", 0},       {"1", "", 1},           {"", "", 1},             {"", "0", -1},
        {"99999999999999999999.1", "99999999999999999998.9", 1},
        {"2.3.1-beta", "2.3.1", 0}, {"2.x", "2.0", 0},     {"2..1", "2.0.1", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(VersionManager::CompareVersion(c.a, c.b), c.order) << c.a << " vs " << c.b;
}

// The version module on its real service against the fake REST server.
class VersionManagerTest : public Testing::WSHarness {
protected:
    VersionManagerTest() {
        container->Bind<WSManager>().AsInstance(wsManager);
        container->Bind<IVersionService>().AsSingle<VersionService>();
        container->Inject(version);
        wsManager->InitializeModule({version});
        (void)version->CheckVersionCompleteHandler.Add(
            [this](const void*, const CheckVersionArgs& e) { checks.push_back(e); });
    }

    void Reply(int code, const json& data) { server.Route("GET", "/v1/version", FakeRestServer::Envelope(code, data)); }

    static json Versions(const char* active, const char* dropped) {
        return {{"url", "https://store.example/dornvale"}, {"active", active}, {"dropped", dropped}};
    }

    std::shared_ptr<VersionManager> version = std::make_shared<VersionManager>();
    std::vector<CheckVersionArgs> checks;
};

// The dropped bound is inclusive and the active one is not: 2.3.1 is dropped when the dropped
// version is 2.3.1 but not when it is 2.3.0, and is not outdated when it is itself the active one.
// Against active 2.3.10 and dropped 2.3.2 both flags are set, since 1 is below 10 and below 2.
TEST_F(VersionManagerTest, TheRunningVersionIsDroppedUpToTheDroppedOneAndOutdatedBelowTheActiveOne) {
    const struct {
        const char* running;
        const char* active;
        const char* dropped;
        bool isDropped;
        bool isUpdate;
    } cases[] = {
        {"2.3.1", "2.4", "2.3.1", true, true},
        {"2.3.1", "2.4", "2.3.0", false, true},
        {"2.3.1", "2.3.1", "2.3.0", false, false},
        {"2.3.1", "2.3", "2.2.9", false, false},
        {"2.3.1", "", "", false, false},
        {"2.3.1", "2.3.10", "2.3.2", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.running) + " active " + c.active + " dropped " + c.dropped);
        Engine::Application::SetVersion(c.running);
        Reply(200, Versions(c.active, c.dropped));
        // Without this the entry from the previous case would end the wait at once and be checked
        // in place of the new one.
        checks.clear();
        version->CheckVersion();
        ASSERT_TRUE(PumpUntil([this] { return !checks.empty(); }));
        EXPECT_EQ(checks.at(0).IsDropped, c.isDropped);
        EXPECT_EQ(checks.at(0).IsUpdate, c.isUpdate);
        EXPECT_EQ(version->Info().Active, c.active);
        EXPECT_EQ(version->Info().Dropped, c.dropped);
    }
}

TEST_F(VersionManagerTest, InitializeAsksForTheStoresVersionsAndKeepsTheReply) {
    Engine::Application::SetVersion("1.0");
    Reply(200, Versions("1.1", "0.9"));
    version->Initialize();
    ASSERT_TRUE(PumpUntil([this] { return !checks.empty(); }));
    const auto requests = RequestsTo("/v1/version");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    const auto store = requests[0].query.find("store");
    ASSERT_NE(store, requests[0].query.end());
    EXPECT_EQ(store->second, "1");
    EXPECT_EQ(version->Info().Url, "https://store.example/dornvale");
    EXPECT_TRUE(checks[0].IsUpdate);
    EXPECT_FALSE(checks[0].IsDropped);
}

TEST_F(VersionManagerTest, AFailedOrUnreadableReplyRaisesNothingAndKeepsTheLastInfo) {
    Engine::Application::SetVersion("1.0");
    Reply(200, Versions("1.1", "0.9"));
    version->CheckVersion();
    ASSERT_TRUE(PumpUntil([this] { return !checks.empty(); }));
    checks.clear();

    // The 404 comes with complete, higher versions, so taking the body despite the code would turn
    // Active into 9.0. The count of 2 includes the successful request above.
    Reply(404, Versions("9.0", "8.0"));
    version->CheckVersion();
    ASSERT_TRUE(PumpUntil([this] { return RequestsTo("/v1/version").size() == 2; }));
    Settle();
    EXPECT_TRUE(checks.empty());
    EXPECT_EQ(version->Info().Active, "1.1");

    // Any message still open is closed first, so that the error awaited below belongs to the
    // incomplete reply. Its active version must not be kept either: a reply is taken whole or not
    // at all.
    CloseMessage();
    Reply(200, json{{"url", "https://store.example/dornvale"}, {"active", "9.0"}});  // "dropped" missing
    version->CheckVersion();
    ASSERT_TRUE(PumpUntil([] { return ServiceErrorShown(); }));
    Settle();
    EXPECT_TRUE(checks.empty());
    EXPECT_EQ(version->Info().Active, "1.1");
}

} // namespace
