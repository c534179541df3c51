/*
 * Checks a pool that keeps components under names: AddPool registers a prototype, Pull hands out a
 * pushed object or else a copy, and Push returns one. The object's own name ties these together,
 * as Push is told no pool name. Clear destroys what the pool holds and forgets the names.
 */
#include "core/notification/PoolHelper.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"

#include <gtest/gtest.h>

namespace {

using Com::Ombrix::Helper::PoolHelper;

class Row : public Engine::Behaviour {};

Engine::GameObject* BuildRow(Engine::Transform* parent) {
    Engine::GameObject* row = Engine::GameObject::Create("Row", parent);
    row->AddComponent<Row>();
    return row;
}

class PoolHelperTest : public testing::Test {
protected:
    Engine::SteppedLoop loop;
    Engine::GameObject* root = Engine::GameObject::Create("Root");
    // Built from root's transform, so root has to be declared before it.
    PoolHelper<Row> pool{root->GetTransform()};
    Engine::Prefab rowPrefab{"Row", &BuildRow};
    Row* prototype = BuildRow(nullptr)->GetComponent<Row>();
};

TEST_F(PoolHelperTest, HolderIsAnInactiveChildOfTheRoot) {
    Engine::Transform* holder = root->GetTransform()->Find("poolPace");
    ASSERT_NE(holder, nullptr);
    EXPECT_FALSE(holder->GetGameObject()->ActiveSelf());
}

TEST_F(PoolHelperTest, PullCopiesWhileOnlyThePrototypeIsLeftAndReusesWhatWasPushed) {
    pool.AddPool("rows", *prototype, rowPrefab);
    Row* first = pool.Pull("rows");
    Row* second = pool.Pull("rows");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first, prototype);
    // The copy is named after its pool, not its prefab, which is how Push finds where it belongs.
    EXPECT_EQ(first->GetGameObject()->Name(), "rows");
    // A pulled object still sits under the inactive holder, so the caller must move it before it
    // can show.
    EXPECT_EQ(first->GetTransform()->Parent(), root->GetTransform()->Find("poolPace"));

    pool.Push(*first);
    EXPECT_EQ(pool.Pull("rows"), first);
    EXPECT_NE(pool.Pull("rows"), prototype) << "the prototype is never handed out";
}

TEST_F(PoolHelperTest, UnknownNamesGiveAndTakeNothing) {
    EXPECT_EQ(pool.Pull("rows"), nullptr);
    pool.AddPool("rows", *prototype, rowPrefab);
    Row* stranger = BuildRow(nullptr)->GetComponent<Row>();  // named "Row", no such pool
    pool.Push(*stranger);
    EXPECT_EQ(stranger->GetTransform()->Parent(), nullptr);
}

TEST_F(PoolHelperTest, ClearDestroysPooledObjectsAndPrototypes) {
    pool.AddPool("rows", *prototype, rowPrefab);
    Row* pulled = pool.Pull("rows");
    pool.Push(*pulled);
    Engine::Ref<Row> pulledRef(pulled), prototypeRef(prototype);
    pool.Clear();
    // Destruction may wait for the end of a frame, so one step runs before the references are
    // checked.
    loop.Step(0.02);
    EXPECT_FALSE(pulledRef);
    EXPECT_FALSE(prototypeRef);
    EXPECT_EQ(pool.Pull("rows"), nullptr);
}

} // namespace
