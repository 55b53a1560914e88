// printf's "%.*g" and "%+.*f" conversions without printf, exactly as
// printf gives them in the C locale (tests compare the two): the digits
// come from exact integer arithmetic on the double's binary value, rounded
// ties-to-even as printf rounds; what that cannot reach is left to the
// C++ library's to_chars, or to snprintf where it has none for double. Values
// of three significant digits (table entries in some decade) are written from
// those digits.
#ifndef VALFIT_NUMFMT_H
#define VALFIT_NUMFMT_H

#include <cstddef>

// The longest text of a general form of up to 17 digits: a sign, the
// digits, the point and an exponent such as "e-308".
constexpr int generallongest(int precision) { return 1 + precision + 1 + 5; }
// The longest text of a fixed form of a value below 1e40 in magnitude: a
// sign, 40 digits, the point and the decimals.
constexpr int fixedlongest(int decimals) { return 1 + 40 + 1 + decimals; }

// The room a conversion may use at its destination: its text, at most
// that of a fixed form with 8 decimals, and past the end it returns, the
// rest of the whole pieces its digits are copied in, which are never
// shown.
enum { NUMFMT_ROOM = 64 };
static_assert(generallongest(17) <= fixedlongest(8) &&
              fixedlongest(8) < NUMFMT_ROOM);

class rowroom;

// Where a conversion writes: a place with NUMFMT_ROOM bytes that are the
// conversion's to use: a whole array, where the compiler checks that it
// is that large, or a place inside a report's row, which only the row's
// room (report.cpp) makes, as it alone knows how much of it is left.
class numdest {
public:
  template <size_t n> explicit numdest(char (&a)[n]) : p(a) {
    static_assert(n >= NUMFMT_ROOM, "a conversion needs NUMFMT_ROOM bytes");
  }
  char *p;

private:
  friend class rowroom;
  struct inrow {};
  numdest(inrow /*unused*/, char *at) : p(at) {}
};

// digits * 10^exp, digits in [100, 999]: 4.7 is {470, -2}.
struct deci {
  int digits;
  int exp;
};

// The three significant digits of a double that lies within a few ulps
// of such a value, as every table entry times a power of ten does.
deci decimalof(double v);

// Each writes at its destination and returns the end of its text.
char *fmtg(numdest to, double v, int precision);     // "%.*g"
char *fmtdeci(numdest to, deci v, int precision);    // "%.*g" of v
char *fmt3deci(numdest to, deci v);                  // "%3.3g" of v
char *fmtfplus(numdest to, double v, int precision); // "%+.*f"
// "%s": exactly the text, so any place with room for it will do.
char *fmtstr(char *p, const char *s);

#endif
