/*
 * Builds the client's long-lived objects from the configuration holders found under the boot
 * context. The constructor binds the HTTP loader; OnContextCreated then walks the holders, and the
 * general one, through InitializeCore, makes the managers that the real-time and REST module lists
 * are handed to. After the walk the language manager is initialized and three endless tasks go to
 * the task executor. The managers are shared between this root's fields, GlobalManager and the
 * container, and RequireCore turns a wrong holder order into an exception instead of a null
 * dereference.
 */
#include "app/shell/root/GameRoot.h"

#include "core/ads/AdsAdapter.h"
#include "core/di/Container.h"
#include "core/global/GlobalManager.h"
#include "core/helpers/InternetHelper.h"
#include "core/language/LanguageManager.h"
#include "core/purchase/AppPurchase.h"
#include "app/shell/root/GameConfigHolder.h"
#include "app/shell/root/SceneContext.h"
#include "core/task/TaskExecutor.h"
#include "core/task/TaskList.h"
#include "core/timer/TimerManager.h"
#include "core/timer/TimerManagerX.h"
#include "realtime/SmartfoxManager.h"
#include "webservice/account/AccountService.h"
#include "webservice/analytics/AnalyticsService.h"
#include "webservice/application/ApplicationService.h"
#include "webservice/arena/ArenaService.h"
#include "webservice/auth/AuthManager.h"
#include "webservice/auth/AuthService.h"
#include "webservice/chat/ChatService.h"
#include "webservice/core/WSManager.h"
#include "webservice/credit/CreditService.h"
#include "webservice/dailylogin/DailyLoginService.h"
#include "webservice/facebook/FacebookService.h"
#include "webservice/friend/FriendService.h"
#include "webservice/game/GameService.h"
#include "webservice/gift/GiftService.h"
#include "webservice/http/Loader.h"
#include "webservice/image/LoadImageHelper.h"
#include "webservice/league/LeagueService.h"
#include "webservice/league/item/ItemService.h"
#include "webservice/mail/MailService.h"
#include "webservice/meta/avatar/AvatarService.h"
#include "webservice/message/AdminMessageService.h"
#include "webservice/meta/shop/ShopService.h"
#include "webservice/news/NewsService.h"
#include "webservice/password/PasswordService.h"
#include "webservice/piggybank/PiggyBankService.h"
#include "webservice/promotion/PromotionService.h"
#include "webservice/purchase/TransactionService.h"
#include "webservice/quest/QuestService.h"
#include "webservice/role/RoleService.h"
#include "webservice/session/SessionService.h"
#include "webservice/slot/SlotService.h"
#include "webservice/statistics/StatisticsService.h"
#include "webservice/surprise/SurpriseService.h"
#include "webservice/totem/TotemService.h"
#include "webservice/translation/TranslationService.h"
#include "webservice/version/VersionService.h"

#include "platform/services/LocalNotifications.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace Com::Ombrix::Dornvale {

namespace {

using Core::GlobalManager;

// The task list outlives the root, so each endless task keeps alive the object it runs on.
template <class T>
class OwnedTask final : public Base::IEnumerator {
public:
    // The coroutine is started on the _owner member, not on the parameter, which has been moved
    // from and is null by then.
    OwnedTask(std::shared_ptr<T> owner, Base::Enumerator (T::*process)())
        : _owner(std::move(owner)), _task(((*_owner).*process)()) {}

    bool MoveNext() override { return _task.MoveNext(); }
    const Base::Yield& Current() const override { return _task.Current(); }
    void Reset() override { _task.Reset(); }

private:
    // Must stay declared before _task: members are built top down and destroyed bottom up, so the
    // coroutine is made from a filled _owner and destroyed while the object it runs on still
    // exists.
    std::shared_ptr<T> _owner;
    Base::Enumerator _task;
};

// T comes from the pointer's static type, whose Process must take no arguments and return a
// Base::Enumerator. A caller passing a copy keeps its own share of the object; one that moves the
// pointer in gives it up.
template <class T>
Base::EnumeratorPtr EndlessTask(std::shared_ptr<T> owner) {
    return std::make_shared<OwnedTask<T>>(std::move(owner), &T::Process);
}

// Without the general configuration's holder first, the managers it makes are missing.
void RequireCore(bool made) {
    // Leaves OnContextCreated at once: no further holder is read and the task list is not started.
    if (!made) throw std::logic_error("GameRoot: the general configuration's holder must come first");
}

// The real-time login signs in with the REST session's token, read at each login.
std::string SessionToken() {
    // Looked up at each call because this function is handed to the real-time manager before the
    // REST manager exists. Until that manager is published and holds an AuthManager, the token is
    // an empty string.
    const auto& wsManager = GlobalManager::wsManager();
    const auto auth = wsManager ? wsManager->GetModule<WebService::Auth::AuthManager>() : nullptr;
    return auth ? auth->Token() : std::string();
}

} // namespace

// The loader is bound before a service or module can ask the container for it, and the same
// instance is later stepped by the task list, so requests queued through the container are the
// ones that get processed.
GameRoot::GameRoot()
    : _container(std::make_shared<Core::Container>()), _httpLoader(std::make_shared<WebService::Loader>()) {
    _container->Bind<WebService::Loader>().AsInstance(_httpLoader);
}

// Defined here, where the classes the header only forward-declares are complete.
GameRoot::~GameRoot() = default;

void GameRoot::OnContextCreated(Core::SceneContext& contextHolder) {
    // Each configuration is tried against three interfaces in turn and the first match wins, so an
    // object implementing two of them is handled as the earlier one only. One that matches none is
    // passed over. With the holders in the order general, real-time, REST, the first makes the
    // managers and the other two fill them; with the real-time one in front, _sfManager is still
    // null and RequireCore throws.
    for (const Core::IGameConfigHolder* holder : contextHolder.GetComponentsInChildren<Core::IGameConfigHolder>()) {
        const Config::IGameConfig& config = holder->GameConfig();
        if (const auto* general = dynamic_cast<const Config::IGeneralConfig*>(&config)) {
            InitializeCore(*general);
        } else if (const auto* sfs = dynamic_cast<const Config::ISfsModuleConfig*>(&config)) {
            RequireCore(_sfManager != nullptr);
            _sfManager->InitializeModule(sfs->Modules());
        } else if (const auto* ws = dynamic_cast<const Config::IWSModuleConfig*>(&config)) {
            const auto& modules = ws->Modules();
            RequireCore(_wsManager != nullptr);
            _wsManager->InitializeModule(modules);
            // By now the container holds the bindings made in InitializeWS and the language
            // manager's, so a module's dependencies are looked up among all of them.
            for (const auto& module : modules) _container->Inject(module);
        }
    }

    // Waits until the walk is over, so both module lists have been handed out before the language
    // manager starts. With no holders at all, this is the check that throws.
    RequireCore(_lgManager != nullptr);
    _lgManager->Initialize();

    // InitializeCore has certainly run at this point, so a null here means that the executor's
    // object came back without its component.
    RequireCore(_taskExecutor != nullptr);
    auto imageLoader = std::make_shared<WebService::Image::LoadImageHelper>();
    auto taskList = std::make_shared<Core::TaskList>();
    // The image loader is moved in because no field keeps it: its task becomes the owner. The HTTP
    // loader and the real-time manager are copied, since this root still holds them.
    taskList->Add(EndlessTask(std::move(imageLoader)), EndlessTask(_httpLoader), EndlessTask(_sfManager));
    _taskExecutor->Execute(std::move(taskList));
}

// The order matters. The REST manager and its bindings come before the language manager, which is
// injected from the same container, and GlobalManager is filled before the persistent objects are
// built, because attaching a component runs its creation hook at once and that hook may reach for
// a manager. The real-time, REST, localization and ads configurations must all be present: they
// are dereferenced without a test.
void GameRoot::InitializeCore(const Config::IGeneralConfig& generalConfig) {
    // Every picture address is built on the image host: a configuration without one stops the
    // start here rather than a frame later.
    const auto assets = generalConfig.AssetConfig();
    // Tested before anything is built, so a refusal leaves GlobalManager and the container as they
    // were.
    if (!assets || assets->ImageHost().empty())
        throw std::logic_error("GameRoot: the general configuration gives no image host for the pictures");
    _sfManager = std::make_shared<Smartfox::SmartfoxManager>(*generalConfig.SFSConfig(), SessionToken);
    InitializeWS(generalConfig.WSConfig());
    _lgManager = std::make_shared<Language::LanguageManager>(*generalConfig.LocalizeConfig());
    _container->Inject(_lgManager);
    _container->Bind<Language::LanguageManager>().AsInstance(_lgManager);

    // From here on code that knows only GlobalManager can reach the managers, SessionToken
    // included.
    GlobalManager::SetSfManager(_sfManager);
    GlobalManager::SetWsManager(_wsManager);
    GlobalManager::SetLanguageManager(_lgManager);
    GlobalManager::SetAssetConfig(assets);
    GlobalManager::SetAttributionConfig(generalConfig.AttributionConfig());
    GlobalManager::SetMiscConfig(generalConfig.MiscConfig());
    GlobalManager::SetFeaturesConfig(generalConfig.FeaturesConfig());

    const auto adsConfig = generalConfig.AdsConfig();
    // The adapter's class is a run-time choice of the configuration, so it is looked up by its
    // base class. Its creation hook has already run when the key is set and so cannot rely on it.
    // If the object carries no AdsAdapter, SetAds is not called.
    auto* adsObject = _objectDirector.BuildObject(_staticObjectBuilder, adsConfig->AdsAdapterType(), "AdsAdapter");
    if (auto* ads = adsObject ? adsObject->GetComponent<Ads::AdsAdapter>() : nullptr) {
        ads->SetAppKey(adsConfig->AppKey());
        GlobalManager::SetAds(ads);
    }

    // The one result kept in a field, because OnContextCreated hands it the task list later.
    _taskExecutor = _objectDirector.BuildObject<Core::TaskExecutor>(_staticObjectBuilder, "TaskExecutor");

    // The returned components are dropped here: the builder marks their objects to outlive scene
    // loads, so they need no owner in this root.
    _objectDirector.BuildObject<Payment::AppPurchase>(_staticObjectBuilder, "AppPurchase");
    _objectDirector.BuildObject<Helper::TimerManager>(_staticObjectBuilder, "TimerManager");
    _objectDirector.BuildObject<Helper::TimerManagerX>(_staticObjectBuilder, "TimerManagerX");
    // The connectivity probe asks the REST host the client was started with, not the built-in one.
    if (auto* probe = _objectDirector.BuildObject<Helper::InternetHelper>(_staticObjectBuilder, "InternetHelper")) {
        std::string host = generalConfig.WSConfig()->Host();
        // Cuts the three characters of the version suffix, so "host/v1" becomes "host". Only an
        // exact ending counts: "host/v1/" stays as it is.
        if (host.ends_with("/v1")) host.resize(host.size() - 3);
        probe->Url = host;
    }
    _objectDirector.BuildObject<Platform::NotificationManagerComponent>(_staticObjectBuilder, "LocalNotifications");
}

void GameRoot::InitializeWS(std::shared_ptr<Config::IWSConfig> wsConfig) {
    _wsManager = std::make_shared<WebService::WSManager>(std::move(wsConfig));
    // Bound as a ready instance, so whatever asks the container for the manager gets the one
    // GlobalManager later hands out.
    _container->Bind<WebService::WSManager>().AsInstance(_wsManager);

    // One lazily made service per contract, in this order; each service class takes its place
    // as it is built.
    _container->Bind<WebService::Analytics::IAnalyticsService>().AsSingle<WebService::Analytics::AnalyticsService>();
    _container->Bind<WebService::Auth::IAuthService>().AsSingle<WebService::Auth::AuthService>();
    _container->Bind<WebService::Account::IAccountService>().AsSingle<WebService::Account::AccountService>();
    _container->Bind<WebService::Message::IMessageService>().AsSingle<WebService::Message::AdminMessageService>();
    _container->Bind<WebService::Credit::ICreditService>().AsSingle<WebService::Credit::CreditService>();
    _container->Bind<WebService::Role::IRoleService>().AsSingle<WebService::Role::RoleService>();
    _container->Bind<WebService::Friend::IFriendService>().AsSingle<WebService::Friend::FriendService>();
    _container->Bind<WebService::Gift::IGiftService>().AsSingle<WebService::Gift::GiftService>();
    _container->Bind<WebService::Shop::IShopService>().AsSingle<WebService::Shop::ShopService>();
    _container->Bind<WebService::Version::IVersionService>().AsSingle<WebService::Version::VersionService>();
    _container->Bind<WebService::Avatar::IAvatarService>().AsSingle<WebService::Avatar::AvatarService>();
    _container->Bind<WebService::News::INewsService>().AsSingle<WebService::News::NewsService>();
    _container->Bind<WebService::Promotion::IPromotionService>().AsSingle<WebService::Promotion::PromotionService>();
    _container->Bind<WebService::Slot::ISlotService>().AsSingle<WebService::Slot::SlotService>();
    _container->Bind<WebService::League::ILeagueService>().AsSingle<WebService::League::LeagueService>();
    _container->Bind<WebService::Totem::ITotemService>().AsSingle<WebService::Totem::TotemService>();
    _container->Bind<WebService::Statistics::IStatisticsService>().AsSingle<WebService::Statistics::StatisticsService>();
    _container->Bind<WebService::Application::IApplicationService>().AsSingle<WebService::Application::ApplicationService>();
    _container->Bind<WebService::Game::IGameService>().AsSingle<WebService::Game::GameService>();
    _container->Bind<WebService::Chat::IChatService>().AsSingle<WebService::Chat::ChatService>();
    _container->Bind<WebService::Quest::IQuestService>().AsSingle<WebService::Quest::QuestService>();
    _container->Bind<WebService::PiggyBank::IPiggyBankService>().AsSingle<WebService::PiggyBank::PiggyBankService>();
    _container->Bind<WebService::Facebook::IFacebookService>().AsSingle<WebService::Facebook::FacebookService>();
    _container->Bind<WebService::DailyLogin::IDailyLoginService>().AsSingle<WebService::DailyLogin::DailyLoginService>();
    _container->Bind<WebService::Translation::ITranslationService>().AsSingle<WebService::Translation::TranslationService>();
    // The class of the line above under a second contract, one from the Language namespace, so
    // code there can ask for it without naming the web service. TranslationService has to
    // implement both.
    _container->Bind<Language::ITranslationSource>().AsSingle<WebService::Translation::TranslationService>();
    _container->Bind<WebService::Arena::IArenaService>().AsSingle<WebService::Arena::ArenaService>();
    _container->Bind<WebService::Item::IItemService>().AsSingle<WebService::Item::ItemService>();
    _container->Bind<WebService::Transaction::ITransactionService>().AsSingle<WebService::Transaction::TransactionService>();
    _container->Bind<WebService::Surprise::ISurpriseService>().AsSingle<WebService::Surprise::SurpriseService>();
    _container->Bind<WebService::Session::ISessionService>().AsSingle<WebService::Session::SessionService>();
    _container->Bind<WebService::Mail::IMailService>().AsSingle<WebService::Mail::MailService>();
    _container->Bind<WebService::Password::IPasswordService>().AsSingle<WebService::Password::PasswordService>();
}

} // namespace Com::Ombrix::Dornvale
