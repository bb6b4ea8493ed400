/*
 * Tests the POSIX file layer on real files in temporary folders: whole-file replacement, appended
 * lines, copies and limited reads. Faults that a healthy disk does not produce come from
 * FailingFileSystem, which fails the low-level write, flush or rename beneath the same public
 * calls. The common demand is that a failed call leaves the old content as it was, and the listing
 * by Others shows whether a temporary file stayed behind.
 */
#include "platform/posix/PosixFileSystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/Log.h"
#include "files/FailingFileSystem.h"
#include "save/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Names in the folder other than the ones given (temporary files left behind).
std::vector<std::string> Others(const fs::path& folder, std::initializer_list<std::string> expected) {
    std::vector<std::string> others;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (std::find(expected.begin(), expected.end(), name) == expected.end()) others.push_back(name);
    }
    return others;
}

TEST(PosixFileSystemTest, WholeFileWriteReplacesTheContentAndKeepsThePermissions) {
    TempFolder folder;
    const fs::path file = folder.path() / "prefs.json";
    WriteFile(file, "old");
    ::chmod(file.c_str(), 0640);
    os::PosixFileSystem files;
    std::string error;
    ASSERT_TRUE(files.WriteFileAtomically(file, "new content", &error)) << error;
    EXPECT_EQ(ReadFile(file), "new content");
    struct stat info {};
    ::stat(file.c_str(), &info);
    // The content arrives in a new file that is renamed over the old one, so the old mode has to
    // be carried over to it. The mask removes the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_TRUE(Others(folder.path(), {"prefs.json"}).empty());
    EXPECT_EQ(files.ReadFile(file), "new content");
}

TEST(PosixFileSystemTest, AFailedWriteFlushOrRenameLeavesTheOldFileWholeAndNoTemporaryFile) {
    using Fault = FailingFileSystem::Fault;
    // The faults strike at successive steps: the first write, a write after half of the bytes, the
    // flush, and the rename that would put the new file in place.
    for (Fault fault : {Fault::Write, Fault::ShortWriteThenFull, Fault::Sync, Fault::Rename}) {
        SCOPED_TRACE(static_cast<int>(fault));
        TempFolder folder;
        const fs::path file = folder.path() / "prefs.json";
        WriteFile(file, "the old file");
        // A new object for each fault, because FailingFileSystem does not reset its note that half
        // was written.
        FailingFileSystem files;
        files.fault = fault;
        std::string error;
        EXPECT_FALSE(files.WriteFileAtomically(file, std::string(10000, 'x'), &error));
        // The error names the temporary file, whose name is that of the target with .tmp- and more
        // behind it.
        EXPECT_NE(error.find("prefs.json.tmp-"), std::string::npos) << error;
        EXPECT_EQ(ReadFile(file), "the old file");
        EXPECT_TRUE(Others(folder.path(), {"prefs.json"}).empty());
    }
}

TEST(PosixFileSystemTest, ALinkedFileIsReplacedInTheTargetsFolderAndStaysALink) {
    TempFolder folder;
    fs::create_directories(folder.path() / "dotfiles");
    const fs::path target = folder.path() / "dotfiles" / "speed-prefs.json";
    WriteFile(target, "old");
    fs::create_directories(folder.path() / "data");
    const fs::path link = folder.path() / "data" / "prefs.json";
    // The link text is relative, so it must be resolved from the link's own folder, data, and not
    // from the working directory of the process.
    fs::create_symlink("../dotfiles/speed-prefs.json", link);

    os::PosixFileSystem files;
    ASSERT_TRUE(files.WriteFileAtomically(link, "new"));
    // Renaming onto the link itself would turn it into a plain file and leave the target with the
    // old content.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_TRUE(Others(folder.path() / "dotfiles", {"speed-prefs.json"}).empty());

    // A loop of links is refused, not followed for ever.
    const fs::path a = folder.path() / "a", b = folder.path() / "b";
    // `a` is made while `b` does not exist yet; a symbolic link may point to nothing.
    fs::create_symlink(b, a);
    fs::create_symlink(a, b);
    std::string error;
    EXPECT_FALSE(files.WriteFileAtomically(a, "x", &error));
    EXPECT_NE(error.find("loop"), std::string::npos);
}

TEST(PosixFileSystemTest, TemporaryNamesDifferBetweenWritesAndNameTheProcess) {
    const fs::path target = "/data/prefs.json";
    const fs::path first = os::PosixFileSystem::TemporaryName(target);
    // Two writes of one process must not share a temporary file, hence a new name for each call.
    // The process id in the name keeps two processes apart.
    EXPECT_NE(first, os::PosixFileSystem::TemporaryName(target));
    EXPECT_NE(first.string().find(".tmp-" + std::to_string(::getpid()) + "-"), std::string::npos);
    // The temporary file lies beside its target because a rename cannot cross from one file system
    // to another.
    EXPECT_EQ(first.parent_path(), target.parent_path());
}

TEST(PosixFileSystemTest, LinesAreAppendedWholeOrNotAtAll) {
    TempFolder folder;
    const fs::path file = folder.path() / "events.jsonl";
    os::PosixFileSystem files;
    ASSERT_TRUE(files.AppendLine(file, "one"));
    ASSERT_TRUE(files.AppendLine(file, "two"));
    EXPECT_EQ(ReadFile(file), "one\ntwo\n");

    for (auto fault : {FailingFileSystem::Fault::Write, FailingFileSystem::Fault::ShortWriteThenFull}) {
        FailingFileSystem failing;
        failing.fault = fault;
        // With ShortWriteThenFull part of the line can already be in the file when the disk is
        // full, so the append has to cut the file back to its former length.
        EXPECT_FALSE(failing.AppendLine(file, std::string(5000, 'z')));
        EXPECT_EQ(ReadFile(file), "one\ntwo\n");
    }
}

TEST(PosixFileSystemTest, AnUnfinishedLastLineIsCutOffBeforeTheNextLine) {
    TempFolder folder;
    const fs::path file = folder.path() / "events.jsonl";
    os::PosixFileSystem files;
    // What follows the last line break counts as unfinished and is dropped, even if it is the
    // whole file: `{"cut` disappears and `next` becomes the only line. MemoryFileSystem differs
    // here, as it keeps such text and ends it with a line break.
    struct Case {
        std::string before, after;
    } cases[] = {
        {"one\n{\"time\": \"T\", \"na", "one\nnext\n"},
        {"{\"cut", "next\n"},
        {"one\n" + std::string(9000, 'p'), "one\nnext\n"},  // longer than one read back
    };
    for (const Case& c : cases) {
        WriteFile(file, c.before);
        engine::LogCapture log;
        ASSERT_TRUE(files.AppendLine(file, "next"));
        EXPECT_EQ(ReadFile(file), c.after);
        // The cut loses data, so it is reported, with one warning per append.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].text.find("unfinished line"), std::string::npos);
    }
}

TEST(PosixFileSystemTest, CopiesNeverReplaceAFile) {
    TempFolder folder;
    const fs::path from = folder.path() / "shot.png", to = folder.path() / "copy.png";
    WriteFile(from, "picture");
    os::PosixFileSystem files;
    EXPECT_EQ(files.CopyFile(from, to), engine::FileSystem::CopyResult::Copied);
    EXPECT_EQ(ReadFile(to), "picture");
    // Changing the source makes the next check meaningful: with the same bytes, a replaced target
    // would look like an untouched one.
    WriteFile(from, "another");
    EXPECT_EQ(files.CopyFile(from, to), engine::FileSystem::CopyResult::TargetExists);
    EXPECT_EQ(ReadFile(to), "picture");
    EXPECT_EQ(files.CopyFile(folder.path() / "missing", folder.path() / "x"),
              engine::FileSystem::CopyResult::Failed);
    // A copy without a source must not leave an empty target behind.
    EXPECT_FALSE(fs::exists(folder.path() / "x"));
}

TEST(PosixFileSystemTest, ReadsRefuseFilesAboveTheLimitAndWhatIsNoFile) {
    TempFolder folder;
    const fs::path file = folder.path() / "prefs.json";
    WriteFile(file, std::string(100, 'a'));
    os::PosixFileSystem files;
    std::string error;
    // The limit is inclusive: a file of 100 bytes passes at 100 and is refused at 99.
    EXPECT_EQ(files.ReadFile(file, &error, 100)->size(), 100u);
    EXPECT_FALSE(files.ReadFile(file, &error, 99));
    EXPECT_NE(error.find("larger than 99 bytes"), std::string::npos);
    EXPECT_FALSE(files.ReadFile(folder.path(), &error));
    EXPECT_FALSE(files.IsFile(folder.path()));
    EXPECT_TRUE(files.RemoveFile(file));
    EXPECT_TRUE(files.RemoveFile(file));  // gone already
}

}  // namespace
