#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ai/AI.h"
#include "engine/AudioDevice.h"
#include "engine/World.h"
#include "match/GC_Main.h"
#include "match/MatchRunner.h"
#include "support/CardNames.h"

class GameInfo;
class UIs;

namespace match_test {

using card_names::Card;
using card_names::CardName;
using card_names::Cards;

// Loads nothing from disk; remembers every one-shot with the frame it began in.
class RecordingAudio : public engine::AudioDevice {
public:
    struct PlayRecord {
        std::uint64_t frame;
        std::string clip;  // "Sound/SE/2D/success"
    };
    std::vector<PlayRecord> plays;

    std::shared_ptr<engine::AudioClip> LoadClip(std::string_view path) override;
    int CreateSource() override { return ++m_lastSource; }
    void DestroySource(int) override {}
    void Play(int, const engine::AudioClip&, bool, float) override {}
    void PlayOneShot(int, const engine::AudioClip& clip, float) override;
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    bool IsPlaying(int) const override { return false; }
    void SetPaused(bool value) override { paused = value; }
    bool paused = false;

    // Plays of the effect ("success", "fail", ...) in that frame, or in all frames.
    int Count(std::string_view effect, std::uint64_t frame) const;
    int Count(std::string_view effect) const;
    // The frames in which the effect began.
    std::vector<std::uint64_t> Frames(std::string_view effect) const;

private:
    int m_lastSource = 0;
};

// An opponent the test drives: plays the slot it is told to, once, and
// gives the next lead it is told to.
class ScriptedAI : public AI {
public:
    ENGINE_CLONEABLE(ScriptedAI)
    int playNext = -1;
    int nextLead = -1;
    int selectHandCalls = 0;
    struct Notice {
        Player::E_PLAYER player;
        SpeedRule::E_DIRECTION direction;
        int previous;
        int card;
    };
    std::vector<Notice> notices;
    int readies = 0;

    void NoticeLevel(int) override {}
    void NoticeReady() override { ++readies; }
    void NoticeChangeLead(Player::E_PLAYER p, SpeedRule::E_DIRECTION d, int prev, int card) override {
        notices.push_back({p, d, prev, card});
    }
    int SelectHand(Player&, GameInfo&) override {
        ++selectHandCalls;
        int slot = playNext;
        playNext = -1;
        return slot;
    }
    int SelectNextLead(Player&, GameInfo&) override { return nextLead; }
};

// One match scene in a world of its own, on the headless 1/60 clock, with a
// recording audio device and in-memory preferences. Tests drive it by taps.
class MatchHarness {
public:
    explicit MatchHarness(MatchRunner::Settings settings, std::uint64_t seed = 11);
    ~MatchHarness();

    RecordingAudio audio;  // outlives the world
    engine::World world;

    // The frame the next Step runs (the tap frame when tapping before it).
    std::uint64_t nextFrame() const { return world.frameCount() + 1; }
    void Step(int frames = 1);
    // Steps until the condition holds; false when it did not within maxFrames.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 60 * 60);

    GameInfo& info() const;
    UIs& uis() const;
    // The controller running now (the last one handed over to), or null.
    GameController* current() const;
    GC_Main* main() const;
    Player& seat(Player::E_PLAYER player) const;

    // Through the dealing (skipped by a tap) and the colour choice (a tap on
    // the button), until the play loop exists but has not yet dealt its hands.
    void DealAndChoose(bool red = false);
    // Replaces the decks the seats were dealt (deck order, hand first: the
    // first four cards go to the slots, the fifth is the first lead).
    void SetDecks(const std::vector<int>& mine, const std::vector<int>& other);
    // Puts a scripted opponent on the upper seat.
    ScriptedAI& Script();
    bool RunUntilPhase(GC_Main::E_PHASE phase, int maxFrames = 60 * 60);
    // Who plays the upper seat: whoever the match put there (its computer
    // opponent, or the second person in versus), or a ScriptedAI that the
    // test drives (scripted() finds it).
    enum class Upper { MATCH, SCRIPT };
    // DealAndChoose, the upper seat's player, SetDecks, then on to the first
    // frame of play; false when play did not begin.
    [[nodiscard]] bool StartPlay(const std::vector<int>& mine, const std::vector<int>& other,
                                 Upper upper = Upper::MATCH);
    // The ScriptedAI on the upper seat, or null.
    ScriptedAI* scripted() const;

    // The tutorial's coaching: whether a note is up, a tap that turns its
    // page, and a match without notes (after SetDecks, for tests of the rules).
    bool noteShown() const;
    std::string noteText() const;
    void CloseNote();
    void WithoutCoaching();

    void TapMyCard(int slot);
    void TapOtherCard(int slot);
    void TapPile(bool right);
    void TapAnywhere();

    const GC_Main::CardInfo& mySlot(int i) const;
    const GC_Main::CardInfo& otherSlot(int i) const;
    // The face the pile widget shows (-1 none).
    int shownPile(bool right) const;
    bool frameShown(bool right) const;
    engine::Color myCardColor(int slot) const;
    engine::Color otherCardColor(int slot) const;
    bool promptShown() const;
};

}  // namespace match_test
