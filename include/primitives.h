// The integer steps that exact arithmetic and exact number formatting are
// built from: the rounding decision, the sticky shift, the fields of a
// double, the narrowing division and floor(e * log10 2). The
// extended-precision type and the conversions both use them, so each is
// written once, here.
#ifndef VALFIT_PRIMITIVES_H
#define VALFIT_PRIMITIVES_H

#include <cstdint>
#include <version>
#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

__extension__ typedef unsigned __int128 u128; // g++ and clang, every target

// Round to nearest, ties to even: a value cut down to kept, with rest
// dropped, goes up when rest is above half a last place of kept, or
// exactly half and kept odd.
template <class T, class K> constexpr bool roundsup(T rest, T half, K kept) {
  return rest > half || (rest == half && (kept & 1) != 0);
}

// x shifted right by d with the dropped bits "jammed" into the lowest bit:
// that bit ends up set when any bit that was shifted out was set, so a
// later rounding still knows the value was not exact (the sticky bit).
constexpr u128 shiftrightjam(u128 x, int d) {
  if (d <= 0)
    return x;
  if (d >= 128)
    return x != 0 ? 1 : 0;
  return (x >> d) | ((x & ((u128{1} << d) - 1)) != 0 ? 1 : 0);
}

// std::bit_cast, which some C++ libraries (emscripten's, for one) lack;
// the compiler's own builtin is the same thing.
template <class To, class From> constexpr To bitcast(From x) {
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(x);
#else
  return __builtin_bit_cast(To, x);
#endif
}

// An IEEE double: a sign, an 11-bit biased exponent field and a 52-bit
// fraction. A normal value is (2^52 + fraction) * 2^(field - bias - 52).
constexpr int DOUBLE_MANTISSA_BITS = 52;
constexpr int DOUBLE_EXPONENT_BITS = 11;
constexpr int DOUBLE_BIAS = 1023;
constexpr int DOUBLE_FIELD_MAX = (1 << DOUBLE_EXPONENT_BITS) - 1; // inf, NaN
constexpr uint64_t DOUBLE_HIDDEN = uint64_t{1} << DOUBLE_MANTISSA_BITS;

struct dfields {
  bool neg;
  int field;     // 0 for zero and subnormals, DOUBLE_FIELD_MAX for inf, NaN
  uint64_t frac; // the 52 bits after the binary point
};

inline dfields decode(double d) {
  const auto bits = bitcast<uint64_t>(d);
  return {(bits >> (DOUBLE_MANTISSA_BITS + DOUBLE_EXPONENT_BITS)) != 0,
          static_cast<int>((bits >> DOUBLE_MANTISSA_BITS) & DOUBLE_FIELD_MAX),
          bits & (DOUBLE_HIDDEN - 1)};
}

inline double encode(dfields f) {
  return bitcast<double>(
      (f.neg ? uint64_t{1} << (DOUBLE_MANTISSA_BITS + DOUBLE_EXPONENT_BITS)
             : 0) |
      static_cast<uint64_t>(f.field) << DOUBLE_MANTISSA_BITS |
      (f.frac & (DOUBLE_HIDDEN - 1)));
}

// A 128-bit number divided by a 64-bit one whose quotient fits in 64
// bits (num is below den * 2^64), with its remainder: on x86-64 one divq
// in place of the runtime's general 128-bit division.
struct quotient {
  uint64_t q;
  uint64_t rem;
};

inline quotient divide(u128 num, uint64_t den) {
#if defined(__x86_64__)
  uint64_t q = 0;
  uint64_t r = 0;
  __asm__("divq %4"
          : "=a"(q), "=d"(r)
          : "a"(static_cast<uint64_t>(num)),
            "d"(static_cast<uint64_t>(num >> 64)), "rm"(den)
          : "cc");
  return {q, r};
#else
  return {static_cast<uint64_t>(num / den), static_cast<uint64_t>(num % den)};
#endif
}

// floor(e * log10(2)): 78913 / 2^18 is log10(2) close enough that the
// floor is right for -1650 <= e <= 1650 (a test checks every one), which
// covers the exponent of every double.
constexpr int log10pow2(int e) { return (e * 78913) >> 18; }

#endif
