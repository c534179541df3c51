/*
 * Times layout and hit testing on one synthetic screen built from the engine's own objects. Each
 * benchmark constructs a Screen, which runs one frame before any timing starts, and then rebuilds
 * its column or casts a point at it. The two rebuild benchmarks differ only in whether the
 * column's width changes between passes, so the gap between them is the cost of carrying new sizes
 * down to the cells.
 */
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RectTransform.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using Engine::GameObject;
using Engine::Gui::RectTransform;

// A screen of 500 objects: a column of 50 rows under a canvas, each row a line of 9 image cells.
struct Screen {
    // A member, so it exists before the constructor body creates the first object.
    Engine::SteppedLoop loop;
    RectTransform* column = nullptr;

    Screen() {
        Engine::Screen::SetResolution(1080, 1920, false);
        GameObject::Create("EventSystem")->AddComponent<Engine::Gui::EventSystem>();
        auto* canvas = GameObject::Create<RectTransform>("Canvas");
        canvas->AddComponent<Engine::Gui::Canvas>();
        auto* list = GameObject::Create<RectTransform>("Column", canvas->GetTransform());
        column = static_cast<RectTransform*>(list->GetTransform());
        column->SetAnchorMin({0, 0});
        column->SetAnchorMax({1, 1});
        column->SetSizeDelta({0, 0});
        auto* vertical = list->AddComponent<Engine::Gui::VerticalLayoutGroup>();
        vertical->SetSpacing(2);
        // Rows keep their preferred height instead of sharing out what is left: 50 rows of 30 with
        // 49 gaps of 2 come to 1598.
        vertical->SetChildForceExpandHeight(false);
        for (int r = 0; r < 50; ++r) {
            auto* row = GameObject::Create<RectTransform>("Row" + std::to_string(r), list->GetTransform());
            row->AddComponent<Engine::Gui::LayoutElement>()->SetPreferredHeight(30);
            auto* horizontal = row->AddComponent<Engine::Gui::HorizontalLayoutGroup>();
            horizontal->SetSpacing(4);
            for (int c = 0; c < 9; ++c) {
                auto* cell = GameObject::Create<RectTransform>("Cell" + std::to_string(c), row->GetTransform());
                cell->AddComponent<Engine::Gui::Image>();
                cell->AddComponent<Engine::Gui::LayoutElement>()->SetPreferredWidth(100);
            }
        }
        // Runs a first frame here, so its one-time work stays out of the timed loops.
        loop.Step(1.0 / 60);
    }
};

void BM_FullLayoutRebuild(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) Engine::Gui::LayoutRebuilder::ForceRebuildLayoutImmediate(screen.column);
}
BENCHMARK(BM_FullLayoutRebuild)->Unit(benchmark::kMicrosecond);

// Every cell changes width, so every image hears of its new rectangle.
void BM_ResizingLayoutRebuild(benchmark::State& state) {
    Screen screen;
    bool narrow = false;
    for (auto _ : state) {
        narrow = !narrow;
        // The flag flips before each pass, so the width alternates between -90 and 0 and no pass
        // finds the size the last one left.
        screen.column->SetSizeDelta({narrow ? -90.0f : 0.0f, 0});
        Engine::Gui::LayoutRebuilder::ForceRebuildLayoutImmediate(screen.column);
    }
}
BENCHMARK(BM_ResizingLayoutRebuild)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) benchmark::DoNotOptimize(Engine::Gui::EventSystem::Raycast({540, 1000}));
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

} // namespace
