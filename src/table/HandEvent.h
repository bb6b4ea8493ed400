#pragma once

#include "engine/Event.h"
#include "engine/Math.h"

// Raised with the slot index 0..3 of a tapped hand card.
class HandEvent : public engine::Event<int> {};

// Raised with the slot index 0..3 of a hand card dragged and let go, and the
// screen point where it was let go.
class HandDropEvent : public engine::Event<int, engine::Vector2> {};
