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
