// Checks the generated card pictures: every one of the 54 files is there, is a
// PNG of card size with an alpha channel, and carries a real drawing.

#include <cairo.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Pixel size that the PNG headers must state. The sampling regions below are cut from it, so a new
// card size also means checking the fixed margins and ink thresholds.
constexpr int kWidth = 240;
constexpr int kHeight = 336;

// Joins a suit letter and a two-digit rank, then adds the two backs: 4 * 13 + 2 = 54 names. A
// leading 'z' is how the face tests recognise a back and skip it.
std::vector<std::string> allNames() {
    std::vector<std::string> names;
    for (char suit : {'s', 'h', 'd', 'c'}) {
        for (int rank = 1; rank <= 13; ++rank) {
            // The padding gives "s09" and then "s10". The suit has to become a string first,
            // because adding a char to a literal would be pointer arithmetic.
            names.push_back(std::string(1, suit) + (rank < 10 ? "0" : "") + std::to_string(rank));
        }
    }
    names.push_back("z01");
    names.push_back("z02");
    return names;
}

std::string pathOf(const std::string& name) {
    return std::string(SPEED_ASSET_DIR) + "/cards/" + name + ".png";
}

// A file that cannot be opened yields an empty string rather than an error, so a caller must check
// the size before indexing. Binary mode keeps the "\r\n" of the PNG signature from being
// translated.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// PNG stores its integers with the most significant byte first, so the bytes 00 00 00 F0 give 240.
// The cast to unsigned char matters: where char is signed, F0 would become -16 and fill the upper
// bits with ones. There is no bounds check, so at + 4 must not exceed the size.
std::uint32_t bigEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Channels run from 0 to 255 and the colours are still multiplied by alpha, so a fully transparent
// pixel reads as 0, 0, 0, 0.
struct Rgba {
    int r, g, b, a;
};

// A decoded picture; cairo keeps premultiplied ARGB, which is exact for the
// opaque pixels these checks look at.
class Picture {
public:
    // On failure cairo returns a surface in an error state, not a null pointer, so construction
    // never reports a bad file. Call ok() before at() or count(), since an error surface has no
    // pixel data.
    explicit Picture(const std::string& name)
        : surface_(cairo_image_surface_create_from_png(pathOf(name).c_str()), cairo_surface_destroy) {}

    bool ok() const { return cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }

    // Rows lie stride bytes apart, which may be more than width * 4. Cairo packs a pixel into a
    // native-endian 32-bit word with alpha on top, so the shifts work on either byte order, and
    // memcpy avoids an alignment or aliasing problem. The coordinates must lie inside the picture.
    Rgba at(int x, int y) const {
        const unsigned char* data = cairo_image_surface_get_data(surface_.get());
        const int stride = cairo_image_surface_get_stride(surface_.get());
        std::uint32_t pixel;
        std::memcpy(&pixel, data + y * stride + x * 4, sizeof pixel);
        return {static_cast<int>(pixel >> 16 & 0xff), static_cast<int>(pixel >> 8 & 0xff),
                static_cast<int>(pixel & 0xff), static_cast<int>(pixel >> 24)};
    }

    // Counts the pixels of a region that `test` accepts.
    template <typename Test>
    int count(int x0, int y0, int x1, int y1, Test test) const {
        // x1 and y1 are exclusive, so kWidth and kHeight are valid upper bounds.
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x)
                n += test(at(x, y)) ? 1 : 0;
        }
        return n;
    }

private:
    // Holds the one reference returned by the loader and gives it back through
    // cairo_surface_destroy. It also makes a Picture impossible to copy.
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface_;
};

// White paper fails on green and blue. No pixel is both red and dark, as red must be above 150
// here and below 90 there; blended edge pixels may count as neither.
bool isRedInk(Rgba p) {
    return p.a > 200 && p.r > 150 && p.g < 110 && p.b < 110;
}
// The alpha test is essential: the transparent corners read as 0, 0, 0 and would otherwise count
// as dark ink.
bool isDarkInk(Rgba p) {
    return p.a > 200 && p.r < 90 && p.g < 90 && p.b < 90;
}

TEST(CardPictures, EveryPictureIsACardSizedRgbaPng) {
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (const std::string& name : allNames()) {
        SCOPED_TRACE(name);
        const std::string bytes = readFile(pathOf(name));
        // 33 bytes are the signature (8) and the whole IHDR chunk: length 4, type 4, data 13,
        // checksum 4. This must be an ASSERT, because the reads below index the bytes unchecked.
        ASSERT_GE(bytes.size(), 33u) << pathOf(name) << " is missing or truncated";
        for (std::size_t i = 0; i < kSignature.size(); ++i) {
            ASSERT_EQ(static_cast<unsigned char>(bytes[i]), kSignature[i]) << "not a PNG signature";
        }
        // The first chunk starts at byte 8 with its length, followed by its type at 12, width at
        // 16, height at 20, bit depth at 24 and colour type at 25.
        EXPECT_EQ(bigEndian32(bytes, 8), 13u);
        EXPECT_EQ(bytes.substr(12, 4), "IHDR");
        EXPECT_EQ(bigEndian32(bytes, 16), static_cast<std::uint32_t>(kWidth));
        EXPECT_EQ(bigEndian32(bytes, 20), static_cast<std::uint32_t>(kHeight));
        EXPECT_EQ(static_cast<int>(bytes[24]), 8) << "bit depth";
        EXPECT_EQ(static_cast<int>(bytes[25]), 6) << "colour type must be RGBA for the rounded corners";
    }
}

// Compares file bytes, not pixels. Two missing files would both read as empty and collapse into
// one entry, which also fails the count.
TEST(CardPictures, NoTwoPicturesAreTheSame) {
    std::set<std::string> contents;
    for (const std::string& name : allNames())
        contents.insert(readFile(pathOf(name)));
    EXPECT_EQ(contents.size(), allNames().size());
}

TEST(CardPictures, CornersAreTransparentAndTheCardIsOpaque) {
    for (const std::string& name : allNames()) {
        SCOPED_TRACE(name);
        const Picture picture(name);
        ASSERT_TRUE(picture.ok());
        // Only the first element names its type; the list type is deduced from it and the other
        // braces convert to it.
        for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}}) {
            EXPECT_EQ(picture.at(x, y).a, 0) << "corner " << x << "," << y;
        }
        // Skips 20 rows at the top and bottom and 4 columns at the sides, which keeps the rounded
        // corners out of the check.
        EXPECT_EQ(picture.count(4, 20, kWidth - 4, kHeight - 20, [](Rgba p) { return p.a < 255; }), 0);
    }
}

// The index in the top-left corner is printed in the suit's colour and repeated
// upside down in the bottom-right corner.
TEST(CardPictures, IndicesShowTheSuitColourAtBothEnds) {
    constexpr int w = 40;
    constexpr int h = 70;
    for (const std::string& name : allNames()) {
        if (name[0] == 'z') continue;
        SCOPED_TRACE(name);
        const Picture picture(name);
        ASSERT_TRUE(picture.ok());
        const bool red = name[0] == 'h' || name[0] == 'd';
        const int redTop = picture.count(0, 0, w, h, isRedInk);
        const int darkTop = picture.count(0, 0, w, h, isDarkInk);
        // This box, x 200 to 239 and y 266 to 335, is the top-left box turned by 180 degrees.
        const int redBottom = picture.count(kWidth - w, kHeight - h, kWidth, kHeight, isRedInk);
        const int darkBottom = picture.count(kWidth - w, kHeight - h, kWidth, kHeight, isDarkInk);
        const int inkTop = red ? redTop : darkTop;
        const int inkBottom = red ? redBottom : darkBottom;
        EXPECT_GT(inkTop, 250) << "the index is missing or too faint";
        EXPECT_EQ(red ? darkTop : redTop, 0) << "index printed in the wrong colour";
        // Allows 5% either way in whole pixels: 300 pixels at the top accept 285 to 315 below.
        // Only the amount of ink is compared, not its shape.
        EXPECT_NEAR(inkBottom, inkTop, inkTop / 20) << "the bottom index does not mirror the top one";
    }
}

TEST(CardPictures, EveryFaceHasADrawingInTheMiddle) {
    for (const std::string& name : allNames()) {
        if (name[0] == 'z') continue;
        SCOPED_TRACE(name);
        const Picture picture(name);
        ASSERT_TRUE(picture.ok());
        // The region starts at x = 44, right of the 40-pixel index box, so the index cannot pass
        // for a drawing. It spans 152 * 288 = 43776 pixels, so more than 875 must be inked. One
        // channel below 200 is enough, which lets pure red count.
        const int ink = picture.count(44, 24, kWidth - 44, kHeight - 24, [](Rgba p) {
            return p.a == 255 && (p.r < 200 || p.g < 200 || p.b < 200);
        });
        // Even the two of a suit covers over 2% of the middle of the card.
        EXPECT_GT(ink, (kWidth - 88) * (kHeight - 48) / 50);
    }
}

TEST(CardPictures, TheTwoBacksAreNavyAndCrimson) {
    struct Mean {
        double r = 0, g = 0, b = 0;
    };
    // Averages the 180 * 276 pixels inside a 30-pixel margin, so n is never zero and the card's
    // border does not affect the result.
    auto meanOf = [](const Picture& picture) {
        Mean mean;
        int n = 0;
        for (int y = 30; y < kHeight - 30; ++y) {
            for (int x = 30; x < kWidth - 30; ++x) {
                const Rgba p = picture.at(x, y);
                mean.r += p.r;
                mean.g += p.g;
                mean.b += p.b;
                ++n;
            }
        }
        mean.r /= n;
        mean.g /= n;
        mean.b /= n;
        return mean;
    };
    const Picture navy("z01");
    const Picture crimson("z02");
    ASSERT_TRUE(navy.ok());
    ASSERT_TRUE(crimson.ok());
    const Mean n = meanOf(navy);
    const Mean c = meanOf(crimson);
    // The sum of three channel means is below 330 when they average less than 110.
    EXPECT_LT(n.r + n.g + n.b, 3 * 110) << "the black side's back should be dark";
    EXPECT_GT(n.b, n.r);
    EXPECT_GT(c.r, 1.5 * c.g) << "the red side's back should be red";
    EXPECT_GT(c.r, 1.5 * c.b);
}

}  // namespace
