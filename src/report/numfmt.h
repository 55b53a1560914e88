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
#include <cstdlib>
#include <cstring>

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

// digits * 10^exp, digits in [100, 999]: 4.7 is {470, -2}.
struct deci {
  int digits;
  int exp;
};

// The three significant digits of a double that lies within a few ulps
// of such a value, as every table entry times a power of ten does.
deci decimalof(double v);

// Where a conversion writes: a place with NUMFMT_ROOM bytes that are the
// conversion's to use. Made from a whole array, where the compiler checks
// that it is that large, or by a row cursor (below) where its bound
// leaves that room.
class numdest {
public:
  template <size_t n> explicit numdest(char (&a)[n]) : p(a) {
    static_assert(n >= NUMFMT_ROOM, "a conversion needs NUMFMT_ROOM bytes");
  }

private:
  struct inroom {}; // a place that the maker knows has the room
  numdest(inroom /*unused*/, char *at) : p(at) {}
  char *p;
  template <long, long> friend class rowcursor;
  friend char *fmtg(numdest to, double v, int precision);
  friend char *fmtdeci(numdest to, deci v, int precision);
  friend char *fmt3deci(numdest to, deci v);
  friend char *fmtfplus(numdest to, double v, int precision);
};

// Each writes at its destination and returns the end of its text.
char *fmtg(numdest to, double v, int precision);     // "%.*g"
char *fmtdeci(numdest to, deci v, int precision);    // "%.*g" of v
char *fmt3deci(numdest to, deci v);                  // "%3.3g" of v
char *fmtfplus(numdest to, double v, int precision); // "%+.*f"

// A row of text being written in a room of `room` bytes: where it stands,
// and, in its type, `used`, the most that the text before it can have
// taken. A row starts where the room is there, which is checked once, at
// run time; each write returns the cursor past its text, its bound grown
// by the longest text that write can leave, and the compiler checks that
// every write, every conversion's NUMFMT_ROOM among them, stays inside
// the room from that bound. So the shape of a row is checked where it is
// written, and a text that could run past the room does not compile.
template <long room, long used = 0> class rowcursor {
public:
  // A row at p in a block that ends at end: room bytes from p, or the
  // run stops.
  rowcursor(char *p, const char *end) : at(p) {
    static_assert(used == 0, "a row starts with nothing written");
    if (end - p < room)
      std::abort();
  }

  // A text of the program's own, its length known here: a fixed copy,
  // which compiles to a few moves, not a loop over its bytes.
  template <size_t n> auto put(const char (&text)[n]) const {
    constexpr long length = static_cast<long>(n) - 1;
    static_assert(used + length <= room, "a text past its row's room");
    memcpy(at, text, n - 1);
    return rowcursor<room, used + length>(at + length);
  }
  auto put(char c) const {
    static_assert(used + 1 <= room, "a text past its row's room");
    *at = c;
    return rowcursor<room, used + 1>(at + 1);
  }
  // A text of at most longest bytes, known only at run time; a longer one
  // stops the run.
  template <long longest> auto text(const char *s) const {
    static_assert(used + longest <= room, "a text past its row's room");
    long i = 0;
    for (; i < longest && s[i] != '\0'; ++i)
      at[i] = s[i];
    if (s[i] != '\0')
      std::abort();
    return rowcursor<room, used + longest>(at + i);
  }
  // The first length bytes of a piece of `piece` bytes at s, copied
  // whole: length is at most longest.
  template <long piece, long longest>
  auto copy(const char *s, long length) const {
    static_assert(longest <= piece && used + piece <= room,
                  "a text past its row's room");
    memcpy(at, s, piece);
    return rowcursor<room, used + longest>(at + length);
  }

  // The conversions, each handed NUMFMT_ROOM bytes of the room.
  template <int precision> auto g(double v) const { // "%.*g"
    using past = rowcursor<room, used + generallongest(precision)>;
    return past(fmtg(dest(), v, precision));
  }
  template <int precision> auto g(deci v) const { // "%.*g" of v
    using past = rowcursor<room, used + generallongest(precision)>;
    return past(fmtdeci(dest(), v, precision));
  }
  auto g3(deci v) const { // "%3.3g" of v
    using past = rowcursor<room, used + generallongest(3)>;
    return past(fmt3deci(dest(), v));
  }
  template <int precision> auto fplus(double v) const { // "%+.*f"
    using past = rowcursor<room, used + fixedlongest(precision)>;
    return past(fmtfplus(dest(), v, precision));
  }

  // f of this cursor where there is true, else this cursor as it is with
  // f's bound: for a piece of a row that is written or not.
  template <class F> auto when(bool there, F f) const -> decltype(f(*this)) {
    using after = decltype(f(*this));
    return there ? f(*this) : after(at);
  }

  // Where the row ends, for the block that holds it.
  char *end() const { return at; }

private:
  template <long, long> friend class rowcursor;
  explicit rowcursor(char *p) : at(p) {}

  numdest dest() const {
    static_assert(used + NUMFMT_ROOM <= room,
                  "a conversion past its row's room");
    return {numdest::inroom{}, at};
  }

  char *at;
};

#endif
