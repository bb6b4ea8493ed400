/*
 * Exercises the file-backed preference store on real folders: values are set, written by Save, at
 * the end of a frame or on destruction, and read back by a second store or by Parse. A table of
 * damaged texts goes through the same constructor to check what is salvaged, what the log names
 * and that the original bytes are kept. Further tests make writing fail and expect the values to
 * live on in memory. Where loading is under test, the log capture must be opened before the store,
 * since the constructor already reads the file and reports.
 */
#include "platform/posix/JsonFilePreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "TempFolder.h"
#include "engine/Log.h"
#include "engine/PreferenceFileFormat.h"
#include "engine/World.h"
#include "files/FailingFileSystem.h"
#include "files/ScratchMount.h"

using os::JsonFilePreferenceStore;
namespace fs = std::filesystem;

namespace {

// Looks at error lines alone, so the same words logged at another level do not satisfy a test.
bool HasErrorContaining(const engine::LogCapture& log, std::string_view part) {
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error && line.text.find(part) != std::string::npos) return true;
    return false;
}

int ErrorCount(const engine::LogCapture& log) {
    int n = 0;
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error) ++n;
    return n;
}

// Finds the copies of damaged files by the start of their name. The rfind call with position 0 can
// match only at the beginning, so it is a prefix test; what follows the dash is left open.
std::vector<fs::path> SetAsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("prefs.json.bad-", 0) == 0) found.push_back(entry.path());
    return found;
}

// Gives each test a folder of its own, so files set aside or left over in one test cannot change
// the counts in another.
class JsonFilePreferenceStoreTest : public ::testing::Test {
protected:
    TempFolder folder;
    fs::path file() const { return folder.path() / "prefs.json"; }
};

TEST_F(JsonFilePreferenceStoreTest, ValuesOfEveryTypeReadBackExactlyAfterARestart) {
    // Values that a careless text form would lose: 0.1f has no exact binary form, -0.0f has a sign
    // that compares equal to none, FLT_MAX and FLT_MIN are the ends of the normal range, and
    // 1e-45f rounds to the smallest subnormal.
    const std::vector<float> floats = {0.1f,     1.5f,    -0.0f,  83.456f,  FLT_MAX,
                                       -FLT_MAX, FLT_MIN, 1e-45f, 999999.0f};
    {
        JsonFilePreferenceStore store(folder.path());
        store.SetInt("SD_User::PLAY_COUNT", 3);
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetInt("max", std::numeric_limits<int>::max());
        for (size_t i = 0; i < floats.size(); ++i)
            store.SetFloat("f" + std::to_string(i), floats[i]);
        store.SetString("SD_User::PLAYER_NAME", "ユーザー");
        // Quotes, braces, a newline and a tab must be escaped in the file, or this value would
        // break the JSON around it.
        store.SetString("json", "{\"m_list\":[]}\n\t\"quoted\"");
        store.SetString("empty", "");
        store.Save();
        EXPECT_FALSE(store.unsaved());
    }
    JsonFilePreferenceStore store(folder.path());
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.GetInt("SD_User::PLAY_COUNT", -1), 3);
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int>::max());
    for (size_t i = 0; i < floats.size(); ++i) {
        // The default is not one of the listed values, so a missing key cannot pass for a correct
        // read.
        float read = store.GetFloat("f" + std::to_string(i), 12345.0f);
        // Compares the bits, because == would accept 0.0f where -0.0f was stored.
        EXPECT_EQ(std::memcmp(&read, &floats[i], sizeof read), 0) << "float " << floats[i];
    }
    EXPECT_EQ(store.GetString("SD_User::PLAYER_NAME"), "ユーザー");
    EXPECT_EQ(store.GetString("json"), "{\"m_list\":[]}\n\t\"quoted\"");
    EXPECT_TRUE(store.HasKey("empty"));
    // A stored empty string is a value of its own: the key exists, and the caller's default must
    // not take its place.
    EXPECT_EQ(store.GetString("empty", "default"), "");
    // A value read as another type gives the caller's default.
    EXPECT_EQ(store.GetInt("SD_User::PLAYER_NAME", 7), 7);
}

TEST_F(JsonFilePreferenceStoreTest, FileHasTheDocumentedShape) {
    {
        JsonFilePreferenceStore store(folder.path());
        store.SetInt("a", 0);
        store.SetFloat("b", 1.5f);
        store.SetFloat("c", 0.1f);
        store.SetString("d", "text");
    }
    auto root = nlohmann::json::parse(ReadFile(file()));
    // Compares parsed documents, so spacing and key order do not matter, but numbers do. For "c"
    // the file must hold 0.1 itself: the float widened to double would be about 0.100000001490116
    // and would not be equal.
    EXPECT_EQ(root, nlohmann::json::parse(R"({"format": 1, "values": {"a": {"int": 0}, "b": {"float": 1.5},
                                             "c": {"float": 0.1}, "d": {"string": "text"}}})"));
}

TEST_F(JsonFilePreferenceStoreTest, WritesAtTheEndOfAFrameOnlyWhenSomethingChanged) {
    JsonFilePreferenceStore store(folder.path());
    store.EndOfFrame();
    EXPECT_FALSE(fs::exists(file())) << "nothing changed, nothing to write";

    store.SetInt("k", 1);
    EXPECT_FALSE(fs::exists(file())) << "a set alone does not write";
    store.EndOfFrame();
    ASSERT_TRUE(fs::exists(file()));
    EXPECT_EQ(JsonFilePreferenceStore::Parse(ReadFile(file()), nullptr)->GetInt("k"), 1);

    // Setting the same value again is no change.
    fs::remove(file());
    // The file was just removed, so a needless write would show by bringing it back.
    store.SetInt("k", 1);
    store.EndOfFrame();
    EXPECT_FALSE(fs::exists(file()));

    // Deleting a key that exists is a change, so this frame writes the file anew; Parse below
    // depends on that, as the file was gone.
    store.DeleteKey("k");
    store.EndOfFrame();
    EXPECT_FALSE(JsonFilePreferenceStore::Parse(ReadFile(file()), nullptr)->HasKey("k"));
    for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename(), "prefs.json") << "no temporary file is left behind";
}

TEST_F(JsonFilePreferenceStoreTest, AWorldFrameFlushesTheStore) {
    JsonFilePreferenceStore store(folder.path());
    engine::World world;
    world.SetFixedStep(1.0 / 60);
    world.SetPreferenceStore(&store);
    world.prefs().SetString("name", "x");
    world.Step();
    // The test itself calls neither Save nor EndOfFrame, and the store is still alive, so its
    // destructor cannot have written this. The write must come from Step.
    EXPECT_EQ(JsonFilePreferenceStore::Parse(ReadFile(file()), nullptr)->GetString("name"), "x");
    world.SetPreferenceStore(nullptr);
}

TEST_F(JsonFilePreferenceStoreTest, AKilledProcessKeepsWhatAnEndedFrameSet) {
    // The child sends one byte through this pipe once its second frame has ended. Without that
    // signal the kill could arrive before the value was written.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        auto* store = new JsonFilePreferenceStore(folder.path());  // never destroyed: the process is killed
        engine::World world;
        world.SetFixedStep(1.0 / 60);
        world.SetPreferenceStore(store);
        world.prefs().SetInt("SD_GameLog::PLAY_COUNT", 41);
        world.Step();
        // A second value in a second frame shows that later frames are written too: reading 41 at
        // the end would mean that only the first one reached the disk.
        world.prefs().SetInt("SD_GameLog::PLAY_COUNT", 42);
        world.Step();
        char done = 1;
        // Uses _exit so that the forked copy leaves without running the exit handlers or flushing
        // the buffers it inherited from the test process.
        if (::write(ready[1], &done, 1) != 1) ::_exit(3);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char done = 0;
    // Blocks until the child has finished both frames. If the child dies early, read returns 0,
    // because the parent has closed its own write end, and the test fails here instead of hanging.
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Makes sure that the child was ended by the signal and not by an exit of its own, which would
    // prove nothing about a killed process.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    engine::LogCapture log;
    JsonFilePreferenceStore store(folder.path());
    EXPECT_EQ(store.GetInt("SD_GameLog::PLAY_COUNT"), 42);
    // Being killed between frames must leave a sound file, so loading it reports no error.
    EXPECT_EQ(ErrorCount(log), 0);
}

TEST_F(JsonFilePreferenceStoreTest, SavesUnsavedValuesWhenDestroyed) {
    {
        JsonFilePreferenceStore store(folder.path());
        // No Save and no EndOfFrame follows: the write has to happen when the store goes out of
        // scope at the brace below.
        store.SetInt("k", 5);
    }
    JsonFilePreferenceStore store(folder.path());
    EXPECT_EQ(store.GetInt("k"), 5);
}

// A damaged file, and what of it must survive.
struct DamagedFile {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    // A std::string rather than a C string, because one case contains a zero byte.
    std::string text;
    const char* reason;                // part of the one error line
    std::map<std::string, int> kept;   // int entries that must be read back
    std::vector<std::string> dropped;  // keys the error line must name
};

class DamagedFileTest : public JsonFilePreferenceStoreTest,
                        public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedFileTest, KeepsEveryReadableEntryAndACopyOfTheFile) {
    const DamagedFile& damaged = GetParam();
    WriteFile(file(), damaged.text);
    {
        engine::LogCapture log;
        // Loading, salvaging, setting the damaged file aside and writing the new one are all
        // finished when the constructor returns; the checks below call nothing that writes.
        JsonFilePreferenceStore store(folder.path());
        EXPECT_TRUE(store.persistent());
        for (const auto& [key, value] : damaged.kept)
            EXPECT_EQ(store.GetInt(key, -7), value) << key;
        // Together with the loop above this shows that nothing else was taken over: a dropped
        // entry must not come back as a zero or an empty string.
        EXPECT_EQ(store.values().size(), damaged.kept.size());

        auto aside = SetAsideFiles(folder.path());
        ASSERT_EQ(aside.size(), 1u);
        ASSERT_TRUE(store.setAsidePath().has_value());
        EXPECT_EQ(*store.setAsidePath(), aside[0]);
        EXPECT_EQ(ReadFile(aside[0]), damaged.text) << "the damaged file is kept byte for byte";
        // However many things are wrong, they share one line. It carries the path of the copy, the
        // reason and the dropped keys, which are looked for in quotes.
        ASSERT_EQ(ErrorCount(log), 1) << "one error line";
        EXPECT_TRUE(HasErrorContaining(log, aside[0].string())) << "the error line names the kept file";
        EXPECT_TRUE(HasErrorContaining(log, damaged.reason));
        for (const std::string& key : damaged.dropped)
            EXPECT_TRUE(HasErrorContaining(log, "\"" + key + "\"")) << key;

        // The readable values replaced the damage at once.
        auto written = JsonFilePreferenceStore::Parse(ReadFile(file()), nullptr);
        // The store is still alive and was not saved by the test, so the repaired file was written
        // during loading. A crash right after the start would not lose the salvaged values.
        ASSERT_TRUE(written);
        EXPECT_EQ(written->values(), store.values());
    }
    // The next start finds a sound file: no error, no second copy.
    engine::LogCapture log;
    JsonFilePreferenceStore store(folder.path());
    EXPECT_EQ(ErrorCount(log), 0);
    EXPECT_EQ(SetAsideFiles(folder.path()).size(), 1u);
    for (const auto& [key, value] : damaged.kept)
        EXPECT_EQ(store.GetInt(key, -7), value) << key;
}

// One bad entry between two good ones.
std::string WithEntry(const std::string& entry) {
    // Puts the given text in as the value of "k". With "a" before it and "z" after it, a case
    // shows both that earlier entries are kept and that reading picks up again behind the damage.
    return R"({"format": 1, "values": {"a": {"int": 1}, "k": )" + entry + R"(, "z": {"int": 26}}})";
}

const std::map<std::string, int> kBothGood = {{"a", 1}, {"z", 26}};
// The cut cases below depend on the exact length of this text. The first 52 characters end in
// {"in, inside the first entry, after its key is complete. The first 64 end in "SD_, so the first
// entry is whole and the second key is too short to be named. Changing the text means counting
// again.
const std::string kGood =
    R"({"format": 1, "values": {"SD_User::PLAY_COUNT": {"int": 4}, "SD_User::HANDICAP": {"int": 2}}})";

// Each row gives a name, the text, the reason, the entries kept and the keys the error line must
// name. Number limits are tested one step outside: 2147483648 is one above the largest 32-bit int
// and -2147483649 one below the smallest. 1e39 is valid as a double but above FLT_MAX, about
// 3.4e38, so it is a range error, while 1e400 exceeds double as well and is reported as broken
// JSON. A repeated "values" object is merged instead of dropped, so "a" and "b" both survive.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(
        DamagedFile{
            "CutInTheFirstEntry", kGood.substr(0, 52), "not complete JSON", {}, {"SD_User::PLAY_COUNT"}},
        DamagedFile{"CutAfterTheFirstEntry",
                    kGood.substr(0, 64),
                    "not complete JSON",
                    {{"SD_User::PLAY_COUNT", 4}},
                    {}},
        DamagedFile{"Empty", "", "not complete JSON", {}, {}},
        DamagedFile{"NotJson", "PLAY_COUNT=4\n", "not complete JSON", {}, {}},
        DamagedFile{"BinaryGarbage", std::string("\x00\xff\xfe{", 4), "not complete JSON", {}, {}},
        DamagedFile{"TopLevelArray", "[1, 2]", "does not hold a JSON object", {}, {}},
        DamagedFile{"NoFormat", R"({"values": {"a": {"int": 1}}})", "format", {{"a", 1}}, {}},
        DamagedFile{"OtherFormat", R"({"format": 3, "values": {"a": {"int": 1}}})", "format", {{"a", 1}}, {}},
        DamagedFile{"ValuesNotObject", R"({"format": 1, "values": [1]})", "\"values\"", {}, {}},
        DamagedFile{"WrongTypeUnderInt", WithEntry(R"({"int": "4"})"), "non-integer", kBothGood, {"k"}},
        DamagedFile{"FractionUnderInt", WithEntry(R"({"int": 1.5})"), "non-integer", kBothGood, {"k"}},
        DamagedFile{"WrongTypeUnderString", WithEntry(R"({"string": 3})"), "non-string", kBothGood, {"k"}},
        DamagedFile{"NullUnderFloat", WithEntry(R"({"float": null})"), "non-number", kBothGood, {"k"}},
        DamagedFile{"BareValue", WithEntry("3"), "\"k\"", kBothGood, {"k"}},
        DamagedFile{"TwoTypes", WithEntry(R"({"int": 1, "float": 1.0})"), "\"k\"", kBothGood, {"k"}},
        DamagedFile{"UnknownType", WithEntry(R"({"bool": true})"), "unknown type", kBothGood, {"k"}},
        DamagedFile{"IntAboveInt32", WithEntry(R"({"int": 2147483648})"), "32-bit range", kBothGood, {"k"}},
        DamagedFile{"IntBelowInt32", WithEntry(R"({"int": -2147483649})"), "32-bit range", kBothGood, {"k"}},
        DamagedFile{
            "HugeUnsigned", WithEntry(R"({"int": 18446744073709551615})"), "32-bit range", kBothGood, {"k"}},
        DamagedFile{"FloatBeyondFloat", WithEntry(R"({"float": 1e39})"), "float range", kBothGood, {"k"}},
        // Bytes that are no JSON at all: what comes after them is found again.
        DamagedFile{
            "FloatOverflowsDouble", WithEntry(R"({"float": 1e400})"), "not complete JSON", kBothGood, {"k"}},
        DamagedFile{"NaNLiteral", WithEntry(R"({"float": NaN})"), "not complete JSON", kBothGood, {"k"}},
        DamagedFile{"BrokenUtf8", WithEntry("{\"string\": \"\xc3\"}"), "not complete JSON", kBothGood, {"k"}},
        DamagedFile{"ControlByteInAKey",
                    R"({"format": 1, "values": {"a": {"int": 1}, "k)"
                    "\x01"
                    R"(": {"int": 5}, "z": {"int": 26}}})",
                    "not complete JSON",
                    kBothGood,
                    {}},
        // A repeated key never silently replaces the first.
        DamagedFile{"RepeatedKey",
                    R"({"format": 1, "values": {"a": {"int": 1}, "a": {"int": 2}}})",
                    "\"a\" appears more than once",
                    {{"a", 1}},
                    {}},
        DamagedFile{"TrailingEmptyValues",
                    R"({"format": 1, "values": {"a": {"int": 1}}, "values": {}})",
                    "\"values\" appears more than once",
                    {{"a", 1}},
                    {}},
        DamagedFile{"SecondValues",
                    R"({"format": 1, "values": {"a": {"int": 1}}, "values": {"b": {"int": 2}}})",
                    "\"values\" appears more than once",
                    {{"a", 1}, {"b", 2}},
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JsonFilePreferenceStoreTest, ATenMegabyteTextIsCutAndAFileBeyondAnyRealSizeIsSetAside) {
    {
        engine::MemoryPreferenceStore values;
        // 10 << 20 is 10,485,760 bytes. The text is plain ASCII, so a cut at the limit cannot fall
        // inside a character, and the size below can be compared exactly.
        values.SetString("SD_User::PLAYER_NAME", std::string(10 << 20, 'n'));
        values.SetInt("a", 1);
        WriteFile(file(), JsonFilePreferenceStore::Serialize(values));
        engine::LogCapture log;
        JsonFilePreferenceStore store(folder.path());
        EXPECT_EQ(store.GetString("SD_User::PLAYER_NAME").size(),
                  engine::PreferenceFileFormat::kMaxTextBytes);
        EXPECT_EQ(store.GetInt("a"), 1);
        EXPECT_TRUE(HasErrorContaining(log, "SD_User::PLAYER_NAME"));
        // Shortening a text counts as damage: the file with the full text is kept aside, so the
        // cut loses nothing for good.
        EXPECT_EQ(SetAsideFiles(folder.path()).size(), 1u);
    }
    for (const auto& aside : SetAsideFiles(folder.path()))
        fs::remove(aside);
    {
        // Sparse: the size is there without the bytes.
        std::ofstream(file()) << "{}";
        // One byte above the limit, the smallest size that must be refused.
        fs::resize_file(file(), engine::PreferenceFileFormat::kMaxFileBytes + 1);
        engine::LogCapture log;
        JsonFilePreferenceStore store(folder.path());
        EXPECT_TRUE(store.values().empty());
        EXPECT_TRUE(HasErrorContaining(log, "larger than"));
        ASSERT_EQ(SetAsideFiles(folder.path()).size(), 1u);
        // The copy has the full size, so an oversized file is set aside whole and not trimmed.
        EXPECT_EQ(fs::file_size(SetAsideFiles(folder.path())[0]),
                  engine::PreferenceFileFormat::kMaxFileBytes + 1);
    }
}

TEST_F(JsonFilePreferenceStoreTest, AFolderInPlaceOfTheFileIsKeptAsideToo) {
    fs::create_directory(file());
    engine::LogCapture log;
    JsonFilePreferenceStore store(folder.path());
    EXPECT_TRUE(HasErrorContaining(log, "not a regular file"));
    // Setting the folder aside has to free its name, or the Save below could not put a regular
    // file there.
    EXPECT_EQ(SetAsideFiles(folder.path()).size(), 1u);
    store.SetInt("k", 1);
    store.Save();
    EXPECT_TRUE(fs::is_regular_file(file()));
}

TEST_F(JsonFilePreferenceStoreTest, AFailedWriteFlushOrRenameKeepsTheOldFileAndIsRetriedAtTheNextChange) {
    using Fault = FailingFileSystem::Fault;
    // The four faults hit different stages: writing, a partial write, flushing to disk and the
    // final rename. The same promises must hold after each.
    for (Fault fault : {Fault::Write, Fault::ShortWriteThenFull, Fault::Sync, Fault::Rename}) {
        SCOPED_TRACE(static_cast<int>(fault));
        // Clears what the previous round wrote, so that this round starts without "b" and "c".
        fs::remove(file());
        // Declared before the store, which uses it through a pointer and may still write when it
        // is destroyed; locals are destroyed in reverse order.
        FailingFileSystem files;
        JsonFilePreferenceStore store(folder.path(), {.files = &files});
        store.SetInt("a", 1);
        store.Save();
        // The first Save runs without a fault, so there is an earlier file whose content can be
        // compared after the failure.
        const std::string before = ReadFile(file());

        files.fault = fault;
        engine::LogCapture log;
        store.SetInt("b", 2);
        store.EndOfFrame();
        EXPECT_EQ(ErrorCount(log), 1);
        EXPECT_TRUE(HasErrorContaining(log, "previous file is kept"));
        EXPECT_EQ(ReadFile(file()), before);
        // The folder must hold exactly one entry, the old file; a temporary file from the failed
        // attempt would make it two.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1)
            << "no temporary file is left behind";
        EXPECT_TRUE(store.unsaved());
        EXPECT_EQ(store.GetInt("b"), 2) << "the value lives on in memory";

        store.EndOfFrame();
        // The value is still unsaved, but an unchanged frame does not try again. Otherwise a full
        // disk would cost a write attempt and a log line in every frame.
        EXPECT_EQ(ErrorCount(log), 1) << "no retry (and no new error line) in a frame without changes";

        files.fault = Fault::None;
        // Clearing the fault alone does not start a write; this new change does, and it takes the
        // waiting "b" along.
        store.SetInt("c", 3);
        store.EndOfFrame();
        EXPECT_FALSE(store.unsaved());
        auto written = JsonFilePreferenceStore::Parse(ReadFile(file()), nullptr);
        ASSERT_TRUE(written);
        EXPECT_EQ(written->GetInt("a"), 1);
        EXPECT_EQ(written->GetInt("b"), 2) << "the value of the failed write arrives with the next one";
        EXPECT_EQ(written->GetInt("c"), 3);
        EXPECT_TRUE(
            log.Contains(engine::LogLevel::Info, "Preferences: " + file().string() + " was written again."));
    }
}

// Renaming a new file onto the link would replace the link itself and leave the target with old
// values. The checks at the end therefore want the link still to be a link and the new count to be
// in the target.
TEST_F(JsonFilePreferenceStoreTest, ALinkedFileIsWrittenThroughToItsTarget) {
    fs::create_directories(folder.path() / "dotfiles");
    const fs::path target = folder.path() / "dotfiles" / "speed.json";
    {
        engine::MemoryPreferenceStore values;
        values.SetString("SD_User::UUID", "u-1");
        WriteFile(target, JsonFilePreferenceStore::Serialize(values));
    }
    fs::create_directories(folder.path() / "data");
    fs::create_symlink(target, folder.path() / "data" / "prefs.json");
    {
        engine::LogCapture log;
        JsonFilePreferenceStore store(folder.path() / "data");
        EXPECT_EQ(ErrorCount(log), 0);
        EXPECT_EQ(store.GetString("SD_User::UUID"), "u-1");
        store.SetInt("SD_User::PLAY_COUNT", 2);
        store.Save();
    }
    EXPECT_TRUE(fs::is_symlink(folder.path() / "data" / "prefs.json"));
    EXPECT_EQ(JsonFilePreferenceStore::Parse(ReadFile(target), nullptr)->GetInt("SD_User::PLAY_COUNT"), 2);
    // One entry means that no temporary file stayed behind next to the target either.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path() / "dotfiles"), fs::directory_iterator()), 1);
}

TEST_F(JsonFilePreferenceStoreTest, TemporaryFilesOfKilledWritersAreRemovedAndOthersLeftAlone) {
    WriteFile(file(), JsonFilePreferenceStore::Serialize({}));
    // pid 2^22 + 1 is above Linux's highest pid, so no process has it.
    WriteFile(folder.path() / "prefs.json.tmp-4194305-0", "half");
    // This name has no process number to check, so it is removed without asking whether a writer
    // is still running.
    WriteFile(folder.path() / "prefs.json.tmp", "older version");
    // The parent process is running during the test, so its number stands for a live writer whose
    // file must not be taken away.
    const std::string running = "prefs.json.tmp-" + std::to_string(::getppid()) + "-0";
    WriteFile(folder.path() / running, "being written");
    JsonFilePreferenceStore store(folder.path());
    EXPECT_FALSE(fs::exists(folder.path() / "prefs.json.tmp-4194305-0"));
    EXPECT_FALSE(fs::exists(folder.path() / "prefs.json.tmp"));
    EXPECT_TRUE(fs::exists(folder.path() / running));
}

TEST_F(JsonFilePreferenceStoreTest, AMissingFolderIsCreated) {
    fs::path nested = folder.path() / "share" / "jp.speedcards.speed";
    {
        JsonFilePreferenceStore store(nested);
        EXPECT_TRUE(store.persistent());
        store.SetInt("k", 9);
    }
    // A new store on the same path reads the value, which the first one wrote from its destructor
    // into folders it had to create.
    EXPECT_EQ(JsonFilePreferenceStore(nested).GetInt("k"), 9);
}

TEST_F(JsonFilePreferenceStoreTest, AnUnusableFolderLeavesTheGameRunningInMemory) {
    // A folder below a regular file can never be created, also not by root.
    WriteFile(folder.path() / "plain-file", "x");
    fs::path impossible = folder.path() / "plain-file" / "data";
    engine::LogCapture log;
    JsonFilePreferenceStore store(impossible);
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(HasErrorContaining(log, impossible.string()));
    EXPECT_TRUE(HasErrorContaining(log, "kept in memory only"));

    store.SetInt("k", 4);
    store.SetString("s", "v");
    store.EndOfFrame();
    store.Save();
    EXPECT_EQ(store.GetInt("k"), 4);
    EXPECT_EQ(store.GetString("s"), "v");
    // Neither EndOfFrame nor Save adds a line: the constructor has reported the problem once, and
    // later writes stay quiet.
    EXPECT_EQ(ErrorCount(log), 1) << "one clear line, not one per write";
}

TEST_F(JsonFilePreferenceStoreTest, AReadOnlyFolderIsReadButNotWritten) {
    // A folder without write permission, or (where permissions do not stop
    // the test, as for root) a read-only file system of the test's own.
    fs::path readOnly = folder.path();
    {
        JsonFilePreferenceStore store(readOnly);
        store.SetInt("k", 8);
    }
    // The value had to be stored before this, as the folder takes no new files from here on. The
    // execute bit stays so that the files inside can still be opened.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    std::optional<ScratchMount> disk;
    // Still writable means that permission bits do not bind this user, as with root, so the test
    // moves to a mounted file system instead.
    if (::access(readOnly.c_str(), W_OK) == 0) {
        // Restored before a possible skip, so that the folder can be emptied when the test ends.
        fs::permissions(readOnly, fs::perms::owner_all);
        disk.emplace("size=1m");
        if (!disk->mounted) GTEST_SKIP() << "folder permissions do not apply and no tmpfs can be mounted";
        readOnly = disk->path;
        {
            JsonFilePreferenceStore store(readOnly);
            store.SetInt("k", 8);
        }
        // The remount comes after the inner store is gone, since its destructor is what writes the
        // value.
        ASSERT_TRUE(disk->MakeReadOnly());
    }
    const std::string before = ReadFile(readOnly / "prefs.json");
    engine::LogCapture log;
    {
        JsonFilePreferenceStore store(readOnly);
        EXPECT_FALSE(store.persistent());
        EXPECT_TRUE(HasErrorContaining(log, "not writable"));
        EXPECT_EQ(ErrorCount(log), 1);
        EXPECT_EQ(store.GetInt("k"), 8) << "what was stored is still used";
        store.SetInt("k", 9);
        store.Save();
        // The new value counts for the running game, while the comparison below shows that the
        // file did not change.
        EXPECT_EQ(store.GetInt("k"), 9);
    }
    EXPECT_EQ(ReadFile(readOnly / "prefs.json"), before);
    // Gives the write permission back so that the temporary folder can be removed.
    fs::permissions(folder.path(), fs::perms::owner_all);
}

TEST_F(JsonFilePreferenceStoreTest, RefusesNonFiniteFloatsAndWritesBrokenTextAsReplacementCharacters) {
    JsonFilePreferenceStore store(folder.path());
    store.SetFloat("f", 2.5f);
    engine::LogCapture log;
    // JSON has no number for NaN or infinity. Each of the two calls is refused with an error line
    // of its own, and the earlier 2.5 stays.
    store.SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("f", std::numeric_limits<float>::infinity());
    EXPECT_EQ(ErrorCount(log), 2);
    EXPECT_EQ(store.GetFloat("f"), 2.5f);

    // The bytes e3 83 begin a three-byte UTF-8 character whose last byte is missing. Written as
    // they are, they would make the file invalid JSON.
    store.SetString("s", std::string("ab\xe3\x83", 4));  // cut inside a character
    store.Save();
    auto written = JsonFilePreferenceStore::Parse(ReadFile(file()), nullptr);
    ASSERT_TRUE(written) << "one bad string must not make the whole file unreadable";
    EXPECT_EQ(written->GetFloat("f"), 2.5f);
    // Just the intact start is compared; how many replacement characters follow is left open.
    EXPECT_EQ(written->GetString("s").substr(0, 2), "ab");
}

TEST_F(JsonFilePreferenceStoreTest, DeleteAllEmptiesTheFile) {
    JsonFilePreferenceStore store(folder.path());
    store.SetInt("a", 1);
    store.SetString("b", "x");
    store.Save();
    store.DeleteAll();
    store.EndOfFrame();
    auto written = JsonFilePreferenceStore::Parse(ReadFile(file()), nullptr);
    // The file stays in place and can be parsed with an empty set of values, so the next start
    // does not take it for a damaged one.
    ASSERT_TRUE(written);
    EXPECT_TRUE(written->values().empty());
}

}  // namespace
