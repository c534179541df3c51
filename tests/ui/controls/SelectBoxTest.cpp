/*
 * Tests two choosers on a scene canvas: one slides pooled items along a strip of anchors, the
 * other highlights one of several fixed options. Each fixture builds its control inside a prefab
 * lambda, subscribes a recording handler, and lets time run so the control has started before the
 * test body. Tests then call the control directly or tap its buttons, and compare the recorded
 * events with what stands on screen. Events are checked right after a tap, while positions and
 * alphas are mostly checked after Run(0.6), when the slide or fade is over.
 */
#include "ui/controls/EnhancedSelectBox.h"

#include "platform/engine/Prefab.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/Text.h"
#include "tests/ui/UiScene.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using namespace Com::Ombrix::View;
using testing::ElementsAre;

// Items are identified by where they stand rather than by their place in Items(), so the helpers
// below work however the box orders its items.
class EnhancedSelectBoxTest : public Testing::UiScene {
protected:
    // A strip of four anchors placed in the order 3, 0, 1, 2, with a back and a next button.
    EnhancedSelectBoxTest() {
        Engine::Object::Instantiate(Engine::Prefab("Variants", [this](Engine::Transform* parent) {
            Engine::GameObject* object = Box("Variants", parent, {0, 300}, {800, 100});
            box = object->AddComponent<EnhancedSelectBox>();
            box->ViewContainer = object->GetTransform();
            // The index in _transforms is the anchor number, so anchor 3 lies leftmost at x 100,
            // anchor 0 at 300, anchor 1 at 500 and anchor 2 at 700.
            for (const float x : {300.0f, 500.0f, 700.0f, 100.0f})
                box->_transforms.emplace_back(Box("Anchor", object->GetTransform(), {x, 0}, {10, 10})->GetTransform());
            auto button = [&](const std::string& name, float x) {
                Engine::GameObject* b = ImageBox(name, parent, {x, 100}, {80, 80});
                auto* enhanced = b->AddComponent<EnhancedButton>();
                enhanced->SetTargetGraphic(b->GetComponent<Engine::Gui::Image>());
                return enhanced;
            };
            box->BackButton = button("Back", 100);
            box->NextButton = button("Next", 600);
            // This builder runs later, when the box needs items, so it captures nothing from the
            // constructor, whose locals are gone by then.
            box->BaseEnhandcedScrollBoxItem = Engine::Prefab("Item", [](Engine::Transform* container) {
                Engine::GameObject* item = Box("Item", container, {0, 0}, {10, 10});
                auto* view = item->AddComponent<EnhancedSelectBoxItem>();
                view->Label = Box("Label", item->GetTransform(), {0, 0}, {10, 10})->AddComponent<Engine::Gui::Text>();
                view->canvas = item->AddComponent<Engine::Gui::CanvasGroup>();
                return item;
            });
            return object;
        }), CanvasRect());
        // The three vectors grow together, one entry per event. A value that is not an int is
        // recorded as -1, which matches none of the test values.
        token = box->ChangeValueHandler.Add([this](const void*, const EnhancedSelectBox::ChangeValueEventArgs& e) {
            raised.push_back(e.Index);
            raisedValues.push_back(e.Value.As<int>() ? *e.Value.As<int>() : -1);
            // What anchor 0 shows when the change is told.
            shownWhenRaised.push_back(LabelAt(0));
        });
        Run(1);
    }
    // The handler captures this fixture, so it has to go before the vectors it writes to. The box
    // must still be alive here.
    ~EnhancedSelectBoxTest() override { box->ChangeValueHandler.Remove(token); }

    void InitVariants() { box->Init({10, 20, 30}, std::vector<std::string>{"BASIC", "REVOLUTION", "EQUALZING"}); }

    // Compares positions exactly, so an item in the middle of a slide stands on no anchor and the
    // result is null. Tests use that to tell a moving item from one at rest.
    const EnhancedSelectBoxItem* ItemAt(std::size_t anchor) const {
        const Engine::Vector3 place = box->_transforms[anchor]->Position();
        for (const auto& item : box->Items())
            if (item && item->GetTransform()->Position() == place) return item.Get();
        return nullptr;
    }
    // The label of the item standing on an anchor.
    std::string LabelAt(std::size_t anchor) const {
        // An empty anchor gives "(none)", which differs from an item whose label is empty.
        const EnhancedSelectBoxItem* item = ItemAt(anchor);
        return item ? Testing::UiDriver::TextOf(*item->Label->GetGameObject()).value_or("") : "(none)";
    }
    // Anchors 3, 0, 1 are the strip from left to right: previous, chosen, next. Anchor 2 at the
    // right end is left out.
    std::array<std::string, 3> Shown() const { return {LabelAt(3), LabelAt(0), LabelAt(1)}; }
    // Goes by anchor number, not from left to right, so the second entry belongs to the next
    // value. An anchor without an item gives -1, which no expected alpha equals.
    std::array<float, 4> Alphas() const {
        std::array<float, 4> alphas{};
        for (std::size_t k = 0; k < 4; ++k) alphas[k] = ItemAt(k) ? ItemAt(k)->canvas->Alpha() : -1;
        return alphas;
    }

    EnhancedSelectBox* box = nullptr;
    std::vector<int> raised;
    std::vector<int> raisedValues;
    std::vector<std::string> shownWhenRaised;
    Base::EventToken token;
};

// There are four items for three values because the strip has four anchors. The value left of the
// first one is the last one, so the strip wraps from the start.
TEST_F(EnhancedSelectBoxTest, InitShowsTheChoiceWithItsNeighboursAndDimsTheNextOne) {
    InitVariants();
    Run(0.6);
    EXPECT_EQ(box->Items().size(), 4u);
    EXPECT_THAT(Shown(), ElementsAre("EQUALZING", "BASIC", "REVOLUTION"));
    EXPECT_THAT(Alphas(), ElementsAre(1.0f, 0.5f, 1.0f, 1.0f));
    EXPECT_EQ(*box->ValueSelect().As<int>(), 10);
    // Init picks the first value without raising the change event.
    EXPECT_TRUE(raised.empty());
}

// Index, value and event are checked before any time passes, and labels and alphas once the slide
// has ended.
TEST_F(EnhancedSelectBoxTest, TheButtonsStepAroundTheValuesAndSlideTheItems) {
    InitVariants();
    struct Case {
        const char* button;
        int index;
        std::array<std::string, 3> shown;  // previous, chosen, next
    };
    // The cases run in order on one box, each starting from the index the one before it left, so
    // they cannot be reordered on their own.
    const std::vector<Case> cases{
        {"Next", 1, {"BASIC", "REVOLUTION", "EQUALZING"}},
        {"Next", 2, {"REVOLUTION", "EQUALZING", "BASIC"}},
        {"Next", 0, {"EQUALZING", "BASIC", "REVOLUTION"}},  // from the last value to the first
        {"Back", 2, {"REVOLUTION", "EQUALZING", "BASIC"}},  // from the first value to the last
        {"Back", 1, {"BASIC", "REVOLUTION", "EQUALZING"}},
    };
    const std::array<int, 3> values{10, 20, 30};
    for (const Case& c : cases) {
        ASSERT_TRUE(ui.Tap(c.button));
        // Read straight after the tap: the change is told at the start of the slide, not at its
        // end.
        EXPECT_EQ(raised.back(), c.index) << c.button;
        EXPECT_EQ(raisedValues.back(), values[static_cast<std::size_t>(c.index)]);
        EXPECT_EQ(*box->ValueSelect().As<int>(), values[static_cast<std::size_t>(c.index)]);
        // Longer than the half second in which a further tap is ignored, so the next case's tap
        // counts.
        Run(0.6);
        EXPECT_THAT(Shown(), ElementsAre(c.shown[0], c.shown[1], c.shown[2])) << c.button << " to " << c.index;
        EXPECT_THAT(Alphas(), ElementsAre(1.0f, 0.5f, 1.0f, 1.0f));
    }
    // One event per tap; checking back() alone would miss a change raised twice.
    EXPECT_EQ(raised.size(), cases.size());
}

TEST_F(EnhancedSelectBoxTest, TwoTapsWithinHalfASecondStepOnceAndOnlyTheWrappingItemJumps) {
    InitVariants();
    ui.Tap("Next");
    // The item from the left end is already at the right end; the others are still sliding.
    EXPECT_NE(ItemAt(2), nullptr);
    // The item that stood on anchor 0 has left for anchor 3, and the one from anchor 1 has not
    // arrived yet.
    EXPECT_EQ(ItemAt(0), nullptr);
    // No time has passed since the first tap, so this one is dropped and index 2 is never raised.
    ui.Tap("Next");
    EXPECT_THAT(raised, ElementsAre(1));
}

TEST_F(EnhancedSelectBoxTest, SetIndexTellsTheChangeBeforeShowingItAndIgnoresIndexesOutsideTheValues) {
    InitVariants();
    // With three values the valid indexes are 0 to 2, so -1 and 3 lie just outside both ends, and
    // 99 is not among the values.
    box->SetIndex(-1);
    box->SetIndex(3);
    box->SetIndexByValue(99);
    EXPECT_TRUE(raised.empty());

    box->SetIndexByValue(30);
    EXPECT_THAT(raised, ElementsAre(2));
    // Value 30 has index 2, yet anchor 0 still showed the old "BASIC" when the handler ran. A
    // handler that reads the labels sees the state before the change.
    EXPECT_THAT(shownWhenRaised, ElementsAre("BASIC"));
    EXPECT_THAT(Shown(), ElementsAre("REVOLUTION", "EQUALZING", "BASIC"));  // in place, no slide
    EXPECT_EQ(*box->ValueSelect().As<int>(), 30);
}

// With index 1 chosen, the strip reads indexes 0, 1, 2 from left to right, so the expected labels
// come in their given order.
TEST_F(EnhancedSelectBoxTest, NewLabelsRelabelTheItemsByTheirValue) {
    InitVariants();
    box->SetIndex(1);
    box->UpdateLabel(std::vector<std::string>{"B", "R", "E"});
    EXPECT_THAT(Shown(), ElementsAre("B", "R", "E"));
    // Without labels the items show the values themselves as text.
    box->UpdateLabel(std::nullopt);
    EXPECT_THAT(Shown(), ElementsAre("10", "20", "30"));
}

TEST_F(EnhancedSelectBoxTest, ClearedItemsAreRebuiltAndPooledItemsReused) {
    InitVariants();
    box->SetIndex(2);
    // Fewer values without a clear: the choice starts over at the first one.
    box->Init({10, 20});
    EXPECT_EQ(box->ValueIndex(), 0);
    EXPECT_EQ(LabelAt(0), "10");

    std::vector<int> ids;
    for (const auto& item : box->Items()) ids.push_back(item->InstanceId());
    // Dispose keeps the items: they move under an inactive child of the box, where the next Init
    // finds them.
    box->Dispose();
    EXPECT_TRUE(box->Items().empty());
    Engine::Transform* pool = box->GetTransform()->Find("poolContainer");
    ASSERT_NE(pool, nullptr);
    EXPECT_FALSE(pool->GetGameObject()->ActiveSelf());
    EXPECT_EQ(pool->ChildCount(), 4u);
    InitVariants();
    std::vector<int> reused;
    for (const auto& item : box->Items()) reused.push_back(item->InstanceId());
    // Compares whole vectors, so the pooled items must come back in the same order, not just as
    // the same set.
    EXPECT_EQ(reused, ids);
    EXPECT_EQ(pool->ChildCount(), 0u);

    // Unlike Dispose, ClearAll leaves nothing to reuse: after the next Init none of the earlier
    // instance ids may turn up.
    box->ClearAll();
    EXPECT_FALSE(box->ValueSelect().HasValue());
    loop.RunFrames(1);
    box->Init({1, 2, 3});
    EXPECT_EQ(box->Items().size(), 4u);
    for (const auto& item : box->Items()) EXPECT_EQ(std::count(ids.begin(), ids.end(), item->InstanceId()), 0);
    // Index 0 is chosen again, so the last value, 3, stands to its left.
    EXPECT_THAT(Shown(), ElementsAre("3", "1", "2"));
}

// Texts and Canvas are filled in step, so entry i of both belongs to the same option object.
class SelectBoxTest : public Testing::UiScene {
protected:
    SelectBoxTest() {
        Engine::Object::Instantiate(Engine::Prefab("Chooser", [this](Engine::Transform* parent) {
            Engine::GameObject* object = Box("Chooser", parent, {0, 0}, {800, 200});
            select = object->AddComponent<SelectBox>();
            for (int i = 0; i < 3; ++i) {
                Engine::GameObject* option = Box("Option" + std::to_string(i), object->GetTransform(), {i * 100.0f, 0}, {80, 80});
                select->Texts.emplace_back(option->AddComponent<Engine::Gui::Text>());
                select->Canvas.emplace_back(option->AddComponent<Engine::Gui::CanvasGroup>());
            }
            Engine::GameObject* change = ImageBox("Change", object->GetTransform(), {500, 0}, {80, 80});
            select->ChangeButton = change->AddComponent<EnhancedButton>();
            select->ChangeButton->SetTargetGraphic(change->GetComponent<Engine::Gui::Image>());
            return object;
        }), CanvasRect());
        // The event arguments carry no index, so the handler asks the control. The recorded
        // numbers are right only if the index is set before the event is raised.
        token = select->IndexChangeHandler.Add([this](const void*, const Base::EventArgs&) { indexes.push_back(select->Index()); });
        Run(1);
    }
    ~SelectBoxTest() override { select->IndexChangeHandler.Remove(token); }

    SelectBox* select = nullptr;
    std::vector<int> indexes;
    Base::EventToken token;
};

// The first tap after Init lands on index 0, so Init itself chooses no option the button would
// have to step away from. Four taps over three options give 0, 1, 2 and then 0 again.
TEST_F(SelectBoxTest, TheButtonCyclesThroughTheOptionsAndTheChosenOneStandsOut) {
    select->Init();
    EXPECT_TRUE(indexes.empty());
    for (int tap = 0; tap < 4; ++tap) {
        ASSERT_TRUE(ui.Tap("Change"));
        Run(0.6);
    }
    EXPECT_THAT(indexes, ElementsAre(0, 1, 2, 0));
    for (std::size_t i = 0; i < 3; ++i) {
        const float scale = i == 0 ? SelectBox::SCALE_SHOW : SelectBox::SCALE_HIDE;
        EXPECT_EQ(select->Canvas[i]->GetTransform()->LocalScale(), (Engine::Vector3{scale, scale, 1})) << i;
        EXPECT_EQ(select->Canvas[i]->Alpha(), i == 0 ? SelectBox::ALPHA_SHOW : SelectBox::ALPHA_HIDE) << i;
    }
    // Index 0 is already chosen after the fourth tap, so setting it again raises nothing and the
    // count stays at 4.
    select->SetIndex(0);
    EXPECT_EQ(indexes.size(), 4u);
}

TEST_F(SelectBoxTest, DisablingStopsTheFades) {
    select->SetIndex(1);
    Run(0.2);
    const float midway = select->Canvas[0]->Alpha();
    // Makes sure the fade is still under way. Had it ended already, the last check would hold even
    // if disabling stopped nothing.
    ASSERT_GT(midway, SelectBox::ALPHA_HIDE);
    select->GetGameObject()->SetActive(false);
    select->GetGameObject()->SetActive(true);
    // Enough time for a surviving fade to finish, so an unchanged alpha means that enabling the
    // object does not resume it.
    Run(1);
    EXPECT_EQ(select->Canvas[0]->Alpha(), midway);
}

} // namespace
