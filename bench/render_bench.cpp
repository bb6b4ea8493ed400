#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include "engine/Engine.h"

#include "platform/sdl/AssetFolder.h"
#include "platform/sdl/PictureFile.h"
#include "platform/sdl/Resample.h"
#include "platform/sdl/RgbaReadBack.h"
#include "platform/sdl/SavePng.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/SurfaceBlend.h"

using namespace engine;

namespace {

GameObject& Box(GameObject& parent, const std::string& name, float x, float y, float w, float h) {
    auto& o = GameObject::Create(name, &parent);
    auto& r = o.rect();
    r.SetAnchors({0, 0}, {0, 0});
    r.SetPivot({0.5f, 0.5f});
    r.SetAnchoredPosition({x + w / 2, y + h / 2});
    r.SetSizeDelta({w, h});
    return o;
}

Image& Card(GameObject& parent, const std::string& sprite, float x, float y, float w, float h) {
    auto& image = Box(parent, sprite, x, y, w, h).AddComponent<Image>();
    image.sprite = sprite;
    return image;
}

Text& Label(GameObject& parent, const std::string& text, float x, float y, float w, float h, int size) {
    auto& t = Box(parent, "Text", x, y, w, h).AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    return t;
}

// A table in the middle of a match: 30 cards (hands, lead piles, decks, the
// small cards of the last plays) and 15 texts (counts, names, scores, the
// clock, a banner, button captions, a tutorial note, a tagged label).
struct MatchScene {
    std::vector<Image*> cards;
    std::vector<Text*> texts;
    Text* clock = nullptr;
    Image* turning = nullptr;
    Image* moving = nullptr;

    MatchScene() {
        auto& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<Image>().color = {0.09f, 0.35f, 0.18f, 1};
        for (float y : {40.0f, 1480.0f}) {
            auto& panel = Box(canvas, "Panel", 40, y, 1000, 400).AddComponent<Image>();
            panel.color = {0, 0, 0, 0.35f};
            panel.cornerRadius = 30;
            panel.outlineColor = {1, 1, 1, 0.6f};
            panel.outlineWidth = 4;
        }
        const char* suits = "shdc";
        int n = 0;
        auto face = [&] {
            ++n;
            char name[8];
            std::snprintf(name, sizeof name, "%c%02d", suits[n % 4], 1 + n % 13);
            return std::string(name);
        };
        for (int i = 0; i < 4; ++i) {
            cards.push_back(&Card(canvas, face(), 90.0f + i * 240, 70, 200, 280));
            cards.push_back(&Card(canvas, "z01", 90.0f + i * 240, 1570, 200, 280));
        }
        for (int pile = 0; pile < 2; ++pile)
            for (int i = 0; i < 3; ++i)
                cards.push_back(&Card(canvas, face(), 200.0f + pile * 300 + i * 4, 830.0f - i * 4, 200, 280));
        for (int deck = 0; deck < 2; ++deck)
            for (int i = 0; i < 5; ++i)
                cards.push_back(&Card(canvas, deck ? "z02" : "z01", 860.0f + i * 2,
                                      (deck ? 1060.0f : 620.0f) + i * 2, 150, 210));
        for (int i = 0; i < 6; ++i)
            cards.push_back(&Card(canvas, face(), 60.0f + (i % 3) * 110, i < 3 ? 620.0f : 1130.0f, 100, 140));
        turning = cards[0];
        moving = cards[8];

        for (int side = 0; side < 2; ++side) {
            float y = side ? 1495.0f : 365.0f;
            texts.push_back(&Label(canvas, side ? "CPU" : "あなた", 60, y, 300, 60, 40));
            texts.push_back(&Label(canvas, "残り 18", 720, y, 280, 60, 36));
            texts.push_back(&Label(canvas, "<color=#FFD700FF>12</color> 枚", 400, y, 200, 60, 40));
        }
        clock = &Label(canvas, "01:23", 440, 740, 200, 70, 56);
        texts.push_back(clock);
        texts.push_back(&Label(canvas, "スコア 1200", 400, 1130, 400, 60, 40));
        auto& banner = Label(canvas, "<size=120>Ready</size>", 140, 880, 800, 200, 96);
        banner.outlineColor = Color::Black();
        banner.outlineWidth = 3;
        texts.push_back(&banner);
        const char* captions[] = {"はい", "いいえ", "リセット", "メニュー"};
        for (int i = 0; i < 4; ++i) {
            auto& button = Box(canvas, "Button", 40.0f + i * 255, 470, 235, 90);
            auto& image = button.AddComponent<Image>();
            image.color = {0.95f, 0.95f, 0.9f, 1};
            image.cornerRadius = 20;
            button.AddComponent<Button>();
            auto& caption = Label(button, captions[i], 0, 0, 220, 90, 40);
            caption.rectTransform().Stretch();
            caption.color = Color::Black();
            texts.push_back(&caption);
        }
        texts.push_back(&Label(canvas,
                               "中央の場札と数字が一つ違うカードを出せます。"
                               "出せるカードがなくなったら、両者同時に山札から場札を出します。",
                               60, 1300, 960, 140, 36));
        texts.push_back(&Label(
            canvas,
            "プレイヤーカード移動 <size=40>高速</size> / SE <size=40>ON/<color=#808080FF>OFF</color></size>",
            60, 1240, 960, 60, 32));
    }
};

// The table on a 9:16 offscreen screen `width` pixels wide, its canvas placed
// and its first frame drawn.
struct TableOnScreen {
    World world;
    std::unique_ptr<sdl::SdlRenderer> renderer;
    MatchScene scene;

    explicit TableOnScreen(int width) : renderer(ScreenFor(world, width)) {
        world.SetRenderer(renderer.get());
        world.Step();
    }

private:
    // The world's clock and screen are set before the scene is built in it.
    static std::unique_ptr<sdl::SdlRenderer> ScreenFor(World& world, int width) {
        world.SetFixedStep(1.0 / 60);
        world.SetScreen(width, width * 16 / 9);
        return sdl::SdlRenderer::CreateOffscreen(sdl::FindAssetFolder());
    }
};

void RenderFrames(benchmark::State& state, bool moving) {
    const int width = static_cast<int>(state.range(0));
    TableOnScreen table(width);
    World& world = table.world;
    auto& renderer = table.renderer;
    MatchScene& scene = table.scene;
    if (const char* out = std::getenv("SPEED_RENDER_BENCH_PNG"))
        sdl::SavePng(renderer->ReadPixels(), std::string(out) + "-" + std::to_string(width) + ".png");
    int frame = 0;
    for (auto _ : state) {
        if (moving) {
            // A card turning, a card travelling, the clock ticking every frame.
            ++frame;
            scene.turning->rectTransform().SetLocalRotationY(static_cast<float>((frame * 8) % 90));
            scene.moving->rectTransform().SetAnchoredPosition(
                {scene.moving->rectTransform().anchoredPosition().x,
                 200.0f + static_cast<float>((frame * 7) % 600)});
            scene.clock->text = "00:" + std::to_string(10 + frame % 50);
        }
        renderer->Render(world);
    }
    state.counters["cards"] = static_cast<double>(scene.cards.size());
    state.counters["texts"] = static_cast<double>(scene.texts.size());
}

void BM_RenderMatchFrame(benchmark::State& state) {
    RenderFrames(state, false);
}
void BM_RenderMatchFrameWithMotion(benchmark::State& state) {
    RenderFrames(state, true);
}

BENCHMARK(BM_RenderMatchFrame)->Arg(1080)->Arg(540)->Unit(benchmark::kMillisecond);

// The frame drawn read back as RGBA (the end of a match's screenshot does
// it within its frame).
void BM_ReadBackFrame(benchmark::State& state) {
    TableOnScreen table(static_cast<int>(state.range(0)));
    table.renderer->Render(table.world);
    for (auto _ : state)
        benchmark::DoNotOptimize(table.renderer->ReadPixels());
}
BENCHMARK(BM_ReadBackFrame)->Arg(540)->Arg(1080)->Unit(benchmark::kMicrosecond);

// A 540 x 960 frame's pixels turned into RGBA: by SDL_ConvertPixels (0), by
// ReadRgba (1).
void BM_FrameToRgba(benchmark::State& state) {
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(frame, nullptr, 0x00336699u);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(frame->w) * frame->h * 4);
    for (auto _ : state) {
        if (state.range(0) == 0)
            SDL_ConvertPixels(frame->w, frame->h, frame->format->format, frame->pixels, frame->pitch,
                              SDL_PIXELFORMAT_RGBA32, rgba.data(), frame->w * 4);
        else
            sdl::ReadRgba(*frame, rgba.data());
        benchmark::DoNotOptimize(rgba.data());
    }
    SDL_FreeSurface(frame);
}
BENCHMARK(BM_FrameToRgba)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A translucent cover over the whole of a 540 x 960 window's surface (the
// dimming behind a question, the pause's shade).
void BM_BlendScreenCover(benchmark::State& state) {
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(frame, nullptr, 0x00336699u);
    const SDL_Rect all{0, 0, frame->w, frame->h};
    for (auto _ : state) {
        sdl::BlendRect(frame, all, {0, 0, 0, 158});
        benchmark::DoNotOptimize(frame->pixels);
    }
    SDL_FreeSurface(frame);
}
BENCHMARK(BM_BlendScreenCover)->Unit(benchmark::kMicrosecond);

// A frame in which every text of the table is new (as in a match's first
// frame): each is laid out and painted, at its size, weight and outline, in
// turn with the others.
void BM_PaintNewTexts(benchmark::State& state) {
    TableOnScreen table(static_cast<int>(state.range(0)));
    World& world = table.world;
    auto& renderer = table.renderer;
    MatchScene& scene = table.scene;
    std::vector<std::string> texts;
    for (const Text* text : scene.texts)
        texts.push_back(text->text);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // Digits differ frame by frame, so no text's picture is kept.
        const std::string mark = " " + std::to_string(frame % 10000);
        for (std::size_t i = 0; i < texts.size(); ++i)
            scene.texts[i]->text = texts[i] + mark;
        renderer->Render(world);
    }
    state.counters["texts per frame"] = static_cast<double>(scene.texts.size());
}
BENCHMARK(BM_PaintNewTexts)->Arg(540)->Unit(benchmark::kMillisecond);

// The new texts of a match's first frames in a 540 x 960 window, with their
// sizes, weights and outlines: the count, the level, the prompt, "READY", the
// colour question of two sizes, the two colour buttons and the hint, all
// bold and outlined but the prompt and the hint. Painted offscreen, so all in
// one frame (a window spreads them over frames).
void BM_PaintFirstMatchFrameTexts(benchmark::State& state) {
    World world;
    world.SetFixedStep(1.0 / 60);
    world.SetScreen(540, 960);
    auto renderer = sdl::SdlRenderer::CreateOffscreen(sdl::FindAssetFolder());
    auto& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<Image>().color = {0.09f, 0.35f, 0.18f, 1};
    const struct {
        const char* text;
        float y;
        int size;
        float outline;  // reference pixels; none for plain text
        bool bold;
    } shapes[] = {
        {"26", 1700, 84, 6, true},
        {"Lv.1", 1600, 34, 2, true},
        {"場に出すカードを１枚選んでください", 1480, 46, 0, true},
        {"READY", 1200, 200, 6, true},
        {"色を選んでください\n<size=46>あなたが先に出すカードの色です</size>", 900, 80, 6, true},
        {"♠ 黒 ♣", 700, 48, 4, true},
        {"<color=#FF8A8AFF>♥ 赤 ♦</color>", 600, 48, 4, true},
        {"タップして次へ ▼", 400, 36, 0, false},
    };
    std::vector<Text*> texts;
    for (const auto& shape : shapes) {
        Text& t = Label(canvas, shape.text, 40, shape.y, 1000, shape.size * 2.5f, shape.size);
        t.bold = shape.bold;
        t.color = Color::White();
        t.outlineWidth = shape.outline;
        if (shape.outline > 0) t.outlineColor = Color::Black();
        texts.push_back(&t);
    }
    world.SetRenderer(renderer.get());
    world.Step();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // A mark that differs frame by frame, so no text's picture is kept.
        const std::string mark = " " + std::to_string(frame % 10000);
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i]->text = shapes[i].text + mark;
        renderer->Render(world);
    }
    state.counters["texts per frame"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_PaintFirstMatchFrameTexts)->Unit(benchmark::kMillisecond);

// One card picture decoded from its file (as the sprite cache does, and as
// SDL2_image with a conversion to the cache's format did), and resampled to
// the size a 540 x 960 window draws it at (the hands) and to a size it
// passes through while it grows (dealt from the deck).
void BM_DecodeCardPicture(benchmark::State& state) {
    const auto file = sdl::FindAssetFolder() / "cards" / "z01.png";
    std::string error;
    for (auto _ : state) {
        SDL_Surface* s = sdl::DecodePicture(file, error);
        benchmark::DoNotOptimize(s);
        SDL_FreeSurface(s);
    }
}
BENCHMARK(BM_DecodeCardPicture)->Unit(benchmark::kMicrosecond);

void BM_DecodeCardPictureWithSdlImage(benchmark::State& state) {
    const std::string file = (sdl::FindAssetFolder() / "cards" / "z01.png").string();
    for (auto _ : state) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        benchmark::DoNotOptimize(s);
        SDL_FreeSurface(loaded);
        SDL_FreeSurface(s);
    }
}
BENCHMARK(BM_DecodeCardPictureWithSdlImage)->Unit(benchmark::kMicrosecond);

// What a window frame spends on a card drawn at a new size each frame (one
// moving as it is dealt), the picture having a copy at its resting size:
// made in the frame (0), or drawn from the resting copy while the worker
// makes the new one (1).
void BM_NewCardSizeInAFrame(benchmark::State& state) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    {
        sdl::SpriteCache cache(sdl::FindAssetFolder(), true);
        if (state.range(0) == 1) cache.MakeCopiesInBackground();
        cache.Get(renderer, "z01", 80, 112);
        cache.EndFrame();
        int frame = 0;
        for (auto _ : state) {
            const int grow = 1 + frame++ % 40;
            benchmark::DoNotOptimize(cache.Get(renderer, "z01", 80 + grow, 112 + grow));
            cache.EndFrame();
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_NewCardSizeInAFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ResampleCardPicture(benchmark::State& state) {
    std::string error;
    SDL_Surface* source = sdl::DecodePicture(sdl::FindAssetFolder() / "cards" / "z01.png", error);
    const int width = static_cast<int>(state.range(0));
    for (auto _ : state) {
        SDL_Surface* s = sdl::Resample(source, width, width * 7 / 5);
        benchmark::DoNotOptimize(s);
        SDL_FreeSurface(s);
    }
    SDL_FreeSurface(source);
}
BENCHMARK(BM_ResampleCardPicture)->Arg(110)->Arg(137)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderMatchFrameWithMotion)->Arg(1080)->Arg(540)->Unit(benchmark::kMillisecond);

}  // namespace
