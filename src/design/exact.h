// Exact arithmetic for the design search: whole numbers of a fixed width
// and fractions of them, with no rounding anywhere. A fraction is not
// reduced; its width is bounded by the design's inputs instead (see
// design.cpp for the budget), and a product past the width stops the
// program rather than give a wrong answer.
#ifndef VALFIT_DESIGN_EXACT_H
#define VALFIT_DESIGN_EXACT_H

#include "primitives.h"

#include <cstdint>

// Limbs of 64 bits: 1024 bits in all.
enum { WIDE_LIMBS = 16, WIDE_BITS = 64 * WIDE_LIMBS };

// A whole number >= 0: used limbs, least significant first, the top one
// not zero (no limbs for zero).
struct wide {
  std::uint64_t limb[WIDE_LIMBS];
  int used;
};

wide wof(std::uint64_t x);
wide wmul(const wide &a, const wide &b);
wide wadd(const wide &a, const wide &b);
// a - b for a >= b.
wide wsub(const wide &a, const wide &b);
// -1, 0 or +1 as a is below, equal to or above b.
int wcmp(const wide &a, const wide &b);
bool wzero(const wide &a);

// A signed fraction num / den, den > 0.
struct frac {
  wide num;
  wide den;
  bool neg;
};

frac fof(std::int64_t n, std::int64_t d = 1);
frac fmul(const frac &a, const frac &b);
frac fdiv(const frac &a, const frac &b); // b not zero
frac fadd(const frac &a, const frac &b);
frac fsub(const frac &lhs, const frac &rhs);
// -1, 0 or +1 as a is below, equal to or above b.
int fcmp(const frac &a, const frac &b);
// The same, of |a| and |b|.
int fcmpabs(const frac &a, const frac &b);
bool fzero(const frac &a);
// The double nearest a, ties to the even: for what is shown.
double fvalue(const frac &a);

#endif
