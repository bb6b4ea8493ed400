// The font subsets a folder lists are read and unpacked on threads of their
// own, each handed out once; what cannot be is left to the font set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdl/FontSubsetUnpacker.h"
#include "platform/sdl/Woff2File.h"

namespace {

namespace fs = std::filesystem;

const fs::path SUBSETS = fs::path(SPEED_ASSET_DIR) / "fonts" / "desktop";

// Binary mode and stream-buffer iterators keep each byte as it is, whitespace included. A file
// that cannot be opened gives an empty vector, not an error.
std::vector<unsigned char> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test gets a folder named after the process id, so test processes running side by side do
// not write into each other's, and it is removed with all its files afterwards.
class FontSetSubsetUnpackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("speed-subset-unpacker-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    // Replaces the manifest with one entry per name, in the order given; only the file name
    // differs between entries. The temporary stream closes at the end of its statement, so the
    // list is on disk before an unpacker is made.
    void List(const std::vector<std::string>& files) {
        nlohmann::json faces = nlohmann::json::array();
        for (const std::string& file : files)
            faces.push_back({{"source", "/a/face.ttc"}, {"index", 0}, {"size", 1}, {"file", file}});
        std::ofstream(folder / "subsets.json") << nlohmann::json{{"faces", faces}}.dump();
    }
    fs::path folder;
};

TEST_F(FontSetSubsetUnpackerTest, EachListedFaceIsHandedOutOnceUnpackedOrAsItIs) {
    const std::vector<unsigned char> packed = Bytes(SUBSETS / "regular.woff2");
    // Without this the comparison with UnpackWoff2 below could pass on a file that was never
    // packed.
    ASSERT_TRUE(sdl::IsWoff2(packed));
    fs::copy_file(SUBSETS / "regular.woff2", folder / "regular.woff2");
    std::ofstream(folder / "plain.otf", std::ios::binary) << "OTTO and the rest of a face";
    // A WOFF2 file cut short: its header promises tables that are not there.
    std::ofstream(folder / "broken.woff2", std::ios::binary)
        .write(reinterpret_cast<const char*>(packed.data()), 200);
    // This file lies inside the folder, while the list names one of the same name above it, so
    // neither path may be handed out.
    std::ofstream(folder / "outside.otf") << "not listed";
    List({"regular.woff2", "plain.otf", "broken.woff2", "missing.woff2", "../outside.otf"});

    sdl::FontSubsetUnpacker unpacker(folder);
    EXPECT_EQ(unpacker.Take(folder / "regular.woff2"), sdl::UnpackWoff2(packed));
    EXPECT_FALSE(unpacker.Take(folder / "regular.woff2")) << "handed out once";
    EXPECT_EQ(unpacker.Take(folder / "plain.otf"), Bytes(folder / "plain.otf"));
    EXPECT_FALSE(unpacker.Take(folder / "broken.woff2"));
    EXPECT_FALSE(unpacker.Take(folder / "missing.woff2"));
    EXPECT_FALSE(unpacker.Take(folder / ".." / "outside.otf"));
    EXPECT_FALSE(unpacker.Take(folder / "outside.otf"));
}

TEST_F(FontSetSubsetUnpackerTest, AFewFilesAreStartedAndNothingWithoutAList) {
    std::vector<std::string> files;
    // Two files more than the bound, all present and all listed, so the count falls short of the
    // list only through the bound.
    for (std::size_t i = 0; i < sdl::FontSubsetUnpacker::kMaxFiles + 2; ++i) {
        files.push_back("face" + std::to_string(i) + ".otf");
        std::ofstream(folder / files.back()) << "face " << i;
    }
    {
        sdl::FontSubsetUnpacker none(folder);
        EXPECT_FALSE(none.Take(folder / files[0])) << "no subsets.json";
    }
    List(files);
    sdl::FontSubsetUnpacker unpacker(folder);
    std::size_t handed = 0;
    // Each Take adds 0 or 1, so the check holds whichever of the files are left out.
    for (const std::string& file : files)
        handed += unpacker.Take(folder / file).has_value();
    EXPECT_EQ(handed, sdl::FontSubsetUnpacker::kMaxFiles);
    // In turn: JSON cut off, an array at the top, an object in place of the list, and a number as
    // file name. Each must leave nothing to take, and an exception from the constructor would fail
    // the test too.
    for (const char* manifest : {"{\"faces\": [", "[]", "{\"faces\": {}}", "{\"faces\": [{\"file\": 3}]}"}) {
        std::ofstream(folder / "subsets.json") << manifest;
        sdl::FontSubsetUnpacker unreadable(folder);
        EXPECT_FALSE(unreadable.Take(folder / files[0])) << manifest;
    }
    // Nothing taken: it waits for its threads as it goes.
    List(files);
    { sdl::FontSubsetUnpacker untaken(folder); }
}

}  // namespace
