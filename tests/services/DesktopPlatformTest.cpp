/*
 * Checks the desktop platform layer: opening web addresses, filling the clipboard, starting
 * programs, reporting the data folder and showing the on-screen note. The address and clipboard
 * tests go through a ServiceTestWorld, whose spawned list records the process requests and whose
 * spawnResult sets the outcome reported back, so they judge the request and not its effect. The
 * spawn tests call static DesktopPlatform functions and run real small programs (touch, tee, true,
 * false), which must therefore be in PATH.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "ServiceTestWorld.h"

namespace {

namespace fs = std::filesystem;

TEST(DesktopPlatformURL, OnlyHttpAndHttpsAddressesAreOpened) {
    struct Case {
        std::string url;
        bool opened;
    };
    const Case cases[] = {
        {"https://speedcards.jp/store/speed", true},
        {"http://example.com", true},
        {"HTTPS://X", true},
        {"HtTp://a.b/c?d=e&f=%20#g", true},
        {"https://[::1]:8080/", true},
        {"javascript:alert(1)", false},
        {"JavaScript://example.com/%0aalert(1)", false},
        {"file:///etc/passwd", false},
        {" https://x", false},
        {"\thttps://x", false},
        {"https://x ", false},
        {"https://x\nhttps://y", false},
        {std::string("https://x\0y", 11), false},
        {"https://x y", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https:x", false},
        {"https:/x", false},
        {"https//x", false},
        {"httpss://x", false},
        {"ftp://x", false},
        {"mailto:someone@example.com", false},
        {"-https://x", false},
        {"--help", false},
        {"", false},
        {std::string("https://") + std::string(9000, 'a'), false},
    };
    for (const Case& c : cases) {
        // A new world and log for each case, so the counts of one below belong to this address
        // alone.
        ServiceTestWorld t;
        engine::LogCapture log;
        EXPECT_EQ(t.platform.OpenURL(c.url), c.opened) << c.url;
        if (c.opened) {
            ASSERT_EQ(t.spawned.size(), 1u) << c.url;
            EXPECT_EQ(t.spawned[0].argv, (std::vector<std::string>{"xdg-open", c.url}));
            EXPECT_FALSE(t.spawned[0].hadInput);
            EXPECT_FALSE(t.spawned[0].wait);
        } else {
            EXPECT_TRUE(t.spawned.empty()) << c.url;
            ASSERT_EQ(log.Lines().size(), 1u) << c.url;
            EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
            EXPECT_EQ(log.Lines()[0].text.find('\n'), std::string::npos) << "control characters are escaped";
        }
    }
}

TEST(DesktopPlatformURL, AnOpenerThatCannotStartIsReported) {
    ServiceTestWorld t;
    // The address is a good one, so the false result can only come from the failed start.
    t.spawnResult = false;
    engine::LogCapture log;
    EXPECT_FALSE(t.platform.OpenURL("https://x"));
    EXPECT_EQ(log.Lines().back().level, engine::LogLevel::Warning);
}

// The text travels as input and argv holds just the tool's name, so quotes, newlines and $(...)
// reach the clipboard unchanged.
TEST(DesktopPlatformClipboard, TheTextGoesToTheClipboardProgramsInput) {
    ServiceTestWorld t;
    EXPECT_TRUE(t.platform.SetClipboardText("#Speed\n勝利しました。 $(rm -rf ~) `x`"));
    ASSERT_EQ(t.spawned.size(), 1u);
    EXPECT_EQ(t.spawned[0].argv, (std::vector<std::string>{"clipboard-tool"}));
    EXPECT_TRUE(t.spawned[0].hadInput);
    EXPECT_EQ(t.spawned[0].input, "#Speed\n勝利しました。 $(rm -rf ~) `x`");
    EXPECT_TRUE(t.spawned[0].wait);

    t.spawnResult = false;
    engine::LogCapture log;
    EXPECT_FALSE(t.platform.SetClipboardText("x"));
    EXPECT_EQ(log.Lines().size(), 1u);
}

// Removes an environment variable for the length of a scope and puts it back afterwards. The value
// is copied before unsetenv, which may invalidate getenv's pointer. m_had tells a variable that
// was set but empty from one that was absent. The name is kept as a pointer, so it must outlive
// the object; string literals do.
class ScopedUnsetEnv {
public:
    explicit ScopedUnsetEnv(const char* name) : m_name(name) {
        if (const char* v = std::getenv(name)) {
            m_had = true;
            m_value = v;
        }
        unsetenv(name);
    }
    ~ScopedUnsetEnv() {
        if (m_had) setenv(m_name, m_value.c_str(), 1);
    }

private:
    const char* m_name;
    bool m_had = false;
    std::string m_value;
};

TEST(DesktopPlatformClipboard, WithoutADisplayThereIsNoClipboard) {
    ScopedUnsetEnv display("DISPLAY");
    ScopedUnsetEnv wayland("WAYLAND_DISPLAY");
    ServiceTestWorld t;
    // Replaces the clipboard-tool command with an empty one, so no program is named for the text.
    t.platform.SetClipboardCommand({});
    engine::LogCapture log;
    EXPECT_FALSE(t.platform.SetClipboardText("x"));
    EXPECT_TRUE(t.spawned.empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
}

TEST(DesktopPlatformSpawn, ArgumentsReachTheProgramLiterallyWithoutAShell) {
    ScratchFolder folder;
    // One file name full of shell syntax. A shell would end the command at the semicolon and run
    // "touch injected" in the current folder; splitting at blanks would leave several files in the
    // scratch folder.
    const fs::path odd = folder.path / "a; touch injected $(echo x) `y` 'z'";
    EXPECT_TRUE(DesktopPlatform::SpawnProcess({"touch", odd.string()}, nullptr, true));
    EXPECT_TRUE(fs::exists(odd));
    EXPECT_FALSE(fs::exists(fs::current_path() / "injected"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 1);
}

TEST(DesktopPlatformSpawn, InputExitStatusAndMissingPrograms) {
    ScratchFolder folder;
    const fs::path out = folder.path / "out.txt";
    const std::string text = "テキスト\nand a link https://x\n";
    // Waiting for tee to exit means the file is complete before it is read back.
    EXPECT_TRUE(DesktopPlatform::SpawnProcess({"tee", out.string()}, &text, true));
    std::ifstream in(out);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);

    // This program starts but exits with a non-zero status, so a waited call reports the exit
    // status as well as the start.
    EXPECT_FALSE(DesktopPlatform::SpawnProcess({"false"}, nullptr, true));
    engine::LogCapture log;
    EXPECT_FALSE(DesktopPlatform::SpawnProcess({"no-such-program-for-speed"}, nullptr, false));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_FALSE(DesktopPlatform::SpawnProcess({}, nullptr, false));

    // A program that leaves without reading its input fails the write; the
    // broken pipe must not kill the game (this test process) with SIGPIPE.
    const std::string big(1 << 20, 'x');
    // 1 << 20 is 1,048,576 bytes, more than a pipe holds by default on Linux (64 KiB), so the
    // write cannot simply disappear into the buffer.
    EXPECT_FALSE(DesktopPlatform::SpawnProcess({"true"}, &big, true));

    // Not waiting still starts the program.
    const fs::path later = folder.path / "later";
    EXPECT_TRUE(DesktopPlatform::SpawnProcess({"touch", later.string()}, nullptr, false));
    // Polls for at most 200 x 10 ms = 2 seconds of sleep, since nothing else tells when the child
    // has run.
    for (int i = 0; i < 200 && !fs::exists(later); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(fs::exists(later));
}

TEST(DesktopPlatformSpawn, FindsProgramsInPath) {
    EXPECT_TRUE(DesktopPlatform::FindInPath("sh"));
    EXPECT_FALSE(DesktopPlatform::FindInPath("no-such-program-for-speed"));
    // Joined to a PATH folder, an empty name would give the folder itself, which exists.
    EXPECT_FALSE(DesktopPlatform::FindInPath(""));
}

TEST(DesktopPlatformNote, IsShownOverEverySceneForAFewSecondsAndReplacedByTheNext) {
    ServiceTestWorld t;
    engine::LogCapture log;
    t.platform.ShowNote("first");
    t.platform.ShowNote("クリップボードにコピーしました。");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "クリップボードにコピーしました。"));
    t.world.Step();
    int notes = 0;
    engine::GameObject* note = nullptr;
    // Counts the roots by hand: finding one by name would not show that the first note is gone.
    for (const auto& root : t.world.roots())
        if (root->name() == "PlatformNote") {
            ++notes;
            note = root.get();
        }
    ASSERT_EQ(notes, 1);
    EXPECT_EQ(note->Find<engine::Text>("Panel/Text")->text, "クリップボードにコピーしました。");
    EXPECT_GT(note->GetComponent<engine::Canvas>()->sortingOrder, 10000);
    EXPECT_FALSE(note->Find<engine::Image>("Panel")->raycastTarget) << "a note never blocks a tap";

    // Brackets the lifetime: still there half a second before kNoteSeconds, gone half a second
    // after it.
    t.world.RunSeconds(DesktopPlatform::kNoteSeconds - 0.5);
    EXPECT_NE(t.world.FindRoot("PlatformNote"), nullptr);
    t.world.RunSeconds(1.0);
    EXPECT_EQ(t.world.FindRoot("PlatformNote"), nullptr);
}

TEST(DesktopPlatformData, TheDataFolderIsTheOneGiven) {
    DesktopPlatform platform("/some/where");
    EXPECT_EQ(platform.dataFolder(), fs::path("/some/where"));
    EXPECT_EQ(DesktopPlatform("").dataFolder(), fs::path());
}

}  // namespace
