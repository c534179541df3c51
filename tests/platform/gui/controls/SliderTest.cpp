/*
 * Presses and drags a slider running from 0 to 10 and checks its value, the placing of its fill
 * and handle, and the changes it reports. The slider shows its value by moving the anchors of the
 * two rectangles, so the tests read anchors as fractions of its length. Reported values are
 * collected in order, and a test that sets a starting value must allow for the report this causes.
 */
#include "platform/gui/controls/Slider.h"
#include "tests/platform/gui/controls/ControlsScene.h"

#include <vector>

namespace {

using Engine::Vector2;
using Engine::Gui::Image;
using Engine::Gui::RectTransform;
using Engine::Gui::Slider;
using Direction = Engine::Gui::Slider::Direction;

// A 200 x 200 slider at (100, 100) from 0 to 10, with a fill and a 20 x 20 handle each in an area
// that fills the slider.
class SliderTest : public Testing::ControlsScene {
protected:
    SliderTest() {
        auto* object = ImageBox("Slider", CanvasRect(), {100, 100}, {200, 200});
        fill = RectOf(ImageBox("Fill", Filling("Fill Area", object->GetTransform()), {0, 0}, {0, 0}));
        handle = RectOf(ImageBox("Handle", Filling("Handle Slide Area", object->GetTransform()), {0, 0}, {20, 20}));
        slider = object->AddComponent<Slider>();
        slider->SetMaxValue(10);
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        token = slider->OnValueChanged().Add(
            [this](const void*, const Engine::Gui::ValueArgs<float>& args) { values.push_back(args.value); });
    }
    // The handler writes to a member vector that is gone by the time the base class tears the
    // scene down.
    ~SliderTest() override { slider->OnValueChanged().Remove(token); }

    static Engine::Transform* Filling(const char* name, Engine::Transform* parent) {
        RectTransform* rect = RectOf(Box(name, parent, {0, 0}, {0, 0}));
        // With the far anchor at the parent's opposite corner, a size of zero means no difference
        // from the parent, so the area covers the whole slider.
        rect->SetAnchorMax({1, 1});
        return rect;
    }
    // A point of the slider by its fractions.
    static Vector2 At(float x, float y) { return {100 + 200 * x, 100 + 200 * y}; }

    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    Slider* slider = nullptr;
    std::vector<float> values;
    Base::EventToken token;
};

TEST_F(SliderTest, APressJumpsTheValueToThePointInEveryDirection) {
    struct Case {
        Direction direction;
        Vector2 press;
        float value;
        int axis;
    };
    // A press a quarter along gives 0.25 x 10 = 2.5, or (1 - 0.25) x 10 = 7.5 when the direction
    // runs backwards. y grows upwards, so the vertical press is near the bottom.
    const Case cases[] = {
        {Direction::LeftToRight, At(0.25f, 0.5f), 2.5f, 0},
        {Direction::RightToLeft, At(0.25f, 0.5f), 7.5f, 0},
        {Direction::BottomToTop, At(0.5f, 0.25f), 2.5f, 1},
        {Direction::TopToBottom, At(0.5f, 0.25f), 7.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        slider->SetDirection(c.direction);
        // A press on the handle would take hold of it instead of jumping. Both starting values put
        // the handle at fraction 1, 150 units from the press.
        slider->SetValue(c.value > 5 ? 0 : 10);  // the handle far from the press
        Tap(c.press);
        EXPECT_FLOAT_EQ(slider->Value(), c.value);
        // The handle sits under the finger; the fill reaches it from the slider's low end.
        const auto axisOf = [&c](Vector2 v) { return c.axis == 0 ? v.x : v.y; };
        EXPECT_FLOAT_EQ(axisOf(handle->AnchorMin()), 0.25f);
        EXPECT_FLOAT_EQ(axisOf(handle->AnchorMax()), 0.25f);
        // Only the two backward directions expect a value above 5. Their low end is at fraction 1,
        // so the fill spans 0.25 to 1 instead of 0 to 0.25.
        const bool reversed = c.value > 5;
        EXPECT_FLOAT_EQ(axisOf(reversed ? fill->AnchorMin() : fill->AnchorMax()), 0.25f);
        EXPECT_FLOAT_EQ(axisOf(reversed ? fill->AnchorMax() : fill->AnchorMin()), reversed ? 1.0f : 0.0f);
    }
}

TEST_F(SliderTest, DraggingWithWholeNumbersRoundsHalvesToEvenAndReportsEachChange) {
    slider->SetWholeNumbers(true);
    Press(At(0.25f, 0.5f));   // 2.5
    MoveTo(At(0.35f, 0.5f));  // 3.5
    MoveTo(At(0.36f, 0.5f));  // 3.6
    MoveTo(At(0.31f, 0.5f));  // 3.1
    Release();
    // 2.5 gives 2 and 3.5 gives 4. 3.6 also rounds to 4, which is no change and is not reported,
    // and 3.1 gives 3.
    EXPECT_EQ(values, (std::vector<float>{2, 4, 3}));
}

TEST_F(SliderTest, APressOnTheHandleKeepsThePointItWasTakenBy) {
    slider->SetValue(5);  // the handle's centre at x = 200
    // Drops the report of the starting value 5.
    values.clear();
    // The press is 5 to the right of the handle's centre, and that distance is kept: the value
    // does not jump to 5.25, and at x = 255 the centre is at 250, so the value is 150 / 200 x 10 =
    // 7.5.
    Press({205, 200});
    EXPECT_FLOAT_EQ(slider->Value(), 5);
    MoveTo({255, 200});
    Release();
    EXPECT_EQ(values, (std::vector<float>{7.5f}));
}

TEST_F(SliderTest, ValuesStayInTheRangeAndAreReportedOnlyWhenTheyChange) {
    auto* image = fill->GetGameObject()->GetComponent<Image>();
    // The type must be set before the value, as it decides whether the slider drives the fill
    // amount or the anchors.
    image->SetType(Image::Type::Filled);
    slider->SetValue(4);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.4f);
    EXPECT_EQ(fill->AnchorMax(), (Vector2{1, 1}));  // a filled image fills, its rectangle stays
    // 12 is clamped and reported as 10, so setting 10 changes nothing. Lowering the maximum then
    // pulls the value to 8 and reports it. The silent 1 is 1 / 8 of the new range.
    slider->SetValue(12);
    slider->SetValue(10);
    slider->SetMaxValue(8);
    slider->SetValueWithoutNotify(1);
    EXPECT_EQ(values, (std::vector<float>{4, 10, 8}));
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.125f);
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresTheFinger) {
    slider->SetInteractable(false);
    Swipe(At(0.2f, 0.5f), At(0.8f, 0.5f), 3);
    EXPECT_TRUE(values.empty());
}

} // namespace
