// The board search on the benchmark board: feedback-pin regulators from
// 0.6 V to 3.3, 1.8, 1.2 and 5 V, a divider from 12 V to 3.3 V and a
// non-inverting gain of 11, each within 1 %, over E24 from 100 ohms to
// 1 MOhm with one part per leg and with two, and over E96 with one.
#include "design/board.h"
#include "series/series.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

std::vector<bohm> decades(int es) {
  const eseries &t = etables[es];
  std::vector<bohm> v;
  bohm decade = 1000; // milliohms per hundredth at 100 ohms
  for (int e = 2; e < 6; ++e, decade *= 10)
    for (int i = 0; i < t.count; ++i)
      v.push_back(std::lround(t.values[i] * 100) * decade);
  v.push_back(100 * decade);
  return v;
}

boardrequest benchboard(int es, int perleg) {
  boardrequest r;
  const bq pct{1, 100};
  for (const bq vout : {bq{33, 10}, bq{18, 10}, bq{12, 10}, bq{5, 1}}) {
    boardcircuit c{};
    c.kind = BK_REGULATOR;
    c.vref = {6, 10};
    c.vout = vout;
    c.limit = pct;
    r.circuits.push_back(c);
  }
  boardcircuit d{};
  d.kind = BK_DIVIDER;
  d.vin = {12, 1};
  d.vout = {33, 10};
  d.rload = {0, 1};
  d.limit = pct;
  r.circuits.push_back(d);
  boardcircuit g{};
  g.kind = BK_NONINVERTING;
  g.gain = {11, 1};
  g.limit = pct;
  r.circuits.push_back(g);
  r.values = decades(es);
  r.perleg = perleg;
  r.alternatives = 5;
  return r;
}

void board(benchmark::State &state) {
  const int es = static_cast<int>(state.range(0));
  const int perleg = static_cast<int>(state.range(1));
  const boardrequest r = benchboard(es, perleg);
  boardresult res;
  for (auto _ : state) {
    res = boardsolve(r);
    benchmark::DoNotOptimize(res);
  }
  state.SetLabel(
      (es == ES_E24 ? std::string("E24") : std::string("E96")) +
      (perleg == 1 ? " one part per leg" : " two parts per leg") + ": " +
      std::to_string(res.answers.empty() ? 0 : res.answers[0].values.size()) +
      " values, " + std::to_string(res.progress.nodes) + " steps, " +
      std::to_string(res.progress.designs) + " designs");
}

} // namespace

BENCHMARK(board)
    ->Args({ES_E24, 1})
    ->Args({ES_E24, 2})
    ->Args({ES_E96, 1})
    ->Unit(benchmark::kMillisecond);
