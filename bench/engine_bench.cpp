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

// One frame of the same scene with nine in ten of the objects hidden: only
// the shown ones' behaviours are visited.
void BM_EngineFrameMostlyHidden(benchmark::State& state) {
    World world;
    world.SetFixedStep(1.0 / 60.0);
    auto& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    std::vector<Idle*> idles;
    for (int i = 0; i < 200; ++i) {
        auto& o = GameObject::Create("Object" + std::to_string(i), &canvas);
        idles.push_back(&o.AddComponent<Idle>());
    }
    world.Step();
    for (int i = 0; i < 200; ++i)
        if (i % 10 != 0) idles[static_cast<std::size_t>(i)]->gameObject().SetActive(false);
    world.Step();
    for (auto _ : state)
        world.Step();
    benchmark::DoNotOptimize(idles[0]->ticks);
}
BENCHMARK(BM_EngineFrameMostlyHidden);

// Six boxes deep, as a card on the table: the card moves every time and its
// world rectangle and position are read, then read again unchanged.
void BM_WorldRectOfAMovingCard(benchmark::State& state) {
    World world;
    GameObject* parent = &GameObject::Create("Canvas");
    parent->AddComponent<Canvas>();
    for (const char* name : {"SafeArea", "Table", "Cards", "Hand"}) {
        parent = &GameObject::Create(name, parent);
        parent->rect().SetAnchoredPosition({10.0f, -20.0f});
    }
    auto& card = GameObject::Create("Card", parent);
    card.rect().SetSizeDelta({200.0f, 280.0f});
    world.Step();
    float x = 0.0f;
    for (auto _ : state) {
        x = x < 500.0f ? x + 1.0f : 0.0f;
        card.rect().SetAnchoredPosition({x, 40.0f});
        benchmark::DoNotOptimize(card.rect().WorldRect());
        benchmark::DoNotOptimize(card.rect().position());
        benchmark::DoNotOptimize(card.rect().WorldRect());
    }
}
BENCHMARK(BM_WorldRectOfAMovingCard);

class Marker : public Behaviour {
public:
    ENGINE_CLONEABLE(Marker)
};

// GetComponent asked again for a type the object has (last of four
// components) and for one it has not.
void BM_GetComponentAskedAgain(benchmark::State& state) {
    World world;
    auto& o = GameObject::Create("O");
    o.AddComponent<Image>();
    o.AddComponent<Text>();
    o.AddComponent<Idle>();
    o.AddComponent<Marker>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(o.GetComponent<Marker>());
        benchmark::DoNotOptimize(o.GetComponent<Canvas>());
    }
}
BENCHMARK(BM_GetComponentAskedAgain);

}  // namespace
