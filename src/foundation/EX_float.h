#pragma once

// Rounding as an operation on floats (the play loop's frame counts).
class EX_float {
public:
    // EX_Mathf::RoundOut4In5: nearest whole number, halves away from zero.
    static int RoundOut4In5(float x);
};
