/*
 * Runs coroutines on a bare behaviour and checks in which frame each wait lets them go on, and
 * what stops them. A routine writes its steps into the recorder's journal as text plus frame
 * number, such as "end@6", and the tests compare the trace. StartCoroutine runs a routine up to
 * its first yield before it returns, so steps taken before the first frame carry frame 0; later
 * steps come from the loop.
 */
#include "tests/platform/engine/Recorder.h"

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace EngineTest {
namespace {

using Engine::GameObject;
using ::testing::ElementsAre;

class Host : public Engine::Behaviour {};

// Where routines write down what they did, with the frame they did it in.
std::vector<std::string>& Trace() { return Recorder::Journal(); }
void Mark(const std::string& what) { Trace().push_back(what + "@" + std::to_string(Engine::Time::FrameCount())); }

// The wait is taken by value: the routine outlives the call that made it, and its own shared
// pointer keeps the wait alive while it is suspended.
Base::Enumerator WaitOnce(std::shared_ptr<Base::YieldInstruction> wait) {
    Mark("begin");
    co_yield wait;
    Mark("end");
}

Base::Enumerator YieldNull() {
    Mark("begin");
    co_yield nullptr;
    Mark("end");
}

// Ends when the test sets done, so the frame it completes in is chosen by hand.
class FakeOperation : public Engine::AsyncOperation {
public:
    bool done = false;
    bool IsDone() const override { return done; }
};

class RoutineTest : public ::testing::Test, protected EngineFixture {
protected:
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
};

// Each wait, started before frame 1 at 1/60 s a frame: the frame it resumes in.
TEST_F(RoutineTest, EachWaitResumesOnItsFrame) {
    bool flag = false;
    auto operation = std::make_shared<FakeOperation>();
    struct Case {
        std::string name;
        std::function<Base::Enumerator()> routine;
        std::function<void()> atFrame3;  // what makes it go on, when something must
        std::string resumed;
    };
    // At 1/60 s a frame, 0.1 s is 6 frames and 0.05 s is 3. The end of frame 1 still counts as
    // frame 1. The last three wait on something set just before frame 3 is stepped, and go on in
    // that same frame.
    const std::vector<Case> cases = {
        {"null", [] { return YieldNull(); }, {}, "end@1"},
        {"seconds", [] { return WaitOnce(std::make_shared<Engine::WaitForSeconds>(0.1f)); }, {}, "end@6"},
        {"realtime", [] { return WaitOnce(std::make_shared<Engine::WaitForSecondsRealtime>(0.05f)); }, {}, "end@3"},
        {"end of frame", [] { return WaitOnce(std::make_shared<Engine::WaitForEndOfFrame>()); }, {}, "end@1"},
        {"until", [&] { return WaitOnce(std::make_shared<Engine::WaitUntil>([&] { return flag; })); },
         [&] { flag = true; }, "end@3"},
        {"while", [&] { return WaitOnce(std::make_shared<Engine::WaitWhile>([&] { return !flag; })); },
         [&] { flag = true; }, "end@3"},
        {"operation", [&] { return WaitOnce(operation); }, [&] { operation->done = true; }, "end@3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the frame count at 0 again, so that each case can expect begin@0, and a new host
        // is made after it. flag and done are shared by the cases and must be put back too: a flag
        // left true by "until" would let "while" go on too early.
        Engine::Loop::Reset();
        host = GameObject::Create("Host")->AddComponent<Host>();
        Trace().clear();
        flag = false;
        operation->done = false;
        host->StartCoroutine(c.routine());
        for (int frame = 1; frame <= 8; ++frame) {
            if (frame == 3 && c.atFrame3) c.atFrame3();
            loop.Step(1.0 / 60);
        }
        EXPECT_THAT(Trace(), ElementsAre("begin@0", c.resumed));
    }
}

TEST_F(RoutineTest, GameSecondsFollowTheTimeScaleRealSecondsDoNot) {
    host->StartCoroutine(WaitOnce(std::make_shared<Engine::WaitForSeconds>(1)));
    host->StartCoroutine(WaitOnce(std::make_shared<Engine::WaitForSecondsRealtime>(1)));
    // 60 frames are 1 s of real time but 0.5 s of game time, so the first end in the trace comes
    // from the routine started second.
    Engine::Time::SetTimeScale(0.5f);
    loop.RunFrames(60);
    EXPECT_THAT(Trace(), ElementsAre("begin@0", "begin@0", "end@60"));
    loop.RunFrames(60);
    EXPECT_THAT(Trace(), ElementsAre("begin@0", "begin@0", "end@60", "end@120"));
}

// A page routine: two ends of frame in a row are two frames.
Base::Enumerator TwoEndsOfFrame(std::shared_ptr<Engine::WaitForEndOfFrame> wait) {
    co_yield wait;
    Mark("first");
    co_yield wait;
    Mark("second");
}

TEST_F(RoutineTest, EndOfFrameComesAfterLateUpdateAndAgainNextFrame) {
    GameObject::Create("R")->AddComponent<Recorder>();
    loop.Step(0.01);
    Trace().clear();
    host->StartCoroutine(TwoEndsOfFrame(std::make_shared<Engine::WaitForEndOfFrame>()));
    loop.Step(0.01);
    loop.Step(0.01);
    EXPECT_THAT(Trace(), ElementsAre("R.FixedUpdate", "R.Update", "R.LateUpdate", "first@2", "R.Update", "R.LateUpdate",
                                     "second@3"));
}

Base::Enumerator Child(std::string name) {
    Mark(name + " child");
    co_yield nullptr;
    Mark(name + " child done");
}

Base::Enumerator Parent() {
    co_yield Child("nested");
    Mark("after nested");
}

Base::Enumerator WaitForHandle(Engine::Coroutine other) {
    co_yield other;
    Mark("after handle");
}

TEST_F(RoutineTest, NestedRoutinesAndHandles) {
    // The parent goes on in the frame its child ends, without losing one. The wait on a handle
    // further down does the same in frame 2.
    host->StartCoroutine(Parent());
    EXPECT_THAT(Trace(), ElementsAre("nested child@0"));  // the child's first step runs at once
    loop.Step(0.01);
    EXPECT_THAT(Trace(), ElementsAre("nested child@0", "nested child done@1", "after nested@1"));

    Trace().clear();
    Engine::Coroutine child = host->StartCoroutine(Child("handled"));
    host->StartCoroutine(WaitForHandle(child));
    EXPECT_TRUE(child.IsRunning());
    loop.Step(0.01);
    EXPECT_FALSE(child.IsRunning());
    loop.Step(0.01);
    EXPECT_THAT(Trace(), ElementsAre("handled child@1", "handled child done@2", "after handle@2"));
}

Base::Enumerator Forever(std::string name) {
    for (;;) {
        Mark(name);
        co_yield nullptr;
    }
}

TEST_F(RoutineTest, StoppingByHandleAllAndDeactivation) {
    Engine::Coroutine a = host->StartCoroutine(Forever("a"));
    host->StartCoroutine(Forever("b"));
    loop.Step(0.01);
    host->StopCoroutine(a);
    loop.Step(0.01);
    EXPECT_THAT(Trace(), ElementsAre("a@0", "b@0", "a@1", "b@1", "b@2"));

    host->StopAllCoroutines();
    host->StartCoroutine(Forever("c"));
    host->SetEnabled(false);  // disabling goes on running it
    loop.Step(0.01);
    host->GetGameObject()->SetActive(false);  // deactivating ends it
    loop.Step(0.01);
    EXPECT_THAT(Trace(), ElementsAre("a@0", "b@0", "a@1", "b@1", "b@2", "c@2", "c@3"));

    const QuietLog quiet;
    EXPECT_FALSE(host->StartCoroutine(Forever("d")));  // refused on an inactive object

    host->GetGameObject()->SetActive(true);
    // Destroy only marks the object, so it still accepts a routine and runs it through frame 5;
    // there is no e@6.
    Engine::Object::Destroy(host->GetGameObject());
    Trace().clear();
    host->StartCoroutine(Forever("e"));
    loop.Step(0.01);
    loop.Step(0.01);
    EXPECT_THAT(Trace(), ElementsAre("e@4", "e@5"));  // ended with its object at the end of frame 5
}

// A routine that stops itself and deactivates its own object while it runs.
Base::Enumerator StopsItself(Host* self) {
    Mark("running");
    co_yield nullptr;
    // Neither call cuts the routine off in the middle: it runs on to its next yield and is not
    // resumed after that.
    self->StopAllCoroutines();
    self->GetGameObject()->SetActive(false);
    Mark("still running to its yield");
    co_yield nullptr;
    Mark("never");
}

Base::Enumerator Throws() {
    // Yields first, so that the throw happens while the loop resumes it and not inside
    // StartCoroutine.
    co_yield nullptr;
    throw std::runtime_error("routine failed");
}

TEST_F(RoutineTest, SelfStopAndExceptionsEndTheRoutineOnly) {
    const QuietLog quiet;
    host->StartCoroutine(StopsItself(host));
    // Sits on an object of its own, because the other routine deactivates host, which would end
    // this one as well.
    Engine::Coroutine failing = GameObject::Create("Other")->AddComponent<Host>()->StartCoroutine(Throws());
    loop.RunFrames(3);
    EXPECT_THAT(Trace(), ElementsAre("running@0", "still running to its yield@1"));
    EXPECT_FALSE(failing.IsRunning());
}

TEST_F(RoutineTest, ReusedWaitObject) {
    auto wait = std::make_shared<Engine::WaitForSeconds>(0.5f);
    host->StartCoroutine(WaitOnce(wait));
    loop.RunFrames(10);
    // Both routines wait on one object, 30 frames each: 0 to 30 and 10 to 40. The start of a wait
    // must therefore be kept per routine; kept in the wait itself, the second begin would disturb
    // the first one's end.
    host->StartCoroutine(WaitOnce(wait));
    loop.RunFrames(30);
    EXPECT_THAT(Trace(), ElementsAre("begin@0", "begin@10", "end@30", "end@40"));
}

} // namespace
} // namespace EngineTest
