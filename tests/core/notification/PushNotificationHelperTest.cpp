/*
 * Checks, over in-memory push and attribution services, that a token delivered by the messaging
 * service becomes the uninstall token of the attribution service, and that this ends when the
 * helper's game object is destroyed. The fixture installs both services before a test first asks
 * for the helper, and takes them away afterwards. The test steps the loop by hand, so a delivered
 * token gets frames to travel in before it is checked.
 */
#include "core/notification/PushNotificationHelper.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/services/Attribution.h"
#include "platform/services/PushMessaging.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Com::Ombrix::Helper::PushNotificationHelper;

class PushNotificationHelperTest : public testing::Test {
protected:
    PushNotificationHelperTest() {
        Platform::PushMessaging::SetInstance(push);
        Platform::Attribution::SetInstance(attribution);
    }
    ~PushNotificationHelperTest() override {
        Platform::PushMessaging::SetInstance(nullptr);
        Platform::Attribution::SetInstance(nullptr);
    }

    Engine::SteppedLoop loop;
    std::shared_ptr<Platform::InMemoryPushMessaging> push = std::make_shared<Platform::InMemoryPushMessaging>();
    std::shared_ptr<Platform::InMemoryAttribution> attribution = std::make_shared<Platform::InMemoryAttribution>();
};

TEST_F(PushNotificationHelperTest, EveryTokenReachesTheAttributionServiceUntilTheHelperIsGone) {
    PushNotificationHelper* helper = PushNotificationHelper::Instance();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(PushNotificationHelper::Instance(), helper) << "one persistent object";
    EXPECT_EQ(helper->GetGameObject()->Name(), "PushNotificationHelper");
    loop.Step(0.02);

    push->DeliverToken("token-1");
    loop.RunFrames(3);
    EXPECT_EQ(attribution->UninstallToken(), "token-1");
    push->DeliverToken("token-2");
    loop.RunFrames(3);
    EXPECT_EQ(attribution->UninstallToken(), "token-2");

    Engine::Object::Destroy(helper->GetGameObject());
    loop.Step(0.02);
    push->DeliverToken("token-3");
    loop.RunFrames(3);
    // The stored token stays token-2, because token-3 was delivered after the destruction had been
    // given a frame.
    EXPECT_EQ(attribution->UninstallToken(), "token-2");
}

} // namespace
