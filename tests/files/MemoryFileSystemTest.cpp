/*
 * Exercises the file system kept in memory by the same kinds of calls as the one on disk: making
 * folders, whole writes, appends, copies, limited reads and removal. Each test builds a store of
 * its own, so the byte counts start from nothing. Refusals are checked by result, by error text or
 * by showing that the old content is still there.
 */
#include "engine/MemoryFileSystem.h"

#include <gtest/gtest.h>

namespace {

using engine::FileSystem;
using engine::MemoryFileSystem;

TEST(MemoryFileSystemTest, FilesLiveInFoldersThatWereMade) {
    MemoryFileSystem files;
    std::string error;
    EXPECT_FALSE(files.WriteFileAtomically("/data/cache/end.png", "png", &error));
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
    // Succeeds although /data itself was not made first, while the write above did not make its
    // missing folder.
    ASSERT_TRUE(files.MakeFolder("/data/cache"));
    ASSERT_TRUE(files.WriteFileAtomically("/data/cache/end.png", "png", &error)) << error;
    // The same file however the path is spelled.
    EXPECT_TRUE(files.IsFile("/data/./cache//end.png"));
    EXPECT_EQ(files.ReadFile("/data/cache/../cache/end.png"), "png");
    EXPECT_FALSE(files.IsFile("/data/cache"));
    EXPECT_FALSE(files.WriteFileAtomically("/data/cache", "x", &error)) << "a folder is no file";
    EXPECT_FALSE(files.MakeFolder("/data/cache/end.png", &error)) << "a file is no folder";
}

TEST(MemoryFileSystemTest, ReadsRefuseMissingAndOversizedFiles) {
    MemoryFileSystem files;
    files.MakeFolder("/data");
    std::string error;
    EXPECT_FALSE(files.ReadFile("/data/none", &error));
    EXPECT_NE(error.find("no such file"), std::string::npos);
    files.WriteFileAtomically("/data/big", std::string(100, 'x'));
    // The last argument is the largest size accepted, and it is inclusive: 100 bytes are refused
    // at 99 and read at 100.
    EXPECT_FALSE(files.ReadFile("/data/big", &error, 99));
    EXPECT_EQ(files.ReadFile("/data/big", &error, 100)->size(), 100u);
}

TEST(MemoryFileSystemTest, AppendedLinesStayWhole) {
    MemoryFileSystem files;
    files.MakeFolder("/data");
    ASSERT_TRUE(files.AppendLine("/data/events.jsonl", "{\"a\": 1}"));
    ASSERT_TRUE(files.AppendLine("/data/events.jsonl", "{\"b\": 2}"));
    EXPECT_EQ(files.ReadFile("/data/events.jsonl"), "{\"a\": 1}\n{\"b\": 2}\n");
    // A file written whole without its last line break gets one first.
    files.WriteFileAtomically("/data/log", "first");
    files.AppendLine("/data/log", "second");
    EXPECT_EQ(files.ReadFile("/data/log"), "first\nsecond\n");
}

TEST(MemoryFileSystemTest, CopiesNeverReplaceAndRemovalFreesTheBytes) {
    MemoryFileSystem files;
    files.MakeFolder("/data/shares");
    files.WriteFileAtomically("/data/a.png", "picture");
    EXPECT_EQ(files.CopyFile("/data/a.png", "/data/shares/1.png"), FileSystem::CopyResult::Copied);
    EXPECT_EQ(files.CopyFile("/data/a.png", "/data/shares/1.png"), FileSystem::CopyResult::TargetExists);
    EXPECT_EQ(files.CopyFile("/data/none.png", "/data/shares/2.png"), FileSystem::CopyResult::Failed);
    // /elsewhere was not made, and a copy does not make the folder it needs.
    EXPECT_EQ(files.CopyFile("/data/a.png", "/elsewhere/2.png"), FileSystem::CopyResult::Failed);
    // The original and its one copy hold 7 bytes each, 7 + 7 = 14; the refused and failed copies
    // added nothing.
    EXPECT_EQ(files.bytesHeld(), 14u);
    EXPECT_TRUE(files.RemoveFile("/data/a.png"));
    EXPECT_TRUE(files.RemoveFile("/data/a.png")) << "gone is gone";
    EXPECT_EQ(files.bytesHeld(), 7u);
}

TEST(MemoryFileSystemTest, AFullStoreRefusesTheWriteAndKeepsTheOldContent) {
    // The store holds 10 bytes at most. With 8 in use, 3 more would make 11, and appending "12"
    // needs at least 3 as well because of its line break.
    MemoryFileSystem files(10);
    files.MakeFolder("/data");
    ASSERT_TRUE(files.WriteFileAtomically("/data/f", "12345678"));
    std::string error;
    EXPECT_FALSE(files.WriteFileAtomically("/data/g", "123", &error));
    EXPECT_NE(error.find("full"), std::string::npos) << error;
    EXPECT_FALSE(files.AppendLine("/data/f", "12"));
    EXPECT_EQ(files.ReadFile("/data/f"), "12345678");
    // Replacing a file counts only the difference.
    EXPECT_TRUE(files.WriteFileAtomically("/data/f", "1234567890"));
    // Exactly full is allowed. Counting old and new content together would give 8 + 10 = 18 and
    // refuse the write.
    EXPECT_EQ(files.bytesHeld(), 10u);
}

}  // namespace
