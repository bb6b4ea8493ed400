/*
 * Drives a real match scene for tests: steps a world frame by frame, taps where its widgets are,
 * and reads back both the match state and what the screen shows. The harness looks up the scene's
 * objects on each call, so a test can use it across changes of controller, but most accessors need
 * the match scene to be loaded. StartPlay strings the setup together, since decks and opponent
 * must be in place before the play loop deals its hands. Sounds are logged with the frame they
 * began in, which lets tests tie them to a given tap.
 */
#include "match/MatchHarness.h"

#include "engine/Text.h"
#include "table/UI_TutorialMessage.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "match/GC_Dealing.h"
#include "match/GameInfo.h"
#include "match/MainScene.h"
#include "match/UIs.h"
#include "screens/VariableManager.h"
#include "table/UI_Card.h"
#include "table/UI_CenterDecks.h"
#include "table/UI_Dealing.h"
#include "table/UI_Hand.h"
#include "table/UI_SelectNextLead.h"
#include "table/UI_SelectSide.h"

namespace match_test {

// The clip's name is the path it was asked for, which is what the play records are later matched
// by. The length is the same for every clip.
std::shared_ptr<engine::AudioClip> RecordingAudio::LoadClip(std::string_view path) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::string(path);
    clip->length = 0.2f;
    return clip;
}

void RecordingAudio::PlayOneShot(int, const engine::AudioClip& clip, float) {
    plays.push_back({engine::World::Current().frameCount(), clip.name});
}

namespace {
// Compares the end of the path, slash included: "success" matches "Sound/SE/2D/success", but
// "cess" does not. The size check comes first because the subtraction would wrap round for a clip
// shorter than the suffix.
bool IsEffect(const std::string& clip, std::string_view effect) {
    const std::string suffix = "/" + std::string(effect);
    return clip.size() >= suffix.size() &&
           clip.compare(clip.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

int RecordingAudio::Count(std::string_view effect, std::uint64_t frame) const {
    return static_cast<int>(std::count_if(plays.begin(), plays.end(), [&](const PlayRecord& p) {
        return p.frame == frame && IsEffect(p.clip, effect);
    }));
}

int RecordingAudio::Count(std::string_view effect) const {
    return static_cast<int>(std::count_if(plays.begin(), plays.end(),
                                          [&](const PlayRecord& p) { return IsEffect(p.clip, effect); }));
}

std::vector<std::uint64_t> RecordingAudio::Frames(std::string_view effect) const {
    std::vector<std::uint64_t> frames;
    for (const PlayRecord& p : plays)
        if (IsEffect(p.clip, effect)) frames.push_back(p.frame);
    return frames;
}

// The recording device and the settings go in before the scene is loaded, so the scene starts with
// both already there.
MatchHarness::MatchHarness(MatchRunner::Settings settings, std::uint64_t seed) {
    world.SetAudioDevice(&audio);
    MatchRunner::SetUpWorld(world, seed, true);
    MatchRunner::ApplySettings(settings);
    world.LoadSceneNow("Main");
}

MatchHarness::~MatchHarness() = default;

void MatchHarness::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        world.Step();
}

// The condition is tested before each step, so one that already holds costs no frame. With
// maxFrames 5 there are up to five steps and six tests, the last one after the final step.
bool MatchHarness::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        world.Step();
    }
    return condition();
}

GameInfo& MatchHarness::info() const {
    return *FindGameInfo(world);
}

UIs& MatchHarness::uis() const {
    return *FindUIs(world);
}

// Controllers are indexed from 0, so with three of them the running one is at index 2.
GameController* MatchHarness::current() const {
    const GameInfo* info = FindGameInfo(world);
    if (!info) return nullptr;
    const GameInfo& gi = *info;
    return gi.GetGC(gi.GetGCNumber() - 1);
}

// Null while another controller runs, such as the dealing, so conditions that wait for play test
// it before using it.
GC_Main* MatchHarness::main() const {
    return dynamic_cast<GC_Main*>(current());
}

Player& MatchHarness::seat(Player::E_PLAYER player) const {
    return *info().GetPlayer(player);
}

void MatchHarness::DealAndChoose(bool red) {
    UIs& widgets = uis();
    auto dealing = [&] { return dynamic_cast<GC_Dealing*>(current()) != nullptr; };
    RunUntil([&] { return dealing() && widgets.m_UI_Dealing->gameObject().activeSelf(); });
    TapAnywhere();
    // The side buttons are looked up and tapped by position, so their panel has to be up first.
    RunUntil([&] { return dealing() && widgets.m_UI_SelectSide->gameObject().activeSelf(); });
    engine::GameObject* button =
        widgets.m_UI_SelectSide->gameObject().Find(red ? UI_SelectSide::RED_PATH : UI_SelectSide::BLACK_PATH);
    world.Tap(button->rect().WorldRect().center());
    // Stops as soon as the play controller exists, while SetDecks can still change what it will
    // deal.
    RunUntil([&] { return main() != nullptr; });
}

void MatchHarness::SetDecks(const std::vector<int>& mine, const std::vector<int>& other) {
    seat(Player::E_PLAYER::DEALER).m_DealtCards = mine;
    seat(Player::E_PLAYER::PLAYER1).m_DealtCards = other;
}

// Call it once per match: a further call adds another component and points the seat at that one.
ScriptedAI& MatchHarness::Script() {
    Player& upper = seat(Player::E_PLAYER::PLAYER1);
    ScriptedAI& ai = upper.gameObject().AddComponent<ScriptedAI>();
    upper.m_AI = &ai;
    return ai;
}

bool MatchHarness::RunUntilPhase(GC_Main::E_PHASE phase, int maxFrames) {
    return RunUntil([&] { return main() && main()->PHASE() == phase; }, maxFrames);
}

// Picks black. The script is seated and the decks replaced before any further frame runs, so the
// first hands come from the given cards.
bool MatchHarness::StartPlay(const std::vector<int>& mine, const std::vector<int>& other, Upper upper) {
    DealAndChoose(false);
    if (upper == Upper::SCRIPT) Script();
    SetDecks(mine, other);
    return RunUntilPhase(GC_Main::E_PHASE::PLAY);
}

ScriptedAI* MatchHarness::scripted() const {
    return seat(Player::E_PLAYER::PLAYER1).gameObject().GetComponent<ScriptedAI>();
}

bool MatchHarness::noteShown() const {
    return uis().m_UI_TutorialMessage->IsActive();
}

// Empty both when no note is up and when the text object is not found.
std::string MatchHarness::noteText() const {
    auto* text = uis().m_UI_TutorialMessage->gameObject().Find<engine::Text>("SafeArea/Text");
    return noteShown() && text ? text->text : "";
}

void MatchHarness::CloseNote() {
    world.Tap(uis().m_UI_TutorialMessage->gameObject().rect().WorldRect().center(), 0);
}

void MatchHarness::WithoutCoaching() {
    // Waits at most five frames for the phase to leave NUM and ignores the result, so the play
    // controller must already exist, as it does after DealAndChoose.
    RunUntil([&] { return main() && main()->PHASE() != GC_Main::E_PHASE::NUM; }, 5);
    main()->m_Coach.m_bEnabled = false;
}

void MatchHarness::TapMyCard(int slot) {
    world.Tap(uis().m_UI_Hand->GetMyInput(slot)->gameObject().rect().WorldRect().center(), 0);
}

void MatchHarness::TapOtherCard(int slot) {
    // Uses pointer 1 where TapMyCard uses 0, so a test can tap for both seats before the same
    // Step.
    world.Tap(uis().m_UI_Hand->GetOtherInput(slot)->gameObject().rect().WorldRect().center(), 1);
}

void MatchHarness::TapPile(bool right) {
    UI_CenterDecks& piles = *uis().m_UI_CenterDecks;
    engine::GameObject& card = (right ? piles.GetRightUICard() : piles.GetLeftUICard())->gameObject();
    world.Tap(card.rect().WorldRect().center(), 0);
}

void MatchHarness::TapAnywhere() {
    world.Tap({540.0f, 960.0f}, 0);
}

// Refers to the controller's own slot, so it shows later changes; don't keep it once the
// controller is gone. The index is not checked here.
const GC_Main::CardInfo& MatchHarness::mySlot(int i) const {
    return main()->m_MyHand[static_cast<std::size_t>(i)];
}

const GC_Main::CardInfo& MatchHarness::otherSlot(int i) const {
    return main()->m_OtherHand[static_cast<std::size_t>(i)];
}

// Works back from the sprite on screen to a card id by comparing it with the sprite name of each
// id from 0 to 51. It therefore checks the widget itself, not the lead recorded in GameInfo.
int MatchHarness::shownPile(bool right) const {
    UI_CenterDecks& piles = *uis().m_UI_CenterDecks;
    UI_Card* card = right ? piles.GetRightUICard() : piles.GetLeftUICard();
    const std::string& sprite = card->gameObject().GetComponent<engine::Image>()->sprite;
    for (int id = 0; id < 52; ++id)
        if (UI_Card::GetCardSpriteName(id) == sprite) return id;
    return -1;
}

bool MatchHarness::frameShown(bool right) const {
    UI_CenterDecks& piles = *uis().m_UI_CenterDecks;
    return piles.gameObject()
        .Find(right ? UI_CenterDecks::RIGHT_FRAME_PATH : UI_CenterDecks::LEFT_FRAME_PATH)
        ->activeSelf();
}

// Reads the card's picture, a different widget from the input that TapMyCard aims at.
engine::Color MatchHarness::myCardColor(int slot) const {
    return uis().m_UI_Hand->GetMyUICard(slot)->gameObject().GetComponent<engine::Image>()->color;
}

engine::Color MatchHarness::otherCardColor(int slot) const {
    return uis().m_UI_Hand->GetOtherUICard(slot)->gameObject().GetComponent<engine::Image>()->color;
}

bool MatchHarness::promptShown() const {
    return uis().m_UI_SelectNextLead->gameObject().activeSelf();
}

}  // namespace match_test
