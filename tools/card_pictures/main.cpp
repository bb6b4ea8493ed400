// Draws the 54 card pictures (52 faces and the two backs) into a folder:
//   card_pictures <output folder>
// and prints how many pictures it wrote, their total size and the time taken.

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "BackPainter.h"
#include "CardFace.h"
#include "FacePainter.h"
#include "PictureFile.h"

namespace {

using card_pictures::BackPainter;
using card_pictures::CardFace;
using card_pictures::Suit;

// One output file: its name without the extension, and the function that draws it.
struct Picture {
    std::string name;
    std::function<void(cairo_t*)> paint;
};

std::vector<Picture> allPictures() {
    std::vector<Picture> pictures;
    for (Suit suit : {Suit::Spades, Suit::Hearts, Suit::Diamonds, Suit::Clubs}) {
        for (int rank = 1; rank <= 13; ++rank) {
            const CardFace face{suit, rank};
            // The lambda runs after the loop has ended, so it must hold its own copy of face.
            pictures.push_back(
                {face.pictureName(), [face](cairo_t* cr) { card_pictures::FacePainter::paint(cr, face); }});
        }
    }
    pictures.push_back({"z01", [](cairo_t* cr) { BackPainter::paint(cr, BackPainter::Design::Navy); }});
    pictures.push_back({"z02", [](cairo_t* cr) { BackPainter::paint(cr, BackPainter::Design::Crimson); }});
    return pictures;
}

int run(const std::filesystem::path& folder) {
    const auto start = std::chrono::steady_clock::now();
    std::error_code ec;
    // A folder that exists already is no error here.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::cerr << "card_pictures: cannot create " << folder << ": " << ec.message() << '\n';
        return 1;
    }

    std::uintmax_t totalBytes = 0;
    const std::vector<Picture> pictures = allPictures();
    for (const Picture& picture : pictures) {
        const auto result =
            card_pictures::PictureFile::write(folder / (picture.name + ".png"), picture.paint);
        // The first failure ends the run; pictures written before it stay in the folder and no
        // summary is printed.
        if (!result.ok) {
            std::cerr << "card_pictures: " << result.error << '\n';
            return 1;
        }
        totalBytes += result.bytes;
    }

    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::cout << "card_pictures: " << pictures.size() << " pictures, " << totalBytes << " bytes, "
              << elapsed.count() << " ms\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Exit codes: 2 for a wrong argument count, 1 when the folder or a picture fails, 0 on
    // success.
    if (argc != 2) {
        std::cerr << "usage: card_pictures <output folder>\n";
        return 2;
    }
    // The status is kept so that the caches can be released after the drawing. cairo's reset needs
    // its surfaces and contexts gone, and PictureFile::write has destroyed its own by the time it
    // returns.
    const int status = run(argv[1]);
    // cairo's text goes through fontconfig; releasing both caches lets leak
    // checkers see a clean exit.
    cairo_debug_reset_static_data();
    // cairo's font caches can hold fontconfig objects, so cairo has to let go of them first.
    FcFini();
    return status;
}
