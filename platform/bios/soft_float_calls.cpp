// The calls the compiler makes for each double operation in NUMWORDS.COM, which is built
// without the floating-point unit (-msoft-float): each over the arithmetic in integers.
#include "platform/bios/soft_float.h"

namespace {

constexpr auto bits = double_bits;
constexpr auto from_bits = double_from_bits;

// A comparison's result as the calls give it: below 0, 0 or above 0, and `unordered` for a NaN.
int compared(double a, double b, int unordered) {
    int c = soft_compare(bits(a), bits(b));
    return c == soft_unordered ? unordered : c;
}

} // namespace

extern "C" {

double __adddf3(double a, double b) {
    return from_bits(soft_add(bits(a), bits(b)));
}

double __subdf3(double a, double b) {
    return from_bits(soft_subtract(bits(a), bits(b)));
}

double __muldf3(double a, double b) {
    return from_bits(soft_multiply(bits(a), bits(b)));
}

double __divdf3(double a, double b) {
    return from_bits(soft_divide(bits(a), bits(b)));
}

int __fixdfsi(double a) {
    return soft_to_int32(bits(a));
}

double __floatsidf(int value) {
    return from_bits(soft_from_int32(value));
}

// 0 when equal; a NaN is equal to nothing.
int __eqdf2(double a, double b) {
    return compared(a, b, 1);
}

int __nedf2(double a, double b) {
    return compared(a, b, 1);
}

// Below 0 when a < b, at most 0 when a <= b: above 0 for a NaN.
int __ltdf2(double a, double b) {
    return compared(a, b, 1);
}

int __ledf2(double a, double b) {
    return compared(a, b, 1);
}

// Above 0 when a > b, at least 0 when a >= b: below 0 for a NaN.
int __gtdf2(double a, double b) {
    return compared(a, b, -1);
}

int __gedf2(double a, double b) {
    return compared(a, b, -1);
}

int __unorddf2(double a, double b) {
    return soft_compare(bits(a), bits(b)) == soft_unordered ? 1 : 0;
}
}
