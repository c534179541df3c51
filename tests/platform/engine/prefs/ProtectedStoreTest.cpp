/*
 * Checks that the protected store keeps its values over a reopening, leaves no readable remains of
 * removed ones and restricts its files to their owner. The tests use the static functions on a
 * temporary folder and then look at the files themselves, both content and mode bits. SQLite's
 * write-ahead journal, the file ending in -wal, matters throughout, because it can hold data that
 * the main file no longer has. Flush is called where a test depends on the journal's work being
 * finished.
 */
#include "platform/engine/ProtectedStore.h"

#include "platform/engine/Prefs.h"
#include "tests/platform/engine/prefs/PrefsTesting.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace Engine {
namespace {

using Testing::TempFolder;

class ProtectedStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ProtectedStore::SetFolder(_folder.Path()); }

    TempFolder _folder;
};

TEST_F(ProtectedStoreTest, SaveLoadHasAndRemove) {
    // An absent key loads as no value, which is distinct from the empty string saved further down.
    EXPECT_EQ(ProtectedStore::Load("token"), std::nullopt);
    EXPECT_FALSE(ProtectedStore::Has("token"));

    ProtectedStore::Save("token", "first");
    ProtectedStore::Save("token", "second");
    ProtectedStore::Save("empty", "");
    EXPECT_EQ(ProtectedStore::Load("token"), "second");
    EXPECT_EQ(ProtectedStore::Load("empty"), "");
    EXPECT_TRUE(ProtectedStore::Has("empty"));

    ProtectedStore::Remove("token");
    EXPECT_EQ(ProtectedStore::Load("token"), std::nullopt);
    EXPECT_TRUE(ProtectedStore::Has("empty"));

    ProtectedStore::RemoveAll();
    EXPECT_FALSE(ProtectedStore::Has("empty"));
}

TEST_F(ProtectedStoreTest, SecretsSurviveReopeningAndStayOutOfThePrefsFile) {
    // Both stores are put in one folder, so the search below reads the preferences file that lies
    // beside the protected one.
    Prefs::SetFolder(_folder.Path());
    ProtectedStore::Save("token", "s3cr3t-value");
    ProtectedStore::Save("removed", "gone");
    ProtectedStore::Remove("removed");

    ProtectedStore::SetFolder(_folder.Path());
    EXPECT_EQ(ProtectedStore::Load("token"), "s3cr3t-value");
    EXPECT_FALSE(ProtectedStore::Has("removed"));
    EXPECT_FALSE(Prefs::HasKey("token"));
    EXPECT_EQ(Testing::ReadFile(_folder / "prefs.sqlite").find("s3cr3t-value"), std::string::npos);
}

// Nothing of a removed or replaced secret stays readable in the file or its journal.
TEST_F(ProtectedStoreTest, ARemovedSecretLeavesNoTraceInAnyFile) {
    // The long run of one letter is the part shared by the three secrets that must vanish, so one
    // search covers a removed, a replaced and a last-written secret.
    const std::string secret(300, 'Q');
    ProtectedStore::Save("token", "kept-one");
    ProtectedStore::Save("removed", secret + "removed");
    ProtectedStore::Save("replaced", secret + "replaced");
    ProtectedStore::Save("replaced", "new");
    ProtectedStore::Remove("removed");
    ProtectedStore::Save("cleared", secret + "cleared");
    ProtectedStore::Remove("cleared");
    // The scan reads the files directly, so pending work on the journal has to be done first.
    ProtectedStore::Flush();

    // Goes through whatever files the folder holds, so the journal is searched without being
    // named.
    for (const auto& entry : std::filesystem::directory_iterator(_folder.Path())) {
        SCOPED_TRACE(entry.path().string());
        EXPECT_EQ(Testing::ReadFile(entry.path()).find(secret), std::string::npos);
    }
    // After the reopening the values come from the file, which shows that clearing the old secrets
    // did not cost the ones still wanted.
    ProtectedStore::SetFolder(_folder.Path());
    EXPECT_EQ(ProtectedStore::Load("token"), "kept-one");
    EXPECT_EQ(ProtectedStore::Load("replaced"), "new");
}

// The journal is emptied on a worker once the writes pause: writes that come while it works wait
// for it and are kept, and none is reported as failed.
TEST_F(ProtectedStoreTest, WritesMeetingTheJournalsEmptyingAreKept) {
    Testing::LogCapture log;
    int written = 0;
    for (int burst = 0; burst < 5; ++burst) {
        ProtectedStore::Save("burst", std::to_string(burst));
        // About when the worker starts on the pause, the next burst begins.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // The counter runs on over the bursts, so no key is used twice: 5 bursts of 50 give key.0
        // to key.249, and a lost write can't be hidden by a later one.
        for (int i = 0; i < 50; ++i, ++written) ProtectedStore::Save("key." + std::to_string(written), "value");
    }
    ProtectedStore::Flush();
    for (int i = 0; i < written; ++i) EXPECT_EQ(ProtectedStore::Load("key." + std::to_string(i)), "value") << i;
    // The streamed message is evaluated only if the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
}

// The file and the journal that a crash may leave behind are owner-only, whatever they were before.
struct PermissionCase {
    const char* name;
    // No value means that the file is not created beforehand and the store has to make it.
    std::optional<mode_t> fileMode;
    std::optional<mode_t> staleJournalMode;
};

void PrintTo(const PermissionCase& permissions, std::ostream* out) { *out << permissions.name; }

class ProtectedFilePermissionTest : public ::testing::TestWithParam<PermissionCase> {};

// The mask drops the file type bits and keeps the nine permission bits, so results compare
// directly with values such as 0600.
mode_t ModeOf(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 0777;
}

// The preferences too, and the data folder that holds both.
TEST(DataFolderPermissionTest, TheFolderAndBothStoresAreOwnerOnly) {
    TempFolder parent;
    const auto folder = parent / "data";
    std::filesystem::create_directory(folder);
    // The mode is set by chmod because the one given at creation is narrowed by the process's
    // umask.
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    // SQLite takes an empty file for an empty database, so the store opens this one and must
    // tighten its mode rather than create it.
    Testing::WriteFile(folder / "prefs.sqlite", "");
    ASSERT_EQ(::chmod((folder / "prefs.sqlite").c_str(), 0644), 0);

    Prefs::SetFolder(folder.string());
    ProtectedStore::SetFolder(folder.string());
    Prefs::SetInt("key", 1);
    ProtectedStore::Save("token", "secret");

    EXPECT_EQ(ModeOf(folder), 0700u);
    // The preferences' journal is looked at while the store is still open, as SQLite normally
    // deletes it when the last connection closes.
    for (const char* file : {"prefs.sqlite", "prefs.sqlite-wal", "protected.sqlite"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(ModeOf(folder / file), 0600u);
    }
    EXPECT_EQ(Prefs::GetInt("key"), 1);
}

TEST_P(ProtectedFilePermissionTest, AreOwnerOnly) {
    const PermissionCase& permissions = GetParam();
    TempFolder folder;
    const auto file = folder / "protected.sqlite";
    const auto journal = folder / "protected.sqlite-wal";
    if (permissions.fileMode) {
        Testing::WriteFile(file, "");
        ASSERT_EQ(::chmod(file.c_str(), *permissions.fileMode), 0);
    }
    // A journal left from an earlier run may already exist with wider rights, so its mode must be
    // corrected too and not just set on creation.
    if (permissions.staleJournalMode) {
        Testing::WriteFile(journal, "");
        ASSERT_EQ(::chmod(journal.c_str(), *permissions.staleJournalMode), 0);
    }

    ProtectedStore::SetFolder(folder.Path());
    ProtectedStore::Save("token", "secret");

    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_EQ(ModeOf(journal), 0600u);
    EXPECT_EQ(ProtectedStore::Load("token"), "secret");
}

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Files, ProtectedFilePermissionTest,
                         ::testing::Values(PermissionCase{"New", std::nullopt, std::nullopt},
                                           PermissionCase{"ReadableByAll", 0644, std::nullopt},
                                           PermissionCase{"WritableByAll", 0666, 0666}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace Engine
