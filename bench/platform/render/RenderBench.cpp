#include "bench/platform/render/PixmanPeer.h"
#include "platform/render/Renderer.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/text/RichTextLabel.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::Gui::RectTransform;

GameObject* Box(const std::string& name, Engine::Transform* parent, Engine::Vector2 position, Engine::Vector2 size) {
    GameObject* object = GameObject::Create<RectTransform>(name, parent);
    auto* rect = static_cast<RectTransform*>(object->GetTransform());
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

// A busy 1280 x 720 screen: a full-screen background, 399 panels, buttons, cards and icons (plain,
// placeholder, card-face and filled images) and 100 texts of a dozen characters.
struct Screen {
    Engine::SteppedLoop loop;
    Engine::Gui::Image* background = nullptr;

    Screen() {
        Engine::Screen::SetResolution(1280, 720, false);
        GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
        canvas->AddComponent<Engine::Gui::Canvas>();
        background = Box("Background", canvas->GetTransform(), {0, 0}, {1280, 720})->AddComponent<Engine::Gui::Image>();
        background->SetColor({0.1f, 0.3f, 0.2f, 1});
        const auto card = std::make_shared<Engine::Gui::Sprite>("SD_QH", Engine::Vector2{60, 84});
        const auto icon = std::make_shared<Engine::Gui::Sprite>("ChipIcon", Engine::Vector2{40, 40});
        for (int i = 0; i < 399; ++i) {
            const float x = static_cast<float>((i % 25) * 50), y = static_cast<float>((i / 25) * 44);
            auto* image = Box("Image", canvas->GetTransform(), {x, y}, {48, 42})->AddComponent<Engine::Gui::Image>();
            image->SetColor({0.2f + (i % 5) * 0.15f, 0.5f, 0.8f, i % 3 ? 1.0f : 0.6f});
            if (i % 4 == 1) image->SetSprite(card);
            if (i % 4 == 2) image->SetSprite(icon);
            if (i % 4 == 3) {
                image->SetType(Engine::Gui::Image::Type::Filled);
                image->SetFillAmount(0.7f);
            }
        }
        for (int i = 0; i < 100; ++i) {
            const float x = static_cast<float>((i % 5) * 256), y = static_cast<float>((i / 5) * 36);
            auto* label = Box("Text", canvas->GetTransform(), {x, y}, {250, 30})->AddComponent<Engine::Gui::RichTextLabel>();
            label->SetFontSize(20);
            label->SetText("Player " + std::to_string(i) + " <color=#FFD000>1,250</color>");
        }
        loop.RunFrames(1);
    }
};

// The argument is the number of worker threads sharing the rows; -1 for the default.
void BM_FullFrame(benchmark::State& state) {
    Screen screen;
    Engine::Render::Renderer renderer;
    if (state.range(0) >= 0) renderer.SetWorkerThreads(static_cast<int>(state.range(0)));
    bool flip = false;
    for (auto _ : state) {
        // The backdrop changes, so every row is painted again.
        flip = !flip;
        screen.background->SetColor({0.1f, flip ? 0.3f : 0.31f, 0.2f, 1});
        benchmark::DoNotOptimize(renderer.Draw());
    }
}
BENCHMARK(BM_FullFrame)->Arg(-1)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// One card moving over the screen, as at the table: only the rows it leaves and enters are painted.
void BM_OneCardMoves(benchmark::State& state) {
    Screen screen;
    Engine::Render::Renderer renderer;
    renderer.Draw();
    auto* card = static_cast<RectTransform*>(screen.background->GetTransform()->Parent()->GetChild(2));
    float x = 0;
    for (auto _ : state) {
        x = x >= 1200 ? 0 : x + 3;
        card->SetAnchoredPosition({x, 300});
        benchmark::DoNotOptimize(renderer.Draw());
    }
}
BENCHMARK(BM_OneCardMoves)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UnchangedFrame(benchmark::State& state) {
    Screen screen;
    Engine::Render::Renderer renderer;
    renderer.Draw();
    for (auto _ : state) benchmark::DoNotOptimize(renderer.Draw());
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond);

using Op = Engine::Render::Detail::Painter::Op;

// The busy screen drawn once on one thread, with the primitives that frame was made of.
struct Recorded {
    Screen screen;
    Engine::Render::Renderer renderer;

    Recorded() {
        renderer.SetWorkerThreads(0);
        renderer.Draw();
    }
    const std::vector<Op>& Ops() const { return renderer.Painting().Ops(); }
};

// Records the op again, its colour changed in the lowest bit of green when `touch` is set.
void Replay(const Op& op, Engine::Render::Detail::Painter& painter, bool touch = false) {
    const std::uint32_t color = touch ? op.color ^ 0x100u : op.color;
    switch (op.kind) {
    case Op::Kind::Solid: painter.Solid(op.quad, op.clip, color); break;
    case Op::Kind::Shape: painter.Shape(op.quad, op.clip, color, op.fill); break;
    case Op::Kind::Glyph: painter.GlyphAt(op.quad, op.clip, color, *op.glyph); break;
    case Op::Kind::Picture:
        painter.Picture(op.quad, op.clip, *op.texture, op.uv, color, op.shadow, op.keep ? &op.fill : nullptr);
        break;
    }
}

// Pixels of the two frames with a channel more than `tolerance` apart.
long long Differing(const Engine::Render::Surface& a, const Engine::Render::Surface& b, int tolerance) {
    long long count = 0;
    const auto& pa = a.Pixels();
    const auto& pb = b.Pixels();
    for (std::size_t i = 0; i + 3 < pa.size() && i + 3 < pb.size(); i += 4) {
        bool apart = false;
        for (std::size_t k = 0; k < 3; ++k) apart = apart || std::abs(pa[i + k] - pb[i + k]) > tolerance;
        count += apart;
    }
    return count;
}

constexpr std::uint8_t Black[3] = {0, 0, 0};

// The renderer's painter alone compositing the busy screen's primitives on one thread: the full
// frame without the walk and the recording. The backdrop, the first of them, changes, so every
// row is painted again.
void BM_PainterAlone(benchmark::State& state) {
    const Recorded recorded;
    Engine::Render::Surface frame(1280, 720);
    Engine::Render::Detail::Painter painter(0);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        painter.Begin(frame.Width(), frame.Height());
        for (const Op& op : recorded.Ops()) Replay(op, painter, flip && &op == &recorded.Ops().front());
        painter.Paint(frame, Black);
        benchmark::DoNotOptimize(frame.Row(0));
        benchmark::ClobberMemory();
    }
    painter.Begin(frame.Width(), frame.Height());
    for (const Op& op : recorded.Ops()) Replay(op, painter);
    painter.Paint(frame, Black);
    state.counters["differing pixels"] = static_cast<double>(Differing(frame, recorded.renderer.Frame(), 0));
}
BENCHMARK(BM_PainterAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// Its peer: pixman compositing the same primitives, the same fills and glyph masks at the same
// places, on one thread. Its frame is compared with the renderer's: beyond rounding by a level or
// two, they differ on the edges of the radial fills and of some glyphs.
void BM_PixmanFrame(benchmark::State& state) {
    const Recorded recorded;
    PixmanPeer peer(1280, 720);
    peer.Prepare(recorded.Ops());
    for (auto _ : state) {
        peer.Composite(recorded.Ops());
        benchmark::DoNotOptimize(peer.Frame().Row(0));
        benchmark::ClobberMemory();
    }
    state.counters["primitives"] = static_cast<double>(recorded.Ops().size());
    state.counters["skipped"] = peer.Skipped();
    state.counters["differing pixels"] = static_cast<double>(Differing(peer.Frame(), recorded.renderer.Frame(), 2));
}
BENCHMARK(BM_PixmanFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
