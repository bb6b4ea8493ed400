#include <gtest/gtest.h>
#include <jpeglib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "ServiceTestWorld.h"
#include "services/ImageCodec.h"
#include "services/ScreenShot.h"

namespace {

namespace fs = std::filesystem;

// Draws a fixed pattern: each pixel's red is its column, green its row.
class PatternRenderer : public engine::Renderer {
public:
    PatternRenderer(int w, int h, std::uint8_t alpha) : width(w), height(h), alpha(alpha) {}
    // Drawing only counts; the pattern is made when the pixels are read.
    void Render(const engine::World&) override { ++frames; }
    engine::PixelImage ReadPixels() const override {
        engine::PixelImage image{width, height, {}};
        image.rgba.resize(static_cast<std::size_t>(width) * height * 4u);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * width + x) * 4u];
                // The casts wrap at 256, so column 300 gives red 300 - 256 = 44. Tests that
                // compare exact values should sample rows and columns below 256.
                p[0] = static_cast<std::uint8_t>(x);
                p[1] = static_cast<std::uint8_t>(y);
                p[2] = 64;
                p[3] = alpha;
            }
        return image;
    }
    int width, height;
    std::uint8_t alpha;
    int frames = 0;
};

// Runs TakeAndSave on a behaviour, as the match end does.
class Capturer : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(Capturer)
};

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The defaults double as the answer for bytes that are no PNG: size 0 x 0 and colour type -1,
// which no real header has.
struct PngHeader {
    std::uint32_t width = 0, height = 0;
    int colorType = -1;
};

// Width, height and colour type from the IHDR chunk, which a PNG starts with.
PngHeader ReadPngHeader(const std::vector<std::uint8_t>& bytes) {
    PngHeader h;
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes are the 8 of the signature plus the whole IHDR chunk: 4 length, 4 type, 13 data and
    // 4 checksum. The type name stands at 12 to 15, after signature and length. The size test
    // comes first, so the fixed offsets below stay inside the vector.
    if (bytes.size() < 33 || !std::equal(std::begin(signature), std::end(signature), bytes.begin()) ||
        std::string(bytes.begin() + 12, bytes.begin() + 16) != "IHDR")
        return h;
    // PNG numbers are big-endian: the bytes 0, 0, 1, 104 give 256 + 104 = 360. Width is at 16,
    // height at 20, the bit depth at 24 and the colour type at 25.
    auto u32 = [&](std::size_t at) {
        return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
               std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
    };
    h.width = u32(16);
    h.height = u32(20);
    h.colorType = bytes[25];
    return h;
}

class ScreenShotTest : public ::testing::Test {
protected:
    // The sizes expected below, and the fixed size of FrameCountRenderer, depend on this screen.
    void SetUp() override { t.world.SetScreen(360, 640); }

    // Frames go on while the picture is encoded; a capture ends within a few
    // seconds of wall time whatever the machine's load.
    void RunUntilSaved(engine::Behaviour& holder, engine::RoutineHandle handle) {
        // The limit of 20 seconds turns a capture that never ends into a failed check instead of a
        // hanging test. The function returns normally in both cases, so a caller that cares must
        // ask IsRoutineRunning afterwards.
        const auto start = std::chrono::steady_clock::now();
        while (holder.IsRoutineRunning(handle) &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
            t.world.Step();
    }

    // Starts the capture and runs frames until it has ended.
    void Capture(const std::string& path, bool alpha, bool dePremultiplied) {
        // Each call makes its own holder, so one test can capture several times in a row.
        auto& holder = engine::GameObject::Create("Capture").AddComponent<Capturer>();
        auto handle = holder.StartRoutine(ScreenShot::TakeAndSave(path, alpha, dePremultiplied));
        RunUntilSaved(holder, handle);
    }

    ServiceTestWorld t;
};

TEST_F(ScreenShotTest, TheTemporaryFileIsInTheCacheFolderOfTheDataFolder) {
    EXPECT_EQ(ScreenShot::GetTemporaryFilePath("game_end.png"),
              (t.folder.path / "cache").string() + "/game_end.png");
    engine::LogCapture log;
    // Names that are empty, mean a folder or contain either kind of slash could lead out of the
    // cache folder or below it. Each of the six is answered with an empty path and one log line.
    for (const char* bad : {"", ".", "..", "../game_end.png", "sub/game_end.png", "a\\b"})
        EXPECT_EQ(ScreenShot::GetTemporaryFilePath(bad), "") << bad;
    EXPECT_EQ(log.Lines().size(), 6u);
}

TEST(ScreenShotWithoutDataFolder, HasNoTemporaryFileAndWritesNothing) {
    // The false argument gives a world without a data folder, so there is no cache folder to build
    // a path from.
    ServiceTestWorld t(false);
    EXPECT_EQ(ScreenShot::GetTemporaryFilePath("game_end.png"), "");
    EXPECT_FALSE(ScreenShot::IsExistFile(""));
}

TEST_F(ScreenShotTest, DeletesReadOnlyFilesAndIgnoresMissingOnes) {
    const fs::path file = t.folder.path / "old.png";
    std::ofstream(file) << "x";
    // Takes away the write permission, so the deletion has to cope with a file its owner may only
    // read.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
    ASSERT_TRUE(ScreenShot::IsExistFile(file.string()));
    ScreenShot::DeleteFile(file.string());
    EXPECT_FALSE(fs::exists(file));

    engine::LogCapture log;
    // The file is already gone and the second path is empty; neither is worth a log line.
    ScreenShot::DeleteFile(file.string());
    ScreenShot::DeleteFile("");
    EXPECT_TRUE(log.Lines().empty());
    // A folder with a picture's name: it must neither count as an existing file nor be deleted.
    fs::create_directory(t.folder.path / "folder.png");
    EXPECT_FALSE(ScreenShot::IsExistFile((t.folder.path / "folder.png").string()));
    ScreenShot::DeleteFile((t.folder.path / "folder.png").string());
    EXPECT_TRUE(fs::exists(t.folder.path / "folder.png")) << "only files are deleted";
}

TEST_F(ScreenShotTest, WithoutARendererTheFileIsABlankPngOfTheScreensSize) {
    const std::string path = ScreenShot::GetTemporaryFilePath("game_end.png");
    auto& holder = engine::GameObject::Create("Capture").AddComponent<Capturer>();
    auto handle = holder.StartRoutine(ScreenShot::TakeAndSave(path, false, false));
    // Checked before the world has taken a step: starting the routine alone must not write
    // anything.
    EXPECT_FALSE(fs::exists(path)) << "nothing before the end of the frame";
    RunUntilSaved(holder, handle);
    EXPECT_FALSE(holder.IsRoutineRunning(handle));
    EXPECT_FALSE(ScreenShot::IsSaving());

    const auto bytes = ReadBytes(path);
    const PngHeader header = ReadPngHeader(bytes);
    EXPECT_EQ(header.width, 360u);
    EXPECT_EQ(header.height, 640u);
    EXPECT_EQ(header.colorType, 2) << "RGB";
    std::string error;
    const auto decoded = ImageCodec::DecodePng(bytes, error);
    ASSERT_TRUE(decoded) << error;
    // Blank means black. The file is RGB and stores no alpha, so the 255 is filled in by the
    // decoder.
    EXPECT_EQ(decoded->rgba[0], 0);
    EXPECT_EQ(decoded->rgba[3], 255);
}

TEST_F(ScreenShotTest, TheRenderersPixelsAreSavedWithOrWithoutAlpha) {
    // Half-transparent pixels make the three captures differ: alpha kept, alpha kept with the
    // colours divided by it, and alpha dropped.
    PatternRenderer renderer(360, 640, 128);
    t.world.SetRenderer(&renderer);
    const std::string path = (t.folder.path / "shot.png").string();

    Capture(path, true, false);
    auto image = ScreenShot::LoadTexture(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(ReadPngHeader(ReadBytes(path)).colorType, 6) << "RGBA";
    ASSERT_EQ(image->width, 360);
    ASSERT_EQ(image->height, 640);
    // The index is (10 x 360 + 20) x 4 = 14480. Row and column differ, so swapped axes would show
    // up.
    const std::uint8_t* p = &image->rgba[(10u * 360u + 20u) * 4u];  // row 10, column 20
    EXPECT_EQ(p[0], 20);
    EXPECT_EQ(p[1], 10);
    EXPECT_EQ(p[2], 64);
    EXPECT_EQ(p[3], 128);

    Capture(path, true, true);
    image = ScreenShot::LoadTexture(path);
    ASSERT_TRUE(image);
    // The assignment above replaced the image, so the old pointer must not be used and is taken
    // anew.
    p = &image->rgba[(10u * 360u + 20u) * 4u];
    // The exact values are 39.84 and 127.5, so cutting off the fraction instead of rounding would
    // give 39 and 127 and fail.
    EXPECT_EQ(p[0], 40);   // 20 / (128 / 255), rounded
    EXPECT_EQ(p[2], 128);  // 64 / (128 / 255)
    EXPECT_EQ(p[3], 128);

    Capture(path, false, true);
    image = ScreenShot::LoadTexture(path);
    ASSERT_TRUE(image);
    p = &image->rgba[(10u * 360u + 20u) * 4u];
    EXPECT_EQ(p[0], 20) << "without alpha there is nothing to divide by";
    EXPECT_EQ(p[3], 255);
}

TEST_F(ScreenShotTest, ADrawingOfAnotherSizeIsCutOrPaddedToTheScreen) {
    // Narrower and taller than the 360 x 640 screen, so one capture has to pad the width and cut
    // the height.
    PatternRenderer renderer(100, 1000, 255);
    t.world.SetRenderer(&renderer);
    const std::string path = (t.folder.path / "shot.png").string();
    Capture(path, false, false);
    const auto image = ScreenShot::LoadTexture(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 360);
    EXPECT_EQ(image->height, 640);
    // Column 99 is the last one drawn and keeps its red of 99; column 100 is the first of the
    // padding and is 0.
    EXPECT_EQ(image->rgba[(5u * 360u + 99u) * 4u], 99);
    EXPECT_EQ(image->rgba[(5u * 360u + 100u) * 4u], 0);
}

// Draws every pixel in the grey of the number of frames drawn so far.
class FrameCountRenderer : public engine::Renderer {
public:
    void Render(const engine::World&) override { ++frames; }
    engine::PixelImage ReadPixels() const override {
        engine::PixelImage image{360, 640, {}};
        // The grey value is the frame count at the moment of reading, so a capture that reads late
        // shows a number above 1. It wraps after 255 frames, which is harmless for a check of the
        // first.
        image.rgba.assign(360u * 640u * 4u, static_cast<std::uint8_t>(frames));
        return image;
    }
    int frames = 0;
};

// Records whether the picture was there when the wait for saving ended, as
// the share does.
class Sharer : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(Sharer)
    engine::Routine ShareWhenSaved(std::string path) {
        // Lets a frame pass first, so that the capture has begun before the wait asks about it.
        // The path is taken by value because a coroutine keeps its own copy of such a parameter; a
        // reference could dangle once the routine is suspended.
        co_await engine::NextFrame();
        co_await ScreenShot::WaitUntilSaved();
        // Looked up directly after the wait ends, so a file that turns up later does not count.
        sawFile = fs::exists(path);
        ended = true;
    }
    bool sawFile = false;
    bool ended = false;
};

TEST_F(ScreenShotTest, ThePictureIsTheFrameItWasTakenInAndTheShareWaitsForTheFile) {
    FrameCountRenderer renderer;
    t.world.SetRenderer(&renderer);
    const std::string path = (t.folder.path / "shot.png").string();
    auto& holder = engine::GameObject::Create("Capture").AddComponent<Capturer>();
    auto& sharer = holder.gameObject().AddComponent<Sharer>();
    auto handle = holder.StartRoutine(ScreenShot::TakeAndSave(path, false, false));
    (void)sharer.StartRoutine(sharer.ShareWhenSaved(path));
    RunUntilSaved(holder, handle);
    // The sharer may have had its turn before the capture finished in the last frame; one more
    // step lets it go on.
    t.world.Step();
    EXPECT_TRUE(sharer.ended);
    EXPECT_TRUE(sharer.sawFile) << "the share went on before the picture was written";
    // With a single frame drawn, the pixel check below could not tell the first frame from a later
    // one.
    ASSERT_GT(renderer.frames, 1);
    const auto image = ScreenShot::LoadTexture(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->rgba[0], 1) << "the first frame's pixels, not a later one's";
}

// A renderer that encodes its frames itself, as the browser's does: the test
// says when the picture is done and what the encoder made of it.
class SelfEncodingRenderer : public engine::Renderer {
public:
    // State shared between the test and the Picture. The test fills in png and done to play the
    // encoder, and can still read abandoned after the Picture has been destroyed, because both
    // hold the job through a shared_ptr.
    struct Job {
        int frame = 0;  // the frame it was asked in
        int width = 0, height = 0;
        bool done = false;
        std::optional<std::vector<std::uint8_t>> png;
        bool abandoned = false;
    };
    class Picture : public engine::FramePicture {
    public:
        explicit Picture(std::shared_ptr<Job> job) : m_job(std::move(job)) {}
        // A picture destroyed before anyone took its PNG counts as abandoned.
        ~Picture() override { m_job->abandoned = !m_taken; }
        bool Done() const override { return m_job->done; }
        std::optional<std::vector<std::uint8_t>> TakePng(std::string& error) override {
            // Set even when there is no PNG: asking for the result ends the job, and a failed
            // encoding is not an abandoned one.
            m_taken = true;
            if (!m_job->png) error = "the encoder gave up";
            return m_job->png;
        }

    private:
        std::shared_ptr<Job> m_job;
        bool m_taken = false;
    };

    void Render(const engine::World&) override { ++frames; }
    engine::PixelImage ReadPixels() const override {
        // Counts how often the pixel path is used; mutable because reading is const. The returned
        // image is empty.
        ++reads;
        return {};
    }
    std::unique_ptr<engine::FramePicture> EncodeFrame(int width, int height) override {
        // Each request gets a new job, and the renderer remembers only the latest.
        job = std::make_shared<Job>();
        job->frame = frames;
        job->width = width;
        job->height = height;
        return std::make_unique<Picture>(job);
    }
    int frames = 0;
    mutable int reads = 0;
    std::shared_ptr<Job> job;
};

TEST_F(ScreenShotTest, ARendererThatEncodesItsFrameHandsOverThePngAndTheShareWaitsForIt) {
    SelfEncodingRenderer renderer;
    t.world.SetRenderer(&renderer);
    const std::string path = (t.folder.path / "cache" / "shot.png").string();
    auto& holder = engine::GameObject::Create("Capture").AddComponent<Capturer>();
    auto& sharer = holder.gameObject().AddComponent<Sharer>();
    auto handle = holder.StartRoutine(ScreenShot::TakeAndSave(path, false, false));
    (void)sharer.StartRoutine(sharer.ShareWhenSaved(path));
    // One step is enough for the frame to be drawn and then requested; a request before drawing
    // would record frame 0.
    t.world.Step();
    ASSERT_TRUE(renderer.job) << "the renderer was asked for the frame";
    EXPECT_EQ(renderer.job->frame, 1) << "the frame the capture was asked in, once drawn";
    EXPECT_EQ(renderer.job->width, 360);
    EXPECT_EQ(renderer.job->height, 640);
    // The job is not done, so the capture has to stay open over these frames without writing a
    // file or releasing the sharer.
    for (int i = 0; i < 5; ++i)
        t.world.Step();
    EXPECT_TRUE(ScreenShot::IsSaving());
    EXPECT_FALSE(sharer.ended) << "the share waits for the picture";
    EXPECT_FALSE(fs::exists(path));

    // These seven bytes are no decodable picture, so finding them unchanged in the file shows that
    // they were neither decoded nor encoded again.
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 1, 2, 3};
    renderer.job->png = png;
    renderer.job->done = true;
    RunUntilSaved(holder, handle);
    t.world.Step();
    EXPECT_FALSE(ScreenShot::IsSaving());
    EXPECT_TRUE(sharer.sawFile);
    EXPECT_EQ(ReadBytes(path), png) << "the encoder's bytes, as they came";
    EXPECT_EQ(renderer.reads, 0) << "no pixels read in the frame";
}

TEST_F(ScreenShotTest, ARendererThatCannotEncodeLeavesNoFileAndOneErrorLine) {
    SelfEncodingRenderer renderer;
    t.world.SetRenderer(&renderer);
    const std::string path = (t.folder.path / "shot.png").string();
    auto& holder = engine::GameObject::Create("Capture").AddComponent<Capturer>();
    auto handle = holder.StartRoutine(ScreenShot::TakeAndSave(path, false, false));
    t.world.Step();
    ASSERT_TRUE(renderer.job);
    engine::LogCapture log;
    // Done without a PNG is how the encoder reports failure. The log capture starts after the
    // request, so the single line belongs to the failure.
    renderer.job->done = true;
    RunUntilSaved(holder, handle);
    EXPECT_FALSE(ScreenShot::IsSaving());
    EXPECT_FALSE(fs::exists(path));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("the encoder gave up"), std::string::npos) << log.Lines()[0].text;
}

TEST_F(ScreenShotTest, AStoppedCaptureAbandonsThePictureAndAPictureWithAlphaIsEncodedHere) {
    SelfEncodingRenderer renderer;
    t.world.SetRenderer(&renderer);
    auto& holder = engine::GameObject::Create("Capture").AddComponent<Capturer>();
    auto handle =
        holder.StartRoutine(ScreenShot::TakeAndSave((t.folder.path / "a.png").string(), false, false));
    t.world.Step();
    ASSERT_TRUE(renderer.job);
    // Stopping the routine destroys what it holds, including the Picture, whose destructor marks
    // the job. The saving state must end as well, or someone waiting for it could wait for good.
    holder.StopRoutine(handle);
    EXPECT_TRUE(renderer.job->abandoned);
    EXPECT_FALSE(ScreenShot::IsSaving());

    // The renderer's encoder makes opaque pictures only.
    renderer.job.reset();
    const std::string path = (t.folder.path / "b.png").string();
    Capture(path, true, false);
    // The job was reset above, so it stays null unless EncodeFrame is called again.
    EXPECT_FALSE(renderer.job);
    // The one read returned an empty image; the file still has a valid RGBA header.
    EXPECT_EQ(renderer.reads, 1);
    EXPECT_EQ(ReadPngHeader(ReadBytes(path)).colorType, 6) << "RGBA";
}

TEST_F(ScreenShotTest, AnExistingFileIsReplacedAndNoTemporaryFileIsLeft) {
    const std::string path = ScreenShot::GetTemporaryFilePath("game_end.png");
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << "an old picture";
    Capture(path, false, false);
    // The old text has no PNG header and would read as width 0, so 360 proves the replacement.
    EXPECT_EQ(ReadPngHeader(ReadBytes(path)).width, 360u);
    // One entry in the folder means that nothing used while writing was left beside the picture.
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path).parent_path()), fs::directory_iterator()),
              1);
}

// Differs from the desktop platform only in refusing the write permission.
class NoStoragePlatform : public DesktopPlatform {
public:
    using DesktopPlatform::DesktopPlatform;
    bool HasExternalStorageWritePermission() const override { return false; }
};

TEST_F(ScreenShotTest, WithoutStoragePermissionNoPictureIsTaken) {
    NoStoragePlatform platform(t.folder.path);
    t.world.SetPlatform(&platform);
    const std::string path = ScreenShot::GetTemporaryFilePath("game_end.png");
    Capture(path, false, false);
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(ScreenShotTest, AFailedWriteIsAnErrorLineNotACrash) {
    engine::LogCapture log;
    // A regular file in the place of the parent folder makes the write fail for any user, which
    // removed permissions would not do for root.
    const fs::path blocker = t.folder.path / "file";
    std::ofstream(blocker) << "x";
    Capture((blocker / "shot.png").string(), false, false);  // a file where a folder should be
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
}

// A small JPEG: left half red, right half blue.
std::vector<std::uint8_t> MakeJpeg(int width, int height) {
    // The vector starts zeroed, so green is never written and only red and blue are set below.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3u);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3u];
            p[0] = x < width / 2 ? 255 : 0;
            p[2] = x < width / 2 ? 0 : 255;
        }
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler has to be in place before jpeg_create_compress, which can already report
    // errors through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // A null pointer and size 0 make libjpeg allocate and grow the output buffer itself. Pointer
    // and size are final only after jpeg_finish_compress, so the copy is made after it, and the
    // buffer is then released with free.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set before; the quality comes
    // after, since the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    // libjpeg advances next_scanline with each row written, which is what ends the loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = &pixels[static_cast<std::size_t>(info.next_scanline) * width * 3u];
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<std::uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

TEST_F(ScreenShotTest, LoadsJpegPicturesToo) {
    const auto bytes = MakeJpeg(32, 16);
    const fs::path path = t.folder.path / "photo.jpg";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const auto image = ScreenShot::LoadTexture(path.string());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->height, 16);
    // JPEG is lossy, so the checks use limits instead of exact values, and columns 2 and 29 keep
    // well away from the colour edge at column 16.
    const std::uint8_t* left = &image->rgba[(8u * 32u + 2u) * 4u];
    const std::uint8_t* right = &image->rgba[(8u * 32u + 29u) * 4u];
    EXPECT_GT(left[0], 200);
    EXPECT_LT(left[2], 60);
    EXPECT_GT(right[2], 200);
    // JPEG has no alpha channel; the loader supplies opaque pixels.
    EXPECT_EQ(right[3], 255);
}

TEST_F(ScreenShotTest, UnreadableBytesGiveNothing) {
    auto jpeg = MakeJpeg(16, 16);
    jpeg.resize(jpeg.size() / 3);
    std::string error;
    // In order: no bytes, plain text, a PNG that stops right after announcing 13 bytes of IHDR
    // data, and a JPEG that stops inside its first segment header.
    std::vector<std::vector<std::uint8_t>> broken = {
        {},
        {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'},
        {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'},
        {0xff, 0xd8, 0xff, 0xe0, 0, 16},
    };
    for (const auto& bytes : broken)
        EXPECT_FALSE(ImageCodec::Decode(bytes, error));
    // A truncated JPEG decodes what it has (libjpeg fills the rest) or fails
    // cleanly; either way no crash and no picture of another size.
    if (auto partial = ImageCodec::Decode(jpeg, error)) {
        EXPECT_EQ(partial->width, 16);
    }

    engine::LogCapture log;
    EXPECT_FALSE(ScreenShot::LoadTexture((t.folder.path / "missing.png").string()));
    const fs::path junk = t.folder.path / "junk.png";
    std::ofstream(junk) << "junk";
    EXPECT_FALSE(ScreenShot::LoadTexture(junk.string()));
    // The missing file and the junk file both give no picture, but only one line between them.
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
