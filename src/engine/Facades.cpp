// The static views of the current world used by game code.
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

// Each call in these views asks World::Current() again and keeps nothing itself, so the answer
// follows whichever world is current at that moment.
float Time::deltaTime() {
    return World::Current().deltaTime();
}
float Time::unscaledDeltaTime() {
    return World::Current().unscaledDeltaTime();
}
double Time::time() {
    return World::Current().time();
}
float Time::timeScale() {
    return World::Current().timeScale();
}
void Time::SetTimeScale(float scale) {
    World::Current().SetTimeScale(scale);
}
std::uint64_t Time::frameCount() {
    return World::Current().frameCount();
}
int Time::targetFrameRate() {
    return World::Current().targetFrameRate();
}
void Time::SetTargetFrameRate(int fps) {
    World::Current().SetTargetFrameRate(fps);
}

int Screen::width() {
    return World::Current().screenWidth();
}
int Screen::height() {
    return World::Current().screenHeight();
}
float Screen::dpi() {
    return World::Current().screenDpi();
}
Rect Screen::safeArea() {
    return World::Current().safeArea();
}
Rect Screen::canvasRect() {
    return World::Current().canvasRect();
}
std::uint64_t Screen::layoutVersion() {
    return World::Current().layoutVersion();
}
// The flags are stored by position in the world's autoRotate: 0 landscape left, 1 landscape right,
// 2 portrait, 3 portrait upside down. SetAutoRotation(true, true, false, false) sets slots 0 and
// 1, and autorotateToPortrait() then returns false. Code that reads a slot depends on this order,
// so the two must change together.
void Screen::SetAutoRotation(bool landscapeLeft, bool landscapeRight, bool portrait,
                             bool portraitUpsideDown) {
    auto& w = World::Current();
    w.autoRotate[0] = landscapeLeft;
    w.autoRotate[1] = landscapeRight;
    w.autoRotate[2] = portrait;
    w.autoRotate[3] = portraitUpsideDown;
}
// Slot 2 is upright portrait alone: with only portraitUpsideDown set, this is still false.
bool Screen::autorotateToPortrait() {
    return World::Current().autoRotate[2];
}

bool Input::primaryPointerReleased() {
    return World::Current().primaryReleased();
}
bool Input::primaryPointerPressed() {
    return World::Current().primaryPressed();
}
bool Input::IsPointerDown(int pointerId) {
    return World::Current().IsPointerDown(pointerId);
}
Vector2 Input::PointerPosition(int pointerId) {
    return World::Current().PointerPosition(pointerId);
}
float Input::scrollDelta() {
    return World::Current().scrollDelta();
}

}  // namespace engine
