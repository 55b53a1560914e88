// Decimal digits from binary integers, two at a time from a table: what
// the conversions are written from.
#ifndef VALFIT_DIGITS_H
#define VALFIT_DIGITS_H

#include <cstdint>
#include <cstring>

inline constexpr char digitpairs[] = "00010203040506070809"
                                     "10111213141516171819"
                                     "20212223242526272829"
                                     "30313233343536373839"
                                     "40414243444546474849"
                                     "50515253545556575859"
                                     "60616263646566676869"
                                     "70717273747576777879"
                                     "80818283848586878889"
                                     "90919293949596979899";

// The two digits of v, below 100, at s.
inline void twodigits(char *s, uint64_t v) { memcpy(s, digitpairs + 2 * v, 2); }

// 2^48 / 10^6 rounded up: d * DIV_1E6 / 2^16 is d / 10^6 in fixed point
// with 32 bits after the point, above the exact quotient by d * 0.29 /
// 2^16 at most (the rounding up), less the floor the shift takes.
inline constexpr uint64_t DIV_1E6 = 281474977;
static_assert(DIV_1E6 == ((uint64_t{1} << 48) + 999999) / 1000000);

// The eight digits of d below 10^8, leading zeros included, at s. The
// fixed-point quotient plus one is never below the exact d / 10^6 and
// above it by less than 10^8 * 0.29 / 2^16 + 1 < 443 in the last bit,
// well under 2^32 / 10^6 (4,294): so each multiplication of the fraction
// by 100 brings up the next two digits exactly, for every d below 10^8
// (a test checks them all). From 10^8 on the first two would be 100.
inline void eightdigits(char *s, uint32_t d) {
  constexpr uint64_t low = 0xffffffff;
  uint64_t t = ((uint64_t{d} * DIV_1E6) >> 16) + 1;
  twodigits(s, t >> 32);
  t = (t & low) * 100;
  twodigits(s + 2, t >> 32);
  t = (t & low) * 100;
  twodigits(s + 4, t >> 32);
  t = (t & low) * 100;
  twodigits(s + 6, t >> 32);
}

#endif
