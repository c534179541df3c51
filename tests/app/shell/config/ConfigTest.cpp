/*
 * Checks which servers and ids the game configuration gives, and which modules the two module
 * lists hold. The first tests share a fixture that starts from empty preferences and a known
 * version, then change the stored test flag or the version and read the settings again. They pin
 * the rule that a settings group looks its values up at each read, so a group fetched early
 * follows a later change. The module tests need no fixture: they check that a list is made once,
 * then compare it place by place with the expected types.
 */
#include "core/config/BuildSettings.h"
#include "app/shell/config/DornvaleGameConfig.h"
#include "app/shell/config/DornvaleModuleConfig.h"
#include "core/config/TestHelper.h"
#include "core/storage/StorageManager.h"

#include "platform/engine/Application.h"
#include "realtime/chat/ChatManager.h"
#include "realtime/game/dornvale/DornvaleGameManager.h"
#include "realtime/invitation/InvitationManager.h"
#include "realtime/push/AdminMessageManager.h"
#include "realtime/push/ApplicationManager.h"
#include "realtime/push/AvatarManager.h"
#include "realtime/push/CreditManager.h"
#include "realtime/push/FriendManager.h"
#include "realtime/push/GiftManager.h"
#include "realtime/push/LeagueManager.h"
#include "realtime/push/NewsManager.h"
#include "realtime/push/PiggyBankManager.h"
#include "realtime/push/PromotionManager.h"
#include "realtime/push/QuestManager.h"
#include "realtime/push/ReportManager.h"
#include "realtime/push/SlotManager.h"
#include "realtime/push/SurpriseManager.h"
#include "realtime/setting/DornvaleGameHistoryManager.h"
#include "realtime/setting/DornvaleGameSettingManager.h"
#include "realtime/table/DornvaleTableManager.h"
#include "webservice/account/AccountManager.h"
#include "webservice/account/BindAccountManager.h"
#include "webservice/analytics/AnalyticsManager.h"
#include "webservice/application/ApplicationManager.h"
#include "webservice/auth/AuthManager.h"
#include "webservice/game/DornvaleGameManager.h"
#include "webservice/block/BlockManager.h"
#include "webservice/chat/ChatManager.h"
#include "webservice/credit/CreditManager.h"
#include "webservice/dailylogin/DailyLoginManager.h"
#include "webservice/facebook/FacebookManager.h"
#include "webservice/friend/FriendManager.h"
#include "webservice/gift/GiftManager.h"
#include "webservice/league/LeagueManager.h"
#include "webservice/mail/MailManager.h"
#include "webservice/message/AdminMessageManager.h"
#include "webservice/meta/avatar/AvatarManager.h"
#include "webservice/meta/shop/ShopManager.h"
#include "webservice/news/NewsManager.h"
#include "webservice/password/PasswordManager.h"
#include "webservice/piggybank/PiggyBankManager.h"
#include "webservice/promotion/PromotionManager.h"
#include "webservice/quest/QuestManager.h"
#include "webservice/role/RoleManager.h"
#include "webservice/session/SessionManager.h"
#include "webservice/slot/SlotManager.h"
#include "webservice/statistics/StatisticsManager.h"
#include "webservice/surprise/SurpriseManager.h"
#include "webservice/totem/TotemManager.h"
#include "webservice/version/VersionManager.h"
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
    void SetUp() override {
        // Clearing the preferences also clears the test flag. The environment test ends with the
        // flag on, and the group test expects port 443 at its start, so without this the order of
        // the tests would matter.
        Engine::Prefs::DeleteAll();
        // The version belongs to the process and becomes part of the bundle address, so it is set
        // again for each test; one of them changes it to 3.0.0.
        Engine::Application::SetVersion("2.4.1");
    }

    DornvaleGameConfig config;
};

TEST_F(ConfigTest, TheTestFlagChoosesTheEnvironment) {
    // One row for each state of the flag. Ports and app ids are written out, so a changed number
    // fails here, while hosts are compared with the build settings and may change there freely.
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
    for (const auto& c : cases) {
        // Both rows use the same config object, so the second one passes only if nothing from
        // production was kept when the flag changed.
        TestHelper::SetIsTest(c.isTest);
        // Checked first, so that a flag which did not stick shows up as such and not just as a
        // list of wrong hosts.
        EXPECT_EQ(TestHelper::IsTest(), c.isTest);
        EXPECT_EQ(config.SFSConfig()->Port(), c.port);
        EXPECT_EQ(config.SFSConfig()->Host(), c.sfsHost);
        EXPECT_EQ(config.WSConfig()->AppId(), c.appId);
        EXPECT_EQ(config.WSConfig()->Host(), c.wsHost);
        EXPECT_EQ(config.AssetConfig()->ImageHost(), c.imageHost);
        // Joined by hand: GCC 12 warns falsely of an overrun in this chain of string additions.
        std::string url(BuildSettings::AssetHost);
        // For the first row this gives the asset host followed by
        // /bundle/prod/dornvale/2.4.1/android. Only the segment depends on the flag; the asset
        // host is the same in both environments.
        url.append("/bundle/").append(c.bundleSegment).append("/dornvale/2.4.1/android");
        EXPECT_EQ(config.AssetConfig()->AssetBundleUrl(), url);
    }
}

TEST_F(ConfigTest, AGroupReadsTheFlagWhenReadNotWhenMade) {
    // Both groups are fetched while the flag is still off and kept through the change; fetching
    // them again after it would prove nothing about caching.
    const auto sfs = config.SFSConfig();
    const auto assets = config.AssetConfig();
    EXPECT_EQ(sfs->Port(), 443);
    // The value is saved under its storage key, without TestHelper, which shows that the groups
    // follow what is stored. The port goes from 443 to 9933 on the same object.
    StorageManager::Save(StorageKey::OmbrixTestMode, true);
    EXPECT_EQ(sfs->Port(), 9933);
    EXPECT_EQ(assets->ImageHost(), BuildSettings::ImageHostTest);
}

TEST_F(ConfigTest, TheApplicationVersionIsReadWhenRead) {
    const auto ws = config.WSConfig();
    // The group was fetched while the version was 2.4.1, so a copy taken at that moment would fail
    // the next line.
    Engine::Application::SetVersion("3.0.0");
    EXPECT_EQ(ws->AppVersion(), "3.0.0");
}

TEST(ModuleConfigTest, EachListIsMadeOnceForTheProcess) {
    // The two temporary configs are alive together during the comparison, so a list kept inside
    // each would have two addresses. Equal addresses mean one shared list, and so one set of
    // module objects however many configs are made.
    EXPECT_EQ(&DornvaleSfsConfig().Modules(), &DornvaleSfsConfig().Modules());
    EXPECT_EQ(&DornvaleWSModuleConfig().Modules(), &DornvaleWSModuleConfig().Modules());
}

// One expected module: its type's name and a test for it.
struct ModuleCheck {
    // Used only in the failure message; the match itself goes by type.
    const char* name;
    // A plain function pointer on an untyped address lets checks for unrelated module types stand
    // in one vector. The lambda that fills it captures nothing, or it would not convert to a
    // pointer.
    bool (*matches)(const void* module);
};

// Base can't be deduced and has to be the element type of the list being checked. The address
// loses its type on the way in, and casting it back to another base could point at the wrong part
// of the object.
template <class T, class Base>
ModuleCheck Expect(const char* name) {
    // dynamic_cast can't start from a void pointer, so the address first becomes a Base again. It
    // then asks for the object's real type, and a null module gives null and fails the check.
    return {name, [](const void* module) { return dynamic_cast<const T*>(static_cast<const Base*>(module)) != nullptr; }};
}

template <class Module>
void ExpectModules(const std::vector<std::shared_ptr<Module>>& modules, const std::vector<ModuleCheck>& expected) {
    // A different length ends the comparison before the loop could index past the shorter list.
    // ASSERT leaves only this helper, so the caller still goes on to its next list.
    ASSERT_EQ(modules.size(), expected.size());
    // Order counts: if the first two modules changed places, both place 0 and place 1 would fail,
    // though the same types are present. One wrong place doesn't stop the others from being
    // checked.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(expected[i].matches(modules[i].get())) << "place " << i << " should hold " << expected[i].name;
}

// The modules built so far, in list order; the rest join in their places as they are built.
TEST(ModuleConfigTest, ListsHoldTheBuiltModulesInTheirOrder) {
    namespace Ombrix = Com::Ombrix;
    using Sfs = Ombrix::Smartfox::ISfsModule;
    using Ws = Ombrix::WebService::IWSModule;
    // Twenty places. Many class names here occur in the web service list too, so the full
    // namespace decides which class is meant, while the quoted name alone looks the same in both.
    // A new module has to be entered at its own place, since it moves the ones after it.
    ExpectModules(DornvaleSfsConfig().Modules(),
                  {Expect<Ombrix::Smartfox::Credit::CreditManager, Sfs>("CreditManager"),
                   Expect<Ombrix::Smartfox::Avatar::AvatarManager, Sfs>("AvatarManager"),
                   Expect<Ombrix::Smartfox::League::LeagueManager, Sfs>("LeagueManager"),
                   Expect<Ombrix::Smartfox::Friend::FriendManager, Sfs>("FriendManager"),
                   Expect<Ombrix::Smartfox::Promotion::PromotionManager, Sfs>("PromotionManager"),
                   Expect<Ombrix::Dornvale::DornvaleGameHistoryManager, Sfs>("DornvaleGameHistoryManager"),
                   Expect<Ombrix::Smartfox::Gift::GiftManager, Sfs>("GiftManager"),
                   Expect<Ombrix::Smartfox::Invitation::InvitationManager, Sfs>("InvitationManager"),
                   Expect<Ombrix::Smartfox::Surprise::SurpriseManager, Sfs>("SurpriseManager"),
                   Expect<Ombrix::Smartfox::News::NewsManager, Sfs>("NewsManager"),
                   Expect<Ombrix::Smartfox::Slot::SlotManager, Sfs>("SlotManager"),
                   Expect<Ombrix::Smartfox::Application::ApplicationManager, Sfs>("ApplicationManager"),
                   Expect<Ombrix::Smartfox::Message::AdminMessageManager, Sfs>("AdminMessageManager"),
                   Expect<Ombrix::Smartfox::Chat::ChatManager, Sfs>("ChatManager"),
                   Expect<Ombrix::Smartfox::Game::Dornvale::DornvaleGameManager, Sfs>("DornvaleGameManager"),
                   Expect<Ombrix::Dornvale::DornvaleTableManager, Sfs>("DornvaleTableManager"),
                   Expect<Ombrix::Smartfox::Quest::QuestManager, Sfs>("QuestManager"),
                   Expect<Ombrix::Smartfox::PiggyBank::PiggyBankManager, Sfs>("PiggyBankManager"),
                   Expect<Ombrix::Dornvale::DornvaleGameSettingManager, Sfs>("DornvaleGameSettingManager"),
                   Expect<Ombrix::Smartfox::Report::ReportManager, Sfs>("ReportManager")});

    // Thirty places, in an order of their own: AvatarManager is second in the list above and
    // eleventh here. The base given to each check changes to Ws along with the list.
    // DornvaleGameManager comes from a namespace outside the common WebService one, unlike its
    // neighbours.
    ExpectModules(DornvaleWSModuleConfig().Modules(),
                  {Expect<Ombrix::WebService::Account::AccountManager, Ws>("AccountManager"),
                   Expect<Ombrix::WebService::Account::BindAccountManager, Ws>("BindAccountManager"),
                   Expect<Ombrix::WebService::Credit::CreditManager, Ws>("CreditManager"),
                   Expect<Ombrix::WebService::Role::RoleManager, Ws>("RoleManager"),
                   Expect<Ombrix::WebService::Block::BlockManager, Ws>("BlockManager"),
                   Expect<Ombrix::WebService::Friend::FriendManager, Ws>("FriendManager"),
                   Expect<Ombrix::WebService::Gift::GiftManager, Ws>("GiftManager"),
                   Expect<Ombrix::WebService::Shop::ShopManager, Ws>("ShopManager"),
                   Expect<Ombrix::WebService::Surprise::SurpriseManager, Ws>("SurpriseManager"),
                   Expect<Ombrix::WebService::Version::VersionManager, Ws>("VersionManager"),
                   Expect<Ombrix::WebService::Avatar::AvatarManager, Ws>("AvatarManager"),
                   Expect<Ombrix::WebService::News::NewsManager, Ws>("NewsManager"),
                   Expect<Ombrix::WebService::Promotion::PromotionManager, Ws>("PromotionManager"),
                   Expect<Ombrix::WebService::Slot::SlotManager, Ws>("SlotManager"),
                   Expect<Ombrix::WebService::League::LeagueManager, Ws>("LeagueManager"),
                   Expect<Ombrix::WebService::Totem::TotemManager, Ws>("TotemManager"),
                   Expect<Ombrix::WebService::Auth::AuthManager, Ws>("AuthManager"),
                   Expect<Ombrix::WebService::Session::SessionManager, Ws>("SessionManager"),
                   Expect<Ombrix::WebService::Message::AdminMessageManager, Ws>("AdminMessageManager"),
                   Expect<Ombrix::WebService::Statistics::StatisticsManager, Ws>("StatisticsManager"),
                   Expect<Ombrix::WebService::Application::ApplicationManager, Ws>("ApplicationManager"),
                   Expect<Ombrix::Dornvale::WebService::Game::DornvaleGameManager, Ws>("DornvaleGameManager"),
                   Expect<Ombrix::WebService::Chat::ChatManager, Ws>("ChatManager"),
                   Expect<Ombrix::WebService::Mail::MailManager, Ws>("MailManager"),
                   Expect<Ombrix::WebService::Password::PasswordManager, Ws>("PasswordManager"),
                   Expect<Ombrix::WebService::Quest::QuestManager, Ws>("QuestManager"),
                   Expect<Ombrix::WebService::PiggyBank::PiggyBankManager, Ws>("PiggyBankManager"),
                   Expect<Ombrix::WebService::Analytics::AnalyticsManager, Ws>("AnalyticsManager"),
                   Expect<Ombrix::WebService::Facebook::FacebookManager, Ws>("FacebookManager"),
                   Expect<Ombrix::WebService::DailyLogin::DailyLoginManager, Ws>("DailyLoginManager")});
}

} // namespace
