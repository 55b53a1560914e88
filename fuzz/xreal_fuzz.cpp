// libFuzzer target for the arithmetic: each operation of xreal beside the
// same operation in the x87's 80-bit long double, which rounds to a 64-bit
// significand, to nearest, ties to even, as xreal must. The first bit that
// differs aborts, so libFuzzer keeps the operands.
//
// The domain xreal is written for, and so all that is drawn here:
// - finite normal values, far from overflow and subnormals. The program's
//   values lie within about 2^-60 and 2^60 (1e-8 to 1e8, the table entries,
//   powers of ten, and their products and quotients); operands here have
//   exponents within 2^-EXPRANGE and 2^EXPRANGE, room to spare, so that no
//   result leaves the normal range of a double;
// - zero as an operand, exact and signed, except as a divisor: a division
//   by zero never happens, and its exponent XREAL_INFEXP is no value;
// - no square root of a negative value.
//
// Input: an operation byte, two control bytes, then per operand 8 bytes of
// significand (its leading one set) and 2 of exponent and sign. The first
// control byte can clear low significand bits, so that sums and products
// land on ties. The second takes an operand's significand from the edge
// significands of x87.h instead, its 8 bytes choosing which: x's where the
// byte's low two bits are 0, y's where the next two are, so that each
// operand is an edge in a quarter of the inputs, both in a sixteenth; the
// exponent and sign are drawn as for any other.
#include "x87.h"
#include "xreal.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int EXPRANGE = 200;

struct reader {
  const uint8_t *p;
  size_t n;
  uint64_t take(size_t bytes) {
    uint64_t v = 0;
    for (size_t i = 0; i < bytes; ++i) {
      v = v << 8 | (n > 0 ? *p : 0);
      if (n > 0) {
        ++p;
        --n;
      }
    }
    return v;
  }
};

// An operand: an edge significand, a full 64-bit one, or one with its
// `narrow` lowest bits cleared; zero where the exponent bytes say so.
xreal operand(reader &r, bool edge, int narrow) {
  const uint64_t bits = r.take(8);
  uint64_t sig = edge ? edgesigs[bits % EDGESIGS] : bits | uint64_t{1} << 63;
  const auto e16 = static_cast<uint16_t>(r.take(2));
  if (narrow > 0 && !edge)
    sig &= ~((uint64_t{1} << narrow) - 1);
  const bool neg = (e16 & 0x8000) != 0;
  const int field = e16 & 0x7fff;
  if (field == 0x7fff)
    return {0, 0, neg};
  return {sig, field % (2 * EXPRANGE + 1) - EXPRANGE, neg};
}

// A double of the domain from an operand: its top 53 bits.
double todomain(xreal x) {
  if (x.sig == 0)
    return x.neg ? -0.0 : 0.0;
  const double m = static_cast<double>(x.sig >> 11) * 0x1p-52;
  return std::ldexp(x.neg ? -m : m, x.exp);
}

[[noreturn]] void differs(const char *what, xreal x, xreal y, xreal got,
                          xreal want) {
  fprintf(stderr, "%s of %s and %s: xreal %s, x87 %s\n", what, show(x).c_str(),
          show(y).c_str(), show(got).c_str(), show(want).c_str());
  abort();
}

void check(const char *what, xreal x, xreal y, xreal got, long double want) {
  if (!same(got, fromld(want)))
    differs(what, x, y, got, fromld(want));
}

void checkdouble(const char *what, xreal x, double got, double want) {
  uint64_t g = 0;
  uint64_t w = 0;
  memcpy(&g, &got, 8);
  memcpy(&w, &want, 8);
  if (g != w)
    differs(what, x, x, tox(got), tox(want));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (!x87 || size < 2)
    return 0;
  reader r{data, size};
  const auto op = static_cast<unsigned>(r.take(1));
  const int narrow = static_cast<int>(r.take(1) % 64);
  const auto edges = static_cast<unsigned>(r.take(1));
  const xreal x = operand(r, (edges & 3) == 0, narrow);
  const xreal y = operand(r, (edges & 12) == 0, (narrow * 7) % 64);
  const long double a = told(x);
  const long double b = told(y);
  switch (op % 9) {
  case 0:
    check("sum", x, y, x + y, a + b);
    break;
  case 1:
    check("difference", x, y, x - y, a - b);
    break;
  case 2:
    check("product", x, y, x * y, a * b);
    break;
  case 3:
    if (y.sig != 0)
      check("quotient", x, y, x / y, a / b);
    break;
  case 4: {
    const xreal m{x.sig, x.exp, false};
    check("root", m, m, xsqrt(m), std::sqrt(told(m)));
    break;
  }
  case 5: // a double into extended precision, exactly
    check("extension", x, x, tox(todomain(x)),
          static_cast<long double>(todomain(x)));
    break;
  case 6: // extended to double: the second rounding
    checkdouble("double", x, todouble(x), static_cast<double>(a));
    break;
  case 7: { // a quotient's relative error, quotients being positive
    const xreal q{x.sig, x.exp % 4, false};
    checkdouble("minusone", q, minusone(q),
                static_cast<double>(told(q) - 1.0L));
    break;
  }
  default:
    if ((x < y) != (a < b) || (x > y) != (a > b) || (x <= y) != (a <= b) ||
        (x >= y) != (a >= b))
      differs("order", x, y, x, y);
    break;
  }
  return 0;
}
