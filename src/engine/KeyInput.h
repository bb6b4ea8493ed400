#pragma once

#include <functional>

namespace engine {

// Keys the game can be played with, named by their place on a US keyboard
// (a backend maps the physical key, so the places hold on other layouts).
enum class Key : int {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Semicolon,
    Space,
    Escape,
    Back,  // the platform's back key (a phone's back button, a browser's)
    NUM
};

// Key presses from the platform, handed to listeners between frames, as
// pointer handlers are: a listener records what the key asks for and acts in
// the next frame. The most recently added listener is asked first; the first
// that takes the key ends its delivery. Repeats of a held key are not presses.
class KeyInput {
public:
    // Returns true when it took the key.
    using Listener = std::function<bool(Key)>;

    // The id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    // The backend: a key went down. True when a listener took it.
    static bool Press(Key key);
};

}  // namespace engine
