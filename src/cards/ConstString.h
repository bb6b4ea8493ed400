#pragma once

#include <string>

// The display strings shared by several screens, addressed by E_STRING.
class ConstString {
public:
    enum class E_STRING : int {
        INVALID = -1,
        APPLICATION_VERSION,
        MARK_SPADE,  // the suit marks follow Trump::E_SUIT: a suit's mark is entry suit + 1
        MARK_HEART,
        MARK_DIAMOND,
        MARK_CLUB,
        NUMBER_OF_CARD,
        COM_NAME_EASY,
        COM_NAME_NORMAL,
        COM_NAME_HARD,
        COM_NAME_VERY_HARD,
        VERSUS_USER_1,
        VERSUS_USER_2,
        NUM
    };

    // The entry's text; anything outside 0..11 logs "<value>は範囲外" and gives "".
    static const std::string& Get(E_STRING eString);
    static std::string NameOf(E_STRING eString);
};
