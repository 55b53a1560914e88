// The arithmetic's building blocks where their callers cannot show a
// fault alone: the range of the log10 estimate, the sticky shift at its
// edges, and the fields of a double.
#include "primitives.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// e * log10(2) is never an integer for e != 0, and for |e| <= 1650 it
// stays more than 3e-5 from one, far beyond the error of this product in
// double (below 1e-12), so its floor is the true one.
TEST(Primitives, Log10Pow2OverItsWholeRange) {
  for (int e = -1650; e <= 1650; ++e)
    ASSERT_EQ(log10pow2(e), static_cast<int>(std::floor(e * std::log10(2.0))))
        << e;
}

TEST(Primitives, ShiftRightJamKeepsWhatFellOff) {
  const u128 one = 1;
  const u128 top = one << 127;
  struct shiftcase {
    u128 x;
    int d;
    u128 want;
  } cases[] = {
      {0b1011, 0, 0b1011},
      {0b1000, 3, 0b1},
      {0b1001, 3, 0b1},
      {0b10100, 2, 0b101},
      {0b10101, 2, 0b101},
      {0b10110, 2, 0b101},
      {top, 127, 1},
      {top | 1, 127, 1},
      {top, 128, 1},
      {one << 64, 200, 1},
      {0, 200, 0},
      {top >> 1, 126, 1},
      {(top >> 1) | 1, 126, 1},
      {top, 1, top >> 1},
  };
  for (const shiftcase &c : cases)
    EXPECT_TRUE(shiftrightjam(c.x, c.d) == c.want) << c.d;
}

TEST(Primitives, RoundsUpAboveHalfAndOnOddTies) {
  EXPECT_FALSE(roundsup(3u, 4u, 6u));
  EXPECT_FALSE(roundsup(3u, 4u, 7u));
  EXPECT_FALSE(roundsup(4u, 4u, 6u));
  EXPECT_TRUE(roundsup(4u, 4u, 7u));
  EXPECT_TRUE(roundsup(5u, 4u, 6u));
}

TEST(Primitives, FieldsOfADouble) {
  const dfields f = decode(-1.5);
  EXPECT_TRUE(f.neg);
  EXPECT_EQ(f.field, DOUBLE_BIAS);
  EXPECT_EQ(f.frac, DOUBLE_HIDDEN >> 1);
  EXPECT_EQ(decode(0.0).field, 0);
  EXPECT_EQ(decode(HUGE_VAL).field, DOUBLE_FIELD_MAX);
  for (double d : {1.0, -0.1, 3.1623, 1e-8, 99999999.0, 0x1p-1074})
    EXPECT_EQ(encode(decode(d)), d);
}

} // namespace
