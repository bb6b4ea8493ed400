#pragma once

#include <climits>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"

// Small list operations used across the game. Random draws come from the
// engine's process-wide source ("integer in [a, b)").
//
// Reading or removing an element that is not there (an empty list, an index
// beyond the count) is a caller's mistake: it logs an error line and yields a
// value-initialised element (0, null, empty) instead of reading out of bounds.
class ListUtility {
public:
    // The element at an index drawn uniformly in [0, count). No draw is made
    // for an empty list.
    template <typename T>
    static T RandomChoise(const std::vector<T>& list) {
        if (list.empty()) return Missing<T>("RandomChoise", 0);
        return list[static_cast<std::size_t>(engine::Random::Range(0, Count(list)))];
    }

    // The element at count - 1 - nIndex (0 is the last element).
    template <typename T>
    static T GetFromLast(const std::vector<T>& list, int nIndex) {
        long long index = static_cast<long long>(list.size()) - 1 - nIndex;
        if (index < 0 || index >= static_cast<long long>(list.size()))
            return Missing<T>("GetFromLast", index);
        return list[static_cast<std::size_t>(index)];
    }

    template <typename T>
    static T GetFirst(const std::vector<T>& list) {
        if (list.empty()) return Missing<T>("GetFirst", 0);
        return list.front();
    }

    template <typename T>
    static T GetLast(const std::vector<T>& list) {
        return GetFromLast(list, 0);
    }

    template <typename T>
    static void RemoveFirst(std::vector<T>& list) {
        if (list.empty()) {
            ReportMissing("RemoveFirst", 0);
            return;
        }
        list.erase(list.begin());
    }

    template <typename T>
    static void RemoveLast(std::vector<T>& list) {
        if (list.empty()) {
            ReportMissing("RemoveLast", -1);
            return;
        }
        list.pop_back();
    }

    // nTimes passes; in each, every position i in order swaps with a position
    // drawn from the whole list (j may equal i): exactly count draws per pass.
    // This is deliberately not Fisher-Yates: the deal depends on this order.
    template <typename T>
    static std::vector<T>& Shuffle(std::vector<T>& list, int nTimes) {
        if (nTimes < 1) return list;
        for (int pass = 0; pass < nTimes; ++pass) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                auto j = static_cast<std::size_t>(engine::Random::Range(0, Count(list)));
                using std::swap;
                swap(list[i], list[j]);
            }
        }
        return list;
    }

    template <typename T>
    static std::vector<T> GetShuffledList(const std::vector<T>& originalList, int nTimes) {
        std::vector<T> copy = originalList;
        Shuffle(copy, nTimes);
        return copy;
    }

    template <typename T>
    static bool Contains(const std::vector<T>& list, const T& item) {
        for (const T& element : list)
            if (element == item) return true;
        return false;
    }

    template <typename T>
    static void AddNoOverlap(std::vector<T>& list, const T& item) {
        if (!Contains(list, item)) list.push_back(item);
    }

    template <typename T, typename Collection>
    static void AddRangeNoOverlap(std::vector<T>& list, const Collection& collection) {
        // Adding a list to itself adds nothing; any other collection is read
        // in place (appending to list cannot move its elements).
        if (static_cast<const void*>(&collection) == static_cast<const void*>(&list)) return;
        for (const T& item : collection)
            AddNoOverlap(list, item);
    }

    // The first occurrence of each distinct element, in order.
    template <typename T>
    static std::vector<T> GetNoOverlapList(const std::vector<T>& originalList) {
        std::vector<T> result;
        for (const T& item : originalList)
            AddNoOverlap(result, item);
        return result;
    }

    // The elements of originalList that removeList does not contain, in order,
    // repeats kept.
    template <typename T>
    static std::vector<T> GetRemainingList(const std::vector<T>& originalList,
                                           const std::vector<T>& removeList) {
        std::vector<T> result;
        for (const T& item : originalList)
            if (!Contains(removeList, item)) result.push_back(item);
        return result;
    }

    template <typename T>
    static std::vector<T> GetNotNullList(const std::vector<T>& originalList) {
        std::vector<T> result;
        for (const T& item : originalList)
            if (item != nullptr) result.push_back(item);
        return result;
    }

    // Every element of list is contained in inlist (true for an empty list).
    template <typename T>
    static bool IsListInList(const std::vector<T>& list, const std::vector<T>& inlist) {
        for (const T& item : list)
            if (!Contains(inlist, item)) return false;
        return true;
    }

    // Some element of list is contained in list2 (false for an empty list).
    template <typename T>
    static bool IsSameElementIn2Lists(const std::vector<T>& list, const std::vector<T>& list2) {
        for (const T& item : list)
            if (Contains(list2, item)) return true;
        return false;
    }

    // Same counts and the same distinct elements; multiplicities are not
    // compared ([1, 1, 2] and [1, 2, 2] are the same list).
    template <typename T>
    static bool IsSameList(const std::vector<T>& list, const std::vector<T>& list2) {
        if (list.size() != list2.size()) return false;
        std::vector<T> a = GetNoOverlapList(list);
        std::vector<T> b = GetNoOverlapList(list2);
        if (a.size() != b.size()) return false;
        return IsListInList(a, b) && IsListInList(b, a);
    }

    // Index of the first strictly smallest element below INT_MAX; -1 when none
    // (an empty list, or every element is INT_MAX).
    static int GetMinIndex(const std::vector<int>& list);
    // The element at GetMinIndex; INT_MAX when the index is -1 (which is the
    // minimum of a non-empty list whose elements are all INT_MAX).
    static int GetMin(const std::vector<int>& list);
    // Index of the first strictly largest element above INT_MIN; -1 when none.
    static int GetMaxIndex(const std::vector<int>& list);
    // The element at GetMaxIndex; INT_MIN when the index is -1.
    static int GetMax(const std::vector<int>& list);

private:
    template <typename T>
    static int Count(const std::vector<T>& list) {
        return list.size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(list.size());
    }

    template <typename T>
    static T Missing(const char* operation, long long index) {
        ReportMissing(operation, index);
        return T{};
    }

    static void ReportMissing(const char* operation, long long index);
};
