/*
 * Looks up display texts by enum value and returns them by reference, without copying. The order
 * of the table must match E_STRING, since the value itself is the index.
 */
#include "cards/ConstString.h"

#include <array>

#include "engine/Log.h"
#include "foundation/EnumName.h"

namespace {

// NUM fixes the size: one text too many does not compile, but a new enumerator without a text
// leaves an empty string in the last place.
const std::array<std::string, static_cast<std::size_t>(ConstString::E_STRING::NUM)> m_strString = {
    "Version %s.%s\u3000",     // ends with an ideographic space
    "<color=black>♠</color>",  //
    "<color=red>♥</color>",    //
    "<color=red>♦</color>",    //
    "<color=black>♣</color>",  //
    "%s枚",                    //
    "ＣＯＭ初級",              //
    "ＣＯＭ中級",              //
    "ＣＯＭ上級",              //
    "ＣＯＭ特級",              //
    "１Ｐ",                    //
    "２Ｐ",                    //
};

}  // namespace

const std::string& ConstString::Get(E_STRING eString) {
    // Static, because the reference returned for a bad value must outlive the call.
    static const std::string empty;
    auto index = static_cast<unsigned>(eString);
    if (index >= m_strString.size()) {
        engine::Log::Error(NameOf(eString) + "は範囲外");
        return empty;
    }
    return m_strString[index];
}

std::string ConstString::NameOf(E_STRING eString) {
    return EnumName(static_cast<int>(eString),
                    {"INVALID", "APPLICATION_VERSION", "MARK_SPADE", "MARK_HEART", "MARK_DIAMOND",
                     "MARK_CLUB", "NUMBER_OF_CARD", "COM_NAME_EASY", "COM_NAME_NORMAL", "COM_NAME_HARD",
                     "COM_NAME_VERY_HARD", "VERSUS_USER_1", "VERSUS_USER_2", "NUM"},
                    -1);
}
