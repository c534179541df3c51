#include "table/surprise/InGameSurprise.h"
#include "table/scene/BaseInGame.h"
#include "table/scene/ScenePrefabs.h"

#include "tests/table/TableScene.h"

#include "core/config/IGameConfig.h"
#include "core/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/RawImage.h"
#include "webservice/core/Response.h"
#include "webservice/core/WSManager.h"
#include "webservice/credit/CreditManager.h"
#include "webservice/surprise/SurpriseManager.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Com::Ombrix::View::BaseInGame;
using Com::Ombrix::View::BasePlayer;
using Com::Ombrix::View::InGame::Suprise::InGameSurprise;
using Com::Ombrix::View::InGame::Suprise::PageSurprise;
using Com::Ombrix::View::InGame::Suprise::SendSurpriseItem;
using Com::Ombrix::WebService::Response;
using Com::Ombrix::WebService::ResponseCode;
using Com::Ombrix::WebService::WSManager;
using Com::Ombrix::WebService::Surprise::ISurpriseService;
using Com::Ombrix::WebService::Surprise::SurpriseItemList;
using Com::Ombrix::WebService::Surprise::SurpriseManager;
using nlohmann::json;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

class WSConfig final : public Com::Ombrix::Config::IWSConfig {
public:
    int AppId() const override { return 9; }
    std::string Host() const override { return "http://127.0.0.1:1/v1"; }
    std::string AppVersion() const override { return "1.0"; }
};

// Item lists answered by the test; purchases recorded.
class FakeSurpriseService final : public ISurpriseService {
public:
    void LoadItemList(int categoryId, WSManager::Action callback) override {
        asked.push_back(categoryId);
        pending = std::move(callback);
    }
    void BuyItem(int itemId, const std::vector<int>& recipientIds, WSManager::Action) override {
        bought.emplace_back(itemId, recipientIds);
    }
    void Answer(const json& items) {
        Response response = Response::Failed({});
        response.Code = ResponseCode::Ok;
        response.Data = SurpriseItemList(items);
        if (auto callback = std::exchange(pending, nullptr)) callback(response);
    }

    std::vector<int> asked;
    WSManager::Action pending;
    std::vector<std::pair<int, std::vector<int>>> bought;
};

class Table final : public BaseInGame {
protected:
    void OnInitPlayer() override {}
};

json Item(int id, int price) { return {{"id", id}, {"price", price}, {"image", "surprise/" + std::to_string(id) + ".png"}}; }

// A four-seat online table of surprise category 7: the player (id 10) and a human (11), a bot (12)
// and an empty seat; the sheet with its page and flying-picture template.
class InGameSurpriseTest : public Testing::TableScene {
protected:
    InGameSurpriseTest() {
        auto container = std::make_shared<Com::Ombrix::Core::Container>();
        container->Bind<ISurpriseService>().AsInstance(service);
        container->Inject(surprises);
        wsManager->InitializeModule({credit, surprises});
        Com::Ombrix::Core::GlobalManager::SetWsManager(wsManager);
        table->SurpriseCategoryId = 7;
        game->InitPlayer(4);
        Seat(0, 10, false);
        Seat(1, 11, false);
        Seat(2, 12, true);
    }
    ~InGameSurpriseTest() override { Com::Ombrix::Core::GlobalManager::SetWsManager(nullptr); }

    void Seat(int index, int playerId, bool bot) {
        auto& record = *game->Players[static_cast<std::size_t>(index)];
        record.HasData = true;
        record.PlayerId = playerId;
        record.IsNPC = bot;
        record.NPCAvatar = bot ? 3 : -1;
    }

    // The table scene with its seats, then the panel, which takes them on its first frame.
    void Open() {
        namespace P = Com::Ombrix::View::Prefab;
        Engine::GameObject* root = Box("Table", CanvasRect(), {0, 0}, {1280, 720});
        root->SetActive(false);
        auto* scene = root->AddComponent<Table>();
        for (int i = 0; i < 4; ++i) {
            auto* seat = P::BuildSeat(root->GetTransform(), "Seat" + std::to_string(i));
            seat->SetPlayerData(game->Players[static_cast<std::size_t>(i)]);
            scene->Players.emplace_back(seat);
            seats.push_back(seat);
        }
        root->SetActive(true);

        Engine::GameObject* object = Box("Surprise", CanvasRect(), {0, 0}, {1280, 720});
        object->SetActive(false);
        panel = object->AddComponent<InGameSurprise>();
        Engine::GameObject* sheet = P::Rect("Sheet", object->GetTransform(), {400, 600}, {900, 0});
        panel->Background = sheet;
        panel->HidePosition = P::Rect("HidePlace", object->GetTransform(), {1, 1}, {900, 0})->GetTransform();
        panel->ShowPosition = P::Rect("ShowPlace", object->GetTransform(), {1, 1}, {400, 0})->GetTransform();
        panel->SendAllPosition = P::Rect("SendAllPlace", object->GetTransform(), {1, 1}, {0, 300})->GetTransform();
        panel->CloseButton = P::Button("CloseButton", sheet->GetTransform(), {60, 60}, {150, 250});
        Engine::GameObject* pageObject = P::Rect("Page", sheet->GetTransform(), {400, 500});
        page = pageObject->AddComponent<PageSurprise>();
        page->SendButton = P::Button("SendButton", sheet->GetTransform(), {120, 60}, {-80, -260});
        page->SendAllButton = P::Button("SendAllButton", sheet->GetTransform(), {120, 60}, {80, -260});
        panel->BasePageSurprise = page;
        panel->BaseSendSurpriseItem = Engine::Prefab("SendSurpriseItem", [](Engine::Transform* parent) {
            Engine::GameObject* item = P::Rect("SendSurpriseItem", parent, {80, 80});
            item->SetActive(false);
            auto* view = item->AddComponent<SendSurpriseItem>();
            view->ItemImage = P::Rect("Image", item->GetTransform(), {80, 80})->AddComponent<Engine::Gui::RawImage>();
            return item;
        });
        object->SetActive(true);
        Run(0.1);
    }

    void Chips(int chips) { credit->UpdateCredit(chips, Com::Ombrix::WebService::Credit::CreditEarnType::Reload); }
    void Notice(int sender, int item, std::optional<std::vector<int>> recipients) {
        surprises->ReceiveItem(sender, item, std::move(recipients));
        Run(0.1);
    }
    // The seats that show a picture.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (std::size_t i = 0; i < seats.size(); ++i)
            if (panel->ItemOn(seats[i])) shown.push_back(static_cast<int>(i));
        return shown;
    }

    std::shared_ptr<FakeSurpriseService> service = std::make_shared<FakeSurpriseService>();
    std::shared_ptr<SurpriseManager> surprises = std::make_shared<SurpriseManager>();
    std::shared_ptr<Com::Ombrix::WebService::Credit::CreditManager> credit =
        std::make_shared<Com::Ombrix::WebService::Credit::CreditManager>();
    std::shared_ptr<WSManager> wsManager = std::make_shared<WSManager>(std::make_shared<WSConfig>());
    std::vector<BasePlayer*> seats;
    InGameSurprise* panel = nullptr;
    PageSurprise* page = nullptr;
};

TEST_F(InGameSurpriseTest, OfflineOrWithoutACategoryTheSeatButtonOpensNothing) {
    const struct {
        bool offline;
        int category;
        bool opens;
    } cases[] = {{false, 7, true}, {true, 7, false}, {false, -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.offline) + " " + std::to_string(c.category));
        game->IsOffline = c.offline;
        table->SurpriseCategoryId = c.category;
        seats.clear();
        Open();
        panel->Show(11);
        Run(0.6);
        EXPECT_EQ(panel->IsShowed(), c.opens);
        EXPECT_EQ(panel->Background->ActiveSelf(), c.opens);
        Engine::Object::Destroy(panel->GetGameObject());
        Run(0.1);
    }
}

TEST_F(InGameSurpriseTest, ShowOpensForASeatedPlayerOnlyAndTheCloseButtonSlidesItAway) {
    Open();
    ASSERT_NE(panel->ShowPosition->LocalPosition().x, panel->HidePosition->LocalPosition().x);
    panel->Show(99);  // nobody at the table has that id
    Run(0.6);
    EXPECT_FALSE(panel->IsShowed());
    seats[3]->SendSurpriseButton->Click();  // an empty seat
    Run(0.6);
    EXPECT_FALSE(panel->IsShowed());
    seats[1]->SendSurpriseButton->Click();
    Run(0.6);
    EXPECT_TRUE(panel->IsShowed());
    EXPECT_EQ(panel->ReceivePlayer(), 11);
    EXPECT_NEAR(panel->Background->GetTransform()->LocalPosition().x, panel->ShowPosition->LocalPosition().x, 0.5f);
    EXPECT_TRUE(panel->CloseButton->GetGameObject()->ActiveSelf());
    panel->CloseButton->Click();
    Run(0.4);
    EXPECT_FALSE(panel->IsShowed());
    EXPECT_EQ(panel->ReceivePlayer(), -1);
    EXPECT_FALSE(panel->Background->ActiveSelf());
    EXPECT_NEAR(panel->Background->GetTransform()->LocalPosition().x, panel->HidePosition->LocalPosition().x, 0.5f);
}

TEST_F(InGameSurpriseTest, EachItemIsListedOnceTwoToARow) {
    Open();
    ASSERT_THAT(service->asked, ElementsAre(7));
    service->Answer(json::array({Item(1, 100), Item(2, 200), Item(2, 200), Item(3, 300)}));
    // The held list given again (a second table scene asking for the same category) adds nothing.
    page->UpdateData(*surprises->LoadSurprise(7));
    ASSERT_EQ(page->Groups().size(), 2u);
    EXPECT_EQ(page->Groups()[0].DataSurprises[0]->Id, 1);
    EXPECT_EQ(page->Groups()[0].DataSurprises[1]->Id, 2);
    EXPECT_EQ(page->Groups()[1].DataSurprises[0]->Id, 3);
    EXPECT_FALSE(page->Groups()[1].DataSurprises[1]);
}

TEST_F(InGameSurpriseTest, SendingBuysForTheSeatOrEveryRealPlayerOnlyWhenTheChipsCoverIt) {
    const struct {
        const char* name;
        int chips;
        bool all;
        std::vector<std::pair<int, std::vector<int>>> bought;
    } cases[] = {
        {"one, exactly paid", 100, false, {{1, {11}}}},
        {"one, short", 99, false, {}},
        // Two real players, the sender among them: twice the price, the bot left out.
        {"all, exactly paid", 200, true, {{1, {10, 11}}}},
        {"all, short of the second", 199, true, {}},
    };
    Open();
    service->Answer(json::array({Item(1, 100)}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service->bought.clear();
        Chips(c.chips);
        panel->Show(11);
        Run(0.6);
        page->OnSelectItem(*surprises->FindItem(1));
        (c.all ? page->SendAllButton : page->SendButton)->Click();
        Run(0.4);
        EXPECT_EQ(service->bought, c.bought);
        EXPECT_FALSE(panel->IsShowed());  // the sheet closes either way
    }
}

TEST_F(InGameSurpriseTest, NoticesPutOnePictureOnEachFoundReceiver) {
    const struct {
        const char* name;
        int sender;
        std::optional<std::vector<int>> recipients;
        int item;
        std::vector<int> seatsShown;
    } cases[] = {
        {"from a seat, a stranger among the receivers", 10, std::vector<int>{11, 99}, 1, {1}},
        {"from outside the table to two seats", 77, std::vector<int>{11, 12}, 1, {1, 2}},
        {"from outside to everyone", -1, std::nullopt, 1, {0, 1, 2, 3}},
        {"an item outside the category", 10, std::vector<int>{11}, 42, {}},
    };
    Open();
    service->Answer(json::array({Item(1, 100)}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        table->TableJoinHandler.Raise(table.get());
        Notice(c.sender, c.item, c.recipients);
        EXPECT_EQ(Shown(), c.seatsShown);
    }
}

TEST_F(InGameSurpriseTest, ASecondItemReplacesTheFirstWhichShrinksAwayAndALeavingPlayerTakesHisWithHim) {
    Open();
    service->Answer(json::array({Item(1, 100), Item(2, 200)}));
    Notice(10, 1, std::vector<int>{11, 12});
    Engine::Ref<SendSurpriseItem> first = panel->ItemOn(seats[1]);
    ASSERT_TRUE(first);
    Notice(10, 2, std::vector<int>{11});
    EXPECT_NE(panel->ItemOn(seats[1]), first.Get());
    EXPECT_TRUE(first);  // still shrinking
    Run(0.5);
    EXPECT_FALSE(first);

    Engine::Ref<SendSurpriseItem> bots = panel->ItemOn(seats[2]);
    game->PlayerLeaveHandler.Raise(game.get(), Com::Ombrix::Smartfox::Game::PlayerEventArgs{game->Players[2]});
    Run(0.6);
    EXPECT_EQ(panel->ItemOn(seats[2]), nullptr);
    EXPECT_FALSE(bots);
    EXPECT_THAT(Shown(), ElementsAre(1));
}

} // namespace
