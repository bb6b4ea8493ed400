/*
 * Checks the renderer that stands between the world and the real one and leaves out draws while
 * the picture stays the same. world.Step hands it each frame, Frame then draws and presents as
 * needed, and a counting renderer behind it shows how many draws and read-backs got through. The
 * last test turns to the fingerprint that tells frames apart, changing one drawn property after
 * another.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "platform/sdl/SdlWindowFrameRenderer.h"
#include "platform/sdl/SdlWindowFrameSignature.h"

namespace {

using namespace engine;
using sdl::FrameSignature;
using sdl::SdlWindowFrameRenderer;

// Counts what reaches the real renderer.
class CountingRenderer : public Renderer {
public:
    void Render(const World&) override { ++draws; }
    PixelImage ReadPixels() const override {
        ++reads;
        return {};
    }
    int draws = 0;
    // Mutable because ReadPixels is const and still has to count.
    mutable int reads = 0;
};

class SdlWindowFrameRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.SetFixedStep(1.0 / 60.0);
        world.SetRenderer(&frames);
        auto& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        box = &GameObject::Create("Box", &canvas);
        box->rect().SetSizeDelta({200, 100});
        image = &box->AddComponent<Image>();
        auto& label = GameObject::Create("Label", box);
        text = &label.AddComponent<Text>();
        text->text = "Speed";
    }
    // One displayed frame as the window loop runs it.
    void Frame() {
        world.Step();
        // An unchanged frame is passed over unless a fresh drawing is at hand. Drawing comes
        // before Presented, since the back buffer can't be relied on after a present.
        if (!frames.unchanged() || frames.fresh()) {
            frames.DrawIfStale();
            frames.Presented();
        }
    }

    World world;
    CountingRenderer inner;
    SdlWindowFrameRenderer frames{inner};
    GameObject* box = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
};

TEST_F(SdlWindowFrameRendererTest, AStillFrameIsNotDrawnAgainButAChangedOneIs) {
    Frame();
    EXPECT_EQ(inner.draws, 1);
    Frame();
    Frame();
    EXPECT_EQ(inner.draws, 1);
    EXPECT_TRUE(frames.unchanged());
    image->color = {1, 0, 0, 1};
    Frame();
    EXPECT_EQ(inner.draws, 2);
    EXPECT_FALSE(frames.unchanged());
}

TEST_F(SdlWindowFrameRendererTest, AStillScreenIsStillRedrawnNowAndThen) {
    Frame();
    // The first frame is drawn and the next kMaxSkippedFrames are skipped, so the count stays at 1
    // until one more frame brings it to 2 with nothing having moved.
    for (int i = 0; i < SdlWindowFrameRenderer::kMaxSkippedFrames; ++i)
        Frame();
    EXPECT_EQ(inner.draws, 1);
    Frame();
    EXPECT_EQ(inner.draws, 2);
}

TEST_F(SdlWindowFrameRendererTest, LostWindowContentIsDrawnAgain) {
    Frame();
    frames.Invalidate();
    Frame();
    EXPECT_EQ(inner.draws, 2);
    Frame();
    // One draw uses up the invalidation; the still frame after it is skipped again.
    EXPECT_EQ(inner.draws, 2);
}

TEST_F(SdlWindowFrameRendererTest, AReadBackAlwaysDrawsWhatIsPresentedOrSkipped) {
    Frame();
    EXPECT_EQ(inner.draws, 1);
    // After the present the back buffer is gone: a read-back draws first.
    frames.ReadPixels();
    EXPECT_EQ(inner.draws, 2);
    EXPECT_EQ(inner.reads, 1);
    frames.ReadPixels();
    EXPECT_EQ(inner.draws, 2) << "the fresh frame is read as it is";
    // A skipped frame read back at the end of its step (a screenshot).
    int hook = world.AddEndOfFrameHook([&] { frames.ReadPixels(); });
    world.Step();
    world.RemoveEndOfFrameHook(hook);
    EXPECT_TRUE(frames.unchanged());
    // Draw 1 was the first frame and draw 2 the first read-back. The new step makes that drawing
    // stale even though the picture is the same, so the hook's read-back needs a third.
    EXPECT_EQ(inner.draws, 3);
}

TEST_F(SdlWindowFrameRendererTest, OnlyTheLastOfSeveralStepsIsDrawn) {
    for (int i = 0; i < 4; ++i) {
        // Drawing is on only for i == 3: the box moves by 10 in each of the first three steps
        // without a draw, and the fourth step, with the box at 40, makes the only one. Frame isn't
        // used here, so that draw comes from within world.Step.
        frames.SetDrawing(i == 3);
        box->rect().SetAnchoredPosition(box->rect().anchoredPosition() +
                                        engine::Vector2{10, 0});  // the table moves every step
        world.Step();
    }
    EXPECT_EQ(inner.draws, 1);
}

// Everything the renderer draws from changes the fingerprint.
TEST_F(SdlWindowFrameRendererTest, TheFingerprintFollowsWhatIsDrawn) {
    auto& button = box->AddComponent<Button>();
    world.Step();
    // Changes are never undone but pile up, so each entry has to differ from what the earlier ones
    // left. The text entries stand before "hidden", because a text that is switched off no longer
    // shows its changes.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"position",
         [&] {
             box->rect().SetAnchoredPosition({box->rect().anchoredPosition().x, 5});
         }},
        {"size",
         [&] {
             box->rect().SetSizeDelta({300, box->rect().sizeDelta().y});
         }},
        {"scale",
         [&] {
             box->rect().SetLocalScale({-1, box->rect().localScale().y, box->rect().localScale().z});
         }},
        {"turn", [&] { box->rect().SetLocalRotationY(45); }},
        {"tint", [&] { image->color.a = 0.5f; }},
        {"sprite", [&] { image->sprite = "s01"; }},
        {"corner", [&] { image->cornerRadius = 8; }},
        {"outline", [&] { image->outlineWidth = 2; }},
        {"text", [&] { text->text = "Ready"; }},
        {"text colour",
         [&] {
             text->color = {0, 0, 1, 1};
         }},
        {"font size", [&] { text->fontSize = 30; }},
        {"bold", [&] { text->bold = true; }},
        {"pressed", [&] { button.pressed = true; }},
        {"disabled", [&] { button.interactable = false; }},
        {"hidden", [&] { text->gameObject().SetActive(false); }},
        {"screen", [&] { world.SetScreen(540, 960); }},
    };
    for (const auto& [what, change] : changes) {
        world.Step();
        // Taken after a step, as the later one is, so the two differ by the change alone.
        auto before = FrameSignature(world);
        change();
        world.Step();
        EXPECT_NE(FrameSignature(world), before) << what;
    }
    // The other half of the rule: a step without a change must keep the fingerprint, or no frame
    // could ever be skipped.
    auto still = FrameSignature(world);
    world.Step();
    EXPECT_EQ(FrameSignature(world), still);
}

}  // namespace
