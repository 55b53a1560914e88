// Compiled by the tests, never linked: a row whose writes could run past
// its room must not compile. As it stands, the row writes 13 bytes and
// then a conversion, which needs NUMFMT_ROOM bytes: as much as the room
// has, so it compiles. With ROW_OVERLONG one byte more comes before the
// conversion, and the row cursor's type refuses it.
#include "report/numfmt.h"

char *row(char *p, const char *end) {
  const rowcursor<13 + NUMFMT_ROOM> c(p, end);
#ifdef ROW_OVERLONG
  return c.put("fourteen bytes").g<6>(1.0).end();
#else
  return c.put("thirteen byte").g<6>(1.0).end();
#endif
}
