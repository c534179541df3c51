/*
 * Checks when a particle system counts as playing and as emitting, stepping a loop by a fixed
 * Frame so that time passes without waiting. Each test gets its own loop from the fixture, adds a
 * system to a new object and reads its two flags after the calls and steps.
 */
#include "tests/platform/engine/media/MediaTesting.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"

#include <gtest/gtest.h>

namespace EngineTest {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    Engine::ParticleSystem& Make() { return *Engine::GameObject::Create("Snow")->AddComponent<Engine::ParticleSystem>(); }

    Engine::SteppedLoop loop{Frame};
};

TEST_F(ParticleSystemTest, PlaysAndEmitsUntilStopped) {
    Engine::ParticleSystem& snow = Make();
    EXPECT_FALSE(snow.IsPlaying());
    snow.Play();
    loop.RunFrames(100);
    EXPECT_TRUE(snow.IsPlaying());
    EXPECT_TRUE(snow.IsEmitting());
    // Emission is a switch apart from playing: off, it leaves the system playing; on again after
    // Stop, it does not bring emission back.
    snow.SetEmissionEnabled(false);
    EXPECT_TRUE(snow.IsPlaying());
    EXPECT_FALSE(snow.IsEmitting());

    snow.Stop();
    EXPECT_FALSE(snow.IsPlaying());
    snow.SetEmissionEnabled(true);
    EXPECT_FALSE(snow.IsEmitting());
}

TEST_F(ParticleSystemTest, AOneShotSystemPlaysForItsDurationOnGameTime) {
    Engine::ParticleSystem& burst = Make();
    burst.SetLoop(false);
    burst.SetDuration(1);
    burst.Play();
    Engine::Time::SetTimeScale(0.5f);
    loop.RunFrames(15);  // 0.9375 s of game time
    EXPECT_TRUE(burst.IsPlaying());
    // With 0.9375 s played, the next step adds 0.0625 s and reaches the duration of 1. Had this
    // call started over, the system would still be playing then.
    burst.Play();  // goes on, not over again
    loop.Step(Frame);
    EXPECT_FALSE(burst.IsPlaying());
    EXPECT_FALSE(burst.IsEmitting());
}

TEST_F(ParticleSystemTest, PlaysOnlyWhileActiveAndEnabled) {
    Engine::ParticleSystem& snow = Make();
    snow.Play();
    snow.GetGameObject()->SetActive(false);
    EXPECT_FALSE(snow.IsPlaying());
    snow.Play();
    EXPECT_FALSE(snow.IsPlaying());
    snow.GetGameObject()->SetActive(true);
    snow.Play();
    EXPECT_TRUE(snow.IsPlaying());
}

} // namespace
} // namespace EngineTest
