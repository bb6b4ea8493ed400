#include "engine/ShortestFloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

// The stored double is written as its shortest decimal, which must be the
// float's own digits and read back to the very same float.
TEST(ShortestFloatTest, WritesTheFloatsOwnDigitsAndReadsBackExactly) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {{0.1f, "0.1"},   {83.456f, "83.456"}, {1.0f, "1.0"},
                          {-2.5f, "-2.5"}, {0.0f, "0.0"},       {1e-7f, "1e-07"}};
    for (const Case& c : cases) {
        double stored = engine::ShortestFloat(c.value);
        EXPECT_EQ(static_cast<float>(stored), c.value) << c.text;
        EXPECT_EQ(nlohmann::json(stored).dump(), c.text) << c.text;
    }
    const float extremes[] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                              std::numeric_limits<float>::denorm_min(), std::nextafter(1.0f, 2.0f)};
    for (float value : extremes)
        EXPECT_EQ(static_cast<float>(engine::ShortestFloat(value)), value);
}

TEST(ShortestFloatTest, KeepsValuesWithoutADecimalAsWidened) {
    EXPECT_TRUE(std::isinf(engine::ShortestFloat(std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(engine::ShortestFloat(std::numeric_limits<float>::quiet_NaN())));
}

}  // namespace
