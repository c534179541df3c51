/*
 * Checks the modules that turn pushed game-server notices into calls on the REST modules of the
 * same feature. A notice enters by Receive, passes the registry, and its push module finds the
 * REST module through GlobalManager; the effect then shows as an event, a changed value or a new
 * request at the fake REST server. Effects within the modules are there when Receive returns,
 * while those that need a REST answer have to be pumped for. Two push modules also send, and their
 * messages are caught in `sent`. The last test runs two of the modules over a real socket instead.
 */
#include "realtime/push/AdminMessageManager.h"
#include "realtime/push/ApplicationManager.h"
#include "realtime/push/AvatarManager.h"
#include "realtime/push/CreditManager.h"
#include "realtime/push/FriendManager.h"
#include "realtime/push/GiftManager.h"
#include "realtime/push/ItemManager.h"
#include "realtime/push/LeagueManager.h"
#include "realtime/push/NewsManager.h"
#include "realtime/push/PiggyBankManager.h"
#include "realtime/push/PromotionManager.h"
#include "realtime/push/QuestManager.h"
#include "realtime/push/ReportManager.h"
#include "realtime/push/SlotManager.h"
#include "realtime/push/SurpriseManager.h"

#include "world/server/FakeGameServer.h"
#include "tests/webservice/WSHarness.h"

#include "core/config/IGameConfig.h"
#include "core/global/GlobalManager.h"
#include "core/timer/TimerManager.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/module/SfsModuleManager.h"
#include "webservice/account/AccountManager.h"
#include "webservice/account/AccountService.h"
#include "webservice/credit/CreditManager.h"
#include "webservice/credit/CreditService.h"
#include "webservice/friend/FriendManager.h"
#include "webservice/friend/FriendService.h"
#include "webservice/game/DornvaleGameManager.h"
#include "webservice/game/GameService.h"
#include "webservice/gift/GiftManager.h"
#include "webservice/gift/GiftService.h"
#include "webservice/league/LeagueManager.h"
#include "webservice/league/LeagueService.h"
#include "webservice/league/item/ItemManager.h"
#include "webservice/league/item/ItemService.h"
#include "webservice/message/AdminMessageManager.h"
#include "webservice/message/AdminMessageService.h"
#include "webservice/meta/avatar/AvatarManager.h"
#include "webservice/meta/avatar/AvatarService.h"
#include "webservice/news/NewsManager.h"
#include "webservice/news/NewsService.h"
#include "webservice/piggybank/PiggyBankManager.h"
#include "webservice/piggybank/PiggyBankService.h"
#include "webservice/promotion/PromotionManager.h"
#include "webservice/promotion/PromotionService.h"
#include "webservice/quest/QuestManager.h"
#include "webservice/quest/QuestService.h"
#include "webservice/surprise/SurpriseManager.h"
#include "webservice/surprise/SurpriseService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace WS = Com::Ombrix::WebService;
namespace Push = Com::Ombrix::Smartfox;
using Com::Ombrix::Core::GlobalManager;
using Com::Ombrix::Smartfox::SfsModuleManager;
using Com::Ombrix::Smartfox::SmartfoxManager;
using Com::Ombrix::View::PopupName;
using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamObjectPtr;
using World::FakeRestServer;
using testing::ElementsAre;
using testing::IsEmpty;
using json = nlohmann::json;
using namespace std::chrono_literals;

// The account route answers with this id, so slot wins for 5 count as the player's own once the
// profile is loaded.
constexpr int Self = 5;
// Friends of the player.
constexpr int Online = 42, Offline = 43;

// A parameter object built key by key in the notice's own wire types.
class Params {
public:
    // The setters differ in the wire type they write, not just in the C++ type. That lets a test
    // send the right key with the wrong type, such as a long where the module reads an int, and
    // see the notice dropped.
    Params& Int(const std::string& key, int value) { return Put([&] { _object->PutInt(key, value); }); }
    Params& Short(const std::string& key, std::int16_t value) { return Put([&] { _object->PutShort(key, value); }); }
    Params& Long(const std::string& key, std::int64_t value) { return Put([&] { _object->PutLong(key, value); }); }
    Params& Bool(const std::string& key, bool value) { return Put([&] { _object->PutBool(key, value); }); }
    Params& Text(const std::string& key, std::string value) { return Put([&] { _object->PutUtfString(key, value); }); }
    Params& Ints(const std::string& key, std::vector<std::int32_t> values) {
        return Put([&] { _object->PutIntArray(key, values); });
    }
    Params& Bytes(const std::string& key, std::vector<std::uint8_t> values) {
        return Put([&] { _object->PutByteArray(key, values); });
    }
    // Lets a finished chain be passed wherever a ParamObjectPtr is expected. It hands out the
    // builder's own object and not a copy, so a setter called later on the same builder would
    // change a notice already handed over.
    operator ParamObjectPtr() const { return _object; }

private:
    template <class F>
    Params& Put(F put) {
        // The write is passed in as a callable so that every setter can share the return of the
        // builder for chaining.
        put();
        return *this;
    }
    ParamObjectPtr _object = ParamObject::NewInstance();
};

// One record of the friend list, with the online flag as the only part besides the id that differs
// between the two friends.
json FriendJson(int id, bool online) {
    return {{"accountId", id}, {"name", "F" + std::to_string(id)}, {"avatar", ""}, {"gender", 0}, {"facebookId", ""},
            {"online", online}};
}

// The optional texts and links are sent as null and not left out, so the reading of null fields is
// exercised as well.
json NewsJson(int id) {
    return {{"id", id},          {"title", "T"},     {"summary", nullptr}, {"content", nullptr},
            {"image", nullptr},  {"thumbnail", nullptr}, {"target", nullptr}, {"startTime", 0},
            {"endTime", 0},      {"hasRead", false}};
}

// The package id is derived from the offer's id, so offer 61 carries `promo.61`.
json OfferJson(int id) {
    return {{"id", id},      {"rate", 10},        {"title", "Offer"}, {"description", nullptr}, {"image", "o.png"},
            {"displayType", 0}, {"location", "Shop"}, {"remainTime", 60}, {"link", nullptr},        {"credit", 100},
            {"total", 150},  {"price", 2.99},     {"packageId", "promo." + std::to_string(id)}};
}

// Every push module in the order of the product's module list, over the REST modules of their
// features on the real services, against the fake REST server. What the modules send and the
// events the REST modules raise are written down.
class PushModulesTest : public Testing::WSHarness {
protected:
    // Builds the chain from the bottom up: services are bound, REST modules get them by injection,
    // the manager takes the modules in, and only then does the manager become global. Push modules
    // look it up there when a notice comes, so it has to be complete by the first Receive.
    PushModulesTest() {
        Engine::GameObject::Create("TimerManager")->AddComponent<Com::Ombrix::Helper::TimerManager>();
        // Binds the harness's own manager as an instance, so that services resolved from the
        // container work with the same client as the modules.
        container->Bind<WS::WSManager>().AsInstance(wsManager);
        container->Bind<WS::Account::IAccountService>().AsSingle<WS::Account::AccountService>();
        container->Bind<WS::Credit::ICreditService>().AsSingle<WS::Credit::CreditService>();
        container->Bind<WS::Avatar::IAvatarService>().AsSingle<WS::Avatar::AvatarService>();
        container->Bind<WS::League::ILeagueService>().AsSingle<WS::League::LeagueService>();
        container->Bind<WS::Friend::IFriendService>().AsSingle<WS::Friend::FriendService>();
        container->Bind<WS::Promotion::IPromotionService>().AsSingle<WS::Promotion::PromotionService>();
        container->Bind<WS::Gift::IGiftService>().AsSingle<WS::Gift::GiftService>();
        container->Bind<WS::Surprise::ISurpriseService>().AsSingle<WS::Surprise::SurpriseService>();
        container->Bind<WS::News::INewsService>().AsSingle<WS::News::NewsService>();
        container->Bind<WS::Message::IMessageService>().AsSingle<WS::Message::AdminMessageService>();
        container->Bind<WS::Quest::IQuestService>().AsSingle<WS::Quest::QuestService>();
        container->Bind<WS::PiggyBank::IPiggyBankService>().AsSingle<WS::PiggyBank::PiggyBankService>();
        container->Bind<WS::Item::IItemService>().AsSingle<WS::Item::ItemService>();
        container->Bind<WS::Game::IGameService>().AsSingle<WS::Game::GameService>();
        // One list serves both the injection and the registration, so a REST module added here
        // cannot get the one without the other.
        const std::vector<std::shared_ptr<WS::IWSModule>> modules{account, credit, avatar,  league, friends,
                                                                  promotion, gift, surprise, news, messages,
                                                                  quest,   piggyBank, items, catalogue};
        // Injection comes before registration, so no module is initialised without its service.
        for (const auto& module : modules) container->Inject(module);
        wsManager->InitializeModule(modules);
        GlobalManager::SetWsManager(wsManager);

        // Routes exist only for the features whose answers the tests read. For the others a test
        // can wait for the request to arrive, but not for loaded data.
        server.Route("GET", "/v1/app/account",
                     FakeRestServer::Envelope(200, json{{"id", Self}, {"name", "Me"}, {"createTime", 0}}));
        server.Route("GET", "/v1/friend/all",
                     FakeRestServer::Envelope(200, json::array({FriendJson(Online, true), FriendJson(Offline, false)})));
        server.Route("GET", "/v1/news/12", FakeRestServer::Envelope(200, NewsJson(12)));
        server.Route("GET", "/v1/promotion", FakeRestServer::Envelope(200, json::array({OfferJson(61)})));

        // Only the report and friend modules get a sender that writes messages down, as these are
        // the two the tests send with.
        report->SetSendRequest([this](const std::string& prefix, int command, ParamObjectPtr param) {
            sent.push_back(prefix + "." + std::to_string(command) + " " + (param ? param->Dump() : "null"));
            return true;
        });
        friendModule->SetSendRequest([this](const std::string& prefix, int command, ParamObjectPtr param) {
            sent.push_back(prefix + "." + std::to_string(command) + " " + (param ? param->Dump() : "null"));
            return true;
        });
        Record();
    }

    // The global pointer must not outlast the manager of this test, or a later test could reach a
    // client that is gone.
    ~PushModulesTest() override { GlobalManager::SetWsManager(nullptr); }

    // Queues the notice and processes the queue at once, so the push module has run by the time
    // this returns. Requests it started are still on their way then.
    void Receive(const std::string& cmd, ParamObjectPtr params) {
        registry.InternalExtensionResponse(cmd, std::move(params));
        registry.Process(paused);
    }

    // The paths asked for since the last call, as "METHOD path".
    std::vector<std::string> NewRequests() {
        const auto requests = server.Requests();
        std::vector<std::string> paths;
        // Starts where the last call stopped: with three requests seen and five now recorded, the
        // paths at index 3 and 4 are returned.
        for (std::size_t i = _seenRequests; i < requests.size(); ++i)
            paths.push_back(requests[i].method + " " + requests[i].path);
        _seenRequests = requests.size();
        return paths;
    }

    // The latest request to `path`, once it has come.
    std::optional<FakeRestServer::Request> AwaitRequest(const std::string& path) {
        // A feature the fake server does not answer is tried again after its back-off, holding up the next.
        if (!PumpRetriesUntil([&] { return !RequestsTo(path).empty(); })) return std::nullopt;
        // Repeated requests to one path are possible because of retries, and the last is the one
        // taken.
        return RequestsTo(path).back();
    }

    // Looks anywhere in the list, for tests where the order or other events do not matter; the
    // stricter tests compare the whole list.
    bool Saw(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }

    std::string MessageShown() const {
        if (!Popups().IsActive(PopupName::Message)) return "";
        // The pointer form of any_cast gives null for data of another type, so a popup without a
        // table does not throw here.
        const auto* table = std::any_cast<Base::Table>(&Popups().RetrieveModule(PopupName::Message)->Data());
        return table ? table->GetString("content") : "";
    }

    std::shared_ptr<WS::Account::AccountManager> account = std::make_shared<WS::Account::AccountManager>();
    std::shared_ptr<WS::Credit::CreditManager> credit = std::make_shared<WS::Credit::CreditManager>();
    std::shared_ptr<WS::Avatar::AvatarManager> avatar = std::make_shared<WS::Avatar::AvatarManager>();
    std::shared_ptr<WS::League::LeagueManager> league = std::make_shared<WS::League::LeagueManager>();
    std::shared_ptr<WS::Friend::FriendManager> friends = std::make_shared<WS::Friend::FriendManager>();
    std::shared_ptr<WS::Promotion::PromotionManager> promotion = std::make_shared<WS::Promotion::PromotionManager>();
    std::shared_ptr<WS::Gift::GiftManager> gift = std::make_shared<WS::Gift::GiftManager>();
    std::shared_ptr<WS::Surprise::SurpriseManager> surprise = std::make_shared<WS::Surprise::SurpriseManager>();
    std::shared_ptr<WS::News::NewsManager> news = std::make_shared<WS::News::NewsManager>();
    std::shared_ptr<WS::Message::AdminMessageManager> messages = std::make_shared<WS::Message::AdminMessageManager>();
    std::shared_ptr<WS::Quest::QuestManager> quest = std::make_shared<WS::Quest::QuestManager>();
    std::shared_ptr<WS::PiggyBank::PiggyBankManager> piggyBank = std::make_shared<WS::PiggyBank::PiggyBankManager>();
    std::shared_ptr<WS::Item::ItemManager> items = std::make_shared<WS::Item::ItemManager>();
    std::shared_ptr<Com::Ombrix::Dornvale::WebService::Game::DornvaleGameManager> catalogue =
        std::make_shared<Com::Ombrix::Dornvale::WebService::Game::DornvaleGameManager>();

    // These three are kept by name because tests call them or listen to their events; the other
    // push modules are reached through notices alone. They must stay ahead of `registry`, which
    // takes them in its initialiser.
    std::shared_ptr<Push::Friend::FriendManager> friendModule = std::make_shared<Push::Friend::FriendManager>();
    std::shared_ptr<Push::Slot::SlotManager> slot = std::make_shared<Push::Slot::SlotManager>();
    std::shared_ptr<Push::Report::ReportManager> report = std::make_shared<Push::Report::ReportManager>();
    // The product's order, with the item module, which the product leaves out, at the end.
    SfsModuleManager registry{{
        std::make_shared<Push::Credit::CreditManager>(), std::make_shared<Push::Avatar::AvatarManager>(),
        std::make_shared<Push::League::LeagueManager>(), friendModule,
        std::make_shared<Push::Promotion::PromotionManager>(), std::make_shared<Push::Gift::GiftManager>(),
        std::make_shared<Push::Surprise::SurpriseManager>(), std::make_shared<Push::News::NewsManager>(), slot,
        std::make_shared<Push::Application::ApplicationManager>(), std::make_shared<Push::Message::AdminMessageManager>(),
        std::make_shared<Push::Quest::QuestManager>(), std::make_shared<Push::PiggyBank::PiggyBankManager>(), report,
        std::make_shared<Push::Item::ItemManager>(),
    }};
    bool paused = false;
    std::vector<std::string> sent;
    std::vector<std::string> events;

private:
    // Turns the events of all the features into lines of one list, so a test can check the order
    // across modules and, by comparing the whole list, that nothing else was raised.
    void Record() {
        // Each handler keeps its own copy of this small function, which holds just the fixture
        // pointer, so the handlers remain valid after Record returns.
        auto add = [this](std::string text) { events.push_back(std::move(text)); };
        (void)credit->UpdateCreditHandler.Add([add](const void*, const WS::Credit::UpdateCreditEventArgs& e) {
            add("credit " + std::to_string(e.Value) + " type " + std::to_string(e.Type));
        });
        (void)credit->VipStatusChangedHandler.Add([add](const void*, const WS::Credit::VipStatusUpdatedArgs& e) {
            add(std::string("vip ") + (e.IsVip ? "yes" : "no"));
        });
        (void)league->CycleEndedHandler.Add([add](const void*, const Base::EventArgs&) { add("cycle ended"); });
        (void)friends->FriendRequestHandler.Add([add](const void*, const Base::EventArgs&) { add("requests"); });
        (void)friends->RequestDeniedHandler.Add([add](const void*, const WS::Friend::RequestDeniedArgs& e) {
            add("denied " + std::to_string(e.AccountId));
        });
        (void)friends->RemoveFriendHandler.Add([add](const void*, const WS::Friend::FriendEventArgs& e) {
            add("removed " + std::to_string(e.AccountId));
        });
        (void)promotion->UpdatePromotionHandler.Add([add](const void*, const Base::EventArgs&) { add("promotions"); });
        (void)promotion->RemovePromotionHandler.Add([add](const void*, const WS::Promotion::PromotionEventArgs& e) {
            add("promotion gone " + std::to_string(e.Id));
        });
        (void)gift->ReceivedHandler.Add([add](const void*, const WS::Gift::ReceivedArgs& e) {
            add("gift from " + std::to_string(e.AccountId) + " " + e.Name);
        });
        (void)surprise->SendSurpriseHandler.Add([add](const void*, const WS::Surprise::SendSurpriseEventArgs& e) {
            std::string to = "all";
            // Tells a missing recipient list from an empty one: without a list the text says
            // `all`, with an empty list `[]`. Merging the two would hide a surprise for the whole
            // table being taken for one to nobody.
            if (e.RecipientIds) {
                to = "[";
                // The size is above 1 once an id follows the bracket, so a comma goes before every
                // id but the first: 1 and 3 give `[1`, then `[1,3`.
                for (const int id : *e.RecipientIds) to += (to.size() > 1 ? "," : "") + std::to_string(id);
                to += "]";
            }
            add("surprise " + std::to_string(e.ItemId) + " from " + std::to_string(e.SendUserId) + " to " + to);
        });
        (void)news->PublishNewsHandler.Add([add](const void*, const Base::EventArgs&) { add("news published"); });
        (void)news->UnpublishNewsHandler.Add([add](const void*, const Base::EventArgs&) { add("news withdrawn"); });
        (void)quest->QuestDisabledHandler.Add([add](const void*, const Base::EventArgs&) { add("quests off"); });
        (void)quest->QuestBoostItemDisabledHandler.Add([add](const void*, const Base::EventArgs&) { add("boosts off"); });
        (void)piggyBank->PiggyBankLoadedHandler.Add([add](const void*, const Base::EventArgs&) { add("piggy bank"); });
        (void)catalogue->PenaltyUpdatedHandler.Add([add](const void*, const WS::Game::PenaltyUpdatedArgs& e) {
            // The text holds the number of penalty games, the games played of them and whether the
            // penalty is in force, as in `penalty 4 played 1 on`.
            add("penalty " + std::to_string(e.PenaltyGame) + " played " + std::to_string(e.PlayedGame) +
                (e.IsPenalty ? " on" : " off"));
        });
        (void)slot->SlotJackpotHandler.Add([add](const void*, const Push::Slot::SlotJackpotArgs& e) {
            // The mark for the player's own win is added only when the flag is set, so a
            // comparison with the plain text also proves that the flag was false.
            add("jackpot " + std::to_string(e.Jackpot) + " to " + std::to_string(e.AccountId) + (e.SelfReward ? " self" : ""));
        });
        (void)slot->SlotRewardHandler.Add([add](const void*, const Push::Slot::SlotRewardArgs& e) {
            add("reward " + std::to_string(e.Reward) + " to " + std::to_string(e.AccountId) + (e.SelfReward ? " self" : ""));
        });
        (void)report->ReportIdsUpdatedHandler.Add([add](const void*, const Base::EventArgs&) { add("reported ids"); });
        (void)report->ReportedHandler.Add([add](const void*, const Push::Report::ReportedArgs& e) {
            add("reported " + std::to_string(e.AccountId));
        });
        (void)report->ReportReceivedHandler.Add([add](const void*, const Base::EventArgs&) { add("report received"); });
    }

    std::size_t _seenRequests = 0;
};

// The value in `cr.1` is the new total and not a difference: after 5000 and then 20 the player
// holds 20 chips. The type is passed through as it came, including a negative one.
TEST_F(PushModulesTest, ChipTotalsAndTheVipFlagReachTheCreditModuleUnchanged) {
    Receive("cr.1", Params().Int("v", 5000).Int("t", 120));
    Receive("cr.1", Params().Int("v", 20).Int("t", -1));
    Receive("cr.3", Params().Bool("t", true));
    EXPECT_THAT(events, ElementsAre("credit 5000 type 120", "credit 20 type -1", "vip yes"));
    EXPECT_EQ(credit->Chip(), 20);
    EXPECT_FALSE(credit->IsNonVip());
    // Sent again with false, since a flag that could only be switched on would pass the first half
    // of the test.
    Receive("cr.3", Params().Bool("t", false));
    EXPECT_TRUE(credit->IsNonVip());
}

// Notices whose REST operation asks the service again: each reaches the path of its feature, with
// the ids the notice named.
TEST_F(PushModulesTest, NoticesThatRefreshAFeatureAskItsServiceForWhatTheyName) {
    quest->SetBoostRemainTime(-1);  // boosters are asked for only while none runs
    const struct {
        std::string cmd;
        ParamObjectPtr params;
        std::vector<std::string> paths;
        std::map<std::string, std::string> query;  // fields of the last path's request
    } cases[] = {
        {"cr.2", nullptr, {"/v1/ruby"}, {}},
        {"av.1", nullptr, {"/v1/avatar/gender", "/v1/avatar/me"}, {}},
        {"lg.1", nullptr, {"/v1/league/item", "/v1/league/account"}, {}},
        {"pr.1", Params().Ints("p", {61, 62}), {"/v1/promotion"}, {{"promotionIds", "61,62"}, {"store", "1"}}},
        {"n.1", Params().Int("id", 12), {"/v1/news/12"}, {}},
        {"m.1", nullptr, {"/v1/message"}, {}},
        {"q.2", Params().Ints("q", {3, 4}), {"/v1/quest/game"}, {{"itemIds", "3,4"}}},
        {"q.4", Params().Ints("q", {8}), {"/v1/quest/boost"}, {{"itemIds", "8"}}},
        {"pb.1", nullptr, {"/v1/piggybank"}, {}},
        {"si.1", nullptr, {"/v1/item"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cmd);
        Receive(c.cmd, c.params);
        // All the paths of a case are awaited in turn, because one notice can start several
        // requests: `av.1` asks for the genders and for the own avatar. No path occurs in two
        // cases, so a request left from an earlier case cannot satisfy a later one.
        for (const auto& path : c.paths) {
            // The arrival of the request is enough here, so paths without a route on the fake
            // server can be checked too.
            const auto request = AwaitRequest(path);
            ASSERT_TRUE(request) << path;
            EXPECT_EQ(request->method, "GET");
            // Only the last path of a case has its query compared; the paths before it are checked
            // for their method alone.
            if (path != c.paths.back()) continue;
            for (const auto& [field, value] : c.query) {
                // Looks for the named fields and lets others pass. Ids are joined by commas in one
                // field, so 61 and 62 arrive as `61,62`.
                const auto found = request->query.find(field);
                ASSERT_NE(found, request->query.end()) << field;
                EXPECT_EQ(found->second, value);
            }
        }
    }
    EXPECT_TRUE(Saw("cycle ended")) << "the league says the cycle ended before it reloads";
}

// The same path as for `q.2`, told apart by the missing `itemIds`: with ids the service is asked
// for those quests, without the field for all of them.
TEST_F(PushModulesTest, AQuestReloadAsksForEveryQuest) {
    Receive("q.10", nullptr);
    const auto request = AwaitRequest("/v1/quest/game");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->query.count("itemIds"), 0u);
}

TEST_F(PushModulesTest, FriendNoticesKeepTheFriendListCurrent) {
    friends->LoadFriends();
    // The notices below change entries of the loaded list, and FindFriend's result is used without
    // a null check, so the list has to be in place first.
    ASSERT_TRUE(PumpUntil([this] { return friends->TotalFriend() == 2; }));

    Receive("f.1", Params().Int("a", 7).Text("n", "Ann"));
    ASSERT_EQ(friends->RequestsCount(), 1);
    EXPECT_EQ(friends->Requests()[0].AccountId, 7);
    EXPECT_EQ(friends->Requests()[0].Name(), "Ann");
    // The account is under `i` here but under `a` in the request notice above. Denying 7 takes
    // away the one pending request, which brings the count back to 0.
    Receive("f.4", Params().Int("i", 7));
    EXPECT_EQ(friends->RequestsCount(), 0);

    Receive("f.5", Params().Int("i", Online).Bool("o", false));
    EXPECT_FALSE(friends->FindFriend(Online)->IsOnline);
    // A single state travels as a short, whereas the bulk notice `f.7` carries its states as
    // bytes.
    Receive("f.6", Params().Int("i", Offline).Short("s", 1));
    EXPECT_EQ(friends->FindFriend(Offline)->State, WS::Friend::FriendState::Waiting);
    // The states of f.7 are signed bytes: 0xFF is -1.
    Receive("f.7", Params().Ints("i", {Online, Offline}).Bytes("s", {0x02, 0xFF}));
    // Ids and states are paired by position: 42 takes the first byte, 2, and 43 the second, -1.
    // The states are compared as numbers, so the check works for a value whether or not the enum
    // names it.
    EXPECT_EQ(static_cast<int>(friends->FindFriend(Online)->State), 2);
    EXPECT_EQ(static_cast<int>(friends->FindFriend(Offline)->State), -1);

    // Removal is done on the local list without asking the service, so it can be checked straight
    // away.
    Receive("f.3", Params().Int("i", Offline));
    EXPECT_FALSE(friends->IsFriend(Offline));
    // A new friend's record is fetched.
    Receive("f.2", Params().Int("i", 44));
    // The fake server has no route for this account, so the test goes as far as the request and
    // does not expect the friend to appear in the list.
    EXPECT_TRUE(AwaitRequest("/v1/friend/44"));
    // Read as a whole, the list also shows that the friend request and its denial were both
    // announced, and that the removal names 43.
    EXPECT_THAT(events, ElementsAre("requests", "requests", "denied 7", "removed 43"));
}

// Null is passed on, and not an empty parameter object; the two differ in `sent`.
TEST_F(PushModulesTest, TheFriendStatesAreAskedForWithoutParameters) {
    friendModule->RequestFriendState();
    EXPECT_THAT(sent, ElementsAre("f.7 null"));
}

TEST_F(PushModulesTest, PromotionsComeAndGoByNotice) {
    Receive("pr.1", Params().Ints("p", {61}));
    // The offer has to be loaded before it can be withdrawn, and it arrives only with the REST
    // answer, so the test pumps until then.
    ASSERT_TRUE(PumpUntil([this] { return Saw("promotions"); }));
    // Offer 99 was never loaded. Only 61 is reported as gone, so ids that are not held raise no
    // event.
    Receive("pr.2", Params().Ints("p", {61, 99}));
    EXPECT_THAT(events, ElementsAre("promotions", "promotion gone 61"));
}

TEST_F(PushModulesTest, NewsItemsArePublishedAndWithdrawn) {
    Receive("n.1", Params().Int("id", 12));
    // Publishing takes a round trip, as the notice carries just the id and the item itself comes
    // from the news route.
    ASSERT_TRUE(PumpUntil([this] { return Saw("news published"); }));
    ASSERT_EQ(news->News().size(), 1u);
    // Withdrawing needs no request: the item is dropped from the local list within Receive, so no
    // pumping follows.
    Receive("n.2", Params().Int("id", 12));
    EXPECT_TRUE(news->News().empty());
    EXPECT_THAT(events, ElementsAre("news published", "news withdrawn"));
}

// These notices have their effect inside the modules, without waiting for a REST answer, so the
// events can be compared at the end in the order of the calls.
TEST_F(PushModulesTest, GiftsSurprisesQuestsAndThePiggyBankAreHandedOn) {
    Receive("gi.2", Params().Int("a", 7).Text("n", "Ann"));
    EXPECT_TRUE(gift->HasGiftFrom(7));
    // `f` is the sender, `i` the item and `r` the recipients, which gives `surprise 9 from 2 to
    // [1,3]`.
    Receive("sp.1", Params().Int("f", 2).Int("i", 9).Ints("r", {1, 3}));
    // Sent to the whole table: no sender and no recipient list, not an empty one.
    Receive("sp.3", Params().Int("i", 9));
    // The counterpart of the notice before it: sender 0 and an empty list are real values and must
    // be passed on as such, not turned into -1 and `all`.
    Receive("sp.1", Params().Int("f", 0).Int("i", 4).Ints("r", {}));
    Receive("q.3", Params().Ints("q", {3}));
    Receive("q.5", Params().Ints("q", {8}));
    Receive("pb.2", nullptr);
    EXPECT_THAT(events, ElementsAre("gift from 7 Ann", "surprise 9 from 2 to [1,3]", "surprise 9 from -1 to all",
                                    "surprise 4 from 0 to []", "quests off", "boosts off", "piggy bank"));
}

TEST_F(PushModulesTest, SlotWinsAreAnnouncedAndTheOwnOnesMarked) {
    // Before the own profile has loaded nobody is the player.
    Receive("sl.1", Params().Int("ac", Self).Int("j", 900));
    account->LoadProfile();
    // A win is compared with the loaded profile, so the same account 5 is unmarked for the jackpot
    // of 900 and marked for the one of 800.
    ASSERT_TRUE(PumpUntil([this] { return account->Profile() != nullptr; }));
    Receive("sl.1", Params().Int("ac", Self).Int("j", 800));
    Receive("sl.1", Params().Int("ac", 9).Int("j", 700));
    // Rewards come with their amount under `r` where jackpots use `j`, and get the own mark by the
    // same rule.
    Receive("sl.2", Params().Int("ac", Self).Int("r", 60));
    Receive("sl.2", Params().Int("ac", 9).Int("r", 50));
    EXPECT_THAT(events, ElementsAre("jackpot 900 to 5", "jackpot 800 to 5 self", "jackpot 700 to 9",
                                    "reward 60 to 5 self", "reward 50 to 9"));
}

// The two notices are treated differently on purpose: the start must leave the screen alone and
// the end must open the message popup.
TEST_F(PushModulesTest, TheEndOfAMaintenanceIsShownEveryTimeItsStartNever) {
    Receive("app.1", nullptr);
    EXPECT_EQ(MessageShown(), "");
    // A second round after the popup was closed shows that the message is not limited to one
    // appearance.
    for (int i = 0; i < 2; ++i) {
        Receive("app.2", nullptr);
        EXPECT_EQ(MessageShown(), "MESSAGE_POPUP_SYSTEM_EXIT_MAINTENANCE");
        CloseMessage();
    }
}

// Reports are kept locally and sent at once; later the server's list takes over. The test goes
// through each way the set can change: reporting, restating, resetting and disposing.
TEST_F(PushModulesTest, ReportsAreRecordedSentAndRestatedByTheServer) {
    report->Report(9);
    report->Report(11);
    report->GetReportIds();
    EXPECT_THAT(sent, ElementsAre(R"(gr.1 {"to": int 9})", R"(gr.1 {"to": int 11})", "gr.2 null"));
    // Both accounts count as reported before the server has said anything, since Report records
    // them itself.
    EXPECT_TRUE(report->IsReported(9));
    EXPECT_TRUE(report->IsReported(11));

    // The server's list replaces the whole set.
    Receive("gr.2", Params().Ints("a", {3, 9}));
    // With 3 and 9 sent, 3 is new, 9 stays and 11 is gone although it was reported here. A merge
    // of the lists would have kept 11.
    EXPECT_TRUE(report->IsReported(3));
    EXPECT_TRUE(report->IsReported(9));
    EXPECT_FALSE(report->IsReported(11));
    // An empty list is a valid statement that nobody is reported, and clears the set; a notice
    // without a readable list is dropped instead.
    Receive("gr.2", Params().Ints("a", {}));
    EXPECT_FALSE(report->IsReported(3));
    EXPECT_THAT(events, ElementsAre("reported 9", "reported 11", "reported ids", "reported ids"));

    report->Report(3);
    // Resetting and disposing are checked separately, each after a fresh report, so that neither
    // can hide a failure of the other.
    report->ResetIds();
    EXPECT_FALSE(report->IsReported(3));
    report->Report(4);
    report->Dispose();
    report->Initialize();
    EXPECT_FALSE(report->IsReported(4));
}

// `gr.3` sets a penalty of 4 games with none played, `gr.5` counts one game as played, and `gr.4`
// tells the player of a report against them without touching the penalty.
TEST_F(PushModulesTest, PenaltiesReachTheCatalogueAndAReportAgainstThePlayerIsTold) {
    Receive("gr.3", Params().Int("g", 4));
    Receive("gr.5", nullptr);
    Receive("gr.4", nullptr);
    EXPECT_THAT(events, ElementsAre("penalty 4 played 0 on", "penalty 4 played 1 on", "report received"));
    EXPECT_EQ(catalogue->PlayedGame(), 1);
}

// A notice with a key missing or of another type is dropped whole: nothing is handed on with a
// default value, nothing is asked of the services, and the next notice is delivered.
TEST_F(PushModulesTest, AnUnreadableNoticeChangesNothing) {
    // The cases cover both ways to be unreadable: a key that is missing or parameters that are
    // null, and a key holding another type, such as the long in the second case, whose value would
    // have fitted.
    const struct {
        std::string cmd;
        ParamObjectPtr params;
    } cases[] = {
        {"cr.1", Params().Int("v", 5000)},
        {"cr.1", Params().Long("v", 5000).Int("t", 2)},
        {"cr.3", Params().Int("t", 1)},
        {"f.1", Params().Int("a", 7)},
        {"f.2", nullptr},
        {"f.5", Params().Int("i", Online)},
        {"f.6", Params().Int("i", Online).Int("s", 2)},
        {"f.7", Params().Ints("i", {Online}).Ints("s", {2})},
        {"pr.1", Params().Int("p", 61)},
        {"pr.2", nullptr},
        {"gi.2", Params().Int("a", 7)},
        {"sp.1", Params().Int("f", 2).Int("i", 9)},
        {"sp.3", nullptr},
        {"n.1", Params().Text("id", "12")},
        {"n.2", nullptr},
        {"q.2", nullptr},
        {"q.3", Params().Int("q", 3)},
        {"sl.1", Params().Int("ac", Self)},
        {"sl.2", Params().Int("r", 5)},
        {"gr.2", Params().Int("a", 3)},
        {"gr.3", Params().Text("g", "4")},
    };
    // Puts an id in the set first, so that a `gr.2` without a proper list would show as the loss
    // of that id. Its own event is then cleared to leave the list empty for the cases.
    report->Report(3);
    events.clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cmd);
        EXPECT_NO_THROW(Receive(c.cmd, c.params));
    }
    // Unknown numbers are ignored.
    for (const auto* cmd : {"cr.9", "av.2", "lg.0", "f.8", "pr.3", "gi.1", "sp.2", "n.3", "sl.3", "app.3", "m.2", "q.1",
                            "pb.3", "gr.1", "gr.6", "si.2"})
        Receive(cmd, nullptr);
    // A good notice after all the bad ones shows that the registry still delivers, and its event
    // must be the only one in the list.
    Receive("cr.1", Params().Int("v", 70).Int("t", 2));
    // Gives a request started by mistake the time to reach the fake server; without this the check
    // for no requests could pass too early.
    Settle();
    EXPECT_THAT(events, ElementsAre("credit 70 type 2"));
    EXPECT_THAT(NewRequests(), IsEmpty());
    // The id reported before the cases has survived them.
    EXPECT_TRUE(report->IsReported(3));
    EXPECT_EQ(MessageShown(), "");
}

// Notices can come before the REST client stands, or for a feature it does not hold.
TEST_F(PushModulesTest, NoticesForAbsentRestModulesAreDropped) {
    // The first round keeps the REST manager but takes all its modules away, and the second
    // removes the manager itself. A push module has to cope with both, at separate steps of its
    // lookup.
    for (const bool noClient : {false, true}) {
        SCOPED_TRACE(noClient);
        if (noClient) GlobalManager::SetWsManager(nullptr);
        else wsManager->InitializeModule({});
        for (const auto& [cmd, params] : std::vector<std::pair<std::string, ParamObjectPtr>>{
                 {"cr.1", Params().Int("v", 1).Int("t", 2)}, {"cr.2", nullptr}, {"av.1", nullptr}, {"lg.1", nullptr},
                 {"f.2", Params().Int("i", 1)}, {"pr.1", Params().Ints("p", {1})}, {"gi.2", Params().Int("a", 1).Text("n", "A")},
                 {"sp.3", Params().Int("i", 1)}, {"n.1", Params().Int("id", 1)}, {"m.1", nullptr},
                 {"sl.1", Params().Int("ac", Self).Int("j", 1)}, {"q.10", nullptr}, {"pb.2", nullptr},
                 {"gr.3", Params().Int("g", 1)}, {"si.1", nullptr}})
            EXPECT_NO_THROW(Receive(cmd, params)) << cmd;
    }
    Settle();
    EXPECT_THAT(NewRequests(), IsEmpty());
    // One jackpot comes from each of the two rounds. The slot module raises its own event and
    // needs the account module only for the mark, so the win is still told, without it.
    EXPECT_THAT(events, ElementsAre("jackpot 1 to 5", "jackpot 1 to 5"));
}

// Registered with the facade against a fake game server: a pushed chip total reaches the REST
// module, and a report reaches the server with its types.
TEST_F(PushModulesTest, NoticesAndReportsTravelBetweenTheServerAndTheModules) {
    // A second server beside the REST one of the harness: notices come in here, while the credit
    // module they reach belongs to the REST side.
    World::FakeGameServer gameServer;
    // Carries the port the fake server is listening on into the facade's configuration.
    struct Config final : Com::Ombrix::Config::ISFSConfig {
        explicit Config(int p) : port(p) {}
        int Port() const override { return port; }
        std::string Host() const override { return "127.0.0.1"; }
        std::string Zone() const override { return "Dornvale"; }
        int ClientVersion() const override { return 11; }
        int port;
    };
    SmartfoxManager manager(Config(gameServer.Port()), [] { return std::string("token"); });
    // Registers the report module of the fixture with the facade, so its messages are expected at
    // the game server and not in `sent`. The credit push module is a new one; it finds the
    // fixture's credit module through the global REST manager.
    manager.InitializeModule({std::make_shared<Push::Credit::CreditManager>(), report});
    bool wasLogged = false;
    (void)manager.LoggedHandler.Add([&wasLogged](const void*, const Base::EventArgs&) { wasLogged = true; });
    // Polls in real time for at most five seconds and gives the final answer of `done`. It updates
    // the facade alone, so nothing on the REST side moves meanwhile.
    auto pump = [&manager](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            manager.UpdateSmartfox();
            std::this_thread::sleep_for(1ms);
        }
        return done();
    };
    manager.Initialize();
    ASSERT_TRUE(pump([&] { return wasLogged; }));

    gameServer.SendExtensionResponse("cr.1", Params().Int("v", 4321).Int("t", 29));
    // The push module has no link to `credit` but the global manager, so the changed total proves
    // the whole path from the socket to the REST module.
    ASSERT_TRUE(pump([&] { return credit->Chip() == 4321; }));
    report->Report(9);
    report->GetReportIds();
    std::vector<std::string> received;
    ASSERT_TRUE(pump([&] {
        // The server returns everything it has received so far, so the list is rebuilt on each
        // round. Without the clearing a message would be counted once per round and the size could
        // pass 2 without ever equalling it.
        received.clear();
        for (const auto& extension : gameServer.Extensions())
            if (extension.cmd.rfind("gr.", 0) == 0) received.push_back(extension.cmd + " " + extension.params->Dump());
        return received.size() == 2;
    }));
    // The request for the ids, sent with null parameters, reaches the server as an empty object.
    EXPECT_THAT(received, ElementsAre(R"(gr.1 {"to": int 9})", "gr.2 {}"));
    // Disposed while `wasLogged` is still alive, as the login handler refers to it and it would
    // otherwise be destroyed before the manager.
    manager.Dispose();
}

} // namespace
