// The double arithmetic of NUMWORDS.COM, in integers, against this host's own doubles: bit
// for bit on edge values and on random operands of every exponent.
#include "platform/bios/soft_float.h"

#include <gtest/gtest.h>
#include <stdint.h>
#include <string.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// These two pass between a double and its 64-bit pattern, the form in which the soft functions
// take and return their operands.
constexpr auto bits = double_bits;
constexpr auto value = double_from_bits;

// Equal bit for bit; any NaN stands for any other.
::testing::AssertionResult same(uint64_t found, double wanted, const char* op, double a, double b) {
    // Comparing patterns tells 0.0 from -0.0, which == on doubles would take as equal. NaN needs
    // its own test, as its pattern may differ between the two sides.
    if (std::isnan(wanted) ? std::isnan(value(found)) : found == bits(wanted))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hexfloat << a << " " << op << " " << b << ": "
                                         << value(found) << ", not " << wanted;
}

std::vector<double> edge_values() {
    using limits = std::numeric_limits<double>;
    // The list covers zero, the ends of the subnormal and normal ranges, infinity, NaN and the
    // borders of the 16-bit and 32-bit integers. 9007199254740993 is 2^53 + 1, which no double
    // holds; it rounds to even and becomes the entry before it.
    std::vector<double> v = {0.0,
                             1.0,
                             0.5,
                             1.39,
                             500.0,
                             695.0,
                             639.0,
                             479.0,
                             1390.0,
                             3.0,
                             0.1,
                             limits::denorm_min(),
                             limits::min(),
                             limits::min() - limits::denorm_min(),
                             limits::max(),
                             limits::epsilon(),
                             1.0 + limits::epsilon(),
                             9007199254740992.0,
                             9007199254740993.0,
                             2147483647.0,
                             2147483648.0,
                             2147483647.5,
                             32767.5,
                             -32768.5,
                             limits::infinity(),
                             limits::quiet_NaN()};
    // The size is taken before the loop, because push_back makes the vector grow. The negated
    // copies also bring in -0.0.
    size_t n = v.size();
    for (size_t i = 0; i < n; ++i)
        v.push_back(-v[i]);
    return v;
}

// Random operands: any bit pattern, and pairs of near exponents, where sums cancel and
// products and quotients round.
std::vector<std::pair<double, double>> random_pairs(size_t count) {
    // The fixed seed gives the same operands on each run, so a failure can be repeated.
    std::mt19937_64 random(20261222);
    std::vector<std::pair<double, double>> pairs;
    for (size_t i = 0; i < count; ++i) {
        uint64_t a = random(), b = random();
        // random() % 9 is 0 to 8, so b's exponent lies from 4 below to 4 above a's. The mask 0x7FF
        // wraps it at the ends: exponent 0 less 4 becomes 0x7FC.
        if (i % 2 == 1) {
            // b within a few binades of a, same or other sign.
            uint64_t exponent = (a >> 52 & 0x7FF) + (random() % 9) - 4;
            b = (b & ~(uint64_t(0x7FF) << 52)) | (exponent & 0x7FF) << 52;
        }
        // Only the low 24 bits of the fraction are copied, so the exponent chosen above stays as
        // it is.
        if (i % 5 == 0)
            b = (b & ~uint64_t(0xFFFFFF)) | (a & 0xFFFFFF); // shared low bits: ties
        pairs.push_back({value(a), value(b)});
    }
    return pairs;
}

TEST(soft_float, adds_subtracts_multiplies_and_divides_as_the_host_does) {
    std::vector<std::pair<double, double>> pairs = random_pairs(200000);
    for (double a : edge_values())
        for (double b : edge_values())
            pairs.push_back({a, b});
    // EXPECT_TRUE lets the test go on, so the failures are counted here to stop the loop once
    // there are more than 10 and keep the report short.
    int failures = 0;
    for (auto [a, b] : pairs) {
        uint64_t x = bits(a), y = bits(b);
        ::testing::AssertionResult results[] = {
            same(soft_add(x, y), a + b, "+", a, b),
            same(soft_subtract(x, y), a - b, "-", a, b),
            same(soft_multiply(x, y), a * b, "*", a, b),
            same(soft_divide(x, y), a / b, "/", a, b),
        };
        for (const auto& result : results) {
            EXPECT_TRUE(result);
            if (!result)
                ++failures;
        }
        if (failures > 10)
            break;
    }
}

TEST(soft_float, compares_as_the_host_does) {
    std::vector<std::pair<double, double>> pairs = random_pairs(20000);
    for (double a : edge_values())
        for (double b : edge_values())
            pairs.push_back({a, b});
    for (auto [a, b] : pairs) {
        // A NaN on either side makes the pair unordered, which has to be decided first: both < and
        // > are false for it, and it would come out as equal. 0.0 and -0.0 do compare as 0.
        int wanted = std::isnan(a) || std::isnan(b) ? soft_unordered : a < b ? -1 : a > b ? 1 : 0;
        ASSERT_EQ(soft_compare(bits(a), bits(b)), wanted) << a << " " << b;
    }
}

TEST(soft_float, converts_to_and_from_int32) {
    std::vector<double> values = edge_values();
    std::mt19937_64 random(7);
    // The 53 random bits divided by 2^53 give a fraction from 0 to below 1, which ldexp scales by
    // up to 2^39. The values thus fall on both sides of the int32 limits, and every second one is
    // negated.
    for (int i = 0; i < 100000; ++i)
        values.push_back(
            std::ldexp(double(int64_t(random() >> 11)) / 9007199254740992.0, int(random() % 40)) *
            (i % 2 ? -1 : 1));
    for (double v : values) {
        // The conversion cuts toward zero, so the limits are wider than int32 itself: 2147483647.5
        // still gives 2147483647. Anything beyond, and NaN, gives INT32_MIN. The host's own cast
        // is undefined there, so it is made only in range.
        bool in_range = !std::isnan(v) && v > -2147483649.0 && v < 2147483648.0;
        int32_t wanted = in_range ? int32_t(v) : INT32_MIN;
        ASSERT_EQ(soft_to_int32(bits(v)), wanted) << std::hexfloat << v;
    }
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold. A double holds every int32
    // exactly, so no rounding is allowed for.
    for (int32_t n : {0, 1, -1, 7, 695, -695, 32767, -32768, INT32_MAX, INT32_MIN, 16777217,
                      -16777217, 123456789})
        ASSERT_EQ(soft_from_int32(n), bits(double(n))) << n;
    for (int i = 0; i < 100000; ++i) {
        int32_t n = int32_t(uint32_t(random()));
        ASSERT_EQ(soft_from_int32(n), bits(double(n))) << n;
    }
}

} // namespace
