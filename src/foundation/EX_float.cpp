/*
 * Forwards to EX_Mathf, so both classes round alike.
 */
#include "foundation/EX_float.h"

#include "foundation/EX_Mathf.h"

int EX_float::RoundOut4In5(float x) {
    return EX_Mathf::RoundOut4In5(x);
}
