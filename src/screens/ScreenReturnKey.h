#pragma once

// Escape, or the platform's back button, on the settings, rules and
// statistics screens leaves the screen as its return button would: the
// button's own handlers run (the settings screen saves the profile as it
// closes); a screen without one goes back to the menu directly. Keys the
// screens have no use for are left to the platform (a browser's back button
// then leaves the page).
class ScreenReturnKey {
public:
    // Listens for the keys until Uninstall; the id to pass to it.
    static int Install();
    static void Uninstall(int id);
};
