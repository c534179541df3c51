/*
 * Checks two kinds of callback that hold their target weakly: one that logs when the target is
 * gone, and a light one that returns whether it ran. The fixture owns the target object and swaps
 * the global console logger for a recording one, so a test drops the target with a reset and then
 * reads what was called and logged. The listener and the logger record plain text, which lets
 * order and arguments be compared in one go.
 */
#include "core/weakevents/WeakAction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;

// Each method notes its name and arguments, so the list shows the order of calls as well.
class Listener {
public:
    std::vector<std::string> calls;
    void Ping() { calls.push_back("ping"); }
    void Take(int value) { calls.push_back("take " + std::to_string(value)); }
    void Pair(int a, std::string b) { calls.push_back("pair " + std::to_string(a) + " " + b); }
};

// Turns an entry into one line: the level first, then the text, then a mark if a stack was given.
// The stack itself is left out, as it would differ between builds.
class RecordingLogger final : public SystemUtility::ILogger {
public:
    std::vector<std::string> entries;
    void Log(std::string_view txt, std::string_view stack, Engine::LogType type) override {
        const char* level = type == Engine::LogType::Error ? "error " : type == Engine::LogType::Warning ? "warning " : "";
        entries.push_back(level + std::string(txt) + (stack.empty() ? "" : " +stack"));
    }
};

class WeakActionTest : public testing::Test {
protected:
    // The logger is global, so the previous one is kept and put back afterwards.
    void SetUp() override { _saved = std::exchange(SystemUtility::Console::logger, logger); }
    void TearDown() override { SystemUtility::Console::logger = _saved; }
    const std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();

private:
    std::shared_ptr<SystemUtility::ILogger> _saved;
};

TEST_F(WeakActionTest, RunsTheMethodWithItsArgumentsWhileTheObjectLives) {
    const WeakAction<> ping(listener, &Listener::Ping);
    const WeakAction<int> take(listener, &Listener::Take);
    const WeakAction<int, std::string> pair(listener, &Listener::Pair);
    ping.Invoke();
    take.Invoke(7);
    pair.Invoke(1, "two");
    EXPECT_TRUE(take.IsValid());
    EXPECT_THAT(listener->calls, ElementsAre("ping", "take 7", "pair 1 two"));
    EXPECT_TRUE(logger->entries.empty());
}

// Without arguments a call on a gone object is an error with the stack; with them, a warning.
TEST_F(WeakActionTest, CallOnAGoneObjectLogsAndRunsNothing) {
    const WeakAction<> ping(listener, &Listener::Ping);
    const WeakAction<int> take(listener, &Listener::Take);
    const WeakAction<int, std::string> pair(listener, &Listener::Pair);
    // Watches the object without owning it, to tell whether the callbacks do.
    const std::weak_ptr<Listener> watch = listener;
    // Drops the fixture's reference, the only strong one if the wrappers hold none.
    listener.reset();
    EXPECT_TRUE(watch.expired());  // the wrappers do not keep it

    EXPECT_FALSE(take.IsValid());
    ping.Invoke();
    take.Invoke(7);
    pair.Invoke(1, "two");
    EXPECT_THAT(logger->entries,
                ElementsAre("error -!!!!!!-> Target of weak action has been garbage collected +stack",
                            "warning ------> Target of weak action has been garbage collected",
                            "warning ------> Target of weak action has been garbage collected"));
}

TEST_F(WeakActionTest, LightFormReportsWhetherItRanAndNeverLogs) {
    BetterWeakEvents::WeakAction<int> take(listener, &Listener::Take);
    EXPECT_TRUE(take.Invoke(3));
    listener.reset();
    // The return value is the caller's only sign that the target has gone.
    EXPECT_FALSE(take.Invoke(4));
    EXPECT_TRUE(logger->entries.empty());
}

TEST_F(WeakActionTest, LightFormReleaseStopsCalls) {
    BetterWeakEvents::WeakAction<> ping(listener, &Listener::Ping);
    // The listener is still alive here, so the refused call comes from the release alone.
    ping.Release();
    EXPECT_FALSE(ping.Invoke());
    EXPECT_TRUE(listener->calls.empty());
}

TEST_F(WeakActionTest, LightFormsAreEqualOverTheSameMethodWhateverTheObject) {
    const auto other = std::make_shared<Listener>();
    // Equality looks at the method and leaves the object out: two listeners give equal actions.
    const BetterWeakEvents::WeakAction<int> mine(listener, &Listener::Take);
    const BetterWeakEvents::WeakAction<int> theirs(other, &Listener::Take);
    const BetterWeakEvents::WeakAction<> ping(listener, &Listener::Ping);
    const BetterWeakEvents::WeakAction<> ping2(other, &Listener::Ping);
    EXPECT_TRUE(mine.Equals(theirs));
    EXPECT_TRUE(ping.Equals(ping2));

    // Has a method of the same name and signature, so only the class tells the two apart.
    struct Other {
        void Take(int) {}
    };
    // The temporary object dies at the end of this statement, so the comparison also has to work
    // on an action whose target is gone.
    const BetterWeakEvents::WeakAction<int> unrelated(std::make_shared<Other>(), &Other::Take);
    EXPECT_FALSE(mine.Equals(unrelated));
}

} // namespace
