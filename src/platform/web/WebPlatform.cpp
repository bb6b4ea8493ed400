/*
 * Passes links, clipboard text, notes and shares to the page and turns its integer answers into
 * bool. A link is checked before the page sees it, and a picture to share is first read whole from
 * the in-memory files.
 */
#include "platform/web/WebPlatform.h"

#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/WebAddress.h"
#include "platform/web/WebHost.h"

namespace web {

bool WebPlatform::OpenURL(std::string_view url) {
    if (!engine::IsOpenableURL(url)) {
        engine::Log::Warning("OpenURL refused (only http and https addresses are opened): \"" +
                             engine::PrintableAddress(url) + "\"");
        return false;
    }
    engine::Log::Info("OpenURL: " + std::string(url));
    return host_open_url(url.data(), url.size()) != 0;
}

bool WebPlatform::SetClipboardText(std::string_view text) {
    return host_clipboard_write(text.data(), text.size()) != 0;
}

void WebPlatform::ShowNote(std::string_view text) {
    engine::Log::Info(text);
    host_show_note(text.data(), text.size());
}

bool WebPlatform::ShareNatively(std::string_view text, std::string_view link,
                                const std::filesystem::path& picture) {
    std::optional<std::string> bytes;
    if (!picture.empty()) {
        std::string error;
        bytes = m_files.ReadFile(picture, &error);
        // An unreadable picture costs only the attachment: the text and link are still shared,
        // with a null pointer and length 0.
        if (!bytes) engine::Log::Warning("Share: the picture is not attached: " + error);
    }
    // Points into the string held by bytes, which has to stay alive and unchanged until the host
    // call returns.
    const auto* data = bytes ? reinterpret_cast<const std::uint8_t*>(bytes->data()) : nullptr;
    return host_share(text.data(), text.size(), link.data(), link.size(), data, bytes ? bytes->size() : 0) !=
           0;
}

}  // namespace web
