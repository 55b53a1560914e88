// Value sets for the board's tests: a series of the core's tables (E24 and
// its every second, fourth or eighth value: E12, E6, E3; or E96) over
// decades, in milliohms.
#ifndef VALFIT_TESTS_BOARDSERIES_H
#define VALFIT_TESTS_BOARDSERIES_H

#include "design/board.h"
#include "series/series.h"

#include <cmath>
#include <vector>

// Every step-th value of table es (ES_E24, ES_E96) from 10^low ohms up to
// 10^high ohms, both ends included.
struct seriesrange {
  int es, step, low, high;
};

inline std::vector<bohm> boardseries(const seriesrange &r) {
  const eseries &t = etables[r.es];
  const int step = r.step;
  const int low = r.low;
  const int high = r.high;
  std::vector<bohm> v;
  bohm decade = 10; // milliohms per hundredth at 1 ohm
  for (int e = 0; e < low; ++e)
    decade *= 10;
  for (int e = low; e < high; ++e, decade *= 10)
    for (int i = 0; i < t.count; i += step)
      v.push_back(std::lround(t.values[i] * 100) * decade);
  v.push_back(100 * decade);
  return v;
}

#endif
