#pragma once

#include "screens/lobby/DornvaleIntro.h"
#include "screens/lobby/LobbyScene.h"
#include "screens/lobby/PopupShowHelper.h"

#include "tests/app/shell/controller/ControllerFixture.h"
#include "webservice/image/LoadImageHelper.h"
#include "webservice/meta/avatar/AvatarManager.h"
#include "webservice/meta/avatar/AvatarService.h"
#include "webservice/meta/shop/ShopManager.h"
#include "webservice/meta/shop/ShopService.h"
#include "webservice/piggybank/PiggyBankManager.h"
#include "webservice/piggybank/PiggyBankService.h"
#include "webservice/promotion/PromotionManager.h"
#include "webservice/promotion/PromotionService.h"
#include "webservice/slot/SlotManager.h"
#include "webservice/slot/SlotService.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

// The controller's fixture with every module the lobby and its splash wait on, each load answered
// by the fake REST server as a new player's would be, and the automatic-popup presenter made
// afresh for the test's modules.
class LobbyFixture : public ControllerFixture {
protected:
    static constexpr const char* PlayerName = "Zoë";

    LobbyFixture() {
        namespace WS = Ombrix::WebService;
        container->Bind<WS::Promotion::IPromotionService>().AsSingle<WS::Promotion::PromotionService>();
        container->Bind<WS::PiggyBank::IPiggyBankService>().AsSingle<WS::PiggyBank::PiggyBankService>();
        container->Bind<WS::Slot::ISlotService>().AsSingle<WS::Slot::SlotService>();
        container->Bind<WS::Avatar::IAvatarService>().AsSingle<WS::Avatar::AvatarService>();
        container->Bind<WS::Shop::IShopService>().AsSingle<WS::Shop::ShopService>();
        const std::vector<std::shared_ptr<WS::IWSModule>> extra{promotion, piggyBank, slot, avatar, shop};
        for (const auto& module : extra) container->Inject(module);
        ws->InitializeModule({auth, account, bind, credit, friends, version, statistics, application, messages, totem,
                              catalogue, league, quests, adsValue, promotion, piggyBank, slot, avatar, shop});
        // Made before the lobby, as the controller that comes first in the home scene makes it.
        Ombrix::Presenters::PopupShowHelper::Release();
        Ombrix::Presenters::PopupShowHelper::Instance();
        AnswerNewPlayer("");
    }
    ~LobbyFixture() override {
        // The views go while the picture loader and the modules they reach still exist.
        (void)PumpUntil([this] { return Idle(); });
        Engine::Loop::Reset();
        Ombrix::Presenters::PopupShowHelper::Release();
    }

    static nlohmann::json Bet(int id, int variant, int cost) {
        return {{"id", id},        {"variantId", variant}, {"cost", cost},  {"type", 1},     {"lockType", 0},
                {"fromTime", 0},   {"toTime", 0},          {"canPlay", true}, {"maxRound", 5}};
    }
    static nlohmann::json Offer(int id, const std::string& location) {
        return {{"id", id},          {"rate", 30},       {"title", "Offer"}, {"description", nullptr},
                {"image", "o.png"}, {"displayType", 1}, {"location", location}, {"remainTime", 3600},
                {"link", nullptr},   {"credit", 100},    {"total", 150},     {"price", 2.99},
                {"packageId", "promo." + std::to_string(id)}};
    }

    // Every load a signed-in player's lobby waits on, answered; `popupOrder` is the server's order
    // of the automatic home-screen popups.
    void AnswerNewPlayer(const std::string& popupOrder) {
        using nlohmann::json;
        Answer("GET", "app/account", 200, json{{"id", AccountId}, {"name", PlayerName}, {"createTime", 0}});
        Answer("GET", "credit/account", 200, json{{"credit", 12500}, {"isVip", false}});
        Answer("GET", "promotion", 200, json::array());
        Answer("GET", "piggybank", 404);
        Answer("GET", "friend/total", 200, 0);
        Answer("GET", "friend/all", 200, json::array());
        Answer("GET", "avatar/me", 200, json{{"image", "me.png"}, {"hasAvatar", true}});
        Answer("GET", "avatar/gender", 200, 1);
        Answer("GET", "avatar/category", 200, json::array());
        Answer("GET", "slot/item", 200, json{{"price", {100, 500, 1000}}, {"turn", {3, 2, 1}}});
        Answer("GET", "shop/item", 200,
               json::array({json{{"id", 1}, {"credit", 1000}, {"price", 1.99}, {"currency", "EUR"}, {"image", "p.png"},
                                 {"link", nullptr}, {"packageId", "chips.a"}}}));
        Answer("GET", "game/setting/variant", 200,
               json::array({json{{"id", 0}, {"title", "Basic"}, {"name", "basic"}},
                            json{{"id", 2}, {"title", "Equalizing"}, {"name", "equalizing"}}}));
        Answer("GET", "game/setting/bet", 200,
               json::array({Bet(21, 2, 100), Bet(22, 2, 500), Bet(23, 2, 1000), Bet(24, 2, 5000), Bet(11, 0, 200)}));
        Answer("GET", "totem", 200, json{{"value", 0}, {"remainTime", 600}});
        Answer("GET", "app", 200, json{{"popupOrder", popupOrder}, {"winsForRating", 5}});
        // Time already played: a first session's tutorial, tried on its own, would otherwise open
        // over the lobby at whatever moment this reply lands.
        Answer("GET", "stats/account", 200, json{{"onlineTime", 3600}});
    }

    Ombrix::Dornvale::View::Intro::DornvaleIntro* Lobby() const {
        return Ombrix::Dornvale::View::Intro::DornvaleIntro::Instance();
    }

    // Pictures are asked for and never fetched.
    Ombrix::WebService::Image::LoadImageHelper images;
    std::shared_ptr<Ombrix::WebService::Promotion::PromotionManager> promotion =
        std::make_shared<Ombrix::WebService::Promotion::PromotionManager>();
    std::shared_ptr<Ombrix::WebService::PiggyBank::PiggyBankManager> piggyBank =
        std::make_shared<Ombrix::WebService::PiggyBank::PiggyBankManager>();
    std::shared_ptr<Ombrix::WebService::Slot::SlotManager> slot = std::make_shared<Ombrix::WebService::Slot::SlotManager>();
    std::shared_ptr<Ombrix::WebService::Avatar::AvatarManager> avatar =
        std::make_shared<Ombrix::WebService::Avatar::AvatarManager>();
    std::shared_ptr<Ombrix::WebService::Shop::ShopManager> shop = std::make_shared<Ombrix::WebService::Shop::ShopManager>();
};

} // namespace Testing
