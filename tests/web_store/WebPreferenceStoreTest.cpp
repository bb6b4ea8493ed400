/*
 * Tests the preference store against a fake of the page's local storage. The host_ functions that
 * the store calls are defined here and work on one global FakeStorage, so a test can prepare
 * texts, a quota or a missing storage, run a store, and then inspect the texts, the write count
 * and the error lines. Building a second store over the same items stands for reloading the page.
 * SetUp replaces the global before each test.
 */
#include "platform/web/WebPreferenceStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "platform/web/WebHost.h"

namespace {

// The page's local storage as the test sets it up.
struct FakeStorage {
    bool available = true;
    // No value means no limit.
    std::optional<std::size_t> quota;  // bytes of all texts together
    std::map<std::string, std::string> items;
    int writes = 0;

    // Counts keys as well as values, the same measure host_storage_set applies to the quota.
    std::size_t used() const {
        std::size_t n = 0;
        for (const auto& [k, v] : items)
            n += k.size() + v.size();
        return n;
    }
};

// Global because the C functions below take no context argument through which a test could hand
// them its own storage.
FakeStorage storage;

}  // namespace

extern "C" {
int host_storage_available() {
    return storage.available ? 1 : 0;
}
// Returns null for a missing key or missing storage and leaves length untouched then. Otherwise
// the block comes from malloc and passes to the caller, as nothing here keeps or frees it.
char* host_storage_get(const char* key, std::size_t keyLength, std::uint32_t* length) {
    auto it = storage.items.find(std::string(key, keyLength));
    if (!storage.available || it == storage.items.end()) return nullptr;
    // The extra byte keeps the request above zero, so an empty text still yields a block and is
    // not mistaken for a missing one. No terminator is written; the length is what counts.
    char* block = static_cast<char*>(std::malloc(it->second.size() + 1));
    std::memcpy(block, it->second.data(), it->second.size());
    *length = static_cast<std::uint32_t>(it->second.size());
    return block;
}
// Returns 1 when stored, 0 when the quota is exceeded and -1 without storage; writes counts the
// successful calls alone.
int host_storage_set(const char* key, std::size_t keyLength, const char* value, std::size_t valueLength) {
    if (!storage.available) return -1;
    const std::string k(key, keyLength);
    // The entry being replaced frees its own bytes. With 100 used, 40 of them by this key, a new
    // entry of 45 needs 105. As old is part of used(), the unsigned subtraction cannot wrap.
    const std::size_t old = storage.items.count(k) ? k.size() + storage.items[k].size() : 0;
    if (storage.quota && storage.used() - old + keyLength + valueLength > *storage.quota) return 0;
    storage.items[k] = std::string(value, valueLength);
    ++storage.writes;
    return 1;
}
void host_storage_remove(const char* key, std::size_t keyLength) {
    storage.items.erase(std::string(key, keyLength));
}
// A fixed clock, year first and seconds last, makes the name of a text set aside predictable.
void host_local_time(int* parts) {
    const int t[6] = {2026, 12, 24, 9, 5, 7};
    std::memcpy(parts, t, sizeof t);
}
}

namespace {

using web::WebPreferenceStore;

class WebPreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override { storage = FakeStorage{}; }
    int errors() const {
        int n = 0;
        for (const auto& line : log.Lines())
            n += line.level == engine::LogLevel::Error;
        return n;
    }
    // Being a member, it captures from before the test body, so errors logged by a store's
    // constructor are counted too.
    engine::LogCapture log;
};

TEST_F(WebPreferenceStoreTest, ValuesSurviveANewPageWrittenOnceAtTheEndOfAChangedFrame) {
    {
        WebPreferenceStore store;
        store.SetInt("SD_GameLog::PLAY_COUNT", 3);
        store.SetString("name", "ユーザー");
        store.SetFloat("volume", 0.25f);
        EXPECT_EQ(storage.writes, 0) << "nothing is written before the frame ends";
        store.EndOfFrame();
        EXPECT_EQ(storage.writes, 1) << "one whole text per frame";
        store.SetInt("SD_GameLog::PLAY_COUNT", 3);
        store.EndOfFrame();
        EXPECT_EQ(storage.writes, 1) << "setting the same value again changes nothing";
    }
    WebPreferenceStore reloaded;
    EXPECT_EQ(reloaded.GetInt("SD_GameLog::PLAY_COUNT"), 3);
    EXPECT_EQ(reloaded.GetString("name"), "ユーザー");
    EXPECT_EQ(reloaded.GetFloat("volume"), 0.25f);
    EXPECT_EQ(errors(), 0);
}

TEST_F(WebPreferenceStoreTest, HidingThePageWritesTheTextEvenWhenNothingChanged) {
    WebPreferenceStore store;
    store.SetInt("a", 1);
    store.EndOfFrame();
    // Taken away behind the store's back, so it has no change of its own to write when Save is
    // called.
    storage.items.erase("prefs.json");  // lost meanwhile
    store.Save();
    ASSERT_TRUE(storage.items.count("prefs.json"));
    EXPECT_NE(storage.items["prefs.json"].find("\"a\""), std::string::npos);
    const int before = storage.writes;
    store.SetInt("b", 2);
    store.Save();
    EXPECT_EQ(storage.writes, before + 1) << "a changed store is written once, not twice";
}

TEST_F(WebPreferenceStoreTest, ADamagedTextIsKeptAsideAndTheReadableValuesWrittenBack) {
    // Damaged twice: the outermost closing brace is missing, and "bad" holds a text where an int
    // belongs. "kept" can still be read.
    const std::string damaged = R"({"format": 1, "values": {"kept": {"int": 7}, "bad": {"int": "x"}})";
    storage.items["prefs.json"] = damaged;
    WebPreferenceStore store;
    EXPECT_EQ(store.GetInt("kept"), 7);
    EXPECT_FALSE(store.HasKey("bad"));
    EXPECT_EQ(storage.items["prefs.json.bad-20261224-090507"], damaged);
    EXPECT_EQ(errors(), 1);
    // Neither EndOfFrame nor Save has run on this store, so the cleaned text does not wait for the
    // end of a frame.
    EXPECT_EQ(storage.items["prefs.json"].find("\"bad\""), std::string::npos) << storage.items["prefs.json"];
    // A second damaged load in the same second takes the next free name.
    storage.items["prefs.json"] = "not json";
    WebPreferenceStore again;
    EXPECT_TRUE(storage.items.count("prefs.json.bad-20261224-090507-2"));
}

TEST_F(WebPreferenceStoreTest, AFullStorageKeepsTheOldTextAndSaysSoOnce) {
    {
        WebPreferenceStore store;
        store.SetString("s", "short");
        store.EndOfFrame();
    }
    const std::string old = storage.items["prefs.json"];
    // Ten spare bytes cannot take the texts of 200 and more characters that follow.
    storage.quota = storage.used() + 10;
    WebPreferenceStore store;
    for (int i = 0; i < 3; ++i) {
        // The length differs each round, so every frame has a real change to write; three refused
        // writes must still log a single error.
        store.SetString("s", std::string(200 + i, 'x'));
        store.EndOfFrame();
    }
    EXPECT_EQ(storage.items["prefs.json"], old);
    EXPECT_EQ(errors(), 1);
    EXPECT_TRUE(store.unsaved());
    storage.quota.reset();
    // Once there is room, the next changed frame writes the whole text and clears the unsaved
    // mark.
    store.SetString("s", "fits again");
    store.EndOfFrame();
    EXPECT_FALSE(store.unsaved());
    EXPECT_NE(storage.items["prefs.json"].find("fits again"), std::string::npos);
}

TEST_F(WebPreferenceStoreTest, WithoutStorageTheGameRunsInMemoryWithOneLine) {
    storage.available = false;
    WebPreferenceStore store;
    store.SetInt("a", 1);
    store.EndOfFrame();
    store.Save();
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_FALSE(store.persistent());
    // One line covers construction, EndOfFrame and Save together.
    EXPECT_EQ(errors(), 1);
}

}  // namespace
