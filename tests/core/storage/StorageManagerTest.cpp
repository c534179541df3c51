/*
 * Tests the typed key-value storage by writing through the manager and reading the raw stores
 * behind it, and the other way round. Ordinary values go to the preferences, with booleans as
 * integers and longs as text, while the login token goes to the protected store. Keys are given as
 * enum members or as free text, and both ways reach the same value. Both stores are shared by the
 * whole process, so the fixture empties them before each test. It also records the log, where
 * unreadable longs and rejected token writes show up.
 */
#include "core/storage/StorageManager.h"

#include "platform/engine/Application.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/ProtectedStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Com::Ombrix::Storage::Name;
using Com::Ombrix::Storage::StorageKey;
using Com::Ombrix::Storage::StorageKeyCount;
using Com::Ombrix::Storage::StorageManager;
using testing::HasSubstr;
using testing::Not;

class StorageManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // Both stores are needed: clearing only the preferences would leave a token from an
        // earlier test.
        Engine::Prefs::DeleteAll();
        Engine::ProtectedStore::RemoveAll();
        _token = Engine::Application::LogMessageReceived.Add(
            [this](Base::Event<Engine::LogMessageArgs>::Sender, const Engine::LogMessageArgs& e) {
                logged.push_back(e.message);
            });
    }
    // The handler writes to this fixture's list and must not outlive it.
    void TearDown() override { Engine::Application::LogMessageReceived.Remove(_token); }

    std::vector<std::string> logged;

private:
    Base::EventToken _token;
};

// Stored values are found again by these names, so renaming a key would lose what users have
// already saved.
TEST_F(StorageManagerTest, KeysAreStoredUnderTheirMembersNames) {
    const struct {
        StorageKey key;
        const char* name;
    } cases[] = {
        {StorageKey::Email, "Email"},
        {StorageKey::OmbrixTestMode, "OmbrixTestMode"},
        {StorageKey::LeagueTab, "LeagueTab"},
        {StorageKey::LocalNotificationActive, "LocalNotificationActive"},
        {StorageKey::BindRemindTime, "BindRemindTime"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Name(c.key), c.name);
        StorageManager::Save(c.key, 3);
        EXPECT_EQ(Engine::Prefs::GetInt(c.name, 0), 3) << c.name;
    }
}

TEST_F(StorageManagerTest, BooleansAreStoredAsOneAndZero) {
    EXPECT_TRUE(StorageManager::LoadBool(StorageKey::Sound, true));

    StorageManager::Save(StorageKey::Sound, false);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Engine::Prefs::GetInt("Sound", -1), 0);
    EXPECT_FALSE(StorageManager::LoadBool(StorageKey::Sound, true));

    StorageManager::Save(StorageKey::Music, true);
    EXPECT_EQ(Engine::Prefs::GetInt("Music", -1), 1);

    // Any value other than 0 should read as true, shown here with a 7 written past the manager.
    Engine::Prefs::SetInt("IsShowRate", 7);
    EXPECT_TRUE(StorageManager::LoadBool(StorageKey::IsShowRate, false));
}

// Nothing is converted between types: a stored 4 does not read as the text "4" nor as 4.0, and
// text under Locale gives even a boolean its default.
TEST_F(StorageManagerTest, ValuesOfAnotherTypeReadAsTheDefault) {
    StorageManager::Save(StorageKey::Locale, "fr_FR");
    EXPECT_EQ(StorageManager::LoadInt(StorageKey::Locale, -1), -1);
    EXPECT_TRUE(StorageManager::LoadBool(StorageKey::Locale, true));

    StorageManager::Save(StorageKey::RateWinTimes, 4);
    EXPECT_EQ(StorageManager::Load(StorageKey::RateWinTimes, "none"), "none");
    EXPECT_EQ(StorageManager::LoadFloat(StorageKey::RateWinTimes, 0.5f), 0.5f);
}

TEST_F(StorageManagerTest, LongsAreStoredAsDecimalText) {
    // This is 2^53 + 1, the first whole number a double cannot hold, so a detour through floating
    // point would come back as ...992.
    const std::int64_t remindAt = 9'007'199'254'740'993;
    StorageManager::Save(StorageKey::BindRemindTime, remindAt);
    EXPECT_EQ(Engine::Prefs::GetString("BindRemindTime"), "9007199254740993");
    EXPECT_EQ(StorageManager::LoadLong(StorageKey::BindRemindTime, 0), remindAt);

    StorageManager::Save(StorageKey::BindRemindTime, std::int64_t{-12});
    EXPECT_EQ(StorageManager::LoadLong("BindRemindTime", 0), -12);
    // A missing long gives its default without a log line, unlike a corrupt one.
    EXPECT_EQ(StorageManager::LoadLong("Nothing", 5), 5);
    EXPECT_TRUE(logged.empty());
}

TEST_F(StorageManagerTest, ACorruptLongReadsAsTheDefaultWithAWarning) {
    // The whole text must be a number that fits: "12x" and "1.5" are not cut to 12 and 1, and the
    // twenty digits exceed the largest 64-bit value, 9223372036854775807.
    for (const char* stored : {"", "abc", "12x", "1.5", "99999999999999999999"}) {
        // Cleared for each value, so that exactly one warning is counted per read.
        logged.clear();
        Engine::Prefs::SetString("BindRemindTime", stored);
        EXPECT_EQ(StorageManager::LoadLong(StorageKey::BindRemindTime, 42), 42) << '"' << stored << '"';
        ASSERT_EQ(logged.size(), 1u) << '"' << stored << '"';
        EXPECT_THAT(logged[0], HasSubstr("BindRemindTime"));
    }
    // An integer under the key is of another type than the text a long is stored as, so it also
    // gives the default and not 7.
    Engine::Prefs::SetInt("BindRemindTime", 7);
    EXPECT_EQ(StorageManager::LoadLong(StorageKey::BindRemindTime, 42), 42);
}

TEST_F(StorageManagerTest, TextKeysOfTheirOwn) {
    StorageManager::Save("lang.fr_FR.revision", 12);
    EXPECT_TRUE(StorageManager::HasKey("lang.fr_FR.revision"));
    EXPECT_EQ(StorageManager::LoadInt("lang.fr_FR.revision", 0), 12);
    StorageManager::Save("flag", true);
    EXPECT_TRUE(StorageManager::LoadBool("flag", false));
    StorageManager::Remove("flag");
    EXPECT_FALSE(StorageManager::HasKey("flag"));
}

// The token is routed by its name, so the text key "OmbrixToken" reaches the protected store just
// as the enum member does.
TEST_F(StorageManagerTest, TheLoginTokenLivesOnlyInTheProtectedStore) {
    StorageManager::Save(StorageKey::OmbrixToken, "s3cr3t-token");
    EXPECT_FALSE(Engine::Prefs::HasKey("OmbrixToken"));
    EXPECT_EQ(Engine::ProtectedStore::Load("OmbrixToken"), "s3cr3t-token");
    EXPECT_TRUE(StorageManager::HasKey(StorageKey::OmbrixToken));
    EXPECT_EQ(StorageManager::Load(StorageKey::OmbrixToken, ""), "s3cr3t-token");
    EXPECT_EQ(StorageManager::Load("OmbrixToken", ""), "s3cr3t-token");

    StorageManager::Remove(StorageKey::OmbrixToken);
    EXPECT_EQ(StorageManager::Load(StorageKey::OmbrixToken, ""), "");
    EXPECT_FALSE(StorageManager::HasKey(StorageKey::OmbrixToken));
    // Log messages may mention the key but never the value.
    for (const std::string& message : logged) EXPECT_THAT(message, Not(HasSubstr("s3cr3t")));
}

// A number saved under the token's name is stored nowhere, and each of the five attempts leaves
// one log line. The last goes by text key, so that overload must refuse as well.
TEST_F(StorageManagerTest, NumbersUnderTheTokensNameNeverReachThePreferences) {
    StorageManager::Save(StorageKey::OmbrixToken, 5);
    StorageManager::Save(StorageKey::OmbrixToken, true);
    StorageManager::Save(StorageKey::OmbrixToken, 1.5f);
    StorageManager::Save(StorageKey::OmbrixToken, std::int64_t{5});
    StorageManager::Save("OmbrixToken", 5);
    EXPECT_FALSE(Engine::Prefs::HasKey("OmbrixToken"));
    EXPECT_FALSE(StorageManager::HasKey(StorageKey::OmbrixToken));
    EXPECT_EQ(logged.size(), 5u);
}

TEST_F(StorageManagerTest, RemoveAllClearsEverythingTheTokenIncluded) {
    StorageManager::Save(StorageKey::Email, "a@b.example");
    StorageManager::Save(StorageKey::OmbrixToken, "token");
    StorageManager::Save(StorageKey::GamePlayed, 3);
    StorageManager::Save(StorageKey::BindRemindTime, std::int64_t{1});
    // A free-text key is not in the enum, so the loop below cannot see it; it has its own check at
    // the end.
    StorageManager::Save("lang.fr_FR.revision", 2);

    StorageManager::RemoveAll();
    // Saved after the clearing, it shows that the storage still works and that the loop does find
    // a key that is present.
    StorageManager::Save(StorageKey::OmbrixTestMode, true);

    std::vector<std::string> stored;
    // Relies on the keys being numbered from 0 to StorageKeyCount - 1 without gaps.
    for (int i = 0; i < StorageKeyCount; ++i)
        if (StorageManager::HasKey(static_cast<StorageKey>(i))) stored.emplace_back(Name(static_cast<StorageKey>(i)));
    EXPECT_THAT(stored, testing::ElementsAre("OmbrixTestMode"));
    EXPECT_FALSE(StorageManager::HasKey("lang.fr_FR.revision"));
    EXPECT_FALSE(Engine::ProtectedStore::Has("OmbrixToken"));
}

} // namespace
