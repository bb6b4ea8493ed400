// The scripted run of the whole game: from the start-up scene through the
// title, the menu, the matches and the result screens, driven only by taps at
// the screen points of the buttons, as a person would play it.
#include <stdlib.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/AppSetup.h"
#include "app/Commands.h"
#include "cards/Defines.h"
#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PointerHandler.h"
#include "engine/Renderer.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "match/GC_Result.h"
#include "match/GameInfo.h"
#include "match/ReferencePlayer.h"
#include "platform/posix/DataFolder.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindowLoop.h"
#include "screens/ConfigControl.h"
#include "screens/ResultControl.h"
#include "screens/UI_Config.h"
#include "screens/VariableManager.h"
#include "services/ImageCodec.h"
#include "table/UI_OK_Button.h"

namespace {

using E_DIFFICULTY = Defines::Game::E_DIFFICULTY;
using E_GAME_MODE = VariableManager::E_GAME_MODE;

// Plays the game without a person: it steps the world frame by frame, taps the middle of named
// screen objects and prints one JSON line per match to stdout. RunAutoplayCommand reads the
// options, sets the game up headless and hands its world to Autoplay, whose Run passes the title,
// sets the handicap if asked, then starts, plays and leaves each match, with the menu as the
// meeting point between them. Waits are bounded by counts of frames, not by the clock. A failure
// is logged where it happens and travels up as false until Run turns it into exit code 1.
constexpr int kFps = 60;
// How long a person takes to react to a new screen before tapping.
constexpr int kReactionFrames = 15;
// Limits are counted in world steps: 20 * 60 = 1200 frames for a screen to appear, and 30 * 60 *
// 60 = 108000 frames for a match, which is half an hour of play at 60 frames a second however fast
// the machine steps through them.
constexpr int kScreenTimeout = 20 * kFps;
constexpr int kMatchTimeout = 30 * 60 * kFps;
constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;

// ------------------------------------------------------------------ options

struct Options {
    E_GAME_MODE mode = E_GAME_MODE::ONE_BATTLE;
    E_DIFFICULTY difficulty = E_DIFFICULTY::EASY;
    // Unset leaves the level that the menu already has. StartMatch looks at it in ONE_BATTLE mode
    // only.
    std::optional<int> level;
    // Zero is accepted: the run then passes the title, sets the handicap if one was given, and
    // ends with code 0.
    int matches = 1;
    std::optional<int> handicap;
    bool share = false;
    std::optional<std::uint64_t> seed;
    // An empty path switches the snapshots off.
    std::filesystem::path snapshots;
};

// Takes the text only if the whole of it is a number within low..high: "12x", "+3" and an empty
// text are refused, and with the range 0..2 so is "3". On failure out keeps its old value.
bool ParseInt(const std::string& text, int low, int high, int& out) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
    out = value;
    return true;
}

// Returns nothing on the first bad argument and leaves the reason in error, without the program's
// name, which the caller puts in front. When an option is given twice, the later value wins.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i on to the value, so that the loop's own ++i then lands on the next option. The
        // reference a still names the option afterwards, which the error messages rely on.
        // Whatever follows is taken as the value, even if it starts with dashes.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless" || a == "--autoplay" || a == "--verbose") continue;
        if (a == "--share") {
            o.share = true;
        } else if (a == "--mode") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (*v == "one")
                o.mode = E_GAME_MODE::ONE_BATTLE;
            else if (*v == "versus")
                o.mode = E_GAME_MODE::VERSUS;
            else if (*v == "tutorial")
                o.mode = E_GAME_MODE::TUTORIAL;
            else {
                error = "--mode is one, versus or tutorial, not " + *v;
                return std::nullopt;
            }
        } else if (a == "--difficulty") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            bool found = false;
            // The accepted spellings come from NameOf, the same names that Report prints, so a
            // printed difficulty can be given back as an argument.
            for (E_DIFFICULTY d :
                 {E_DIFFICULTY::EASY, E_DIFFICULTY::NORMAL, E_DIFFICULTY::HARD, E_DIFFICULTY::VERY_HARD})
                if (*v == Defines::Game::NameOf(d)) {
                    o.difficulty = d;
                    found = true;
                }
            if (!found) {
                error = "--difficulty is EASY, NORMAL, HARD or VERY_HARD, not " + *v;
                return std::nullopt;
            }
        } else if (a == "--level" || a == "--matches" || a == "--handicap" || a == "--seed") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            int n = 0;
            // A value out of range makes its own test fail and the tests for the other options
            // cannot match, so it falls to the last branch: "--handicap 3" ends as "bad value for
            // --handicap: 3".
            if (a == "--level" && ParseInt(*v, 0, Defines::Game::MAX_DIFFICULTY_LEVEL, n)) {
                o.level = n;
            } else if (a == "--matches" && ParseInt(*v, 0, 1000000, n)) {
                o.matches = n;
            } else if (a == "--handicap" && ParseInt(*v, 0, 2, n)) {
                o.handicap = n;
            } else if (a == "--seed" && AppSetup::ParseSeed(*v)) {
                o.seed = AppSetup::ParseSeed(*v);
            } else {
                error = "bad value for " + a + ": " + *v;
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            // The folder has to be stepped over here, or the next pass would take its name for an
            // unknown option.
            if (!value()) return std::nullopt;  // read by the set-up
        } else if (a.rfind("--data-dir=", 0) == 0) {
            continue;
        } else if (a == "--snapshots") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            o.snapshots = *v;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

// ------------------------------------------------------------------ drawing

// Draws only when someone reads the pixels (the end-of-match screenshot, a
// snapshot), so that the frames nobody looks at cost nothing. The drawing
// itself is made when first needed and let go between matches, so that its
// caches of pictures and texts never outgrow one match.
class OnDemandRenderer : public engine::Renderer {
public:
    explicit OnDemandRenderer(std::filesystem::path assetFolder) : m_assetFolder(std::move(assetFolder)) {}
    // Only notes the world and that the last drawing is out of date. The drawing made later shows
    // the world as it is at the time of ReadPixels, and the world must still be alive then.
    void Render(const engine::World& world) override {
        m_world = &world;
        m_stale = true;
    }
    // Makes the offscreen renderer on first use and draws only if a frame has passed since the
    // last drawing, so two reads within one frame cost one drawing. The members it changes are
    // mutable because the interface makes reading const. If no renderer can be made the image is
    // empty, and the next call tries again.
    engine::PixelImage ReadPixels() const override {
        if (!m_inner) m_inner = sdl::SdlRenderer::CreateOffscreen(m_assetFolder);
        if (!m_inner) return {};
        if (m_stale && m_world) {
            m_inner->Render(*m_world);
            m_stale = false;
        }
        return m_inner->ReadPixels();
    }
    void Release() {
        m_inner.reset();
        // The next inner renderer starts with nothing drawn, so the first read after a release has
        // to draw even if no new frame has come.
        m_stale = true;
    }

private:
    std::filesystem::path m_assetFolder;
    mutable std::unique_ptr<sdl::SdlRenderer> m_inner;
    const engine::World* m_world = nullptr;
    mutable bool m_stale = false;
};

// ------------------------------------------------------------------ the run

template <typename T>
T* FindInScene(engine::World& world) {
    // Returns the first match in the order of the roots, or null. Roots already marked destroyed
    // may still be in the list and are passed over.
    for (const auto& root : world.roots()) {
        if (root->IsDestroyed()) continue;
        if (T* t = root->GetComponentInChildren<T>(false)) return t;
    }
    return nullptr;
}

// Finds an object below the scene's own root of that name; an empty path gives the root itself.
// Roots that survive a scene load are left out, so a lasting object with the same name is not
// mistaken for the scene's. Only the first fitting root is searched.
engine::GameObject* FindPath(engine::World& world, std::string_view root, std::string_view path) {
    for (const auto& r : world.roots())
        if (!r->IsDestroyed() && r->name() == root && !r->survivesSceneLoad())
            return path.empty() ? r.get() : r->Find(path);
    return nullptr;
}

const char* ModeName(E_GAME_MODE mode) {
    switch (mode) {
        case E_GAME_MODE::ONE_BATTLE:
            return "ONE_BATTLE";
        case E_GAME_MODE::VERSUS:
            return "VERSUS";
        case E_GAME_MODE::TUTORIAL:
            return "TUTORIAL";
        default:
            return "NUM";
    }
}

// Gives the fewest digits that read back as the same float, so 0.1f prints as 0.1. Unlike printf,
// to_chars ignores the locale, so the decimal sign is a point, as JSON requires.
std::string ShortestFloat(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

// What the lower seat saw at the end of a match.
struct Outcome {
    Player::E_PLAYER winner = Player::E_PLAYER::NUM;
    Player::E_PLAYER mine = Player::E_PLAYER::NUM;
    float seconds = 0.0f;
    int margin = 0;
};

class Autoplay {
public:
    Autoplay(AppSetup& app, const Options& options, OnDemandRenderer& renderer)
        : m_app(app), m_world(app.world()), m_options(options), m_renderer(renderer) {}

    int Run() {
        if (!m_options.snapshots.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(m_options.snapshots, ec);
            if (ec) return Fail("cannot create the snapshot folder " + m_options.snapshots.string());
        }
        m_app.Start();
        // Start may already have made a scene active. Noting it before the first Step gives that
        // scene its first-frame snapshot too.
        NoteScene();
        if (!PassTitle()) return 1;
        if (m_options.handicap && !SetHandicap(*m_options.handicap)) return 1;
        for (int match = 0; match < m_options.matches; ++match) {
            if (!StartMatch()) return 1;
            if (!PlayMatch()) return 1;
            if (!LeaveMatch()) return 1;
            m_renderer.Release();
        }
        return 0;
    }

private:
    // Returns 1 so that Run can pass it on as the exit code. Functions that return bool write
    // Fail(...) == 0, which is 1 == 0 and therefore false.
    int Fail(const std::string& what) {
        engine::Log::Error("autoplay: " + what + " (scene " + m_world.activeSceneName() + ")");
        return 1;
    }

    // One frame, and the snapshot of a scene's first frame.
    void Step() {
        m_world.Step();
        NoteScene();
    }
    void NoteScene() {
        // A scene change is recognised by its name alone. On a change the frame count starts again
        // and the ready shot is cleared, so the menu gets both of its pictures each time the run
        // comes back to it.
        if (m_world.activeSceneName() == m_scene) return;
        m_scene = m_world.activeSceneName();
        m_sceneFrames = 0;
        m_readyShot.clear();
        if (m_scene == "Title" && !m_titleReported) {
            // The title drawn as a window would draw it, timed from the start of the process.
            m_titleReported = true;
            // The pixels are thrown away; reading them is what makes the on-demand renderer really
            // draw, so the time logged next includes the drawing.
            if (m_world.renderer()) (void)m_world.renderer()->ReadPixels();
            engine::Log::Info("autoplay: the title's first frame was drawn " +
                              std::to_string(static_cast<int>(sdl::MillisecondsSinceProcessStart() + 0.5)) +
                              " ms after the process started");
        }
        Snapshot(m_scene);
    }
    void Snapshot(const std::string& label) {
        if (m_options.snapshots.empty() || !m_world.renderer()) return;
        char name[64];
        // The running number keeps the files in the order they were taken, as in
        // 007-Menu-ready.png. It is used up even when encoding fails, and such a failure is logged
        // without ending the run.
        std::snprintf(name, sizeof name, "%03d-", ++m_snapshotCount);
        engine::PixelImage pixels = m_world.renderer()->ReadPixels();
        std::string error;
        auto png = ImageCodec::EncodePng(pixels, false, error);
        std::filesystem::path path = m_options.snapshots / (name + label + ".png");
        if (!png) {
            engine::Log::Error("autoplay: snapshot " + path.string() + ": " + error);
            return;
        }
        if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(png->data(), 1, png->size(), f);
            std::fclose(f);
        }
    }

    // Tests the condition before every step and once more after the last, so something already
    // true costs no frame: with maxFrames 2 the order is test, step, test, step, test. The
    // condition may itself act on the world, as the one in LeaveMatch does.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames, const std::string& what) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            Step();
            // Counted after Step, because NoteScene inside it sets the count to 0 when the scene
            // changes; the first frame of a new scene therefore counts as 1. Frames stepped
            // outside this loop are not counted.
            ++m_sceneFrames;
        }
        if (condition()) return true;
        Fail(what + " did not happen in time");
        return false;
    }
    bool WaitForScene(const std::string& scene) {
        // The second wait needs at most 15 more steps, from a count of 0 to kReactionFrames, so
        // its limit of 16 is enough. A scene that has been waited on for longer passes at once.
        return StepUntil([&] { return m_world.activeSceneName() == scene; }, kScreenTimeout,
                         "the scene " + scene) &&
               StepUntil([&] { return m_sceneFrames >= kReactionFrames; }, kReactionFrames + 1, "a look");
    }

    // Taps the middle of `at` (the object itself when null) once a press there
    // would reach the object's own button or list: nothing covers it and it
    // takes presses.
    bool Tap(engine::GameObject* object, const std::string& what, engine::GameObject* at = nullptr) {
        if (!object) {
            Fail("no " + what + " on screen");
            return false;
        }
        engine::PointerHandler* handler = object->GetComponent<engine::Button>();
        if (!handler) handler = object->GetComponent<engine::Dropdown>();
        // The point is fixed before the wait, and the same point is both tested with HandlerAt and
        // tapped. The object is looked at again on every frame, so it must live until the tap.
        engine::Vector2 point = (at ? at : object)->rect().WorldRect().center();
        if (!StepUntil([&] { return object->activeInHierarchy() && m_world.HandlerAt(point) == handler; },
                       kScreenTimeout, what + " ready to tap"))
            return false;
        // Taken before the tap, since the tap may already lead away from this scene.
        SnapshotReady();
        m_world.Tap(point);
        Step();
        return true;
    }
    // The scene as the player sees it when about to tap it first.
    void SnapshotReady() {
        if (m_readyShot == m_scene) return;
        m_readyShot = m_scene;
        Snapshot(m_scene + "-ready");
    }
    bool TapPath(std::string_view path, const std::string& what) {
        return Tap(FindPath(m_world, "Canvas", path), what);
    }

    bool PassTitle() {
        if (!WaitForScene("Title")) return false;
        if (!TapPath("TapArea", "the title")) return false;
        return WaitForScene("Menu");
    }

    // Leaves the menu alone when its main panel is already showing, and taps the back button
    // otherwise.
    bool ShowMainPanel() {
        engine::GameObject* panel = FindPath(m_world, "Canvas", "SafeArea/Panel");
        if (panel && panel->activeInHierarchy()) return true;
        return TapPath("SafeArea/Button", "the menu's back button");
    }

    bool SetHandicap(int handicap) {
        if (!TapPath("SafeArea/Panel/ToOther", "the menu's other panel button")) return false;
        if (!TapPath("SafeArea/PanelOther/Config", "the settings button")) return false;
        if (!WaitForScene("Config")) return false;
        const std::string wanted = UI_Config::HandicapLabel(handicap);
        // The handicap can only be changed by pressing its button, so the label is read before
        // each press and pressing stops once it shows the wanted text. If it shows that on the
        // first pass, nothing is pressed.
        for (int press = 0; press < 3; ++press) {
            auto* label = FindPath(m_world, "Canvas", "SafeArea/Panel/ChangeHandicap/Text");
            if (!label || !label->GetComponent<engine::Text>()) return Fail("no handicap label") == 0;
            if (label->GetComponent<engine::Text>()->text == wanted) break;
            if (!TapPath("SafeArea/Panel/ChangeHandicap", "the handicap button")) return false;
        }
        if (!TapPath("SafeArea/ReturnButton", "the settings' return button")) return false;
        return WaitForScene("Menu");
    }

    bool PickLevel(E_DIFFICULTY difficulty, int level) {
        const std::string path = std::string("SafeArea/Panel/") + RowName(difficulty) + "/Dropdown";
        auto* dropdown = FindPath(m_world, "Canvas", path);
        if (!dropdown || !dropdown->GetComponent<engine::Dropdown>()) return Fail("no level list") == 0;
        // A level that is already chosen needs no taps, so the list stays closed.
        if (dropdown->GetComponent<engine::Dropdown>()->value() == level) return true;
        if (!Tap(dropdown, "the level list")) return false;
        // The item is asked for only after the tap on the list and the frame that follows it. A
        // null item ends in Tap's own failure message.
        return Tap(dropdown->GetComponent<engine::Dropdown>()->ItemObject(level), "the level item");
    }
    static const char* RowName(E_DIFFICULTY d) {
        switch (d) {
            case E_DIFFICULTY::EASY:
                return "OneGameEasy";
            case E_DIFFICULTY::NORMAL:
                return "OneGameNormal";
            case E_DIFFICULTY::HARD:
                return "OneGameHard";
            default:
                return "OneGameVeryHard";
        }
    }

    bool StartMatch() {
        if (!ShowMainPanel()) return false;
        switch (m_options.mode) {
            case E_GAME_MODE::ONE_BATTLE: {
                if (m_options.level && !PickLevel(m_options.difficulty, *m_options.level)) return false;
                // The button's label side, clear of its level list.
                std::string row = std::string("SafeArea/Panel/") + RowName(m_options.difficulty);
                if (!Tap(FindPath(m_world, "Canvas", row), "the difficulty button",
                         FindPath(m_world, "Canvas", row + "/Text")))
                    return false;
                break;
            }
            case E_GAME_MODE::VERSUS:
                if (!TapPath("SafeArea/Panel/VSGame", "the versus button")) return false;
                break;
            default:
                if (!TapPath("SafeArea/Panel/Tutorial", "the tutorial button")) return false;
                break;
        }
        // The level the match is played at, as stored when the menu closed.
        const VariableManager* vm = VariableManager::instance();
        // Modes without a level report -1.
        m_level =
            m_options.mode == E_GAME_MODE::ONE_BATTLE ? vm->GetDifficultyLevel(m_options.difficulty) : -1;
        // Waits without the reaction pause of WaitForScene, so that PlayMatch has its players at
        // the table from the match's first frames.
        return StepUntil([&] { return m_world.activeSceneName() == "Main"; }, kScreenTimeout, "the match");
    }

    bool PlayMatch() {
        // The lower seat's person, and in versus mode the one opposite.
        std::vector<ReferencePlayer> players;
        ReferencePlayer::Options lower;
        // Every player takes the next number, so no two in a run draw alike: starting from 11, a
        // versus match uses 11 and 12 and the following one 13 and 14.
        lower.seed = m_playerSeed++;
        players.emplace_back(lower);
        if (m_options.mode == E_GAME_MODE::VERSUS) {
            ReferencePlayer::Options upper;
            upper.upperSeat = true;
            upper.pointerId = 1;
            upper.seed = m_playerSeed++;
            players.emplace_back(upper);
        }
        for (ReferencePlayer& p : players)
            p.NewMatch();
        bool tableShot = false;
        for (int frame = 0; frame < kMatchTimeout; ++frame) {
            // Leaving Main is what counts as the end of the match; LeaveMatch then checks which
            // scene came next.
            if (m_world.activeSceneName() != "Main") return true;
            if (GameInfo* info = FindInScene<GameInfo>(m_world)) {
                // Copied on every frame because the info is looked up in the match's scene. After
                // a tutorial the last copy is what gets reported.
                Remember(*info);
                int n = info->GetGCNumber();
                // The picture is taken once, when the newest entry is a GC_Result, while the table
                // is still on screen. The test n > 0 guards the index n - 1.
                if (!tableShot && n > 0 && dynamic_cast<GC_Result*>(info->GetGC(n - 1))) {
                    tableShot = true;
                    Snapshot("Main-finished");
                }
            }
            // Players act before the step, so their input is there for the frame about to run.
            for (ReferencePlayer& p : players)
                p.BeforeFrame(m_world);
            Step();
        }
        Fail("the match did not end");
        return false;
    }

    void Remember(const GameInfo& info) {
        m_outcome.winner = info.m_eWinner;
        m_outcome.mine = info.m_eMyPlayer;
        m_outcome.seconds = info.m_fElapsedTime;
        const Player* me = info.GetMyPlayer();
        const Player* other = info.GetOtherPlayer();
        // Own count minus the opponent's: 3 against 5 gives -2. While either player is missing it
        // is 0.
        m_outcome.margin = me && other ? info.GetLedCards(me->m_eSide) - info.GetLedCards(other->m_eSide) : 0;
    }

    // Reports the match and brings the run back to the menu, where the next StartMatch begins. A
    // tutorial goes straight there and reports the remembered outcome; the other modes pass the
    // result screen and report its data.
    bool LeaveMatch() {
        if (m_options.mode == E_GAME_MODE::TUTORIAL) {
            if (!StepUntil([&] { return m_world.activeSceneName() == "Menu"; }, kScreenTimeout, "the menu"))
                return false;
            Report(m_outcome);
            return WaitForScene("Menu");
        }
        if (!StepUntil([&] { return m_world.activeSceneName() == "Result"; }, kScreenTimeout, "the result"))
            return false;
        const ResultData& data = VariableManager::instance()->resultData;
        Report({data.m_eWinner, data.m_eMyPlayer, data.m_fElapsedTime, data.m_nCardMargin});

        auto* control = FindInScene<ResultControl>(m_world);
        engine::GameObject* button = FindPath(m_world, "Canvas", "SafeArea/Panel/Button");
        if (!control || !button) return Fail("no result panel") == 0;
        auto* returnButton = button->GetComponent<engine::Button>();
        // A review request asks first; this player declines.
        if (!StepUntil(
                [&] {
                    // Runs inside the wait's condition, so it is tried before every frame: a
                    // dialog that opens late is still declined, and the wait goes on until the
                    // return button takes presses.
                    if (auto* dialog = FindInScene<UI_OK_Button>(m_world)) {
                        if (engine::GameObject* no = dialog->gameObject().Find("Panel/Panel/No");
                            no && no->activeInHierarchy())
                            m_world.Tap(no->rect().WorldRect().center());
                    }
                    return returnButton->interactable;
                },
                kScreenTimeout, "the result's return tap"))
            return false;
        if (m_options.share) {
            if (!TapPath("SafeArea/Panel/ShareButton", "the share button")) return false;
            // Sharing has to be over before the panel is tapped to leave the scene.
            if (!StepUntil([&] { return !control->m_bSharing; }, kScreenTimeout, "the share")) return false;
        }
        // A tap on the title, clear of the share button.
        if (!Tap(button, "the result panel", FindPath(m_world, "Canvas", "SafeArea/Panel/Title")))
            return false;
        return WaitForScene("Menu");
    }

    void Report(const Outcome& o) {
        // A winner of NUM means that nobody won; any other winner than the own player is a loss.
        const char* result = o.winner == o.mine ? "win" : o.winner == Player::E_PLAYER::NUM ? "draw" : "lose";
        const std::string difficulty =
            m_options.mode == E_GAME_MODE::ONE_BATTLE ? Defines::Game::NameOf(m_options.difficulty) : "NUM";
        std::string line =
            std::string("{\"mode\": \"") + ModeName(m_options.mode) + "\", \"difficulty\": \"" + difficulty +
            "\", \"level\": " + std::to_string(m_level) + ", \"result\": \"" + result +
            "\", \"seconds\": " + ShortestFloat(o.seconds) + ", \"margin\": " + std::to_string(o.margin) +
            ", \"seed\": " + std::to_string(m_app.seed()) + "}\n";
        std::fputs(line.c_str(), stdout);
        // Flushed after each match, so that a reader on a pipe gets the line at once and a later
        // crash cannot lose it.
        std::fflush(stdout);
    }

    AppSetup& m_app;
    engine::World& m_world;
    Options m_options;
    // Owned by RunAutoplayCommand, which also attaches it to the world; Run only releases its
    // drawing between matches.
    OnDemandRenderer& m_renderer;
    std::string m_scene;
    std::string m_readyShot;
    bool m_titleReported = false;
    int m_sceneFrames = 0;
    int m_snapshotCount = 0;
    int m_level = -1;
    Outcome m_outcome;
    std::uint64_t m_playerSeed = 1;

public:
    // Has to be called before Run, because the first PlayMatch already takes its seeds from here.
    void SeedPlayers(std::uint64_t seed) { m_playerSeed = seed; }
};

}  // namespace

// Returns 2 for bad arguments, 1 when the set-up or any step of the run fails, and 0 when all the
// matches were played.
int RunAutoplayCommand(const std::vector<std::string>& args) {
    std::string error;
    std::optional<Options> options = ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "speed: %s\n", error.c_str());
        return 2;
    }
    AppSetup::Options setup;
    setup.args = args;
    setup.headless = true;
    // A scripted run plays its own matches: without a folder of its choosing
    // it keeps them in a fresh one, never in the player's records.
    if (!os::DataFolder::FromArguments(args)) {
        std::string folder = (std::filesystem::temp_directory_path() / "speed-autoplay-XXXXXX").string();
        // mkdtemp writes the real name over the six X characters in place, so folder names the new
        // directory from here on.
        if (!::mkdtemp(folder.data())) {
            std::fprintf(stderr, "speed: no temporary data folder can be made: %s\n", std::strerror(errno));
            return 1;
        }
        std::fprintf(stderr,
                     "speed: this run keeps its settings and records in %s (choose with --data-dir DIR)\n",
                     folder.c_str());
        // Added to the set-up's copy of the arguments, which is where AppSetup::Create looks for
        // the data folder.
        setup.args.push_back("--data-dir");
        setup.args.push_back(folder);
    }
    std::unique_ptr<AppSetup> app = AppSetup::Create(std::move(setup), &error);
    // Only a null result ends the run. Create can also fill error and still return a game, one
    // that plays without saving.
    if (!app) {
        std::fprintf(stderr, "speed: %s\n", error.c_str());
        return 1;
    }
    // The desktop window's size: the scripted run draws what a person at the
    // default window would see.
    app->world().SetScreen(kScreenWidth, kScreenHeight);
    OnDemandRenderer renderer(app->assetFolder());
    app->world().SetRenderer(&renderer);
    // The set-up seeded the game's generator (from --seed or from entropy);
    // every result line names that seed, so the run can be repeated. The
    // people at the table draw from their own.
    Autoplay autoplay(*app, *options, renderer);
    // Gives each game seed its own odd starting number: seed 0 starts the players at 1, seed 5 at
    // 11.
    autoplay.SeedPlayers(app->seed() * 2 + 1);
    int code = autoplay.Run();
    // The renderer is declared after app and so destroyed before it; the world must let go of it
    // first.
    app->world().SetRenderer(nullptr);
    return code;
}
