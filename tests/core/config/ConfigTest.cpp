/*
 * Checks that the game's configuration follows the saved test flag and the application version at
 * the moment a value is read, and that the module lists have a fixed content and order. The
 * configuration tests share global state, the preferences and the version, which the fixture
 * resets before each of them. The module tests need no such set-up, as they look only at lists
 * that live as long as the process.
 */
#include "core/config/BuildSettings.h"
#include "core/config/DornvaleGameConfig.h"
#include "core/config/DornvaleModuleConfig.h"
#include "core/config/TestHelper.h"
#include "core/storage/StorageManager.h"

#include "platform/engine/Application.h"
#include "realtime/table/DornvaleTableManager.h"
#include "webservice/account/AccountManager.h"
#include "webservice/auth/AuthManager.h"
#include "webservice/meta/avatar/AvatarManager.h"
#include "webservice/meta/shop/ShopManager.h"
#include "webservice/game/DornvaleGameManager.h"
#include "webservice/session/SessionManager.h"
#include "platform/engine/Prefs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Com::Ombrix::Dornvale::DornvaleGameConfig;
using Com::Ombrix::Dornvale::DornvaleSfsConfig;
using Com::Ombrix::Dornvale::DornvaleWSModuleConfig;
using Com::Ombrix::Helper::TestHelper;
using Com::Ombrix::Storage::StorageKey;
using Com::Ombrix::Storage::StorageManager;
namespace BuildSettings = Com::Ombrix::Config::BuildSettings;

class ConfigTest : public testing::Test {
protected:
    // Clearing the preferences removes a test flag left by an earlier test; with none saved, the
    // production values apply. The version is fixed because it becomes part of the bundle address.
    void SetUp() override {
        Engine::Prefs::DeleteAll();
        Engine::Application::SetVersion("2.4.1");
    }

    DornvaleGameConfig config;
};

TEST_F(ConfigTest, TheTestFlagChoosesTheEnvironment) {
    const struct {
        bool isTest;
        int port;
        std::string_view sfsHost;
        int appId;
        std::string_view wsHost;
        std::string_view imageHost;
        const char* bundleSegment;
    } cases[] = {
        {false, 443, BuildSettings::SfsHostProd, 8, BuildSettings::WsHostProd, BuildSettings::ImageHostProd, "prod"},
        {true, 9933, BuildSettings::SfsHostTest, 9, BuildSettings::WsHostTest, BuildSettings::ImageHostTest, "test"},
    };
    // One config object serves both rows, so the second row also shows that switching the flag
    // needs no new configuration.
    for (const auto& c : cases) {
        TestHelper::SetIsTest(c.isTest);
        EXPECT_EQ(TestHelper::IsTest(), c.isTest);
        EXPECT_EQ(config.SFSConfig()->Port(), c.port);
        EXPECT_EQ(config.SFSConfig()->Host(), c.sfsHost);
        EXPECT_EQ(config.WSConfig()->AppId(), c.appId);
        EXPECT_EQ(config.WSConfig()->Host(), c.wsHost);
        EXPECT_EQ(config.AssetConfig()->ImageHost(), c.imageHost);
        // For the first row the path after the host is /bundle/prod/dornvale/2.4.1/android; the
        // second differs only in its "test" segment.
        EXPECT_EQ(config.AssetConfig()->AssetBundleUrl(),
                  std::string(BuildSettings::AssetHost) + "/bundle/" + c.bundleSegment + "/dornvale/2.4.1/android");
    }
}

TEST_F(ConfigTest, AGroupReadsTheFlagWhenReadNotWhenMade) {
    // Both groups are fetched before the flag changes. Had they copied their values when made, the
    // later checks would still see production.
    const auto sfs = config.SFSConfig();
    const auto assets = config.AssetConfig();
    EXPECT_EQ(sfs->Port(), 443);
    // Writes the flag through its storage key instead of TestHelper, which shows that the
    // configuration reads the stored value.
    StorageManager::Save(StorageKey::OmbrixTestMode, true);
    EXPECT_EQ(sfs->Port(), 9933);
    EXPECT_EQ(assets->ImageHost(), BuildSettings::ImageHostTest);
}

TEST_F(ConfigTest, TheApplicationVersionIsReadWhenRead) {
    const auto ws = config.WSConfig();
    Engine::Application::SetVersion("3.0.0");
    EXPECT_EQ(ws->AppVersion(), "3.0.0");
}

TEST(ModuleConfigTest, EachListIsMadeOnceForTheProcess) {
    // Both temporary configs live until the end of the statement, so equal addresses mean one
    // shared list and not memory used twice.
    EXPECT_EQ(&DornvaleSfsConfig().Modules(), &DornvaleSfsConfig().Modules());
    EXPECT_EQ(&DornvaleWSModuleConfig().Modules(), &DornvaleWSModuleConfig().Modules());
}

// False for a null module as well as for one of another class, since dynamic_cast gives null in
// both cases.
template <class T>
bool Is(const auto& module) { return dynamic_cast<const T*>(module.get()) != nullptr; }

// The modules built so far, in list order; the rest join in their places as they are built.
TEST(ModuleConfigTest, ListsHoldTheBuiltModulesInTheirOrder) {
    namespace Ombrix = Com::Ombrix;
    // The config is a temporary and is gone after this line. The reference stays usable because
    // the list belongs to the process and not to the config object.
    const auto& realtime = DornvaleSfsConfig().Modules();
    ASSERT_EQ(realtime.size(), 1u);
    EXPECT_TRUE(Is<Ombrix::Dornvale::DornvaleTableManager>(realtime[0]));

    const auto& rest = DornvaleWSModuleConfig().Modules();
    // ASSERT ends the test on a wrong size, before the indexing below could read past the end. A
    // module added or moved needs its index changed here.
    ASSERT_EQ(rest.size(), 6u);
    EXPECT_TRUE(Is<Ombrix::WebService::Account::AccountManager>(rest[0]));
    EXPECT_TRUE(Is<Ombrix::WebService::Shop::ShopManager>(rest[1]));
    EXPECT_TRUE(Is<Ombrix::WebService::Avatar::AvatarManager>(rest[2]));
    EXPECT_TRUE(Is<Ombrix::WebService::Auth::AuthManager>(rest[3]));
    EXPECT_TRUE(Is<Ombrix::WebService::Session::SessionManager>(rest[4]));
    EXPECT_TRUE(Is<Ombrix::Dornvale::WebService::Game::DornvaleGameManager>(rest[5]));
}

} // namespace
