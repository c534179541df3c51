/*
 * Drives a virtualised list through its owner interface and checks which items have views, where
 * they lie, how they are recycled and how the list loops, centres, snaps and shows its scrollbars.
 * A test builds the scroll view, which hands it a recording owner, then sets a count, moves the
 * content or feeds touches, and runs frames, because most changes take effect in a later frame.
 * Layout indices and data indices differ when the list loops. Content positions grow with
 * scrolling in a column but fall below zero in a row.
 */
#include "ui/scroll/EnhancedScroll.h"

#include "platform/engine/Input.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/controls/Scrollbar.h"
#include "platform/tween/Tweens.h"
#include "tests/ui/UiScene.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <map>
#include <typeindex>
#include <vector>

namespace {

namespace Scroll = Com::Ombrix::View::Component::Control::Scroll;
using Engine::Vector2;
using Engine::Gui::RectTransform;
using Engine::Gui::ScrollRect;
using Movement = Engine::Gui::ScrollRect::MovementType;
using Scroll::EnhancedScroll;
using Scroll::IEnhancedScrollItem;
using Scroll::ItemType;
using testing::ElementsAre;
using testing::ElementsAreArray;

// An item view whose length the owner sets from its data.
class ItemView : public Engine::Behaviour, public IEnhancedScrollItem {
public:
    int Index() const override { return _index; }
    void SetIndex(int index) override { _index = index; }
    // Both bases declare this method; the override settles the ambiguity and forwards to the
    // component's own transform.
    Engine::Transform* GetTransform() const override { return Engine::Behaviour::GetTransform(); }
    void OnDeactive() override { ++deactivations; }
    // Destroy takes effect later than the call, so a test has to run a frame before it counts the
    // views that are left.
    void Dispose() override { Engine::Object::Destroy(GetGameObject()); }
    // typeid of the object itself yields the derived type, so OtherItemView reports its own kind
    // without overriding anything.
    ItemType GetType() const override { return typeid(*this); }

    // Data index last written by SetData, or -1 before the first. In a looping list it differs
    // from the layout index kept in _index: layout index 13 of ten items shows data 3.
    int data = -1;
    int deactivations = 0;

private:
    int _index = 0;
};
// Adds no behaviour; its distinct type is what makes it a second kind for the pool.
class OtherItemView : public ItemView {};

// The list's owner: `count` items of `size`, even items of one kind and odd of another when
// `twoKinds`; it records what the scroll view asks.
class Owner : public Scroll::IEnhancedScrollDelegate {
public:
    IEnhancedScrollItem* CreateObject(EnhancedScroll& scroll, ItemType type) override {
        Engine::GameObject* object = Engine::GameObject::Create<RectTransform>("Item", scroll.GetTransform());
        object->AddComponent<Engine::Gui::Image>();
        object->AddComponent<Engine::Gui::LayoutElement>();
        // Views are handed over inactive, so showing one is left to the scroll view.
        object->SetActive(false);
        ItemView* view = type == typeid(OtherItemView) ? object->AddComponent<OtherItemView>() : object->AddComponent<ItemView>();
        created.push_back(type);
        return view;
    }
    ItemType GetType(EnhancedScroll&, int indexData) override {
        typeQueries.push_back(indexData);
        return twoKinds && indexData % 2 == 1 ? ItemType(typeid(OtherItemView)) : ItemType(typeid(ItemView));
    }
    // Writes the item's size to the layout element, so the content's layout group gives the view
    // the same length that GetSizeItem reports. The two must agree, or views would drift from the
    // positions the list calculates. The reference cast throws if a view of some other class is
    // passed.
    void SetData(EnhancedScroll& scroll, IEnhancedScrollItem& item, int indexData) override {
        auto& view = dynamic_cast<ItemView&>(item);
        view.data = indexData;
        auto* element = view.GetComponent<Engine::Gui::LayoutElement>();
        element->SetPreferredWidth(size.x);
        element->SetPreferredHeight(size.y);
    }
    // An index outside the data has zero size, so count has to be set before the list asks for
    // sizes.
    Vector2 GetSizeItem(EnhancedScroll&, int indexData) override {
        return indexData >= 0 && indexData < count ? size : Vector2{};
    }

    int count = 100;
    Vector2 size{300, 100};
    bool twoKinds = false;
    std::vector<ItemType> created;
    std::vector<int> typeQueries;
};

// An owner that is itself a component, as the screens' owners are.
class ComponentOwner : public Engine::Behaviour, public Owner {};

// The defaults give a column in which item i starts at 20 + 110 i: the padding first, then 100 of
// item and 10 of spacing for each item before it.
struct ListSetup {
    bool vertical = true;
    Vector2 viewport{300, 450};
    float spacing = 10;
    int paddingStart = 20;
    Movement movement = Movement::Elastic;
    bool infinity = false;
    bool keepForSnap = false;
    bool snap = false;
    bool scrollbar = false;
};

class EnhancedScrollTest : public Testing::UiScene {
protected:
    // Assembles the scroll rect, its content and the optional scrollbar before adding the scroll
    // view, and calls Init last, once the mode flags and the handler are in place. Calling it
    // again builds another list and points the fixture's members at that one.
    void Build(const ListSetup& setup) {
        scrollObject = ImageBox("Scroll", CanvasRect(), {100, 50}, setup.viewport);
        content = RectOf(Box("Content", RectOf(scrollObject), {0, 0}, {0, 0}));
        Engine::Gui::HorizontalOrVerticalLayoutGroup* group = nullptr;
        Engine::Gui::RectOffset padding;
        // The content is pinned to the edge where scrolling starts, the top for a column and the
        // left for a row, and stretches across the other axis. Padding goes to that starting side
        // only.
        if (setup.vertical) {
            content->SetAnchorMin({0, 1});
            content->SetAnchorMax({1, 1});
            group = content->GetGameObject()->AddComponent<Engine::Gui::VerticalLayoutGroup>();
            padding.top = setup.paddingStart;
        } else {
            content->SetAnchorMin({0, 0});
            content->SetAnchorMax({0, 1});
            group = content->GetGameObject()->AddComponent<Engine::Gui::HorizontalLayoutGroup>();
            padding.left = setup.paddingStart;
        }
        content->SetAnchoredPosition({0, 0});
        group->SetPadding(padding);
        group->SetSpacing(setup.spacing);
        // Without forced expansion the layout group does not spread spare room over the items, so
        // they keep the lengths they ask for.
        group->SetChildForceExpandHeight(false);
        group->SetChildForceExpandWidth(false);
        scrollRect = scrollObject->AddComponent<ScrollRect>();
        scrollRect->SetContent(content);
        scrollRect->SetVertical(setup.vertical);
        scrollRect->SetHorizontal(!setup.vertical);
        scrollRect->SetMovementType(setup.movement);
        if (setup.scrollbar) {
            bar = ImageBox("Bar", CanvasRect(), {420, 50}, {20, setup.viewport.y})->AddComponent<Engine::Gui::Scrollbar>();
            bar->SetHandleRect(RectOf(ImageBox("Handle", bar->GetTransform(), {0, 0}, {0, 0})));
            scrollRect->SetVerticalScrollbar(bar);
        }
        scroll = scrollObject->AddComponent<EnhancedScroll>();
        scroll->InfinityMode = setup.infinity;
        scroll->_keepForSnap = setup.keepForSnap;
        scroll->Snap = setup.snap;
        centred = scroll->CenterItemHandler.Add(
            [this](const void*, const Scroll::CenterItemEventArgs& args) { announced.push_back(args.Index); });
        // Items fill the viewport across the list and are 100 long along it. A test wanting
        // another size changes it before Show, since Show passes the count on and has the list
        // laid out.
        owner.size = setup.vertical ? Vector2{setup.viewport.x, 100} : Vector2{100, setup.viewport.y};
        scroll->Init(&owner);
    }
    // The owner's count is set first because sizes are asked of it by index. Two frames then let
    // the new layout and its views take effect.
    void Show(int count) {
        owner.count = count;
        scroll->SetSizeData(count);
        loop.RunFrames(2);
    }

    std::vector<int> ShownIndices() const {
        std::vector<int> indices;
        for (IEnhancedScrollItem* view : scroll->ViewItems()) indices.push_back(view->Index());
        return indices;
    }
    // Looks a view up by layout index; the result is null when that item has no view at the
    // moment, so callers check the shown indices first.
    ItemView* ViewAt(int index) const {
        for (IEnhancedScrollItem* view : scroll->ViewItems())
            if (view->Index() == index) return dynamic_cast<ItemView*>(view);
        return nullptr;
    }
    Engine::GameObject* Spacer(const char* name) const { return content->Find(name)->GetGameObject(); }
    float SpacerLength(const char* name) const {
        const auto* element = Spacer(name)->GetComponent<Engine::Gui::LayoutElement>();
        return scrollRect->Vertical() ? element->PreferredHeight() : element->PreferredWidth();
    }
    // Where a child of the content starts, in scroll coordinates.
    float StartInContent(const ItemView& view) const {
        const auto* rect = static_cast<const RectTransform*>(view.GetTransform());
        const Vector2 local{rect->LocalPosition().x, rect->LocalPosition().y};
        // Local y points up while scroll coordinates grow downwards, so the view's top edge is
        // negated.
        if (scrollRect->Vertical()) return -(local.y + rect->GetRect().YMax());
        return local.x + rect->GetRect().XMin();
    }
    float ContentLength() const {
        return scrollRect->Vertical() ? content->GetRect().height : content->GetRect().width;
    }

    Owner owner;
    Engine::GameObject* scrollObject = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scrollRect = nullptr;
    EnhancedScroll* scroll = nullptr;
    Engine::Gui::Scrollbar* bar = nullptr;
    std::vector<int> announced;
    Base::EventToken centred;
};

// Set-up, layout and recycling

TEST_F(EnhancedScrollTest, OnlyTheItemsMeetingTheWindowGetViewsAndSpacersStandInForTheRest) {
    Build({});
    Show(100);
    // 20 of padding, 100 items of 100 and 99 gaps of 10 make 11010. The window of 450 ends exactly
    // where item 3 does, so the last spacer covers 11010 - 450 less one gap, which is 10550.
    EXPECT_FLOAT_EQ(ContentLength(), 11010);
    EXPECT_THAT(ShownIndices(), ElementsAre(0, 1, 2, 3));
    EXPECT_FALSE(Spacer("Padding First")->ActiveSelf());
    EXPECT_TRUE(Spacer("Padding Last")->ActiveSelf());
    EXPECT_FLOAT_EQ(SpacerLength("Padding Last"), 10550);
    for (int i = 0; i <= 3; ++i) EXPECT_FLOAT_EQ(StartInContent(*ViewAt(i)), 20 + 110 * i) << i;
    EXPECT_EQ(owner.created.size(), 4u);

    // The window now spans 1000 to 1450. Item 8, which ends at 1000, counts as inside, while item
    // 13, which starts at 1450, does not: touching counts at the start but not at the end.
    scroll->SetContentPosition(1000);
    loop.RunFrames(2);
    EXPECT_THAT(ShownIndices(), ElementsAre(8, 9, 10, 11, 12)) << "item 8 ends exactly at the window's start";
    EXPECT_TRUE(Spacer("Padding First")->ActiveSelf());
    // Item 8 starts at 900; taking off the padding of 20 and the gap after the spacer leaves 870.
    EXPECT_FLOAT_EQ(SpacerLength("Padding First"), 870);
    for (int i = 8; i <= 12; ++i) EXPECT_FLOAT_EQ(StartInContent(*ViewAt(i)), 20 + 110 * i) << i;
    EXPECT_EQ(owner.created.size(), 5u) << "the four views that left were reused";
}

TEST_F(EnhancedScrollTest, PooledViewsAreReusedOnlyForItemsOfTheirKind) {
    Build({});
    owner.twoKinds = true;
    Show(100);
    scroll->SetContentPosition(1000);  // items 8 to 12
    loop.RunFrames(2);
    const std::size_t createdBefore = owner.created.size();
    // Items 8, 10 and 12 are of the first kind, but only two such views existed before, so a third
    // had to be created. With all of them in use the pool is empty, and the next view needed
    // depends on what leaves.
    ItemView* leaving = ViewAt(12);

    // Back by one item: 12 (first kind) leaves, 7 (the other kind) needs a view of its own.
    scroll->SetContentPosition(890);
    loop.RunFrames(2);
    EXPECT_THAT(ShownIndices(), ElementsAre(7, 8, 9, 10, 11));
    ASSERT_EQ(owner.created.size(), createdBefore + 1);
    EXPECT_EQ(owner.created.back(), ItemType(typeid(OtherItemView)));
    // A view going to the pool has its index reset to 0, is told once that it was deactivated and
    // is hidden.
    EXPECT_EQ(leaving->Index(), 0);
    EXPECT_EQ(leaving->deactivations, 1);
    EXPECT_FALSE(leaving->GetGameObject()->ActiveInHierarchy());

    // Back by one more: 11 leaves, and 6 (the first kind) takes the view 12 left.
    scroll->SetContentPosition(780);
    loop.RunFrames(2);
    EXPECT_THAT(ShownIndices(), ElementsAre(6, 7, 8, 9, 10));
    EXPECT_EQ(owner.created.size(), createdBefore + 1);
    EXPECT_EQ(ViewAt(6), leaving);
    // A reused view must be given its new data; otherwise it would still show item 12.
    EXPECT_EQ(leaving->data, 6);
    EXPECT_FLOAT_EQ(StartInContent(*leaving), 20 + 110 * 6);
}

TEST_F(EnhancedScrollTest, ClearAllDisposesEveryViewSoTheNextListIsBuiltAfresh) {
    Build({});
    Show(100);
    scroll->SetContentPosition(1000);
    loop.RunFrames(2);  // four views pooled, five shown
    scroll->ClearAll();
    EXPECT_TRUE(scroll->ViewItems().empty());
    // The views destroy their objects with a delay, so a frame has to pass before none are found.
    // The search includes inactive objects, so pooled views count as well.
    loop.RunFrames(1);
    EXPECT_EQ(scroll->GetComponentsInChildren<ItemView>(true).size(), 0u);

    owner.created.clear();
    // The content was left at 1000, so it is moved back for the first items to be shown. Four
    // creations then prove that nothing came from the old pool.
    scroll->SetContentPosition(0);
    Show(100);
    EXPECT_THAT(ShownIndices(), ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(owner.created.size(), 4u);
}

TEST_F(EnhancedScrollTest, AnOwnerDestroyedBeforeTheListIsNeverCalledAgain) {
    Build({});
    Engine::GameObject* ownerObject = Engine::GameObject::Create("Owner");
    auto* componentOwner = ownerObject->AddComponent<ComponentOwner>();
    // A second Init replaces the fixture's plain owner with one that is an engine component and
    // can therefore be destroyed on its own.
    scroll->Init(componentOwner);
    componentOwner->count = 100;
    scroll->SetSizeData(100);
    loop.RunFrames(2);
    EXPECT_THAT(ShownIndices(), ElementsAre(0, 1, 2, 3));

    Engine::Object::DestroyImmediate(ownerObject);
    scroll->SetContentPosition(1000);
    loop.RunFrames(2);
    EXPECT_TRUE(scroll->ViewItems().empty());
    // Fifty items would make the content 20 + 5000 + 490 = 5510 long; an unchanged length shows
    // that the request had no effect.
    scroll->SetSizeData(50);
    loop.RunFrames(2);
    EXPECT_FLOAT_EQ(ContentLength(), 11010) << "no new layout without an owner";
}

TEST_F(EnhancedScrollTest, ANormalizedPositionIsClampedAndAppliedInTheNextStep) {
    Build({});
    Show(100);
    scroll->SetContentPosition(1000);
    loop.RunFrames(2);
    // In a column the normalized position 1 is the top, so 1.7 is limited to 1 and leads to
    // content position 0. The value read straight after the call is still the old one.
    scroll->SetScrollNormalizedPosition(1.7f);
    EXPECT_FLOAT_EQ(scroll->ContentPosition(), 1000);
    loop.RunFrames(2);
    EXPECT_NEAR(scroll->ContentPosition(), 0, 1e-3);
    EXPECT_FLOAT_EQ(scroll->ScrollNormalizedPosition(), 1);
    EXPECT_THAT(ShownIndices(), ElementsAre(0, 1, 2, 3));
}

TEST_F(EnhancedScrollTest, AnEmptyListGivesTheContentTheWindowsLengthAndNoViews) {
    Build({});
    Show(0);
    EXPECT_FLOAT_EQ(ContentLength(), 450);
    EXPECT_TRUE(scroll->ViewItems().empty());
    // A request to centre an item of an empty list is dropped without an announcement.
    scroll->CenterItem(3, true);
    loop.RunFrames(2);
    EXPECT_TRUE(announced.empty());
}

TEST_F(EnhancedScrollTest, KeepForSnapPadsBothEndsSoTheEndItemsReachTheCentre) {
    Build({.vertical = false, .viewport = {600, 100}, .spacing = 0, .paddingStart = 0, .movement = Movement::Clamped,
           .keepForSnap = true});
    owner.size = {200, 100};
    Show(10);
    const auto padding = content->GetGameObject()->GetComponent<Engine::Gui::HorizontalLayoutGroup>()->Padding();
    // Half of what the window leaves beside an item: (600 - 200) / 2 = 200 at each end. The first
    // and last item can then stand in the middle.
    EXPECT_EQ(padding.left, 200);
    EXPECT_EQ(padding.right, 200);
    EXPECT_EQ(scrollRect->GetMovementType(), Movement::Elastic);
    EXPECT_FLOAT_EQ(ContentLength(), 200 + 2000 + 200);
}

// Infinity mode

TEST_F(EnhancedScrollTest, InfinityModeJumpsOneCycleNearEitherEndAndShowsDataIndices) {
    Build({.vertical = false, .viewport = {400, 100}, .spacing = 0, .paddingStart = 0, .infinity = true});
    Show(10);
    EXPECT_EQ(scrollRect->GetMovementType(), Movement::Unrestricted);
    // The ten items are laid out three times over, 3 x 1000, which leaves room to jump by one
    // cycle in either direction without the shown items changing.
    EXPECT_FLOAT_EQ(ContentLength(), 3000);
    EXPECT_FALSE(scroll->UseLateUpdate);

    struct Case {
        float from, to;
    };
    // Near the start 150 gains a cycle and 1850 loses one, while 1000 is left alone. The positions
    // are negated because a row's content moves left as it scrolls.
    for (const Case c : {Case{150, 1150}, Case{1850, 850}, Case{1000, 1000}}) {
        scroll->SetContentPosition(-c.from);
        loop.RunFrames(3);
        EXPECT_NEAR(-scroll->ContentPosition(), c.to, 1e-2) << "from " << c.from;
    }

    // The window 1000 to 1400 shows layout indices 9 (it ends at the window's start) to 13.
    EXPECT_THAT(ShownIndices(), ElementsAre(9, 10, 11, 12, 13));
    EXPECT_EQ(ViewAt(13)->data, 3);
    // Four of the five views stay when the window moves on by one item, so the single query shows
    // that only an item needing a view has its type asked for.
    owner.typeQueries.clear();
    scroll->SetContentPosition(-1100);
    loop.RunFrames(3);
    EXPECT_THAT(owner.typeQueries, ElementsAre(4)) << "layout index 14 asks for data index 4";
}

TEST_F(EnhancedScrollTest, InfinityModeSwitchesItselfOffWhenOneCycleFitsTheWindow) {
    Build({.vertical = false, .viewport = {400, 100}, .spacing = 0, .paddingStart = 0, .infinity = true});
    Show(3);
    EXPECT_FALSE(scroll->InfinityMode);
    // Three items take 300, less than the window's 400. The content is therefore given the
    // window's length and a single cycle, and the movement type changes from unrestricted back to
    // elastic.
    EXPECT_FLOAT_EQ(ContentLength(), 400);
    EXPECT_THAT(ShownIndices(), ElementsAre(0, 1, 2));
    EXPECT_EQ(scrollRect->GetMovementType(), Movement::Elastic);
}

// Centring and snapping

TEST_F(EnhancedScrollTest, CentringPutsTheItemsCentreAtTheWindowsCentre) {
    struct Case {
        bool vertical;
        Vector2 viewport;
        int index;
        float target;
    };
    // Items 100 long from 0: item 7 of the row spans 700 to 800, item 10 of the column 1000 to 1100.
    for (const Case c : {Case{false, {600, 100}, 7, -450}, Case{true, {300, 450}, 10, 825}}) {
        announced.clear();
        Build({.vertical = c.vertical, .viewport = c.viewport, .spacing = 0, .paddingStart = 0,
               .movement = Movement::Unrestricted});
        Show(20);
        scroll->CenterItem(c.index, true);
        loop.RunFrames(1);
        EXPECT_FLOAT_EQ(scroll->ContentPosition(), c.target);
        EXPECT_THAT(announced, ElementsAre(c.index));
    }
}

class CarouselTest : public EnhancedScrollTest {
protected:
    // Ten items 100 wide in a 600 wide window, padded so both ends reach the centre: item i spans
    // 250 + 100 i to 350 + 100 i and is centred at content position -100 i.
    CarouselTest() {
        Build({.vertical = false, .viewport = {600, 100}, .spacing = 0, .paddingStart = 0, .keepForSnap = true,
               .snap = true});
        Show(10);
    }
};

TEST_F(CarouselTest, CentringOnTheLastItemJumpsAndBeyondTheEndTweensToTheFirst) {
    // An index below zero stands for the last item, and one past the end, such as 15 below, for
    // the first.
    scroll->CenterItem(-1, true);
    loop.RunFrames(1);
    EXPECT_FLOAT_EQ(scroll->ContentPosition(), -900);
    EXPECT_THAT(announced, ElementsAre(9));
    loop.RunFrames(2);
    EXPECT_THAT(ShownIndices(), ElementsAre(6, 7, 8, 9));

    scroll->CenterItem(15, false);
    loop.RunFrames(1);
    EXPECT_THAT(announced, ElementsAre(9, 0));
    // At a quarter of a second the tween is still between the two items, and it is over before
    // about 0.55 seconds. The announcement came at its beginning, so listeners learn the target
    // before the strip arrives.
    Run(0.25);
    EXPECT_GT(scroll->ContentPosition(), -900);
    EXPECT_LT(scroll->ContentPosition(), 0);
    Run(0.3);
    EXPECT_NEAR(scroll->ContentPosition(), 0, 1e-3);
    EXPECT_FALSE(Engine::Tween::IsTweening(scroll->GetTransform()));
}

TEST_F(CarouselTest, AFlingSettlesOnTheNearestItemOnlyAfterTheFingerLifts) {
    const Vector2 centre = Testing::UiDriver::ScreenCenterOf(*scrollObject);
    Engine::Input::FeedTouch({0, centre, {}, Engine::TouchPhase::Began});
    loop.RunFrames(1);
    for (int step = 1; step <= 6; ++step) {
        Engine::Input::FeedTouch({0, centre - Vector2{40.0f * step, 0}, {}, Engine::TouchPhase::Moved});
        loop.RunFrames(1);
    }
    // With the finger still down, a strip at rest must not snap, however long it is held.
    Run(1);  // held still
    EXPECT_TRUE(announced.empty());
    EXPECT_TRUE(scroll->IsDrag());

    Engine::Input::FeedTouch({0, centre - Vector2{280, 0}, {}, Engine::TouchPhase::Ended});
    loop.RunFrames(1);
    ASSERT_TRUE(loop.RunUntil([this] { return !announced.empty(); }, 300));
    ASSERT_EQ(announced.size(), 1u);
    const int index = announced[0];
    // The finger travelled 240 before the pause and 280 in all, so the strip stops between items 2
    // and 3, and which is nearer depends on how far it coasts.
    EXPECT_GE(index, 2);
    EXPECT_LE(index, 3);
    Run(1);
    EXPECT_NEAR(scroll->ContentPosition(), -100.0f * index, 0.5f);
    // Arriving at the item must not announce it a second time.
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(CarouselTest, AReleaseBeyondAnEndAnnouncesThatEndWithoutATween) {
    // The item at the end is already the nearest one and the elastic scroll rect pulls the content
    // back by itself, so a tween would compete with it.
    ASSERT_TRUE(ui.Drag(*scrollObject, {150, 0}));  // pulled past the start
    ASSERT_TRUE(loop.RunUntil([this] { return !announced.empty(); }, 300));
    EXPECT_THAT(announced, ElementsAre(0));
    EXPECT_FALSE(Engine::Tween::IsTweening(scroll->GetTransform()));

    announced.clear();
    scroll->CenterItem(9, true);
    loop.RunFrames(2);
    // Cleared again because the jump to item 9 announced it too; what follows has to come from the
    // release.
    announced.clear();
    ASSERT_TRUE(ui.Drag(*scrollObject, {-150, 0}));  // past the other end
    ASSERT_TRUE(loop.RunUntil([this] { return !announced.empty(); }, 300));
    EXPECT_THAT(announced, ElementsAre(9));
}

TEST_F(CarouselTest, TheNearestItemOnATieIsTheLowerIndex) {
    scroll->SetContentPosition(-50);  // window 50 to 650, centred at 350 between items 0 and 1
    loop.RunFrames(2);
    // Items 0 and 1 are centred at 300 and 400, both 50 from the window's centre. The x returned
    // is the start of item 0, not its centre.
    const auto nearest = scroll->FindItemNearest();
    ASSERT_TRUE(nearest.has_value());
    EXPECT_FLOAT_EQ(nearest->x, 250);

    scroll->EndMove();
    loop.RunFrames(1);
    EXPECT_THAT(announced, ElementsAre(0));
}

class LoopingCarouselTest : public EnhancedScrollTest {
protected:
    // Ten items 100 wide, a 400 wide window: one cycle is 1000 long.
    LoopingCarouselTest() {
        Build({.vertical = false, .viewport = {400, 100}, .spacing = 0, .paddingStart = 0, .infinity = true});
        Show(10);
    }
};

TEST_F(LoopingCarouselTest, AReleaseFlingsByTheLastSampleAlongTheListOnly) {
    // The events are passed to the handlers directly, which fixes the samples exactly. The pointer
    // also moves vertically, by 20 and then 40, and none of that may reach the velocity of a
    // horizontal list.
    Engine::Gui::PointerEventData event;
    event.position = {100, 100};
    scroll->OnBeginDrag(event);
    Run(0.1);
    event.position = {150, 120};
    scroll->OnDrag(event);  // a new sample: more than 0.05 s passed
    event.position = {158, 160};
    scroll->OnEndDrag(event);
    EXPECT_FLOAT_EQ(scrollRect->Velocity().x, 200);
    EXPECT_FLOAT_EQ(scrollRect->Velocity().y, 0);
}

TEST_F(LoopingCarouselTest, CentringAnnouncesTheDataIndex) {
    // Layout index 13 lies in the second cycle of ten, so the owner hears 3, an index into its own
    // data.
    scroll->CenterItem(13, true);
    loop.RunFrames(1);
    EXPECT_THAT(announced, ElementsAre(3));
}

TEST_F(LoopingCarouselTest, ACentringTweenAddsOnlyItsOwnChangeAcrossALoopJump) {
    // At 250 the content is still clear of the jump trigger, so the start is known before the
    // tween begins.
    scroll->SetContentPosition(-250);
    loop.RunFrames(3);
    ASSERT_NEAR(scroll->ContentPosition(), -250, 1e-3);
    // Item 5 (500 to 600) reaches the centre at content position -350: a change of -100.
    scroll->CenterItem(5, false);
    loop.RunFrames(10);
    // Meanwhile the content is pushed past the jump trigger at 200 and jumps by a cycle.
    scroll->SetContentPosition(scroll->ContentPosition() + 150);
    Run(1);
    // The parts add up to -250 - 100 + 150 - 1000 = -1200. A tween writing absolute positions
    // would end at -350 and undo both the push and the jump.
    EXPECT_NEAR(scroll->ContentPosition(), -350 + 150 - 1000, 1e-2) << "the jump was kept";
}

// Scrollbars

TEST_F(EnhancedScrollTest, ScrollbarsShowWhileDraggedAndFadeOutASecondAfterTheRelease) {
    Build({.scrollbar = true});
    Show(100);
    // The fixture adds no canvas group to the bar, so finding one shows that the scroll view
    // supplied it for fading.
    const auto* group = bar->GetComponent<Engine::Gui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Alpha(), 0) << "hidden at once when set up";

    const Vector2 centre = Testing::UiDriver::ScreenCenterOf(*scrollObject);
    Engine::Input::FeedTouch({0, centre, {}, Engine::TouchPhase::Began});
    loop.RunFrames(1);
    Engine::Input::FeedTouch({0, centre + Vector2{0, 60}, {}, Engine::TouchPhase::Moved});
    loop.RunFrames(1);
    EXPECT_TRUE(scroll->IsDrag());
    Run(0.4);
    // Half opaque is as visible as the bar gets: the value is the same nearly a second after the
    // release.
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);

    Engine::Input::FeedTouch({0, centre + Vector2{0, 60}, {}, Engine::TouchPhase::Ended});
    loop.RunFrames(1);
    EXPECT_FALSE(scroll->IsDrag());
    // 0.9 seconds after the release the delay is still running, so the bar must not have begun to
    // fade; the further 0.7 covers the rest of the delay and the whole fade.
    Run(0.9);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    Run(0.7);
    EXPECT_EQ(group->Alpha(), 0);
}

} // namespace
