/*
 * Builds the two ordered lists of modules the client is made of, one for the real-time server and
 * one for the REST service. Each list is filled in one go when it is first asked for, and later
 * calls return the same list with the same module objects, so state kept in a module is shared by
 * its users. The code here does no more than construct the modules; registering and initialising
 * them is left to whoever reads the lists. Several class names occur in both lists, such as
 * CreditManager, but they are separate types in separate namespaces.
 */
#include "app/shell/config/DornvaleModuleConfig.h"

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
#include "webservice/block/BlockManager.h"
#include "webservice/chat/ChatManager.h"
#include "webservice/credit/CreditManager.h"
#include "webservice/dailylogin/DailyLoginManager.h"
#include "webservice/facebook/FacebookManager.h"
#include "webservice/friend/FriendManager.h"
#include "webservice/game/DornvaleGameManager.h"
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

namespace Com::Ombrix::Dornvale {

// Each module takes its place in these lists as it is built; the order is that of registration,
// initialisation and (real-time) dispatch, so a module goes exactly where its comment stands.

const std::vector<std::shared_ptr<Smartfox::ISfsModule>>& DornvaleSfsConfig::Modules() const {
    // The language runs this initialisation once, even if two threads arrive together, and
    // constructs the entries from top to bottom. A module's constructor must not call Modules
    // itself, since entering the initialisation again is undefined. If a constructor throws, the
    // list stays unbuilt and the next call starts over from entry 0. The quoted codes do not
    // identify an entry, as "t" stands at both 5 and 15, so a map keyed by them would lose a
    // module and the order between those two has to be kept.
    static const std::vector<std::shared_ptr<Smartfox::ISfsModule>> modules{
        std::make_shared<Smartfox::Credit::CreditManager>(),  // 0 "cr"
        std::make_shared<Smartfox::Avatar::AvatarManager>(),  // 1 "av"
        std::make_shared<Smartfox::League::LeagueManager>(),  // 2 "lg"
        std::make_shared<Smartfox::Friend::FriendManager>(),  // 3 "f"
        std::make_shared<Smartfox::Promotion::PromotionManager>(),  // 4 "pr"
        std::make_shared<DornvaleGameHistoryManager>(),  // 5 "t"
        std::make_shared<Smartfox::Gift::GiftManager>(),  // 6 "gi"
        std::make_shared<Smartfox::Invitation::InvitationManager>(),  //  7 "i"
        std::make_shared<Smartfox::Surprise::SurpriseManager>(),  // 8 "sp"
        std::make_shared<Smartfox::News::NewsManager>(),  // 9 "n"
        std::make_shared<Smartfox::Slot::SlotManager>(),  // 10 "sl"
        std::make_shared<Smartfox::Application::ApplicationManager>(),  // 11 "app"
        std::make_shared<Smartfox::Message::AdminMessageManager>(),  // 12 "m"
        std::make_shared<Smartfox::Chat::ChatManager>(),              // 13 "c"
        std::make_shared<Smartfox::Game::Dornvale::DornvaleGameManager>(),  // 14 "g"
        std::make_shared<DornvaleTableManager>(),       // 15 "t"
        std::make_shared<Smartfox::Quest::QuestManager>(),  // 16 "q"
        std::make_shared<Smartfox::PiggyBank::PiggyBankManager>(),  // 17 "pb"
        std::make_shared<DornvaleGameSettingManager>(),  // 18 "gs"
        std::make_shared<Smartfox::Report::ReportManager>(),  // 19 "gr"
    };
    // The reference stays valid until the process shuts down, so callers may hold on to it. The
    // list is const and cannot be extended or reordered through it, but the modules behind the
    // pointers can still be changed.
    return modules;
}

// Independent of the real-time list: asking for one does not build the other. The element type is
// written with Ombrix in front because the product has a WebService namespace of its own, seen at
// entry 21, and inside this namespace a plain WebService would find that one first.
const std::vector<std::shared_ptr<Ombrix::WebService::IWSModule>>& DornvaleWSModuleConfig::Modules() const {
    // Built under the same rules as the real-time list: once, in order, and not to be re-entered
    // from a module's constructor. The number beside an entry is its index, so inserting a module
    // shifts those after it: a new one placed after 9 would move the avatar module from 10 to 11,
    // and the comments have to follow. The service names are no unique key either, as
    // IFacebookService is noted at both 1 and 28, and entry 4 has none.
    static const std::vector<std::shared_ptr<Ombrix::WebService::IWSModule>> modules{
        std::make_shared<Ombrix::WebService::Account::AccountManager>(),  // 0, IAccountService
        std::make_shared<Ombrix::WebService::Account::BindAccountManager>(),  // 1, IFacebookService
        std::make_shared<Ombrix::WebService::Credit::CreditManager>(),    // 2, ICreditService
        std::make_shared<Ombrix::WebService::Role::RoleManager>(),        // 3, IRoleService
        std::make_shared<Ombrix::WebService::Block::BlockManager>(),      // 4, no service
        std::make_shared<Ombrix::WebService::Friend::FriendManager>(),    // 5, IFriendService
        std::make_shared<Ombrix::WebService::Gift::GiftManager>(),        // 6, IGiftService
        std::make_shared<Ombrix::WebService::Shop::ShopManager>(),        // 7, IShopService
        std::make_shared<Ombrix::WebService::Surprise::SurpriseManager>(),  // 8, ISurpriseService
        std::make_shared<Ombrix::WebService::Version::VersionManager>(),  // 9, IVersionService
        std::make_shared<Ombrix::WebService::Avatar::AvatarManager>(),    // 10, IAvatarService
        std::make_shared<Ombrix::WebService::News::NewsManager>(),        // 11, INewsService
        std::make_shared<Ombrix::WebService::Promotion::PromotionManager>(),  // 12, IPromotionService
        std::make_shared<Ombrix::WebService::Slot::SlotManager>(),        // 13, ISlotService
        std::make_shared<Ombrix::WebService::League::LeagueManager>(),    // 14, ILeagueService
        std::make_shared<Ombrix::WebService::Totem::TotemManager>(),      // 15, ITotemService
        std::make_shared<Ombrix::WebService::Auth::AuthManager>(),        // 16, IAuthService
        std::make_shared<Ombrix::WebService::Session::SessionManager>(),  // 17, ISessionService
        std::make_shared<Ombrix::WebService::Message::AdminMessageManager>(),  // 18, IMessageService
        std::make_shared<Ombrix::WebService::Statistics::StatisticsManager>(),  // 19, IStatisticsService
        std::make_shared<Ombrix::WebService::Application::ApplicationManager>(),  // 20, IApplicationService
        std::make_shared<Dornvale::WebService::Game::DornvaleGameManager>(),  // 21, IGameService
        std::make_shared<Ombrix::WebService::Chat::ChatManager>(),        // 22, IChatService
        std::make_shared<Ombrix::WebService::Mail::MailManager>(),        // 23, IMailService
        std::make_shared<Ombrix::WebService::Password::PasswordManager>(),  // 24, IPasswordService
        std::make_shared<Ombrix::WebService::Quest::QuestManager>(),      // 25, IQuestService
        std::make_shared<Ombrix::WebService::PiggyBank::PiggyBankManager>(),  // 26, IPiggyBankService
        std::make_shared<Ombrix::WebService::Analytics::AnalyticsManager>(),  // 27, IAnalyticsService
        std::make_shared<Ombrix::WebService::Facebook::FacebookManager>(),  // 28, IFacebookService
        std::make_shared<Ombrix::WebService::DailyLogin::DailyLoginManager>(),  // 29, IDailyLoginService
    };
    // Returning a reference avoids copying 30 shared pointers on each call. A caller that makes
    // its own copy of the list still shares the same modules.
    return modules;
}

} // namespace Com::Ombrix::Dornvale
