#include "app/shell/config/Endpoints.h"

#include "app/shell/config/DornvaleGameConfig.h"
#include "core/config/BuildSettings.h"
#include "platform/engine/Prefs.h"
#include "realtime/SmartfoxManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Com::Ombrix::Dornvale::DornvaleGameConfig;
using Com::Ombrix::Dornvale::Endpoints;
namespace BuildSettings = Com::Ombrix::Config::BuildSettings;

class EndpointsTest : public testing::Test {
protected:
    void SetUp() override { Engine::Prefs::DeleteAll(); }  // the production environment
    ~EndpointsTest() override { Endpoints::Set({}); }
};

TEST_F(EndpointsTest, OptionsAreTakenOrRefusedNamingTheOption) {
    const struct {
        const char* option;
        const char* value;
        bool taken;
    } cases[] = {
        {"--rest-url", "http://127.0.0.1:8080/v1", true},
        {"--rest-url", "https://api.example.org/v1/", true},
        {"--rest-url", "ftp://api.example.org/v1", false},
        {"--rest-url", "http://", false},
        {"--rest-url", "http://:80/v1", false},
        {"--rest-url", "http://host/v1 extra", false},
        {"--rest-url", "", false},
        {"--image-host", "https://img.example.org", true},
        {"--asset-host", "file:///etc", false},
        {"--game-server", "127.0.0.1:9933", true},
        {"--game-server", "[::1]:9933", true},
        {"--game-server", "localhost", false},
        {"--game-server", ":9933", false},
        {"--game-server", "host:0", false},
        {"--game-server", "host:65536", false},
        {"--game-server", "host:99x", false},
        {"--game-tls", "on", true},
        {"--game-tls", "yes", false},
    };
    for (const auto& c : cases) {
        Endpoints endpoints;
        const std::optional<std::string> problem = endpoints.Take(c.option, c.value);
        EXPECT_EQ(!problem.has_value(), c.taken) << c.option << " " << c.value;
        if (problem) {
            EXPECT_EQ(problem->rfind(c.option, 0), 0u) << "the message names the option: " << *problem;
        }
    }
    EXPECT_FALSE(Endpoints::IsOption("--frames"));
}

TEST_F(EndpointsTest, GivenEndpointsOverTheBuildSettingsAndTheRestStays) {
    const DornvaleGameConfig config;
    const auto sfs = config.SFSConfig();
    EXPECT_EQ(sfs->Host(), BuildSettings::SfsHostProd);
    EXPECT_TRUE(Com::Ombrix::Smartfox::SmartfoxManager::ConnectionSettings(*sfs).useTls) << "production port";

    Endpoints endpoints;
    ASSERT_FALSE(endpoints.Take("--rest-url", "http://127.0.0.1:8080/v1/"));
    ASSERT_FALSE(endpoints.Take("--game-server", "127.0.0.1:9933"));
    ASSERT_FALSE(endpoints.Take("--image-host", "http://127.0.0.1:8081"));
    Endpoints::Set(endpoints);
    EXPECT_EQ(config.WSConfig()->Host(), "http://127.0.0.1:8080/v1") << "a trailing slash is dropped";
    EXPECT_EQ(sfs->Host(), "127.0.0.1");
    EXPECT_EQ(sfs->Port(), 9933);
    EXPECT_FALSE(Com::Ombrix::Smartfox::SmartfoxManager::ConnectionSettings(*sfs).useTls);
    EXPECT_EQ(config.AssetConfig()->ImageHost(), "http://127.0.0.1:8081");
    EXPECT_EQ(config.AssetConfig()->AssetBundleUrl().rfind(std::string(BuildSettings::AssetHost), 0), 0u);

    ASSERT_FALSE(endpoints.Take("--game-tls", "on"));
    Endpoints::Set(endpoints);
    EXPECT_TRUE(Com::Ombrix::Smartfox::SmartfoxManager::ConnectionSettings(*sfs).useTls) << "asked for";
}

} // namespace
