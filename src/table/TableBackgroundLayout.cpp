#include <string>

#include "engine/Image.h"
#include "table/LayoutKit.h"
#include "table/TableLayout.h"

namespace table_layout {
namespace {

constexpr engine::Color kClothMiddle{0.06f, 0.39f, 0.22f, 1.0f};
constexpr engine::Color kPlayArea{0.09f, 0.45f, 0.26f, 1.0f};
constexpr engine::Color kPlace{0.04f, 0.31f, 0.17f, 1.0f};

// Marks where the piles and the hand slots lie, seen when they are empty.
void Places(engine::GameObject& safeArea) {
    auto mark = [&](const std::string& name, engine::Vector2 at) {
        Paint(Box(name, safeArea, at, {kCardSize.x + 10.0f, kCardSize.y + 10.0f}), kPlace, 20.0f);
    };
    mark("PileLeft", {-kPileX, 0.0f});
    mark("PileRight", {kPileX, 0.0f});
    for (int i = 0; i < 4; ++i) {
        mark("SlotOther" + std::to_string(i), {kSlotX[i], kHandRowY});
        mark("SlotMy" + std::to_string(i), {kSlotX[i], -kHandRowY});
    }
}

}  // namespace

// Everything here is opaque and drawn once a frame over the whole screen, so
// it is kept to plain boxes: the software renderer pays for every row of a
// box, and blending or large round corners cost it milliseconds a frame.
void BuildTableBackground(engine::GameObject& canvas) {
    engine::GameObject& table = Fill("Table", canvas);
    // The felt reaches past a letterboxed canvas to every edge of the screen.
    ScreenCover("Felt", table, kClothMiddle);
    engine::GameObject& safeArea = SafeArea(table);
    // The lighter play area around the piles, with a gold line.
    auto& area = Paint(Box("PlayArea", safeArea, {0.0f, 0.0f}, kPlayAreaSize), kPlayArea, 40.0f);
    area.outlineColor = palette::kGold;
    area.outlineWidth = 3.0f;
    Places(safeArea);
}

}  // namespace table_layout
