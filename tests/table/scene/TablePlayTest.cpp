/*
 * Plays a card table from sign-in to the end-of-game panel against a fake server on the loopback
 * socket, and checks what the player would see, down to pixels. The fixture signs in, seats four
 * players and only then builds the scene from two small classes, PlayTable for the seats and
 * PlayCards for the hand. Messages travel from the fake server through the connection to the game
 * module, whose events those two classes turn into clocks and cards. Pump waits for network
 * results and Advance moves game time, so a test usually pumps until a message has landed and then
 * advances to let its effect play out. Pixel checks read the last screenshot, so the capture has
 * to come after the state they judge.
 */
#include "table/scene/TableScene.h"

#include "table/panels/EndGamePanel.h"

#include "tests/realtime/game/DornvaleGameTestSupport.h"
#include "tests/table/TableArena.h"
#include "tests/support/Pump.h"
#include "world/server/FakeGameServer.h"
#include "tests/support/ui/UiDriver.h"

#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "core/sound/SoundManager.h"
#include "core/timer/TimerManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Loop.h"
#include "platform/engine/Time.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/text/RichTextLabel.h"
#include "platform/tween/Tweens.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/chat/ChatManager.h"
#include "realtime/game/dornvale/DornvaleGameManager.h"
#include "realtime/table/DornvaleTableManager.h"
#include "screens/lobby/popup/LobbyPopupPrefabs.h"
#include "ui/popup/Overlay.h"
#include "ui/core/PrefabKit.h"
#include "ui/text/AnimatedTexts.h"
#include "ui/popup/PopupManager.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace World::Dornvale;
using namespace Com::Ombrix::View;
using Com::Ombrix::Smartfox::Game::DealCardEventArgs;
using Com::Ombrix::Smartfox::Game::Dornvale::DornvaleGameManager;
using Com::Ombrix::Smartfox::Game::Dornvale::DornvalePlayerActiveEventArgs;
using InGame::CardBase::CardItem;
using InGame::CardBase::CardManager;
using World::FakeGameServer;
using Testing::UiDriver;

// Null once the test has let the facade go, while the scene is torn down.
std::shared_ptr<DornvaleGameManager> Game() {
    // The manager is looked up afresh on each call and not cached, so a caller sees the null as
    // soon as the fixture has cleared the global.
    const auto& sfManager = Com::Ombrix::Core::GlobalManager::sfManager();
    return sfManager ? sfManager->GetModule<DornvaleGameManager>() : nullptr;
}

// What the game's own table adds to the framework, as little of it as these tests need: seat i
// shows the module's seat i, the active seat runs its clock for the turn's time, the hand is laid
// out in a row at the bottom (at once during a rejoin) and a chosen card is played.
class PlayTable : public BaseInGame {
protected:
    void OnInitPlayer() override {
        const auto game = Game();
        // Stops at the shorter of the two lists, so spare seats or spare players are left alone.
        // The data has to be set before UpdatePlayerInfo draws from it.
        for (std::size_t i = 0; i < Players.size() && i < game->Players.size(); ++i) {
            Players[i]->SetPlayerData(game->Players[i]);
            Players[i]->UpdatePlayerInfo();
        }
    }
    void OnAddEvent() override {
        BaseInGame::OnAddEvent();
        // Pairs with the Remove in OnRemoveEvent, which has to name the same object and method to
        // take this handler off again.
        Game()->DornvalePlayerActiveHandler.Add(this, &PlayTable::OnPlayerActive);
    }
    void OnRemoveEvent() override {
        BaseInGame::OnRemoveEvent();
        // The module can already be gone here, because the fixture's destructor clears the global
        // manager before the scene is destroyed; there is then no handler left to remove.
        if (const auto game = Game()) game->DornvalePlayerActiveHandler.Remove(this, &PlayTable::OnPlayerActive);
    }

private:
    void OnPlayerActive(const void*, const DornvalePlayerActiveEventArgs& e) {
        const auto game = Game();
        BasePlayer* active = nullptr;
        // Seats are matched by player id, not by index. Each seat that does not match, including
        // one without player data, has its clock stopped, so at most one ring runs after a turn
        // change.
        for (const auto& seat : Players) {
            if (seat->PlayerInfoData() && seat->PlayerInfoData()->PlayerId == e.Message.PlayerId) active = seat.Get();
            else seat->SetCountTime(0, 0, true);
        }
        // Turn times are sent in milliseconds and the clock takes seconds, hence the division. If
        // no seat matched the id, no clock is started.
        if (active) active->SetCountTime(game->WaitingTime / 1000, 0, false);
    }
};

// The hand of the player. Start makes a fixed set of card objects once, and each deal reuses them:
// slots within the hand get a name and a place, the rest are blanked and hidden.
class PlayCards : public CardManager {
protected:
    void Start() override {
        CardManager::Start();
        // The cards are made before the deal handler is added, so OnDeal finds allCards filled.
        InitCard(TableScene::CARD_COUNT);
        Game()->DealCardHandler.Add(this, &PlayCards::OnDeal);
    }
    void OnDestroy() override {
        CardManager::OnDestroy();
        if (const auto game = Game()) game->DealCardHandler.Remove(this, &PlayCards::OnDeal);
    }
    // Sends the chosen card to the game module; the card is not moved or taken out of the hand
    // here.
    void OnSelectCardHandler(CardItem* card) override { Game()->PlayCard(card->CardName(), false); }

private:
    void OnDeal(const void*, const DealCardEventArgs& e) {
        // A rejoin uses zero time, which makes the Move below immediate; a live deal flies each
        // card for 0.3 s.
        const float time = Game()->Reconnect ? 0 : 0.3f;
        for (std::size_t i = 0; i < allCards.size(); ++i) {
            CardItem* card = allCards[i].Get();
            const bool inHand = i < e.Message.Cards.size();
            card->Reset();
            // The empty name marks an unused slot. Hand() in the fixture relies on it to tell
            // dealt cards from spare ones, so it must be cleared even though the object is hidden
            // as well.
            card->SetCardName(inHand ? e.Message.Cards[i] : "");
            card->GetGameObject()->SetActive(inHand);
            if (!inHand) continue;
            // Slots are 100 apart from -150, so four cards stand at -150, -50, 50 and 150. The
            // third card's 50 is checked in the rejoin test.
            const float x = -150 + 100 * static_cast<float>(i);
            // The last argument staggers the start by 0.05 s a card: the fourth leaves at 0.15 s
            // and lands at 0.45 s. The factor (time > 0) is 0 during a rejoin, which removes the
            // stagger too.
            card->Move(Container.Get(), {x, -80}, {1, 1, 1}, 0, time, 0.05f * static_cast<float>(i) * (time > 0));
            // Depth rises with the slot, so the order in depth follows the order of the deal.
            SetDepthCard(card, DEPT_CARD_IN_HAND + static_cast<int>(i));
        }
    }
};

// Builds the message that announces another player. The id is narrowed to a byte, so it has to lie
// between 0 and 255.
ParamObjectPtr Seat(int id, const std::string& name, int accountId) {
    auto seat = ParamObject::NewInstance();
    seat->PutByte("p", static_cast<std::uint8_t>(id));
    seat->PutUtfString("n", name);
    seat->PutInt("i", accountId);
    return seat;
}

// Builds the reply that lets the client into the table. SitDown sends it before the messages that
// announce the players.
ParamObjectPtr Join() {
    auto join = ParamObject::NewInstance();
    join->PutBool("pb", true);
    join->PutBool("aj", false);
    join->PutBool("at", false);
    join->PutInt("si", 0);
    join->PutInt("bi", 1);
    return join;
}

// Builds a chat message as the server passes it on, with the sender's player id narrowed to a
// byte.
ParamObjectPtr ChatLine(int from, const std::string& text) {
    auto line = ParamObject::NewInstance();
    line->PutByte("fr", static_cast<std::uint8_t>(from));
    line->PutUtfString("m", text);
    return line;
}

// Connection settings that point the client at the fake server on this machine. The port is passed
// in because it is known only once that server exists.
class Config final : public Com::Ombrix::Config::ISFSConfig {
public:
    explicit Config(int port) : _port(port) {}
    int Port() const override { return _port; }
    std::string Host() const override { return "127.0.0.1"; }
    std::string Zone() const override { return "Dornvale"; }
    int ClientVersion() const override { return 11; }

private:
    int _port;
};

// Four players (the player at id 1, three other people) at a table of the fake game server,
// played through the table scene as the framework builds it, with the game time stepped in frames
// of 1/50 s.
class TablePlayTest : public testing::Test {
protected:
    static constexpr double Frame = 0.02;

    TablePlayTest() {
        // PopupCanvas sizes its canvas to the same 800 by 600, so the two have to change together.
        Engine::Screen::SetResolution(800, 600, false);
        Engine::GameObject::Create("TimerManager")->AddComponent<Com::Ombrix::Helper::TimerManager>();
        Engine::GameObject* systems = Engine::GameObject::Create("Systems");
        // The object stays inactive while the sound manager is added and given its Timer clip, so
        // the clip is already there when the object is switched on.
        systems->SetActive(false);
        sound = systems->AddComponent<Com::Ombrix::Sound::SoundManager>();
        sound->Timer = std::make_shared<Engine::AudioClip>("Timer", 1.0f);
        systems->SetActive(true);
        Com::Ombrix::Core::GlobalManager::SetLanguageManager(
            std::make_shared<Com::Ombrix::Language::LanguageManager>("en_US"));
        // The face names cover the cards that these tests deal to the player; a test that deals
        // another card needs its name added here.
        auto cards = std::make_shared<Engine::Gui::SpriteCatalog>(TableScene::CARD_SPRITES);
        for (const char* name : {"CardHide", "CardHide_Special", "3H", "7D", "QS", "2C", "9H", "JD"})
            cards->Add(name, {100, 140});
        Engine::Gui::SpriteCatalog::Register(cards);

        // The modules are registered before the manager becomes global, so Game() finds the game
        // module from the first call on.
        sfManager->InitializeModule({game, table, chat});
        Com::Ombrix::Core::GlobalManager::SetSfManager(sfManager);
        (void)sfManager->LoggedHandler.Add([this](const void*, const Base::EventArgs&) { ++logins; });
    }
    ~TablePlayTest() override {
        // Clearing the globals comes first, while the members still exist. Scene objects destroyed
        // later get null from Game() and skip their clean-up on the module.
        Com::Ombrix::Core::GlobalManager::SetSfManager(nullptr);
        Com::Ombrix::Core::GlobalManager::SetLanguageManager(nullptr);
    }

    // Pumps the connection, waiting on the loopback socket for a bounded time.
    bool Pump(const std::function<bool()>& done) {
        // One update before the wait means that pending events are handled even if the condition
        // already holds.
        sfManager->UpdateSmartfox();
        return Testing::PumpUntil(done, [this] { sfManager->UpdateSmartfox(); });
    }
    // Steps game time frame by frame, pumping what has arrived, for that long.
    void Advance(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so 0.6 s gives 30 steps even if the division
        // lands just under 30. The connection is updated before each step, so a message that has
        // arrived acts in that same frame. A negative time steps nothing.
        for (int frame = 0; frame < static_cast<int>(seconds / Frame + 0.5); ++frame) {
            sfManager->UpdateSmartfox();
            loop.Step(Frame);
        }
    }
    // True if the server has a message with this command whose parameters pass the test. A message
    // without parameters does not count; SentRejoin looks at the command alone.
    bool Sent(const std::string& cmd, const std::function<bool(const ParamObject&)>& match) const {
        for (const auto& e : gameServer.Extensions())
            if (e.cmd == cmd && e.params && match(*e.params)) return true;
        return false;
    }

    // Signs in, joins the table with the player at id 1 (announced, as the server does, by its id
    // alone) and Bea, Cid and Dee at 2, 3 and 0, and
    // opens the table scene.
    void SitDown() {
        // The order matters: sign in, join, announce the players, and build the scene last, so
        // that PlayTable finds its players when it fills the seats.
        sfManager->Initialize();
        ASSERT_TRUE(Pump([&] { return logins == 1; }));
        gameServer.SendExtensionResponse("t.5", Join());
        auto self = ParamObject::NewInstance();
        self->PutByte("p", 1);
        gameServer.SendExtensionResponse("t.43", self);
        gameServer.SendExtensionResponse("t.43", Seat(2, "Bea", 42));
        gameServer.SendExtensionResponse("t.43", Seat(3, "Cid", 43));
        gameServer.SendExtensionResponse("t.43", Seat(0, "Dee", 44));
        // Dee is announced last, so her data being there means that the earlier announcements have
        // been handled too.
        ASSERT_TRUE(Pump([&] { return game->Players.size() == 4 && game->SearchByPlayerId(0) &&
                                      game->SearchByPlayerId(0)->HasData; }));
        controller = TableScene::Build<PlayTable, BasePlayer, PlayCards>();
        Advance(0.6);  // the scene starts; its buttons take clicks from half a second on
        ASSERT_TRUE(controller->Ready);
    }

    // The popup canvas over the table with the game's own message popup.
    void PopupCanvas() {
        Engine::GameObject* canvas = Engine::GameObject::Create<Engine::Gui::RectTransform>("PopupCanvas");
        static_cast<Engine::Gui::RectTransform*>(canvas->GetTransform())->SetSizeDelta({800, 600});
        canvas->AddComponent<Engine::Gui::Canvas>()->SetSortingOrder(10);
        auto* manager = canvas->AddComponent<PopupManager>();
        manager->EventSystem = Engine::Gui::EventSystem::Current();
        // The table is the root, while the message popup is built under this canvas, which is also
        // the transform named for preserved popups.
        manager->_rootTrans = controller->GetTransform();
        manager->_preservePopupTrans = canvas->GetTransform();
        // The overlay is made in code with a fully transparent image, so it adds no colour of its
        // own over the table.
        manager->BaseOverLay = Engine::Prefab("Overlay", [](Engine::Transform* parent) {
            Engine::GameObject* overlay = Engine::GameObject::Create<Engine::Gui::RectTransform>("Overlay", parent);
            auto* image = overlay->AddComponent<Engine::Gui::Image>();
            image->SetColor({0, 0, 0, 0});
            overlay->AddComponent<Overlay>()->ImageBackground = image;
            return overlay;
        });
        Popup::Prefabs::BuildMessagePopup(canvas->GetTransform());
        // Gives the new components a few frames to start before a test sends them anything.
        Advance(0.1);
    }
    bool SentRejoin() const {
        for (const auto& e : gameServer.Extensions())
            if (e.cmd == "g.0") return true;
        return false;
    }

    // View 0 is the player's own seat and the others follow by id, wrapping round: ids 1, 2, 3 and
    // 0 sit at views 0, 1, 2 and 3. Bea, with id 2, is therefore view 1.
    BasePlayer* SeatView(int i) const { return controller->Players[static_cast<std::size_t>(i)].Get(); }
    // Collects the cards that have a name, which leaves out the slots blanked by
    // PlayCards::OnDeal. Before a deal the result is empty, so tests wait on its size to know that
    // the cards have come.
    std::vector<CardItem*> Hand() const {
        std::vector<CardItem*> hand;
        for (auto* card : UiDriver::Find("Cards")->GetComponent<PlayCards>()->GetComponentsInChildren<CardItem>())
            if (!card->CardName().empty()) hand.push_back(card);
        return hand;
    }
    // Gives null for a card that is not in the hand, so tests call it after waiting for the deal.
    CardItem* CardNamed(const std::string& name) const {
        for (CardItem* card : Hand())
            if (card->CardName() == name) return card;
        return nullptr;
    }
    // Finds the emoticon bubble only; a text message shows in ChatBubbles/TextDialog. Null means
    // that no such bubble exists, which is how its disappearance is checked.
    Engine::GameObject* Bubble() const { return UiDriver::Find(*controller->GetGameObject(), "ChatBubbles/EmoticonDialog"); }
    bool Ticking() const { return sound->IsAudioSourcePlaying(Com::Ombrix::Sound::SoundName(Com::Ombrix::Sound::SoundID::Timer)); }

    // Members are built from the top down and destroyed from the bottom up. The loop is first, so
    // it exists before the constructor body makes game objects and outlives the modules and the
    // server.
    Engine::SteppedLoop loop{Frame};
    FakeGameServer gameServer;
    std::shared_ptr<DornvaleGameManager> game = std::make_shared<DornvaleGameManager>();
    std::shared_ptr<Com::Ombrix::Dornvale::DornvaleTableManager> table =
        std::make_shared<Com::Ombrix::Dornvale::DornvaleTableManager>();
    std::shared_ptr<Com::Ombrix::Smartfox::Chat::ChatManager> chat =
        std::make_shared<Com::Ombrix::Smartfox::Chat::ChatManager>();
    // Has to stay below gameServer, whose port it reads while being built. The lambda supplies the
    // login token.
    std::shared_ptr<Com::Ombrix::Smartfox::SmartfoxManager> sfManager = std::make_shared<Com::Ombrix::Smartfox::SmartfoxManager>(
        Config(gameServer.Port()), [] { return std::string("token"); });
    Com::Ombrix::Sound::SoundManager* sound = nullptr;
    PlayTable* controller = nullptr;
    UiDriver ui{loop};
    // Raised by the LoggedHandler callback; SitDown waits for it to reach 1 before sending
    // anything about the table.
    int logins = 0;
};

// One long run through a live hand: seat names, a timed turn, a card played by dragging, an
// emoticon and another player's menu. The parts build on each other, so their order and the time
// each one uses matter.
TEST_F(TablePlayTest, FourPlayersPlayAHandThroughTheTable) {
    SitDown();
    EXPECT_EQ(SeatView(1)->Name->Text(), "Bea");
    EXPECT_EQ(SeatView(2)->Name->Text(), "Cid");
    EXPECT_EQ(SeatView(3)->Name->Text(), "Dee");

    // The hand is dealt and Bea's turn comes first, for 15 s.
    gameServer.SendExtensionResponse("g.5", Batch({{6, GameStart(10), 0},
                                                   {7, RoundStart(1), 0},
                                                   {100, Deal({"3H", "7D", "QS", "2C"}, 2), 500},
                                                   {103, Turn(2, {0, 1}), 15000}}));
    ASSERT_TRUE(Pump([&] { return Hand().size() == 4; }));
    // The deal holds the batch for 500 ms, so Bea's turn begins half way through this second. Her
    // 14 s ring has then run 0.5 s, and the 13.5 s left still read as 14.
    Advance(1);
    ASSERT_EQ(SeatView(1)->PlayerClock->Label->Text(), "14") << "Bea's ring runs 14 s";
    // Marks the start of the turn in game time. The next step is 9.7 - 0.5 = 9.2 s, which stops
    // 0.3 s short of the tick.
    const double turnStart = Engine::Time::Seconds() - 0.5;
    Advance(9.7 - (Engine::Time::Seconds() - turnStart));
    EXPECT_FALSE(Ticking()) << "before 10 s";
    // The checks bracket both edges of the sound: 10.3 s here, 13.8 s after the next step and 14.3
    // s after the last, just past the end of the ring.
    Advance(0.6);
    EXPECT_TRUE(Ticking()) << "from 10 s";
    Advance(3.5);
    EXPECT_TRUE(Ticking());
    Advance(0.5);
    EXPECT_FALSE(Ticking()) << "until the ring has run out at 14 s";
    EXPECT_EQ(SeatView(1)->PlayerClock->Circle->FillAmount(), 0);

    // Bea passes; the player leads: a press on 7D slid to 3H and released there plays 3H.
    gameServer.SendExtensionResponse("g.5", Batch({{104, Act(2, DornvalePlayCardAction::Pass), 0},
                                                   {103, Turn(1, {1}), 15000}}));
    // Waits for both conditions, since the drag below can play a card only in the player's own
    // turn.
    ASSERT_TRUE(Pump([&] { return game->IsSelfActive() && game->CanPlay(); }));
    Advance(0.4);
    // The points are read from the cards where they now stand, so the drag follows the layout in
    // OnDeal without fixed coordinates. The cards landed long before, so the centres no longer
    // move.
    ui.DragAlong({UiDriver::ScreenCenterOf(*CardNamed("7D")->GetGameObject()),
                  UiDriver::ScreenCenterOf(*CardNamed("3H")->GetGameObject())});
    ASSERT_TRUE(Pump([&] {
        // The whole list is compared, so the play has to hold 3H alone; 7D, where the press began,
        // must not be in it.
        return Sent("g.1", [](const ParamObject& p) { return p.GetUtfStringArray("c") == Cards{"3H"}; });
    }));

    // The chat: an emoticon picked in the panel reaches the table, and its bubble shows beside the
    // player's seat for 3 s.
    ASSERT_TRUE(ui.Tap(*UiDriver::Find(*controller->GetGameObject(), "TopRight/ChatButton")));
    Advance(0.4);
    Engine::GameObject* chatPanel = UiDriver::Find(*controller->GetGameObject(), "InGameChat/ChatRoot");
    ASSERT_TRUE(ui.Tap(*UiDriver::Find(*chatPanel, "Tabs/EmoticonTab")));
    Advance(0.1);
    ASSERT_TRUE(ui.Tap(*UiDriver::Find(*chatPanel, "Emoticons/List/Content/Row0/Emoticon2")));
    // The buttons count from 0 and the codes from 1, so Emoticon2 sends "(emo3)".
    ASSERT_TRUE(Pump([&] { return Sent("c.1", [](const ParamObject& p) { return p.GetUtfString("m") == "(emo3)"; }); }));
    // The test plays the server's part and sends the line back as coming from id 1, the player;
    // the bubble is awaited only after that.
    gameServer.SendExtensionResponse("c.1", ChatLine(1, "(emo3)"));
    ASSERT_TRUE(Pump([&] { return Bubble() != nullptr; }));
    Engine::GameObject* bubble = Bubble();
    EXPECT_EQ(bubble->GetTransform()->Position(), SeatView(0)->ShowChatPlace->Position());
    // Checks either side of the bubble's 3 s: still at full size at 2.9 s, gone at 3.3 s. The
    // second check looks the bubble up again, because the saved pointer may no longer point to a
    // live object.
    Advance(2.9);
    EXPECT_TRUE(UiDriver::IsShown(*bubble));
    EXPECT_EQ(Engine::Vector2(bubble->GetTransform()->LocalScale()), (Engine::Vector2{1, 1})) << "full size";
    Advance(0.4);
    EXPECT_EQ(Bubble(), nullptr) << "gone after 3.2 s";

    // Bea's card, opened from her seat.
    Advance(0.6);
    // The avatar is the part of the seat that takes the click. The menu is fetched only after the
    // tap and a short wait, and has to carry the name from the seat that was tapped.
    ASSERT_TRUE(ui.Tap(*SeatView(1)->Avatar->GetGameObject()));
    Advance(0.4);
    auto* menu = PlayerMenu::Instance();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(UiDriver::IsShown(*menu->_background->GetGameObject()));
    EXPECT_EQ(menu->_playerNameTxt->Text(), "Bea");
}

// A rejoin replays the hand so far in one message. The table has to reach its final state without
// flights or waits, with the current turn running.
TEST_F(TablePlayTest, ARejoinInTheMiddleOfAHandRebuildsTheTableAtOnce) {
    SitDown();
    auto rejoin = ParamObject::NewInstance();
    rejoin->PutIntArray("gp", {0, 10, 20, 30});
    // Played live, the delays before the turn would add up to 800 + 900 + 500 = 2200 ms. The
    // checks below run after a single frame, so they hold only if the replay skips them.
    rejoin->PutParamObjectArray("b", {Batch({{6, GameStart(10), 0},
                                             {7, RoundStart(2), 800},
                                             {100, Deal({"9H", "JD", "2C"}, 3), 900},
                                             {104, Act(3, DornvalePlayCardAction::Play, {"5H"}), 500},
                                             {103, Turn(1, {0, 1}), 12000}})});
    gameServer.SendExtensionResponse("g.0", rejoin);
    ASSERT_TRUE(Pump([&] { return Hand().size() == 3; }));
    loop.RunFrames(1);
    std::vector<std::string> names;
    for (CardItem* card : Hand()) {
        names.push_back(card->CardName());
        // No tween may be left on a card: a rejoin passes zero time and zero delay to Move.
        EXPECT_FALSE(card->HasTween()) << card->CardName() << " still moves";
        EXPECT_EQ(card->TweenCount(), 0);
    }
    // Compared without order, since Hand() returns the cards as the scene holds them.
    EXPECT_THAT(names, testing::UnorderedElementsAre("9H", "JD", "2C"));
    // 2C is the third card dealt, so it belongs at -150 + 2 * 100 = 50.
    EXPECT_EQ(CardNamed("2C")->GetTransform()->LocalPosition(), (Engine::Vector3{50, -80, 0})) << "laid out at once";
    for (int i = 0; i < 4; ++i) EXPECT_NE(SeatView(i)->Name->Text(), "");
    // The 12 s turn shows 11, one second less than the turn, just as Bea's 15 s turn shows 14.
    EXPECT_EQ(SeatView(0)->PlayerClock->Label->Text(), "11") << "the player's turn is running";
    // The flag has to be down again after the replay, or PlayCards would lay out the next live
    // deal without its flight.
    EXPECT_FALSE(game->Reconnect);
}

// Follows the notice from its arrival through the button to the server's answer, and checks that
// it closes and stays closed while the hand is replayed.
TEST_F(TablePlayTest, TheInactivePlayerNoticeRejoinsTheGame) {
    SitDown();
    PopupCanvas();
    // The notice carries no parameters, so the client has to act on the command alone.
    gameServer.SendExtensionResponse("g.24", nullptr);
    ASSERT_TRUE(Pump([&] { return PopupManager::Instance()->IsActive(PopupName::Message); }));
    // Gives the popup time to open before the tap. The check after it shows that the notice by
    // itself does not ask to rejoin; the request has to come from the button.
    Advance(0.6);
    EXPECT_FALSE(SentRejoin());
    ASSERT_TRUE(ui.Tap("PopupCanvas/MessagePopup/Content/OkButton"));
    ASSERT_TRUE(Pump([&] { return SentRejoin(); })) << "its button asks to rejoin";
    Advance(0.6);
    EXPECT_FALSE(PopupManager::Instance()->IsActive(PopupName::Message));

    // The server answers with the hand in play, and the table is rebuilt from it.
    auto rejoin = ParamObject::NewInstance();
    // The same kind of replay as in the rejoin test, this time as the answer to a request. Its
    // turn is again 12 s, so the clock reads 11.
    rejoin->PutIntArray("gp", {0, 10, 20, 30});
    rejoin->PutParamObjectArray("b", {Batch({{6, GameStart(10), 0},
                                             {7, RoundStart(2), 800},
                                             {100, Deal({"9H", "JD", "2C"}, 3), 900},
                                             {103, Turn(1, {0, 1}), 12000}})});
    gameServer.SendExtensionResponse("g.0", rejoin);
    ASSERT_TRUE(Pump([&] { return Hand().size() == 3; }));
    loop.RunFrames(1);
    EXPECT_EQ(SeatView(0)->PlayerClock->Label->Text(), "11");
    EXPECT_FALSE(PopupManager::Instance()->IsActive(PopupName::Message)) << "no notice during the replay";
}

// Channels in whole bytes, so the pixel rules below read as a person would judge the colours.
struct Rgb {
    int r, g, b;
};
// Takes channels from 0 to 1; adding 0.5 rounds to the nearest byte, so 0.5 becomes 128 and not
// 127.
Rgb Bytes(Engine::Color c) { return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)}; }
// The three rules leave wide gaps between them, so blended pixels at the edge of a glyph count for
// none: a mid grey of 120 is neither red, dark nor bright.
bool Red(Rgb c) { return c.r > 150 && c.g < 90 && c.b < 90; }
bool Dark(Rgb c) { return c.r < 70 && c.g < 70 && c.b < 70; }
bool Bright(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }

// Judges one screenshot by counting pixels of a kind inside each object's box. Lower limits show
// that something is drawn, and upper limits show that it is a shape and not a filled block.
TEST_F(TablePlayTest, TheTableIsDrawnWithItsSeatsHandAndABubble) {
    SitDown();
    gameServer.SendExtensionResponse("g.5", Batch({{6, GameStart(10), 0},
                                                   {7, RoundStart(1), 0},
                                                   {100, Deal({"3H", "7D", "QS", "2C"}, 2), 500}}));
    ASSERT_TRUE(Pump([&] { return Hand().size() == 4; }));
    Advance(1.5);  // the cards have flown into the hand
    gameServer.SendExtensionResponse("c.1", ChatLine(2, "Hi all"));
    Engine::GameObject* bubble = nullptr;
    ASSERT_TRUE(Pump([&] { return (bubble = UiDriver::Find(*controller->GetGameObject(), "ChatBubbles/TextDialog")); }));
    Advance(0.5);  // faded in
    ASSERT_FALSE(ui.Screenshot("table-four-seats").empty());

    // Counts the pixels of the last capture inside the object's screen box that pass `keep`.
    auto count = [this](const Engine::GameObject& object, bool (*keep)(Rgb)) {
        // The box is shrunk by a pixel or so on each side, which keeps neighbouring pixels out of
        // the count: a box from 10 to 20 is read from 11 to 18. Each passing pixel adds 1, as the
        // bool converts to int.
        const auto box = UiDriver::ScreenRectOf(object);
        int n = 0;
        for (int y = int(box.y) + 1; y < int(box.YMax()) - 1; ++y)
            for (int x = int(box.x) + 1; x < int(box.XMax()) - 1; ++x) n += keep(Bytes(ui.PixelAt(x, y)));
        return n;
    };
    for (int i = 0; i < 4; ++i) {
        const Engine::GameObject& name = *SeatView(i)->Name->GetGameObject();
        const int glyphs = count(name, Bright);
        EXPECT_GT(glyphs, 30) << "seat " << i << " shows its player's name";
        // The felt shows between the letters.
        EXPECT_GT(count(name, [](Rgb c) { return !Bright(c); }), glyphs) << "seat " << i << ": as letters, not a block";
        // The others' pictures have not come: a face on a disc, not a white block. (The player's own
        // seat is empty here, under the hand.)
        if (i == 0) continue;
        // A picture may be bright over less than a quarter of its box; a plain white square would
        // fill it.
        const Engine::GameObject& picture = *SeatView(i)->Avatar->GetGameObject();
        const auto box = UiDriver::ScreenRectOf(picture);
        EXPECT_LT(count(picture, Bright), int(box.width * box.height / 4)) << "seat " << i;
    }
    // The free seat's placeholder name keeps to one line in its box, clear of the score under it.
    const Engine::Gui::RichTextLabel& freeName = *SeatView(0)->Name;
    // Two separate checks: the text was laid out on a single line, and its preferred width fits
    // the box.
    EXPECT_EQ(freeName.GetTextInfo().lineInfo.size(), 1u) << freeName.Text();
    EXPECT_LE(freeName.PreferredWidth(), Kit::RectOf(freeName.GetGameObject())->Width());
    // The chat and exit buttons carry their symbols: a white bubble on green, a white door on red.
    const struct {
        const char* path;
        bool (*colour)(Rgb);
    } buttons[] = {{"TopRight/ChatButton", [](Rgb c) { return c.g > 130 && c.r < 90 && c.b < 140; }},
                   {"TopRight/ExitButton", Red}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.path);
        const Engine::GameObject* button = UiDriver::Find(*controller->GetGameObject(), b.path);
        ASSERT_NE(button, nullptr);
        const auto box = UiDriver::ScreenRectOf(*button);
        // The limits scale with the button. One of 40 by 40 has an area of 1600, so it needs more
        // than 400 pixels of its colour and between 80 and 800 bright ones.
        const int area = int(box.width * box.height);
        EXPECT_GT(count(*button, b.colour), area / 4) << "its colour";
        EXPECT_GT(count(*button, Bright), area / 20) << "its white symbol";
        EXPECT_LT(count(*button, Bright), area / 2) << "not a white block";
    }
    // Red cards must have no dark pixel at all, and the black cards below no red one, so a face
    // drawn in the wrong colour fails even if its shape is right.
    for (const char* name : {"3H", "7D"}) {
        EXPECT_GT(count(*CardNamed(name)->GetGameObject(), Red), 100) << name << " reads red";
        EXPECT_EQ(count(*CardNamed(name)->GetGameObject(), Dark), 0) << name;
    }
    for (const char* name : {"QS", "2C"}) {
        EXPECT_GT(count(*CardNamed(name)->GetGameObject(), Dark), 100) << name << " reads black";
        EXPECT_EQ(count(*CardNamed(name)->GetGameObject(), Red), 0) << name;
    }
    // Bea's bubble stands beside her seat, its text readable against it.
    EXPECT_EQ(bubble->GetTransform()->Position(), SeatView(1)->ShowChatPlace->Position());
    const Engine::GameObject& text = *UiDriver::Find(*bubble, "Text");
    const auto box = UiDriver::ScreenRectOf(*bubble);
    // Samples the bubble's own colour 3 pixels in from its corner, away from the text, as the
    // reference for the contrast check.
    const Rgb paper = Bytes(ui.PixelAt(int(box.x) + 3, int(box.y) + 3));
    EXPECT_FALSE(Dark(paper)) << "the bubble is drawn";
    // Static because count takes a plain function pointer, so the lambda passed to it cannot
    // capture; a static local can be used without a capture.
    static Rgb background;
    background = paper;
    // Adds up the differences of the three channels. On white paper a grey of 100 differs by 465
    // and passes, while a light grey of 200 differs by 165 and does not.
    EXPECT_GT(count(text, [](Rgb c) {
                  return std::abs(c.r - background.r) + std::abs(c.g - background.g) + std::abs(c.b - background.b) > 200;
              }),
              30)
        << "the message stands out from its bubble";
}

// Ends a game and compares two captures, one before the panel and one with it, to show that the
// table is dimmed and the panel is written over it.
TEST_F(TablePlayTest, TheEndOfGamePanelIsDrawnOverTheTable) {
    Testing::TableArena arenas;  // the panel comes with the arena module
    // The texts are loaded before the scene is built, and "You win" is later the sign that the
    // panel has been filled.
    Com::Ombrix::Core::GlobalManager::languageManager()->Parse(
        {{"END_GAME_WIN", "You win"}, {"END_GAME_MATCH_RESULT_WIN", "Winner"}, {"END_GAME_MATCH_RESULT_LOSE", "Loser"}});
    SitDown();
    // The true argument takes in inactive objects, as the panel is looked up before the game has
    // ended.
    auto* panel = controller->GetComponentInChildren<InGame::EndGamePanel>(true);
    ASSERT_NE(panel, nullptr);
    gameServer.SendExtensionResponse("g.5", Batch({{6, GameStart(10), 0},
                                                   {7, RoundStart(1), 0},
                                                   {100, Deal({"3H", "7D", "QS", "2C"}, 2), 500}}));
    ASSERT_TRUE(Pump([&] { return Hand().size() == 4; }));
    Advance(1.5);
    // Counts as in the test above, always on the last capture, so litBefore has to be taken before
    // the second screenshot.
    auto count = [this](const Engine::GameObject& object, bool (*keep)(Rgb)) {
        const auto box = UiDriver::ScreenRectOf(object);
        int n = 0;
        for (int y = int(box.y) + 1; y < int(box.YMax()) - 1; ++y)
            for (int x = int(box.x) + 1; x < int(box.XMax()) - 1; ++x) n += keep(Bytes(ui.PixelAt(x, y)));
        return n;
    };
    // Dee's name, at the left edge of the screen, half outside the panel to come.
    const Engine::GameObject& deeName = *SeatView(3)->Name->GetGameObject();
    ASSERT_FALSE(ui.Screenshot("table-before-end").empty());
    const int litBefore = count(deeName, Bright);
    // Shows that the name was lit to begin with; without this, finding no bright pixels later
    // would prove nothing.
    ASSERT_GT(litBefore, 30);

    // Ids 1 and 3, the player and Cid, are the winners, which is why the panel is expected to say
    // "You win" and to list Cid in the second row.
    gameServer.SendExtensionResponse("g.5", Batch({{10, GameEnd({1, 3}, GameData{250, 1200, 1215}), 0}}));
    ASSERT_TRUE(Pump([&] { return panel->GameStatus->Text() == "You win"; }));
    Advance(0.8);  // the still is taken
    ASSERT_FALSE(ui.Screenshot("table-end-of-game").empty());

    const auto& content = *UiDriver::Find(*panel->GetGameObject(), "Content");
    const auto box = UiDriver::ScreenRectOf(content);
    // What shows of Dee's name beside the panel is dimmed.
    const auto name = UiDriver::ScreenRectOf(deeName);
    int lit = 0;
    // Reads the same inset box as count but stops at the panel's left edge, so bright pixels of
    // the panel itself are not taken for the name.
    for (int y = int(name.y) + 1; y < int(name.YMax()) - 1; ++y)
        for (int x = int(name.x) + 1; x < int(box.x) - 1; ++x) lit += Bright(Bytes(ui.PixelAt(x, y)));
    EXPECT_EQ(lit, 0) << "the table is dimmed behind the panel";
    // A point 4 pixels in from the corner of the content box, which has to show the panel's light
    // background.
    EXPECT_TRUE(Bright(Bytes(ui.PixelAt(int(box.x) + 4, int(box.y) + 4)))) << "the panel is drawn";
    EXPECT_GT(count(*panel->GameStatus->GetGameObject(), Dark), 30) << "the result is written";
    // The winners first, the player then Cid, then Dee and Bea; each row's name and result are written.
    EXPECT_EQ(panel->PlayerInfos[1]->_name->Text(), "Cid");
    EXPECT_EQ(panel->PlayerInfos[3]->_name->Text(), "Bea");
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Row 0 is the player, who was announced by id alone without a name, so only the result is
        // checked there.
        if (i > 0) {
            EXPECT_GT(count(*panel->PlayerInfos[i]->_name->GetGameObject(), Dark), 15);
        }
        EXPECT_GT(count(*panel->PlayerInfos[i]->_matchResult->GetGameObject(), Dark), 15);
    }
    EXPECT_GT(count(*panel->EloReward->GetGameObject(), Dark), 30) << "the rating";
    // Passes pixels whose green leads both red and blue by more than 40. Dark or grey text has
    // nearly equal channels and does not pass, so this finds the coloured part alone.
    EXPECT_GT(count(*panel->EloReward->GetGameObject(), [](Rgb c) { return c.g > c.r + 40 && c.g > c.b + 40; }), 15)
        << "and its change, in colour";
}

} // namespace
