#pragma once

// Where a banner is anchored on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
