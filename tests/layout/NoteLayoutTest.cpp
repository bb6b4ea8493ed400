// A note shown over the result screen (the share's "copied" note) leaves
// every control of the screen free to see and tap, at every screen shape.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/Button.h"
#include "layout/LayoutTestWorld.h"
#include "platform/posix/DesktopPlatform.h"

namespace {

using engine::Rect;

// The comparisons are strict, so rectangles that only share an edge do not overlap: one ending at
// x = 10 and one starting at x = 10 are clear of each other.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class NoteLayoutTest : public ::testing::TestWithParam<ScreenShape> {};

TEST_P(NoteLayoutTest, TheNoteOverTheResultScreenCoversNoControl) {
    DesktopPlatform platform("");  // outlives the world that uses it
    LayoutTestWorld t(GetParam());
    t.world.SetPlatform(&platform);
    t.OpenScreen("Result");
    t.world.RunSeconds(4.0);
    platform.ShowNote("クリップボードにコピーしました。");
    // The note is looked up and measured only after a frame has run with it requested.
    t.world.Step();

    engine::GameObject* note = t.world.FindRoot("PlatformNote");
    ASSERT_NE(note, nullptr);
    const Rect noteRect = note->Find("Panel")->rect().WorldRect();
    int controls = 0;
    t.world.ForEachDrawn([&](const engine::GameObject& o) {
        if (!o.GetComponent<engine::Button>()) return;
        ++controls;
        EXPECT_FALSE(Overlap(noteRect, o.rect().WorldRect())) << o.name() << " lies under the note";
    });
    // The overlap check passes when no button is visited, so the count proves that there were
    // controls to compare.
    EXPECT_GE(controls, 3) << "the panel, share and again buttons are shown";
}

INSTANTIATE_TEST_SUITE_P(Shapes, NoteLayoutTest, ::testing::ValuesIn(kScreenShapes),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) {
                             // GoogleTest accepts only letters, digits and underscores here:
                             // "1170x2532 notched" becomes "1170x2532_notched".
                             std::string name;
                             // The cast below matters because std::isalnum is undefined for a
                             // negative char.
                             for (char c : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace
