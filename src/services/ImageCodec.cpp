/*
 * Turns RGBA pictures into PNG bytes and JPEG bytes into RGBA pictures, and picks a decoder by the
 * leading bytes. Decode compares signatures and passes the input to DecodePng or DecodeJpeg; the
 * latter works through DecodeJpegInto, kept apart because libjpeg errors leave it by a long jump.
 * A failure comes back as an empty optional with the reason in `error`, which a success leaves
 * untouched.
 */
#include "services/ImageCodec.h"

#include <png.h>
// jpeglib.h needs the standard types declared first.
#include <jpeglib.h>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace {

// The length test comes first, so input shorter than the signature is simply no match and
// std::equal stays within it.
bool StartsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> signature) {
    if (bytes.size() < signature.size()) return false;
    return std::equal(signature.begin(), signature.end(), bytes.begin());
}

// libjpeg reports fatal errors through error_exit, which must not return:
// jump back to the decoding call with the message.
struct JpegErrorManager {
    // Must stay the first member: libjpeg only knows this part, and JpegErrorExit casts its
    // address back to the whole manager.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr info) {
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    // Makes the setjmp in DecodeJpegInto return a second time, now with 1.
    std::longjmp(manager->jump, 1);
}

// Replaces the default, which prints to stderr; fatal errors still arrive through error_exit.
void JpegSilentOutput(j_common_ptr) {}

// Kept free of objects with destructors: a longjmp out of libjpeg must not
// skip any. The caller owns `pixels`.
bool DecodeJpegInto(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& pixels, int& width,
                    int& height, char* message) {
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    // Fills the whole table with defaults, so the two replacements have to come after it.
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JpegErrorExit;
    errors.base.output_message = JpegSilentOutput;
    errors.message[0] = '\0';
    // Zero on the direct pass, nonzero after a jump. The text is copied out because `errors` ends
    // with this function.
    if (setjmp(errors.jump)) {
        std::strncpy(message, errors.message, JMSG_LENGTH_MAX - 1);
        message[JMSG_LENGTH_MAX - 1] = '\0';
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // Checked before the buffer is sized: at the limit it takes 16384 * 16384 * 4 bytes, which is
    // 1 GiB.
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > ImageCodec::MAX_SIDE ||
        info.image_height > ImageCodec::MAX_SIDE) {
        std::strcpy(message, "picture size out of range");
        jpeg_destroy_decompress(&info);
        return false;
    }
    // A libjpeg-turbo extension that writes four bytes per pixel with opaque alpha. It has to be
    // set after the header is read and before decompression starts.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    // jpeg_read_scanlines advances output_scanline itself. With a width of 100, row 2 is written
    // from byte 2 * 100 * 4 = 800.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + static_cast<std::size_t>(info.output_scanline) * width * 4u;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ImageCodec::EncodePng(const engine::PixelImage& image, bool alpha,
                                                               std::string& error) {
    // Guarantees width * height * 4 bytes, which the copies and row pointers below rely on.
    if (!CheckPicture(image, error)) return std::nullopt;
    const std::size_t pixels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    std::vector<std::uint8_t> rgb;
    const std::uint8_t* source = image.rgba.data();
    if (!alpha) {
        // Packs the colours without alpha: pixel 2 moves from bytes 8 to 10 of the picture to
        // bytes 6 to 8 here.
        rgb.resize(pixels * 3u);
        for (std::size_t i = 0; i < pixels; ++i)
            std::memcpy(&rgb[i * 3u], &image.rgba[i * 4u], 3);
        source = rgb.data();
    }

    // One pass straight into the byte vector.
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = writer ? png_create_info_struct(writer) : nullptr;
    // Also true when the writer itself could not be created, since `info` is then null too.
    if (!info) {
        png_destroy_write_struct(&writer, nullptr);
        error = "out of memory";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    // Only a starting capacity of half a byte per pixel; the vector grows when the output is
    // larger.
    bytes.reserve(pixels / 2);
    // Both vectors are constructed before the setjmp, so a jump back does not bypass their
    // destructors. The pointers refer to `source`, which must stay in place until the image is
    // written.
    std::vector<png_const_bytep> rows(static_cast<std::size_t>(image.height));
    const std::size_t stride = static_cast<std::size_t>(image.width) * (alpha ? 4u : 3u);
    for (std::size_t y = 0; y < rows.size(); ++y)
        rows[y] = source + y * stride;
    // libpng reports errors by a long jump back here.
    if (setjmp(png_jmpbuf(writer))) {
        png_destroy_write_struct(&writer, &info);
        error = "the PNG encoder failed";
        return std::nullopt;
    }
    png_set_write_fn(
        writer, &bytes,
        [](png_structp p, png_bytep data, png_size_t length) {
            // The `&bytes` registered with the writer comes back here, and each piece of output is
            // appended in order.
            auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
            out->insert(out->end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(writer, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
                 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer, info);
    png_write_image(writer, const_cast<png_bytepp>(rows.data()));
    png_write_end(writer, nullptr);
    png_destroy_write_struct(&writer, &info);
    return bytes;
}

std::optional<engine::PixelImage> ImageCodec::DecodeJpeg(std::span<const std::uint8_t> bytes,
                                                         std::string& error) {
    if (bytes.empty()) {
        error = "no bytes";
        return std::nullopt;
    }
    engine::PixelImage image;
    char message[JMSG_LENGTH_MAX] = {};
    if (!DecodeJpegInto(bytes.data(), bytes.size(), image.rgba, image.width, image.height, message)) {
        error = message;
        return std::nullopt;
    }
    return image;
}

std::optional<engine::PixelImage> ImageCodec::Decode(std::span<const std::uint8_t> bytes,
                                                     std::string& error) {
    if (StartsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'})) return DecodePng(bytes, error);
    // The start-of-image marker and the 0xff that opens the next marker; the byte after that
    // varies between JPEG files.
    if (StartsWith(bytes, {0xff, 0xd8, 0xff})) return DecodeJpeg(bytes, error);
    error = "neither PNG nor JPEG";
    return std::nullopt;
}
