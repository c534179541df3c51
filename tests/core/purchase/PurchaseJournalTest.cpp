/*
 * Drives the purchase journal through the life of an entry: begun, given a receipt, answered by
 * the server with a code, and aged by CountStart, which stands for one start of the app. The tests
 * show which answers keep an entry open, which close it, and after how many starts it is dropped.
 * The journal's functions are static, so the entries are state shared by all calls. The fixture
 * points the engine at a folder of its own and records log messages, because dropping a purchase
 * is reported there.
 */
#include "core/purchase/PurchaseJournal.h"

#include "platform/engine/Application.h"
#include "platform/engine/Prefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::Payment::JournalEntry;
using Com::Ombrix::Payment::PurchaseJournal;
using testing::ElementsAre;

// The journal in the protected store of a fresh data folder.
class PurchaseJournalTest : public ::testing::Test {
protected:
    // The folder must exist and be set as the data path before a test touches the journal; _folder
    // is already initialised when this body runs.
    PurchaseJournalTest() {
        std::filesystem::create_directories(_folder);
        Engine::Application::SetDataPath(_folder.string());
        _logToken = Engine::Application::LogMessageReceived.Add(
            [this](Base::Event<Engine::LogMessageArgs>::Sender, const Engine::LogMessageArgs& e) { logged.push_back(e.message); });
    }
    // The handler captures this, so it has to be removed before the fixture is gone.
    ~PurchaseJournalTest() override {
        Engine::Application::LogMessageReceived.Remove(_logToken);
        std::filesystem::remove_all(_folder);
    }

    // A purchase the store has answered.
    static std::string Answered() {
        const JournalEntry entry = PurchaseJournal::Begin("Shop", 3, -1, 8, "chips.a");
        EXPECT_TRUE(PurchaseJournal::SetReceipt(entry.Id, "t-1", "secret-receipt"));
        return entry.Id;
    }

    std::vector<std::string> logged;

private:
    // Process id and test name together keep parallel runs and neighbouring tests from sharing a
    // journal.
    std::filesystem::path _folder = std::filesystem::temp_directory_path() /
                                    ("dornvale-journal-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Base::EventToken _logToken;
};

// Zero, these 5xx codes, 403, 600 and 640 all count as no verdict on the receipt, so five starts
// neither close the entry nor lose its text.
TEST_F(PurchaseJournalTest, AReceiptTheServerCouldNotLookAtIsKeptThroughEveryStart) {
    for (const int code : {0, 500, 502, 503, 403, 600, 640}) {
        SCOPED_TRACE(code);
        // Saving an empty list drops the entry left by the previous code.
        PurchaseJournal::Save({});
        const std::string id = Answered();
        EXPECT_FALSE(PurchaseJournal::Answered(id, code));
        for (int start = 0; start < 5; ++start) PurchaseJournal::CountStart();
        const auto kept = PurchaseJournal::Find(id);
        ASSERT_TRUE(kept);
        EXPECT_FALSE(kept->Closed);
        EXPECT_EQ(kept->Receipt, "secret-receipt");
    }
    EXPECT_TRUE(logged.empty());
}

// The starts are counted from the refusal: after the first and second the entry is open, the third
// closes it and logs once, the fourth removes it.
TEST_F(PurchaseJournalTest, ARefusedReceiptIsKeptForTwoMoreStartsThenGivenUpWithALogLine) {
    for (const int code : {400, 404, 620, 666}) {
        SCOPED_TRACE(code);
        PurchaseJournal::Save({});
        logged.clear();
        const std::string id = Answered();
        EXPECT_FALSE(PurchaseJournal::Answered(id, code));
        PurchaseJournal::CountStart();
        // A repeated refusal must not restart the count, or a receipt refused at every start would
        // never be given up.
        EXPECT_FALSE(PurchaseJournal::Answered(id, code)) << "refused again: the count goes on";
        PurchaseJournal::CountStart();
        ASSERT_TRUE(PurchaseJournal::Find(id));
        EXPECT_FALSE(PurchaseJournal::Find(id)->Closed) << "still sent at the second start";

        PurchaseJournal::CountStart();
        ASSERT_TRUE(PurchaseJournal::Find(id)) << "kept, closed, for the store to be told";
        EXPECT_TRUE(PurchaseJournal::Find(id)->Closed);
        EXPECT_THAT(logged, ElementsAre("------> PurchaseJournal: the server refused the receipt of chips.a (t-1); dropped"));
        PurchaseJournal::CountStart();
        EXPECT_FALSE(PurchaseJournal::Find(id));
    }
}

TEST_F(PurchaseJournalTest, ATakenReceiptClosesItsEntry) {
    const std::string id = Answered();
    // True means the entry is settled; a refusal or an undecided answer returns false.
    EXPECT_TRUE(PurchaseJournal::Answered(id, 200));
    ASSERT_TRUE(PurchaseJournal::Find(id));
    EXPECT_TRUE(PurchaseJournal::Find(id)->Closed);
    for (int start = 0; start < 3; ++start) PurchaseJournal::CountStart();
    EXPECT_TRUE(PurchaseJournal::Entries().empty()) << "a store that never delivers it again leaves nothing behind";
    EXPECT_TRUE(logged.empty());
}

// An entry without a receipt ages by itself, with no call to Answered.
TEST_F(PurchaseJournalTest, APurchaseTheStoreNeverAnsweredWaitsTwoStartsForItsAnswer) {
    const JournalEntry entry = PurchaseJournal::Begin("Quest", 2, -1, 8, "boost.a");
    PurchaseJournal::CountStart();
    PurchaseJournal::CountStart();
    ASSERT_TRUE(PurchaseJournal::Find(entry.Id));
    PurchaseJournal::CountStart();
    ASSERT_TRUE(PurchaseJournal::Find(entry.Id));
    // After three starts the entry still accepts its receipt, and from then on it no longer ages:
    // five more starts leave it in place.
    EXPECT_TRUE(PurchaseJournal::SetReceipt(entry.Id, "t-4", "late")) << "delivered at last";
    for (int start = 0; start < 5; ++start) PurchaseJournal::CountStart();
    EXPECT_TRUE(PurchaseJournal::Find(entry.Id)) << "an answered purchase waits for its receipt to be taken";

    const JournalEntry never = PurchaseJournal::Begin("Quest", 2, -1, 8, "boost.b");
    for (int start = 0; start < 4; ++start) PurchaseJournal::CountStart();
    EXPECT_FALSE(PurchaseJournal::Find(never.Id));
    // A single line, for boost.b, also shows that boost.a was not reported while it waited through
    // its three starts.
    EXPECT_THAT(logged, ElementsAre("------> PurchaseJournal: the store never answered a purchase of boost.b; dropped"));
}

TEST_F(PurchaseJournalTest, TheJournalIsKeptInTheProtectedStoreOnly) {
    Answered();
    EXPECT_FALSE(Engine::Prefs::HasKey(PurchaseJournal::Key));
    EXPECT_EQ(PurchaseJournal::FindByStoreTransaction("t-1")->Receipt, "secret-receipt");
}

} // namespace
