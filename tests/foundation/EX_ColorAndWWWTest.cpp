/*
 * Checks colors built from bytes, name and value pairs joined into a query string, and a 24-digit
 * number made of the local time and a random draw. Bad input shows in the result and, for an
 * unknown kind, also in the captured log. The random part is predictable because the test seeds
 * the generator and repeats the draw.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <limits>

#include "engine/Log.h"
#include "engine/Random.h"
#include "foundation/EX_Color.h"
#include "foundation/EX_WWW.h"

using Kind = EX_WWW::E_CONV_PARAM_KIND;

TEST(EX_ColorTest, FromBytesAndWithAlpha) {
    // Each byte is divided by 255, so 51 becomes 0.2.
    EXPECT_EQ(EX_Color::RGBA(255, 0, 51, 255), engine::Color(1, 0, 0.2f, 1));
    EXPECT_EQ(EX_Color::RGBA(0, 0, 0, 0), engine::Color(0, 0, 0, 0));
    const engine::Color base{0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_EQ(EX_Color::ChangeAlpha(base, 0.5f), engine::Color(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(EX_Color::ChangeAlpha(base, 1.5f).a, 1.0f);
    EXPECT_EQ(EX_Color::ChangeAlpha(base, -1.0f).a, 0.0f);
    // NaN compares false with everything, so a clamp made of plain comparisons could let it
    // through; it has to end as 0.
    EXPECT_EQ(EX_Color::ChangeAlpha(base, std::numeric_limits<float>::quiet_NaN()).a, 0.0f);
}

TEST(EX_WWWTest, QueryStrings) {
    const std::vector<std::string> params = {"id", "7", "mode", "x"};
    // The kind decides only what stands in front: a question mark, nothing or an ampersand.
    EXPECT_EQ(EX_WWW::ConvertParameter(Kind::DEFAULT, params), "?id=7&mode=x");
    EXPECT_EQ(EX_WWW::ConvertParameter(Kind::NONE, params), "id=7&mode=x");
    EXPECT_EQ(EX_WWW::ConvertParameter(Kind::AND, params), "&id=7&mode=x");
    // A name without a value is dropped, and if no full pair remains the leading character is left
    // out too.
    EXPECT_EQ(EX_WWW::ConvertParameter(Kind::DEFAULT, {"a"}), "");
    EXPECT_EQ(EX_WWW::ConvertParameter(Kind::DEFAULT, {}), "");
    EXPECT_EQ(EX_WWW::ConvertParameter(Kind::DEFAULT, {"a", "1", "b"}), "?a=1");
    EXPECT_EQ(EX_WWW::ConvertParameter(Kind::NONE, {"名前", "値 &"}), "名前=値 &");  // nothing is escaped
}

TEST(EX_WWWTest, UnknownKindIsReported) {
    engine::LogCapture log;
    // The error gives the kind by its name where it has one, as NUM, and otherwise by its number,
    // as -1.
    EXPECT_EQ(EX_WWW::ConvertParameter(Kind::NUM, {"a", "1"}), "");
    EXPECT_EQ(EX_WWW::ConvertParameter(static_cast<Kind>(-1), {"a", "1"}), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NUMは範囲外"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "-1は範囲外"));
}

namespace {

std::string LocalStamp(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
    return text;
}

}  // namespace

TEST(EX_WWWTest, NumberForNotCacheIsLocalTimeAndTenRandomDigits) {
    engine::Random::Seed(99);
    // The same clock as the stamp's: time() reads a coarser one, which can
    // still be in the second before just after a second has begun.
    auto now = [] { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); };
    // The second may change during the call, so the clock is read on both sides and either stamp
    // is accepted.
    std::time_t before = now();
    std::string number = EX_WWW::GenerateNumberForNotCache();
    std::time_t after = now();
    ASSERT_EQ(number.size(), 24u);
    EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos);
    std::string stamp = number.substr(0, 14);
    EXPECT_TRUE(stamp == LocalStamp(before) || stamp == LocalStamp(after)) << stamp;
    // One draw supplies all ten digits.
    EXPECT_EQ(engine::Random::Draws(), 1u);

    // The same seed repeats the same first draw. The upper bound has ten digits, so %010d pads
    // smaller values with zeros and the width stays at ten.
    engine::Random::Seed(99);
    int drawn = engine::Random::Range(0, 2147483647);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%010d", drawn);
    EXPECT_EQ(number.substr(14), digits);
}
