/*
 * Passes web addresses and clipboard text to desktop programs and draws short notes over the game.
 * OpenURL and SetClipboardText each build a command and run it through m_spawner, which is
 * SpawnProcess unless the constructor was given another. OpenURL does not wait for its program,
 * while SetClipboardText does, so that a failed copy can be reported. ShowNote stands apart from
 * these: it builds its own root object, which NoteTimer later destroys.
 */
#include "platform/posix/DesktopPlatform.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/WebAddress.h"
#include "engine/World.h"
#include "platform/posix/ChildEnvironment.h"

namespace {

constexpr const char* kNoteObjectName = "PlatformNote";
constexpr int kNoteSortingOrder = 32000;

// Removes the note it sits on once its time is up (unscaled, so a paused game
// still clears it).
class NoteTimer : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(NoteTimer)
    double remaining = DesktopPlatform::kNoteSeconds;

    void Update() override {
        remaining -= engine::Time::unscaledDeltaTime();
        if (remaining <= 0.0) engine::GameObject::Destroy(&gameObject());
    }
};

// Writes all of `text` to `fd`. A reader that is gone must not kill the game
// with SIGPIPE: the signal is held back while writing and discarded after.
bool WriteAll(int fd, std::string_view text) {
    sigset_t pipeSet, oldSet, pending;
    sigemptyset(&pipeSet);
    sigaddset(&pipeSet, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSet, &oldSet);
    sigpending(&pending);
    // A SIGPIPE that was pending before the write is not ours, so it must not be swallowed below.
    const bool wasPending = sigismember(&pending, SIGPIPE) == 1;

    bool ok = true;
    bool brokenPipe = false;
    while (!text.empty()) {
        ssize_t n = write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            brokenPipe = errno == EPIPE;
            ok = false;
            break;
        }
        // write may accept only part of the text: if it takes 4 of 10 bytes, the loop goes on with
        // the other 6.
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    if (brokenPipe && !wasPending) {
        // The zero timeout takes the pending signal without waiting. This has to happen before the
        // old mask returns, or the signal would be delivered then and by default end the process.
        timespec zero{};
        sigtimedwait(&pipeSet, nullptr, &zero);
    }
    pthread_sigmask(SIG_SETMASK, &oldSet, nullptr);
    return ok;
}

}  // namespace

DesktopPlatform::DesktopPlatform(std::filesystem::path dataFolder, Spawner spawner)
    : m_dataFolder(std::move(dataFolder)), m_spawner(spawner ? std::move(spawner) : Spawner(&SpawnProcess)) {}

bool DesktopPlatform::OpenURL(std::string_view url) {
    if (!IsOpenableURL(url)) {
        engine::Log::Warning("OpenURL refused (only http and https addresses are opened): \"" +
                             engine::PrintableAddress(url) + "\"");
        return false;
    }
    engine::Log::Info("OpenURL: " + std::string(url));
    // The address is an argument of its own and passes through no shell, so characters such as &
    // or ; need no quoting. Success means that the opener was started, not that a page appeared.
    if (!m_spawner({"xdg-open", std::string(url)}, nullptr, false)) {
        engine::Log::Warning("OpenURL: the desktop's URL opener (xdg-open) could not be started");
        return false;
    }
    return true;
}

std::vector<std::string> DesktopPlatform::ClipboardCommand() const {
    // A command that was set explicitly wins and is not looked up first.
    if (!m_clipboardCommand.empty()) return m_clipboardCommand;
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* x11 = std::getenv("DISPLAY");
    // Both display variables can be set at once. Wayland is tried first, and without wl-copy the
    // choice falls through to the X11 tools.
    if (wayland && *wayland && FindInPath("wl-copy")) return {"wl-copy"};
    if (x11 && *x11) {
        if (FindInPath("xclip")) return {"xclip", "-selection", "clipboard"};
        if (FindInPath("xsel")) return {"xsel", "--clipboard", "--input"};
    }
    return {};
}

bool DesktopPlatform::SetClipboardText(std::string_view text) {
    const std::vector<std::string> command = ClipboardCommand();
    if (command.empty()) {
        engine::Log::Warning("Clipboard unavailable: no display with wl-copy, xclip or xsel");
        return false;
    }
    const std::string input(text);
    if (!m_spawner(command, &input, true)) {
        engine::Log::Warning("Clipboard: " + command.front() + " did not take the text");
        return false;
    }
    return true;
}

void DesktopPlatform::ShowNote(std::string_view text) {
    // Logged before the world is looked up, so the text is kept even when there is nothing to draw
    // on.
    engine::Log::Info(text);
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return;
    // One note at a time: a new one replaces the one on screen.
    if (engine::GameObject* old = world->FindRoot(kNoteObjectName); old && !old->IsDestroyed())
        engine::GameObject::Destroy(old);

    engine::GameObject& root = engine::GameObject::Create(kNoteObjectName);
    // Lets the note outlive a scene change; NoteTimer still removes it.
    root.DontDestroyOnLoad();
    root.AddComponent<engine::Canvas>().sortingOrder = kNoteSortingOrder;
    root.AddComponent<NoteTimer>();

    // A band at the top of the safe area, where the screens keep only their
    // headings: the controls lie lower down, and the banner at the foot.
    const engine::Rect safe = world->safeArea();
    // At least 1, because the anchors below are divided by the screen size.
    const float width = static_cast<float>(std::max(world->screenWidth(), 1));
    const float height = static_cast<float>(std::max(world->screenHeight(), 1));
    // Anchors are fractions of the whole screen, so the safe area's offset is added before
    // dividing. On a screen 1000 high with a safe area from 50 to 950, top is (50 + 891) / 1000 =
    // 0.941 and bottom is (50 + 801) / 1000 = 0.851.
    const float top = (safe.y + safe.height * 0.99f) / height;
    const float bottom = (safe.y + safe.height * 0.89f) / height;
    const float left = (safe.x + safe.width * 0.05f) / width;
    const float right = (safe.x + safe.width * 0.95f) / width;
    engine::GameObject& panel = engine::GameObject::Create("Panel", &root);
    panel.rect().SetAnchors({left, bottom}, {right, top});
    panel.rect().SetSizeDelta({0, 0});
    auto& background = panel.AddComponent<engine::Image>();
    background.color = {0.1f, 0.1f, 0.12f, 0.9f};
    background.cornerRadius = 24.0f;
    background.raycastTarget = false;  // a note never blocks the game

    engine::GameObject& label = engine::GameObject::Create("Text", &panel);
    label.rect().Stretch();
    label.rect().SetSizeDelta({-48, -24});
    auto& caption = label.AddComponent<engine::Text>();
    caption.text = std::string(text);
    caption.fontSize = 40;
    caption.minFontSize = 20;
    caption.color = engine::Color::White();
}

std::optional<std::filesystem::path> DesktopPlatform::FindInPath(std::string_view program) {
    if (program.empty()) return std::nullopt;
    // A name with a slash is a path already and is not searched for in PATH.
    if (program.find('/') != std::string_view::npos) {
        std::filesystem::path direct{std::string(program)};
        if (access(direct.c_str(), X_OK) == 0) return direct;
        return std::nullopt;
    }
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const auto end = dirs.find(':');
        // For the last entry `end` is npos and substr returns all that is left; the loop stops
        // after trying it.
        const std::string_view dir = dirs.substr(0, end);
        // Empty entries, which by tradition mean the current folder, are skipped.
        if (!dir.empty()) {
            std::filesystem::path candidate = std::filesystem::path(std::string(dir)) / std::string(program);
            std::error_code error;
            // Folders carry execute permission too, so the permission test alone would accept one.
            if (std::filesystem::is_regular_file(candidate, error) && access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        if (end == std::string_view::npos) break;
        dirs.remove_prefix(end + 1);
    }
    return std::nullopt;
}

bool DesktopPlatform::SpawnProcess(const std::vector<std::string>& argv, const std::string* input,
                                   bool wait) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers refer to the strings in argv, which outlive the spawn call. The cast is needed
    // only because posix_spawnp takes non-const pointers.
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    int inputPipe[2] = {-1, -1};
    // Close-on-exec keeps the pipe's write end out of the child. If the child inherited it, its
    // standard input would never reach end of file.
    if (input && pipe2(inputPipe, O_CLOEXEC) != 0) {
        engine::Log::Warning(std::string("Could not make a pipe for ") + argv.front() + ": " +
                             std::strerror(errno));
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 clears close-on-exec on the copy, so standard input survives the exec while the
    // original descriptors close.
    if (input)
        posix_spawn_file_actions_adddup2(&actions, inputPipe[0], STDIN_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    pid_t pid = 0;
    const int result = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), os::ChildEnvironment());
    posix_spawn_file_actions_destroy(&actions);
    // Closed before writing: with no reader left in this process, a child that exits early makes
    // the write fail with EPIPE instead of blocking on a full pipe.
    if (input) close(inputPipe[0]);
    // posix_spawnp returns the error number itself, so the message uses result and not errno.
    if (result != 0) {
        if (input) close(inputPipe[1]);
        engine::Log::Warning(std::string("Could not start ") + argv.front() + ": " + std::strerror(result));
        return false;
    }
    bool written = true;
    if (input) {
        written = WriteAll(inputPipe[1], *input);
        // Gives the child its end of file. It must come before the wait below, or a program that
        // reads to the end and this process would wait for each other.
        close(inputPipe[1]);
    }
    if (!wait) {
        // Reap the child whenever it ends so that it leaves no zombie behind.
        std::thread([pid] {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
        return written;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        // If waiting fails for another reason, the exit status is unknown and counts as failure.
        if (errno != EINTR) return false;
    }
    // A child ended by a signal has no exit status, so WIFEXITED is tested first.
    return written && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
