// The frames and the memory while a 4096 × 4096 avatar of the size of a small file loads for a
// 92-pixel view: read from the disk cache, decoded and scaled on the helper's worker, made into a
// texture on the frame that finds it done. Beside it, the same for a view that asks for the whole
// file, as every picture was kept before.
#include "bench/RoadFrames.h"

#include "core/task/TaskExecutor.h"
#include "core/task/TaskList.h"
#include "core/utils/FileUtils.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ImageDecoder.h"
#include "platform/engine/Loop.h"
#include "tests/support/Pictures.h"
#include "tests/support/Pump.h"
#include "webservice/image/LoadImageHelper.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using Com::Ombrix::Utils::FileUtils;
using Com::Ombrix::WebService::Image::DownloadedImageArgs;
using Com::Ombrix::WebService::Image::LoadImageHelper;
using Com::Ombrix::WebService::Image::TextureRef;

constexpr int Side = 4096;
constexpr int View = 92;

// Bands of a few colours: it deflates to tens of kilobytes, as the avatar that froze the game did.
const Testing::Pictures::Bytes& LargeAvatar() {
    static const auto png = Testing::Pictures::Png(Side, Side, [](int, int y) -> std::array<std::uint8_t, 4> {
        const auto band = static_cast<std::uint8_t>((y / 512) * 32);
        return {band, static_cast<std::uint8_t>(255 - band), 128, 255};
    });
    return png;
}

// Resident memory from /proc/self/status, in bytes: "VmRSS" now, "VmHWM" the peak since the last reset.
double Resident(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) * 1024;
    return 0;
}

// From here the peak is what the process holds now.
void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The view's side in pixels; Unbounded keeps the file's size, as every picture was kept before.
void BM_LargeAvatarLoads(benchmark::State& state) {
    const int view = static_cast<int>(state.range(0));
    const auto folder =
        std::filesystem::temp_directory_path() / ("dornvale-bench-picture-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Engine::Application::SetDataPath(folder.string());
    const std::string url = "https://img.test/w_92,h_92/avatars/large.png";
    FileUtils::CacheImage(FileUtils::GetCacheId(url), LargeAvatar());
    state.counters["file_bytes"] = static_cast<double>(LargeAvatar().size());

    for (auto _ : state) {
        Bench::RoadFrames frames(false);
        {
            Engine::SteppedLoop loop(1.0 / 60);
            auto tasks = std::make_shared<Com::Ombrix::Core::TaskList>();
            Engine::GameObject::Create("TaskExecutor")->AddComponent<Com::Ombrix::Core::TaskExecutor>()->Execute(tasks);
            LoadImageHelper helper;
            tasks->Add(helper.Process().Share());
            std::shared_ptr<TextureRef> held;
            std::shared_ptr<Engine::Texture> texture;
            const auto shown = helper.DownloadImageHandler.Subscribe([&](auto, const DownloadedImageArgs& e) {
                held = e.TextureRef;
                texture = held->GetTexture();
            });
            loop.RunFrames(2);

            Bench::RoadFrames::Restart();
            ResetPeakResident();
            const double before = Resident("VmRSS");
            LoadImageHelper::Load(url, std::string("avatar"), true, view, view);
            if (!Testing::PumpUntil([&] { return texture != nullptr; }, [&loop] { loop.RunFrames(1); }))
                state.SkipWithError("the avatar never arrived");
            else {
                state.counters["kept_texture_bytes"] = static_cast<double>(texture->Pixels().size());
                state.counters["peak_resident_rise_bytes"] = Resident("VmHWM") - before;
            }
            Bench::RoadFrames::Report(state, "a 4096 x 4096 avatar for a view of " + std::to_string(view) + " pixels");
            texture.reset();
            if (held) held->Release();
            Engine::Loop::Reset();
        }
    }
    std::filesystem::remove_all(folder);
}

// What the frame used to pay when the same file was decoded in it, whole.
void BM_LargeAvatarDecode(benchmark::State& state) {
    const int fit = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto decoded = Engine::ImageDecoder::Decode(LargeAvatar(), fit, fit);
        benchmark::DoNotOptimize(decoded);
    }
    state.SetLabel(fit == Engine::ImageDecoder::Unbounded ? "whole" : "scaled to the view");
}

} // namespace

BENCHMARK(BM_LargeAvatarLoads)
    ->Arg(View)
    ->Arg(Engine::ImageDecoder::Unbounded)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_LargeAvatarDecode)->Arg(Engine::ImageDecoder::Unbounded)->Arg(View)->Unit(benchmark::kMillisecond);
