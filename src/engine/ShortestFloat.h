#pragma once

namespace engine {

// The double to store for a float in a text file: the shortest decimal that
// reads back to the same float, so that 0.1f is written 0.1 and 83.456f
// 83.456, not the digits of the float's widening (0.10000000149011612).
// A value that has no such decimal (an infinity, NaN) is widened as it is.
double ShortestFloat(float value);

}  // namespace engine
