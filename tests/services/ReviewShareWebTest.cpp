/*
 * Tests the ways the game hands the player on to the web or another program: the review request
 * with its dialog, the share sheet, and a link object on a canvas. Taps and frames are simulated
 * in a ServiceTestWorld; its spawned list shows which program was asked for, and events.jsonl in
 * its folder holds the events sent. The review and the link work across frames, so the number of
 * steps between an action and its check matters.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ServiceTestWorld.h"
#include "services/GoToWebSite.h"
#include "services/InAppReview.h"
#include "services/ReviewDialog.h"
#include "services/ScreenShot.h"
#include "services/ShareSheet.h"

namespace {

namespace fs = std::filesystem;

// Owns the routine of a review request, so a test can ask whether it still runs or stop it.
class Host : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(Host)
};

// The event file holds one JSON object per line; the names come back in the order they were
// written.
std::vector<std::string> EventNames(ServiceTestWorld& t) {
    std::vector<std::string> names;
    for (const auto& line : t.ReadLines(t.folder.path / "events.jsonl"))
        names.push_back(nlohmann::json::parse(line)["name"]);
    return names;
}

class ReviewTest : public ::testing::Test {
protected:
    // The store address is static and outlives a test, so TearDown empties it again for whatever
    // runs next.
    void SetUp() override { InAppReview::SetStoreURL("https://speedcards.jp/store/speed"); }
    void TearDown() override { InAppReview::SetStoreURL(""); }

    void Start() {
        // The callback is the only thing that raises successes; the step after it gives the dialog
        // a frame to appear.
        handle = host.StartRoutine(InAppReview::Request([this] { ++successes; }));
        t.world.Step();
    }
    // Taps the middle of the button's rectangle instead of calling its handler, so layout and hit
    // testing take part. The ASSERT leaves only this helper, not the test that called it. Two
    // frames let the answer reach the request.
    void Press(const char* button) {
        engine::GameObject* dialog = t.world.FindRoot(ReviewDialog::OBJECT_NAME);
        ASSERT_NE(dialog, nullptr);
        t.world.Tap(dialog->Find(std::string("Panel/Panel/") + button)->rect().WorldRect().center());
        t.world.RunFrames(2);
    }

    ServiceTestWorld t;
    // Create is given no world, so t has to be declared above this member and be constructed
    // first.
    Host& host = engine::GameObject::Create("Host").AddComponent<Host>();
    engine::RoutineHandle handle;
    int successes = 0;
};

TEST_F(ReviewTest, YesOpensTheStoreAndCountsAsSuccess) {
    Start();
    EXPECT_EQ(EventNames(t), std::vector<std::string>{"InAppReview"});
    EXPECT_TRUE(host.IsRoutineRunning(handle));
    engine::GameObject* dialog = t.world.FindRoot(ReviewDialog::OBJECT_NAME);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->Find<engine::Text>("Panel/Text")->text.empty());
    // Thirty frames without input show that the dialog has no short timeout that counts as an
    // answer.
    t.world.RunFrames(30);
    EXPECT_EQ(successes, 0) << "the dialog waits for an answer";

    Press("Yes");
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(host.IsRoutineRunning(handle));
    ASSERT_EQ(t.spawned.size(), 1u);
    EXPECT_EQ(t.spawned[0].argv, (std::vector<std::string>{"xdg-open", "https://speedcards.jp/store/speed"}));
    EXPECT_EQ(t.world.FindRoot(ReviewDialog::OBJECT_NAME), nullptr);
}

TEST_F(ReviewTest, LaterOpensNothingAndLeavesTheRequestForLater) {
    Start();
    Press("No");
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(t.spawned.empty());
    EXPECT_FALSE(host.IsRoutineRunning(handle));
}

TEST_F(ReviewTest, ADialogTakenAwayUnansweredEndsWithoutSuccess) {
    Start();
    // The request has to notice that its dialog is gone; waiting only for a button would keep the
    // routine running for good.
    engine::GameObject::Destroy(t.world.FindRoot(ReviewDialog::OBJECT_NAME));
    t.world.RunFrames(3);
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(host.IsRoutineRunning(handle));
}

TEST_F(ReviewTest, StoppingTheRequestTakesTheDialogAway) {
    Start();
    // The dialog is a root of its own, not a child of the host, so stopping the routine must also
    // clean it up.
    host.StopAllRoutines();
    t.world.Step();
    EXPECT_EQ(t.world.FindRoot(ReviewDialog::OBJECT_NAME), nullptr);
    EXPECT_EQ(successes, 0);
}

TEST(ShareSheetDesktop, CopiesTextAndLinkKeepsThePictureAndSaysSo) {
    ServiceTestWorld t;
    // No capture runs here; the picture is written by hand to the path a screenshot would use.
    const std::string picture = ScreenShot::GetTemporaryFilePath("game_end.png");
    fs::create_directories(fs::path(picture).parent_path());
    std::ofstream(picture, std::ios::binary) << "picture bytes";
    engine::LogCapture log;

    const std::string text = "#Speed\n難易度「中級」 Lv.2にて\n83.46秒で勝利しました。\n\n\niOS/Android:";
    EXPECT_TRUE(ShareSheet::Share(text, "https://speedcards.jp/store/speed", picture));
    ASSERT_EQ(t.spawned.size(), 1u);
    // Text and address are joined by a single blank.
    EXPECT_EQ(t.spawned[0].input, text + " https://speedcards.jp/store/speed");

    ASSERT_TRUE(fs::is_directory(t.folder.path / "shares"));
    std::vector<fs::path> kept(fs::directory_iterator(t.folder.path / "shares"), fs::directory_iterator());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].extension(), ".png");
    std::ifstream in(kept[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "picture bytes");
    EXPECT_TRUE(fs::exists(picture)) << "the cache file stays for a later share";

    ASSERT_NE(t.world.FindRoot("PlatformNote"), nullptr);
    const std::string note = t.world.FindRoot("PlatformNote")->Find<engine::Text>("Panel/Text")->text;
    EXPECT_NE(note.find("クリップボード"), std::string::npos);
    EXPECT_NE(note.find(kept[0].string()), std::string::npos);

    // A second share in the same second keeps both pictures.
    ShareSheet::Share(text, "https://x", picture);
    // A name built from the time alone would clash here and leave one file instead of two.
    EXPECT_EQ(std::distance(fs::directory_iterator(t.folder.path / "shares"), fs::directory_iterator()), 2);
}

TEST(ShareSheetDesktop, WithoutAPictureOnlyTheTextIsShared) {
    ServiceTestWorld t;
    EXPECT_TRUE(ShareSheet::Share("text", "https://x"));
    EXPECT_EQ(t.spawned.at(0).input, "text https://x");
    // Without a picture even the folder for kept pictures is not created.
    EXPECT_FALSE(fs::exists(t.folder.path / "shares"));
}

TEST(ShareSheetDesktop, AFailedClipboardAndAMissingPictureAreToldOnScreen) {
    ServiceTestWorld t;
    t.spawnResult = false;
    // Both failures happen in one call and have to appear together in one note.
    EXPECT_FALSE(ShareSheet::Share("text", "https://x", (t.folder.path / "missing.png").string()));
    const std::string note = t.world.FindRoot("PlatformNote")->Find<engine::Text>("Panel/Text")->text;
    EXPECT_NE(note.find("コピーできませんでした"), std::string::npos);
    EXPECT_NE(note.find("画像は保存できませんでした"), std::string::npos);
}

class WebLinkTest : public ::testing::Test {
protected:
    // Builds a canvas with a link of 400 x 120 on it; the Image gives the tap something to hit.
    // Tests that need the other address fields set them on the returned link before clicking.
    GoToWebSite& MakeLink(const std::string& url) {
        auto& canvas = engine::GameObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& object = engine::GameObject::Create("Link", &canvas);
        object.rect().SetSizeDelta({400, 120});
        object.AddComponent<engine::Image>();
        auto& link = object.AddComponent<GoToWebSite>();
        link.URL = url;
        t.world.Step();  // lays the canvas out, so the taps below land on the link
        return link;
    }
    void Click(GoToWebSite& link) { t.world.Tap(link.rectTransform().WorldRect().center()); }

    ServiceTestWorld t;
};

TEST_F(WebLinkTest, OpensOnTheSecondFrameAfterTheClickAndSendsTheEvent) {
    GoToWebSite& link = MakeLink("https://speedcards.jp/");
    Click(link);
    t.world.Step();  // the click
    // The first step delivers the tap, the second only counts down, and the third opens the
    // address.
    EXPECT_TRUE(t.spawned.empty());
    t.world.Step();
    EXPECT_TRUE(t.spawned.empty());
    t.world.Step();
    ASSERT_EQ(t.spawned.size(), 1u);
    EXPECT_EQ(t.spawned[0].argv[1], "https://speedcards.jp/");
    const auto lines = t.ReadLines(t.folder.path / "events.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    const auto event = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(event["name"], "GoToWebSite");
    EXPECT_EQ(event["parameters"], nlohmann::json({{"URL", "https://speedcards.jp/"}}));
}

TEST_F(WebLinkTest, ADoubleClickOpensOnce) {
    GoToWebSite& link = MakeLink("https://speedcards.jp/");
    Click(link);
    t.world.Step();
    // The second tap arrives while the first one's countdown is still running and must not lead to
    // a second opening. The third comes after the address was opened, when the link accepts clicks
    // again.
    Click(link);
    t.world.Step();
    t.world.RunFrames(5);
    EXPECT_EQ(t.spawned.size(), 1u);
    Click(link);
    t.world.RunFrames(5);
    EXPECT_EQ(t.spawned.size(), 2u) << "a later click opens again";
}

TEST_F(WebLinkTest, AnEmptyAddressIgnoresClicks) {
    GoToWebSite& link = MakeLink("");
    // separatePlatform stays untouched, so a filled iOS address does not stand in for the empty
    // common one. The countdown is never armed, and no event is sent.
    link.iOS_URL = "https://ios.example/";
    Click(link);
    t.world.RunFrames(5);
    EXPECT_EQ(link.countDown, GoToWebSite::INVALID_RESERVE);
    EXPECT_TRUE(t.spawned.empty());
    EXPECT_FALSE(fs::exists(t.folder.path / "events.jsonl"));
}

TEST_F(WebLinkTest, SeparatePlatformsUseTheAndroidAddressAndBadSchemesAreRefused) {
    GoToWebSite& link = MakeLink("https://common.example/");
    link.separatePlatform = true;
    // The common address would be accepted, so an empty spawned list shows that the Android one
    // was chosen and then refused.
    link.Android_URL = "javascript:alert(1)";
    engine::LogCapture log;
    link.OnClick();
    t.world.RunFrames(3);
    EXPECT_TRUE(t.spawned.empty());
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
}

}  // namespace
