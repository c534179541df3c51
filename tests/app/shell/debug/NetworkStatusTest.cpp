/*
 * Raises connection events on the realtime manager and checks how the status icon answers through
 * three separate things: whether its root object is active, the alphas of root and image, and the
 * alert picture. Fades advance only with the stepped loop, so a test raises an event, waits in
 * simulated time and then looks.
 */
#include "app/shell/debug/NetworkStatus.h"

#include "tests/ui/RealtimeFacade.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

using Com::Ombrix::Debug::NetworkStatus;

class NetworkStatusTest : public testing::Test {
protected:
    NetworkStatusTest() {
        Engine::GameObject* icon = Engine::GameObject::Create<Engine::Gui::RectTransform>("NetworkStatus");
        status = icon->AddComponent<NetworkStatus>();
        // The parts are wired by hand before the first step, so the component's first frame finds
        // them in place.
        status->_root = icon->AddComponent<Engine::Gui::CanvasGroup>();
        status->_image = Engine::GameObject::Create<Engine::Gui::RectTransform>("Icon", icon->GetTransform())
                             ->AddComponent<Engine::Gui::Image>();
        status->_imageAlert = Engine::GameObject::Create<Engine::Gui::RectTransform>("Alert", icon->GetTransform())
                                  ->AddComponent<Engine::Gui::Image>();
        loop.Step(0.02);
    }

    void Wait(double seconds) {
        // Goes in whole frames, so 0.6 s is about 30 steps; rounding in the sum can add one more.
        for (double t = 0; t < seconds; t += 0.02) loop.Step(0.02);
    }
    bool Shown() const { return status->_root->GetGameObject()->ActiveSelf(); }
    float RootAlpha() const { return status->_root->Alpha(); }
    float ImageAlpha() const { return status->_image->Color().a; }
    bool Alert() const { return status->_imageAlert->GetGameObject()->ActiveSelf(); }

    // Declared first and so destroyed last: the engine is there before the constructor makes
    // objects in it and outlives the other members.
    Engine::SteppedLoop loop{0.02};
    Testing::RealtimeFacade realtime;
    Engine::Ref<NetworkStatus> status;
};

TEST_F(NetworkStatusTest, SignedOutItStartsHidden) {
    EXPECT_FALSE(Shown());
    EXPECT_EQ(RootAlpha(), 0);
}

TEST_F(NetworkStatusTest, ALossShowsItDimmedWithTheAlertAndAReturnFadesItOutLater) {
    realtime.sfManager->ConnectionLostHandler.Raise(nullptr);
    Wait(0.6);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(RootAlpha(), 1);
    // Only the picture is dimmed; the root around it stays at full alpha.
    EXPECT_FLOAT_EQ(ImageAlpha(), 0.5f);
    EXPECT_TRUE(Alert());

    realtime.sfManager->ConnectionLiveHandler.Raise(nullptr);
    Wait(0.6);
    EXPECT_FALSE(Alert());
    EXPECT_FLOAT_EQ(ImageAlpha(), 1);
    EXPECT_TRUE(Shown()) << "it stays a while after the return";
    // With the 0.6 s above this makes 3.8 s since the return, so the icon has to vanish somewhere
    // between those two moments.
    Wait(3.2);
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(RootAlpha(), 0);
}

TEST_F(NetworkStatusTest, ADisconnectShowsItAndALoginHidesItAtOnce) {
    realtime.sfManager->DisconnectHandler.Raise(nullptr, {});
    Wait(0.6);
    EXPECT_TRUE(Shown());
    realtime.sfManager->LoggedHandler.Raise(nullptr);
    // No frame passes after the login, so the handler itself must hide the icon, without a fade.
    EXPECT_FALSE(Shown());
    EXPECT_EQ(RootAlpha(), 0);
}

TEST_F(NetworkStatusTest, DestroyedMidFadeItLeavesNoHandlerOrTweenBehind) {
    realtime.sfManager->ConnectionLostHandler.Raise(nullptr);
    // A single frame of 0.02 s, so that the fade has only just begun when the object is destroyed.
    loop.Step(0.02);
    Engine::Object::Destroy(status->GetGameObject());
    loop.Step(0.02);
    // Four seconds is longer than a whole fade-out takes, so a handler or tween left behind would
    // run within it.
    EXPECT_NO_THROW({
        realtime.sfManager->ConnectionLiveHandler.Raise(nullptr);
        Wait(4);
    });
}

} // namespace
