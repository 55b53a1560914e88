// The board page's way into the core: the board search (design/board.h)
// in steps, so that a worker can run it, show its progress and stop it,
// beside the stock reader (webstock.cpp). Every number crosses as a
// double holding a whole number below 2^53: a rational as its numerator
// and denominator, a resistance in milliohms.
#include "design/board.h"
#include "design/series.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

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
  WB_BOUND = WB_LIMIT + 2, // BB_* in order, a denominator of 0 for none
  WB_FIELDS = WB_BOUND + 2 * BB_COUNT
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
// vout, vref, iadj, gain, rload, limit, then the bounds, each as
// numerator and denominator),
// over nvalues values with perleg parts per leg, npins pins, and
// alternatives answers after the first. Null where a number is not whole
// or a count is out of range; the request's own checks come with the
// first step.
extern "C" EMSCRIPTEN_KEEPALIVE boardsearch *
webboardstart(const double *circ, int ncirc, const double *values, int nvalues,
              int perleg, const double *pins, int npins, int alternatives) {
  if (ncirc < 0 || nvalues < 0 || npins < 0)
    return nullptr;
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
    for (int k = 0; k < BB_COUNT; ++k) {
      const double *b = f + WB_BOUND + 2 * k;
      c.bound[k].set = b[1] != 0;
      if (c.bound[k].set && !wbq(b, &c.bound[k].value))
        return nullptr;
    }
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

// The values of the series named by id (VS_*) from 10^low to 10^high
// ohms, both included, in milliohms, after their count; valid until the
// next call. webseriesname gives the names of the ids, null past the last.
extern "C" EMSCRIPTEN_KEEPALIVE const double *webseries(int id, int low,
                                                        int high) {
  static std::vector<double> flat;
  const std::vector<mohm> v = vsvalues(id, {low, high});
  flat.assign(1, static_cast<double>(v.size()));
  for (const mohm x : v)
    flat.push_back(static_cast<double>(x));
  return flat.data();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char *webseriesname(int id) {
  const vsdecade *d = vsseries(id);
  return d != nullptr ? d->name : nullptr;
}
