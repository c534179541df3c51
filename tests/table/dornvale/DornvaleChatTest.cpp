/*
 * Plays the table chat through from tap to bubble, with a game server in the test standing at the
 * other end. The player's own pick is drawn over the seat at once and also sent; messages from
 * others arrive from the server and are drawn over the sender's seat. Sending and receiving need
 * Pump to wait for the messages, while Advance moves the clock for slides and bubbles. Further
 * tests cover when the panel may be opened during a game, the stored history of recent emojis, and
 * the pixels actually drawn. Most tests begin with SitDownAndStart, which also sets up the counter
 * that Push waits on.
 */
#include "tests/table/dornvale/DornvaleTable.h"
#include "tests/support/ui/ShownAsWritten.h"

#include "table/dornvale/DornvaleInGameChat.h"
#include "table/dornvale/DornvaleTablePrefabs.h"
#include "table/dornvale/EmojiIngameManager.h"
#include "table/chat/InGameChat.h"
#include "ui/panel/EnhancedSwipeEvent.h"

#include "core/config/IGameConfig.h"
#include "core/di/Container.h"
#include "core/storage/StorageManager.h"
#include "platform/engine/Animator.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"
#include "webservice/chat/ChatManager.h"
#include "webservice/chat/ChatRecords.h"
#include "webservice/chat/IChatService.h"
#include "webservice/core/Response.h"
#include "webservice/core/WSManager.h"

#include <gmock/gmock.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace World::Dornvale;
using Testing::UiDriver;
using Names = std::vector<std::string>;
using Variant = Com::Ombrix::Dornvale::DORNVALE_GAME_VARIANT;
using Com::Ombrix::Dornvale::View::InGame::Component::Emoji::ChatIngameItem;
using Com::Ombrix::Dornvale::View::InGame::Component::Emoji::EmojiIngameItem;
using Com::Ombrix::Dornvale::View::InGame::IngameChat::ChatButtonIngame;
using Com::Ombrix::Dornvale::View::InGame::IngameChat::DornvaleInGameChat;
using Com::Ombrix::Storage::StorageKey;
using Com::Ombrix::Storage::StorageManager;
using Com::Ombrix::View::DirectionSwipe;
using Com::Ombrix::WebService::Response;
using Com::Ombrix::WebService::ResponseCode;
using Com::Ombrix::WebService::WSManager;
using Com::Ombrix::WebService::Chat::IChatService;
using nlohmann::json;

// Settings needed to construct WSManager. The chat sentences are answered by the service below, so
// the host is not asked for them.
class WSConfig final : public Com::Ombrix::Config::IWSConfig {
public:
    int AppId() const override { return 9; }
    std::string Host() const override { return "http://127.0.0.1:1/v1"; }
    std::string AppVersion() const override { return "1.0"; }
};

// Answers the preset sentences at once.
class FakeChatService final : public IChatService {
public:
    void LoadSentences(WSManager::Action callback) override {
        // Built as a failure and then given the Ok code and its data. Of the two sentences, 7 is
        // shown as text, while 1003 is also the id of an emoji and is shown as that emoji.
        Response response = Response::Failed({});
        response.Code = ResponseCode::Ok;
        response.Data = Com::Ombrix::WebService::Chat::SentenceList(
            json::array({{{"id", 7}, {"content", "Well played"}}, {{"id", 1003}, {"content", "So sad"}}}));
        callback(response);
    }
    // Leaves the callback unanswered, so no mute status arrives in these tests.
    void LoadMuteStatus(WSManager::Action) override {}
};

TEST(DornvaleChatHistoryTest, KeepsEachEmojiOnceMostRecentLastAndNoMoreThanFive) {
    // The history is one string with a space after each name. An emoji already present is taken
    // out first and then added at the end; only when that makes more than five is the oldest
    // dropped. So "a b c d e " plus "a" loses nothing and becomes "b c d e a ", while adding "f"
    // pushes "a" out.
    const struct {
        const char* stored;
        const char* emoji;
        const char* expected;
    } cases[] = {
        {"", "a", "a "},
        {"a b c d e ", "f", "b c d e f "},
        {"b c d e f ", "c", "b d e f c "},
        {"a b ", "a", "b a "},
        {"a b c d e ", "a", "b c d e a "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DornvaleInGameChat::AddToHistory(c.stored, c.emoji), c.expected) << c.stored << "+" << c.emoji;
}

// The table chat and its bubbles: the player is id 1 at seat 0, Bea id 2 at seat 1 (the right-hand
// seat), Cid id 3 at seat 2, Dee id 0 at seat 3.
class DornvaleChatTest : public Testing::DornvaleTable {
protected:
    // The sentences are loaded before any test sits down, so the panel finds them when it is
    // built.
    DornvaleChatTest() {
        auto container = std::make_shared<Com::Ombrix::Core::Container>();
        container->Bind<IChatService>().AsInstance(std::make_shared<FakeChatService>());
        container->Inject(sentences);
        wsManager->InitializeModule({sentences});
        sentences->InitializeSentence();
        Com::Ombrix::Core::GlobalManager::SetWsManager(wsManager);
        // Removes the history an earlier test may have stored; the tests below compare the stored
        // string as a whole.
        StorageManager::Remove(StorageKey::ChatHistory);
    }
    // Clears the global web service set above, so that it does not stay behind for later tests.
    ~DornvaleChatTest() override { Com::Ombrix::Core::GlobalManager::SetWsManager(nullptr); }

    DornvaleInGameChat* Chat() const { return DornvaleInGameChat::Instance(); }
    Engine::GameObject* ChatButton() const {
        // Gives null when the controller has no chat button, so the caller can tell a missing
        // button from a hidden one.
        auto* button = controller->GetComponentInChildren<ChatButtonIngame>(true);
        return button ? button->GetGameObject() : nullptr;
    }
    Engine::Transform* ChatPlace(int seat) const { return SeatView(seat)->ShowChatPlace.Get(); }
    // Bubbles are found as direct children of the seat's chat place. Children without a
    // ChatIngameItem are skipped, and an empty result means that nothing is showing at the seat.
    std::vector<ChatIngameItem*> Bubbles(int seat) const {
        std::vector<ChatIngameItem*> bubbles;
        Engine::Transform* place = ChatPlace(seat);
        for (std::size_t i = 0; i < place->ChildCount(); ++i)
            if (auto* bubble = place->GetChild(i)->GetGameObject()->GetComponent<ChatIngameItem>()) bubbles.push_back(bubble);
        return bubbles;
    }
    // Null for a bubble that shows text, which is how the tests tell the two kinds apart.
    static EmojiIngameItem* EmojiOf(ChatIngameItem& bubble) {
        return bubble.GetGameObject()->GetComponentInChildren<EmojiIngameItem>(true);
    }
    // An inactive text object counts as no text, whatever string it still holds.
    static std::string TextOf(ChatIngameItem& bubble) {
        return bubble._text->GetGameObject()->ActiveSelf() ? bubble._text->Text() : std::string();
    }
    // The chat messages sent to the table.
    std::vector<std::string> ChatSent() const {
        // Reads what the server received and keeps the chat command "c.1". A message with "m" is
        // listed as "m:smile", one without it as "si:7", so a single comparison checks both the
        // kind and the value.
        std::vector<std::string> sent;
        for (const auto& e : gameServer.Extensions()) {
            if (e.cmd != "c.1" || !e.params) continue;
            sent.push_back(e.params->ContainsKey("m") ? "m:" + e.params->GetUtfString("m")
                                                      : "si:" + std::to_string(e.params->GetInt("si")));
        }
        return sent;
    }
    // Sends a message from the server and waits until it has been handled. It relies on the
    // counter that SitDownAndStart installs; before that, the wait could not succeed.
    void Push(int playerId, const std::string& message, int sentenceId = -1) {
        auto p = ParamObject::NewInstance();
        p->PutUtfString("m", message);
        p->PutByte("fr", static_cast<std::uint8_t>(playerId));
        // A sentence id is added only when there is one, as -1 means that the message carries
        // none.
        if (sentenceId != -1) p->PutInt("si", sentenceId);
        // The count is taken before sending, so the wait ends on a message that arrives after this
        // point and not on an earlier one.
        const std::size_t before = received;
        gameServer.SendExtensionResponse("c.1", p);
        ASSERT_TRUE(Pump([&] { return received > before; }));
    }
    void SitDownAndStart() {
        // Sitting down comes first, and the counting handler is added before the game starts, so
        // no message pushed by a test can be missed. The returned token is dropped, as the handler
        // stays for the rest of the test.
        SitDown(Variant::BASIC);
        (void)chat->NotificationInGameMessageHandler.Add([this](const void*, const auto&) { ++received; });
        Send({{6, GameStart(0), 0}, {7, RoundStart(1), 0}, {100, ::World::Dornvale::Deal(Thirteen(), 1), 4000}});
        Advance(5);
    }
    // One player's share of a deal, thirteen different cards without a joker.
    static Names Thirteen() { return {"2H", "KD", "3C", "7S", "9H", "JD", "QS", "AC", "4D", "5S", "6H", "8C", "1D"}; }
    // Raises the swipe event itself in place of a drag, so these tests cover what the chat does
    // with a direction and not how a gesture is recognised.
    void Swipe(DirectionSwipe direction) {
        Com::Ombrix::View::SwipeEventArgs args;
        args.Direction = direction;
        Chat()->_swipeEvent->OnSwipeHandler.Raise(Chat()->_swipeEvent.Get(), args);
    }

    std::shared_ptr<Com::Ombrix::WebService::Chat::ChatManager> sentences =
        std::make_shared<Com::Ombrix::WebService::Chat::ChatManager>();
    std::shared_ptr<WSManager> wsManager = std::make_shared<WSManager>(std::make_shared<WSConfig>());
    // Number of chat messages the module has announced since SitDownAndStart; Push compares it
    // before and after.
    std::size_t received = 0;
};

TEST_F(DornvaleChatTest, TheChatButtonOpensThePanelAndAnEmojiGoesToTheTableAndOverThePlayersSeat) {
    SitDownAndStart();
    EXPECT_EQ(Com::Ombrix::View::InGame::InGameChat::Instance(), nullptr) << "the framework's panel stays off";
    ASSERT_NE(Chat(), nullptr);
    EXPECT_FALSE(Chat()->Showed()) << "closed at start";
    ASSERT_TRUE(ui.Tap(*ChatButton()));
    Advance(0.1);
    ASSERT_TRUE(Chat()->Showed());
    EXPECT_TRUE(UiDriver::IsShown(*UiDriver::Find(*Chat()->GetGameObject(), "Emoji_smile"))) << "the emoji page first";

    ASSERT_TRUE(ui.Tap(*UiDriver::Find(*Chat()->GetGameObject(), "Emoji_smile")));
    EXPECT_FALSE(Chat()->Showed()) << "a pick closes the panel";
    // The bubble is looked for before any waiting on the server, which proves that it does not
    // depend on the echo.
    const auto own = Bubbles(0);
    ASSERT_EQ(own.size(), 1u) << "shown at once over the player's seat";
    ASSERT_NE(EmojiOf(*own[0]), nullptr);
    EXPECT_EQ(EmojiOf(*own[0])->ID(), Com::Ombrix::Dornvale::View::InGame::Prefab::EMOJI_FIRST_ID);
    EXPECT_TRUE(sound->IsAudioSourcePlaying("smile")) << "the emoji's sound";
    EXPECT_EQ(own[0]->_mainAnimator->GetInteger(ChatIngameItem::LAYER), 0) << "a left-hand seat";
    EXPECT_EQ(StorageManager::Load(StorageKey::ChatHistory, std::string()), "smile ");
    // The message reaches the server a little later than the bubble reaches the screen, so the
    // test pumps until it is there.
    ASSERT_TRUE(Pump([&] { return !ChatSent().empty(); }));
    EXPECT_EQ(ChatSent(), Names{"m:smile"});

    // The server's echo of the player's own message shows nothing more.
    Push(1, "smile");
    EXPECT_EQ(Bubbles(0).size(), 1u);
    // The bubble leaves when its clip ends.
    Advance(3.2);
    EXPECT_TRUE(Bubbles(0).empty());
}

TEST_F(DornvaleChatTest, APresetSentenceIsSentByIdAndShownAsText) {
    SitDownAndStart();
    Chat()->Show();
    Advance(0.1);
    ASSERT_TRUE(ui.Tap(*UiDriver::Find(*Chat()->GetGameObject(), "SentenceTab")));
    Engine::GameObject* row = UiDriver::Find(*Chat()->_presetSentencePanel->GetGameObject(), "Sentence");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(ui.Tap(*row));
    // The sentence travels as its id, with no text in "m", so the receiving side has to look the
    // words up itself.
    ASSERT_TRUE(Pump([&] { return !ChatSent().empty(); }));
    EXPECT_EQ(ChatSent(), Names{"si:7"});
    const auto own = Bubbles(0);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(TextOf(*own[0]), "Well played");
    // A text bubble has no emoji in it, and the history, which records emojis, stays empty.
    EXPECT_EQ(EmojiOf(*own[0]), nullptr);
    EXPECT_EQ(StorageManager::Load(StorageKey::ChatHistory, std::string()), "") << "sentences are not kept";
}

TEST_F(DornvaleChatTest, OthersMessagesShowOverTheSendersSeat) {
    SitDownAndStart();
    const struct {
        const char* name;
        int playerId;
        std::string message;
        int sentenceId;
        int seat;  // -1: none shows at a seat
        std::string text;  // empty: an emoji
        int emojiId;
    } cases[] = {
        {"a text from the right-hand seat", 2, "hello", -1, 1, "hello", 0},
        {"an emoji by name", 3, "laugh", -1, 2, "", 1002},
        {"a sentence by id", 0, "", 7, 3, "Well played", 0},
        {"a sentence standing for an emoji", 2, "", 1003, 1, "", 1003},
        {"an unknown sentence", 3, "", 99, -1, "", 0},
        {"an empty text", 0, "", -1, -1, "", 0},
        {"a text of tags", 2, Testing::TaggedName, -1, 1, Testing::TaggedName, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Push(c.playerId, c.message, c.sentenceId);
        // All four seats are checked for each message, so a bubble at the wrong seat fails as well
        // as a missing one.
        for (int seat = 0; seat < 4; ++seat) {
            const auto bubbles = Bubbles(seat);
            if (seat != c.seat) {
                EXPECT_TRUE(bubbles.empty()) << seat;
                continue;
            }
            ASSERT_EQ(bubbles.size(), 1u);
            if (c.text.empty()) {
                ASSERT_NE(EmojiOf(*bubbles[0]), nullptr);
                EXPECT_EQ(EmojiOf(*bubbles[0])->ID(), c.emojiId);
            } else {
                EXPECT_TRUE(bubbles[0]->_text->GetGameObject()->ActiveSelf());
                EXPECT_TRUE(Testing::ShownAsWritten(*bubbles[0]->_text, c.text));
            }
            // Seat 1 is on the right and uses animator layer value 1; the other seats use 0.
            EXPECT_EQ(bubbles[0]->_mainAnimator->GetInteger(ChatIngameItem::LAYER), seat == 1 ? 1 : 0);
        }
        // Lets the bubble run out, so that the next case starts with empty seats.
        Advance(3.2);
    }
}

TEST_F(DornvaleChatTest, BetweenTwoRoundsOfARunningGameASwipeDoesNotOpenTheChat) {
    SitDownAndStart();
    // During a round the chat is free: a swipe to the right opens it and one to the left closes
    // it.
    Swipe(DirectionSwipe::right);
    EXPECT_TRUE(Chat()->Showed());
    Swipe(DirectionSwipe::left);
    EXPECT_FALSE(Chat()->Showed());

    Chat()->Show();
    Send({{8, RoundEnd({3, 1, 2, 0}, {30, 10, 20, 0}), 5000}});
    EXPECT_FALSE(Chat()->Showed()) << "the round's end closes it";
    // After the round's end the status alone decides. While the table is playing the swipe is
    // refused, and once it is not playing the same swipe opens the panel.
    table->SetStatus(Com::Ombrix::Smartfox::Table::TableStatus::Playing);
    Swipe(DirectionSwipe::right);
    EXPECT_FALSE(Chat()->Showed());
    table->SetStatus(Com::Ombrix::Smartfox::Table::TableStatus::NotPlaying);
    Swipe(DirectionSwipe::right);
    EXPECT_TRUE(Chat()->Showed()) << "a table waiting for players may chat";
    Swipe(DirectionSwipe::left);
    Advance(5);

    // A new round lifts the block although the status is Playing, so it is the pause between
    // rounds that keeps the chat shut, not the status by itself.
    Send({{7, RoundStart(2), 0}, {100, ::World::Dornvale::Deal(Thirteen(), 1), 4000}});
    table->SetStatus(Com::Ombrix::Smartfox::Table::TableStatus::Playing);
    Swipe(DirectionSwipe::right);
    EXPECT_TRUE(Chat()->Showed()) << "open again from the next round";
    Advance(5);
    // The game's end closes the panel that was opened just above and refuses the next swipe. The
    // button shrinks away, so its scale is read after 0.6 s.
    Send({{10, GameEnd({1, 0, 2, 3}, GameData{120, 1000, 1010}), 0}});
    EXPECT_FALSE(Chat()->Showed()) << "the game's end closes it";
    Swipe(DirectionSwipe::right);
    EXPECT_FALSE(Chat()->Showed()) << "and keeps it closed";
    Advance(0.6);
    EXPECT_EQ(ChatButton()->GetTransform()->LocalScale().x, 0) << "the chat button leaves with the game";
}

TEST_F(DornvaleChatTest, TheQuitButtonClosesThePanelAndLeavesAWaitingTable) {
    // No game is started here, so the table is still waiting and quitting goes straight to the
    // leave command "t.7", without a question.
    SitDown(Variant::BASIC);
    Chat()->Show();
    Advance(0.1);
    ASSERT_TRUE(ui.Tap(*Chat()->_quitButton->GetGameObject()));
    EXPECT_FALSE(Chat()->Showed());
    ASSERT_TRUE(Pump([&] {
        for (const auto& e : gameServer.Extensions())
            if (e.cmd == "t.7") return true;
        return false;
    }));
}

TEST_F(DornvaleChatTest, AChatBubbleIsDrawnOverItsSeat) {
    SitDownAndStart();
    Push(2, "hello there");
    Advance(0.2);
    const auto bubbles = Bubbles(1);
    ASSERT_EQ(bubbles.size(), 1u);
    const std::string path = ui.Screenshot("dornvale-chat-bubble");
    EXPECT_FALSE(path.empty());
    const auto rect = UiDriver::ScreenRectOf(*bubbles[0]->GetGameObject());
    // A point three pixels in from the corner lies on the balloon and not on the text. The three
    // channels add up to at most 3, so a sum above 2.7 means nearly white.
    const Engine::Color pixel = ui.PixelAt(Engine::Vector2{rect.x + 3, rect.y + 3});
    EXPECT_GT(pixel.r + pixel.g + pixel.b, 2.7f) << "the light balloon";
    const auto text = UiDriver::ScreenRectOf(*bubbles[0]->_text->GetGameObject());
    // Counts the pixels in the text's box whose channels sum to less than 0.9. On a light balloon
    // these can only come from the letters.
    int dark = 0;
    for (int x = static_cast<int>(text.x); x < static_cast<int>(text.x + text.width); ++x)
        for (int y = static_cast<int>(text.y); y < static_cast<int>(text.y + text.height); ++y)
            if (const auto p = ui.PixelAt(x, y); p.r + p.g + p.b < 0.9f) ++dark;
    EXPECT_GT(dark, 10) << "the text is drawn";
}

} // namespace

namespace {

// The colours shown in a box of the screen, each channel in eighths, and a print of its pixels.
struct Drawn {
    // The set tells how many different colours appear, and the print tells one picture from
    // another.
    std::set<int> colours;
    std::size_t print = 0;
};
// Reads the box row by row, leaving out a border of one pixel so that neighbouring things do not
// count. The screen must already show the box's final state.
Drawn DrawnIn(UiDriver& ui, const Engine::Gui::Rect& box) {
    Drawn drawn;
    for (int y = static_cast<int>(box.y) + 1; y < static_cast<int>(box.YMax()) - 1; ++y)
        for (int x = static_cast<int>(box.x) + 1; x < static_cast<int>(box.XMax()) - 1; ++x) {
            const Engine::Color c = ui.PixelAt(x, y);
            // Packs the three channels into one number from 0 to 511, three bits each. Multiplying
            // by 7.99 keeps a full channel at 7, so white gives 7 * 64 + 7 * 8 + 7 = 511; with 8
            // it would spill into the next channel.
            const int key = static_cast<int>(c.r * 7.99f) * 64 + static_cast<int>(c.g * 7.99f) * 8 + static_cast<int>(c.b * 7.99f);
            drawn.colours.insert(key);
            // Each step multiplies what came before, so the order of the pixels counts as well as
            // their colours. The unsigned type wraps round on overflow, which does no harm to a
            // comparison.
            drawn.print = drawn.print * 31 + static_cast<std::size_t>(key);
        }
    return drawn;
}

} // namespace

// Every emoji of the panel is a picture of its own, with its name under it; the one picked shows
// the same picture in the bubble over the seat.
TEST_F(DornvaleChatTest, TheEmojisAreDrawnEachItsOwnPictureInThePanelAndTheBubble) {
    using Com::Ombrix::Dornvale::View::InGame::Prefab::EMOJI_NAMES;
    SitDownAndStart();
    ASSERT_TRUE(ui.Tap(*ChatButton()));
    // Lets the panel finish opening, since the pixels are read at the places where the pictures
    // come to rest.
    Advance(0.6);
    ASSERT_TRUE(Chat()->Showed());
    ASSERT_FALSE(ui.Screenshot("dornvale-chat-emojis").empty());

    // Equal prints fall together in a set, so its size matches the number of names only if all
    // pictures differ.
    std::set<std::size_t> prints;
    for (const char* name : EMOJI_NAMES) {
        SCOPED_TRACE(name);
        Engine::GameObject* button = UiDriver::Find(*Chat()->GetGameObject(), std::string("Emoji_") + name);
        ASSERT_NE(button, nullptr);
        Engine::GameObject* picture = UiDriver::Find(*button, "Picture");
        ASSERT_NE(picture, nullptr);
        const Drawn drawn = DrawnIn(ui, UiDriver::ScreenRectOf(*picture));
        EXPECT_GE(drawn.colours.size(), 4u) << "a drawn picture, not a plain square";
        prints.insert(drawn.print);
        EXPECT_EQ(UiDriver::TextOf(*UiDriver::Find(*button, "Name")), name);
        const auto caption = UiDriver::ScreenRectOf(*UiDriver::Find(*button, "Name"));
        const auto box = UiDriver::ScreenRectOf(*button);
        auto* label = UiDriver::Find(*button, "Name")->GetComponent<Engine::Gui::RichTextLabel>();
        // The width the whole name would need on one line must fit into its box; otherwise it
        // would wrap or be cut.
        EXPECT_LE(label->PreferredWidth(), caption.width) << "the name whole on its line";
        // Half a pixel is allowed for rounding.
        EXPECT_GE(caption.y, box.y - 0.5f) << "the name inside its button";
    }
    EXPECT_EQ(prints.size(), std::size(EMOJI_NAMES)) << "no two emojis look alike";

    ASSERT_TRUE(ui.Tap(*UiDriver::Find(*Chat()->GetGameObject(), "Emoji_love")));
    Advance(0.3);
    const auto own = Bubbles(0);
    ASSERT_EQ(own.size(), 1u);
    ASSERT_FALSE(ui.Screenshot("dornvale-chat-emoji-bubble").empty());
    Engine::GameObject* shown = nullptr;
    // The bubble may hold several images called "Picture", so the one actually shown is picked
    // out.
    for (auto* image : own[0]->GetGameObject()->GetComponentsInChildren<Engine::Gui::Image>())
        if (image->GetGameObject()->Name() == "Picture" && UiDriver::IsShown(*image->GetGameObject())) shown = image->GetGameObject();
    ASSERT_NE(shown, nullptr);
    // The sprite must be the one that belongs to the tapped emoji, and the colour count shows that
    // it is really drawn in the bubble too.
    EXPECT_EQ(UiDriver::SpriteOf(*shown), "emo5");
    EXPECT_GE(DrawnIn(ui, UiDriver::ScreenRectOf(*shown)).colours.size(), 4u);
}
