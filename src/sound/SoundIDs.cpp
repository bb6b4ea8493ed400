/*
 * Turns sound IDs into names for log lines; each list must follow its enum's order from INVALID,
 * whose value -1 is passed last.
 */
#include "sound/SoundIDs.h"

#include "foundation/EnumName.h"

std::string SoundIDs::Name(E_SE2D eID) {
    return EnumName(static_cast<int>(eID),
                    {"INVALID", "DECIDE", "CANCEL", "SELECT", "WARNING", "READY", "FAIL", "SUCCESS", "WIN",
                     "LOSE", "CARD_HANDOUT", "CARD_PUT", "CARD_PICK", "NUM"},
                    -1);
}

std::string SoundIDs::Name(E_BGM eID) {
    return EnumName(static_cast<int>(eID), {"INVALID", "PL04", "PL06", "PL08", "NUM"}, -1);
}
