/*
 * Covers the tree of game objects: sibling order, lookups by name, path and component type,
 * references that turn null on destruction, and what moving an object to another parent does to
 * its placement and active state. Most tests build a small tree with GameObject::Create and
 * compare complete results, order included. Component lookups are also checked against a plain
 * dynamic_cast, which serves as the reference answer. The vector and quaternion tests at the end
 * need no engine objects; the placement checks rest on the tolerance they establish, since vectors
 * are compared with ==.
 */
#include "tests/platform/engine/Recorder.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace EngineTest {
namespace {

using Engine::GameObject;
using Engine::Object;
using Engine::Quaternion;
using Engine::Ref;
using Engine::Transform;
using Engine::Vector3;
using ::testing::ElementsAre;

class HierarchyTest : public ::testing::Test, protected EngineFixture {
protected:
    // Turns the children into names in sibling order, so a failed comparison prints something
    // readable.
    static std::vector<std::string> ChildNames(const Transform* t) {
        std::vector<std::string> names;
        for (const Transform* c : t->Children()) names.push_back(c->Name());
        return names;
    }
};

TEST_F(HierarchyTest, SiblingOrder) {
    Transform* root = GameObject::Create("Root")->GetTransform();
    // A new child goes last, so creation order is the starting sibling order.
    for (const char* name : {"A", "B", "C", "D"}) GameObject::Create(name, root);
    EXPECT_THAT(ChildNames(root), ElementsAre("A", "B", "C", "D"));

    root->GetChild(0)->SetAsLastSibling();
    EXPECT_THAT(ChildNames(root), ElementsAre("B", "C", "D", "A"));
    root->GetChild(3)->SetAsFirstSibling();
    EXPECT_THAT(ChildNames(root), ElementsAre("A", "B", "C", "D"));
    // The index is the place the child has after the move: A is taken out, leaving B, C, D, and
    // put back at 2, between C and D.
    root->GetChild(0)->SetSiblingIndex(2);
    EXPECT_THAT(ChildNames(root), ElementsAre("B", "C", "A", "D"));
    EXPECT_EQ(root->Find("A")->GetSiblingIndex(), 2u);
    root->GetChild(0)->SetSiblingIndex(99);  // clamped
    EXPECT_THAT(ChildNames(root), ElementsAre("C", "A", "D", "B"));
}

// The two kinds of Find differ. GameObject::Find searches the whole scene for a bare name but
// takes a path from a root, with or without a leading slash, and sees active objects only.
// Transform::Find starts at the transform's own children.
TEST_F(HierarchyTest, FindByNameAndPath) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel", canvas->GetTransform());
    GameObject* button = GameObject::Create("Button", panel->GetTransform());
    GameObject* hidden = GameObject::Create("Hidden", panel->GetTransform());
    hidden->SetActive(false);

    EXPECT_EQ(GameObject::Find("Button"), button);
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), button);
    EXPECT_EQ(GameObject::Find("/Canvas/Panel"), panel);
    EXPECT_EQ(GameObject::Find("Panel/Button"), nullptr);  // a path starts at a root
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);        // active objects only
    EXPECT_EQ(canvas->GetTransform()->Find("Panel/Hidden"), hidden->GetTransform());  // inactive included
    EXPECT_EQ(canvas->GetTransform()->Find("Panel/Nothing"), nullptr);
}

// Not an engine type, so a lookup through it has to work by cast alone; the virtual destructor
// makes the type polymorphic.
struct IMarked {
    virtual ~IMarked() = default;
};
// The interface is a second base, so a pointer to it need not equal the component's own address: a
// lookup must return the converted pointer, not the same address under another type.
struct Marked : Engine::Behaviour, IMarked {};
struct Other : Engine::Behaviour {};

TEST_F(HierarchyTest, ComponentLookups) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root->GetTransform());
    GameObject* a1 = GameObject::Create("A1", a->GetTransform());
    GameObject* b = GameObject::Create("B", root->GetTransform());
    GameObject* off = GameObject::Create("Off", root->GetTransform());
    // Added to the child before its parent, so the expected order can come only from the tree and
    // not from the order of creation.
    auto* ma1 = a1->AddComponent<Marked>();
    auto* ma = a->AddComponent<Marked>();
    auto* mb = b->AddComponent<Marked>();
    auto* moff = off->AddComponent<Marked>();
    off->SetActive(false);

    // Depth-first in sibling order over active descendants, through an interface.
    EXPECT_EQ(root->GetComponentsInChildren<IMarked>(),
              (std::vector<IMarked*>{ma, ma1, mb}));
    EXPECT_EQ(root->GetComponentsInChildren<Marked>(true), (std::vector<Marked*>{ma, ma1, mb, moff}));
    // The search starts at the object itself, and its inactive state excludes it too unless
    // inactive ones are asked for.
    EXPECT_EQ(off->GetComponentInChildren<Marked>(), nullptr);
    EXPECT_EQ(off->GetComponentInChildren<Marked>(true), moff);
    // Looking upwards also begins with the object itself: A1 finds its own component before the
    // one on its parent.
    EXPECT_EQ(a1->GetComponentInParent<Marked>(), ma1);
    EXPECT_EQ(a1->GetTransform()->GetComponentInParent<Other>(), nullptr);

    Other* other = a->GetOrAddComponent<Other>();
    // The second call returns the same component instead of adding another, and A1, which has
    // none, then finds it on its parent.
    EXPECT_EQ(a->GetOrAddComponent<Other>(), other);
    EXPECT_EQ(a1->GetComponentInParent<Other>(), other);
    EXPECT_EQ(ma->GetComponent<Transform>(), a->GetTransform());
}

// Lookups by type remember what each concrete type is; however many types are asked about, and in
// whatever order, each answer is the dynamic cast's.
template <int N> struct Filler : Engine::Behaviour {};
// A type derived from Marked, so a lookup for Marked or IMarked has to find a component whose
// concrete type is neither.
struct MarkedFurther : Marked {};

// Expands to one AddComponent call per number, from left to right. Every number makes a separate
// type, which gives the lookups many types to remember.
template <int... N> void AddFillers(GameObject* object, std::integer_sequence<int, N...>) {
    (object->AddComponent<Filler<N>>(), ...);
}
// Finds the expected answer without a lookup by the type in question: it walks all components in
// order and takes the first that dynamic_cast accepts, or null if none does.
template <class T> void ExpectCastAnswers(GameObject* object) {
    T* cast = nullptr;
    for (Engine::Component* c : object->GetComponents<Engine::Component>())
        if ((cast = dynamic_cast<T*>(c))) break;
    EXPECT_EQ(object->GetComponent<T>(), cast) << typeid(T).name();
}
template <int... N> void ExpectFillersFound(GameObject* object, std::integer_sequence<int, N...>) {
    (ExpectCastAnswers<Filler<N>>(object), ...);
}

TEST_F(HierarchyTest, LookupsByTypeGiveWhatACastGivesHoweverManyTypesAreAsked) {
    GameObject* object = GameObject::Create("Many");
    AddFillers(object, std::make_integer_sequence<int, 60>());
    auto* further = object->AddComponent<MarkedFurther>();
    GameObject* bare = GameObject::Create("Bare");
    // The first round asks about each type for the first time; the later ones must get the same
    // answers once these are remembered. Misses count as well: Other is on neither object, and
    // Bare has no Marked although Many does, so an answer must not carry over from one object to
    // another.
    for (int round = 0; round < 3; ++round) {
        ExpectFillersFound(object, std::make_integer_sequence<int, 60>());
        ExpectCastAnswers<Marked>(object);
        ExpectCastAnswers<IMarked>(object);
        ExpectCastAnswers<MarkedFurther>(object);
        ExpectCastAnswers<Other>(object);
        ExpectCastAnswers<Marked>(bare);
        ExpectCastAnswers<IMarked>(bare);
    }
    EXPECT_EQ(object->GetComponent<IMarked>(), static_cast<IMarked*>(further));
    EXPECT_EQ(object->GetComponents<Marked>(), (std::vector<Marked*>{further}));
    // The 60 fillers and the one MarkedFurther. The transform is a component but not a behaviour,
    // so it is not counted.
    EXPECT_EQ(object->GetComponents<Engine::Behaviour>().size(), 61u);
}

TEST_F(HierarchyTest, InstanceIdsAreUniqueAndRefsGoNull) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a->GetTransform());
    EXPECT_NE(a->InstanceId(), b->InstanceId());
    EXPECT_NE(a->InstanceId(), a->GetTransform()->InstanceId());

    Ref<GameObject> child = b;
    Ref<Engine::Behaviour> behaviour = b->AddComponent<Marked>();
    // A reference through the interface must also notice the destruction, although IMarked itself
    // knows nothing of engine objects.
    Ref<IMarked> asInterface = b->GetComponent<IMarked>();
    Ref<Transform> transform = b->GetTransform();
    EXPECT_TRUE(asInterface);
    // Destroys the parent only: the child and its components go with it, and the references read
    // null at once, with no frame in between.
    Object::DestroyImmediate(a);
    EXPECT_FALSE(child);
    EXPECT_FALSE(behaviour);
    EXPECT_FALSE(asInterface);
    EXPECT_TRUE(transform == nullptr);
}

TEST_F(HierarchyTest, ReparentingKeepsWorldOrLocalPlacement) {
    Transform* slot = GameObject::Create("Slot")->GetTransform();
    // The slot scales by 2, then turns by 90 degrees about z, then moves by (100, 50).
    slot->SetPosition({100, 50, 0});
    slot->SetLocalEulerAngles({0, 0, 90});
    slot->SetLocalScale({2, 2, 1});

    Transform* kept = GameObject::Create("Kept")->GetTransform();
    kept->SetPosition({110, 50, 0});
    // Kept lies (10, 0) from the slot. Turned back by 90 degrees that is (0, -10), and halved (0,
    // -5). Its local scale and rotation undo the slot's in the same way, and since angles read
    // from 0 to 360, the -90 shows as 270.
    kept->SetParent(slot);  // keeps its place on screen
    EXPECT_EQ(kept->Position(), Vector3(110, 50, 0));
    EXPECT_EQ(kept->LocalPosition(), Vector3(0, -5, 0));
    EXPECT_EQ(kept->LocalScale(), Vector3(0.5f, 0.5f, 1));
    EXPECT_EQ(kept->Rotation(), Quaternion::Identity());
    EXPECT_NEAR(kept->LocalEulerAngles().z, 270, 1e-3);

    Transform* moved = GameObject::Create("Moved")->GetTransform();
    moved->SetLocalPosition({10, 0, 0});
    // The local (10, 0) is now read in the slot's space: doubled to (20, 0) and turned to (0, 20),
    // which puts it at (100, 70).
    moved->SetParent(slot, false);  // keeps its local placement
    EXPECT_EQ(moved->LocalPosition(), Vector3(10, 0, 0));
    EXPECT_EQ(moved->Position(), Vector3(100, 70, 0));

    EXPECT_EQ(slot->InverseTransformPoint(slot->TransformPoint({3, 4, 5})), Vector3(3, 4, 5));

    const QuietLog quiet;
    // Kept is already a child of the slot, so accepting this would close a loop that no walk up
    // the parents could leave. The slot stays a root.
    slot->SetParent(kept);  // its own descendant: refused
    EXPECT_EQ(slot->Parent(), nullptr);
}

TEST_F(HierarchyTest, ReparentingUnderAnInactiveParentDisables) {
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>();
    // Discards what adding the component journalled, so that only the entries of the two moves
    // remain for the check.
    TakeJournal();
    // The object's own flag stays set and only the state in the hierarchy changes, which is enough
    // to trigger OnDisable; moving back to the root brings OnEnable.
    a->GetTransform()->SetParent(off->GetTransform());
    EXPECT_FALSE(a->ActiveInHierarchy());
    EXPECT_TRUE(a->ActiveSelf());
    a->GetTransform()->SetParent(nullptr);
    EXPECT_THAT(TakeJournal(), ElementsAre("A.OnDisable", "A.OnEnable"));
}

TEST(MathTest, VectorsEqualWithinOneHundredThousandth) {
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1.000009f, 2, 3));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1.00002f, 2, 3));
    // The distance between the points counts, not each axis alone: two differences of 0.000007
    // combine to 0.000007 times the square root of 2.
    EXPECT_EQ(Engine::Vector2(0, 0), Engine::Vector2(0.000007f, 0.000007f));  // 0.0000099 apart
}

TEST(MathTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 90}, {30, 45, 60}, {0, 0, 270}, {350, 10, 0}, {0, 180, 0}};
    for (const Vector3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.z);
        // Compares rotations instead of angles, because different sets of angles can describe the
        // same rotation. The x angle is then checked by itself, and 350 has to come back as 350,
        // not as -10.
        EXPECT_EQ(Quaternion::Euler(Quaternion::Euler(e).EulerAngles()), Quaternion::Euler(e));
        EXPECT_NEAR(Quaternion::Euler(e).EulerAngles().x, e.x, 1e-3);
    }
    // z, then x, then y: a point on x turned 90 about z lands on y, then x turns it onto z.
    EXPECT_EQ(Quaternion::Euler(90, 0, 90) * Vector3(1, 0, 0), Vector3(0, 0, 1));
}

} // namespace
} // namespace EngineTest
