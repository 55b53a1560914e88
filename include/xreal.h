// The program's own arithmetic. Extended precision: a sign, an exponent and a
// 64-bit significand with its leading one explicit, every operation rounded to
// nearest, ties to even, as the x87 does at its default precision. The
// program's answers rest on these roundings, so they are made here rather
// than left to whatever long double is on a platform.
//
// Values are finite and far from overflow and subnormals; zero is exact and
// keeps its sign where IEEE arithmetic would.
#ifndef VALFIT_XREAL_H
#define VALFIT_XREAL_H

#include "primitives.h"

#include <bit>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

struct xreal {
  uint64_t sig; // leading one at bit 63; 0 for zero
  int exp;      // the value is sig * 2^(exp - 63)
  bool neg;
};

// The exponent that stands for infinity, the result of a division by
// zero (which the program never makes): far outside any exponent a
// finite double can give, so todouble turns it into an infinity.
constexpr int XREAL_INFEXP = 1 << 20;

namespace xreal_detail {

// An exact intermediate: a wide significand before its rounding.
struct wide {
  bool neg;
  int exp; // of the bit at position 127 (roundpack) or 126 (normpack)
  u128 sig;
};

// Rounds a significand whose leading one is at bit 127 to 64 bits: the
// bits below are the round bit and, below it, the sticky bits.
inline xreal roundpack(wide w) {
  auto hi = static_cast<uint64_t>(w.sig >> 64);
  const auto lo = static_cast<uint64_t>(w.sig);
  constexpr uint64_t half = uint64_t{1} << 63;
  if (roundsup(lo, half, hi)) {
    if (hi == ~uint64_t{0}) { // carries out of the significand
      hi = half;
      ++w.exp;
    } else {
      ++hi;
    }
  }
  return {hi, w.exp, w.neg};
}

// Brings a significand's leading one to bit 127, then rounds it.
inline xreal normpack(wide w) {
  if (w.sig == 0)
    return {0, 0, false};
  const auto top = static_cast<uint64_t>(w.sig >> 64);
  const int z = top != 0 ? std::countl_zero(top)
                         : 64 + std::countl_zero(static_cast<uint64_t>(w.sig));
  return roundpack({w.neg, w.exp + 1 - z, w.sig << z});
}

// Near sqrt(v) for a positive, normal v.
inline double rootguess(double v) {
#if defined(__SSE2__)
  return _mm_cvtsd_f64(_mm_sqrt_sd(_mm_setzero_pd(), _mm_set_sd(v)));
#elif defined(__aarch64__)
  double r = 0;
  __asm__("fsqrt %d0, %d1" : "=w"(r) : "w"(v));
  return r;
#else
  // Newton's steps from a first guess that halves the exponent.
  double guess = bitcast<double>((bitcast<uint64_t>(v) >> 1) +
                                 (uint64_t{DOUBLE_BIAS} << 51));
  for (int step = 0; step < 3; ++step)
    guess = 0.5 * (guess + v / guess);
  return guess;
#endif
}

} // namespace xreal_detail

inline xreal tox(double d) {
  const dfields f = decode(d);
  // The double's 53 bits at the top of the 64.
  constexpr int up = 63 - DOUBLE_MANTISSA_BITS;
  if (f.field != 0)
    return {(f.frac | DOUBLE_HIDDEN) << up, f.field - DOUBLE_BIAS, f.neg};
  if (f.frac == 0)
    return {0, 0, f.neg};
  const int z = std::countl_zero(f.frac); // subnormal: never in this program
  return {f.frac << z, 1 - DOUBLE_BIAS - DOUBLE_MANTISSA_BITS + 63 - z, f.neg};
}

inline xreal tox(int n) { return tox(static_cast<double>(n)); }

namespace xreal_detail {

// r * 2^k for a whole r below 2^53, where the result leaves the normal
// range: scaled by powers of two that are exact, so that only the last
// step rounds (as ldexp would, without the maths library).
inline double scaleout(double r, int k) {
  for (; k > DOUBLE_BIAS; k -= 1000)
    r *= 0x1p1000;
  for (; k < 1 - DOUBLE_BIAS; k += 1000)
    r *= 0x1p-1000;
  return r * encode({false, k + DOUBLE_BIAS, 0});
}

} // namespace xreal_detail

// The double nearest, from the already rounded 64-bit value: this second
// rounding is part of what the program computes.
inline double todouble(xreal x) {
  if (x.sig == 0)
    return x.neg ? -0.0 : 0.0;
  constexpr int cut = 63 - DOUBLE_MANTISSA_BITS; // bits the double drops
  uint64_t m = x.sig >> cut;
  const uint64_t rest = x.sig & ((uint64_t{1} << cut) - 1);
  int e = x.exp;
  if (roundsup(rest, uint64_t{1} << (cut - 1), m)) {
    if (++m == DOUBLE_HIDDEN << 1) {
      m >>= 1;
      ++e;
    }
  }
  if (e < 1 - DOUBLE_BIAS || e > DOUBLE_BIAS) // outside the program's range
    return xreal_detail::scaleout(x.neg ? -static_cast<double>(m)
                                        : static_cast<double>(m),
                                  e - DOUBLE_MANTISSA_BITS);
  return encode({x.neg, e + DOUBLE_BIAS, m});
}

inline xreal operator-(xreal x) { return {x.sig, x.exp, !x.neg}; }

inline xreal operator*(xreal x, xreal y) {
  const bool neg = x.neg != y.neg;
  const u128 p = static_cast<u128>(x.sig) * y.sig;
  // The product of two significands in [2^63, 2^64) lies in [2^126, 2^128);
  // only a zero operand gives less, and then nothing at all.
  if ((p >> 127) != 0)
    return xreal_detail::roundpack({neg, x.exp + y.exp + 1, p});
  if (p == 0)
    return {0, 0, neg};
  return xreal_detail::roundpack({neg, x.exp + y.exp, p << 1});
}

inline xreal operator/(xreal x, xreal y) {
  const bool neg = x.neg != y.neg;
  if (y.sig == 0) // never in this program: an infinity for todouble
    return {uint64_t{1} << 63, XREAL_INFEXP, neg};
  if (x.sig == 0)
    return {0, 0, neg};
  // A quotient of 64 bits exactly, then the remainder decides the rounding.
  const bool big = x.sig >= y.sig;
  const u128 num = static_cast<u128>(x.sig) << (big ? 63 : 64);
  const int exp = x.exp - y.exp - (big ? 0 : 1);
  auto [q, rem] = divide(num, y.sig);
  // The exact quotient stays below 2^64 - 1, so this never carries.
  if (roundsup(static_cast<u128>(rem) << 1, u128{y.sig}, q))
    ++q;
  return {q, exp, neg};
}

inline xreal operator+(xreal x, xreal y) {
  if (y.sig == 0)
    return x.sig == 0 ? xreal{0, 0, x.neg && y.neg} : x;
  if (x.sig == 0)
    return y;
  if (x.exp < y.exp || (x.exp == y.exp && x.sig < y.sig)) {
    const xreal t = x;
    x = y;
    y = t;
  }
  // |x| >= |y|. Both significands sit one bit below the top of 128 bits,
  // leaving room for a carry; what y loses to the shift stays sticky.
  const u128 a = static_cast<u128>(x.sig) << 63;
  const u128 b = shiftrightjam(static_cast<u128>(y.sig) << 63, x.exp - y.exp);
  if (x.neg == y.neg)
    return xreal_detail::normpack({x.neg, x.exp, a + b});
  if (a == b)
    return {0, 0, false};
  return xreal_detail::normpack({x.neg, x.exp, a - b});
}

inline xreal operator-(xreal x, xreal y) { return x + -y; }

// todouble(q - 1), the relative error of a quotient q, made fast where
// the subtraction is exact (q in [1/2, 2), Sterbenz): the exact
// difference is an integer of at most 64 bits times a power of two, so
// one rounding of that integer to double is all there is.
inline double minusone(xreal q) {
  if (!q.neg && q.sig != 0 && (q.exp == 0 || q.exp == -1)) {
    constexpr uint64_t top = uint64_t{1} << 63;
    if (q.exp == 0) // q - 1 = (sig - 2^63) * 2^-63
      return static_cast<double>(static_cast<int64_t>(q.sig - top)) * 0x1p-63;
    // q - 1 = -(2^64 - sig) * 2^-64, and 2^64 - sig <= 2^63
    return -static_cast<double>(~q.sig + 1) * 0x1p-64;
  }
  return todouble(q - tox(1));
}

// The order of two values: -1, 0 or +1 (zeros of either sign are equal).
inline int xcmp(xreal x, xreal y) {
  if (x.sig == 0 && y.sig == 0)
    return 0;
  if (x.sig == 0)
    return y.neg ? 1 : -1;
  if (y.sig == 0 || x.neg != y.neg)
    return x.neg ? -1 : 1;
  int mag = 0;
  if (x.exp != y.exp)
    mag = x.exp < y.exp ? -1 : 1;
  else if (x.sig != y.sig)
    mag = x.sig < y.sig ? -1 : 1;
  return x.neg ? -mag : mag;
}

inline bool operator<(xreal x, xreal y) { return xcmp(x, y) < 0; }
inline bool operator>(xreal x, xreal y) { return xcmp(x, y) > 0; }
inline bool operator<=(xreal x, xreal y) { return xcmp(x, y) <= 0; }
inline bool operator>=(xreal x, xreal y) { return xcmp(x, y) >= 0; }

// The square root of a value that is not negative.
inline xreal xsqrt(xreal x) {
  if (x.sig == 0)
    return x;
  // r = floor(sqrt(m)) with m in [2^126, 2^128), so r has 64 bits.
  const int odd = x.exp & 1;
  const u128 m = static_cast<u128>(x.sig) << (63 + odd);
  const int exp = (x.exp - odd) / 2;
  // Start from a root in double and take one step in integers, then make
  // it exact; the root is never halfway between two integers. The guess
  // only decides how soon the result is found, never what it is, so it may
  // come from the processor's own square root where there is one, and
  // needs no maths library where there is not. The significand's top 53
  // bits go to double exactly, and as a signed number, which processors
  // convert in one step.
  const double v = static_cast<double>(static_cast<int64_t>(x.sig >> 11)) *
                   (odd != 0 ? 0x1p75 : 0x1p74);
  const double guess = xreal_detail::rootguess(v);
  // Likewise back, less the guess's last bit.
  const uint64_t r0 =
      guess >= 0x1p64
          ? ~uint64_t{0}
          : static_cast<uint64_t>(static_cast<int64_t>(guess * 0.5)) << 1;
  // m / r0 has 64 bits while m's upper half is below r0.
  u128 r = (m >> 64) < r0 ? (static_cast<u128>(r0) + divide(m, r0).q) >> 1
                          : (static_cast<u128>(r0) + m / r0) >> 1;
  // A step of Newton's from any guess lands at or above floor(sqrt(m)),
  // so the root is only ever reached from above.
  if (r > ~uint64_t{0})
    r = ~uint64_t{0};
  while (r * r > m)
    --r;
  // Above r + 1/2, round up; sqrt(m) < 2^64 - 1/2, so this never carries.
  if (m - r * r > r)
    ++r;
  return {static_cast<uint64_t>(r), exp, false};
}

#endif
