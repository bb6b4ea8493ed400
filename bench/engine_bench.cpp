#include <benchmark/benchmark.h>

#include "engine/Engine.h"

using namespace engine;

namespace {

class Idle : public Behaviour {
public:
    ENGINE_CLONEABLE(Idle)
    int ticks = 0;
    void Update() override { ++ticks; }
    Routine Wait() {
        for (;;)
            co_await WaitForSeconds(1000.0);
    }
};

// One frame of a scene with 200 idle objects (each with a behaviour) and 20
// routines waiting on a long timer.
void BM_EngineFrame(benchmark::State& state) {
    World world;
    world.SetFixedStep(1.0 / 60.0);
    auto& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    std::vector<Idle*> idles;
    for (int i = 0; i < 200; ++i) {
        auto& parent = i % 10 == 0 ? canvas : *canvas.GetChild(canvas.childCount() - 1);
        auto& o = GameObject::Create("Object" + std::to_string(i), &parent);
        o.AddComponent<Image>();
        idles.push_back(&o.AddComponent<Idle>());
    }
    for (int i = 0; i < 20; ++i)
        (void)idles[static_cast<std::size_t>(i)]->StartRoutine(idles[static_cast<std::size_t>(i)]->Wait());
    world.Step();
    for (auto _ : state)
        world.Step();
    benchmark::DoNotOptimize(idles[0]->ticks);
}
BENCHMARK(BM_EngineFrame);

void BM_FindChildPathThreeDeep(benchmark::State& state) {
    World world;
    auto& root = GameObject::Create("Root");
    for (const char* name : {"Background", "Header", "SafeArea"})
        GameObject::Create(name, &root);
    auto& safe = *root.Find("SafeArea");
    for (const char* name : {"Info", "Decks", "Cards"})
        GameObject::Create(name, &safe);
    auto& cards = *safe.Find("Cards");
    for (int i = 0; i < 4; ++i)
        GameObject::Create("other" + std::to_string(i), &cards);
    for (int i = 0; i < 4; ++i)
        GameObject::Create("my" + std::to_string(i), &cards);
    for (auto _ : state)
        benchmark::DoNotOptimize(root.Find("SafeArea/Cards/my3"));
}
BENCHMARK(BM_FindChildPathThreeDeep);

}  // namespace
