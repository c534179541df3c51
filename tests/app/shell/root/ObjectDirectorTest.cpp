/*
 * Drives an object director and a static builder under a stepped loop and checks the outcome: a
 * named object carrying the requested component, already awake when the call returns and still
 * alive after another scene loads. A second test calls the builder without a director and expects
 * it to refuse.
 */
#include "app/shell/root/ObjectDirector.h"
#include "app/shell/root/StaticObjectBuilder.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Loop.h"
#include "platform/engine/SceneManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Com::Ombrix::Config::ComponentType;
using Com::Ombrix::Core::ObjectDirector;
using Com::Ombrix::Core::StaticObjectBuilder;

class Service final : public Engine::Behaviour {
public:
    bool awake = false;

protected:
    void Awake() override { awake = true; }
};

TEST(ObjectDirectorTest, BuildsANamedObjectWhoseComponentIsAwakeAndWhichOutlivesSceneLoads) {
    Engine::SteppedLoop loop;
    Engine::SceneManager::Register("Home", [] {});
    ObjectDirector director;
    StaticObjectBuilder builder;

    Engine::Ref<Service> service = director.BuildObject<Service>(builder, "Service");
    ASSERT_TRUE(service);
    EXPECT_TRUE(service->awake);
    EXPECT_EQ(service->GetGameObject(), builder.GetResult());
    Engine::Ref<Engine::GameObject> plain = director.BuildObject(builder, ComponentType::Of<Service>(), "Plain");
    EXPECT_EQ(plain->Name(), "Plain");
    EXPECT_NE(plain->GetComponent<Service>(), nullptr);

    ASSERT_TRUE(Engine::SceneManager::LoadScene("Home"));
    // Two frames give any destruction deferred by the load time to happen, so the checks below
    // prove survival and not just delay.
    loop.RunFrames(2);
    EXPECT_TRUE(service);
    EXPECT_TRUE(plain);
    EXPECT_EQ(Engine::GameObject::Find("Service"), service->GetGameObject());
}

TEST(ObjectDirectorTest, TheBuilderAttachesOnlyToAnObjectItMade) {
    Engine::SteppedLoop loop;
    StaticObjectBuilder builder;
    EXPECT_THROW(builder.AttachComponent(ComponentType::Of<Service>()), std::logic_error);
}

} // namespace
