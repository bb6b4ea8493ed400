/*
 * Turns a record id into fixed text, with null for a value outside the enum.
 */
#include "save/SaveData.h"

const char* SaveData::NameOf(E_ID id) {
    switch (id) {
        case E_ID::INVALID:
            return "INVALID";
        case E_ID::USER:
            return "USER";
        case E_ID::GAME_LOG:
            return "GAME_LOG";
        case E_ID::NUM:
            return "NUM";
    }
    return nullptr;
}
