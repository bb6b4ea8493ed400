#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "TableTestWorld.h"
#include "platform/sdl/SdlRenderer.h"
#include "table/MainSceneLayout.h"
#include "table/TableAtRest.h"
#include "table/UI_CenterDecks.h"
#include "table/UI_Hand.h"
#include "table/UI_MyInfo.h"
#include "table/UI_OtherInfo.h"

namespace {

struct Rgb {
    int r;
    int g;
    int b;
};

// Share of the pixels of a screen rectangle (origin bottom left) that pass `test`.
template <typename Test>
double Share(const engine::PixelImage& image, const engine::Rect& area, Test test) {
    int hits = 0;
    int total = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
        const int row = image.height - 1 - y;
        if (row < 0 || row >= image.height) continue;
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
            if (x < 0 || x >= image.width) continue;
            const std::size_t at = (static_cast<std::size_t>(row) * image.width + x) * 4;
            const Rgb p{image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
            hits += test(p) ? 1 : 0;
            ++total;
        }
    }
    return total ? static_cast<double>(hits) / total : 0.0;
}

// The rectangle without its outer `by` pixels (card corners and borders).
engine::Rect Inset(const engine::Rect& r, float by) {
    return {r.x + by, r.y + by, r.width - 2.0f * by, r.height - 2.0f * by};
}

bool White(Rgb p) {
    return p.r > 225 && p.g > 225 && p.b > 225;
}
bool Dark(Rgb p) {
    return p.r < 80 && p.g < 80 && p.b < 80;
}
bool Red(Rgb p) {
    return p.r > 150 && p.g < 90 && p.b < 90;
}
bool Felt(Rgb p) {
    return p.g > p.r + 30 && p.g > p.b + 20;
}

class TableRenderTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        t.world.SetScreen(GetParam().first, GetParam().second);
        renderer = sdl::SdlRenderer::CreateOffscreen(SPEED_ASSET_DIR);
        ASSERT_NE(renderer, nullptr);
        t.world.SetRenderer(renderer.get());
        w = BuildMainSceneLayout(t.world);
        ShowTableAtRest(w);
        t.world.Step();
        frame = renderer->ReadPixels();
    }
    void TearDown() override { t.world.SetRenderer(nullptr); }

    TableTestWorld t;
    std::unique_ptr<sdl::SdlRenderer> renderer;
    MainSceneWidgets w;
    engine::PixelImage frame;
};

// One frame of the table at rest, checked where each thing stands; rendering
// is costly under the sanitizers, so one test looks at everything.
TEST_P(TableRenderTest, CardsFramesAndTextsAppearWhereTheyStand) {
    EXPECT_EQ(frame.width, GetParam().first);
    EXPECT_EQ(frame.height, GetParam().second);
    ASSERT_EQ(frame.rgba.size(), static_cast<std::size_t>(frame.width) * frame.height * 4);
    const float s = static_cast<float>(frame.width) / 1080.0f;

    // Hand cards: faces of white paper with pips, not felt; red pips above, black below.
    for (int i = 0; i < 4; ++i) {
        for (UI_Card* card : {w.m_UI_Hand->GetMyUICard(i), w.m_UI_Hand->GetOtherUICard(i)}) {
            const engine::Rect area = Inset(card->rectTransform().WorldRect(), 4.0f * s);
            EXPECT_GT(Share(frame, area, White), 0.4) << card->gameObject().name();
            EXPECT_LT(Share(frame, area, Felt), 0.05) << card->gameObject().name();
        }
    }
    const engine::Rect theirs = Inset(w.m_UI_Hand->GetOtherUICard(0)->rectTransform().WorldRect(), 4.0f * s);
    const engine::Rect mine = Inset(w.m_UI_Hand->GetMyUICard(0)->rectTransform().WorldRect(), 4.0f * s);
    EXPECT_GT(Share(frame, theirs, Red), 0.03);
    EXPECT_LT(Share(frame, mine, Red), 0.005);
    EXPECT_GT(Share(frame, mine, Dark), 0.03);
    // Between the piles and the hands lies the felt.
    const engine::Vector2 leftPile = w.m_UI_CenterDecks->GetScreenPosition(false);
    const engine::Vector2 slot = w.m_UI_Hand->GetMyScreenPosition(0);
    const engine::Rect gap{leftPile.x - 150.0f * s, (leftPile.y + slot.y) * 0.5f, 20.0f * s, 20.0f * s};
    EXPECT_GT(Share(frame, gap, Felt), 0.9);

    // Piles: their faces, and the gold frame around the right one only.
    const engine::Rect right = w.m_UI_CenterDecks->GetRightUICard()->rectTransform().WorldRect();
    const engine::Rect left = w.m_UI_CenterDecks->GetLeftUICard()->rectTransform().WorldRect();
    EXPECT_GT(Share(frame, Inset(right, 4.0f * s), White), 0.4);
    EXPECT_GT(Share(frame, Inset(left, 4.0f * s), Red), 0.03);  // the three of hearts
    auto rim = [&](const engine::Rect& card) {
        return engine::Rect{card.x - 10.0f * s, card.y + card.height * 0.25f, 6.0f * s, card.height * 0.5f};
    };
    auto gold = [](Rgb p) { return p.r > 200 && p.g > 170 && p.b < 120; };
    EXPECT_GT(Share(frame, rim(right), gold), 0.8);
    EXPECT_LT(Share(frame, rim(left), gold), 0.1);

    // Texts: white names on the dark bars, the gold level, the count over the deck.
    ASSERT_TRUE(renderer->fontsAvailable());
    auto box = [](const engine::Component& widget, const char* path) {
        return widget.gameObject().Find(path)->rect().WorldRect();
    };
    EXPECT_GT(Share(frame, box(*w.m_UI_MyInfo, "SafeArea/Panel/Name"), White), 0.01);
    EXPECT_GT(Share(frame, box(*w.m_UI_OtherInfo, "SafeArea/Base/Name"), White), 0.01);
    auto levelGold = [](Rgb p) { return p.r > 180 && p.g > 140 && p.b < 120; };
    EXPECT_GT(Share(frame, box(*w.m_UI_OtherInfo, "SafeArea/Base/Level"), levelGold), 0.01);
    EXPECT_GT(Share(frame, Inset(box(*w.m_UI_MyInfo, "SafeArea/Panel/Deck"), 8.0f * s), White), 0.03);
    // Without its text the name box is bare.
    w.m_UI_MyInfo->SetName(true, "");
    t.world.Step();
    EXPECT_LT(Share(renderer->ReadPixels(), box(*w.m_UI_MyInfo, "SafeArea/Panel/Name"), White), 0.001);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TableRenderTest,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{540, 960}), [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
