#include "engine/Image.h"
#include "table/LayoutKit.h"
#include "table/TableLayout.h"

namespace table_layout {
namespace {

// Darkens the felt towards the screen edges with a few stacked strips.
void Vignette(engine::GameObject& table) {
    constexpr float kDepths[] = {220.0f, 130.0f, 60.0f, 20.0f};
    constexpr float kAlpha = 0.09f;
    int n = 0;
    for (float depth : kDepths) {
        const engine::Color shade{0.0f, 0.0f, 0.0f, kAlpha};
        Paint(EdgeStrip("ShadeTop" + std::to_string(n), table, true, depth), shade);
        Paint(EdgeStrip("ShadeBottom" + std::to_string(n), table, false, depth), shade);
        for (int side = 0; side < 2; ++side) {
            engine::GameObject& strip =
                engine::GameObject::Create((side ? "ShadeRight" : "ShadeLeft") + std::to_string(n), &table);
            auto& rect = strip.rect();
            rect.anchorMin = {static_cast<float>(side), 0.0f};
            rect.anchorMax = {static_cast<float>(side), 1.0f};
            rect.pivot = {static_cast<float>(side), 0.5f};
            rect.anchoredPosition = {0.0f, 0.0f};
            rect.sizeDelta = {depth * 0.6f, 0.0f};
            Paint(strip, shade);
        }
        ++n;
    }
}

// Soft light in the middle of the table.
void Glow(engine::GameObject& table) {
    engine::Color light = palette::kFeltLight;
    light.a = 0.28f;
    Paint(Box("GlowOuter", table, {0.0f, 0.0f}, {1040.0f, 1500.0f}), light, 520.0f);
    light.a = 0.30f;
    Paint(Box("GlowInner", table, {0.0f, 0.0f}, {820.0f, 1100.0f}), light, 410.0f);
}

// Marks where the piles and the hand slots lie, seen when they are empty.
void Places(engine::GameObject& safeArea) {
    const engine::Color place{0.0f, 0.10f, 0.05f, 0.30f};
    const engine::Color line{1.0f, 1.0f, 1.0f, 0.16f};
    auto mark = [&](const std::string& name, engine::Vector2 at) {
        auto& image =
            Paint(Box(name, safeArea, at, {kCardSize.x + 12.0f, kCardSize.y + 12.0f}), place, 20.0f);
        image.outlineColor = line;
        image.outlineWidth = 3.0f;
    };
    mark("PileLeft", {-kPileX, 0.0f});
    mark("PileRight", {kPileX, 0.0f});
    for (int i = 0; i < 4; ++i) {
        mark("SlotOther" + std::to_string(i), {kSlotX[i], kHandRowY});
        mark("SlotMy" + std::to_string(i), {kSlotX[i], -kHandRowY});
    }
}

}  // namespace

void BuildTableBackground(engine::GameObject& canvas) {
    engine::GameObject& table = Fill("Table", canvas);
    Paint(table, palette::kFelt);
    Glow(table);
    Vignette(table);
    engine::GameObject& edge = Fill("Edge", table, 22.0f);
    auto& edgeImage = Paint(edge, palette::kClear, 44.0f);
    edgeImage.outlineColor = {palette::kGold.r, palette::kGold.g, palette::kGold.b, 0.40f};
    edgeImage.outlineWidth = 4.0f;
    Places(SafeArea(table));
}

}  // namespace table_layout
