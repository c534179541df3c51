/*
 * Takes two stills of a 64 by 32 screen and clears the component, checking that it holds one live
 * texture at a time.
 */
#include "tests/platform/engine/media/MediaTesting.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScreenBlur.h"

#include <gtest/gtest.h>

#include <memory>

namespace EngineTest {
namespace {

TEST(ScreenBlurTest, CapturesAScreenSizedStillAndDestroysItWhenReplacedOrCleared) {
    Engine::SteppedLoop loop{Frame};
    Engine::Screen::SetResolution(64, 32, true);
    auto* blur = Engine::GameObject::Create("BluredBackground")->AddComponent<Engine::ScreenBlur>();
    EXPECT_EQ(blur->Texture(), nullptr);

    // The test keeps its own shared pointer, so the texture object can still be asked whether it
    // was destroyed after the component has let go of it.
    const std::shared_ptr<Engine::Texture> first = blur->CaptureScreen();
    EXPECT_EQ(first->Width(), 64);
    EXPECT_EQ(first->Height(), 32);
    const std::shared_ptr<Engine::Texture> second = blur->CaptureScreen();
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_EQ(blur->Texture(), second);

    blur->Clear();
    EXPECT_EQ(blur->Texture(), nullptr);
    EXPECT_TRUE(second->IsDestroyed());
}

} // namespace
} // namespace EngineTest
