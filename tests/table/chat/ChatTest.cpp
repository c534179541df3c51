/*
 * Drives the in-game chat panel, its message bubbles and the table controller in a scene of four
 * seats, with no server behind them. The fixture hooks each module's send function, so what a tap
 * would send lands in a list that the tests read back. Incoming messages take the other way: a
 * test raises the chat module's event and looks for the bubble placed at the sender's seat. Time
 * moves when a test calls Run, so each wait stands for a slide, a scroll or a bubble's life.
 * Preset sentences must be loaded, and the modules' seats filled, before the scene object is
 * switched on.
 */
#include "table/chat/ChatPrefabs.h"
#include "table/chat/InGameChat.h"
#include "table/chat/NotificationChatManager.h"
#include "table/scene/BaseInGame.h"
#include "table/scene/ScenePrefabs.h"

#include "tests/table/TableScene.h"

#include "core/config/IGameConfig.h"
#include "core/di/Container.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/realtime/ParamObject.h"
#include "realtime/table/TableManager.h"
#include "webservice/chat/ChatManager.h"
#include "webservice/chat/ChatRecords.h"
#include "webservice/chat/IChatService.h"
#include "webservice/core/Response.h"
#include "webservice/core/WSManager.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using namespace Com::Ombrix::View;
using InGame::InGameChat;
using Testing::UiDriver;

// One request a module tried to send. The command is the module's prefix, a dot and the command
// number, so "c.1" is command 1 of the module with prefix "c".
struct Request {
    std::string cmd;
    Platform::Realtime::ParamObjectPtr params;
};

// Supplies the settings WSManager is constructed with. The sentences come from the service bound
// in the fixture, which answers in process, so no test here relies on the host being reachable.
class WSConfig final : public Com::Ombrix::Config::IWSConfig {
public:
    int AppId() const override { return 9; }
    std::string Host() const override { return "http://127.0.0.1:1/v1"; }
    std::string AppVersion() const override { return "1.0"; }
};

// Answers ten preset sentences at once, ids 101 to 110.
class Sentences final : public Com::Ombrix::WebService::Chat::IChatService {
public:
    void LoadSentences(Com::Ombrix::WebService::WSManager::Action callback) override {
        nlohmann::json list = nlohmann::json::array();
        for (int i = 1; i <= 10; ++i) list.push_back({{"id", 100 + i}, {"content", "Sentence " + std::to_string(i)}});
        // The response starts as a failed one and is turned into a success by overwriting its code
        // and data; both must be set before the callback reads them.
        Com::Ombrix::WebService::Response response = Com::Ombrix::WebService::Response::Failed({});
        response.Code = Com::Ombrix::WebService::ResponseCode::Ok;
        response.Data = Com::Ombrix::WebService::Chat::SentenceList(list);
        callback(response);
    }
    // The callback is dropped, so a caller waiting for the mute status gets no answer.
    void LoadMuteStatus(Com::Ombrix::WebService::WSManager::Action) override {}
};

// Binds seat view i to the module's seat i, as a game's controller does, and counts the times it
// is asked to confirm a leave.
class TestTable : public BaseInGame {
public:
    int confirms = 0;
    void ShowPopUpComfirm() override { ++confirms; }

protected:
    // The loop runs over the seat views and indexes the module's seats with the same i, so the
    // module needs at least as many seats as the controller has views. The fixture meets this by
    // calling InitPlayer(4) and adding four views before the object becomes active.
    void OnInitPlayer() override {
        const auto game = Module();
        for (std::size_t i = 0; i < Players.size(); ++i) Players[i]->SetPlayerData(game->Players[i]);
    }
    static std::shared_ptr<Com::Ombrix::Smartfox::Game::Common::BaseGameManager> Module() {
        return Com::Ombrix::Core::GlobalManager::sfManager()
            ->GetModule<Com::Ombrix::Smartfox::Game::Common::BaseGameManager>();
    }
};

// A table scene of four seats (player ids 10 to 13) with the chat panel and the bubbles, the
// modules' requests recorded, and the web service's preset sentences.
class ChatTest : public Testing::TableScene {
protected:
    // The order matters. The sentences are injected and loaded before the panel is built, the send
    // hooks are in place before anything can be tapped, and the module's seats exist before the
    // controller binds them.
    ChatTest() {
        auto container = std::make_shared<Com::Ombrix::Core::Container>();
        container->Bind<Com::Ombrix::WebService::Chat::IChatService>().AsInstance(std::make_shared<Sentences>());
        container->Inject(sentences);
        wsManager->InitializeModule({sentences});
        sentences->InitializeSentence();
        Com::Ombrix::Core::GlobalManager::SetWsManager(wsManager);
        // All three modules write to the one list, so a test sees their requests in the order they
        // were made. Returning true tells the module that the request went out. The hook captures
        // this fixture, which therefore has to outlive any sending.
        for (Com::Ombrix::Smartfox::SfsRequestableModule* module :
             std::initializer_list<Com::Ombrix::Smartfox::SfsRequestableModule*>{game.get(), table.get(), chat.get()})
            module->SetSendRequest([this](const std::string& prefix, int command, Platform::Realtime::ParamObjectPtr p) {
                sent.push_back({prefix + "." + std::to_string(command), std::move(p)});
                return true;
            });
        game->InitPlayer(4);
        for (int i = 0; i < 4; ++i) {
            // Player ids are the seat index plus 10, so a message from player 12 belongs to seat
            // 2. Using ids that differ from the indexes shows up code that confuses the two.
            game->Players[i]->PlayerId = 10 + i;
            game->Players[i]->HasData = true;
        }
        Engine::GameObject* object = Box("InGame", CanvasRect(), {0, 0}, {800, 600});
        // The object stays inactive while the seats, bubbles and panel are put together, and is
        // switched on when everything they refer to is in place.
        object->SetActive(false);
        controller = object->AddComponent<TestTable>();
        for (int i = 0; i < 4; ++i) controller->Players.emplace_back(Prefab::BuildSeat(object->GetTransform()));
        bubbles = Prefab::BuildChatBubbles(object->GetTransform(), controller->Players);
        // Fourteen codes in rows of four give four rows, the last one half filled. The cell at row
        // r and column c, both counted from 0, holds emoticon 4r + c + 1.
        std::vector<std::string> codes;
        for (int i = 1; i <= 14; ++i) codes.push_back("(emo" + std::to_string(i) + ")");
        panel = Prefab::BuildInGameChat(object->GetTransform(), codes, {});
        object->SetActive(true);
        Run(0.6);
    }

    std::vector<std::string> Commands() const {
        std::vector<std::string> commands;
        for (const auto& r : sent) commands.push_back(r.cmd);
        return commands;
    }
    // Looks at the direct children of the bubble manager and keeps their order, so with messages
    // said one after another the first bubble found is the oldest.
    std::vector<Engine::GameObject*> Bubbles(const std::string& name) const {
        std::vector<Engine::GameObject*> found;
        for (Engine::Transform* child : bubbles->GetTransform()->Children())
            if (child->GetGameObject()->Name() == name) found.push_back(child->GetGameObject());
        return found;
    }
    // Raises the module's event as if a message had arrived, leaving out the network. A sentence
    // id of -1 stands for plain text.
    void Say(int playerId, const std::string& text, int sentenceId = -1) {
        chat->NotificationInGameMessageHandler.Raise(
            chat.get(), Com::Ombrix::Smartfox::Chat::InGameMessageEventArgs(playerId, sentenceId, text));
    }

    // The player's gestures on the panel.
    Engine::GameObject* Find(const std::string& path) const { return UiDriver::Find(*panel->GetGameObject(), path); }
    // The swipe area watches the touches that begin over it, whatever lies on top.
    bool SwipeUp() {
        // The result is read right after the drag, with no time run, so it tells whether the panel
        // counts as open and not whether its slide has ended.
        ui.Drag(*Find("SwipeArea"), {0, 300});
        return panel->Showed();
    }
    // Opens the panel, turns to the emoticon page and taps the cell; rows below the list's window
    // are scrolled into it first.
    bool PickEmoticon(int row, int column) {
        // Gives false as soon as one gesture fails, so a test can assert on the whole sequence.
        // The panel must be closed when this is called, and after an earlier pick its closing
        // slide needs time to run first.
        if (!SwipeUp()) return false;
        Run(0.4);
        if (!ui.Tap(*Find("ChatRoot/Tabs/EmoticonTab"))) return false;
        Run(0.1);
        // Rows 0 to 2 can be tapped where they are. Row 3 lies below the window, and the second of
        // running time lets the list come to rest before the cell is tapped.
        if (row >= 3) {
            ui.Drag(*Find("ChatRoot/Emoticons/List"), {0, 200});
            Run(1);
        }
        Engine::GameObject* cell = Find("ChatRoot/Emoticons/List/Content/Row" + std::to_string(row) + "/Emoticon" +
                                        std::to_string(column));
        return cell && ui.Tap(*cell);
    }
    // Reads the "m" parameter of every recorded request whatever its command, so it suits tests in
    // which only text messages are sent.
    std::vector<std::string> SentTexts() const {
        std::vector<std::string> texts;
        for (const auto& r : sent) texts.push_back(r.params->GetUtfString("m"));
        return texts;
    }

    // Takes back the global pointer set in the constructor, so that the next test does not find
    // this test's web service.
    ~ChatTest() override { Com::Ombrix::Core::GlobalManager::SetWsManager(nullptr); }

    std::shared_ptr<Com::Ombrix::WebService::Chat::ChatManager> sentences =
        std::make_shared<Com::Ombrix::WebService::Chat::ChatManager>();
    std::shared_ptr<Com::Ombrix::WebService::WSManager> wsManager =
        std::make_shared<Com::Ombrix::WebService::WSManager>(std::make_shared<WSConfig>());
    // These three point at components that live in the scene; the constructor fills them in, and
    // the fixture does not delete them.
    TestTable* controller = nullptr;
    InGame::NotificationChatManager* bubbles = nullptr;
    InGameChat* panel = nullptr;
    std::vector<Request> sent;
};

TEST_F(ChatTest, AnEmoticonPickedOnItsPageSendsOneMessageAndClosesThePanel) {
    EXPECT_FALSE(panel->Showed());
    EXPECT_FALSE(panel->Root->GetGameObject()->ActiveSelf()) << "closed at start";
    // Row 0, column 2 is emoticon 4 * 0 + 2 + 1 = 3, hence the code expected below.
    ASSERT_TRUE(PickEmoticon(0, 2));
    ASSERT_EQ(Commands(), std::vector<std::string>{"c.1"});
    EXPECT_EQ(sent[0].params->GetUtfString("m"), "(emo3)");
    EXPECT_FALSE(panel->Showed());
    // The panel counts as closed at once, but its root stays active until the closing slide has
    // run.
    Run(0.4);
    EXPECT_FALSE(panel->Root->GetGameObject()->ActiveSelf());
}

TEST_F(ChatTest, TheLastRowIsScrolledIntoViewAndHidesItsEmptyCells) {
    ASSERT_TRUE(SwipeUp());
    Run(0.4);
    ASSERT_TRUE(ui.Tap(*Find("ChatRoot/Tabs/EmoticonTab")));
    Run(0.1);
    const auto& rows = panel->Emotions->Rows();
    ASSERT_EQ(rows.size(), 4u);
    // Row 3 would hold emoticons 13 to 16. Only 13 and 14 exist, so the row is padded with empty
    // codes to keep its four columns.
    EXPECT_THAT(rows[3].Emotions, testing::ElementsAre("(emo13)", "(emo14)", "", ""));
    Engine::GameObject* last = Find("ChatRoot/Emoticons/List/Content/Row3");
    ASSERT_NE(last, nullptr);
    // The row object exists already, but a tap needs the cell to be visible inside the list's
    // window. The empty request list confirms that the failed tap had no side effect.
    EXPECT_FALSE(ui.Tap(*UiDriver::Find(*last, "Emoticon1"))) << "below the list's window";
    EXPECT_TRUE(sent.empty());
    ui.Drag(*Find("ChatRoot/Emoticons/List"), {0, 200});
    Run(1);
    // Column 1 of the last row holds a code and shows its picture, while column 2 is padding and
    // has its picture switched off.
    EXPECT_TRUE(UiDriver::Find(*last, "Emoticon1/Picture")->ActiveSelf());
    EXPECT_FALSE(UiDriver::Find(*last, "Emoticon2/Picture")->ActiveSelf());
    ASSERT_TRUE(ui.Tap(*UiDriver::Find(*last, "Emoticon1")));
    EXPECT_EQ(SentTexts(), std::vector<std::string>{"(emo14)"});
}

TEST_F(ChatTest, AnotherListenerOfTheEmoticonPageKeepsItsPicksWhenTheChatStopsListening) {
    std::vector<std::string> heard;
    // This listener is added beside the chat's own, which the chat adds on opening and removes on
    // closing. The token names this one entry, so removing either must leave the other in place.
    const auto token = panel->Emotions->SelectEmotionHandler.Add(
        [&heard](const void*, const std::string& code) { heard.push_back(code); });
    ASSERT_TRUE(PickEmoticon(0, 0));
    EXPECT_FALSE(panel->Showed());  // closing took the chat's own handler away
    Run(0.4);
    // Row 1, column 1 is emoticon 4 + 1 + 1 = 6. This pick needs the panel to open again, which is
    // why the closing slide is run first.
    ASSERT_TRUE(PickEmoticon(1, 1));
    EXPECT_EQ(heard, (std::vector<std::string>{"(emo1)", "(emo6)"}));

    // With the extra listener gone, a third pick (row 2, column 0, emoticon 9) must still reach
    // the chat, while the list of heard codes stays at two.
    panel->Emotions->SelectEmotionHandler.Remove(token);
    Run(0.4);
    ASSERT_TRUE(PickEmoticon(2, 0));
    EXPECT_EQ(SentTexts(), (std::vector<std::string>{"(emo1)", "(emo6)", "(emo9)"})) << "the chat outlives the other";
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(ChatTest, ASentenceScrolledIntoViewIsSentByItsIdAndClosesThePanel) {
    ASSERT_TRUE(SwipeUp());
    Run(0.4);
    Engine::GameObject* rows = Find("ChatRoot/Sentences/List/Content");
    std::vector<std::string> texts;
    Engine::GameObject* last = nullptr;
    // Children without a PresetSentenceItem are passed over, so only real sentence rows are
    // counted, and the last one found is kept for the tap.
    for (Engine::Transform* row : rows->GetTransform()->Children())
        if (auto* item = row->GetGameObject()->GetComponent<InGame::PresetSentenceItem>()) {
            texts.push_back(item->Content());
            last = row->GetGameObject();
        }
    ASSERT_EQ(texts.size(), 10u) << "one row per sentence, in order";
    EXPECT_EQ(texts.front(), "Sentence 1");
    EXPECT_EQ(texts.back(), "Sentence 10");
    EXPECT_FALSE(ui.Tap(*last)) << "below the list's window";
    ui.Drag(*Find("ChatRoot/Sentences/List"), {0, 300});
    Run(1);
    ASSERT_TRUE(ui.Tap(*last));
    ASSERT_EQ(Commands(), std::vector<std::string>{"c.1"});
    // The tenth sentence has id 100 + 10 = 110. The message carries that id in "si".
    EXPECT_EQ(sent[0].params->GetInt("si"), 110);
    EXPECT_FALSE(panel->Showed());
}

TEST_F(ChatTest, SwipesOpenAndCloseThePanelAndAClosedPanelTakesNoPick) {
    Engine::GameObject* area = Find("SwipeArea");
    ASSERT_TRUE(SwipeUp());
    EXPECT_TRUE(panel->Showed()) << "up opens";
    Run(0.4);
    ui.Drag(*area, {300, 0});
    EXPECT_TRUE(panel->Showed()) << "sideways is ignored";
    // The panel is open here, so the short upward drag could not show much; the short downward one
    // is the real check, since a longer drag in that direction closes the panel.
    ui.Drag(*area, {0, 100});
    ui.Drag(*area, {0, -100});
    EXPECT_TRUE(panel->Showed()) << "too short to be a swipe";
    ui.Drag(*area, {0, -300});
    EXPECT_FALSE(panel->Showed()) << "down closes";
    EXPECT_EQ(panel->Emotions->SelectEmotionHandler.Count(), 0u) << "picks reach the chat only while it is open";
}

TEST_F(ChatTest, AMessageIsShownAsABubbleBesideItsSendersSeat) {
    // Five messages give three bubbles. Player 12's code and player 11's "a demo" become emoticon
    // bubbles, "hello" becomes a text bubble, and the unknown player and the empty text give none.
    Say(12, "(emo5)");
    Say(11, "hello");
    Say(11, "a demo");  // "emo" anywhere makes an emoticon bubble
    Say(99, "(emo1)");  // no seat: nothing
    Say(10, "");
    const auto emoticons = Bubbles("EmoticonDialog");
    const auto texts = Bubbles("TextDialog");
    ASSERT_EQ(emoticons.size(), 2u);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(emoticons[0]->GetTransform()->Position(), controller->Players[2]->ShowChatPlace->Position());
    EXPECT_EQ(emoticons[1]->GetTransform()->Position(), controller->Players[1]->ShowChatPlace->Position());
    EXPECT_EQ(texts[0]->GetTransform()->Position(), controller->Players[1]->ShowChatPlace->Position());

    // The clock counts from the first messages. "again" is said at 0.6 s, so at 3.2 s both text
    // bubbles are still there; at 3.7 s "hello" has passed its 3.5 s, while "again" has lived only
    // 3.1 s.
    Run(0.6);
    auto* group = texts[0]->GetComponent<Engine::Gui::CanvasGroup>();
    EXPECT_EQ(group->Alpha(), 1);
    Say(11, "again");
    Run(2.6);
    EXPECT_EQ(Bubbles("TextDialog").size(), 2u) << "bubbles of one seat overlap";
    Run(0.5);
    EXPECT_EQ(Bubbles("TextDialog").size(), 1u) << "the first went at 3.5 s";
    EXPECT_TRUE(Bubbles("EmoticonDialog").empty()) << "emoticon bubbles go at 3.2 s";
}

TEST_F(ChatTest, TheTableIsReadyOnceItsSeatsAreBoundAndLeavesAtOnceOnlyOutsideAGame) {
    EXPECT_TRUE(controller->Ready);
    EXPECT_EQ(BaseInGame::Instance(), controller);
    EXPECT_EQ(controller->Players[3]->PlayerInfoData(), game->Players[3]);

    // Online, the table's status decides: the player leaves at once unless a game is being played.
    // Offline, the ended flag decides and the status does not matter, as the last two rows show.
    const struct {
        Com::Ombrix::Smartfox::Table::TableStatus status;
        bool offline;
        bool ended;
        bool leaves;
    } cases[] = {
        {Com::Ombrix::Smartfox::Table::TableStatus::NotPlaying, false, false, true},
        {Com::Ombrix::Smartfox::Table::TableStatus::Playing, false, false, false},
        {Com::Ombrix::Smartfox::Table::TableStatus::Playing, true, true, true},
        {Com::Ombrix::Smartfox::Table::TableStatus::NotPlaying, true, false, false},
    };
    for (const auto& c : cases) {
        // Both records are cleared for each case, because the requests and the confirm count would
        // otherwise carry over from the case before.
        sent.clear();
        controller->confirms = 0;
        table->SetStatus(c.status);
        game->IsOffline = c.offline;
        game->GameEnded = c.ended;
        controller->ExitGame();
        EXPECT_EQ(controller->confirms, c.leaves ? 0 : 1);
        // What is sent is compared for online cases only; for offline ones the confirm count is
        // the whole check.
        if (!c.offline) {
            EXPECT_EQ(Commands(), c.leaves ? std::vector<std::string>{"t.7"} : std::vector<std::string>{});
        }
    }
    game->IsOffline = false;
}

TEST_F(ChatTest, AControllerThatBindsNoSeatNeverReportsReady) {
    Engine::GameObject* object = Box("Other", CanvasRect(), {0, 0}, {10, 10});
    // Plain BaseInGame lacks the seat binding that TestTable adds in OnInitPlayer, so it stays
    // unready even after time has run.
    auto* bare = object->AddComponent<BaseInGame>();
    Run(0.1);
    EXPECT_FALSE(bare->Ready);
}

} // namespace
