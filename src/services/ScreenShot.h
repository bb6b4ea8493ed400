#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Renderer.h"
#include "engine/Routine.h"

// Capture of the screen into a PNG file, and the files around it. The
// temporary cache folder is "cache" inside the data folder.
class ScreenShot {
public:
    static constexpr const char* CACHE_FOLDER = "cache";

    // The cache folder + "/" + `filename`. Empty when there is no data folder
    // or `filename` is not a plain file name (no folders, not "." or "..").
    static std::string GetTemporaryFilePath(std::string_view filename);
    // The cache folder, empty when there is no data folder.
    static std::string TemporaryCacheFolder();
    static bool IsExistFile(std::string_view path);
    // Deletes the file if it exists, read-only or not.
    static void DeleteFile(std::string_view path);

    // Waits for the end of the frame, reads the screen, then writes it as PNG
    // to `path`, replacing any file there: with an alpha channel when `alpha`,
    // else RGB; with `dePremulpliedAlpha` the colours are divided by alpha
    // first. The encoding runs off the frame thread; the routine ends when the
    // file is written. Ends without a file when storage may not be written.
    static engine::Routine TakeAndSave(std::string path, bool alpha, bool dePremulpliedAlpha);
    // Whether a picture is still being encoded or written.
    static bool IsSaving();
    // Ends once no picture is being saved (at once when none is).
    static engine::Routine WaitUntilSaved();

    // The picture in the file (PNG or JPEG); nothing when it cannot be read.
    static std::optional<engine::PixelImage> LoadTexture(std::string_view path);

    // The screen's pixels as the renderer drew them, cut or padded to the
    // screen's size; opaque black without a renderer.
    static engine::PixelImage CaptureScreen();
    // A drawing cut or padded with opaque black to width x height (all black
    // for an empty one).
    static engine::PixelImage Fitted(engine::PixelImage drawn, int width, int height);
    // Divides red, green and blue by alpha (pixels of alpha 0 stay as they are).
    static void DePremultiply(engine::PixelImage& image);
    // Encodes and writes the picture; false (with an error line) on failure.
    static bool SavePng(const engine::PixelImage& image, bool alpha, const std::string& path);
};
