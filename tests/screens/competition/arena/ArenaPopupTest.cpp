/*
 * Drives the arena popup the way a player and the game server would, and checks what it shows and
 * what it asks for. One test calls the button rules directly; the others fill the tables through
 * Arena(), show the popup with Open(), act through Tap() or Push(), then read labels, button
 * states and active popups. REST traffic is checked in tables->calls and game server requests in
 * sent, two separate logs. Both logs keep growing through a test, so a test that needs only the
 * calls of one step clears the log just before it.
 */
#include "tests/screens/competition/arena/ArenaScene.h"

#include "screens/competition/arena/ArenaRewardWidgets.h"

#include "core/storage/StorageManager.h"
#include "platform/base/Table.h"
#include "platform/engine/Animator.h"
#include "ui/controls/EnhancedButton.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

using namespace Testing;
using Com::Ombrix::Smartfox::Arena::ArenaCommand;
using Com::Ombrix::View::EnhancedButton;
using Com::Ombrix::View::PopupName;
using Com::Ombrix::View::Popup::Arena::ArenaPopup;
using Com::Ombrix::WebService::Arena::ArenaAccountStatus;
using Com::Ombrix::WebService::Arena::ArenaStatus;
using testing::ElementsAre;
using json = nlohmann::json;

// Unscoped, so that the values pass as plain integers into the table JSON and through the casts to
// the product's own status types.
enum Phase { Published = 2, Started = 3, Closed = 4, Ended = 5 };
enum Entry { Playing = 1, Refund = 2, Rewarded = 3, Jackpot = 4 };

// Checks the rules without a scene: no popup is built, because both functions under test are
// called on the class with just the phase and the entry.
TEST(ArenaFindMatchStateTest, TheButtonFollowsThePhaseAndTheEntry) {
    using E = std::optional<ArenaAccountStatus>;
    const struct {
        int phase;
        // No value means that the player has no entry. This matters after the close: Closed
        // without an entry gives a disabled button, while Closed with a PLAYING entry still gives
        // an enabled one.
        E entry;
        const char* key;
        // The last two rows of the table use phase 7 and entry status 9, which the enums above do
        // not list. Both must fall through to an empty key and a disabled button.
        bool enabled;
    } cases[] = {
        {Published, std::nullopt, "ARENA_POPUP_ARENA_PUBLISHED_FIND_MATCH_BUTTON", false},
        {Published, ArenaAccountStatus::PLAYING, "ARENA_POPUP_ARENA_PUBLISHED_FIND_MATCH_BUTTON", false},
        {Started, std::nullopt, "ARENA_POPUP_ARENA_STARTED_BUY_TICKED_FIND_MATCH_BUTTON", true},
        {Started, ArenaAccountStatus::PLAYING, "ARENA_POPUP_ARENA_STARTED_PLAYING_FIND_MATCH_BUTTON", true},
        {Started, ArenaAccountStatus::REFUND, "ARENA_POPUP_ARENA_STARTED_REFUND_FIND_MATCH_BUTTON", false},
        {Started, ArenaAccountStatus::REWARDED, "ARENA_POPUP_ARENA_STARTED_REWARDED_FIND_MATCH_BUTTON", false},
        {Started, ArenaAccountStatus::JACKPOT, "ARENA_POPUP_ARENA_STARTED_JACKPOT_FIND_MATCH_BUTTON", false},
        {Closed, std::nullopt, "ARENA_POPUP_ARENA_CLOSED_BUY_TICKED_FIND_MATCH_BUTTON", false},
        {Closed, ArenaAccountStatus::PLAYING, "ARENA_POPUP_ARENA_CLOSED_PLAYING_FIND_MATCH_BUTTON", true},
        {Closed, ArenaAccountStatus::REFUND, "ARENA_POPUP_ARENA_CLOSED_REFUND_FIND_MATCH_BUTTON", false},
        {Closed, ArenaAccountStatus::REWARDED, "ARENA_POPUP_ARENA_CLOSED_REWARDED_FIND_MATCH_BUTTON", false},
        {Closed, ArenaAccountStatus::JACKPOT, "ARENA_POPUP_ARENA_CLOSED_JACKPOT_FIND_MATCH_BUTTON", false},
        {Ended, ArenaAccountStatus::PLAYING, "ARENA_POPUP_ARENA_ENDED_FIND_MATCH_BUTTON", false},
        {7, std::nullopt, "", false},
        {Started, static_cast<ArenaAccountStatus>(9), "", false},
    };
    for (const auto& c : cases) {
        // Names the failing row by its numbers, for example "phase 3, entry 1", since the
        // expectations below are shared by all rows.
        SCOPED_TRACE("phase " + std::to_string(c.phase) + ", entry " + (c.entry ? std::to_string(static_cast<int>(*c.entry)) : "none"));
        const auto state = ArenaPopup::FindMatchButtonState(static_cast<ArenaStatus>(c.phase), c.entry);
        EXPECT_EQ(state.Key, c.key);
        EXPECT_EQ(state.Enabled, c.enabled);
    }
    EXPECT_EQ(ArenaPopup::CollectButtonKey(ArenaAccountStatus::JACKPOT), "ARENA_POPUP_COLLECT_REWARD");
    // A status outside the listed ones gives an empty key here as well, matching the find match
    // button.
    EXPECT_EQ(ArenaPopup::CollectButtonKey(static_cast<ArenaAccountStatus>(0)), "");
}

class ArenaPopupTest : public ArenaScene {
protected:
    // The path must lead to an object that carries an EnhancedButton, because both pointers are
    // dereferenced without a check. Use Shown() for objects that may be absent.
    EnhancedButton& Button(const std::string& path) { return *Find(path)->GetComponent<EnhancedButton>(); }
    // Uses the pointer form of any_cast, which gives null rather than throwing when the popup's
    // data is not a Table. Null therefore means either no such popup or data of another type.
    const Base::Table* DataOf(PopupName name) {
        const auto* shown = Popups().RetrieveModule(name);
        return shown ? std::any_cast<Base::Table>(&shown->Data()) : nullptr;
    }
    // The fallback text makes a missing message fail as a readable string comparison.
    std::string MessageContent() {
        const Base::Table* data = DataOf(PopupName::Message);
        return data ? data->GetString("content") : "no message";
    }
};

// Each row is a fresh opening of the same popup. The retire label comes with a PLAYING entry, and
// its button is enabled only in the row with wins and no search running: streak 2 enables it,
// streak 0 does not, and streak 3 during a search does not.
TEST_F(ArenaPopupTest, TheButtonsFollowTheEntryAndTheSearch) {
    const struct {
        const char* name;
        int phase;
        std::optional<json> entry;
        bool searching;
        bool findShown, findEnabled;
        // Compared even when the button is hidden. "Join for 500" is the translated text with the
        // default price filled in; where the scene has no translation, the key itself is expected.
        const char* findText;
        bool collectShown, collectEnabled;
        const char* collectText;
    } cases[] = {
        {"a ticket to buy", Started, std::nullopt, false, true, true, "Join for 500", false, false, ""},
        {"an entry still playing after the close", Closed, ArenaTables::Account(9, 2, Playing), false, true, true, "Play on", true, true, "Retire"},
        {"a search running", Started, ArenaTables::Account(9, 3, Playing), true, false, false, "Find a match", true, false, "Retire"},
        {"no win yet", Started, ArenaTables::Account(9, 0, Playing), false, true, true, "Find a match", true, false, "Retire"},
        {"a refund without wins", Closed, ArenaTables::Account(9, 0, Refund), false, true, false,
         "ARENA_POPUP_ARENA_CLOSED_REFUND_FIND_MATCH_BUTTON", true, false, "Refund"},
        {"a prize to collect", Ended, ArenaTables::Account(9, 4, Rewarded), false, true, false,
         "ARENA_POPUP_ARENA_ENDED_FIND_MATCH_BUTTON", true, true, "Collect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Arena(c.phase, c.entry);
        // Set before Open(), so that the popup meets the search already running instead of being
        // told by a command.
        search->SetIsFindingMatch(c.searching);
        Open();
        EXPECT_EQ(Shown("FindMatchButton"), c.findShown);
        EXPECT_EQ(Button("FindMatchButton").IsEnable(), c.findEnabled);
        EXPECT_EQ(Text("FindMatchButton/Label"), c.findText);
        EXPECT_EQ(Shown("CollectButton"), c.collectShown);
        // With the button hidden its state and label are not compared, so those two columns mean
        // nothing in such a row.
        if (c.collectShown) {
            EXPECT_EQ(Button("CollectButton").IsEnable(), c.collectEnabled);
            EXPECT_EQ(Text("CollectButton/Label"), c.collectText);
        }
        EXPECT_EQ(Shown("CancelButton"), c.searching);
        EXPECT_EQ(Shown("Finding"), c.searching);
        // Closes the popup and ends the search, so that the next row does not inherit either one.
        Popups().HidePopup(PopupName::Arena, true);
        search->SetIsFindingMatch(false);
        Run(0.1);
    }
}

TEST_F(ArenaPopupTest, SigningUpShowsTheWelcomeAndStartsTheSearchWithoutASecondTap) {
    Arena(Started);
    // Becomes the accounts table once the join answers with 200, so the reload that follows finds
    // the new entry.
    tables->accountsAfter = json::array({ArenaTables::Account(9, 0, Playing)});
    Open();
    EXPECT_EQ(AnalyticsCount("arena_open"), 1);
    // Drops the calls made while opening, which leaves only those caused by the tap.
    tables->calls.clear();
    ASSERT_TRUE(Tap("FindMatchButton"));
    EXPECT_THAT(tables->calls, ElementsAre("join", "accounts", "ranks 1"));
    // Reads as prefix "ar", command 1 and arena 9. It is sent after a single tap, although that
    // tap had to buy the entry first.
    EXPECT_THAT(sent, ElementsAre("ar.1 9"));
    ASSERT_TRUE(Popups().IsActive(PopupName::Message));
    EXPECT_EQ(MessageContent(), "MESSAGE_POPUP_ARENA_JOINED");
    EXPECT_EQ(AnalyticsCount("arena_enroll"), 1);
    EXPECT_FALSE(Popups().IsActive(PopupName::Loading));
    EXPECT_EQ(Text("CollectButton/Label"), "Retire");
    EXPECT_FALSE(Button("FindMatchButton").IsEnable()) << "until the search has started";

    // The server starts the search: only the cancel button and the time show.
    Push(ArenaCommand::StartFindMatch);
    EXPECT_FALSE(Shown("FindMatchButton"));
    EXPECT_TRUE(Shown("CancelButton"));
    EXPECT_EQ(Text("Finding/Label"), "Finding a match");
    EXPECT_EQ(Text("Finding/Time"), "00:00");
    // Push() has already run 0.1 s, so about 75.3 s of frames have passed. That lies well inside
    // second 75, and rounding in the frame times cannot tip the label to 01:14 or 01:16.
    Run(75.2);
    EXPECT_EQ(Text("Finding/Time"), "01:15");

    ASSERT_TRUE(Tap("CancelButton"));
    EXPECT_EQ(sent.back(), "ar.6");
    EXPECT_FALSE(Button("CancelButton").IsEnable()) << "sent once, until the search stops";
    Push(ArenaCommand::StopFindMatch);
    EXPECT_TRUE(Shown("FindMatchButton"));
    EXPECT_TRUE(Button("FindMatchButton").IsEnable());
    EXPECT_FALSE(Shown("CancelButton"));
}

// The refusal travels as the code inside the answer's body. Code 666 leads to the NoMoney popup
// and 500 to a message; in both cases no search request may go out and the button must be usable
// again.
TEST_F(ArenaPopupTest, ARefusedSignUpSaysWhyAndLetsThePlayerTryAgain) {
    const struct {
        int code;
        PopupName shown;
    } cases[] = {{666, PopupName::NoMoney}, {500, PopupName::Message}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Arena(Started);
        tables->joinCode = c.code;
        Open();
        ASSERT_TRUE(Tap("FindMatchButton"));
        EXPECT_TRUE(Popups().IsActive(c.shown));
        if (c.shown == PopupName::Message) {
            EXPECT_EQ(MessageContent(), "MESSAGE_POPUP_ARENA_CANT_JOIN");
        }
        EXPECT_TRUE(sent.empty());
        EXPECT_FALSE(Popups().IsActive(PopupName::Loading));
        EXPECT_TRUE(Button("FindMatchButton").IsEnable());
        // Removes the refusal popup along with the arena popup, so that the second code starts
        // from an empty screen.
        Popups().HideAll();
        Run(0.5);
    }
}

TEST_F(ArenaPopupTest, NothingIsSentOrLockedWhileDisconnected) {
    Arena(Started, ArenaTables::Account(9, 1, Playing));
    Open();
    // The recorded sender now returns false, as for a request that could not be sent. The button
    // may lock only after a successful send; otherwise it would wait for a reply that cannot come.
    connected = false;
    ASSERT_TRUE(Tap("FindMatchButton"));
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(Button("FindMatchButton").IsEnable());
    connected = true;
    ASSERT_TRUE(Tap("FindMatchButton"));
    EXPECT_THAT(sent, ElementsAre("ar.1 9"));
    EXPECT_FALSE(Button("FindMatchButton").IsEnable());
}

// The test plays the part of the retire popup: it takes the completion callback from the popup's
// data, empties the accounts and then calls it.
TEST_F(ArenaPopupTest, RetiringCancelsTheSearchAndAsksFirst) {
    Arena(Started, ArenaTables::Account(9, 3, Playing));
    Open();
    ASSERT_TRUE(Tap("CollectButton"));
    EXPECT_THAT(sent, ElementsAre("ar.6"));
    ASSERT_TRUE(Popups().IsActive(PopupName::ArenaRetire));
    const Base::Table* data = DataOf(PopupName::ArenaRetire);
    ASSERT_NE(data, nullptr);
    // Held as a copy, so it can still be called after the popup that supplied it has been hidden.
    const auto done = data->Get<std::function<void()>>("_onRetireComplete");
    ASSERT_TRUE(done);
    EXPECT_TRUE(tables->calls.empty() || tables->Count("claim") == 0) << "the retire popup claims, not this one";

    // The retire popup has claimed; the entry is gone.
    Popups().ShowLoading(popup);
    Popups().HidePopup(PopupName::ArenaRetire, true);
    tables->accounts = json::array();
    // Must come before done(), so that the refresh finds no entry and offers the ticket again.
    arena->LoadArenaAccounts(nullptr, std::nullopt);
    done();
    Run(0.5);
    EXPECT_FALSE(Popups().IsActive(PopupName::Loading));
    EXPECT_FALSE(Shown("CollectButton"));
    EXPECT_EQ(Text("FindMatchButton/Label"), "Join for 500");
    // With the entry gone the reward panel's animator has to be at -1, not at the old streak of 3.
    EXPECT_EQ(popup->RewardPanel->_animator->GetInteger("StreakState"), -1);
}

TEST_F(ArenaPopupTest, APrizeIsCollectedAndARefusedClaimSaysSo) {
    Arena(Ended, ArenaTables::Account(9, 4, Rewarded, 400));
    tables->claimCode = 500;
    Open();
    ASSERT_TRUE(Tap("CollectButton"));
    EXPECT_EQ(tables->Count("claim"), 1);
    EXPECT_EQ(MessageContent(), "MESSAGE_POPUP_ARENA_CANT_RETIRE");
    EXPECT_FALSE(Popups().IsActive(PopupName::Loading));
    EXPECT_TRUE(Button("CollectButton").IsEnable()) << "refreshed for another try";
    Popups().HidePopup(PopupName::Message, true);
    Run(0.5);

    tables->claimCode = 200;
    tables->accountsAfter = json::array();
    tables->calls.clear();
    ASSERT_TRUE(Tap("CollectButton"));
    EXPECT_THAT(tables->calls, ElementsAre("claim", "accounts"));
    // Two claims were tapped, one refused and one accepted, and the expected count is 2. The 4 in
    // the event name matches the entry's streak.
    EXPECT_EQ(AnalyticsCount("arena_receive_bonus_4"), 2);
    EXPECT_FALSE(Shown("CollectButton"));
    EXPECT_FALSE(Popups().IsActive(PopupName::Loading));
}

// Separates a command that only informs from the two ways of losing the arena: PlayerStreakMax
// leaves the popup up, whereas NotAvailable and the removal of arena 9 from the REST module both
// close it.
TEST_F(ArenaPopupTest, TheServerClosesThePopupWhenTheArenaIsGone) {
    Arena(Started, ArenaTables::Account(9, 1, Playing));
    Open();
    Push(ArenaCommand::PlayerStreakMax);
    EXPECT_EQ(MessageContent(), "MESSAGE_POPUP_ARENA_MAX_LEVEL");
    EXPECT_TRUE(Popups().IsActive(PopupName::Arena));
    Popups().HidePopup(PopupName::Message, true);
    Push(ArenaCommand::NotAvailable);
    EXPECT_EQ(MessageContent(), "MESSAGE_POPUP_ARENA_NOT_EXIST");
    Run(0.5);
    EXPECT_FALSE(Popups().IsActive(PopupName::Arena));

    Popups().HideAll();
    Run(0.5);
    Open();
    ASSERT_TRUE(Popups().IsActive(PopupName::Arena));
    arena->RemoveArena({9});
    Run(0.5);
    EXPECT_FALSE(Popups().IsActive(PopupName::Arena));
}

TEST_F(ArenaPopupTest, TheStatisticsArePolledOnlyWhileThePopupIsUp) {
    Arena(Started);
    Run(9);
    tables->calls.clear();
    Open();
    // Open() runs 0.5 s itself, so the two polls fall within 8.7 s of frames.
    Run(8.2);
    EXPECT_EQ(tables->Count("statistics"), 2);
    Popups().HidePopup(PopupName::Arena, true);
    // Longer than the window that produced two polls, so a poll still running behind the closed
    // popup would raise the count.
    Run(9);
    EXPECT_EQ(tables->Count("statistics"), 2);
}

} // namespace
