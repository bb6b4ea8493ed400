/*
 * Tests what lies over the table: the full-screen fade, the tutorial pages, the yes/no dialog, the
 * fitting to the safe area and an image that copies another's alpha. Each test makes its own
 * world, builds the widgets by hand or through the main scene layout, and then steps frames or
 * taps the screen. Results are read from the widgets' colours, texts, anchors and active flags,
 * and from listeners and the count of sounds played. Most changes show only after a step, so the
 * order of setting, stepping and checking matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "TableTestWorld.h"
#include "table/AdjustToSafeArea.h"
#include "table/FadeOverlay.h"
#include "table/LayoutKit.h"
#include "table/MainSceneLayout.h"
#include "table/UI_Fade.h"
#include "table/UI_OK_Button.h"
#include "table/UI_OtherInfo.h"
#include "table/UI_SyncImageAlpha.h"
#include "table/UI_TutorialMessage.h"

namespace {

class FadeTest : public ::testing::Test {
protected:
    // Every fade test starts from opaque black with the image shown. The image has to be switched
    // on here because the overlay is created hidden. FADE_COLOR sets the colour when given one and
    // returns it otherwise.
    FadeTest() : fade(EnsureFadeOverlay()) {
        fade.FADE_COLOR(engine::Color::Black());
        fade.SetImage(true);
    }
    // Declared before fade, whose initialiser creates the overlay and needs the world to be there.
    TableTestWorld t;
    UI_Fade& fade;
};

TEST_F(FadeTest, IsResidentRegisteredAndStartsHidden) {
    EXPECT_EQ(UI_Fade::instance(), &fade);
    EXPECT_FALSE(UI_Fade::IsNull());
    EXPECT_TRUE(fade.gameObject().survivesSceneLoad());
    EXPECT_EQ(&EnsureFadeOverlay(), &fade);  // one overlay, however often asked
    EXPECT_EQ(fade.gameObject().GetComponent<engine::Canvas>()->sortingOrder, FADE_SORTING_ORDER);
    auto& other = engine::GameObject::Create("Fresh");
    // The image is put in place before the component is added, because the component hides it at
    // once, without a frame passing.
    table_layout::Paint(table_layout::Fill("Image", other), engine::Color::White());
    auto& fresh = other.AddComponent<UI_Fade>();
    EXPECT_FALSE(other.Find("Image")->activeSelf());  // hidden when created
    EXPECT_EQ(UI_Fade::instance(), &fresh);           // the last one created wins
    engine::GameObject::Destroy(&other);
    t.world.Step();
    // Destroying the newest overlay leaves no instance at all; the older one still exists but does
    // not take its place.
    EXPECT_TRUE(UI_Fade::IsNull());
}

TEST_F(FadeTest, AlphaFadeReachesZeroAfterItsTime) {
    fade.FadeAlpha(0.0f, 1.0f);
    // Starting a fade changes nothing by itself: the alpha is still the 1 set by the fixture.
    EXPECT_FLOAT_EQ(fade.FADE_COLOR().a, 1.0f);
    t.world.RunFrames(30);
    // Half of the second has passed, so alpha is about 0.5. A frame is worth about 0.017, so the
    // tolerance allows for two frames.
    EXPECT_NEAR(fade.FADE_COLOR().a, 0.5f, 0.04f);
    t.world.RunFrames(30);
    EXPECT_GT(fade.FADE_COLOR().a, 0.0f);  // at one second the counter is not yet past it
    t.world.RunFrames(2);
    EXPECT_FLOAT_EQ(fade.FADE_COLOR().a, 0.0f);
    // Only alpha was asked for, so the black underneath must stay.
    EXPECT_FLOAT_EQ(fade.FADE_COLOR().r, 0.0f);
    EXPECT_FLOAT_EQ(fade.FADE_COLOR().g, 0.0f);
    EXPECT_FLOAT_EQ(fade.FADE_COLOR().b, 0.0f);
    // Fades never show or hide the image.
    EXPECT_TRUE(fade.gameObject().Find("Image")->activeSelf());
}

TEST_F(FadeTest, ANewFadeStartsFromTheColourReachedAndStopsTheOld) {
    fade.FadeColor({1.0f, 1.0f, 1.0f, 1.0f}, 1.0f);
    t.world.RunFrames(30);
    // Half-way from black to white, so red is about 0.5. The second fade has to start from here
    // and not from black or white.
    const engine::Color reached = fade.FADE_COLOR();
    EXPECT_NEAR(reached.r, 0.5f, 0.04f);
    fade.FadeColor({0.0f, 0.0f, 1.0f, 0.0f}, 0.5f);
    EXPECT_EQ(fade.FADE_COLOR(), reached);
    // The second fade takes 30 frames, so 40 are enough to finish it.
    t.world.RunFrames(40);
    EXPECT_EQ(fade.FADE_COLOR(), (engine::Color{0.0f, 0.0f, 1.0f, 0.0f}));
    // 130 frames have now passed since the first fade began, well beyond its 60. Had it kept
    // running, it would have written white over this colour.
    t.world.RunFrames(60);  // the first fade does not come back
    EXPECT_EQ(fade.FADE_COLOR(), (engine::Color{0.0f, 0.0f, 1.0f, 0.0f}));
}

TEST_F(FadeTest, FadeOfNoLengthSetsTheColourAtOnce) {
    fade.FadeAlpha(0.25f, 0.0f);
    // Checked before any frame runs: with no duration the colour is set inside the call.
    EXPECT_FLOAT_EQ(fade.FADE_COLOR().a, 0.25f);
    t.world.RunFrames(2);
    EXPECT_FLOAT_EQ(fade.FADE_COLOR().a, 0.25f);
}

TEST_F(FadeTest, SurvivesASceneLoad) {
    // The new scene builds nothing, so an overlay found afterwards can only be the old one.
    engine::Scenes::Register("TableTestEmpty", [](engine::World&) {});
    engine::Scenes::Load("TableTestEmpty");
    // The load is given a frame to take effect before the overlay is looked at.
    t.world.Step();
    EXPECT_EQ(UI_Fade::instance(), &fade);
    EXPECT_FALSE(fade.gameObject().IsDestroyed());
}

class TutorialMessageTest : public ::testing::Test {
protected:
    // The message box is taken from the complete main scene, so its text is found by the path the
    // real layout gives it.
    TutorialMessageTest() : message(*BuildMainSceneLayout(t.world).m_UI_TutorialMessage) { t.world.Step(); }
    const std::string& Page() const { return message.gameObject().Find<engine::Text>("SafeArea/Text")->text; }

    TableTestWorld t;
    UI_TutorialMessage& message;
};

TEST_F(TutorialMessageTest, ShowsThreePagesAndClosesAfterTheLast) {
    int ended = 0;
    message.m_OnEndShow.AddListener([&] { ++ended; });
    message.AddText("一");
    // Both forms of AddText append to the same list, so the pages come out in the order 一, 二, 三.
    message.AddText(std::vector<std::string>{"二", "三"});
    // Adding pages does not open the box; only Show does.
    EXPECT_FALSE(message.IsActive());
    message.Show();
    EXPECT_TRUE(message.IsActive());
    EXPECT_EQ(Page(), "一");
    message.ClickMe();
    EXPECT_EQ(Page(), "二");
    message.ClickMe();
    EXPECT_EQ(Page(), "三");
    // Turning a page plays "select" and closing plays "cancel", so three pages make two of the
    // first and, after the last click, one of the second.
    EXPECT_EQ(t.Plays("select"), 2);
    EXPECT_EQ(t.Plays("cancel"), 0);
    EXPECT_TRUE(message.IsActive());
    message.ClickMe();
    EXPECT_FALSE(message.IsActive());
    EXPECT_EQ(t.Plays("cancel"), 1);
    EXPECT_EQ(ended, 1);
    // Closing empties the list, so pages shown once do not come back with the next Show.
    EXPECT_TRUE(message.m_strList.empty());
}

TEST_F(TutorialMessageTest, ATapAnywhereTurnsThePage) {
    message.AddText(std::vector<std::string>{"一", "二"});
    message.Show();
    // One tap near the top and one near the bottom, both away from the middle, show that the whole
    // screen reacts. Each tap is followed by a step before its effect is read.
    t.world.Tap({100.0f, 1800.0f});
    t.world.Step();
    EXPECT_EQ(Page(), "二");
    t.world.Tap({900.0f, 100.0f});
    t.world.Step();
    EXPECT_FALSE(message.IsActive());
}

// With an empty list there is no first page to display, so the box must not open.
TEST_F(TutorialMessageTest, ShowWithoutPagesStaysHidden) {
    message.Show();
    EXPECT_FALSE(message.IsActive());
}

TEST(UI_OK_ButtonTest, MessageButtonsAndTheirEvents) {
    TableTestWorld t;
    auto& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& dialog = table_layout::Fill("Dialog", canvas);
    auto& panel = table_layout::Box("Panel", dialog, {0, 0}, {800, 600});
    table_layout::Label(table_layout::Box("Text", panel, {0, 100}, {700, 200}), "", 40,
                        engine::Color::Black());
    // A second "Panel" inside the first holds the buttons, while "Text" sits beside it in the
    // outer one. Names and nesting matter, because the component is given no references to these
    // objects.
    auto& buttons = table_layout::Box("Panel", panel, {0, -150}, {700, 150});
    auto& yes = table_layout::Box("Yes", buttons, {-200, 0}, {250, 120});
    table_layout::Paint(yes, engine::Color::White(), 0.0f, true);
    yes.AddComponent<engine::Button>();
    auto& no = table_layout::Box("No", buttons, {200, 0}, {250, 120});
    table_layout::Paint(no, engine::Color::White(), 0.0f, true);
    no.AddComponent<engine::Button>();
    // Added last, once the text and both buttons it works with are in place.
    auto& ok = dialog.AddComponent<UI_OK_Button>();
    int yeses = 0;
    int nos = 0;
    ok.GetClickYesEvent().AddListener([&] { ++yeses; });
    ok.GetClickNoEvent().AddListener([&] { ++nos; });
    ok.SetMessage("レビューしますか？");
    EXPECT_EQ(panel.Find<engine::Text>("Text")->text, "レビューしますか？");
    t.world.Step();  // the canvas is placed on the screen
    t.world.Tap(yes.rect().WorldRect().center());
    t.world.Step();
    EXPECT_EQ(yeses, 1);
    EXPECT_EQ(nos, 0);
    // The first argument is for Yes, the second for No.
    ok.SetButton(true, false);
    EXPECT_TRUE(yes.activeSelf());
    EXPECT_FALSE(no.activeSelf());
}

TEST(AdjustToSafeAreaTest, AnchorsCoverTheSafeArea) {
    TableTestWorld t;
    t.world.SetScreen(1080, 2340);
    // Given as x, y, width and height: the area runs from 48 up to 48 + 2232 = 2280, which leaves
    // 60 px free at the top.
    t.world.SetSafeArea({0.0f, 48.0f, 1080.0f, 2232.0f});
    auto& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& panel = table_layout::Fill("SafeArea", canvas);
    auto& fit = panel.AddComponent<AdjustToSafeArea>();
    t.world.Step();
    EXPECT_FLOAT_EQ(panel.rect().anchorMin().x, 0.0f);
    // Anchors are fractions of the screen: 48 / 2340 is about 0.02 and 2280 / 2340 about 0.97.
    EXPECT_FLOAT_EQ(panel.rect().anchorMin().y, 48.0f / 2340.0f);
    EXPECT_FLOAT_EQ(panel.rect().anchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(panel.rect().anchorMax().y, 2280.0f / 2340.0f);
    EXPECT_EQ(panel.rect().sizeDelta(), (engine::Vector2{0.0f, 0.0f}));  // offsets left alone
    // A change of the safe area is fitted in the next frame. The canvas
    // narrows to stand clear of the side inset, so the box covers all of it:
    // the inset is applied once.
    t.world.SetSafeArea({30.0f, 0.0f, 1020.0f, 2340.0f});
    t.world.Step();
    const engine::Rect fitted = panel.rect().WorldRect();
    // The area starts at 30 and is 1020 wide, so it ends at 1050 and leaves 30 px free on each
    // side.
    EXPECT_NEAR(fitted.x, 30.0f, 0.01f);
    EXPECT_NEAR(fitted.width, 1020.0f, 0.01f);
    EXPECT_NEAR(fitted.y, 0.0f, 0.01f);
    EXPECT_NEAR(fitted.height, 2340.0f, 0.01f);
    // Without a change nothing is fitted again, unless asked to every frame.
    panel.rect().SetAnchorMin({0.25f, 0.25f});
    t.world.Step();
    // The anchor set by hand serves as a marker: it survives as long as nothing is fitted again.
    EXPECT_FLOAT_EQ(panel.rect().anchorMin().x, 0.25f);
    fit.applyOnUpdate = true;
    t.world.Step();
    // Zero in spite of the 30 px inset, because the canvas itself already starts at 30.
    EXPECT_FLOAT_EQ(panel.rect().anchorMin().x, 0.0f);
}

TEST(AdjustToSafeAreaTest, TableSlotsSitInsideTheSafeArea) {
    TableTestWorld t;
    t.world.SetScreen(1080, 1920);
    // Set before the layout is built, so the first fitting already uses it.
    t.world.SetSafeArea({0.0f, 0.0f, 1080.0f, 1800.0f});  // a notch takes 120 px at the top
    MainSceneWidgets w = BuildMainSceneLayout(t.world);
    w.m_UI_OtherInfo->gameObject().SetActive(true);
    w.m_UI_OtherInfo->SetNormalPosition();
    t.world.Step();
    const engine::Rect panel = w.m_UI_OtherInfo->gameObject().Find("SafeArea/Base")->rect().WorldRect();
    // The panel's top edge must meet the top of the safe area, 1920 - 120 = 1800.
    EXPECT_NEAR(panel.y + panel.height, 1800.0f, 0.5f);
}

TEST(UI_SyncImageAlphaTest, FollowsTheTargetsAlphaOnly) {
    TableTestWorld t;
    auto& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& target =
        table_layout::Paint(table_layout::Box("Target", canvas, {0, 0}, {10, 10}), {1.0f, 1.0f, 1.0f, 0.3f});
    auto& follower = table_layout::Box("Follower", canvas, {0, 0}, {10, 10});
    auto& mine = table_layout::Paint(follower, {0.2f, 0.4f, 0.6f, 1.0f});
    auto& sync = follower.AddComponent<UI_SyncImageAlpha>();
    t.world.Step();
    EXPECT_FLOAT_EQ(mine.color.a, 1.0f);  // no target yet: nothing happens
    sync.target = &target;
    t.world.Step();
    // Red, green and blue stay the follower's own; only the 0.3 comes from the target.
    EXPECT_EQ(mine.color, (engine::Color{0.2f, 0.4f, 0.6f, 0.3f}));
    target.color.a = 0.9f;
    // The alpha is copied again as frames pass, so a later change of the target also arrives.
    t.world.Step();
    EXPECT_FLOAT_EQ(mine.color.a, 0.9f);
}

}  // namespace
