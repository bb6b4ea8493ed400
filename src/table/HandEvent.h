#pragma once

#include "engine/Event.h"

// Raised with the slot index 0..3 of a tapped hand card.
class HandEvent : public engine::Event<int> {};
