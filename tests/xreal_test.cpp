// The extended-precision type against the x87's 80-bit long double, bit
// for bit, one operation at a time: every pair of the edge significands,
// random operands across the program's range, table values with their
// products and quotients, and operands built to land on or next to a
// halfway case. Where long double is some other format there is nothing to
// compare with, and the tests skip.
#include "series/series.h"
#include "valfit.h"
#include "x87.h"
#include "xreal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// xorshift: the same operands on every run.
struct rng {
  uint64_t s = 0x9e3779b97f4a7c15ull;
  uint64_t next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return s;
  }
  int below(int n) {
    return static_cast<int>(next() % static_cast<unsigned>(n));
  }
};

constexpr uint64_t top = uint64_t{1} << 63;

xreal full(rng &r, int exp) { return {r.next() | top, exp, false}; }

// A significand of only `bits` significant bits, so that products and
// sums land exactly on halfway cases.
xreal narrow(rng &r, int bits, int exp) {
  const uint64_t m = (r.next() >> (64 - bits)) | (uint64_t{1} << (bits - 1));
  return {m << (64 - bits), exp, (r.next() & 1) != 0};
}

double programdouble(rng &r) {
  // Magnitudes from about 1e-10 to 1e10, both signs.
  const double mant = 1 + static_cast<double>(r.next() >> 11) / 0x1p53;
  const double v = std::ldexp(mant, r.below(66) - 33);
  return (r.next() & 1) != 0 ? -v : v;
}

std::vector<xreal> tablevalues() {
  std::vector<xreal> v;
  for (const eseries &t : etables)
    for (int i = 0; i <= t.count; ++i)
      v.push_back(tox(t.values[i]));
  for (double d : {0.1, 10.0, 100.0, 1e8, 1e-8, 1.0})
    v.push_back(tox(d));
  return v;
}

// The exponents of both parities an edge significand is drawn with, and
// those of a second operand from the first's: at, around and above it, and
// where the second's top bit is worth the first's last place, a half of it
// or a quarter.
constexpr int edgeexps[] = {-2, -1, 0, 1};
constexpr int edgegaps[] = {1, 0, -1, -2, -63, -64, -65, -66};

// Every pair of edge significands, the second of either sign.
std::vector<std::pair<xreal, xreal>> edgepairs() {
  std::vector<std::pair<xreal, xreal>> ops;
  for (const uint64_t a : edgesigs)
    for (const uint64_t b : edgesigs)
      for (const int e : edgeexps)
        for (const int d : edgegaps)
          for (const bool neg : {false, true})
            ops.emplace_back(xreal{a, e, false}, xreal{b, e + d, neg});
  return ops;
}

// Operand pairs of every kind for a two-operand operation, count in all:
// the edge pairs, then drawn ones.
template <class Near>
std::vector<std::pair<xreal, xreal>> operands(int count, Near near) {
  std::vector<std::pair<xreal, xreal>> ops = edgepairs();
  rng r;
  const std::vector<xreal> table = tablevalues();
  const auto pick = [&] {
    return table[r.below(static_cast<int>(table.size()))];
  };
  while (static_cast<int>(ops.size()) < count) {
    switch (r.below(5)) {
    case 0:
      ops.emplace_back(tox(programdouble(r)), tox(programdouble(r)));
      break;
    case 1:
      ops.emplace_back(pick(), pick());
      break;
    case 2: // table products and quotients: full 64-bit significands
      ops.emplace_back(fromld(told(pick()) * told(pick())),
                       fromld(told(pick()) / told(pick())));
      break;
    default:
      ops.push_back(near(r));
      break;
    }
  }
  return ops;
}

template <class Mine, class Ref, class Near>
void compare(const char *what, Mine mine, Ref ref, Near near) {
  if (!x87)
    GTEST_SKIP() << "long double is not the x87 80-bit format";
  int mismatches = 0;
  long checked = 0;
  for (const auto &[x, y] : operands(1000000, near)) {
    const xreal got = mine(x, y);
    const xreal want = fromld(ref(told(x), told(y)));
    ++checked;
    if (!same(got, want) && mismatches++ < 5)
      ADD_FAILURE() << what << " of " << show(x) << " and " << show(y)
                    << ": got " << show(got) << ", want " << show(want);
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(checked, 1000000);
}

TEST(Xreal, Multiply) {
  compare(
      "product", [](xreal x, xreal y) { return x * y; },
      [](long double x, long double y) { return x * y; },
      [](rng &r) {
        // 65 significant bits of product: every odd one is a tie.
        const int bits = 2 + r.below(62);
        return std::pair{
            narrow(r, bits, r.below(20) - 10),
            narrow(r, 65 - bits + r.below(3) - 1, r.below(20) - 10)};
      });
}

TEST(Xreal, Divide) {
  compare(
      "quotient", [](xreal x, xreal y) { return x / y; },
      [](long double x, long double y) { return x / y; },
      [](rng &r) {
        // x / y within a hair of a midpoint between two 64-bit quotients.
        const xreal y = full(r, r.below(20) - 10);
        const uint64_t q = r.next() | top;
        const u128 mid = (static_cast<u128>(q) * 2 + 1) * y.sig; // 2q+1 times y
        const int shift =
            128 - std::countl_zero(static_cast<uint64_t>(mid >> 64));
        auto sig = static_cast<uint64_t>(mid >> (shift - 64));
        sig += static_cast<uint64_t>(r.below(3)) - 1;
        return std::pair{xreal{sig | top, y.exp + r.below(3), false}, y};
      });
}

TEST(Xreal, AddAndSubtract) {
  const auto near = [](rng &r) {
    // y at, or one bit either side of, half an ulp of x.
    const xreal x = full(r, r.below(20) - 10);
    const int d = 62 + r.below(5);
    xreal y = narrow(r, 1 + r.below(4), x.exp - d);
    if (r.below(2) != 0)
      y.sig |= 1;
    return std::pair{x, y};
  };
  compare(
      "sum", [](xreal x, xreal y) { return x + y; },
      [](long double x, long double y) { return x + y; }, near);
  compare(
      "difference", [](xreal x, xreal y) { return x - y; },
      [](long double x, long double y) { return x - y; }, near);
}

TEST(Xreal, SquareRoot) {
  compare(
      "root",
      [](xreal x, xreal) {
        x.neg = false;
        return xsqrt(x);
      },
      [](long double x, long double) { return std::sqrt(std::fabs(x)); },
      [](rng &r) {
        // Close to the square of a midpoint R + 1/2 (a root is never
        // exactly halfway), or an exact square.
        const uint64_t root = r.next() | top;
        const u128 sq =
            static_cast<u128>(root) * root + (r.below(2) ? root : 0);
        const int odd = (sq >> 127) != 0 ? 1 : 0;
        auto sig = static_cast<uint64_t>(sq >> (63 + odd));
        sig += static_cast<uint64_t>(r.below(3)) - 1;
        const xreal x{sig | top, 2 * (r.below(20) - 10) + odd, false};
        return std::pair{x, x};
      });
}

TEST(Xreal, RoundsToDouble) {
  compare(
      "double", [](xreal x, xreal) { return tox(todouble(x)); },
      [](long double x, long double) {
        return static_cast<long double>(static_cast<double>(x));
      },
      [](rng &r) {
        // The eleven bits below a double's significand at or around a tie.
        const uint64_t low[] = {0x400, 0x3ff, 0x401, 0x7ff, 0};
        xreal x = full(r, r.below(60) - 30);
        x.sig = (x.sig & ~uint64_t{0x7ff}) | low[r.below(5)];
        return std::pair{x, x};
      });
}

TEST(Xreal, ComparesAndConvertsExactly) {
  if (!x87)
    GTEST_SKIP() << "long double is not the x87 80-bit format";
  int mismatches = 0;
  for (const auto &[x, y] : operands(1000000, [](rng &r) {
         const xreal x = full(r, r.below(4));
         xreal y = x;
         y.sig += static_cast<uint64_t>(r.below(3)) - 1;
         y.sig |= top;
         return std::pair{x, y};
       })) {
    const long double a = told(x);
    const long double b = told(y);
    if ((x < y) != (a < b) || (x > y) != (a > b) || (x <= y) != (a <= b) ||
        (x >= y) != (a >= b))
      ++mismatches;
    const double d = static_cast<double>(a);
    if (!same(tox(d), fromld(d)))
      ++mismatches;
  }
  EXPECT_EQ(mismatches, 0);
}

// The fast relative error against the subtraction it stands for.
TEST(Xreal, MinusOneIsTheRoundedDifference) {
  rng r;
  int mismatches = 0;
  const auto check = [&mismatches](xreal q) {
    const double want = todouble(q - tox(1));
    const double got = minusone(q);
    if (std::bit_cast<uint64_t>(got) != std::bit_cast<uint64_t>(want) &&
        mismatches++ < 5)
      ADD_FAILURE() << show(q) << ": got " << got << ", want " << want;
  };
  for (const uint64_t sig : edgesigs)
    for (const int e : edgeexps)
      check({sig, e, false});
  for (int i = 0; i < 1000000; ++i) {
    xreal q = full(r, r.below(4) - 2); // [1/4, 4): both paths
    const uint64_t off = r.next() >> (1 + r.below(63));
    if (r.below(3) == 0) // just above one, where bits cancel
      q = {top + off, 0, false};
    else if (r.below(2) == 0) // just below
      q = {~uint64_t{0} - off, -1, false};
    check(q);
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(minusone(tox(1)), 0.0);
  EXPECT_FALSE(std::signbit(minusone(tox(1))));
}

// Outside the normal range of a double (never in the program) the
// rounding to double still agrees with ldexp's single rounding.
TEST(Xreal, RoundsToDoubleOutsideTheNormalRange) {
  rng r;
  for (int i = 0; i < 100000; ++i) {
    const xreal x = full(r, r.below(2 * 1200) - 1200 - 1200 * (i % 2));
    uint64_t m = x.sig >> 11; // the nearest 53 bits, ties to even
    if ((x.sig & 0x7ff) > 0x400 || ((x.sig & 0x7ff) == 0x400 && (m & 1) != 0))
      ++m;
    const double want = std::ldexp(static_cast<double>(m), x.exp - 63 + 11);
    if (x.exp >= -1022 && x.exp <= 1023)
      continue;
    // Two roundings where the result is subnormal: ldexp's of the already
    // rounded 53 bits, as todouble makes them.
    const double got = todouble(x);
    ASSERT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(want))
        << show(x);
  }
}

// What the program depends on, on every platform.
TEST(Xreal, ZeroSignsAndSmallIntegers) {
  const xreal one = tox(1);
  EXPECT_EQ(todouble(one - one), 0.0);
  EXPECT_FALSE(std::signbit(todouble(one - one)));
  EXPECT_TRUE(std::signbit(todouble(-tox(0.0) + -tox(0.0))));
  EXPECT_TRUE(std::signbit(todouble(tox(-2) * tox(0.0))));
  EXPECT_EQ(todouble(tox(10) * tox(10)), 100.0);
  EXPECT_EQ(todouble(xsqrt(tox(2.25))), 1.5);
  EXPECT_EQ(xcmp(tox(0.0), -tox(0.0)), 0);
  // 1.0e-8 lies just above 1e-8: its product with 1e8 is above 1 before
  // the product is rounded to double, and equal to 1 after.
  EXPECT_GT(tox(1.0e-8) * tox(1e8), one);
  EXPECT_EQ(1.0e-8 * 1e8, 1.0);
  // 2.7 / 1.8 against 1.5: a hair above in extended precision, exactly 0
  // in double.
  EXPECT_GT(todouble(tox(2.7) / (tox(1.8) * tox(1.5)) - one), 0.0);
  EXPECT_EQ(2.7 / (1.8 * 1.5) - 1, 0.0);
}

} // namespace
