/*
 * Pins down the list helpers: shuffling, random choice, access from both ends, duplicate-free
 * adding, comparisons and extremes. The random tests seed engine::Random first and then count its
 * draws, because the number and order of draws are part of the expected behaviour. Access to
 * missing elements is expected to log an error and return a default value, which LogCapture makes
 * visible.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "foundation/ListUtility.h"

using V = std::vector<int>;

TEST(ListUtilityTest, ShuffleSwapsEachPositionWithADrawFromTheWholeList) {
    engine::Random::Seed(11);
    V list(52);
    for (int i = 0; i < 52; ++i)
        list[static_cast<std::size_t>(i)] = i;
    V original = list;
    V& same = ListUtility::Shuffle(list, 1);
    EXPECT_EQ(&same, &list);
    // One draw for each position in one pass. Seeding sets the count back to zero, which the later
    // count relies on.
    EXPECT_EQ(engine::Random::Draws(), 52u);

    // The same seed replays the same draws, so the swaps can be redone by hand. The partner comes
    // from the whole list each time, not just from the part still to be visited; narrowing the
    // range would change the resulting order.
    engine::Random::Seed(11);
    V expected = original;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        int j = engine::Random::Range(0, 52);
        // Checked before j is used as an index; the upper bound of Range is exclusive.
        ASSERT_GE(j, 0);
        ASSERT_LT(j, 52);
        std::swap(expected[i], expected[static_cast<std::size_t>(j)]);
    }
    EXPECT_EQ(list, expected);

    engine::Random::Seed(11);
    ListUtility::Shuffle(list, 3);
    // Three passes over 52 elements make 156 draws.
    EXPECT_EQ(engine::Random::Draws(), 156u);
}

TEST(ListUtilityTest, ShuffleWithoutPassesOrElementsChangesNothing) {
    engine::Random::Seed(1);
    V list = {1, 2, 3};
    ListUtility::Shuffle(list, 0);
    ListUtility::Shuffle(list, -3);
    EXPECT_EQ(list, (V{1, 2, 3}));
    // Zero and negative pass counts must not use up random numbers, or later draws would shift.
    EXPECT_EQ(engine::Random::Draws(), 0u);
    V empty;
    ListUtility::Shuffle(empty, 2);
    EXPECT_TRUE(empty.empty());
    V one = {9};
    ListUtility::Shuffle(one, 2);
    EXPECT_EQ(one, (V{9}));
}

TEST(ListUtilityTest, ShuffledListLeavesTheOriginal) {
    engine::Random::Seed(5);
    const V original = {1, 2, 3, 4, 5, 6, 7, 8};
    V shuffled = ListUtility::GetShuffledList(original, 1);
    EXPECT_EQ(original, (V{1, 2, 3, 4, 5, 6, 7, 8}));
    // Sorting removes the order, so this shows that no element was lost or doubled. It works
    // because the original is already ascending.
    V sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, original);
}

TEST(ListUtilityTest, RandomChoiceDrawsOncePerCall) {
    engine::Random::Seed(3);
    const V list = {10, 20, 30};
    int seen[3] = {};
    for (int i = 0; i < 300; ++i) {
        int v = ListUtility::RandomChoise(list);
        ASSERT_TRUE(v == 10 || v == 20 || v == 30);
        // Maps 10, 20 and 30 to the slots 0, 1 and 2.
        ++seen[v / 10 - 1];
    }
    EXPECT_EQ(engine::Random::Draws(), 300u);
    // About 100 hits per value are expected; 50 is a loose limit, and the fixed seed keeps the
    // result the same from run to run.
    for (int count : seen)
        EXPECT_GT(count, 50);
}

TEST(ListUtilityTest, EndsOfTheList) {
    const V list = {4, 5, 6};
    EXPECT_EQ(ListUtility::GetFirst(list), 4);
    EXPECT_EQ(ListUtility::GetLast(list), 6);
    EXPECT_EQ(ListUtility::GetFromLast(list, 0), 6);
    // The index counts back from the end: 0 is the last element, so 2 in a list of three is the
    // first.
    EXPECT_EQ(ListUtility::GetFromLast(list, 2), 4);
    V removing = list;
    ListUtility::RemoveFirst(removing);
    EXPECT_EQ(removing, (V{5, 6}));
    ListUtility::RemoveLast(removing);
    EXPECT_EQ(removing, (V{5}));
}

TEST(ListUtilityTest, MissingElementsAreReportedNotRead) {
    engine::LogCapture log;
    engine::Random::Seed(1);
    const V empty;
    EXPECT_EQ(ListUtility::RandomChoise(empty), 0);
    // The empty list is noticed before a number is drawn.
    EXPECT_EQ(engine::Random::Draws(), 0u);
    EXPECT_EQ(ListUtility::GetFirst(empty), 0);
    EXPECT_EQ(ListUtility::GetLast(empty), 0);
    EXPECT_EQ(ListUtility::GetFromLast(V{1, 2}, 2), 0);
    EXPECT_EQ(ListUtility::GetFromLast(V{1, 2}, -1), 0);
    // Subtracting INT_MIN from a position would overflow an int, so the range has to be checked
    // before such arithmetic.
    EXPECT_EQ(ListUtility::GetFromLast(V{1, 2}, INT_MIN), 0);
    V nothing;
    ListUtility::RemoveFirst(nothing);
    ListUtility::RemoveLast(nothing);
    EXPECT_EQ(ListUtility::GetFirst(std::vector<std::string>{}), "");
    // One error for each of the nine calls above, the two removals included.
    EXPECT_EQ(log.Lines().size(), 9u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ListUtility.GetFromLast: -1は範囲外"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ListUtility.GetFromLast: 2は範囲外"));
}

TEST(ListUtilityTest, NoOverlapAdding) {
    V list = {1, 2};
    ListUtility::AddNoOverlap(list, 2);
    ListUtility::AddNoOverlap(list, 3);
    EXPECT_EQ(list, (V{1, 2, 3}));
    // Duplicates within the added range count as well: the first 4 goes in, 1 is already there,
    // the second 4 now is too, and 5 goes in.
    ListUtility::AddRangeNoOverlap(list, V{4, 1, 4, 5});
    EXPECT_EQ(list, (V{1, 2, 3, 4, 5}));
    // Adding a list to itself finds each value present, so it does not grow while it is being
    // read.
    ListUtility::AddRangeNoOverlap(list, list);
    EXPECT_EQ(list, (V{1, 2, 3, 4, 5}));
    EXPECT_EQ(ListUtility::GetNoOverlapList(V{3, 1, 3, 2, 1}), (V{3, 1, 2}));
    // Each 4 is dropped, not just the first. The next line shows that repeated values which are
    // not excluded stay repeated.
    EXPECT_EQ(ListUtility::GetRemainingList(V{4, 1, 4, 2}, V{4}), (V{1, 2}));
    EXPECT_EQ(ListUtility::GetRemainingList(V{4, 1, 1}, V{}), (V{4, 1, 1}));
}

TEST(ListUtilityTest, NotNullList) {
    int a = 1;
    int b = 2;
    std::vector<int*> list = {nullptr, &a, nullptr, &b};
    EXPECT_EQ(ListUtility::GetNotNullList(list), (std::vector<int*>{&a, &b}));
}

TEST(ListUtilityTest, SetLikeComparisons) {
    // inList asks whether the values of a occur in b, shareOne whether at least one does. Both
    // ignore how often a value occurs, and an empty a is in any list but shares nothing. For same
    // the lengths must match too: {1, 1, 2} equals {1, 2, 2}, but {1, 2} does not.
    struct Case {
        V a, b;
        bool inList, shareOne, same;
    };
    const Case cases[] = {
        {{}, {1, 2}, true, false, false},
        {{}, {}, true, false, true},
        {{1, 1, 2}, {1, 2, 2}, true, true, true},
        {{1, 2}, {1, 2, 2}, true, true, false},
        {{1, 2, 2}, {1, 1, 1}, false, true, false},
        {{3, 1}, {1, 3}, true, true, true},
        {{5}, {6}, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ListUtility::IsListInList(c.a, c.b), c.inList) << ::testing::PrintToString(c.a);
        EXPECT_EQ(ListUtility::IsSameElementIn2Lists(c.a, c.b), c.shareOne) << ::testing::PrintToString(c.a);
        EXPECT_EQ(ListUtility::IsSameList(c.a, c.b), c.same) << ::testing::PrintToString(c.a);
    }
}

TEST(ListUtilityTest, MinimumAndMaximum) {
    // The first of several equal minima wins, here index 1 and not 2.
    EXPECT_EQ(ListUtility::GetMinIndex({5, 3, 3, 7}), 1);
    EXPECT_EQ(ListUtility::GetMin({5, 3, 3, 7}), 3);
    EXPECT_EQ(ListUtility::GetMaxIndex({7, 1, 7}), 0);
    EXPECT_EQ(ListUtility::GetMax({7, 1, 7}), 7);
    EXPECT_EQ(ListUtility::GetMinIndex({}), -1);
    EXPECT_EQ(ListUtility::GetMaxIndex({}), -1);
    // The search starts from INT_MAX and needs a strictly smaller value, so a list holding only
    // INT_MAX finds no index, just like an empty one.
    EXPECT_EQ(ListUtility::GetMinIndex({INT_MAX}), -1);
    EXPECT_EQ(ListUtility::GetMaxIndex({INT_MIN, INT_MIN}), -1);
    // With no index found the starting extremes come back, never a read out of bounds.
    EXPECT_EQ(ListUtility::GetMin({INT_MAX}), INT_MAX);
    EXPECT_EQ(ListUtility::GetMax({}), INT_MIN);
    EXPECT_EQ(ListUtility::GetMin({-4, INT_MIN}), INT_MIN);
}
