/*
 * Checks which cells a lazily filled grid asks to show, using cells that only count the calls.
 * Data goes in through UpdateGridData, and the rows in view are shown at the end of that frame;
 * drags and scrollbar moves bring further rows in after a delay. The order matters: the canvas
 * gets its camera, the grid is built, cells are added under it and laid out, and only then is the
 * list handed over. Without a camera no row counts as visible.
 */
#include "ui/scroll/LazyloadGridView.h"
#include "ui/scroll/ScrollPrefabs.h"

#include "platform/gui/Camera.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/controls/ScrollRect.h"
#include "platform/gui/controls/Scrollbar.h"
#include "tests/ui/UiScene.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace Lazy = Com::Ombrix::Dornvale::View::Component;
namespace Prefabs = Com::Ombrix::View::Component::Prefabs;
using Engine::Vector2;
using Engine::Gui::RectTransform;
using testing::Each;
using testing::ElementsAre;

// A grid cell that counts what the grid asks of it.
class Cell : public Engine::Behaviour, public Lazy::ILazyLoadGridItem {
public:
    // Only counts and leaves the object's active state alone, so the layout doesn't change when
    // the grid calls it.
    void Show() override { ++shows; }
    void Hide() override { ++hides; }
    Vector2 GetPosition() const override {
        // Read from the transform on every call, so the answer follows the cell as the content
        // scrolls.
        const Engine::Vector3 position = GetTransform()->Position();
        return {position.x, position.y};
    }
    // Never reset, so a cell shown once stays counted even if it is hidden later.
    int shows = 0;
    int hides = 0;
};

class LazyloadGridViewTest : public Testing::UiScene {
protected:
    // Seen through a camera, as the shop's canvas is.
    void UseCamera() {
        auto* cameraObject = Engine::GameObject::Create("UICamera");
        camera = cameraObject->AddComponent<Engine::Gui::Camera>();
        // A test that skips this keeps an overlay canvas, on which the grid shows nothing.
        canvas->SetRenderMode(Engine::Gui::Canvas::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
    }
    // Cells 100 square without gaps in a view 500 wide and 260 high: five columns; the first cells
    // of rows 0 to 2 lie in the view, their centres 50, 150 and 250 below its top.
    Lazy::LazyloadGridView* BuildGrid(Engine::Transform* parent) {
        Prefabs::LazyGridSetup setup;
        setup.viewSize = {500, 260};
        // The setup comes with larger cells, gaps and padding, so all of them are replaced to keep
        // the arithmetic to whole hundreds.
        setup.cellSize = {100, 100};
        setup.spacing = {0, 0};
        setup.padding = {};
        grid = Prefabs::BuildLazyloadGrid(parent, setup);
        return grid;
    }
    std::vector<Cell*> AddCells(int count) {
        std::vector<Cell*> cells;
        for (int i = 0; i < count; ++i) {
            // Created directly under the grid's content, so vector order is also layout order:
            // cell i sits in row i / 5.
            Engine::GameObject* object = Engine::GameObject::Create<RectTransform>("Cell" + std::to_string(i), grid->_grid->GetTransform());
            object->AddComponent<Engine::Gui::Image>();
            cells.push_back(object->AddComponent<Cell>());
        }
        // Lays the cells out now; otherwise they would have no proper positions until a later
        // layout pass.
        Engine::Gui::Canvas::ForceUpdateCanvases();
        return cells;
    }
    // Lists the indices of cells shown at least once, in ascending order. It says nothing about
    // hiding, which tests check through the hides counter.
    static std::vector<int> Shown(const std::vector<Cell*>& cells) {
        std::vector<int> shown;
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i]->shows > 0) shown.push_back(static_cast<int>(i));
        return shown;
    }
    // Both ends are included: Range(0, 14) is the fifteen cells of three rows of five.
    static std::vector<int> Range(int from, int to) {
        std::vector<int> range;
        for (int i = from; i <= to; ++i) range.push_back(i);
        return range;
    }
    Engine::Gui::ScrollRect* Scroll() const { return grid->GetComponent<Engine::Gui::ScrollRect>(); }

    Engine::Gui::Camera* camera = nullptr;
    Lazy::LazyloadGridView* grid = nullptr;
};

// 980 is an exact fit and 975 falls just short, leaving four cells, which take 790. A width of 100
// can't hold even one cell with its padding, 220, yet the count stays at one.
TEST_F(LazyloadGridViewTest, ColumnsAreAsManyWholeCellsWithTheirSpacingAsTheWidthHolds) {
    struct Case {
        float width;
        int columns;
    };
    // Padding 20 + 20, cells 180, spacing 10: 5 cells take 180 x 5 + 40 + 10 x 4 = 980.
    for (const Case c : {Case{1000, 5}, Case{980, 5}, Case{975, 4}, Case{100, 1}}) {
        Prefabs::LazyGridSetup setup;
        setup.viewSize = {c.width, 400};
        Lazy::LazyloadGridView* view = Prefabs::BuildLazyloadGrid(CanvasRect(), setup);
        // The column count depends on the width, which is settled by the layout pass.
        Engine::Gui::Canvas::ForceUpdateCanvases();
        EXPECT_EQ(view->GetGridColumn(), c.columns) << c.width;
        Engine::Object::DestroyImmediate(view->GetGameObject());
    }
}

TEST_F(LazyloadGridViewTest, EveryRowDownToTheLastVisibleOneIsShownAtTheEndOfTheFrame) {
    UseCamera();
    BuildGrid(CanvasRect());
    // 23 cells fill four rows and put three cells in a fifth.
    const std::vector<Cell*> cells = AddCells(23);
    grid->UpdateGridData(cells);
    EXPECT_TRUE(Shown(cells).empty()) << "not before the end of the frame";
    loop.RunFrames(1);
    EXPECT_EQ(grid->GetGridColumn(), 5);
    // Row 2 is centred 250 below the top, inside the height of 260; row 3, at 350, is outside.
    EXPECT_EQ(grid->GetVisibleRowMax(), 2);
    EXPECT_EQ(Shown(cells), Range(0, 14));
}

TEST_F(LazyloadGridViewTest, DraggingShowsTheRowsScrolledIntoViewAndScrollingBackHidesNone) {
    UseCamera();
    BuildGrid(CanvasRect());
    Scroll()->SetInertia(false);  // the rows stop where the finger leaves them
    int begins = 0, ends = 0;
    grid->OnBeginScrollAct = [&begins](Engine::Gui::PointerEventData&) { ++begins; };
    grid->OnEndScrollAct = [&ends](Engine::Gui::PointerEventData&) { ++ends; };
    const std::vector<Cell*> cells = AddCells(23);
    grid->UpdateGridData(cells);
    loop.RunFrames(1);

    // Pushing up by 120 brings row 3 from 350 to 230, inside the view, while row 4 only reaches
    // 330.
    ASSERT_TRUE(ui.Drag(*grid->GetGameObject(), {0, 120}));  // the finger pushes the rows up
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Shown(cells), Range(0, 14)) << "not at once";
    // The refresh after a drag is delayed, and a quarter of a second is long enough for it.
    Run(0.25);
    EXPECT_EQ(Shown(cells), Range(0, 19)) << "row 3 came into view";

    // Further than the 120 pushed before, so the rows return to the top.
    ASSERT_TRUE(ui.Drag(*grid->GetGameObject(), {0, -200}));
    Run(2);
    EXPECT_EQ(Shown(cells), Range(0, 19));
    // Row 0 left the view and row 3 has left it again, yet neither was told to hide: scrolling
    // only ever adds shown rows.
    for (const Cell* cell : cells) EXPECT_EQ(cell->hides, 0);
}

TEST_F(LazyloadGridViewTest, ANewListHidesTheOldItemsThenShowsItsVisibleRows) {
    UseCamera();
    BuildGrid(CanvasRect());
    const std::vector<Cell*> old = AddCells(8);
    grid->UpdateGridData(old);
    loop.RunFrames(1);
    // Inactive children take no place in the layout, so the next four cells fill row 0.
    for (Cell* cell : old) cell->GetGameObject()->SetActive(false);  // the shop puts the old views away

    const std::vector<Cell*> next = AddCells(4);
    std::vector<Cell*> replaced = next;
    replaced.push_back(nullptr);  // a missing element stays missing
    grid->UpdateGridData(replaced);
    // Hiding happens within the call, unlike showing, which waits for the end of the frame.
    for (const Cell* cell : old) EXPECT_EQ(cell->hides, 1);
    EXPECT_TRUE(Shown(next).empty());
    loop.RunFrames(1);
    // The null counts as an element, so four cells and one gap make five.
    EXPECT_EQ(grid->Items().size(), 5u);
    EXPECT_THAT(Shown(next), ElementsAre(0, 1, 2, 3));

    // An element that is not a grid item is refused and the list stays as it was.
    std::vector<Engine::Behaviour*> wrong{next[0], grid};
    EXPECT_THROW(grid->UpdateGridData(wrong), std::invalid_argument);
    EXPECT_EQ(grid->Items().size(), 5u);
    // The refusal came before the current items were hidden.
    for (const Cell* cell : next) EXPECT_EQ(cell->hides, 0);
}

TEST_F(LazyloadGridViewTest, WithoutACameraOrACanvasNothingIsShownAndNothingBreaks) {
    for (const bool withCanvas : {true, false}) {
        BuildGrid(withCanvas ? CanvasRect() : nullptr);  // the overlay canvas has no camera
        const std::vector<Cell*> cells = AddCells(12);
        grid->UpdateGridData(cells);
        loop.RunFrames(1);
        // The result is ignored, because the test doesn't depend on the drag reaching the grid.
        ui.Drag(*grid->GetGameObject(), {0, 100});
        Run(1);
        // -1 means that no row has been found visible. With a camera these 12 cells would give
        // rows 0 to 2.
        EXPECT_EQ(grid->GetVisibleRowMax(), -1);
        EXPECT_TRUE(Shown(cells).empty()) << (withCanvas ? "overlay canvas" : "no canvas");
        Engine::Object::DestroyImmediate(grid->GetGameObject());
    }
}

TEST_F(LazyloadGridViewTest, AScrollbarMoveBringsTheRowsUpToDateOnceScrollingHasSettled) {
    UseCamera();
    BuildGrid(CanvasRect());
    auto* bar = grid->GetComponentInChildren<Engine::Gui::Scrollbar>();
    ASSERT_NE(bar, nullptr);
    const std::vector<Cell*> cells = AddCells(23);
    grid->UpdateGridData(cells);
    loop.RunFrames(1);

    // Five rows are 500 high in a view of 260, so the bottom is 240 further down and row 4 moves
    // from 450 to 210, inside the view.
    bar->SetValue(0);  // to the bottom
    Run(0.5);
    EXPECT_EQ(Shown(cells), Range(0, 14)) << "scrolling has not settled yet";
    Run(0.3);  // past 0.5 s, then 0.2 s more
    EXPECT_EQ(Shown(cells), Range(0, 22));
}

TEST_F(LazyloadGridViewTest, AGridShownAgainAndAgainListensToItsScrollbarOnce) {
    UseCamera();
    BuildGrid(CanvasRect());
    auto* bar = grid->GetComponentInChildren<Engine::Gui::Scrollbar>();
    // Taken after the build, so listeners that belong to other parts are in the baseline. If
    // hiding left the grid's listener attached, ten rounds would add ten.
    const std::size_t listeners = bar->OnValueChanged().Count();
    for (int shown = 0; shown < 10; ++shown) {
        grid->GetGameObject()->SetActive(false);
        grid->GetGameObject()->SetActive(true);
    }
    EXPECT_EQ(bar->OnValueChanged().Count(), listeners);

    // A hidden grid starts no routine.
    const std::vector<Cell*> cells = AddCells(5);
    grid->GetGameObject()->SetActive(false);
    grid->UpdateGridData(cells);
    grid->GetGameObject()->SetActive(true);
    // Showing the grid again doesn't make up for the missed update, even after a full second.
    Run(1);
    EXPECT_TRUE(Shown(cells).empty());
}

TEST_F(LazyloadGridViewTest, AScrollEventForwardsDragsOnlyToTheCallbacksSet) {
    // On a scroll rect, which takes the drags.
    Engine::GameObject* strip = ImageBox("Strip", CanvasRect(), {100, 100}, {300, 100});
    // The content is twice as wide as the strip, so there is room to scroll sideways.
    strip->AddComponent<Engine::Gui::ScrollRect>()->SetContent(RectOf(Box("Row", RectOf(strip), {0, 0}, {600, 100})));
    auto* events = strip->AddComponent<Lazy::ScrollEvent>();
    ASSERT_TRUE(ui.Drag(*strip, {60, 0}));  // no callbacks: ignored

    std::vector<std::string> seen;
    events->OnBeginScrollAct = [&seen](Engine::Gui::PointerEventData&) { seen.push_back("begin"); };
    events->OnEndScrollAct = [&seen](Engine::Gui::PointerEventData&) { seen.push_back("end"); };
    ASSERT_TRUE(ui.Drag(*strip, {60, 0}));
    // The exact match also shows that the earlier drag was not kept and replayed once callbacks
    // were set.
    EXPECT_THAT(seen, ElementsAre("begin", "end"));
}

} // namespace
