// The browser page's way into the core: a run, the same as the command
// line's, its exit status returned to the page's script instead of ending
// the process, as the page runs one after another in the same process;
// and what the page asks of the core beside the runs.
#include "approx/approx.h"
#include "cli/cli.h"
#include "design/board.h"
#include "design/request.h"
#include "output/output.h"
#include "valfit.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

extern "C" EMSCRIPTEN_KEEPALIVE int webrun(int argc, char **argv) {
  return closeout(valfit(argc, argv));
}

// How the command line reads a value word: the number, and the bytes of
// the word it read, from span[0] up to span[1]. Returns 1 where the word
// was read as a whole number, 0 where as a decimal one.
extern "C" EMSCRIPTEN_KEEPALIVE int webread(const char *word, double *number,
                                            int *span) {
  const valueread r = readvalue(word);
  *number = r.number;
  span[0] = static_cast<int>(r.begin - word);
  span[1] = static_cast<int>(r.end - word);
  return r.whole ? 1 : 0;
}

// The report these words ask for, as a run plans it: its error window in
// percent in *window; returns 1 for a product, 0 for a ratio, and -1
// where the words give no report. Nothing is printed but a -debug trace.
extern "C" EMSCRIPTEN_KEEPALIVE int webplan(int argc, char **argv,
                                            double *window) {
  g_optflags = 0;
  double value = 0.0;
  if (argc <= 1 || parseargs(argc, argv, &value) != MSG_DONE)
    return -1;
  const reportplan p = plan(g_optflags, value);
  *window = p.window * 100;
  return p.prod ? 1 : 0;
}

// The design search (src/design/request.h): the request's words in, the
// result's numbers out, room of them at most; returns how many it takes,
// or -1 - the offset of a word not read. webdesignname gives the words
// for the numbers.
extern "C" EMSCRIPTEN_KEEPALIVE int webdesign(const char *words, double *out,
                                              int room) {
  designrequest r{};
  const int bad = designread(words, &r);
  if (bad >= 0)
    return -1 - bad;
  return designflat(design(r), out, room);
}

extern "C" EMSCRIPTEN_KEEPALIVE const char *webdesignname(int kind, int index) {
  return designname(kind, index);
}

// The board search (design/board.h), in steps, so that a worker can run it
// and show its progress. Every number crosses as a double holding a whole
// number below 2^53: a rational as its numerator and denominator, a
// resistance in milliohms.
namespace {

// The fields of one circuit as webboardstart takes them, in this order.
enum {
  WB_KIND,
  WB_VIN,
  WB_VOUT = WB_VIN + 2,
  WB_VREF = WB_VOUT + 2,
  WB_IADJ = WB_VREF + 2,
  WB_GAIN = WB_IADJ + 2,
  WB_RLOAD = WB_GAIN + 2,
  WB_LIMIT = WB_RLOAD + 2,
  WB_FIELDS = WB_LIMIT + 2
};

constexpr double WB_WHOLE_MOST = 9007199254740992.0; // 2^53

bool whole(double x) {
  return x >= -WB_WHOLE_MOST && x <= WB_WHOLE_MOST &&
         static_cast<double>(static_cast<std::int64_t>(x)) == x;
}

bool wbq(const double *f, bq *out) {
  if (!whole(f[0]) || !whole(f[1]))
    return false;
  *out = {static_cast<std::int64_t>(f[0]), static_cast<std::int64_t>(f[1])};
  return true;
}

bool wbvalues(const double *v, int n, std::vector<bohm> *out) {
  for (int i = 0; i < n; ++i) {
    if (!whole(v[i]))
      return false;
    out->push_back(static_cast<bohm>(v[i]));
  }
  return true;
}

} // namespace

// A search of ncirc circuits of WB_FIELDS doubles each (kind, then vin,
// vout, vref, iadj, gain, rload and limit as numerator and denominator),
// over nvalues values with perleg parts per leg, npins pins, and
// alternatives answers after the first. Null where a number is not whole;
// the request's own checks come with the first step.
extern "C" EMSCRIPTEN_KEEPALIVE boardsearch *
webboardstart(const double *circ, int ncirc, const double *values, int nvalues,
              int perleg, const double *pins, int npins, int alternatives) {
  boardrequest r;
  for (int i = 0; i < ncirc; ++i) {
    const double *f = circ + static_cast<std::ptrdiff_t>(i) * WB_FIELDS;
    boardcircuit c{};
    if (!whole(f[WB_KIND]) || !wbq(f + WB_VIN, &c.vin) ||
        !wbq(f + WB_VOUT, &c.vout) || !wbq(f + WB_VREF, &c.vref) ||
        !wbq(f + WB_IADJ, &c.iadj) || !wbq(f + WB_GAIN, &c.gain) ||
        !wbq(f + WB_RLOAD, &c.rload) || !wbq(f + WB_LIMIT, &c.limit))
      return nullptr;
    c.kind = static_cast<int>(f[WB_KIND]);
    r.circuits.push_back(c);
  }
  if (!wbvalues(values, nvalues, &r.values) ||
      !wbvalues(pins, npins, &r.pinned))
    return nullptr;
  r.perleg = perleg;
  r.alternatives = alternatives;
  return boardstart(r);
}

// About `work` units of the search; its progress in out[0..8]: code,
// circuit, reason, fewest (0/1), done (0/1), size, designs, nodes, sets.
// Returns the code.
extern "C" EMSCRIPTEN_KEEPALIVE int webboardstep(boardsearch *s, double work,
                                                 double *out) {
  const boardprogress p = boardstep(s, static_cast<std::int64_t>(work));
  const double f[] = {static_cast<double>(p.code),
                      static_cast<double>(p.circuit),
                      static_cast<double>(p.reason),
                      p.fewest ? 1.0 : 0.0,
                      p.done ? 1.0 : 0.0,
                      static_cast<double>(p.size),
                      static_cast<double>(p.designs),
                      static_cast<double>(p.nodes),
                      static_cast<double>(p.sets)};
  std::copy(std::begin(f), std::end(f), out);
  return p.code;
}

// The answers so far as doubles, into out (null: only counts them): per
// answer its count of values, the values, its parts, its worst circuit and
// that circuit's error; then per circuit, for each of its two legs the
// join (BJ_*) and the two parts, then the pick's parts, value and error.
// Returns the doubles it takes.
extern "C" EMSCRIPTEN_KEEPALIVE int webboardanswers(const boardsearch *s,
                                                    double *out) {
  int n = 0;
  const auto put = [&](double x) {
    if (out != nullptr)
      out[n] = x;
    ++n;
  };
  for (const boardanswer &a : boardanswers(s)) {
    put(static_cast<double>(a.values.size()));
    for (const bohm v : a.values)
      put(static_cast<double>(v));
    put(a.parts);
    put(a.worst);
    put(a.worsterror);
    for (const boardpick &p : a.picks) {
      for (const boardleg &l : p.leg) {
        put(l.join);
        put(static_cast<double>(l.a));
        put(static_cast<double>(l.b));
      }
      put(p.parts);
      put(p.value);
      put(p.error);
    }
  }
  return n;
}

extern "C" EMSCRIPTEN_KEEPALIVE void webboardfree(boardsearch *s) {
  boardfree(s);
}
