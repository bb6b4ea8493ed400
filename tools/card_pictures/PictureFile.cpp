/*
 * Runs the caller's paint function on an in-memory image of card size, then saves it in two steps:
 * a PNG under a temporary name, then a rename to the real path. A step that fails returns early,
 * with ok still false and a message in error.
 */
#include "PictureFile.h"

#include <memory>
#include <system_error>

#include "CardBlank.h"

namespace card_pictures {

namespace {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

}  // namespace

PictureFile::Result PictureFile::write(const std::filesystem::path& path,
                                       const std::function<void(cairo_t*)>& paint) {
    Result result;
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, CardBlank::kWidth, CardBlank::kHeight));
    {
        // The enclosing block ends the context's life before the surface is flushed and written.
        std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
        paint(cr.get());
        // cairo keeps an error in the context and ignores later drawing, so this one check also
        // covers a failed surface creation.
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
            result.error = std::string("drawing failed: ") + cairo_status_to_string(cairo_status(cr.get()));
            return result;
        }
    }
    cairo_surface_flush(surface.get());

    std::filesystem::path temporary = path;
    // "a.png" becomes "a.png.tmp" in the same folder, so the rename stays within one directory.
    temporary += ".tmp";
    const cairo_status_t status = cairo_surface_write_to_png(surface.get(), temporary.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        result.error =
            std::string("cannot write ") + temporary.string() + ": " + cairo_status_to_string(status);
        return result;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        result.error = "cannot rename " + temporary.string() + " to " + path.string() + ": " + ec.message();
        return result;
    }
    result.bytes = std::filesystem::file_size(path, ec);
    // The picture is already in place by now; a failure here is reported but leaves the file
    // there.
    if (ec) {
        result.error = "cannot read the size of " + path.string() + ": " + ec.message();
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace card_pictures
