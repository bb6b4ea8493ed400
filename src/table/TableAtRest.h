#pragma once

struct MainSceneWidgets;

// Puts a freshly built table at rest in the middle of a match, for pictures
// and render checks: both panels at their playing place with names, level and
// deck counts, both hands dealt face up, a card on each pile with the frame on
// the right one; every prompt, banner and cover hidden.
void ShowTableAtRest(const MainSceneWidgets& widgets);
