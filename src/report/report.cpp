// The report: header, column line and the accepted rows, best first.
#include "report/report.h"

#include "output/output.h"
#include "report/numfmt.h"
#include "valfit.h"
#include "xreal.h"

#include <algorithm>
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
// Inline in each caller, the printed report's loop among them, as the
// compilers would leave it were there one caller alone.
[[gnu::always_inline]] inline shown display(const epair &e, const decade &d,
                                            bool prod) {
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
constexpr long VALUE_LONGEST = generallongest(6);
static_assert(VALUE_LONGEST <= VALUE_PIECE && VALUE_PIECE <= NUMFMT_ROOM);

// The room a row or the header is written in. Each one's writer checks
// its shape against it, as the row cursor's type counts the longest text
// of each piece.
constexpr long ROWROOM = 256;
using row = rowcursor<ROWROOM>;

// The user's value: a fixed copy of one piece, of which its length counts.
template <long used>
auto putvalue(rowcursor<ROWROOM, used> c, const rowform &f) {
  return c.template copy<VALUE_PIECE, VALUE_LONGEST>(f.value, f.length);
}

// Field j of a row in its columns: the first value, the second, the
// approximation, the error in percent and the last value. The row data
// takes its texts from here too, so they are the columns' own.
template <int j, long room, long used>
auto columnfield(rowcursor<room, used> c, const shown &r) {
  if constexpr (j == 0)
    return c.template g<6>(r.num);
  else if constexpr (j == 1)
    return c.template g<6>(r.second);
  else if constexpr (j == 2)
    return c.template g<6>(r.approx);
  else if constexpr (j == 3)
    return c.template fplus<6>(r.err);
  else
    return c.template g<6>(r.last);
}

// "%g%s%g%s%g%s%.6g%s%+.6f%s%.6g\n"
char *columnrow(row c, const rowform &f, const shown &r) {
  const auto first = columnfield<0>(putvalue(c, f).put(f.sep), r);
  const auto second = columnfield<1>(first.put(f.sep), r);
  const auto approximation = columnfield<2>(second.put(f.sep), r);
  const auto error = columnfield<3>(approximation.put(f.sep), r);
  return columnfield<4>(error.put(f.sep), r).put('\n').end();
}

// "%g : %3.3g / %3.3g = %.5g%s(%+.4f %%) // %.5g\n", or " * " for a
// product
char *plainrow(row c, const rowform &f, const shown &r) {
  const auto num = putvalue(c, f).put(" : ").g3(r.num);
  return (f.prod ? num.put(" * ") : num.put(" / "))
      .g3(r.second)
      .put(" = ")
      .g<5>(r.approx)
      .put(f.sep)
      .put('(')
      .fplus<4>(r.err)
      .put(" %) // ")
      .g<5>(r.last)
      .put('\n')
      .end();
}

// The header's words, by plan.prod where they differ.
constexpr const char *HEAD_KIND[] = {"Fractional", "Product"};
constexpr const char *HEAD_COLUMNS[][5] = {
    {"value", "num", "/den", "approximation", "rel.error %"},
    {"value", "num", "*mul", "approximation", "rel.error %"}};
constexpr const char *HEAD_ROW[] = {"#value: num / den = approx",
                                    "#value: num * mul = approx"};
constexpr const char *HEAD_ROWEND[] = {"(rel.err %) // parallel-value\n",
                                       "(rel.err %) // geometric-mean\n"};

constexpr long len(const char *s) {
  return static_cast<long>(std::char_traits<char>::length(s));
}
// The longest of the words.
template <size_t n> constexpr long longest(const char *const (&words)[n]) {
  return std::accumulate(
      std::begin(words), std::end(words), 0L,
      [](long most, const char *w) { return std::max(most, len(w)); });
}
constexpr long COLUMN_LONGEST =
    std::max(longest(HEAD_COLUMNS[0]), longest(HEAD_COLUMNS[1]));

// The header's lines before the column line: "# %s %s %s\n# " (name,
// revision, copyright) with -version, else "# %s ", then "%s
// approximation by %s values (within %.3g %% of errors)\n".
auto headlines(row c, const reportplan &plan) {
  const int prod = plan.prod ? 1 : 0;
  const auto named = c.put("# ").put(progname);
  return named
      .when(plan.version,
            [](auto v) {
              return v.put(' ')
                  .put(progrevision)
                  .put(' ')
                  .put(progcopyright)
                  .put("\n# ");
            })
      .when(!plan.version, [](auto v) { return v.put(' '); })
      .text<longest(HEAD_KIND)>(HEAD_KIND[prod])
      .put(" approximation by ")
      .text<EWORD_LONGEST>(plan.table->word)
      .put(" values (within ")
      .g<3>(plan.window * 100)
      .put(" % of errors)\n");
}

// The header: its lines and the column line of the row form.
char *header(row c, const reportplan &plan) {
  const int prod = plan.prod ? 1 : 0;
  const char sep = plan.sep;
  const auto h = headlines(c, plan);
  if (plan.columns) {
    const char *const *w = HEAD_COLUMNS[prod];
    return h.text<COLUMN_LONGEST>(w[0])
        .put(sep)
        .text<COLUMN_LONGEST>(w[1])
        .put(sep)
        .text<COLUMN_LONGEST>(w[2])
        .put(sep)
        .text<COLUMN_LONGEST>(w[3])
        .put(sep)
        .text<COLUMN_LONGEST>(w[4])
        .put(sep)
        .put("parallel-value\n")
        .end();
  }
  return h.text<longest(HEAD_ROW)>(HEAD_ROW[prod])
      .put(sep)
      .text<longest(HEAD_ROWEND)>(HEAD_ROWEND[prod])
      .end();
}

// Whether the report prints row r of the sorted records rec.
bool printed(const reportplan &plan, const epair *rec, int r) {
  return r < plan.rowlimit && std::fabs(rec[r].relerr) < plan.window;
}

// The user's value as the rows print it: "%g".
rowform formof(const reportplan &plan, char (&valuetext)[NUMFMT_ROOM]) {
  const long length = fmtg(numdest(valuetext), plan.value, 6) - valuetext;
  return {valuetext, length, plan.sep, plan.prod};
}

// ---- the report as data ---------------------------------------------------

using datarow = rowcursor<DATAROWROOM>;

// The double that a first or second value prints as: digits * 10^exp,
// rounded once, as 10^|exp| is exact in a double for the exponents a
// table entry in a value's decade reaches.
double figure(deci v) {
  double p = 1;
  for (int e = v.exp < 0 ? -v.exp : v.exp; e > 0; --e)
    p *= 10;
  return v.exp < 0 ? v.digits / p : v.digits * p;
}

// A row's texts, each ended by a tab, from the columns' own writers.
char *rowtexts(datarow c, const shown &r) {
  const auto a = columnfield<0>(c, r).put('\t');
  const auto b = columnfield<1>(a, r).put('\t');
  const auto value = columnfield<2>(b, r).put('\t');
  const auto error = columnfield<3>(value, r).put('\t');
  return columnfield<4>(error, r).put('\t').end();
}

// A text of the program's own from..end as a JSON string, at to, in room
// bytes at most: its line breaks, quotes and backslashes escaped.
char *jsonstring(char *to, long room, const char *from, const char *end) {
  char *p = to;
  const char *const stop = to + room;
  auto out = [&](char c) {
    if (p == stop)
      std::abort();
    *p++ = c;
  };
  out('"');
  for (; from != end; ++from) {
    if (*from == '\n' || *from == '"' || *from == '\\')
      out('\\');
    out(*from == '\n' ? 'n' : *from);
  }
  out('"');
  return p;
}

} // namespace

void report(const reportplan &plan, const epair *rec) {
  char valuetext[NUMFMT_ROOM];
  const rowform form = formof(plan, valuetext);
  // The header and the rows go out a block at a time, each in one write:
  // a write for each row would cost more than formatting some of them.
  // The header and each row are written in a row's room.
  char block[8 * ROWROOM];
  const char *const end = block + sizeof block;
  char *p = header(row(block, end), plan);
  for (int r = 0; printed(plan, rec, r); ++r) {
    if (end - p < ROWROOM) {
      putout(block, static_cast<size_t>(p - block));
      p = block;
    }
    const shown s = display(rec[r], plan.place, plan.prod);
    const row c(p, end);
    p = plan.columns ? columnrow(c, form, s) : plainrow(c, form, s);
  }
  if (p != block)
    putout(block, static_cast<size_t>(p - block));
}

void reportdata(const reportplan &plan, const epair *rec, reportrows &data) {
  static_assert(EMAX < 1000);
  int n = 0;
  char *t = data.text;
  const char *const textend = data.text + sizeof data.text;
  for (double *f = data.figure; printed(plan, rec, n); ++n, f += REPORTFIELDS) {
    const shown s = display(rec[n], plan.place, plan.prod);
    f[0] = figure(s.num);
    f[1] = figure(s.second);
    f[2] = s.approx;
    f[3] = s.err;
    f[4] = s.last;
    t = rowtexts(datarow(t, textend), s);
  }
  data.textlength = static_cast<int>(t - data.text);

  char *const to = data.about;
  const char *const end = to + ABOUTROOM;
  char valuetext[NUMFMT_ROOM];
  const rowform form = formof(plan, valuetext);
  char head[ROWROOM];
  const char *headend = headlines(row(head, head + ROWROOM), plan).end();
  // The header's lines, escaped, take at most twice their room and two
  // quotes, between the rest's two pieces.
  constexpr long headroom = 2 * ROWROOM + 2;
  static_assert(headroom <= ABOUTROOM - 2L * DATAROWROOM);
  char *p = datarow(to, end)
                .put("{\"product\":")
                .when(plan.prod, [](auto v) { return v.put("true"); })
                .when(!plan.prod, [](auto v) { return v.put("false"); })
                .put(",\"window\":")
                .g<3>(plan.window * 100)
                .put(",\"asked\":{\"number\":")
                .g<17>(plan.value)
                .put(",\"text\":\"")
                .copy<VALUE_PIECE, VALUE_LONGEST>(form.value, form.length)
                .put("\"},\"head\":")
                .end();
  p = jsonstring(p, headroom, head, headend);
  p = datarow(p, end)
          .put(",\"fields\":[\"a\",\"b\",\"value\",\"error\",\"derived\"],"
               "\"rows\":")
          .g<3>(n) // EMAX rows at most, three digits
          .put('}')
          .end();
  *p = '\0';
}
