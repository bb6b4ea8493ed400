#include "services/ScreenShot.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/BackgroundJob.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/World.h"
#include "services/ImageCodec.h"

namespace {

namespace fs = std::filesystem;

engine::FileSystem& Files() {
    return engine::World::Current().platform().files();
}

}  // namespace

std::string ScreenShot::TemporaryCacheFolder() {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return {};
    const fs::path folder = world->platform().dataFolder();
    if (folder.empty()) return {};
    return (folder / CACHE_FOLDER).string();
}

std::string ScreenShot::GetTemporaryFilePath(std::string_view filename) {
    if (filename.empty() || filename == "." || filename == ".." ||
        filename.find_first_of("/\\") != std::string_view::npos ||
        filename.find('\0') != std::string_view::npos) {
        engine::Log::Error("ScreenShot: \"" + std::string(filename) + "\" is not a plain file name");
        return {};
    }
    const std::string folder = TemporaryCacheFolder();
    if (folder.empty()) return {};
    return folder + "/" + std::string(filename);
}

bool ScreenShot::IsExistFile(std::string_view path) {
    if (path.empty() || !engine::World::CurrentOrNull()) return false;
    return Files().IsFile(fs::path(std::string(path)));
}

void ScreenShot::DeleteFile(std::string_view path) {
    if (!IsExistFile(path)) return;
    std::string error;
    if (!Files().RemoveFile(fs::path(std::string(path)), &error))
        engine::Log::Warning("ScreenShot: could not delete " + error);
}

engine::PixelImage ScreenShot::CaptureScreen() {
    engine::World& world = engine::World::Current();
    // Usually the drawing is the screen's size: taken as it is, no copy.
    if (world.renderer()) {
        engine::PixelImage drawn = world.renderer()->ReadPixels();
        if (drawn.width == world.screenWidth() && drawn.height == world.screenHeight() &&
            drawn.rgba.size() ==
                static_cast<std::size_t>(drawn.width) * static_cast<std::size_t>(drawn.height) * 4u)
            return drawn;
        return Fitted(std::move(drawn), world.screenWidth(), world.screenHeight());
    }
    return Fitted({}, world.screenWidth(), world.screenHeight());
}

engine::PixelImage ScreenShot::Fitted(engine::PixelImage drawn, int width, int height) {
    engine::PixelImage screen;
    screen.width = width;
    screen.height = height;
    screen.rgba.assign(static_cast<std::size_t>(screen.width) * static_cast<std::size_t>(screen.height) * 4u,
                       0);
    for (std::size_t i = 3; i < screen.rgba.size(); i += 4)
        screen.rgba[i] = 255;
    // Copy the rectangle (0, 0, width, height) of what was drawn; a drawing of
    // another size is cut or left black at the edges.
    if (drawn.rgba.size() !=
        static_cast<std::size_t>(drawn.width) * static_cast<std::size_t>(drawn.height) * 4u)
        return screen;
    const int rows = std::min(screen.height, drawn.height);
    const int columns = std::min(screen.width, drawn.width);
    for (int y = 0; y < rows; ++y)
        std::memcpy(&screen.rgba[static_cast<std::size_t>(y) * screen.width * 4u],
                    &drawn.rgba[static_cast<std::size_t>(y) * drawn.width * 4u],
                    static_cast<std::size_t>(columns) * 4u);
    return screen;
}

void ScreenShot::DePremultiply(engine::PixelImage& image) {
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const unsigned a = image.rgba[i + 3];
        if (a == 0 || a == 255) continue;
        for (std::size_t c = 0; c < 3; ++c)
            image.rgba[i + c] =
                static_cast<std::uint8_t>(std::min(255u, (image.rgba[i + c] * 255u + a / 2) / a));
    }
}

namespace {

int g_pendingSaves = 0;

// Counts a picture as being saved for as long as it lives.
struct PendingSave {
    PendingSave() { ++g_pendingSaves; }
    ~PendingSave() { --g_pendingSaves; }
    PendingSave(const PendingSave&) = delete;
    PendingSave& operator=(const PendingSave&) = delete;
};

// Writes an encoded picture, making its folder; what went wrong is reported
// in `error`.
bool Write(engine::FileSystem& files, const std::vector<std::uint8_t>& bytes, const std::string& path,
           std::string& error) {
    const fs::path file(path);
    if (file.has_parent_path() && !files.MakeFolder(file.parent_path(), &error)) return false;
    const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return files.WriteFileAtomically(file, content, &error);
}

// Encodes and writes a picture; what went wrong is reported in `error`. Runs
// off the frame thread: it reaches nothing but the picture and the file layer.
bool Encode(engine::FileSystem& files, const engine::PixelImage& image, bool alpha, const std::string& path,
            std::string& error) {
    const auto bytes = ImageCodec::EncodePng(image, alpha, error);
    return bytes && Write(files, *bytes, path, error);
}

// The frame's picture from a renderer that encodes it itself, screen-sized;
// null when the renderer leaves the encoding to the caller.
std::unique_ptr<engine::FramePicture> EncodedByRenderer() {
    engine::World& world = engine::World::Current();
    if (!world.renderer()) return nullptr;
    return world.renderer()->EncodeFrame(world.screenWidth(), world.screenHeight());
}

}  // namespace

bool ScreenShot::SavePng(const engine::PixelImage& image, bool alpha, const std::string& path) {
    std::string error;
    if (!Encode(Files(), image, alpha, path, error)) {
        engine::Log::Error("ScreenShot: " + path + " not saved: " + error);
        return false;
    }
    return true;
}

bool ScreenShot::IsSaving() {
    return g_pendingSaves > 0;
}

engine::Routine ScreenShot::WaitUntilSaved() {
    co_await engine::WaitUntil([] { return !IsSaving(); });
}

engine::Routine ScreenShot::TakeAndSave(std::string path, bool alpha, bool dePremulpliedAlpha) {
    if (path.empty()) {
        engine::Log::Error("ScreenShot: no file to save the screen in");
        co_return;
    }
    if (!engine::World::Current().platform().HasExternalStorageWritePermission()) {
        engine::Log::Info("ScreenShot: storage may not be written, no picture taken");
        co_return;
    }
    co_await engine::WaitForEndOfFrame();

    // A renderer that encodes its own frames (the browser's, whose module has
    // no threads for the job below) takes the picture now.
    if (std::unique_ptr<engine::FramePicture> picture = alpha ? nullptr : EncodedByRenderer()) {
        std::string error;
        bool saved = false;
        {
            const PendingSave pending;
            co_await engine::WaitUntil([&picture] { return picture->Done(); });
            const std::optional<std::vector<std::uint8_t>> png = picture->TakePng(error);
            saved = png && Write(Files(), *png, path, error);
        }
        if (!saved) engine::Log::Error("ScreenShot: " + path + " not saved: " + error);
        co_return;
    }

    // The pixels are read in the frame they show; the encoding and the write
    // run on a worker while the frames go on, and the file appears when done.
    struct Save {
        engine::PixelImage image;
        std::string error;
        bool saved = false;
    };
    auto save = std::make_shared<Save>();
    save->image = CaptureScreen();
    engine::FileSystem& files = Files();
    {
        // Stopping the routine waits for the job (the job's destructor), so
        // the count is kept either way.
        const PendingSave pending;
        engine::BackgroundJob job([save, &files, alpha, dePremulpliedAlpha, path] {
            // A picture without alpha reads alpha as 1 everywhere: nothing to divide.
            if (dePremulpliedAlpha && alpha) DePremultiply(save->image);
            save->saved = Encode(files, save->image, alpha, path, save->error);
        });
        co_await engine::WaitUntil([&job] { return job.Done(); });
    }
    if (!save->saved) engine::Log::Error("ScreenShot: " + path + " not saved: " + save->error);
}

std::optional<engine::PixelImage> ScreenShot::LoadTexture(std::string_view path) {
    if (!engine::World::CurrentOrNull()) return std::nullopt;
    const std::optional<std::string> content = Files().ReadFile(fs::path(std::string(path)));
    if (!content) return std::nullopt;
    const std::vector<std::uint8_t> bytes(content->begin(), content->end());
    std::string error;
    auto image = ImageCodec::Decode(bytes, error);
    if (!image) engine::Log::Warning("ScreenShot: cannot read " + std::string(path) + ": " + error);
    return image;
}
