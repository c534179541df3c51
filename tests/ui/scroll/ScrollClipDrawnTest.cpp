#include "ui/scroll/InfinityScroll.h"
#include "ui/scroll/LazyloadGridView.h"
#include "ui/scroll/ScrollPrefabs.h"

#include "platform/gui/Canvas.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Image.h"
#include "platform/gui/controls/ScrollRect.h"
#include "tests/ui/scroll/CarouselScene.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

namespace Lazy = Com::Ombrix::Dornvale::View::Component;
namespace Prefabs = Com::Ombrix::View::Component::Prefabs;
using Engine::Color;
using Engine::Vector2;
using Engine::Gui::RectTransform;
using Testing::UiDriver;

constexpr Color Black{0, 0, 0, 1};
constexpr Color Grey{0.25f, 0.25f, 0.25f, 1};
const Color Colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};

bool IsBackground(Color c) { return c.r < 0.02f && c.g < 0.02f && c.b < 0.02f; }
// One of the item colours: a single full channel.
bool IsItem(Color c) {
    const int full = (c.r > 0.95f) + (c.g > 0.95f) + (c.b > 0.95f);
    const int none = (c.r < 0.05f) + (c.g < 0.05f) + (c.b < 0.05f);
    return full == 1 && none == 2;
}

class GridCell : public Engine::Behaviour, public Lazy::ILazyLoadGridItem {
public:
    void Show() override {}
    void Hide() override {}
    Vector2 GetPosition() const override {
        const Engine::Vector3 position = GetTransform()->Position();
        return {position.x, position.y};
    }
};

// Drawn screens of the scroll views as their builders make them: what reaches past a viewport is
// not drawn there, and does not take a touch there either.
class ScrollClipDrawnTest : public Testing::CarouselScene {
protected:
    // Samples a line of points just inside and just outside a viewport edge.
    void ExpectEdge(const std::string& what, Vector2 inside, Vector2 outside) {
        EXPECT_TRUE(IsItem(ui.PixelAt(inside))) << what << ": an item is drawn just inside";
        EXPECT_TRUE(IsBackground(ui.PixelAt(outside))) << what << ": nothing just outside";
        EXPECT_EQ(Engine::Gui::EventSystem::Raycast(outside).gameObject, nullptr) << what;
    }
};

// Clones 200 square, centred at -200, 0 and 200 and on past both ends, in a carousel 500 wide and
// 150 high: those at 200 from the centre straddle its left and right edges, and all are taller.
TEST_F(ScrollClipDrawnTest, ACarouselIsClippedAtItsView) {
    Build("ABC", 200, {500, 150}, true);
    Init();
    loop.RunFrames(6);  // the strip grows past both ends
    view_->GetGameObject()->GetComponent<Engine::Gui::Image>()->SetColor(Grey);
    for (const auto& clone : carousel->ListClone()) {
        const std::string letter = letterOf[clone->GetGameObject()->Name()];
        clone->GetGameObject()->GetComponent<Engine::Gui::Image>()->SetColor(Colours[(letter[0] - 'A') % 3]);
    }
    loop.RunFrames(1);
    EXPECT_FALSE(ui.Screenshot("carousel-clipped").empty());

    const Engine::Gui::Rect box = UiDriver::ScreenRectOf(*view_->GetGameObject());
    const float midX = box.x + box.width / 2, midY = box.y + box.height / 2;
    ExpectEdge("left", {box.x + 2, midY}, {box.x - 3, midY});
    ExpectEdge("right", {box.XMax() - 2, midY}, {box.XMax() + 2, midY});
    ExpectEdge("top", {midX, box.YMax() - 2}, {midX, box.YMax() + 2});
    ExpectEdge("bottom", {midX, box.y + 2}, {midX, box.y - 3});
}

// 30 cells 100 square in five columns of a grid 500 by 260, scrolled to half way: rows straddle
// the viewport's top and bottom edges.
TEST_F(ScrollClipDrawnTest, ALazyGridIsClippedAtItsViewport) {
    Prefabs::LazyGridSetup setup;
    setup.viewSize = {500, 260};
    setup.cellSize = {100, 100};
    setup.spacing = {0, 0};
    setup.padding = {};
    Lazy::LazyloadGridView* grid = Prefabs::BuildLazyloadGrid(CanvasRect(), setup);
    grid->GetGameObject()->GetComponent<Engine::Gui::Image>()->SetColor(Grey);
    std::vector<GridCell*> cells;
    for (int i = 0; i < 30; ++i) {
        Engine::GameObject* object =
            Engine::GameObject::Create<RectTransform>("Cell" + std::to_string(i), grid->_grid->GetTransform());
        object->AddComponent<Engine::Gui::Image>()->SetColor(Colours[(i % 5 + i / 5) % 3]);  // no neighbours alike
        cells.push_back(object->AddComponent<GridCell>());
    }
    Engine::Gui::Canvas::ForceUpdateCanvases();
    grid->UpdateGridData(cells);
    loop.RunFrames(1);
    grid->GetComponent<Engine::Gui::ScrollRect>()->SetVerticalNormalizedPosition(0.5f);  // 170 of 340 units
    loop.RunFrames(2);
    EXPECT_FALSE(ui.Screenshot("lazy-grid-clipped").empty());

    const Engine::Gui::Rect box = UiDriver::ScreenRectOf(*grid->_viewPort->GetGameObject());
    const float x = box.x + 150;  // clear of the scrollbar at the right
    ExpectEdge("top", {x, box.YMax() - 2}, {x, box.YMax() + 2});
    ExpectEdge("bottom", {x, box.y + 2}, {x, box.y - 3});
    // Inside, the rows follow each other without a gap at a cell's height.
    EXPECT_TRUE(IsItem(ui.PixelAt(x, int(box.YMax()) - 40)));
    EXPECT_NE(ui.PixelAt(x, int(box.YMax()) - 40), ui.PixelAt(x, int(box.YMax()) - 140));
    // The scrollbar's handle, half way down, stands out from its track.
    Engine::Transform* barObject = grid->GetTransform()->Find("Scrollbar");
    ASSERT_NE(barObject, nullptr);
    const Engine::Gui::Rect bar = UiDriver::ScreenRectOf(*barObject->GetGameObject());
    const Color handle = ui.PixelAt(Vector2{bar.x + bar.width / 2, bar.y + bar.height / 2});
    const Color track = ui.PixelAt(Vector2{bar.x + bar.width / 2, bar.y + 3});
    EXPECT_GT(std::abs(handle.r - track.r) + std::abs(handle.g - track.g) + std::abs(handle.b - track.b), 0.5f);
}

} // namespace
