// A disk that fills up, on a small tmpfs of the test's own.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "files/ScratchMount.h"
#include "platform/posix/JsonFilePreferenceStore.h"
#include "platform/posix/PosixFileSystem.h"
#include "support/FileContents.h"

namespace {

namespace fs = std::filesystem;

// Fills the disk with one file, leaving about `spare` bytes.
void Fill(const fs::path& file, std::size_t spare) {
    std::ofstream out(file, std::ios::binary);
    const std::string block(512, 'x');
    while (true) {
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
        out.flush();
        // Flushing after each block makes the failure show here, as soon as the tmpfs has no room,
        // and not some blocks later.
        if (!out) break;
    }
    out.close();
    // Cutting off the tail frees the space. A file no larger than `spare` is emptied, since the
    // unsigned subtraction would otherwise wrap to a huge size.
    fs::resize_file(file, fs::file_size(file) > spare ? fs::file_size(file) - spare : 0);
}

TEST(FullDiskTest, EventLinesStayWholeWhenTheDiskFills) {
    ScratchMount disk("size=64k");
    if (!disk.mounted) GTEST_SKIP() << "no tmpfs can be mounted here (needs root); the full disk is untested";
    const fs::path file = disk.path / "events.jsonl";
    os::PosixFileSystem files;
    const std::string line = R"({"time": "T", "name": "MenuControl_ClickVSGame", "parameters": {"x": ")" +
                             std::string(150, 'p') + "\"}}";
    int written = 0;
    // The cap ends the loop on a disk that never fills, and the check against 10000 then reports
    // it.
    while (files.AppendLine(file, line) && written < 10000)
        ++written;
    ASSERT_GT(written, 10);
    ASSERT_LT(written, 10000) << "the disk never filled";
    // Every line is whole: nothing of the line that did not fit is left, and
    // the next line after space is freed starts on a line of its own.
    const std::string text = ReadFile(file);
    // The + 1 is the line break that follows each line.
    EXPECT_EQ(text.size(), static_cast<std::size_t>(written) * (line.size() + 1));
    fs::resize_file(file, text.size() - (line.size() + 1) * 3);  // room for a few more
    EXPECT_TRUE(files.AppendLine(file, line));
    // Three lines were cut off and one was added: written - 3 + 1 = written - 2.
    EXPECT_EQ(ReadFile(file).size(), static_cast<std::size_t>(written - 2) * (line.size() + 1));
}

TEST(FullDiskTest, APreferenceFileThatNoLongerFitsKeepsTheOldOne) {
    ScratchMount disk("size=64k");
    if (!disk.mounted) GTEST_SKIP() << "no tmpfs can be mounted here (needs root); the full disk is untested";
    os::JsonFilePreferenceStore store(disk.path);
    store.SetString("SD_User::UUID", "kept");
    store.Save();
    const std::string before = ReadFile(disk.path / "prefs.json");
    Fill(disk.path / "filler", 1024);

    engine::LogCapture log;
    // 8000 characters cannot fit into the 1024 bytes spared above, so this save has to fail.
    store.SetString("SD_GameLog::DAILY_LOG", std::string(8000, 'd'));
    store.EndOfFrame();
    // The failed save must leave the store marked as unsaved, or the new value would be taken for
    // written and lost.
    EXPECT_TRUE(store.unsaved());
    EXPECT_EQ(ReadFile(disk.path / "prefs.json"), before) << "the old file is whole";
    int others = 0;
    for (const auto& entry : fs::directory_iterator(disk.path))
        others += entry.path().filename() != "prefs.json" && entry.path().filename() != "filler";
    EXPECT_EQ(others, 0) << "no half-written temporary file is left to fill the disk";
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);

    fs::remove(disk.path / "filler");
    // A new value and another frame end write the whole store again, so the 8000 characters
    // refused before reach the file together with the count.
    store.SetInt("SD_User::PLAY_COUNT", 1);
    store.EndOfFrame();
    EXPECT_FALSE(store.unsaved());
    EXPECT_EQ(os::JsonFilePreferenceStore::Parse(ReadFile(disk.path / "prefs.json"), nullptr)
                  ->GetString("SD_GameLog::DAILY_LOG")
                  .size(),
              8000u);
}

}  // namespace
