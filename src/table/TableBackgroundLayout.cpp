#include "engine/Image.h"
#include "table/LayoutKit.h"
#include "table/TableLayout.h"

namespace table_layout {
namespace {

constexpr float kRailWidth = 18.0f;

// Darkens the cloth towards the screen edges with stacked strips.
void Vignette(engine::GameObject& cloth) {
    constexpr int kLayers = 6;
    constexpr float kDeepest = 260.0f;
    const engine::Color shade{0.0f, 0.0f, 0.0f, 0.05f};
    for (int n = 0; n < kLayers; ++n) {
        const float depth = kDeepest * static_cast<float>(kLayers - n) / kLayers;
        const std::string index = std::to_string(n);
        Paint(EdgeStrip("ShadeTop" + index, cloth, true, depth), shade);
        Paint(EdgeStrip("ShadeBottom" + index, cloth, false, depth), shade);
        for (int side = 0; side < 2; ++side) {
            engine::GameObject& strip =
                engine::GameObject::Create((side ? "ShadeRight" : "ShadeLeft") + index, &cloth);
            auto& rect = strip.rect();
            rect.anchorMin = {static_cast<float>(side), 0.0f};
            rect.anchorMax = {static_cast<float>(side), 1.0f};
            rect.pivot = {static_cast<float>(side), 0.5f};
            rect.anchoredPosition = {0.0f, 0.0f};
            rect.sizeDelta = {depth * 0.5f, 0.0f};
            Paint(strip, shade);
        }
    }
}

// Soft light in the middle of the table: concentric rounded boxes.
void Glow(engine::GameObject& cloth) {
    constexpr int kLayers = 5;
    engine::Color light = palette::kFeltLight;
    light.a = 0.09f;
    for (int n = 0; n < kLayers; ++n) {
        const float w = 1000.0f - 120.0f * static_cast<float>(n);
        const float h = 1500.0f - 180.0f * static_cast<float>(n);
        Paint(Box("Glow" + std::to_string(n), cloth, {0.0f, 0.0f}, {w, h}), light, w * 0.5f);
    }
}

// Marks where the piles and the hand slots lie, seen when they are empty.
void Places(engine::GameObject& safeArea) {
    const engine::Color place{0.0f, 0.10f, 0.05f, 0.30f};
    const engine::Color line{1.0f, 1.0f, 1.0f, 0.5f};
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
    // A dark rail around the green cloth, with a thin gold line at its edge.
    engine::GameObject& table = Fill("Table", canvas);
    Paint(table, palette::kFeltDark);
    engine::GameObject& cloth = Fill("Cloth", table, kRailWidth);
    auto& clothImage = Paint(cloth, palette::kFelt, 36.0f);
    clothImage.outlineColor = {palette::kGold.r, palette::kGold.g, palette::kGold.b, 0.55f};
    clothImage.outlineWidth = 3.0f;
    Glow(cloth);
    Vignette(cloth);
    Places(SafeArea(table));
}

}  // namespace table_layout
