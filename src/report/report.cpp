// The report: header, column line and the accepted rows, best first.
#include "report/report.h"

#include "output/output.h"
#include "report/numfmt.h"
#include "valfit.h"
#include "xreal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <numeric>
#include <string>

namespace {

// Errors smaller than this show as zero. It is FLT_EPSILON (2^-23) as
// printed to eight digits, and the double nearest that decimal, which lies
// a little above 2^-23; FLT_EPSILON itself would show the errors between
// the two, which the program has always shown as zero.
constexpr double zeroerr = 1.1920929e-7;

// One record as the report shows it, in the user's decade.
struct shown {
  deci num;      // first displayed value
  deci second;   // den or mul
  double approx; // what the pair gives for the user's value
  double err;    // percent
  double last;   // parallel value (ratio) or geometric mean (product)
};

// Translates a record from the normalised decade back to the user's.
shown display(const epair &e, const decade &d, bool prod) {
  const xreal a = tox(e.a);
  const xreal b = tox(e.b);
  const xreal s = d.scale;
  const bool below = d.k < 0; // the scale is below 1
  const xreal as = a * s;
  const xreal num = below ? a : as;
  xreal second{};
  xreal approximation{};
  xreal last{};
  if (prod) {
    second = below ? b * s : b;
    approximation = as * b;
    // num * second is the same product as the approximation from scale 1
    // up, where num is a * scale and second is b.
    last = xsqrt(below ? num * second : approximation);
  } else {
    second = below ? b / s : b;
    approximation = as / b;
    last = tox(1) / (tox(1) / num + tox(1) / second);
  }
  const double err =
      std::fabs(e.relerr) >= zeroerr ? todouble(tox(e.relerr) * tox(100)) : 0;
  // num and second are table entries shifted by powers of ten: their
  // digits are the entries' own.
  deci numdigits = decimalof(e.a);
  deci seconddigits = decimalof(e.b);
  if (!below)
    numdigits.exp += d.k;
  else if (prod)
    seconddigits.exp += d.k;
  else
    seconddigits.exp -= d.k;
  return {numdigits, seconddigits, todouble(approximation), err,
          todouble(last)};
}

// What every row of one report shares.
struct rowform {
  const char *value; // the user's value, converted once
  long length;       // of its text
  char sep;
  bool prod;
};

// The user's value is copied in one piece of this size: its text, "%g"
// of a double, is never longer.
constexpr long VALUE_PIECE = 16;
static_assert(generallongest(6) <= VALUE_PIECE);

// The room a row is written in: its longest text up to its last
// conversion (four general forms, a fixed one with six decimals and at
// most 18 bytes of separators and words), then that conversion's room.
// Each conversion in a row therefore starts with NUMFMT_ROOM bytes of
// room, and the fixed copies with theirs.
constexpr long ROWROOM = 256;
static_assert(4 * generallongest(6) + fixedlongest(6) + 18 + NUMFMT_ROOM <=
              ROWROOM);
static_assert(VALUE_PIECE <= NUMFMT_ROOM);

} // namespace

// A row's room: ROWROOM bytes from where the row starts, made only where
// the block has them, and the one maker of conversion places inside a
// larger buffer. The row writers, which start at begin(), take their
// places from it alone, each at most the row's longest text before it
// from the start, which the counts above keep inside the room's last
// NUMFMT_ROOM bytes.
class rowroom {
public:
  // A row at p in a block that ends at end.
  rowroom(char *p, const char *end) : start(p) {
    if (end - p < ROWROOM)
      std::abort();
  }
  char *begin() const { return start; }
  static numdest at(char *p) { return {numdest::inrow{}, p}; }

private:
  char *start;
};

namespace {

// A text of the program's own, its length known where it is written: a
// fixed copy, which compiles to a few moves, not a loop over its bytes.
template <size_t n> char *put(char *p, const char (&text)[n]) {
  memcpy(p, text, n - 1);
  return p + n - 1;
}

// The user's value: a fixed copy of one piece, of which its length counts.
char *putvalue(char *p, const rowform &f) {
  memcpy(p, f.value, VALUE_PIECE);
  return p + f.length;
}

// "%g%s%g%s%g%s%.6g%s%+.6f%s%.6g\n", at p with ROWROOM bytes of room
char *columnrow(const rowroom &row, const rowform &f, const shown &r) {
  char *p = putvalue(row.begin(), f);
  *p++ = f.sep;
  p = fmtdeci(rowroom::at(p), r.num, 6);
  *p++ = f.sep;
  p = fmtdeci(rowroom::at(p), r.second, 6);
  *p++ = f.sep;
  p = fmtg(rowroom::at(p), r.approx, 6);
  *p++ = f.sep;
  p = fmtfplus(rowroom::at(p), r.err, 6);
  *p++ = f.sep;
  p = fmtg(rowroom::at(p), r.last, 6);
  *p++ = '\n';
  return p;
}

// "%g : %3.3g / %3.3g = %.5g%s(%+.4f %%) // %.5g\n", or " * " for a product,
// at p with ROWROOM bytes of room
char *plainrow(const rowroom &row, const rowform &f, const shown &r) {
  char *p = put(putvalue(row.begin(), f), " : ");
  p = fmt3deci(rowroom::at(p), r.num);
  p = f.prod ? put(p, " * ") : put(p, " / ");
  p = fmt3deci(rowroom::at(p), r.second);
  p = put(p, " = ");
  p = fmtg(rowroom::at(p), r.approx, 5);
  *p++ = f.sep;
  *p++ = '(';
  p = put(fmtfplus(rowroom::at(p), r.err, 4), " %) // ");
  p = fmtg(rowroom::at(p), r.last, 5);
  *p++ = '\n';
  return p;
}

// The header's words, by plan.prod where they differ.
constexpr const char *HEAD_KIND[] = {"Fractional", "Product"};
constexpr const char *HEAD_BY = " approximation by ";
constexpr const char *HEAD_VALUES = " values ";
constexpr const char *HEAD_WITHIN = "(within ";
constexpr const char *HEAD_ERRORS = " % of errors)\n";
constexpr const char *HEAD_COLUMNS[][5] = {
    {"value", "num", "/den", "approximation", "rel.error %"},
    {"value", "num", "*mul", "approximation", "rel.error %"}};
constexpr const char *HEAD_LASTCOLUMN = "parallel-value\n";
constexpr const char *HEAD_ROW[] = {"#value: num / den = approx",
                                    "#value: num * mul = approx"};
constexpr const char *HEAD_ROWEND[] = {"(rel.err %) // parallel-value\n",
                                       "(rel.err %) // geometric-mean\n"};

constexpr long len(const char *s) {
  return static_cast<long>(std::char_traits<char>::length(s));
}
constexpr long longer(long a, long b) { return a > b ? a : b; }

// The header's longest text (with -version and the longest table name)
// up to its one conversion, and after it.
constexpr long HEAD_BEFORE =
    len("# ") + len(progname) + len(" ") + len(progrevision) + len(" ") +
    len(progcopyright) + len("\n# ") +
    longer(len(HEAD_KIND[0]), len(HEAD_KIND[1])) + len(HEAD_BY) +
    EWORD_LONGEST + len(HEAD_VALUES) + len(HEAD_WITHIN);
constexpr long headafter() {
  long most = 0;
  for (int prod = 0; prod < 2; ++prod) {
    const long columns = std::accumulate(
        std::begin(HEAD_COLUMNS[prod]), std::end(HEAD_COLUMNS[prod]),
        len(HEAD_LASTCOLUMN),
        [](long sum, const char *w) { return sum + len(w) + 1; });
    const long plain = 1 + len(HEAD_ROW[prod]) + len(HEAD_ROWEND[prod]);
    most = longer(most, longer(columns, plain));
  }
  return generallongest(3) + len(HEAD_ERRORS) + most;
}
// The header is written in a row's room, its conversion with room of its
// own.
static_assert(HEAD_BEFORE + NUMFMT_ROOM <= ROWROOM &&
              HEAD_BEFORE + headafter() <= ROWROOM);

// The header: "# %s %s %s\n# " (name, revision, copyright) with -version,
// else "# %s ", then "%s approximation by %s values (within %.3g %% of
// errors)\n" and the column line of the row form.
char *header(const rowroom &row, const reportplan &plan) {
  const int prod = plan.prod ? 1 : 0;
  const char sep = plan.sep;
  char *p = fmtstr(fmtstr(row.begin(), "# "), progname);
  if (plan.version) {
    p = fmtstr(fmtstr(p, " "), progrevision);
    p = fmtstr(fmtstr(p, " "), progcopyright);
  }
  p = fmtstr(p, plan.version ? "\n# " : " ");
  p = fmtstr(p, HEAD_KIND[prod]);
  p = fmtstr(fmtstr(fmtstr(p, HEAD_BY), plan.table->word), HEAD_VALUES);
  p = fmtstr(fmtg(rowroom::at(fmtstr(p, HEAD_WITHIN)), plan.window * 100, 3),
             HEAD_ERRORS);
  if (plan.columns) {
    for (const char *w : HEAD_COLUMNS[prod]) {
      p = fmtstr(p, w);
      *p++ = sep;
    }
    return fmtstr(p, HEAD_LASTCOLUMN);
  }
  p = fmtstr(p, HEAD_ROW[prod]);
  *p++ = sep;
  return fmtstr(p, HEAD_ROWEND[prod]);
}

} // namespace

void report(const reportplan &plan, const epair *rec) {
  char valuetext[NUMFMT_ROOM];
  const long length = fmtg(numdest(valuetext), plan.value, 6) - valuetext;
  const rowform form{valuetext, length, plan.sep, plan.prod};
  // The header and the rows go out a block at a time, each in one write:
  // a write for each row would cost more than formatting some of them.
  // The header and each row are written in a row's room.
  char block[8 * ROWROOM];
  const char *const end = block + sizeof block;
  char *p = header(rowroom(block, end), plan);
  for (int r = 0; r < plan.rowlimit && std::fabs(rec[r].relerr) < plan.window;
       ++r) {
    if (end - p < ROWROOM) {
      putout(block, static_cast<size_t>(p - block));
      p = block;
    }
    const shown s = display(rec[r], plan.place, plan.prod);
    const rowroom row(p, end);
    p = plan.columns ? columnrow(row, form, s) : plainrow(row, form, s);
  }
  if (p != block)
    putout(block, static_cast<size_t>(p - block));
}
