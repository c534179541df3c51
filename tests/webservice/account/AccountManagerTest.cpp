/*
 * Checks the account module end to end: each test sets a reply, calls the module, pumps frames
 * until the queue is empty, then compares the requests the server saw with the events the module
 * raised. It covers the player's own profile, the cached profiles of others, changes of name,
 * password and locale, and the reminder to link an account. The reminder tests also move the fixed
 * clock and read the stored time.
 */
#include "tests/webservice/account/AccountHarness.h"

#include "core/storage/StorageManager.h"
#include "platform/base/RecordError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::Storage::StorageKey;
using Com::Ombrix::Storage::StorageManager;
using Com::Ombrix::WebService::Response;
using Com::Ombrix::WebService::ResponseCode;
using Com::Ombrix::WebService::Account::NameUpdatedArgs;
using Com::Ombrix::WebService::Account::PlayerProfile;
using Com::Ombrix::WebService::Account::PlayerProfileLoadedArgs;
using Com::Ombrix::WebService::Account::Profile;
using testing::ElementsAre;
using json = nlohmann::json;

// In seconds, the unit of the reminder intervals: snoozing by it moves the stored Unix time on by
// 86400.
constexpr int Day = 86400;

// Turns the module's events into short strings in the order raised, so that one ElementsAre checks
// order, number and content together.
class AccountManagerTest : public Testing::AccountHarness {
protected:
    AccountManagerTest() {
        (void)account->LoadProfileHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("profile"); });
        (void)account->BindReminderHandler.Add([this](const void*, const Base::EventArgs&) {
            // The flag is read while the event is being raised, so the string shows the state a
            // listener would find at that moment.
            events.push_back(account->IsRemind ? "remind" : "no reminder");
        });
        (void)account->ChangeLocaleHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("locale"); });
        (void)account->UpdateNameHandler.Add(
            [this](const void*, const NameUpdatedArgs& args) { events.push_back("name " + args.Name); });
        (void)account->PlayerProfileLoadedHandler.Add([this](const void*, const PlayerProfileLoadedArgs& args) {
            // The four fields are joined by single spaces, so an empty avatar and an empty
            // Facebook id show up as two trailing spaces.
            players.push_back(std::to_string(args.AccountId()) + " " + args.Name() + " " + args.Avatar() + " " +
                              args.FacebookId());
        });
    }

    // The reply has to be in place before Initialize, which sends the request. On return the
    // profile event and the reminder event after it have been raised.
    void LoadProfile(json profile) {
        AnswerProfile(std::move(profile));
        account->Initialize();
        Finish();
    }

    std::vector<std::string> events;
    std::vector<std::string> players;
};

TEST_F(AccountManagerTest, SignInLoadsTheOwnProfileAndThenLooksAtTheReminder) {
    EXPECT_EQ(account->Profile(), nullptr);
    LoadProfile({{"id", 42}, {"name", "Zoë"}, {"hasFacebookAccount", true}, {"locale", "en_US"}, {"createTime", 17}});

    const auto requests = RequestsTo("/v1/app/account");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    ASSERT_NE(account->Profile(), nullptr);
    EXPECT_EQ(account->Profile()->Id, 42);
    EXPECT_EQ(account->Profile()->Name(), "Zoë");
    EXPECT_TRUE(account->Profile()->HasFacebookAccount);
    EXPECT_EQ(account->Profile()->Locale, "en_US");
    EXPECT_EQ(account->Profile()->CreateTime, 17);
    EXPECT_THAT(events, ElementsAre("profile", "no reminder"));

    account->Dispose();
    ASSERT_NE(account->Profile(), nullptr) << "a disconnect keeps the profile";
}

// Covers two ways to fail: a refusal by code, and a reply that arrives but can't be read. Neither
// raises an event or touches the loaded record.
TEST_F(AccountManagerTest, AFailedOrUnreadableProfileReplyKeepsThePreviousProfile) {
    LoadProfile(OwnProfile(42, "Zoë"));
    events.clear();

    Answer("GET", "app/account", 404);
    account->ReloadProfile();
    Finish();
    EXPECT_TRUE(events.empty());

    AnswerProfile({{"id", 43}, {"name", "Other"}});  // no "createTime"
    account->ReloadProfile();
    Finish();
    EXPECT_TRUE(events.empty());
    // Unlike the refusal, the unreadable reply must show the player the service-error message.
    EXPECT_TRUE(ServiceErrorShown());
    EXPECT_EQ(account->Profile()->Id, 42);
    EXPECT_EQ(account->Profile()->Name(), "Zoë");
}

TEST_F(AccountManagerTest, RecordsDefaultTheirOptionalKeysAndShowTheGuestNameForAnEmptyOne) {
    // A null "createTime" is accepted, while a reply without the key is refused. With no name
    // given, the shown name is the guest key followed by the id, here 7.
    const Profile bare(json{{"id", 7}, {"createTime", nullptr}});
    EXPECT_EQ(bare.Name(), "GUEST_NAME7");
    EXPECT_EQ(bare.Locale, "");
    EXPECT_FALSE(bare.HasFacebookAccount);

    // The name "Joueur9" on id 9 counts as no name of the player's own, so it is replaced just as
    // an empty one is.
    const PlayerProfile player(json{{"id", 9}, {"facebookId", 123456789012LL}, {"name", "Joueur9"}});
    EXPECT_EQ(player.AccountId, 9);
    EXPECT_EQ(player.FacebookId, "123456789012") << "a numeric id reads as its digits";
    EXPECT_EQ(player.Name(), "GUEST_NAME9") << "the server's default name";
    EXPECT_EQ(player.Avatar, "");

    // In order: no id, an id that is text, a record that isn't an object, and a name that is an
    // array. Each is wrapped in a function so that it throws inside EXPECT_THROW and not while the
    // list is built.
    const std::function<void()> unreadable[] = {
        [] { PlayerProfile(json{{"name", "x"}}); },
        [] { PlayerProfile(json{{"id", "nine"}}); },
        [] { PlayerProfile(json::array()); },
        [] { PlayerProfile(json{{"id", 9}, {"name", json::array()}}); },
    };
    for (const auto& build : unreadable) EXPECT_THROW(build(), Base::RecordError);
}

TEST_F(AccountManagerTest, AnotherPlayersProfileIsFetchedOnceAndThenRaisedWithinTheCall) {
    Answer("GET", "app/account/77", 200, json{{"id", 77}, {"name", ""}, {"avatar", "a/77.png"}, {"facebookId", "fb77"}});
    account->RequestProfile(77);
    EXPECT_TRUE(players.empty()) << "not before the reply";
    Finish();
    EXPECT_THAT(players, ElementsAre("77 GUEST_NAME77 a/77.png fb77"));

    players.clear();
    account->RequestProfile(77);
    EXPECT_THAT(players, ElementsAre("77 GUEST_NAME77 a/77.png fb77")) << "synchronously, from the cache";
    Finish();
    // Counted after Finish, so a second request set off by the cached call would have reached the
    // server by now.
    EXPECT_EQ(RequestsTo("/v1/app/account/77").size(), 1u);

    account->Dispose();
    players.clear();
    account->RequestProfile(77);
    EXPECT_EQ(players.size(), 1u) << "the cache outlives a disconnect";
}

TEST_F(AccountManagerTest, AFailedProfileRequestRaisesNothingAndIsAskedAgainNextTime) {
    Answer("GET", "app/account/5", 404);
    account->RequestProfile(5);
    Finish();
    EXPECT_TRUE(players.empty());

    Answer("GET", "app/account/5", 200, json{{"id", 5}, {"name", "Ana"}});
    // The cache is filled by the reply and not by the request, so the second call finds nothing
    // and sends its own. With the failed one that makes three requests, and each good reply raises
    // its own event.
    account->RequestProfile(5);
    account->RequestProfile(5);
    Finish();
    EXPECT_EQ(RequestsTo("/v1/app/account/5").size(), 3u) << "two uncached requests send two";
    EXPECT_THAT(players, ElementsAre("5 Ana  ", "5 Ana  "));
}

// The first name is what stands before the first space, and the rest is trimmed. "Anna   Lopez  "
// gives "Anna" and "Lopez", while " Anna" splits at its leading space into an empty first name and
// "Anna". Without a space no last name is sent at all. The event carries the text as typed, spaces
// included.
TEST_F(AccountManagerTest, TheNameIsSplitAtTheFirstSpaceAndTheWholeNameKept) {
    LoadProfile(OwnProfile());
    const struct {
        const char* name;
        const char* firstname;
        std::optional<std::string> lastname;
    } cases[] = {
        {"Anna", "Anna", std::nullopt},
        {"Anna Maria Lopez", "Anna", "Maria Lopez"},
        {"Anna   Lopez  ", "Anna", "Lopez"},
        {"", "", std::nullopt},
        {" Anna", "", "Anna"},
    };
    Answer("PUT", "account", 200, "");
    for (const auto& c : cases) {
        events.clear();
        // The server keeps every request of the test, so each round is measured against the count
        // before it.
        const auto before = RequestsTo("/v1/account").size();
        account->UpdateName(c.name);
        Finish();
        const auto requests = RequestsTo("/v1/account");
        ASSERT_EQ(requests.size(), before + 1) << c.name;
        EXPECT_EQ(requests.back().method, "PUT");
        EXPECT_EQ(Field(requests.back(), "firstname"), c.firstname) << c.name;
        EXPECT_EQ(Field(requests.back(), "lastname"), c.lastname) << c.name;
        EXPECT_THAT(events, ElementsAre(std::string("name ") + c.name));
    }
    // The last case left " Anna" as the name, so a full name is set again to check that the
    // profile holds it unsplit.
    account->UpdateName("Anna Maria Lopez");
    Finish();
    EXPECT_EQ(account->Profile()->Name(), "Anna Maria Lopez");

    // A refused change must leave both the listeners and the stored name alone.
    Answer("PUT", "account", 404);
    events.clear();
    account->UpdateName("Bob");
    Finish();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(account->Profile()->Name(), "Anna Maria Lopez");
}

// The event must not depend on a loaded profile, and the change must not create one.
TEST_F(AccountManagerTest, ANameChangedBeforeTheProfileLoadedIsStillAnnounced) {
    Answer("PUT", "account", 200, "");
    account->UpdateName("Anna");
    Finish();
    EXPECT_THAT(events, ElementsAre("name Anna"));
    EXPECT_EQ(account->Profile(), nullptr);
}

// An empty password is left out of the request, not sent as an empty value. The callback gets the
// reply even when the server refuses, here with code 622. The "&" in the first case checks that a
// value is escaped and arrives whole.
TEST_F(AccountManagerTest, APasswordChangeSendsOnlyTheGivenPasswordsAndHandsBackEveryReply) {
    Answer("PUT", "account", static_cast<int>(ResponseCode::WrongPassword));
    const struct {
        const char* oldPassword;
        const char* password;
        std::optional<std::string> sentOld;
        std::optional<std::string> sentNew;
    } cases[] = {
        {"old secret", "new&secret", "old secret", "new&secret"},
        {"", "fresh", std::nullopt, "fresh"},
        {"old", "", "old", std::nullopt},
    };
    for (const auto& c : cases) {
        // The callback holds a reference to this local, so Finish has to run before the round
        // ends.
        std::vector<int> codes;
        account->ChangePassword(c.oldPassword, c.password,
                                [&codes](const Response& r) { codes.push_back(static_cast<int>(r.Code)); });
        Finish();
        EXPECT_THAT(codes, ElementsAre(622));
        const auto request = RequestsTo("/v1/account").back();
        EXPECT_EQ(request.method, "PUT");
        EXPECT_EQ(Field(request, "oldPassword"), c.sentOld);
        EXPECT_EQ(Field(request, "password"), c.sentNew);
    }
    // Both passwords of the first case contain "secret", so one search of the recorded log shows
    // that neither was written to it.
    for (const auto& line : logged) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

TEST_F(AccountManagerTest, ALocaleChangeIsAnnouncedOnlyWhenTheServerTookIt) {
    Answer("PUT", "account/locale", 200, "");
    account->UpdateLocale("en_US");
    Finish();
    Answer("PUT", "account/locale", 500);
    account->UpdateLocale("de_DE");
    Finish();
    CloseMessage();

    const auto requests = RequestsTo("/v1/account/locale");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "PUT");
    EXPECT_EQ(Field(requests[0], "locale"), "en_US");
    EXPECT_THAT(events, ElementsAre("locale"));
}

TEST_F(AccountManagerTest, ASnoozedReminderComesBackAfterTheIntervalUnlessTheAccountIsLinked) {
    account->UpdateBindingStatus(Day);
    EXPECT_TRUE(account->IsRemind) << "never snoozed, no profile yet";

    account->SnoozeReminder(Day);
    EXPECT_FALSE(account->IsRemind);
    // Snoozing stores the instant the reminder falls due, not the moment of the snooze: 1709294400
    // + 86400 = 1709380800.
    EXPECT_EQ(StorageManager::LoadLong(StorageKey::BindRemindTime, 0), 1709294400 + Day);

    account->UpdateBindingStatus(Day);
    EXPECT_FALSE(account->IsRemind) << "within the day";
    // The clock now equals the stored instant exactly. The comparison is strict, so the reminder
    // returns one second later.
    Base::Clock::Advance(Base::TimeSpan::FromSeconds(Day));
    account->UpdateBindingStatus(Day);
    EXPECT_FALSE(account->IsRemind) << "due only after the instant";
    Base::Clock::Advance(Base::TimeSpan::FromSeconds(1));
    account->UpdateBindingStatus(Day);
    EXPECT_TRUE(account->IsRemind);

    // The look that follows the load announces "remind" although the account is now linked, as it
    // leaves the flag as it was. It takes the next call, with an interval, to apply the link and
    // clear it.
    LoadProfile(OwnProfile(42, "Zoë", true));
    account->UpdateBindingStatus(Day);
    EXPECT_FALSE(account->IsRemind) << "a linked account needs no reminder";
    EXPECT_THAT(events, ElementsAre("remind", "no reminder", "no reminder", "no reminder", "remind", "profile",
                                    "remind", "no reminder"));
}

TEST_F(AccountManagerTest, WithoutAnIntervalTheReminderKeepsItsStateAndIsStillAnnounced) {
    // Zero is a real interval, unlike a negative one: with nothing snoozed it turns the reminder
    // on, which gives the calls below a state to keep.
    account->UpdateBindingStatus(0);
    ASSERT_TRUE(account->IsRemind);
    for (const auto& look : std::vector<std::function<void()>>{
             [&] { account->UpdateBindingStatus(-1); }, [&] { account->SnoozeReminder(-1); },
             [&] { account->UpdateBindingStatus(); }, [&] { account->SnoozeReminder(); }}) {
        events.clear();
        look();
        EXPECT_TRUE(account->IsRemind);
        EXPECT_THAT(events, ElementsAre("remind"));
    }
    // Snoozing without an interval must not store a due time either.
    EXPECT_FALSE(StorageManager::HasKey(StorageKey::BindRemindTime));
}

} // namespace
