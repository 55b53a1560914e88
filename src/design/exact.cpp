// Schoolbook arithmetic on 64-bit limbs: a product of a limbs by b limbs
// takes a * b steps, so the short numbers the search mostly meets cost
// little.
#include "design/exact.h"

#include <algorithm>
#include <cmath>

namespace {

void trim(wide &a) {
  while (a.used > 0 && a.limb[a.used - 1] == 0)
    --a.used;
}

// A fraction of these parts; zero has no sign.
frac make(const wide &n, const wide &d, bool neg) {
  frac f{n, d, neg};
  if (wzero(f.num))
    f.neg = false;
  return f;
}

} // namespace

// Only the used limbs of a wide are ever read, so only they are written:
// a zeroed whole would cost more than most products.
wide wof(std::uint64_t x) {
  wide w;
  w.limb[0] = x;
  w.used = x != 0 ? 1 : 0;
  return w;
}

bool wzero(const wide &a) { return a.used == 0; }

wide wmul(const wide &a, const wide &b) {
  wide r;
  r.used = 0;
  if (a.used == 0 || b.used == 0)
    return r;
  // The design's inputs are bounded so that no figure reaches the width
  // (design.cpp): a product that would is a fault, never an answer.
  if (a.used + b.used > WIDE_LIMBS + 1)
    __builtin_trap();
  std::fill(r.limb, r.limb + std::min(a.used + b.used, int{WIDE_LIMBS}),
            std::uint64_t{0});
  for (int i = 0; i < a.used; ++i) {
    std::uint64_t carry = 0;
    for (int j = 0; j < b.used; ++j) {
      if (i + j >= WIDE_LIMBS) {
        if (a.limb[i] != 0 && b.limb[j] != 0)
          __builtin_trap();
        continue;
      }
      const u128 t =
          static_cast<u128>(a.limb[i]) * b.limb[j] + r.limb[i + j] + carry;
      r.limb[i + j] = static_cast<std::uint64_t>(t);
      carry = static_cast<std::uint64_t>(t >> 64);
    }
    if (i + b.used < WIDE_LIMBS)
      r.limb[i + b.used] = carry;
    else if (carry != 0)
      __builtin_trap();
  }
  r.used = std::min(a.used + b.used, static_cast<int>(WIDE_LIMBS));
  trim(r);
  return r;
}

wide wadd(const wide &a, const wide &b) {
  wide r;
  const int n = std::max(a.used, b.used);
  std::uint64_t carry = 0;
  for (int i = 0; i < n; ++i) {
    const u128 t = static_cast<u128>(i < a.used ? a.limb[i] : 0) +
                   (i < b.used ? b.limb[i] : 0) + carry;
    r.limb[i] = static_cast<std::uint64_t>(t);
    carry = static_cast<std::uint64_t>(t >> 64);
  }
  r.used = n;
  if (carry != 0) {
    if (n == WIDE_LIMBS)
      __builtin_trap();
    r.limb[n] = carry;
    r.used = n + 1;
  }
  return r;
}

wide wsub(const wide &a, const wide &b) {
  wide r;
  std::uint64_t borrow = 0;
  for (int i = 0; i < a.used; ++i) {
    const std::uint64_t y = i < b.used ? b.limb[i] : 0;
    const std::uint64_t x = a.limb[i];
    const std::uint64_t d = x - y - borrow;
    borrow = (x < y || (x == y && borrow != 0)) ? 1 : 0;
    r.limb[i] = d;
  }
  r.used = a.used;
  trim(r);
  return r;
}

int wcmp(const wide &a, const wide &b) {
  if (a.used != b.used)
    return a.used < b.used ? -1 : 1;
  for (int i = a.used - 1; i >= 0; --i)
    if (a.limb[i] != b.limb[i])
      return a.limb[i] < b.limb[i] ? -1 : 1;
  return 0;
}

frac fof(std::int64_t n, std::int64_t d) {
  const bool neg = (n < 0) != (d < 0);
  const auto mag = [](std::int64_t x) {
    return x < 0 ? 0 - static_cast<std::uint64_t>(x)
                 : static_cast<std::uint64_t>(x);
  };
  return make(wof(mag(n)), wof(mag(d)), neg);
}

frac fmul(const frac &a, const frac &b) {
  return make(wmul(a.num, b.num), wmul(a.den, b.den), a.neg != b.neg);
}

frac fdiv(const frac &a, const frac &b) {
  return make(wmul(a.num, b.den), wmul(a.den, b.num), a.neg != b.neg);
}

frac fadd(const frac &a, const frac &b) {
  const wide x = wmul(a.num, b.den);
  const wide y = wmul(b.num, a.den);
  const wide d = wmul(a.den, b.den);
  if (a.neg == b.neg)
    return make(wadd(x, y), d, a.neg);
  // Signs differ: the larger magnitude's sign.
  if (wcmp(x, y) >= 0)
    return make(wsub(x, y), d, a.neg);
  return make(wsub(y, x), d, b.neg);
}

frac fsub(const frac &lhs, const frac &rhs) {
  frac minus = rhs;
  minus.neg = !rhs.neg && !wzero(rhs.num);
  return fadd(lhs, minus);
}

int fcmpabs(const frac &a, const frac &b) {
  return wcmp(wmul(a.num, b.den), wmul(b.num, a.den));
}

int fcmp(const frac &a, const frac &b) {
  if (a.neg != b.neg)
    return a.neg ? -1 : 1;
  const int c = fcmpabs(a, b);
  return a.neg ? -c : c;
}

bool fzero(const frac &a) { return wzero(a.num); }

namespace {

// 2^k exactly.
wide wpow2(int k) {
  wide w;
  std::fill(w.limb, w.limb + k / 64, std::uint64_t{0});
  w.limb[k / 64] = std::uint64_t{1} << (k % 64);
  w.used = k / 64 + 1;
  return w;
}

// A finite double x >= 0 exactly, as m 2^e: its 53-bit significand.
void binary(double x, std::uint64_t *m, int *e) {
  int k = 0;
  const double f = std::frexp(x, &k);
  *m = static_cast<std::uint64_t>(std::ldexp(f, 53));
  *e = k - 53;
}

// The exact value halfway between two doubles >= 0.
frac halfway(double x, double y) {
  std::uint64_t m[2];
  int e[2];
  binary(x, &m[0], &e[0]);
  binary(y, &m[1], &e[1]);
  // The sum over the lower exponent, then that exponent less one for
  // the halving.
  const int base = std::min(e[0], e[1]);
  const int low = base - 1;
  frac f = fof(0);
  for (int i = 0; i < 2; ++i)
    f.num = wadd(f.num, wmul(wof(m[i]), wpow2(e[i] - base)));
  f.den = wof(1);
  if (low >= 0)
    f.num = wmul(f.num, wpow2(low));
  else
    f.den = wpow2(-low);
  return f;
}

bool oddlast(double x) {
  std::uint64_t m = 0;
  int e = 0;
  binary(x, &m, &e);
  return (m & 1) != 0;
}

} // namespace

double fvalue(const frac &a) {
  if (wzero(a.num))
    return 0;
  // Both parts scaled down together to their top 64 bits or so, so that
  // neither overflows a double's range; the quotient is then within a
  // few last places of the double nearest, which the steps below find.
  const wide &n = a.num;
  const wide &d = a.den;
  const int drop = std::max(0, std::min(n.used, d.used) - 2);
  double x = 0;
  double y = 0;
  for (int i = n.used - 1; i >= drop; --i)
    x = x * 18446744073709551616.0 + static_cast<double>(n.limb[i]);
  for (int i = d.used - 1; i >= drop; --i)
    y = y * 18446744073709551616.0 + static_cast<double>(d.limb[i]);
  double v = x / y;
  frac mag = a;
  mag.neg = false;
  // Nearest, ties to the even significand: above the midpoint to the
  // next double up, below the one to the next down.
  for (int step = 0; step < 16 && v > 0 && std::isfinite(v); ++step) {
    const double up = std::nextafter(v, HUGE_VAL);
    const double down = std::nextafter(v, 0.0);
    const int above = fcmp(mag, halfway(v, up));
    if (above > 0 || (above == 0 && oddlast(v))) {
      v = up;
      continue;
    }
    const int below = down > 0 ? fcmp(mag, halfway(down, v)) : 1;
    if (below < 0 || (below == 0 && oddlast(v))) {
      v = down;
      continue;
    }
    break;
  }
  return a.neg ? -v : v;
}
