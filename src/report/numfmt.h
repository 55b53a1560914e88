// printf's "%.*g" and "%+.*f" conversions without printf, exactly as
// printf gives them in the C locale (tests compare the two): the digits
// come from exact integer arithmetic on the double's binary value, rounded
// ties-to-even as printf rounds; what that cannot reach is left to the
// C++ library's to_chars, or to snprintf where it has none for double. Values
// of three significant digits (table entries in some decade) are written from
// those digits.
#ifndef VALFIT_NUMFMT_H
#define VALFIT_NUMFMT_H

#include <cstdint>

// Room each conversion needs at p: any double in general form, and a
// fixed form with up to 8 decimals of a value below 1e40 in magnitude.
// A conversion may write anywhere in that room; what counts ends where
// it returns.
enum { NUMFMT_ROOM = 64 };

// digits * 10^exp, digits in [100, 999]: 4.7 is {470, -2}.
struct deci {
  int digits;
  int exp;
};

// The three significant digits of a double that lies within a few ulps
// of such a value, as every table entry times a power of ten does.
deci decimalof(double v);

// Each writes at p and returns the end of what it wrote.
char *fmtg(char *p, double v, int precision);     // "%.*g"
char *fmtdeci(char *p, deci v, int precision);    // "%.*g" of v
char *fmt3deci(char *p, deci v);                  // "%3.3g" of v
char *fmtfplus(char *p, double v, int precision); // "%+.*f"
char *fmtstr(char *p, const char *s);             // "%s"

// The eight decimal digits of d, below 10^8, leading zeros included, at s:
// what the conversions are written from.
void fmteight(char *s, uint32_t d);

#endif
