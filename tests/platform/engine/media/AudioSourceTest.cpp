/*
 * Checks when an Engine::AudioSource counts as playing, without listening to any sound. Make
 * builds a silent source with a clip of one second, a test starts or stops it, and Trace steps the
 * fixture's loop and turns IsPlaying into a string with one character per frame. At 0.125 s a
 * frame the clip lasts eight frames, so a trace shows both the start and the end to the frame.
 */
#include "tests/platform/engine/media/MediaTesting.h"

#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace EngineTest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

Engine::AudioClipPtr OneSecond(std::string name = "WindowPopup") {
    return std::make_shared<Engine::AudioClip>(std::move(name), 1.0f);
}

class AudioSourceTest : public ::testing::Test {
protected:
    Engine::AudioSource& Make() {
        auto* source = Engine::GameObject::Create("Timer")->AddComponent<Engine::AudioSource>();
        // Leaves starting to the test: a source made here plays once Play or PlayDelayed is
        // called.
        source->SetPlayOnAwake(false);
        source->SetClip(OneSecond());
        return *source;
    }
    // IsPlaying after each of `frames` frames: '#' playing, '-' not.
    std::string Trace(const Engine::AudioSource& source, int frames) {
        std::string trace;
        for (int i = 0; i < frames; ++i) {
            loop.Step(Frame);
            trace += source.IsPlaying() ? '#' : '-';
        }
        return trace;
    }

    Engine::SteppedLoop loop{Frame};
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthAfterAnyDelayOrForeverWhenLooping) {
    struct Case {
        bool loop;
        float delay;
        const char* trace;  // a frame is 1/8 s, the clip 1 s
    };
    // IsPlaying is false during the delay and again from the frame in which the clip ends. Without
    // a delay the end falls on frame 8, giving seven '#'. With 0.5 s the start falls on frame 4
    // and the end on frame 12, giving eight.
    const Case cases[] = {
        {false, 0, "#######-----"},
        {false, 0.5f, "---########-"},
        {true, 0, "############"},
        {true, 0.5f, "---#########"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << ", delay " << c.delay);
        Engine::SteppedLoop fresh{Frame};
        Engine::AudioSource& source = Make();
        source.SetLoop(c.loop);
        source.PlayDelayed(c.delay);
        EXPECT_EQ(Trace(source, 12), c.trace);
    }
}

TEST_F(AudioSourceTest, TurningLoopingOffLetsTheCurrentPassFinish) {
    Engine::AudioSource& source = Make();
    source.SetLoop(true);
    source.Play();
    loop.RunFrames(20);  // 2.5 s: half-way through the third pass
    source.SetLoop(false);
    // Half a pass is left, four frames: three still play and the fourth reaches the end.
    EXPECT_EQ(Trace(source, 6), "###---");
}

TEST_F(AudioSourceTest, StopAndPlayAgainRestartFromTheBeginning) {
    Engine::AudioSource& source = Make();
    source.PlayDelayed(0.25f);
    source.Stop();
    // The delayed start was due in frame 2; Stop cancels it as well.
    EXPECT_EQ(Trace(source, 3), "---");

    source.Play();
    loop.RunFrames(6);
    source.Play();
    // Six of the eight frames had gone by. Without a restart the trace would be "#-------".
    EXPECT_EQ(Trace(source, 8), "#######-");
}

TEST_F(AudioSourceTest, RunsOnUnscaledTime) {
    Engine::AudioSource& source = Make();
    Engine::Time::SetTimeScale(0);
    source.Play();
    // The same trace as at normal speed, although scaled time stands still.
    EXPECT_EQ(Trace(source, 8), "#######-");
}

TEST_F(AudioSourceTest, AnotherClipOrDisablingStopsIt) {
    Engine::AudioSource& source = Make();
    source.Play();
    // Setting the clip it already has must not interrupt it; a different clip does.
    source.SetClip(source.Clip());
    EXPECT_TRUE(source.IsPlaying());
    source.SetClip(OneSecond("PlayCard"));
    EXPECT_FALSE(source.IsPlaying());

    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());

    LogCapture log;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_THAT(log.messages, ElementsAre(HasSubstr("disabled audio source")));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipSetInTheScene) {
    for (bool playOnAwake : {true, false}) {
        SCOPED_TRACE(playOnAwake);
        const Engine::Prefab prefab("Music", [playOnAwake](Engine::Transform* parent) {
            auto* go = Engine::GameObject::Create("Music", parent);
            auto* source = go->AddComponent<Engine::AudioSource>();
            // Clip and flag are set after the component was added, so the source can decide
            // whether to start no sooner than when the builder has set them.
            source->SetClip(OneSecond("Background"));
            source->SetPlayOnAwake(playOnAwake);
            return go;
        });
        auto* source = Engine::Object::Instantiate(prefab)->GetComponent<Engine::AudioSource>();
        // Read without stepping the loop: the source already plays when Instantiate returns.
        EXPECT_EQ(source->IsPlaying(), playOnAwake);
    }
}

} // namespace
} // namespace EngineTest
