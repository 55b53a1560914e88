#include "numfmt.h"

#include <charconv>
#include <cmath>
#include <cstring>

char *fmtg(char *p, double v, int precision) {
  return std::to_chars(p, p + NUMFMT_ROOM, v, std::chars_format::general,
                       precision)
      .ptr;
}

char *fmt3g(char *p, double v) {
  constexpr long width = 3;
  char *end = fmtg(p, v, 3);
  const long len = end - p;
  if (len >= width)
    return end;
  const long pad = width - len;
  memmove(p + pad, p, static_cast<size_t>(len));
  memset(p, ' ', static_cast<size_t>(pad));
  return p + width;
}

char *fmtfplus(char *p, double v, int precision) {
  // to_chars writes the minus sign itself, -0.0 included, as printf does.
  if (!std::signbit(v))
    *p++ = '+';
  return std::to_chars(p, p + NUMFMT_ROOM - 1, v, std::chars_format::fixed,
                       precision)
      .ptr;
}

char *fmtstr(char *p, const char *s) {
  while (*s != '\0')
    *p++ = *s++;
  return p;
}
