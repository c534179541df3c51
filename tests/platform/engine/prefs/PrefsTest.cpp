/*
 * Checks the preference store through its static functions and, for the time before a file is
 * opened, through the file class beneath them. The fixture points the shared store at a new
 * temporary folder before each test, and setting a folder again serves as closing and reopening.
 * Values keep their type, so a read as another type gives the caller's default. A parameterised
 * test puts preferences and protected store through the same recovery from an unreadable file.
 */
#include "platform/engine/Prefs.h"

#include "platform/engine/ProtectedStore.h"
#include "tests/platform/engine/prefs/PrefsTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <utility>

namespace Engine {
namespace {

using Testing::TempFolder;

class PrefsTest : public ::testing::Test {
protected:
    // The store is static and would otherwise still be on the folder of the test before. The
    // folder member is constructed before SetUp runs, so its path exists by now.
    void SetUp() override { Prefs::SetFolder(_folder.Path()); }

    TempFolder _folder;
};

TEST_F(PrefsTest, EachTypeRoundTripsAndAbsentKeysGiveTheDefault) {
    // The explicit length keeps the zero byte and the b after it; built from the literal alone,
    // the string would end after the a.
    const std::string withNul("a\0b", 3);
    Prefs::SetInt("int.max", std::numeric_limits<int>::max());
    Prefs::SetInt("int.min", std::numeric_limits<int>::min());
    Prefs::SetFloat("float", 0.1f);
    Prefs::SetFloat("float.inf", -std::numeric_limits<float>::infinity());
    Prefs::SetFloat("float.nan", std::numeric_limits<float>::quiet_NaN());
    Prefs::SetString("text", "Günther 🂡");
    Prefs::SetString("text.empty", "");
    Prefs::SetString(withNul, withNul);
    // A key that looks like SQL has to be stored as plain data. Were it pasted into a statement,
    // the quote would end the literal early.
    Prefs::SetString("x'); DELETE FROM prefs; --", "kept");

    EXPECT_EQ(Prefs::GetInt("int.max"), std::numeric_limits<int>::max());
    EXPECT_EQ(Prefs::GetInt("int.min"), std::numeric_limits<int>::min());
    EXPECT_EQ(Prefs::GetFloat("float"), 0.1f);
    EXPECT_EQ(Prefs::GetFloat("float.inf"), -std::numeric_limits<float>::infinity());
    // NaN is not equal to itself, so it needs isnan. The default of 1 shows that the NaN was read
    // from the store.
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("float.nan", 1.0f)));
    EXPECT_EQ(Prefs::GetString("text"), "Günther 🂡");
    EXPECT_TRUE(Prefs::HasKey("text.empty"));
    // An empty string is a stored value and differs from an absent key, so the default must not
    // replace it.
    EXPECT_EQ(Prefs::GetString("text.empty", "default"), "");
    EXPECT_EQ(Prefs::GetString(withNul), withNul);
    EXPECT_EQ(Prefs::GetString("x'); DELETE FROM prefs; --"), "kept");

    EXPECT_FALSE(Prefs::HasKey("absent"));
    EXPECT_EQ(Prefs::GetInt("absent"), 0);
    EXPECT_EQ(Prefs::GetFloat("absent"), 0.0f);
    EXPECT_EQ(Prefs::GetString("absent"), "");
    EXPECT_EQ(Prefs::GetInt("absent", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(Prefs::GetString("absent", "fallback"), "fallback");
}

// The stored values would convert easily, 5 to 5.0 or "5" to 5, yet none is converted. The
// defaults differ from them so that a conversion would show.
TEST_F(PrefsTest, AValueReadAsAnotherTypeGivesTheDefault) {
    Prefs::SetInt("int", 5);
    Prefs::SetFloat("float", 5.0f);
    Prefs::SetString("text", "5");

    EXPECT_EQ(Prefs::GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetString("int", "none"), "none");
    EXPECT_EQ(Prefs::GetInt("float", -1), -1);
    EXPECT_EQ(Prefs::GetString("float", "none"), "none");
    EXPECT_EQ(Prefs::GetInt("text", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("text", -1.0f), -1.0f);
}

TEST_F(PrefsTest, AWriteReplacesTheValueAndItsType) {
    Prefs::SetInt("key", 7);
    Prefs::SetString("key", "seven");

    // A key has one value whatever its type: the string took the place of the 7, which no longer
    // exists even for an int read.
    EXPECT_EQ(Prefs::GetInt("key", -1), -1);
    EXPECT_EQ(Prefs::GetString("key"), "seven");
}

TEST_F(PrefsTest, DeleteKeyRemovesOneValueAndDeleteAllEveryValue) {
    Prefs::SetInt("a", 1);
    Prefs::SetFloat("b", 2.0f);
    Prefs::SetString("c", "3");
    // Both stores share the folder and the key "c", so the last check shows that DeleteAll clears
    // the preferences without reaching the protected value.
    ProtectedStore::SetFolder(_folder.Path());
    ProtectedStore::Save("c", "secret");

    Prefs::DeleteKey("a");
    Prefs::DeleteKey("never written");
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("a", -1), -1);
    EXPECT_TRUE(Prefs::HasKey("b"));

    Prefs::DeleteAll();
    Prefs::Save();
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_FALSE(Prefs::HasKey("c"));
    EXPECT_EQ(ProtectedStore::Load("c"), "secret");
}

TEST_F(PrefsTest, ValuesAndDeletionsSurviveReopening) {
    Prefs::SetInt("int", 42);
    Prefs::SetFloat("float", 1.25f);
    Prefs::SetString("text", "kept");
    Prefs::SetString("deleted", "gone");
    Prefs::DeleteKey("deleted");

    TempFolder other;
    // Moving to another folder and back makes the store read its file again. The check in between
    // shows that no value is carried over from the first folder.
    Prefs::SetFolder(other.Path());
    EXPECT_FALSE(Prefs::HasKey("int"));
    Prefs::SetFolder(_folder.Path());

    EXPECT_EQ(Prefs::GetInt("int"), 42);
    EXPECT_EQ(Prefs::GetFloat("float"), 1.25f);
    EXPECT_EQ(Prefs::GetString("text"), "kept");
    EXPECT_EQ(Prefs::GetString("int", "not text"), "not text");
    EXPECT_FALSE(Prefs::HasKey("deleted"));
}

TEST_F(PrefsTest, AnUnusableFolderIsLoggedAndKeepsValuesInMemory) {
    Testing::WriteFile(_folder / "file", "a file, not a folder");
    Testing::LogCapture log;
    // The path leads through an ordinary file, so the folder can't be created even by a process
    // with full rights.
    Prefs::SetFolder((_folder / "file" / "data").string());

    Prefs::SetInt("int", 3);
    EXPECT_EQ(Prefs::GetInt("int"), 3);
    // The failure is logged once, when the folder is set; the write and the read after it add no
    // entries.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, LogType::Error);
    EXPECT_THAT(log.Entries()[0].message, ::testing::HasSubstr("prefs.sqlite"));
}

TEST(PrefsFileTest, BeforeOpeningValuesLiveInMemoryOnly) {
    TempFolder folder;
    PrefsFile store("store.sqlite", PrefsFile::Access::Default);
    store.Write("early", 1);
    EXPECT_EQ(store.Read("early"), PrefsFile::Value(1));

    store.Open(folder.Path());
    // Opening starts from what the file holds: the early value is dropped, not written into it.
    EXPECT_EQ(store.Read("early"), std::nullopt);
    store.Write("late", 2);
    EXPECT_TRUE(std::filesystem::exists(folder / "store.sqlite"));
}

// The same recovery for both stores: the unreadable file is kept aside with a warning, the store
// starts empty and what is written next is kept.
struct CorruptCase {
    // Plain function pointers are enough because both stores are static. The lambdas passed in
    // below capture nothing and so convert to them.
    const char* fileName;
    void (*setFolder)(const std::string&);
    void (*write)();
    bool (*isWritten)();
};

// GoogleTest finds this by argument lookup and prints the file name for a failing case instead of
// the raw bytes of the struct.
void PrintTo(const CorruptCase& store, std::ostream* out) { *out << store.fileName; }

class CorruptFileTest : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(CorruptFileTest, IsMovedAsideAndAFreshStoreStarted) {
    const CorruptCase& store = GetParam();
    TempFolder folder;
    // A run of one repeated byte has no SQLite header, so opening it as a database fails.
    const std::string garbage(4096, '\x5a');
    Testing::WriteFile(folder / store.fileName, garbage);

    Testing::LogCapture log;
    store.setFolder(folder.Path());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, LogType::Warning);
    EXPECT_THAT(log.Entries()[0].message, ::testing::HasSubstr(std::string(store.fileName) + ".corrupt"));
    EXPECT_FALSE(store.isWritten());
    store.write();
    // Opening the folder again reads the fresh file from disk. The log still has its single entry
    // afterwards, so the new file was accepted and not moved aside as well.
    store.setFolder(folder.Path());

    EXPECT_TRUE(store.isWritten());
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(Testing::ReadFile(folder / (std::string(store.fileName) + ".corrupt")), garbage);

    // Each later failure keeps its own copy beside the earlier ones.
    const std::string second(4096, '\x6b');
    const std::string third(4096, '\x7c');
    TempFolder elsewhere;
    // The first copy has no number and later ones count from 2. Each round uses different content,
    // so an overwritten or swapped copy would be seen in the comparisons.
    for (const auto& [content, aside] : {std::pair{second, ".corrupt.2"}, std::pair{third, ".corrupt.3"}}) {
        store.setFolder(elsewhere.Path());  // lets go of the file before it is spoilt
        Testing::WriteFile(folder / store.fileName, content);
        store.setFolder(folder.Path());
        EXPECT_THAT(log.Entries().back().message, ::testing::HasSubstr(std::string(store.fileName) + aside));
        EXPECT_EQ(Testing::ReadFile(folder / (std::string(store.fileName) + aside)), content);
    }
    EXPECT_EQ(Testing::ReadFile(folder / (std::string(store.fileName) + ".corrupt")), garbage);
    EXPECT_EQ(Testing::ReadFile(folder / (std::string(store.fileName) + ".corrupt.2")), second);
}

// The last argument names the cases by index. Test names within a suite must be unique, so a third
// store needs a name of its own here.
INSTANTIATE_TEST_SUITE_P(
    Stores, CorruptFileTest,
    ::testing::Values(CorruptCase{"prefs.sqlite", &Prefs::SetFolder, [] { Prefs::SetInt("key", 1); },
                                  [] { return Prefs::GetInt("key") == 1; }},
                      CorruptCase{"protected.sqlite", &ProtectedStore::SetFolder,
                                  [] { ProtectedStore::Save("key", "secret"); },
                                  [] { return ProtectedStore::Load("key") == "secret"; }}),
    [](const auto& testCase) { return testCase.index == 0 ? std::string("Prefs") : std::string("ProtectedStore"); });

} // namespace
} // namespace Engine
