/*
 * Plays the profile popup through its own buttons and name field against prepared REST answers,
 * and checks what the page shows, what is sent and what stays stored. A test sets its answers with
 * Stats or Answer before the step that asks for them, calls Open, which waits for the loading to
 * end, and then reads or presses parts by path. The data given to Open decides the page: nothing
 * or a tab index gives the own profile with tabs and editing, a user profile gives a page without
 * either. Tests that open the popup more than once hide it and run 40 frames in between, so that a
 * page starts cleared.
 */
#include "tests/screens/social/profile/ProfileScene.h"
#include "tests/support/ui/ShownAsWritten.h"

#include "screens/social/inbox/SocialPrefabs.h"
#include "screens/social/profile/ProfilePopup.h"
#include "ui/controls/EnhancedButton.h"
#include "ui/core/ErrorMessage.h"

#include "webservice/meta/avatar/AvatarManager.h"
#include "webservice/meta/avatar/AvatarService.h"

#include "platform/engine/Prefab.h"
#include "platform/gui/Image.h"
#include "platform/gui/controls/InputField.h"
#include "platform/gui/text/RichTextLabel.h"

#include <gmock/gmock.h>

namespace {

using namespace Testing;
namespace Profile = Com::Ombrix::View::Popup::Profile;
using json = nlohmann::json;

class ProfilePopupTest : public ProfileScene {};

TEST_F(ProfilePopupTest, TheOwnProfileShowsTabsNameIdAndStatisticsAndIsDrawn) {
    // One win in eight games is 12.5%, a tie: it tells rounding to the even neighbour (12) from
    // rounding half up (13).
    Stats(AccountId, 200, {{"game", 8}, {"win", 1}});
    Open();
    ASSERT_TRUE(Shows("Tabs/ProfileTabButton"));
    EXPECT_EQ(popup->_tabGroup->Index(), 0);
    EXPECT_TRUE(Shows("Pages/ProfileTab"));
    EXPECT_FALSE(Shows("Pages/SettingsTab"));
    // The stored name has 17 characters; nine of them and three dots make the twelve the label
    // allows.
    EXPECT_EQ(Text(NamePath + "/Label"), "Marguerit...") << "twelve characters at most";
    EXPECT_EQ(Text(Page + "AccountId/Value"), "42");
    EXPECT_EQ(Text(Page + "Wins/Value"), "1");
    EXPECT_EQ(Text(Page + "WinRate/Value"), "12%") << "12.5 goes to the even neighbour";
    EXPECT_TRUE(Shows(NamePath + "/EditButton"));
    EXPECT_TRUE(Shows(Page + "AvatarShopButton"));

    // Texts and active flags do not tell what is painted, so from here on the picture is looked at
    // as well.
    const std::string path = ui.Screenshot("profile-popup");
    EXPECT_FALSE(path.empty());
    const auto& edit = Part(NamePath + "/EditButton");
    const Engine::Color button = RightEdge(edit);
    // Blue has to exceed red by a margin instead of matching an exact colour, so a small change of
    // shade does not break the test.
    EXPECT_GT(button.b, button.r + 0.3f) << "a blue edit button";
    const auto& tab = Part("Tabs/ProfileTabButton");
    const Engine::Color active = RightEdge(tab);
    EXPECT_GT(active.b, active.r + 0.3f) << "the profile tab is the active one";
    // A superset check: further texts on the popup are allowed, but none of these may be missing.
    EXPECT_THAT(UiDriver::VisibleTexts(*popup->GetGameObject()),
                testing::IsSupersetOf({"Profile", "Settings", "Marguerit...", "42", "Wins", "12%"}));
}

// Reopens one popup for each row with a new statistics answer for the same account, so a row also
// shows that nothing of the row before is left.
TEST_F(ProfilePopupTest, WinRateFollowsTheAnswerAndAFailedLoadIsUnknown) {
    struct Case {
        int code;
        json data;
        std::string wins;
        std::string rate;
    };
    // 2 of 3 is 66.7 and shows as 67%. No games gives 0% instead of a division by zero, and an
    // answer without the fields reads like no games. The failed call alone gives N/A, with the
    // wins left blank, so a player without games can be told from one whose statistics did not
    // load.
    const std::vector<Case> cases{
        {200, {{"game", 3}, {"win", 2}}, "2", "67%"},
        {200, {{"game", 8}, {"win", 1}}, "1", "12%"},
        {200, {{"game", 0}, {"win", 0}}, "0", "0%"},
        {200, json::object(), "0", "0%"},
        {500, json::object(), "", "N/A"},
    };
    // Opened by id alone, the popup has no name to show yet; this answer supplies it and serves
    // all the rows.
    Answer("GET", "app/account/" + std::to_string(Other), 200, {{"id", Other}, {"name", "Rosalind"}});
    for (const Case& c : cases) {
        Stats(Other, c.code, c.data);
        Open(Other);
        EXPECT_EQ(Text(Page + "Wins/Value"), c.wins) << c.code << " " << c.data.dump();
        EXPECT_EQ(Text(Page + "WinRate/Value"), c.rate) << c.code << " " << c.data.dump();
        EXPECT_EQ(Text(NamePath + "/Label"), "Rosalind") << "the profile asked for arrives";
        Popups().HidePopup(PopupName::Profile, true, true);
        Frames(40);
        // Without this, the next row could pass on a value left over from this one.
        EXPECT_EQ(Text(Page + "WinRate/Value"), "") << "hiding clears the page";
    }
}

// Statistics reach the page through a module that can load any account. The two rates differ, 1 of
// 4 against 4 of 4, so a page that took the wrong answer would show 100%.
TEST_F(ProfilePopupTest, StatisticsOfAnotherAccountAreIgnored) {
    Stats(Other, 200, {{"game", 4}, {"win", 1}});
    Stats(9, 200, {{"game", 4}, {"win", 4}});
    Open(Other);
    ASSERT_EQ(Text(Page + "WinRate/Value"), "25%");
    statistics->LoadStats(9);
    // The answer for account 9 has to be in, and the page given two frames to react; checked
    // sooner, an unchanged 25% would prove nothing.
    ASSERT_TRUE(PumpUntil([this] { return Idle(); }));
    Frames(2);
    EXPECT_EQ(Text(Page + "WinRate/Value"), "25%");
    EXPECT_EQ(Text(Page + "AccountId/Value"), "7");
}

TEST_F(ProfilePopupTest, AnotherPlayersNameShowsItsTagsAsWritten) {
    Stats(Other, 200, {{"game", 1}, {"win", 1}});
    for (const std::string& name : ShortTaggedNames) {
        // The profile handed over carries the name itself, so no account answer is set up in this
        // test.
        Open(Profile::UserProfile(Other, name, "", ""));
        const auto* label = Part(NamePath + "/Label").GetComponent<Engine::Gui::RichTextLabel>();
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(ShownAsWritten(*label, name)) << name;
        Popups().HidePopup(PopupName::Profile, true, true);
        Frames(40);
    }
}

// Opens the popup four times, with a tab index, a table without one, another player's profile and
// the own record, to pin down which data brings tabs and which brings editing.
TEST_F(ProfilePopupTest, TheDataChoosesTabsAndEditing) {
    // The rates are opposites, 100% and 0%, so the 100% checked further down can only come from
    // account 7.
    Stats(Other, 200, {{"game", 1}, {"win", 1}});
    Stats(AccountId, 200, {{"game", 1}, {"win", 0}});
    Open(Base::Table{{"tabIndex", 1}});
    EXPECT_TRUE(Shows("Tabs/SettingsTabButton"));
    EXPECT_TRUE(Shows("Pages/SettingsTab"));
    EXPECT_FALSE(Shows("Pages/ProfileTab"));
    // -1 stands for no account: opened on the settings, the profile page is filled only when its
    // tab is pressed, as happens next.
    EXPECT_EQ(Tab().AccountId(), -1) << "the profile page is left untouched";
    Press("Tabs/ProfileTabButton");
    EXPECT_TRUE(Shows("Pages/ProfileTab"));
    EXPECT_EQ(Text(Page + "AccountId/Value"), "42") << "a tab-index table is the own profile";
    EXPECT_TRUE(Shows(NamePath + "/EditButton"));
    Popups().HidePopup(PopupName::Profile, true, true);
    Frames(40);

    // This table names neither a tab nor a player, so the popup opens with no page at all.
    Open(Base::Table{{"other", 1}});
    EXPECT_FALSE(Shows("Tabs"));
    EXPECT_FALSE(Shows("Pages/ProfileTab"));
    EXPECT_FALSE(Shows("Pages/SettingsTab"));
    Popups().HidePopup(PopupName::Profile, true, true);
    Frames(40);

    Open(Profile::UserProfile(Other, "Rosalind", "", ""));
    EXPECT_FALSE(Shows("Tabs")) << "another player's profile has no tabs";
    EXPECT_TRUE(Shows("Pages/ProfileTab"));
    EXPECT_EQ(Text(NamePath + "/Label"), "Rosalind");
    EXPECT_FALSE(Shows(NamePath + "/EditButton"));
    EXPECT_FALSE(Shows(Page + "AvatarShopButton"));
    EXPECT_EQ(Text(Page + "WinRate/Value"), "100%");
    Popups().HidePopup(PopupName::Profile, true, true);
    Frames(40);

    // The id is the own one, yet the edit and avatar shop buttons stay hidden: the kind of data
    // grants editing, not whose account it is.
    Open(*account->Profile());
    EXPECT_EQ(Text(Page + "AccountId/Value"), "42") << "the own record fills the page";
    EXPECT_FALSE(Shows(NamePath + "/EditButton")) << "but without editing";
    EXPECT_FALSE(Shows(Page + "AvatarShopButton"));
}

// The tests that edit a name call SetAvatar before pressing the button. This one does not, and the
// same button then leads to the avatar popup instead of the name field.
TEST_F(ProfilePopupTest, WithoutAnAvatarEditingOpensTheAvatarChoice) {
    Stats(AccountId, 200, {{"game", 1}, {"win", 1}});
    Open();
    Press(NamePath + "/EditButton");
    EXPECT_TRUE(Popups().IsActive(PopupName::SelectAvatar));
    EXPECT_FALSE(Tab().PlayerNameItem->IsEditing());
}

// Takes one popup through an unchanged name, a short one and a good one. The order counts: the
// first two are proved by the absence of a PUT, which can no longer be checked once the third has
// sent its own.
TEST_F(ProfilePopupTest, ANameIsSavedOnlyWhenChangedAndLongEnough) {
    Stats(AccountId, 200, {{"game", 1}, {"win", 1}});
    // Without this call the edit button would open the avatar choice, as in the test above.
    avatars->SetAvatar("", true);
    Answer("PUT", "account", 200);
    Open();
    Press(NamePath + "/EditButton");
    ASSERT_TRUE(Tab().PlayerNameItem->IsEditing());
    EXPECT_EQ(NameInput().Text(), "Marguerite Dupont") << "editing shows the full name";
    EXPECT_TRUE(Shows(NamePath + "/SaveButton"));
    EXPECT_FALSE(Shows(NamePath + "/EditButton"));

    Press(NamePath + "/SaveButton");
    EXPECT_FALSE(Tab().PlayerNameItem->IsEditing()) << "an unchanged name simply ends editing";
    EXPECT_FALSE(Requested("PUT", "account"));

    Press(NamePath + "/EditButton");
    NameInput().SetText("");
    // An empty field disables the button itself, while a short name leaves it pressable and is
    // refused on the press: two separate checks.
    EXPECT_FALSE(Part(NamePath + "/SaveButton").GetComponent<Com::Ombrix::View::EnhancedButton>()->IsEnable());
    NameInput().SetText("Rosie");
    Press(NamePath + "/SaveButton");
    EXPECT_TRUE(Tab().PlayerNameItem->IsEditing()) << "five letters are refused";
    EXPECT_TRUE(Tab().PlayerNameItem->IsError());
    EXPECT_FALSE(Requested("PUT", "account"));

    NameInput().SetText("Rosalind");
    Press(NamePath + "/SaveButton");
    EXPECT_FALSE(Tab().PlayerNameItem->IsEditing());
    EXPECT_FALSE(Tab().PlayerNameItem->IsError());
    // Editing has already ended on the press; the label and the stored name are read only after
    // the request has gone out and two frames have let its answer take effect.
    ASSERT_TRUE(PumpUntil([this] { return Requested("PUT", "account"); }));
    Frames(2);
    EXPECT_EQ(Text(NamePath + "/Label"), "Rosalind");
    EXPECT_EQ(account->Profile()->Name(), "Rosalind");
    EXPECT_EQ(Field(RequestsTo("PUT", "account").front(), "firstname"), "Rosalind");
}

// A name's length is counted in UTF-16 code units, as the client counts characters elsewhere.
TEST_F(ProfilePopupTest, ANamesLengthCountsCharactersNotBytes) {
    Stats(AccountId, 200, {{"game", 1}, {"win", 1}});
    avatars->SetAvatar("", true);
    Answer("PUT", "account", 200);
    Open();
    struct Case {
        const char* name;
        bool accepted;
    };
    // Six units are the least accepted. "Renée" has five units but six UTF-8 bytes, so counting
    // bytes would let it through, and "さくらこ" has four units in twelve bytes. The three characters
    // of the emoji row make six units, so counting code points would refuse it.
    const std::vector<Case> cases{
        {"Renée", false},
        {"Jérôme", true},
        {"Алиса", false},
        {"Наталья", true},
        {"さくらこ", false},
        {"さくらももこ", true},
        {"Ærøbø", false},
        // Three characters outside the basic plane, two code units each.
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", true},
        {"Rosali", true},
    };
    for (const Case& c : cases) {
        // A refused name leaves the field open, where the edit button is hidden, so it is pressed
        // only after an accepted one.
        if (!Tab().PlayerNameItem->IsEditing()) Press(NamePath + "/EditButton");
        ASSERT_TRUE(Tab().PlayerNameItem->IsEditing()) << c.name;
        NameInput().SetText(c.name);
        // Earlier rows have already sent their PUTs, so a new one shows only as a growing count;
        // asking whether there was any would be true at once.
        const std::size_t before = RequestsTo("PUT", "account").size();
        Press(NamePath + "/SaveButton");
        EXPECT_EQ(Tab().PlayerNameItem->IsEditing(), !c.accepted) << c.name;
        EXPECT_EQ(Tab().PlayerNameItem->IsError(), !c.accepted) << c.name;
        if (!c.accepted) continue;
        // The page shows a new name once the server has taken it.
        ASSERT_TRUE(PumpUntil([&] { return RequestsTo("PUT", "account").size() > before; })) << c.name;
        Frames(2);
        // The accepted names have six or seven units, below the label's twelve, so they appear
        // unshortened.
        EXPECT_EQ(Text(NamePath + "/Label"), c.name);
    }
}

// The page and the lobby show one name: the stored one, until the server has taken the new one.
TEST_F(ProfilePopupTest, ARefusedNameLeavesTheStoredOneShown) {
    Stats(AccountId, 200, {{"game", 1}, {"win", 1}});
    avatars->SetAvatar("", true);
    Open();
    // A refused request and a server failure must leave the same state behind, so both codes go
    // through the same checks.
    for (const int code : {400, 500}) {
        Answer("PUT", "account", code);
        const std::size_t before = RequestsTo("PUT", "account").size();
        Press(NamePath + "/EditButton");
        NameInput().SetText("Rosalind");
        Press(NamePath + "/SaveButton");
        ASSERT_TRUE(PumpUntil([&] { return RequestsTo("PUT", "account").size() > before; })) << code;
        Frames(2);
        EXPECT_FALSE(Tab().PlayerNameItem->IsEditing()) << code;
        // The label holds the shortened form, so the name item's own text and the stored profile
        // are checked as well; either could have kept the new name unnoticed.
        EXPECT_EQ(Text(NamePath + "/Label"), "Marguerit...") << code;
        EXPECT_EQ(Tab().PlayerNameItem->Text(), "Marguerite Dupont") << code;
        EXPECT_EQ(account->Profile()->Name(), "Marguerite Dupont") << code;
        // Puts the message popup away, so that the next round's taps meet the profile page again.
        Popups().HidePopup(PopupName::Message, true);
        Frames(40);
    }
}

TEST_F(ProfilePopupTest, TheTwentyFirstTapOnTheAccountIdTurnsTheTestPortalOn) {
    using Com::Ombrix::Storage::StorageKey;
    using Com::Ombrix::Storage::StorageManager;
    // The flag lives in storage, so it is cleared first; a value left there would spoil the check
    // that it is still off.
    StorageManager::Save(StorageKey::TestPortal, false);
    Stats(AccountId, 200, {{"game", 1}, {"win", 1}});
    Open();
    // The switch acts on the tap after TEST_TRIGGER, not on the one that reaches it, hence the
    // check between the loop and the last press. Press runs 40 frames after a tap, so the count
    // also has to outlast pauses.
    for (int tap = 0; tap < Profile::TestModeSwitch::TEST_TRIGGER; ++tap) Press(Page + "AccountId/Value/TestModeSwitch");
    EXPECT_FALSE(StorageManager::LoadBool(StorageKey::TestPortal, false));
    Press(Page + "AccountId/Value/TestModeSwitch");
    EXPECT_TRUE(StorageManager::LoadBool(StorageKey::TestPortal, false));
}

} // namespace
