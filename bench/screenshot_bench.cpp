// The match-end picture: what its frame costs the frame thread (reading the
// pixels and handing them to the worker) against the PNG encoding that the
// worker does meanwhile, at the desktop window's size and at full size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "platform/posix/DesktopPlatform.h"
#include "services/ImageCodec.h"
#include "services/ScreenShot.h"

namespace {

namespace fs = std::filesystem;

// A frame's worth of pixels with some detail, so the encoder has work.
engine::PixelImage Picture(int width, int height) {
    engine::PixelImage image{width, height, {}};
    image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    for (std::size_t i = 0; i < image.rgba.size(); ++i)
        image.rgba[i] = static_cast<std::uint8_t>((i * 7) ^ (i >> 9));
    return image;
}

class FixedRenderer : public engine::Renderer {
public:
    explicit FixedRenderer(engine::PixelImage image) : m_image(std::move(image)) {}
    void Render(const engine::World&) override {}
    engine::PixelImage ReadPixels() const override { return m_image; }

private:
    engine::PixelImage m_image;
};

class Holder : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(Holder)
};

// The frame in which the picture is taken, from the start of the frame to its end.
void BM_MatchEndPictureFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = width * 16 / 9;
    const fs::path folder = fs::temp_directory_path() / ("speed-bench-shot-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    {
        engine::World world;
        DesktopPlatform platform(folder);
        world.SetPlatform(&platform);
        world.SetScreen(width, height);
        FixedRenderer renderer(Picture(width, height));
        world.SetRenderer(&renderer);
        auto& holder = engine::GameObject::Create("Holder").AddComponent<Holder>();
        const std::string path = (folder / "game_end.png").string();
        for (auto _ : state) {
            auto handle = holder.StartRoutine(ScreenShot::TakeAndSave(path, false, false));
            world.Step();  // the measured frame
            state.PauseTiming();
            while (holder.IsRoutineRunning(handle)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                world.Step();
            }
            state.ResumeTiming();
        }
        world.SetRenderer(nullptr);
    }
    fs::remove_all(folder);
}
// A fixed count: each measured frame waits untimed for its encoding to end.
BENCHMARK(BM_MatchEndPictureFrame)->Arg(540)->Arg(1080)->Iterations(30)->Unit(benchmark::kMillisecond);

// The encoding alone, as the worker runs it.
void BM_MatchEndPictureEncode(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const engine::PixelImage image = Picture(width, width * 16 / 9);
    std::string error;
    for (auto _ : state)
        benchmark::DoNotOptimize(ImageCodec::EncodePng(image, false, error));
}
BENCHMARK(BM_MatchEndPictureEncode)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);

}  // namespace
