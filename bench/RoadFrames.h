#pragma once

#include "platform/engine/FrameHooks.h"
#include "platform/engine/FrameRecorder.h"
#include "platform/render/Renderer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace Bench {

// The frames of one road through the client, measured by the loop's own recorder and reported as
// the benchmark's counters (milliseconds), with the histogram on the error stream. With drawing on,
// every frame is drawn after its late updates, as the windowed client draws it.
class RoadFrames {
public:
    explicit RoadFrames(bool drawing) {
        Engine::FrameRecorder::AddUser();
        if (!drawing) return;
        _renderer = std::make_unique<Engine::Render::Renderer>();
        // The client's renderer has its start-up to render the common glyphs ahead; a road here
        // starts at once.
        _renderer->FinishRenderingAhead();
        _hook = Engine::FrameHooks::Add(Engine::FramePhase::AfterLateUpdate, [this] {
            const Engine::FrameRecorder::Section section("draw");
            _renderer->Draw();
        });
    }
    ~RoadFrames() {
        if (_renderer) Engine::FrameHooks::Remove(_hook);
        Engine::FrameRecorder::RemoveUser();
    }
    RoadFrames(const RoadFrames&) = delete;
    RoadFrames& operator=(const RoadFrames&) = delete;

    // The road proper starts here: what came before (setting up the servers) is not counted.
    static void Restart() { Engine::FrameRecorder::Main().Clear(); }

    static void Report(benchmark::State& state, const std::string& road) {
        const auto& recorder = Engine::FrameRecorder::Main();
        const Engine::FrameSummary summary = recorder.Summary();
        state.counters["frames"] = static_cast<double>(summary.frames);
        state.counters["p50_ms"] = summary.p50 * 1e3;
        state.counters["p99_ms"] = summary.p99 * 1e3;
        state.counters["worst_ms"] = summary.worst.seconds * 1e3;
        state.counters["worst_section_ms"] = summary.worst.longestSeconds * 1e3;
        state.SetLabel(summary.worst.longest.empty() ? "worst: no section" : "worst: " + summary.worst.longest);
        std::fprintf(stderr, "---- %s ----\n%s\n", road.c_str(), recorder.Report().c_str());
    }

private:
    std::unique_ptr<Engine::Render::Renderer> _renderer;
    Engine::FrameHooks::Id _hook = 0;
};

} // namespace Bench
