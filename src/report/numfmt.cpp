#include "report/numfmt.h"

#include "primitives.h"
#include "report/digits.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace {

// Not "pow10": some C libraries declare a function of that name.
constexpr uint64_t tens[] = {1,
                             10,
                             100,
                             1000,
                             10000,
                             100000,
                             1000000,
                             10000000,
                             100000000,
                             1000000000,
                             10000000000,
                             100000000000,
                             1000000000000,
                             10000000000000,
                             100000000000000,
                             1000000000000000,
                             10000000000000000,
                             100000000000000000,
                             1000000000000000000};
constexpr int maxpow10 = 18;

// The smallest double not below 10^k, for k = -20 ... 18: x >=
// powfloor[k - minpow] exactly when the double x is at least 10^k. For k
// >= 0 that is 10^k itself, exact in a double up to 10^22; for k < 0 it
// is the double nearest 10^k where that lies above 10^k, else the next
// double up, decided against the exact fraction 1 / 10^-k. A test
// converts the doubles at and around each power at every precision.
constexpr int minpow = -20;
constexpr double powfloor[] = {
    0x1.79ca10c924224p-67, // 1e-20
    0x1.d83c94fb6d2adp-64, // 1e-19
    0x1.2725dd1d243acp-60, // 1e-18
    0x1.70ef54646d497p-57, // 1e-17
    0x1.cd2b297d889bdp-54, // 1e-16
    0x1.203af9ee75616p-50, // 1e-15
    0x1.6849b86a12b9cp-47, // 1e-14
    0x1.c25c268497682p-44, // 1e-13
    0x1.19799812dea12p-40, // 1e-12
    0x1.5fd7fe1796496p-37, // 1e-11
    0x1.b7cdfd9d7bdbbp-34, // 1e-10
    0x1.12e0be826d695p-30, // 1e-9
    0x1.5798ee2308c3ap-27, // 1e-8
    0x1.ad7f29abcaf49p-24, // 1e-7
    0x1.0c6f7a0b5ed8ep-20, // 1e-6
    0x1.4f8b588e368f1p-17, // 1e-5
    0x1.a36e2eb1c432dp-14, // 1e-4
    0x1.0624dd2f1a9fcp-10, // 1e-3
    0x1.47ae147ae147bp-7,  // 1e-2
    0x1.999999999999ap-4,  // 1e-1
    0x1.0000000000000p+0,  // 1e0
    0x1.4000000000000p+3,  // 1e1
    0x1.9000000000000p+6,  // 1e2
    0x1.f400000000000p+9,  // 1e3
    0x1.3880000000000p+13, // 1e4
    0x1.86a0000000000p+16, // 1e5
    0x1.e848000000000p+19, // 1e6
    0x1.312d000000000p+23, // 1e7
    0x1.7d78400000000p+26, // 1e8
    0x1.dcd6500000000p+29, // 1e9
    0x1.2a05f20000000p+33, // 1e10
    0x1.74876e8000000p+36, // 1e11
    0x1.d1a94a2000000p+39, // 1e12
    0x1.2309ce5400000p+43, // 1e13
    0x1.6bcc41e900000p+46, // 1e14
    0x1.c6bf526340000p+49, // 1e15
    0x1.1c37937e08000p+53, // 1e16
    0x1.6345785d8a000p+56, // 1e17
    0x1.bc16d674ec800p+59, // 1e18
};

// Rounds num / den to nearest, ties to even, from the exact remainder.
uint64_t roundeddiv(u128 num, u128 den) {
  if ((den >> 64) == 0 && (num >> 64) < den) { // one narrowing division
    const auto d = static_cast<uint64_t>(den);
    auto [q, rem] = divide(num, d);
    if (roundsup(static_cast<u128>(rem) << 1, u128{d}, q))
      ++q;
    return q;
  }
  auto q = static_cast<uint64_t>(num / den);
  if (roundsup((num % den) << 1, den, q))
    ++q;
  return q;
}

// round(|x| * 10^p) for the normal x with fields f, exactly and ties to even,
// as printf rounds the exact binary value; false where the result or the
// intermediates would not fit, and the caller converts another way.
bool scaled(dfields f, int p, uint64_t *out) {
  if (f.field == 0 || f.field == DOUBLE_FIELD_MAX || p < -maxpow10 ||
      p > maxpow10)
    return false;
  const uint64_t m = f.frac | DOUBLE_HIDDEN;
  const int e = f.field - DOUBLE_BIAS - DOUBLE_MANTISSA_BITS; // x = m * 2^e
  if (p >= 0) {
    const u128 a = static_cast<u128>(m) * tens[p]; // below 2^113
    if (e >= 0) {
      if (e > 10 || (a << e) >> 64 != 0)
        return false;
      *out = static_cast<uint64_t>(a << e);
      return true;
    }
    // a / 2^-e: the quotient, and the bits it drops in their own places
    // at the top of 128 bits, against the half there.
    const int shift = -e;
    if (shift >= 128 || (a >> shift) >> 64 != 0)
      return false;
    auto q = static_cast<uint64_t>(a >> shift);
    if (roundsup(a << (128 - shift), u128{1} << 127, q))
      ++q;
    *out = q;
    return true;
  }
  // x / 10^-p
  if (e >= 0) {
    if (e > 60)
      return false;
    *out = roundeddiv(static_cast<u128>(m) << e, tens[-p]);
    return true;
  }
  if (-e > 60)
    return false;
  *out = roundeddiv(m, static_cast<u128>(tens[-p]) << -e);
  return true;
}

// A number's digits, laid out before they are placed: the conversions
// copy them in whole pieces, which may carry bytes past the digits. Those
// land beyond where the conversion ends, inside its room, and are never
// shown.
struct digitbuf {
  char s[64];
};

constexpr int DIGITS_PIECE = 32; // bytes a piece of digits takes

// A piece of digits from a digit buffer to a destination: within both as
// long as it starts no later than the bounds below.
void piece(char *to, const char *from) { memcpy(to, from, DIGITS_PIECE); }

// The latest start of a piece, counted from the destination: a sign, then
// up to 17 digits and the point in general form, 20 digits and the point
// in fixed form (below 10^20, the exact arithmetic's reach).
constexpr int GENERAL_LASTPIECE = 1 + 17 + 1;
constexpr int FIXED_LASTPIECE = 1 + 20 + 1;
static_assert(GENERAL_LASTPIECE + DIGITS_PIECE <= NUMFMT_ROOM &&
              FIXED_LASTPIECE + DIGITS_PIECE <= NUMFMT_ROOM);
// In the digit buffer a piece starts at the latest after the 20 digits
// of a fixed form.
static_assert(20 + DIGITS_PIECE <= sizeof(digitbuf));

// The n decimal digits of d, n above 8, leading zeros included, at s.
const char *longdigits(char *s, uint64_t d, int n) {
  int i = n;
  while (i > 9) { // beyond what 32 bits hold
    s[--i] = static_cast<char>('0' + d % 10);
    d /= 10;
  }
  auto w = static_cast<uint32_t>(d);
  while (i >= 2) {
    i -= 2;
    twodigits(s + i, w % 100);
    w /= 100;
  }
  if (i == 1)
    s[0] = static_cast<char>('0' + w);
  return s;
}

// The n decimal digits of d, leading zeros included, in b; returns where
// they start.
const char *digits(digitbuf &b, uint64_t d, int n) {
  if (n > 8)
    return longdigits(b.s, d, n);
  // The usual case: eight digits, the last n of them.
  eightdigits(b.s, static_cast<uint32_t>(d));
  return b.s + 8 - n;
}

// Significant digits: len digits at s (trailing zeros dropped, one digit
// stays) of a conversion at precision n.
struct sigdigits {
  const char *s;
  int len;
  int n;
};

// "%.*g" from the significant digits r, x the decimal exponent of the
// first. Whole pieces are copied and the end moved to where the
// conversion ends.
char *general(char *p, sigdigits r, int x) {
  const char *s = r.s;
  const int len = r.len;
  const int n = r.n;
  if (x < -4 || x >= n) {
    p[0] = s[0];
    p[1] = '.';
    piece(p + 2, s + 1);
    p += len > 1 ? len + 1 : 1;
    p[0] = 'e';
    p[1] = x < 0 ? '-' : '+';
    p += 2;
    int a = x < 0 ? -x : x;
    if (a >= 100) {
      *p++ = static_cast<char>('0' + a / 100);
      a %= 100;
    }
    twodigits(p, static_cast<uint64_t>(a));
    return p + 2;
  }
  if (x < 0) { // "0." and up to three zeros before the digits
    constexpr char lead[] = {'0', '.', '0', '0', '0', '0', '0', '0'};
    memcpy(p, lead, sizeof lead);
    p += 1 - x;
    piece(p, s);
    return p + len;
  }
  piece(p, s);
  if (len <= x + 1) // a whole number: its zeros are among the n digits
    return p + x + 1;
  p[x + 1] = '.';
  piece(p + x + 2, s + x + 1);
  return p + len + 1;
}

// The significant digits of the n digits at s: trailing zeros dropped,
// one digit stays.
int significant(const char *s, int n) {
  int len = n;
  while (len > 1 && s[len - 1] == '0')
    --len;
  return len;
}

// What the exact arithmetic does not reach: to_chars, which converts as
// printf does, or printf itself, exact in glibc and emscripten's C
// library. emscripten's C++ library has no to_chars for double, and
// glibc's printf spares the program libstdc++'s to_chars, which would
// bring in the maths library (for its rounding-mode calls) and with it
// another library for the loader to map at every start.
// Their texts end inside the conversion's room, as every caller goes on
// writing after them: a text longer than the room, which no value or
// precision a report shows comes near (generallongest and fixedlongest
// count its longest), stops the run rather than write past the room.
#if defined(__cpp_lib_to_chars) && !defined(__GLIBC__)
char *slowg(char *p, double v, int precision) {
  const std::to_chars_result r = std::to_chars(
      p, p + NUMFMT_ROOM, v, std::chars_format::general, precision);
  if (r.ec != std::errc{})
    std::abort();
  return r.ptr;
}

char *slowf(char *p, double x, int precision) {
  const std::to_chars_result r = std::to_chars(
      p, p + NUMFMT_ROOM - 1, x, std::chars_format::fixed, precision);
  if (r.ec != std::errc{})
    std::abort();
  return r.ptr;
}
#else
char *slowg(char *p, double v, int precision) {
  const int n = snprintf(p, NUMFMT_ROOM, "%.*g", precision, v);
  if (n < 0 || n >= NUMFMT_ROOM)
    std::abort();
  return p + n;
}

char *slowf(char *p, double x, int precision) {
  const int n = snprintf(p, NUMFMT_ROOM - 1, "%.*f", precision, x);
  if (n < 0 || n >= NUMFMT_ROOM - 1)
    std::abort();
  return p + n;
}
#endif

} // namespace

char *fmtg(numdest to, double v, int precision) {
  char *p = to.p;
  const double x = std::fabs(v);
  const dfields f = decode(x);
  if (f.field == 0 || f.field == DOUBLE_FIELD_MAX || precision < 1 ||
      precision > 17) // the pieces' room counts 17 digits at most
    return slowg(p, v, precision);
  // floor(log10(x)) is this estimate or one more; the first power of ten
  // above the estimate settles which.
  int e10 = log10pow2(f.field - DOUBLE_BIAS);
  if (e10 + 1 >= minpow && e10 < maxpow10 && x >= powfloor[e10 + 1 - minpow])
    ++e10;
  uint64_t d = 0;
  for (;;) {
    if (!scaled(f, precision - 1 - e10, &d))
      return slowg(p, v, precision);
    if (d < tens[precision])
      break;
    ++e10;
    // Rounding that carried into a new digit (9.9999996) makes exactly
    // 10^precision: one digit fewer at the next exponent is 10^(precision
    // - 1), as x lies less than a twentieth of a unit below it there.
    if (d == tens[precision]) {
      d = tens[precision - 1];
      break;
    }
  }
  if (std::signbit(v))
    *p++ = '-';
  digitbuf b;
  const char *s = digits(b, d, precision);
  return general(p, {s, significant(s, precision), precision}, e10);
}

char *fmtdeci(numdest to, deci v, int precision) {
  // The value is d[0].d[1]d[2] times 10^x, its three digits all there is
  // at any precision of three or more; a whole number shows zeros past
  // them (up to precision 17), which the piece copied brings along.
  digitbuf b;
  memcpy(b.s + 3, "0000000000000000", 16);
  const int hundreds = v.digits / 100;
  const int rest = v.digits % 100;
  b.s[0] = static_cast<char>('0' + hundreds);
  twodigits(b.s + 1, static_cast<uint64_t>(rest));
  const int len = rest == 0 ? 1 : rest % 10 == 0 ? 2 : 3;
  return general(to.p, {b.s, len, precision}, v.exp + 2);
}

char *fmt3deci(numdest to, deci v) {
  constexpr long width = 3;
  char *const p = to.p;
  char *end = fmtdeci(to, v, 3);
  const long len = end - p;
  if (len >= width)
    return end;
  const long pad = width - len;
  memmove(p + pad, p, static_cast<size_t>(len));
  memset(p, ' ', static_cast<size_t>(pad));
  return p + width;
}

deci decimalof(double v) {
  // v is within a few ulps of three significant digits; any factor of
  // ten that brings it to [100, 1000) rounds to them.
  deci r{0, -2};
  double x = v * 100;
  while (x >= 999.5) {
    x *= 0.1;
    ++r.exp;
  }
  while (x < 99.5) {
    x *= 10;
    --r.exp;
  }
  r.digits = static_cast<int>(x);
  if (x - r.digits >= 0.5)
    ++r.digits;
  return r;
}

char *fmtfplus(numdest to, double v, int precision) {
  char *p = to.p;
  *p++ = std::signbit(v) ? '-' : '+';
  const double x = std::fabs(v);
  uint64_t d = 0;
  // The pieces' room counts the digits the exact arithmetic reaches;
  // beyond them, the slow way.
  if (precision > maxpow10 || (x != 0 && !scaled(decode(x), precision, &d))) {
    return slowf(p, x, precision);
  }
  // At least one digit before the point.
  int n = precision + 1;
  while (n <= maxpow10 && d >= tens[n])
    ++n;
  if (n > maxpow10 && d >= tens[maxpow10] * 10)
    n = maxpow10 + 2;
  digitbuf b;
  const char *s = digits(b, d, n);
  const int whole = n - precision;
  piece(p, s);
  p += whole;
  if (precision > 0) {
    *p = '.';
    piece(p + 1, s + whole);
    p += precision + 1;
  }
  return p;
}
