/*
 * Offers a result to the platform's own sharing first; if that declines, it falls back to the
 * clipboard, a kept copy of the picture and a note telling the player what worked. Both Share
 * overloads end in ShareWith, where a null picture pointer marks a share without a picture.
 */
#include "services/ShareSheet.h"


#include "engine/LocalTimeStamp.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/World.h"

namespace {

namespace fs = std::filesystem;

bool ShareWith(std::string_view text, std::string_view link, const std::string* imagePath) {
    engine::Platform& platform = engine::World::Current().platform();
    if (platform.ShareNatively(text, link, imagePath ? fs::path(*imagePath) : fs::path())) return true;
    const bool copied = platform.SetClipboardText(ShareSheet::ClipboardText(text, link));
    std::string kept;
    if (imagePath) kept = ShareSheet::KeepPicture(*imagePath);

    std::string note = copied ? "結果のテキストとリンクをクリップボードにコピーしました。"
                              : "クリップボードが使えないため、テキストはコピーできませんでした。";
    if (!kept.empty())
        note += "\n画像を保存しました: " + kept;
    else if (imagePath)
        note += "\n画像は保存できませんでした。";
    platform.ShowNote(note);
    // Either half of the fallback is enough for success; showing the note does not count.
    return copied || !kept.empty();
}

}  // namespace

std::string ShareSheet::ClipboardText(std::string_view text, std::string_view link) {
    std::string joined(text);
    // The space only goes between two non-empty parts, so an empty text leaves the link alone,
    // without a leading blank.
    if (!joined.empty() && !link.empty()) joined += " ";
    joined += link;
    return joined;
}

std::string ShareSheet::KeepPicture(std::string_view imagePath) {
    engine::Platform& platform = engine::World::Current().platform();
    engine::FileSystem& files = platform.files();
    const fs::path folder = platform.dataFolder();
    const fs::path source{std::string(imagePath)};
    if (folder.empty() || !files.IsFile(source)) return {};
    const fs::path shares = folder / SHARES_FOLDER;
    std::string error;
    if (files.MakeFolder(shares, &error)) {
        // Never overwrite an earlier share: a second one in the same second
        // gets a number.
        const std::string stamp = "speed-" + engine::LocalTimeStamp();
        const std::string extension = source.has_extension() ? source.extension().string() : ".png";
        // Names are tried in turn: "speed-<stamp>.png", then "speed-<stamp>-2.png", up to "-99".
        for (int n = 1; n < 100; ++n) {
            const fs::path target = shares / (stamp + (n == 1 ? "" : "-" + std::to_string(n)) + extension);
            const auto copied = files.CopyFile(source, target, &error);
            if (copied == engine::FileSystem::CopyResult::Copied) return target.string();
            // A real copy failure ends the search, as another name would not help; any other
            // result moves on to the next number.
            if (copied == engine::FileSystem::CopyResult::Failed) break;
        }
    }
    engine::Log::Warning("Share: the picture could not be kept in " + shares.string() +
                         (error.empty() ? "" : ": " + error));
    return {};
}

bool ShareSheet::Share(std::string_view text, std::string_view link, std::string_view imagePath) {
    const std::string path(imagePath);
    return ShareWith(text, link, &path);
}

bool ShareSheet::Share(std::string_view text, std::string_view link) {
    return ShareWith(text, link, nullptr);
}
