/*
 * Finds extremes of integer lists in one pass and logs bad accesses for the templates. GetMin and
 * GetMax rely on the index searches, with -1 meaning that no element passed the starting limit.
 */
#include "foundation/ListUtility.h"

int ListUtility::GetMinIndex(const std::vector<int>& list) {
    int index = -1;
    int minimum = INT_MAX;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Strict comparison keeps the first of equal elements: {3, 1, 1} gives index 1.
        if (list[i] < minimum) {
            minimum = list[i];
            index = static_cast<int>(i);
        }
    }
    return index;
}

int ListUtility::GetMin(const std::vector<int>& list) {
    int index = GetMinIndex(list);
    return index < 0 ? INT_MAX : list[static_cast<std::size_t>(index)];
}

int ListUtility::GetMaxIndex(const std::vector<int>& list) {
    int index = -1;
    int maximum = INT_MIN;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] > maximum) {
            maximum = list[i];
            index = static_cast<int>(i);
        }
    }
    return index;
}

int ListUtility::GetMax(const std::vector<int>& list) {
    int index = GetMaxIndex(list);
    return index < 0 ? INT_MIN : list[static_cast<std::size_t>(index)];
}

// The index is signed and wide because GetFromLast can report a negative one, such as -1 for an
// empty list.
void ListUtility::ReportMissing(const char* operation, long long index) {
    engine::Log::Error(std::string("ListUtility.") + operation + ": " + std::to_string(index) + "は範囲外");
}
