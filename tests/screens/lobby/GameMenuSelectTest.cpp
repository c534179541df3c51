/*
 * Exercises the bet carousel from single bet records up to a whole lobby. The first fixture builds
 * the carousel and records two event streams, indexes centred and ids played, which the tests
 * compare with what they tapped or asked for. The second fixture puts a menu and web service
 * modules over the same carousel to check the default bet, the stored bet and the shown and hidden
 * positions. Tests fill the carousel first and let the scene run before reading results, because
 * cards are looked up in the live scene.
 */
#include "screens/lobby/GameMenuSelect.h"

#include "screens/lobby/ArenaLobbyWidgets.h"
#include "screens/lobby/BaseGameMenu.h"
#include "screens/lobby/Intro.h"
#include "ui/controls/EnhancedSelectBox.h"

#include "core/storage/StorageManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/credit/CreditManager.h"
#include "webservice/credit/CreditRecords.h"
#include "webservice/game/GameManagerT.h"

#include "platform/base/Clock.h"
#include "platform/base/TimeSpan.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"
#include "tests/ui/RealtimeFacade.h"
#include "tests/ui/UiScene.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Com::Ombrix::View::Intro;
using Com::Ombrix::Dornvale::WebService::Game::DornvaleGameBet;
using Lock = Com::Ombrix::WebService::Game::GameBetLockStatus;
using testing::ElementsAre;

// In milliseconds, the unit of a bet's FromTime and ToTime.
constexpr std::int64_t Hour = 3600 * 1000;

// The hours run from 7:00 to 9:05. With the fixture's local offset of two hours a card prints them
// as "9h - 11h5": minutes are not padded, and are left out when zero.
std::shared_ptr<DornvaleGameBet> Bet(int id, int cost, Lock lock = Lock::None, bool playable = true, int type = 1) {
    auto bet = std::make_shared<DornvaleGameBet>();
    bet->Id = id;
    bet->Cost = cost;
    bet->LockType = lock;
    bet->Playable = playable;
    bet->Type = type;
    bet->FromTime = 7 * Hour;
    bet->ToTime = 9 * Hour + 5 * 60 * 1000;
    return bet;
}

// Ids are 100 plus the index, so a played id of 102 means the card at index 2. Equal costs still
// get distinct ids, and an empty list of costs gives an empty carousel.
std::vector<BetDataPtr> Datas(const std::vector<int>& costs) {
    std::vector<BetDataPtr> datas;
    for (std::size_t i = 0; i < costs.size(); ++i)
        datas.push_back(std::make_shared<DornvaleBetData>(static_cast<int>(i), std::nullopt,
                                                          Bet(100 + static_cast<int>(i), costs[i])));
    return datas;
}

TEST(DornvaleBetDataTest, ReadsTheCatalogueRecordAndZerosWithoutOne) {
    auto bet = Bet(7, 500, Lock::TimeEvent, true, 2);
    const DornvaleBetData data(3, std::nullopt, bet);
    EXPECT_EQ(data.Index(), 3);
    EXPECT_EQ(data.Id(), 7);
    EXPECT_EQ(data.Chip(), 500);
    EXPECT_EQ(data.Type(), 2);
    // The lock comes back as the enum's number: 2 for TimeEvent here, 1 for Permanent below.
    EXPECT_EQ(data.LockType(), 2);
    EXPECT_TRUE(data.Playable());
    bet->UpdateBet(Lock::Permanent, 1, 2, false);
    EXPECT_EQ(data.LockType(), 1) << "a change to the catalogue's record shows through";
    EXPECT_FALSE(data.Playable());
    // A null record is accepted, and the getters read below answer 0 or false instead of reaching
    // through it.
    const DornvaleBetData empty(1, std::nullopt, nullptr);
    EXPECT_EQ(empty.Id(), 0);
    EXPECT_EQ(empty.Chip(), 0);
    EXPECT_EQ(empty.FromTime(), 0);
    EXPECT_FALSE(empty.Playable());
}

// The carousel as its builder makes it, over a game server facade that is never connected.
class GameMenuSelectTest : public Testing::UiScene {
protected:
    // The play subscription has to be in place before Fill, because a card passes its taps only to
    // subscribers that existed when it was made.
    GameMenuSelectTest() {
        Base::Clock::SetLocalOffset(Base::TimeSpan::FromHours(2));
        Translate({{"INTRO_HOUR", "h"}, {"INTRO_PLAY_COMING_SOON", "soon"}});
        Engine::GameObject* object = BuildGameMenuSelect(CanvasRect());
        RectOf(object)->SetAnchoredPosition({400, 300});
        menu = object->GetComponent<GameMenuSelect>();
        centred = menu->CenteredHandler.Add([this](const void*, const int& index) { centres.push_back(index); });
        playToken = menu->AddClickPlay([this](const BetDataPtr& data) { played.push_back(data->Id()); });
    }
    // The clock offset is shared by the whole process, so it is reset here or it would shift the
    // hours in later tests.
    ~GameMenuSelectTest() override {
        menu->CenteredHandler.Remove(centred);
        Base::Clock::Reset();
    }

    void Fill(const std::vector<BetDataPtr>& datas) {
        menu->Init(datas);
        Run(1);
    }
    // A card object may exist without a bet, so one counts only when it has data as well as the
    // right index. Returns null when there is none, which is how a test sees that the carousel was
    // cleared.
    GameMenuSelectItem* CardAt(int index) const {
        for (auto* card : menu->GetGameObject()->GetComponentsInChildren<GameMenuSelectItem>())
            if (card->Index() == index && card->Data()) return card;
        return nullptr;
    }
    // The last index raised, or -1 before the first. A call that centres nothing leaves the
    // earlier value in place, so clear `centres` first when that difference matters.
    int CentredIndex() const { return centres.empty() ? -1 : centres.back(); }

    Testing::RealtimeFacade realtime;
    GameMenuSelect* menu = nullptr;
    std::vector<int> centres;
    // Bet ids, not indexes.
    std::vector<int> played;
    Base::EventToken centred;
    std::uint64_t playToken = 0;
};

TEST_F(GameMenuSelectTest, CentringByAmountTakesTheFirstSuchBetAndIgnoresAnUnknownAmount) {
    Fill(Datas({100, 500, 500, 1000, 5000}));
    EXPECT_EQ(menu->Count(), 5);
    EXPECT_FALSE(menu->_checkLeft->ActiveSelf());
    EXPECT_FALSE(menu->_checkRight->ActiveSelf());
    struct Case {
        int chip;
        int index;
    };
    // The cases share one carousel and depend on their order. 500 is found at indexes 1 and 2 and
    // takes 1; 7 matches no bet, so the centre stays at 1; 5000 moves it to 4, where the unknown 3
    // leaves it.
    for (const Case c : {Case{1000, 3}, Case{500, 1}, Case{7, 1}, Case{5000, 4}, Case{3, 4}}) {
        menu->SetCenterByChip(c.chip);
        Run(1);
        EXPECT_EQ(CentredIndex(), c.index) << c.chip;
    }
}

TEST_F(GameMenuSelectTest, PlayNowRaisesTheCardsBetOnlyForSubscribersOlderThanTheCard) {
    Fill(Datas({100, 500}));
    std::vector<int> late;
    menu->AddClickPlay([&late](const BetDataPtr& data) { late.push_back(data->Id()); });
    GameMenuSelectItem* card = CardAt(1);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(ui.Tap(*card->_playNowButton->GetGameObject()));
    EXPECT_THAT(played, ElementsAre(101));
    EXPECT_TRUE(late.empty()) << "the card was made before that subscriber";
    // Refills the card with the bet it already has. Were the button subscribed again, the second
    // tap would add two entries and `played` would hold three instead of two.
    card->UpdateData(card->Data());
    Run(1);
    ASSERT_TRUE(ui.Tap(*card->_playNowButton->GetGameObject()));
    EXPECT_THAT(played, ElementsAre(101, 101)) << "a refill does not subscribe the button twice";
}

TEST_F(GameMenuSelectTest, TappingACardCentresItAndJoiningATableClearsTheCarousel) {
    Fill(Datas({100, 500, 1000, 5000}));
    GameMenuSelectItem* card = CardAt(2);
    ASSERT_NE(card, nullptr);
    // Taps the card itself, not its play button, so the carousel centres it.
    ASSERT_TRUE(ui.Tap(*card->GetGameObject()));
    Run(1);
    EXPECT_EQ(CentredIndex(), 2);
    // Raised by hand with a null payload, since the facade has no connection to deliver a real
    // join.
    realtime.table->TableJoinHandler.Raise(nullptr);
    loop.RunFrames(2);
    EXPECT_EQ(CardAt(0), nullptr);
    EXPECT_EQ(CardAt(2), nullptr);
}

TEST_F(GameMenuSelectTest, ACardShowsItsCostIconLocksAndColour) {
    Fill(Datas({100}));
    GameMenuSelectItem* card = CardAt(0);
    ASSERT_NE(card, nullptr);
    const auto sprites = std::vector<Engine::Gui::SpritePtr>{
        std::make_shared<Engine::Gui::Sprite>("a", Engine::Vector2{1, 1}),
        std::make_shared<Engine::Gui::Sprite>("b", Engine::Vector2{1, 1}),
        std::make_shared<Engine::Gui::Sprite>("c", Engine::Vector2{1, 1}),
        std::make_shared<Engine::Gui::Sprite>("d", Engine::Vector2{1, 1}),
        std::make_shared<Engine::Gui::Sprite>("e", Engine::Vector2{1, 1})};
    // Five distinct sprites, compared by pointer below, tell which index the card picked.
    card->_chipIcons = sprites;
    const auto& bar = *card->_betLockBar;
    // `overlay` stands for the lock bar's loading object, which replaces the play button, and
    // `marker` for the card's time lock.
    struct Case {
        int index;
        Lock lock;
        bool playable;
        int type;
        int icon;
        bool overlay;
        bool marker;
        std::string hours;
    };
    // Index 9 is past the five icons and uses the last, 4. Without a lock the playable flag
    // changes nothing; a permanent lock covers the button even when playable is true. A timed lock
    // shows its marker while playable and the overlay while not. The unlisted value 7 behaves like
    // no lock, with an empty label.
    const std::vector<Case> cases{
        {0, Lock::None, false, 1, 0, false, false, ""},
        {2, Lock::Permanent, true, 2, 2, true, false, "soon"},
        {4, Lock::TimeEvent, true, 1, 4, false, true, "9h - 11h5"},
        {9, Lock::TimeEvent, false, 1, 4, true, false, "9h - 11h5"},
        {1, Lock::TimeVisible, true, 1, 1, false, true, "9h - 11h5"},
        {1, static_cast<Lock>(7), true, 1, 1, false, false, ""},
    };
    // One card is reused throughout, so each update must also undo what the previous case switched
    // on, such as the hours left before the last case.
    for (const Case& c : cases) {
        card->UpdateData(std::make_shared<DornvaleBetData>(c.index, std::nullopt, Bet(1, 2500, c.lock, c.playable, c.type)));
        const std::string at = std::to_string(c.index) + "/" + std::to_string(static_cast<int>(c.lock));
        EXPECT_EQ(Testing::UiDriver::TextOf(*card->_chipText->GetGameObject()), "2500") << at;
        EXPECT_EQ(card->_icon->GetSprite(), sprites[static_cast<std::size_t>(c.icon)]) << at;
        // Gathers every active icon, so one left on from an earlier case fails the match.
        std::vector<int> shown;
        for (std::size_t i = 0; i < card->_iconsChip.size(); ++i)
            if (card->_iconsChip[i]->ActiveSelf()) shown.push_back(static_cast<int>(i));
        EXPECT_THAT(shown, ElementsAre(c.icon)) << at;
        EXPECT_EQ(bar._loadingObject->ActiveSelf(), c.overlay) << at;
        EXPECT_EQ(bar._playButton->ActiveSelf(), !c.overlay) << at;
        EXPECT_EQ(card->_timeEventLock->GetGameObject()->ActiveSelf(), c.marker) << at;
        EXPECT_EQ(Testing::UiDriver::TextOf(*card->_lockTimeLabel[0]->_label->GetGameObject()), c.hours) << at;
        EXPECT_EQ(card->_boxBG->Color(), c.type == 2 ? card->_vipColor : card->_normalColor) << at;
    }
}

TEST_F(GameMenuSelectTest, AComingSoonLabelIsRetextedOnALanguageChange) {
    Fill(Datas({100}));
    GameMenuSelectItem* card = CardAt(0);
    ASSERT_NE(card, nullptr);
    card->UpdateData(std::make_shared<DornvaleBetData>(0, std::nullopt, Bet(1, 100, Lock::Permanent)));
    Translate({{"INTRO_PLAY_COMING_SOON", "bientot"}});
    // The label must look its key up again here; had it kept only the finished text, it would
    // still read "soon".
    card->_lockTimeLabel[0]->ChangeLanguage();
    EXPECT_EQ(Testing::UiDriver::TextOf(*card->_lockTimeLabel[0]->_label->GetGameObject()), "bientot");
}

// The host is the local machine, so the service can be built without any outside server.
class WSConfig final : public Com::Ombrix::Config::IWSConfig {
public:
    int AppId() const override { return 9; }
    std::string Host() const override { return "http://127.0.0.1:1/v1"; }
    std::string AppVersion() const override { return "1.0.0"; }
};

// A catalogue whose bet ranges the test sets.
class RangedCatalogue final : public Com::Ombrix::WebService::Game::GameManagerT<Com::Ombrix::WebService::Game::GameBet> {
public:
    // Replaces the inherited ranges rather than adding to them.
    void SetRanges(const nlohmann::json& ranges) {
        betRange.clear();
        for (const auto& range : ranges) betRange.emplace_back(range);
    }
};

// Keeps its own list, apart from the fixture's `played`, to show that a tap reached the menu and
// not just the carousel.
class PlayMenu final : public GameMenu::BaseGameMenu {
public:
    void OnClickPlay(const BetDataPtr& data) override { played.push_back(data->Id()); }
    std::vector<int> played;
};

// The generic menu over the carousel of the fixture above, with its variant box and the four
// positions its boxes move between, and the chips and bet ranges its default is read from.
class BaseGameMenuTest : public GameMenuSelectTest {
protected:
    // Chips from 100 to 9999 map to a bet of 500, from 10000 to 49999 to 5000, and from 50000 up
    // to 700, where a creditMax of -1 means no upper limit. No test lists a bet of 700, which
    // gives the case of a range without a matching card.
    BaseGameMenuTest() {
        ws->InitializeModule({credit, catalogue});
        Com::Ombrix::Core::GlobalManager::SetWsManager(ws);
        catalogue->SetRanges(nlohmann::json::array({{{"bet", 500}, {"creditMin", 100}, {"creditMax", 9999}},
                                                    {{"bet", 5000}, {"creditMin", 10000}, {"creditMax", 49999}},
                                                    {{"bet", 700}, {"creditMin", 50000}, {"creditMax", -1}}}));
        Engine::GameObject* object = Engine::GameObject::Create("GameMenu", CanvasRect());
        game = object->AddComponent<PlayMenu>();
        game->BetSelect = menu;
        game->VariantSelect =
            Engine::GameObject::Create("Variants", object->GetTransform())->AddComponent<Com::Ombrix::View::EnhancedSelectBox>();
        game->_showGameMenuPosition = Position("BetsShown", {400, 300});
        game->_hideGameMenuPosition = Position("BetsHidden", {400, -600});
        game->_showSelectBoxPosition = Position("VariantsShown", {0, 200});
        game->_hideSelectBoxPosition = Position("VariantsHidden", {0, 900});
    }
    // The global manager outlives a test, so its pointer is cleared lest the next test find these
    // modules.
    ~BaseGameMenuTest() override {
        ws->InitializeModule({});
        Com::Ombrix::Core::GlobalManager::SetWsManager(nullptr);
    }

    Engine::Gui::RectTransform* Position(const char* name, Engine::Vector3 at) {
        auto* rect = RectOf(Engine::GameObject::Create<Engine::Gui::RectTransform>(name, CanvasRect()));
        rect->SetLocalPosition(at);
        return rect;
    }
    // Both boxes must sit exactly on their markers. Shown and Hidden can both be false, so neither
    // is the other's negation.
    bool Shown() const {
        return menu->GetTransform()->LocalPosition() == game->_showGameMenuPosition->LocalPosition() &&
               game->VariantSelect->GetTransform()->LocalPosition() == game->_showSelectBoxPosition->LocalPosition();
    }
    bool Hidden() const {
        return menu->GetTransform()->LocalPosition() == game->_hideGameMenuPosition->LocalPosition() &&
               game->VariantSelect->GetTransform()->LocalPosition() == game->_hideSelectBoxPosition->LocalPosition();
    }
    static int StoredCentre() {
        return Com::Ombrix::Storage::StorageManager::LoadInt(Com::Ombrix::Storage::StorageKey::BetItemIndex, -1);
    }

    std::shared_ptr<Com::Ombrix::WebService::Credit::CreditManager> credit =
        std::make_shared<Com::Ombrix::WebService::Credit::CreditManager>();
    std::shared_ptr<RangedCatalogue> catalogue = std::make_shared<RangedCatalogue>();
    std::shared_ptr<Com::Ombrix::WebService::WSManager> ws =
        std::make_shared<Com::Ombrix::WebService::WSManager>(std::make_shared<WSConfig>());
    PlayMenu* game = nullptr;
};

TEST_F(BaseGameMenuTest, TheDefaultBetFollowsTheChipsOnceThenTheLastCentredBet) {
    game->Init();
    struct Case {
        const char* name;
        std::vector<int> costs;
        int chips;
        bool defaulted;
        // Stored as the last centred bet before the default is applied; -1 for nothing stored.
        int stored;
        int centred;
        bool defaultedAfter;
    };
    const std::vector<int> costs{100, 500, 1000, 5000, 10000};
    // 2000 chips fall in the first range, whose bet of 500 is at index 1; 49999 is still inside
    // the second, giving 5000 at index 3. 80000 leads to 700, which is not listed: nothing is
    // centred, yet the default counts as applied. With no chips, no range or no bets it stays open
    // for a later try. Once applied, the stored index decides, or 0 when none is stored.
    const std::vector<Case> cases{
        {"no chips", costs, 0, false, -1, -1, false},
        {"no range holds the chips", costs, 50, false, -1, -1, false},
        {"no bets listed", {}, 2000, false, -1, -1, false},
        {"the chips' range", costs, 2000, false, -1, 1, true},
        {"the range's upper end", costs, 49999, false, -1, 3, true},
        {"an amount no bet has", costs, 80000, false, -1, -1, true},
        {"the last centred bet wins once defaulted", costs, 2000, true, 4, 4, true},
        {"nothing stored yet", costs, 2000, true, -1, 0, true},
    };
    for (const Case& c : cases) {
        Fill(Datas(c.costs));
        credit->UpdateCredit(c.chips, Com::Ombrix::WebService::Credit::CreditEarnType::Reload);
        catalogue->InitializeBetRange();
        // The mark from an earlier case must be gone by now: the fifth case expects a fresh
        // default although the fourth has just used its own.
        if (c.defaulted) catalogue->DefaultBetUpdated();
        // Storage carries over between cases, so an unset value has to be removed explicitly.
        if (c.stored < 0) Com::Ombrix::Storage::StorageManager::Remove(Com::Ombrix::Storage::StorageKey::BetItemIndex);
        else Com::Ombrix::Storage::StorageManager::Save(Com::Ombrix::Storage::StorageKey::BetItemIndex, c.stored);
        // Drops whatever filling recorded, so that -1 below means SetDefault centred nothing.
        centres.clear();
        game->SetDefault();
        Run(1);
        EXPECT_EQ(CentredIndex(), c.centred) << c.name;
        EXPECT_EQ(catalogue->UpdateDefault(), c.defaultedAfter) << c.name;
        if (c.centred >= 0) {
            EXPECT_EQ(StoredCentre(), c.centred) << c.name << ": the centred bet is stored";
        }
    }
}

TEST_F(BaseGameMenuTest, WhileShownTheMenuStoresThePlayersCentredBetAndPlaysItsCards) {
    game->Init();
    Fill(Datas({100, 500, 1000, 5000}));
    game->Show();
    EXPECT_TRUE(Shown());
    GameMenuSelectItem* card = CardAt(2);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(ui.Tap(*card->GetGameObject()));
    Run(1);
    EXPECT_EQ(StoredCentre(), 2);
    ASSERT_TRUE(ui.Tap(*card->_playNowButton->GetGameObject()));
    EXPECT_THAT(game->played, ElementsAre(102));

    game->Hide();
    EXPECT_TRUE(Hidden());
    // The carousel still centres and raises its event while hidden; only the storing stops, so
    // index 2 remains stored.
    menu->CenterBet(3);
    Run(1);
    EXPECT_EQ(CentredIndex(), 3);
    EXPECT_EQ(StoredCentre(), 2) << "a hidden menu stores nothing";
    game->Show();
    EXPECT_TRUE(Shown());
    menu->CenterBet(0);
    Run(1);
    EXPECT_EQ(StoredCentre(), 0);
}

// A lobby on the generic controller alone: its menu is hidden while nobody is signed in and shown,
// with the arena panel, once the web service reports ready.
TEST_F(BaseGameMenuTest, TheGenericLobbyShowsItsMenuWhenTheWebServiceIsReady) {
    Engine::GameObject* object = Engine::GameObject::Create("Lobby", CanvasRect());
    auto* lobby = object->AddComponent<Com::Ombrix::View::Intro::Intro>();
    lobby->GameMenu = game;
    auto* arena = Com::Ombrix::View::Widget::BuildArenaPanel(CanvasRect(), {0, -300});
    lobby->ArenaPanel = arena;
    // Moves the menu to its shown position first, so finding it hidden afterwards proves the lobby
    // moved it.
    game->Show();
    Run(1);
    EXPECT_TRUE(lobby->Ready);
    EXPECT_TRUE(game->IsInitialized());
    EXPECT_TRUE(arena->IsInitialized());
    EXPECT_TRUE(Hidden()) << "nobody is signed in";

    // No frames run before the check, so the handler has to move both boxes at once.
    ws->ReadyHandler.Raise(ws.get());
    EXPECT_TRUE(Shown());
    Fill(Datas({100, 500}));
    GameMenuSelectItem* card = CardAt(1);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(ui.Tap(*card->_playNowButton->GetGameObject()));
    EXPECT_THAT(game->played, ElementsAre(101));
}

} // namespace
