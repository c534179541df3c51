/*
 * Builds scrolling lists through `Kit::VerticalList` and checks where the rows land on screen and
 * how the list answers a drag. `List` makes the viewport and `Row` adds rows of a known size under
 * the list's content, after which a short `Run` lets the layout settle before anything is
 * measured. Screen y grows upwards, so rows stacked from the top have falling y values.
 */
#include "ui/core/PrefabKit.h"

#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/RectMask2D.h"
#include "platform/gui/controls/ScrollRect.h"
#include "tests/ui/UiScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace Kit = Com::Ombrix::View::Kit;
using Engine::Gui::TextAnchor;
using Testing::UiDriver;

// A 300 x 200 list in the middle of the 800 x 600 screen: its top edge at y 400, its sides at x 250
// and 550.
class VerticalListTest : public Testing::UiScene {
protected:
    Engine::Gui::ScrollRect* List(const Kit::VerticalListSetup& setup) {
        viewport = Kit::Placed("List", CanvasRect(), {0, 0}, {300, 200});
        // The image gives the viewport a graphic that the pointer can hit, which the drag test
        // needs; the mask cuts off rows outside the box.
        viewport->AddComponent<Engine::Gui::Image>();
        viewport->AddComponent<Engine::Gui::RectMask2D>();
        return Kit::VerticalList(viewport, setup);
    }
    static Engine::GameObject* Row(Engine::Gui::ScrollRect* list, Engine::Vector2 size) {
        Engine::GameObject* row = Kit::Placed("Row", list->Content(), {0, 0}, size);
        auto* element = row->AddComponent<Engine::Gui::LayoutElement>();
        // The size is also given as a preferred size, because a list that stretches or fits its
        // rows sizes them by the layout element and not by the box.
        element->SetPreferredWidth(size.x);
        element->SetPreferredHeight(size.y);
        return row;
    }

    Engine::GameObject* viewport = nullptr;
};

struct LayoutCase {
    std::string name;
    Kit::VerticalListSetup setup;
    // The two rows' screen boxes (x, y, width, height) and the content's height: a list that does
    // not fit its rows keeps the height its owner gives it, here the viewport's.
    Engine::Gui::Rect first, second;
    float contentHeight;
};

TEST_F(VerticalListTest, StacksItsRowsFromTheTopAsItsSetupSays) {
    Kit::VerticalListSetup spaced;
    spaced.spacing = 6;
    spaced.padding = {0, 0, 6, 0};
    spaced.childAlignment = TextAnchor::UpperCenter;
    Kit::VerticalListSetup stretched;
    stretched.spacing = 6;
    // The third padding value is the top and the fourth the bottom: the first row starts 6 below
    // the edge, and the last 6 count only towards the content's height.
    stretched.padding = {0, 0, 6, 6};
    stretched.stretchRows = true;
    stretched.fitRows = true;
    stretched.inset = 20;
    // For the spaced case the first row is at y 400 - 6 - 40 = 354 and the second at 354 - 6 - 60
    // = 288; centring gives x 250 + (300 - 100) / 2 = 350. In the stretched case the inset of 20
    // is shared by both sides, so rows run from 260 with width 280, and the height is 6 + 40 + 6 +
    // 60 + 6 = 118.
    const std::vector<LayoutCase> cases{
        {"plain", {}, {250, 360, 100, 40}, {250, 300, 160, 60}, 200},
        {"spaced and centred", spaced, {350, 354, 100, 40}, {320, 288, 160, 60}, 200},
        {"stretched, inset and fitted", stretched, {260, 354, 280, 40}, {260, 288, 280, 60}, 118},
    };
    for (const LayoutCase& c : cases) {
        Engine::Gui::ScrollRect* list = List(c.setup);
        Engine::GameObject* first = Row(list, {100, 40});
        Engine::GameObject* second = Row(list, {160, 60});
        // An unfitted list leaves its height to its owner, so the test plays the owner and sets
        // the viewport's 200. The width part is passed through unchanged.
        if (!c.setup.fitRows) list->Content()->SetSizeDelta({list->Content()->SizeDelta().x, 200});
        Run(0.1);
        for (const auto& [row, want] : {std::pair{first, c.first}, std::pair{second, c.second}}) {
            const auto box = UiDriver::ScreenRectOf(*row);
            EXPECT_NEAR(box.x, want.x, 0.5f) << c.name;
            EXPECT_NEAR(box.y, want.y, 0.5f) << c.name;
            EXPECT_NEAR(box.width, want.width, 0.5f) << c.name;
            EXPECT_NEAR(box.height, want.height, 0.5f) << c.name;
        }
        EXPECT_NEAR(list->Content()->GetRect().height, c.contentHeight, 0.5f) << c.name;
        EXPECT_EQ(list->Content()->GetGameObject()->Name(), "Content");
        Engine::Object::Destroy(viewport);
        // `Destroy` takes effect as frames run, so this keeps the old list from sharing the canvas
        // with the next case.
        Run(0.1);
    }
}

TEST_F(VerticalListTest, ADragScrollsALongListUpAndDownOnly) {
    Kit::VerticalListSetup fitted;
    fitted.fitRows = true;
    Engine::Gui::ScrollRect* list = List(fitted);
    for (int i = 0; i < 8; ++i) Row(list, {280, 40});
    Run(0.1);
    // Eight rows of 40 without spacing make 320, which is 120 more than the viewport shows;
    // without that surplus there would be nothing to scroll.
    ASSERT_NEAR(list->Content()->GetRect().height, 320, 0.5f);

    ui.Drag(*viewport, {0, 60});
    // Waits until the list has come to rest, so that `y` below is a settled position to compare
    // the sideways drag with.
    Run(1);
    EXPECT_GT(list->Content()->AnchoredPosition().y, 30) << "dragged up, the list shows its lower rows";
    const float y = list->Content()->AnchoredPosition().y;

    ui.Drag(*viewport, {-80, 0});
    Run(1);
    EXPECT_EQ(list->Content()->AnchoredPosition().x, 0) << "never sideways";
    EXPECT_NEAR(list->Content()->AnchoredPosition().y, y, 0.5f);
}

} // namespace
