// printf's "%.*g" and "%+.*f" conversions without printf: the C++
// library's to_chars with a precision converts exactly as printf does in
// the C locale; widths, padding and the plus sign are added here.
#ifndef VALFIT_NUMFMT_H
#define VALFIT_NUMFMT_H

// Room each conversion may need: any double in general form, and a fixed
// form with up to 8 decimals of a value below 1e40 in magnitude.
enum { NUMFMT_ROOM = 64 };

// Each writes at p and returns the end of what it wrote.
char *fmtg(char *p, double v, int precision);     // "%.*g"
char *fmt3g(char *p, double v);                   // "%3.3g"
char *fmtfplus(char *p, double v, int precision); // "%+.*f"
char *fmtstr(char *p, const char *s);             // "%s"

#endif
