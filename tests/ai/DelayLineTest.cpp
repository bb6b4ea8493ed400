// The opponents' delay line: each decision comes out as many calls later as
// the line is long, in order, and a reset drops what was on its way.
#include <gtest/gtest.h>

#include <vector>

#include "ai/DelayLine.h"

TEST(DelayLineTest, DecisionsComeOutInOrderAfterTheLinesLength) {
    struct Case {
        std::size_t length;
        std::vector<int> in;
        std::vector<int> out;
    };
    const Case cases[] = {
        // An empty line hands each decision straight back.
        {0, {3, -1, 2}, {3, -1, 2}},
        {1, {3, -1, 2}, {-1, 3, -1}},
        // Longer than the calls: nothing arrives yet.
        {5, {3, 1, 2}, {-1, -1, -1}},
        // Round the ring more than once.
        {3, {0, 1, 2, 3, 0, 1, 2, 3}, {-1, -1, -1, 0, 1, 2, 3, 0}},
    };
    for (const Case& c : cases) {
        DelayLine line;
        line.Reset(c.length, -1);
        std::vector<int> out;
        for (int decision : c.in)
            out.push_back(line.Pass(decision));
        EXPECT_EQ(out, c.out) << "length " << c.length;
        EXPECT_EQ(line.size(), c.length);
    }
}

TEST(DelayLineTest, ContentsRunFromTheOldestToTheNewest) {
    DelayLine line;
    EXPECT_TRUE(line.empty());
    line.Reset(3, -1);
    line.Pass(0);
    line.Pass(1);
    EXPECT_EQ(line.Contents(), (std::vector<int>{-1, 0, 1}));
    EXPECT_EQ(line.front(), -1);
    EXPECT_EQ(line.back(), 1);
    line.Pass(2);
    line.Pass(3);
    EXPECT_EQ(line.Contents(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(line.front(), 1);
    EXPECT_EQ(line.back(), 3);
}

TEST(DelayLineTest, AResetDropsWhatWasOnItsWay) {
    DelayLine line;
    line = {2, 2, 2};
    EXPECT_EQ(line.Pass(1), 2);
    line.Reset(2, -1);
    EXPECT_EQ(line.Contents(), (std::vector<int>{-1, -1}));
    EXPECT_EQ(line.Pass(0), -1);
    EXPECT_EQ(line.Pass(1), -1);
    EXPECT_EQ(line.Pass(2), 0);
}
