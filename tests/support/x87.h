// The x87's 80-bit long double as the reference for the extended-precision
// type: the same value in both, and a comparison bit for bit. Where long
// double is some other format, x87 is false and these only compile.
#ifndef VALFIT_X87_H
#define VALFIT_X87_H

#include "xreal.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

constexpr bool x87 = std::numeric_limits<long double>::digits == 64 &&
                     std::numeric_limits<long double>::max_exponent == 16384;

// The 80-bit layout: 64-bit significand, then sign and 15-bit exponent.
constexpr size_t ldbytes = sizeof(long double) < 10 ? sizeof(long double) : 10;

inline long double told(xreal x) {
  unsigned char bytes[16] = {};
  const auto se = static_cast<uint16_t>((x.neg ? 0x8000 : 0) |
                                        (x.sig == 0 ? 0 : x.exp + 16383));
  memcpy(bytes, &x.sig, 8);
  memcpy(bytes + 8, &se, 2);
  long double v = 0;
  memcpy(&v, bytes, ldbytes);
  return v;
}

inline xreal fromld(long double v) {
  unsigned char bytes[16] = {};
  memcpy(bytes, &v, ldbytes);
  xreal x{};
  uint16_t se = 0;
  memcpy(&x.sig, bytes, 8);
  memcpy(&se, bytes + 8, 2);
  x.neg = (se & 0x8000) != 0;
  x.exp = x.sig == 0 ? 0 : (se & 0x7fff) - 16383;
  return x;
}

// Significands where a rounding is hardest, drawn by the unit tests and the
// fuzzer alike, with exponents of both parities:
// - the least and the greatest and their neighbours: where a sum carries
//   out, a product's or a quotient's normalising shift changes, and a
//   rounding up carries into the exponent;
// - for a root, whose operand is m = sig * 2^(63 + odd): m just below the
//   square of a midpoint, m = r * r + r, at 2^63 + 1 with an even exponent
//   and 2^64 - 1 with an odd one (the only two); m one below a square at
//   2^63 + 2 (even) and 2^64 - 2 (odd); m a square at 2^63 (even) and
//   (2^32 - 1)^2 (odd), with that one's neighbours;
// - near 2^63 * sqrt(2), where a square crosses from one normalising shift
//   to the other; 2^63 + 2^31, whose square is a tie; 1.5 and its
//   neighbours;
// - the halfway point of the eleven bits a double drops, and one either
//   side, at both ends of the range;
// - alternating bits.
constexpr uint64_t edgesigs[] = {
    0x8000000000000000, 0x8000000000000001, 0x8000000000000002,
    0x8000000000000003, 0xFFFFFFFFFFFFFFFF, 0xFFFFFFFFFFFFFFFE,
    0xFFFFFFFFFFFFFFFD, 0xFFFFFFFFFFFFFFFC, 0xB504F333F9DE6484,
    0xB504F333F9DE6485, 0x8000000080000000, 0xC000000000000000,
    0xBFFFFFFFFFFFFFFF, 0xC000000000000001, 0x8000000000000400,
    0x80000000000003FF, 0x8000000000000401, 0x8000000000000C00,
    0xFFFFFFFFFFFFFC00, 0xFFFFFFFFFFFFFBFF, 0xFFFFFFFFFFFFF400,
    0xFFFFFFFE00000000, 0xFFFFFFFE00000001, 0xFFFFFFFE00000002,
    0xAAAAAAAAAAAAAAAA, 0xD555555555555555,
};
constexpr int EDGESIGS = sizeof edgesigs / sizeof edgesigs[0];

inline bool same(xreal x, xreal y) {
  if (x.sig == 0 || y.sig == 0)
    return x.sig == y.sig && x.neg == y.neg;
  return x.sig == y.sig && x.exp == y.exp && x.neg == y.neg;
}

inline std::string show(xreal x) {
  char text[80];
  snprintf(text, sizeof text, "%c0x%016llx*2^%d", x.neg ? '-' : '+',
           static_cast<unsigned long long>(x.sig), x.exp - 63);
  return text;
}

#endif
