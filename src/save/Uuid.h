#pragma once

#include <string>

// Random identifiers.
class Uuid {
public:
    // A random (version 4) UUID in its 36-character lower-case form,
    // "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" with y one of 8, 9, a, b.
    static std::string NewV4();
};
