/*
 * Checks how an Engine::Animation plays its clips and hands their events to a receiver on the same
 * object. Make builds an object with an EventLog and an Animation; a test adds clips, calls Play
 * and advances the stepped loop in frames of 0.125 s. The log writes the frame number beside each
 * event, so the expected strings pin down the exact step in which an event came.
 */
#include "tests/platform/engine/media/MediaTesting.h"

#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace EngineTest {
namespace {

using Engine::WrapMode;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class AnimationTest : public ::testing::Test {
protected:
    // Each call points events at a new log, so a test that calls it in a loop counts just the
    // current object's events.
    Engine::Animation& Make() {
        auto* go = Engine::GameObject::Create("Title");
        events = go->AddComponent<EventLog>();
        events->handlers = {"EventStart", "EventHide"};
        return *go->AddComponent<Engine::Animation>();
    }

    Engine::SteppedLoop loop{Frame};
    Engine::Ref<EventLog> events;
};

TEST_F(AnimationTest, ClipPlayedOnceFiresItsEventsIncludingTheOneAtItsEndThenStops) {
    Engine::Animation& animation = Make();
    // The events are listed last one first, yet must come in time order: the one at 0 in frame 1,
    // the one at 0.5 s in frame 4, as 4 x 0.125 = 0.5.
    animation.AddClip(MakeClip("Dornvale", 0.5f, WrapMode::Default, {{0.5f, "EventHide"}, {0, "EventStart"}}));
    ASSERT_TRUE(animation.Play("Dornvale"));
    EXPECT_TRUE(animation.IsPlaying("Dornvale"));

    loop.RunFrames(3);
    EXPECT_THAT(events->received, ElementsAre("EventStart@1"));
    EXPECT_TRUE(animation.IsPlaying());
    loop.Step(Frame);
    EXPECT_THAT(events->received, ElementsAre("EventStart@1", "EventHide@4"));
    EXPECT_FALSE(animation.IsPlaying());
    loop.RunFrames(8);
    EXPECT_EQ(events->received.size(), 2u);
}

TEST_F(AnimationTest, TheComponentsWrapModeOverridesTheClips) {
    struct Case {
        WrapMode clip;
        WrapMode component;
        bool playingAfterTwoLengths;
    };
    const Case cases[] = {
        {WrapMode::Default, WrapMode::Default, false},
        {WrapMode::Loop, WrapMode::Default, true},
        {WrapMode::Default, WrapMode::Loop, true},
        {WrapMode::Loop, WrapMode::Once, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "clip " << static_cast<int>(c.clip) << ", component "
                                        << static_cast<int>(c.component));
        Engine::SteppedLoop fresh{Frame};
        Engine::Animation& animation = Make();
        animation.AddClip(MakeClip("Shake", 0.5f, c.clip, {{0.25f, "EventHide"}}));
        animation.SetWrapMode(c.component);
        animation.Play();
        // Eight frames are 1 s, two lengths of the clip. The event at 0.25 s comes in frame 2 and,
        // when looping, again in frame 6, hence 2 events against 1.
        fresh.RunFrames(8);
        EXPECT_EQ(animation.IsPlaying(), c.playingAfterTwoLengths);
        EXPECT_EQ(events->received.size(), c.playingAfterTwoLengths ? 2u : 1u);
    }
}

TEST_F(AnimationTest, PlayByNameSwitchesClipsAndAnUnknownNameChangesNothing) {
    LogCapture log;
    Engine::Animation& animation = Make();
    animation.AddClip(MakeClip("Dornvale", 1));
    animation.AddClip(MakeClip("Normal", 1, WrapMode::Loop, {{0, "EventStart"}}));
    EXPECT_EQ(animation.Clip()->Name(), "Dornvale");

    ASSERT_TRUE(animation.Play("Normal"));
    loop.RunFrames(2);
    EXPECT_FALSE(animation.Play("Crown"));
    EXPECT_THAT(log.messages, ElementsAre(HasSubstr("'Crown'")));
    EXPECT_TRUE(animation.IsPlaying("Normal"));

    // Without a name, Play takes the first clip added, not the one last played.
    ASSERT_TRUE(animation.Play());
    EXPECT_TRUE(animation.IsPlaying("Dornvale"));
    EXPECT_FALSE(animation.IsPlaying("Normal"));
    animation.Stop();
    EXPECT_FALSE(animation.IsPlaying());
    // Long enough for "Normal" to start another pass and repeat its event at 0, had it still been
    // running.
    loop.RunFrames(8);
    EXPECT_THAT(events->received, ElementsAre("EventStart@1"));
}

TEST_F(AnimationTest, PlayingAgainStartsOverAndAnInactiveObjectIsNotStepped) {
    Engine::Animation& animation = Make();
    animation.AddClip(MakeClip("Scale", 0.5f, WrapMode::Once, {{0.5f, "EventHide"}}));
    animation.Play();
    loop.RunFrames(3);
    // The restart at 0.375 s puts the event off: without it the clip would reach 0.5 s in frame 4.
    animation.Play();
    loop.RunFrames(3);
    EXPECT_THAT(events->received, IsEmpty());

    animation.GetGameObject()->SetActive(false);
    loop.RunFrames(4);
    EXPECT_TRUE(animation.IsPlaying());
    animation.GetGameObject()->SetActive(true);
    // Frames 7 to 10 added no time, so the clip goes on from 0.375 s and ends in frame 11.
    loop.Step(Frame);
    EXPECT_THAT(events->received, ElementsAre("EventHide@11"));
}

} // namespace
} // namespace EngineTest
