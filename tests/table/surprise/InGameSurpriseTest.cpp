/*
 * Plays a four-seat table whose seat buttons open a sheet of surprises to buy, and checks what is
 * listed, bought and shown on the seats. Purchases run from TapSeat through Pick and TapSend to
 * the fake service, which records them; received surprises enter through Notice and end as
 * pictures that Shown reads back. Open must come first, since it builds the scene, fills the seat,
 * panel and page pointers and makes the sheet ask for its list. Answer then delivers that list,
 * and without it there is nothing to pick. The chip balance set by Chips decides whether a
 * purchase goes through.
 */
#include "table/surprise/InGameSurprise.h"
#include "table/scene/BaseInGame.h"
#include "table/scene/TableScene.h"

#include "tests/table/TableScene.h"

#include "core/config/IGameConfig.h"
#include "core/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/text/RichTextLabel.h"
#include "webservice/core/Response.h"
#include "webservice/core/WSManager.h"
#include "webservice/credit/CreditManager.h"
#include "webservice/image/LoadImageHelper.h"
#include "webservice/surprise/SurpriseManager.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Com::Ombrix::View::BaseInGame;
using Com::Ombrix::View::BasePlayer;
using Com::Ombrix::View::Component::Control::Scroll::IEnhancedScrollItem;
using Com::Ombrix::View::InGame::Suprise::InGameSurprise;
using Com::Ombrix::View::InGame::Suprise::PageSurprise;
using Com::Ombrix::View::InGame::Suprise::SendSurpriseItem;
using Com::Ombrix::View::InGame::Suprise::SurpriseItem;
using Com::Ombrix::View::InGame::Suprise::SurpriseItemGroup;
using Testing::UiDriver;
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

// Hosts in the domain reserved for testing, so picture addresses can be formed without naming a
// real server.
class Assets final : public Com::Ombrix::Config::IAssetConfig {
public:
    std::string AssetBundleUrl() const override { return "https://assets.test"; }
    std::string ImageHost() const override { return "https://img.test"; }
};

// Points at the loopback interface, so a web-service request would stay on this machine.
class WSConfig final : public Com::Ombrix::Config::IWSConfig {
public:
    int AppId() const override { return 9; }
    std::string Host() const override { return "http://127.0.0.1:1/v1"; }
    std::string AppVersion() const override { return "1.0"; }
};

// Item lists answered by the test; purchases recorded.
class FakeSurpriseService final : public ISurpriseService {
public:
    // Holds the callback instead of calling it, so a test chooses when the list arrives. A second
    // request replaces the callback of the first.
    void LoadItemList(int categoryId, WSManager::Action callback) override {
        asked.push_back(categoryId);
        pending = std::move(callback);
    }
    // The callback is dropped: a purchase is recorded but gets no reply, so the tests see what was
    // sent and not what follows a reply.
    void BuyItem(int itemId, const std::vector<int>& recipientIds, WSManager::Action) override {
        bought.emplace_back(itemId, recipientIds);
    }
    void Answer(const json& items) {
        // Failed only supplies a response object to start from; its code and data are replaced
        // before anyone sees it.
        Response response = Response::Failed({});
        response.Code = ResponseCode::Ok;
        response.Data = SurpriseItemList(items);
        // The callback is taken out before it runs, so a request made from inside it stays
        // pending, and a further Answer with no new request does nothing.
        if (auto callback = std::exchange(pending, nullptr)) callback(response);
    }

    std::vector<int> asked;
    WSManager::Action pending;
    // Item id and recipient ids of each purchase, in order; {1, {11}} is item 1 sent to player 11.
    std::vector<std::pair<int, std::vector<int>>> bought;
};

// Binds seat view i to the module's seat i, as a game's controller does.
class Table final : public BaseInGame {
protected:
    void OnInitPlayer() override {
        const auto game = Com::Ombrix::Core::GlobalManager::sfManager()
                              ->GetModule<Com::Ombrix::Smartfox::Game::Common::BaseGameManager>();
        // Stops at the shorter of the two lists, so a scene with more views than the module has
        // seats leaves the extra views unbound.
        for (std::size_t i = 0; i < Players.size() && i < game->Players.size(); ++i) {
            // The data goes in first, because the update on the next line is meant to show it.
            Players[i]->SetPlayerData(game->Players[i]);
            Players[i]->UpdatePlayerInfo();
        }
    }
};

// Adds nothing to the base; it gives the scene builder a card manager type.
class Cards final : public Com::Ombrix::View::InGame::CardBase::CardManager {};

// One list entry as JSON, its picture path made from the id: Item(3, 300) gets "surprise/3.png".
json Item(int id, int price) { return {{"id", id}, {"price", price}, {"image", "surprise/" + std::to_string(id) + ".png"}}; }

// A four-seat online table of surprise category 7, as the framework builds its scene: the player
// (id 10) and a human (11), a bot (12) and an empty seat, with the surprise sheet.
class InGameSurpriseTest : public Testing::TableScene {
protected:
    InGameSurpriseTest() {
        auto container = std::make_shared<Com::Ombrix::Core::Container>();
        // The service is bound before Inject, which needs the binding to hand it to the surprise
        // manager.
        container->Bind<ISurpriseService>().AsInstance(service);
        container->Inject(surprises);
        wsManager->InitializeModule({credit, surprises});
        Com::Ombrix::Core::GlobalManager::SetWsManager(wsManager);
        Com::Ombrix::Core::GlobalManager::SetAssetConfig(std::make_shared<Assets>());
        table->SurpriseCategoryId = 7;
        // Creates the seat records that Seat indexes, so it precedes those calls. Index 3 is left
        // unfilled and serves as the empty seat.
        game->InitPlayer(4);
        Seat(0, 10, false);
        Seat(1, 11, false);
        Seat(2, 12, true);
    }
    // The global manager outlives the fixture, so its pointers are cleared to keep this test's
    // services out of the next one.
    ~InGameSurpriseTest() override {
        Com::Ombrix::Core::GlobalManager::SetAssetConfig(nullptr);
        Com::Ombrix::Core::GlobalManager::SetWsManager(nullptr);
    }

    // Fills an existing record in place; the index must be below the count given to InitPlayer.
    void Seat(int index, int playerId, bool bot) {
        auto& record = *game->Players[static_cast<std::size_t>(index)];
        record.HasData = true;
        record.PlayerId = playerId;
        record.IsNPC = bot;
        record.NPCAvatar = bot ? 3 : -1;
    }

    // The table scene; the sheet takes its seats on its first frame.
    void Open() {
        scene = Com::Ombrix::View::TableScene::Build<Table, BasePlayer, Cards>();
        // A test may open several scenes in turn, so the views of the last one are dropped before
        // the new ones are collected in seat order.
        seats.clear();
        for (const auto& seat : scene->Players) seats.push_back(seat.Get());
        // Read only after the build, which creates the sheet.
        panel = InGameSurprise::Instance();
        ASSERT_NE(panel, nullptr);
        page = panel->BasePageSurprise.Get();
        Run(0.6);  // the scene's buttons take clicks from half a second on
    }
    void Close() {
        // Takes the whole scene down from its root. Until the next Open, scene, seats, panel and
        // page point to destroyed objects and must not be used.
        Engine::Object::Destroy(scene->GetTransform()->Root()->GetGameObject());
        Run(0.1);
    }

    // The player's taps.
    bool TapSeat(int seat) {
        // The result says whether the tap reached the button, not whether the sheet opened. The
        // wait lets the slide-in finish.
        const bool hit = ui.Tap(*seats[static_cast<std::size_t>(seat)]->SendSurpriseButton->GetGameObject());
        Run(0.6);
        return hit;
    }
    // The shown cell of an item, or null.
    SurpriseItem* CellOf(int id) const {
        // Looks through the scroll's current views only, so an item scrolled out of the window
        // gives null even though it is in the list. Inactive cells are skipped, since they show
        // nothing to tap.
        for (auto* view : page->Scroll->ViewItems())
            if (auto* entry = dynamic_cast<SurpriseItemGroup*>(view))
                for (const auto& cell : entry->SurpriseItems)
                    if (cell && cell->GetGameObject()->ActiveInHierarchy() && cell->Data && cell->Data->Id == id)
                        return cell.Get();
        return nullptr;
    }
    bool Pick(int id) {
        SurpriseItem* cell = CellOf(id);
        // False when the item has no shown cell as well as when the tap misses.
        return cell && ui.Tap(*cell->SeclectButton->GetGameObject());
    }
    bool TapSend(bool all) {
        const bool hit = ui.Tap(*(all ? page->SendAllButton : page->SendButton)->GetGameObject());
        // Long enough for the sheet to close, which happens whether or not the purchase was made.
        Run(0.4);
        return hit;
    }

    // Sets the balance rather than adding to it: after Chips(100), Chips(99) leaves the player one
    // short of a price of 100.
    void Chips(int chips) { credit->UpdateCredit(chips, Com::Ombrix::WebService::Credit::CreditEarnType::Reload); }
    // Stands for a message from the server. No recipient list at all means everyone at the table,
    // while a list names its receivers.
    void Notice(int sender, int item, std::optional<std::vector<int>> recipients) {
        surprises->ReceiveItem(sender, item, std::move(recipients));
        Run(0.1);
    }
    // The seats that show a picture.
    std::vector<int> Shown() const {
        // Seat indexes in rising order, so a test can compare them with a plain list.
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
    // Raising this helper's download event by hand stands in for a finished download.
    Com::Ombrix::WebService::Image::LoadImageHelper loader;
    // Owned by the engine, like the views, panel and page below; valid from Open to Close.
    BaseInGame* scene = nullptr;
    std::vector<BasePlayer*> seats;
    InGameSurprise* panel = nullptr;
    PageSurprise* page = nullptr;
};

TEST_F(InGameSurpriseTest, OfflineOrWithoutACategoryTheSeatButtonOpensNothing) {
    // One open case and two that each change a single condition, so either being offline or having
    // no category is shown to be enough to block the sheet.
    const struct {
        bool offline;
        int category;
        bool opens;
    } cases[] = {{false, 7, true}, {true, 7, false}, {false, -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.offline) + " " + std::to_string(c.category));
        // Both settings are in place before Open, so each scene is built under its own case.
        game->IsOffline = c.offline;
        table->SurpriseCategoryId = c.category;
        Open();
        TapSeat(1);
        EXPECT_EQ(panel->IsShowed(), c.opens);
        EXPECT_EQ(panel->Background->ActiveSelf(), c.opens);
        Close();
    }
}

TEST_F(InGameSurpriseTest, ASeatsButtonOpensTheSheetForItsPlayerAndTheCloseButtonSlidesItAway) {
    Open();
    // If both positions were equal, the checks on where the sheet ends up would prove nothing.
    ASSERT_NE(panel->ShowPosition->LocalPosition().x, panel->HidePosition->LocalPosition().x);
    panel->Show(99);  // nobody at the table has that id
    Run(0.6);
    EXPECT_FALSE(panel->IsShowed());
    TapSeat(3);  // an empty seat
    EXPECT_FALSE(panel->IsShowed());
    ASSERT_TRUE(TapSeat(1));
    EXPECT_TRUE(panel->IsShowed());
    // Seat 1 holds player 11: the sheet keeps the player's id, not the seat index.
    EXPECT_EQ(panel->ReceivePlayer(), 11);
    EXPECT_NEAR(panel->Background->GetTransform()->LocalPosition().x, panel->ShowPosition->LocalPosition().x, 0.5f);
    EXPECT_TRUE(UiDriver::IsShown(*panel->CloseButton->GetGameObject()));
    ASSERT_TRUE(ui.Tap(*panel->CloseButton->GetGameObject()));
    Run(0.4);
    EXPECT_FALSE(panel->IsShowed());
    // -1 stands for no receiver, so a closed sheet no longer points at the last player.
    EXPECT_EQ(panel->ReceivePlayer(), -1);
    EXPECT_FALSE(panel->Background->ActiveSelf());
    EXPECT_NEAR(panel->Background->GetTransform()->LocalPosition().x, panel->HidePosition->LocalPosition().x, 0.5f);
}

TEST_F(InGameSurpriseTest, ItemsAreListedOnceTwoToAnEntryTheLastCellEmptyAfterAnOddItem) {
    Open();
    ASSERT_THAT(service->asked, ElementsAre(7));
    // Item 2 comes twice, leaving three distinct items: entry one holds 1 and 2, entry two holds 3
    // and a hidden cell.
    service->Answer(json::array({Item(1, 100), Item(2, 200), Item(2, 200), Item(3, 300)}));
    // The held list given again (a second table scene asking for the same category) adds nothing.
    page->UpdateData(*surprises->LoadSurprise(7));
    ASSERT_EQ(page->Groups().size(), 2u);
    ASSERT_TRUE(TapSeat(1));
    const auto entries = page->Scroll->ViewItems();
    ASSERT_EQ(entries.size(), 2u);
    // Collects prices from visible cells only, so the unused second cell of the last entry must be
    // hidden to be left out.
    const auto shown = [](IEnhancedScrollItem* view) {
        std::vector<std::string> prices;
        for (const auto& cell : dynamic_cast<SurpriseItemGroup*>(view)->SurpriseItems)
            if (UiDriver::IsShown(*cell->GetGameObject())) prices.push_back(*UiDriver::TextOf(*cell->Price->GetGameObject()));
        return prices;
    };
    EXPECT_THAT(shown(entries[0]), ElementsAre("100", "200"));
    EXPECT_THAT(shown(entries[1]), ElementsAre("300"));
}

TEST_F(InGameSurpriseTest, PickingAnItemAndSendingBuysItForTheSeatOrEveryRealPlayerWhenTheChipsCoverIt) {
    const struct {
        const char* name;
        int chips;
        bool all;
        std::vector<std::pair<int, std::vector<int>>> bought;
        bool covered;
    } cases[] = {
        {"one, exactly paid", 100, false, {{1, {11}}}, true},
        {"one, short", 99, false, {}, false},
        // Two real players, the sender among them: twice the price, the bot left out.
        {"all, exactly paid", 200, true, {{1, {10, 11}}}, true},
        {"all, short of the second", 199, true, {}, false},
    };
    Open();
    // Answered once: the cases share one scene and one list, and only the chips and the button
    // change.
    service->Answer(json::array({Item(1, 100)}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Purchases of the previous case would otherwise be counted in this one.
        service->bought.clear();
        Chips(c.chips);
        ASSERT_TRUE(TapSeat(1));
        ASSERT_TRUE(Pick(1));
        // The button's sprite already tells whether the chips suffice, each button by its own
        // total: with 199 chips and a price of 100, sending to all needs 200 and shows the
        // no-money sprite.
        EXPECT_EQ(UiDriver::SpriteOf(*(c.all ? page->SendAllButton : page->SendButton)->GetGameObject()),
                  (c.covered ? page->SendButtonNormalSprite : page->SendButtonNoMoneySprite)->Name());
        ASSERT_TRUE(TapSend(c.all));
        EXPECT_EQ(service->bought, c.bought);
        EXPECT_FALSE(panel->IsShowed());  // the sheet closes either way
    }
}

TEST_F(InGameSurpriseTest, ThePriceIsRedWhileTheChipsFallShortAndASelectionMovesFromCellToCell) {
    // 150 lies between the two prices, so one item is affordable and the other is not.
    Chips(150);
    Open();
    service->Answer(json::array({Item(1, 100), Item(2, 200)}));
    ASSERT_TRUE(TapSeat(1));
    SurpriseItem* cheap = CellOf(1);
    SurpriseItem* dear = CellOf(2);
    ASSERT_TRUE(cheap && dear);
    const auto price = [](SurpriseItem* cell) { return cell->Price->Color(); };
    EXPECT_EQ(price(cheap), cheap->_normalPriceColor);
    EXPECT_EQ(price(dear), SurpriseItem::NoMoneyPriceColor);
    // No frame runs between a change of chips and the check, so the cells must recolour during the
    // credit update itself, with the sheet still open.
    Chips(250);
    EXPECT_EQ(price(dear), dear->_normalPriceColor);
    Chips(50);
    EXPECT_EQ(price(cheap), SurpriseItem::NoMoneyPriceColor);
    EXPECT_EQ(price(dear), SurpriseItem::NoMoneyPriceColor);

    // An item can be selected without enough chips: the background turns to the selected colour
    // while the price stays red.
    ASSERT_TRUE(Pick(1));
    EXPECT_EQ(cheap->_selectImg->Color(), cheap->_selectedBGColor);
    EXPECT_EQ(price(cheap), SurpriseItem::NoMoneyPriceColor) << "still short, selected or not";
    // Now 150 covers the price of 100, and the selected price colour takes over from red.
    Chips(150);
    EXPECT_EQ(price(cheap), cheap->_selectedPriceColor);
    // Choosing the second item must also restore the first cell, so that one cell at most looks
    // selected.
    ASSERT_TRUE(Pick(2));
    EXPECT_EQ(cheap->_selectImg->Color(), cheap->_normalBGColor);
    EXPECT_EQ(price(cheap), cheap->_normalPriceColor);
    EXPECT_EQ(dear->_selectImg->Color(), dear->_selectedBGColor);
    EXPECT_EQ(page->Selected()->Id, 2);
}

TEST_F(InGameSurpriseTest, TheChosenItemIsBoughtEvenWhenItsCellWasReusedForAnotherWhileScrolling) {
    Chips(10000);
    Open();
    json items = json::array();
    // Ten items make five entries, more than the window shows, so scrolling has to reuse cells.
    for (int id = 1; id <= 10; ++id) items.push_back(Item(id, 100));
    service->Answer(items);
    ASSERT_TRUE(TapSeat(1));
    ASSERT_TRUE(Pick(1));
    // A Ref turns false if the object is destroyed, so the later check can tell a reused cell from
    // a deleted one.
    Engine::Ref<SurpriseItem> chosen = CellOf(1);
    Engine::GameObject* list = page->Scroll->GetGameObject();
    ui.Drag(*list, {0, 500});
    Run(1);
    ASSERT_EQ(CellOf(1), nullptr) << "scrolled out of the window";
    ASSERT_TRUE(chosen && chosen->Data && chosen->Data->Id != 1) << "the cell now shows another item";
    // The highlight belongs to the item, not the cell: reused for another item, the cell goes back
    // to the normal background.
    EXPECT_EQ(chosen->_selectImg->Color(), chosen->_normalBGColor);
    ASSERT_TRUE(TapSend(false));
    // Item 1 is bought although no cell shows it, so the page must remember the chosen item and
    // not read it from the cell.
    EXPECT_EQ(service->bought, (std::vector<std::pair<int, std::vector<int>>>{{1, {11}}}));
}

TEST_F(InGameSurpriseTest, ACellShowsOnlyItsOwnPictureAndReleasesItWhenTheSheetCloses) {
    Open();
    service->Answer(json::array({Item(1, 100), Item(2, 200)}));
    ASSERT_TRUE(TapSeat(1));
    SurpriseItem* cell = CellOf(1);
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->ItemImage->GetGameObject()->ActiveSelf()) << "hidden until it arrives";
    int freed = 0;
    // Builds a picture handle whose release function counts, so letting go of it can be observed.
    const auto picture = [&freed](int id) {
        return std::make_shared<Com::Ombrix::WebService::Image::TextureRef>(id, std::make_shared<Engine::Texture>(4, 4),
                                                                            [&freed](int) { ++freed; });
    };
    const auto deliver = [this](const auto& texture, int token) {
        loader.DownloadImageHandler.Raise(&loader, {texture, token, "https://img.test/x.png"});
    };
    auto other = picture(1);
    // The token is the asking cell's instance id. This one names the cell of item 2, so the cell
    // of item 1 must ignore the picture.
    deliver(other, CellOf(2)->InstanceId());
    EXPECT_FALSE(cell->HasPicture());
    auto own = picture(2);
    deliver(own, cell->InstanceId());
    EXPECT_TRUE(cell->HasPicture());
    EXPECT_TRUE(cell->ItemImage->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(ui.Tap(*panel->CloseButton->GetGameObject()));
    Run(0.4);
    // The locals other and own still hold both handles here, so the count comes from the cells'
    // explicit release and not from a last reference going away.
    EXPECT_EQ(freed, 2) << "each cell let its picture go";
}

TEST_F(InGameSurpriseTest, NoticesPutOnePictureOnEachFoundReceiver) {
    const struct {
        const char* name;
        int sender;
        // An absent list means everyone, which also puts a picture on the empty seat; 99 is at no
        // seat and is passed over.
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
        // Joining the table clears the pictures of the previous case; without it the last case,
        // which expects none, would still see four.
        table->TableJoinHandler.Raise(table.get());
        Notice(c.sender, c.item, c.recipients);
        EXPECT_EQ(Shown(), c.seatsShown);
    }
}

TEST_F(InGameSurpriseTest, ASecondItemReplacesTheFirstWhichShrinksAwayAndALeavingPlayerTakesHisWithHim) {
    Open();
    service->Answer(json::array({Item(1, 100), Item(2, 200)}));
    Notice(10, 1, std::vector<int>{11, 12});
    // Held as a Ref to follow this very picture after the seat has moved on to another one.
    Engine::Ref<SendSurpriseItem> first = panel->ItemOn(seats[1]);
    ASSERT_TRUE(first);
    // Only seat 1 gets the second item, so seat 2 keeps its first for the leaving test below.
    Notice(10, 2, std::vector<int>{11});
    EXPECT_NE(panel->ItemOn(seats[1]), first.Get());
    EXPECT_TRUE(first);  // still shrinking
    Run(0.5);
    EXPECT_FALSE(first);

    Engine::Ref<SendSurpriseItem> bots = panel->ItemOn(seats[2]);
    // The event carries the record of seat 2, and that seat's picture must go while the one on
    // seat 1 stays.
    game->PlayerLeaveHandler.Raise(game.get(), Com::Ombrix::Smartfox::Game::PlayerEventArgs{game->Players[2]});
    Run(0.6);
    EXPECT_EQ(panel->ItemOn(seats[2]), nullptr);
    EXPECT_FALSE(bots);
    EXPECT_THAT(Shown(), ElementsAre(1));
}

} // namespace
