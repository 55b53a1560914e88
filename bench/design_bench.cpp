// The design search's recompute, as the page asks it on every change of
// a circuit's fields: each circuit over E96 and E192 from 100 ohms to
// 1 MOhm (the page's budgets: 5 ms and 20 ms), the circuits whose figure
// depends on the values among them, and the slowest case, limits that
// leave nothing, so that every pair is tried. Then the same circuits with
// a third part over E24 and E192 from 100 ohms to 1 MOhm and over a stock
// of 500 values (the page's budgets: 20, 300 and 100 ms).
#include "design/design.h"
#include "design/series.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

decimal dec(const char *text) {
  decimal d{};
  readdecimal(text, &d);
  return d;
}

enum {
  B_DIVIDER,
  B_LOADED,
  B_REGULATOR,
  B_ADJUSTABLE,
  B_GAIN,
  B_NOTHING,
  B_CASES
};
constexpr const char *names[B_CASES] = {"divider 12 V to 3.3 V",
                                        "divider into 100 kOhm, 1 uA",
                                        "feedback pin 0.8 V to 3.3 V",
                                        "adjustable 1.25 V to 5 V",
                                        "gain 3.1416",
                                        "divider, limits leaving nothing"};

designrequest request(int which, int series) {
  const int circuit[B_CASES] = {DC_DIVIDER,    DC_DIVIDER,      DC_REGULATOR,
                                DC_ADJUSTABLE, DC_NONINVERTING, DC_DIVIDER};
  designrequest r = designdefaults(circuit[which]);
  r.series = series;
  r.vin = dec("12");
  r.vout = dec(which == B_ADJUSTABLE ? "5" : "3.3");
  r.vref = dec(which == B_ADJUSTABLE ? "1.25" : "0.8");
  r.iadj = dec("50e-6");
  r.gain = dec("3.1416");
  if (which == B_LOADED) {
    r.rload = dec("100000");
    r.leakage = dec("1e-6");
  }
  if (which == B_NOTHING) {
    // R1 + R2 up to 2 kOhm draws 72 mW or more from 12 V: 36 mW or more
    // in one part.
    r.totalhi = {true, dec("2000")};
    r.power = {true, dec("0.03")};
  }
  return r;
}

void designrecompute(benchmark::State &state) {
  const int which = static_cast<int>(state.range(0));
  const int series = static_cast<int>(state.range(1));
  char label[96];
  std::snprintf(label, sizeof label, "%s, %s 100 Ohm-1 MOhm", names[which],
                vsseries(series)->name);
  state.SetLabel(label);
  const designrequest r = request(which, series);
  long pairs = 0;
  for (auto _ : state) {
    const designresult got = design(r);
    pairs = got.pairs;
    benchmark::DoNotOptimize(got.rows.data());
  }
  state.counters["exact"] = static_cast<double>(pairs);
}

// A stock of 500 values some 2 % apart from 10 ohms (as
// bench/design-wasm.mjs has it).
const std::vector<mohm> &stock500() {
  static const std::vector<mohm> out = [] {
    std::vector<mohm> v = {10 * MOHM_PER_OHM};
    while (v.size() < 500)
      v.push_back(v.back() + std::max<mohm>(1, v.back() / MOHM_PER_OHM / 50) *
                                 MOHM_PER_OHM);
    return v;
  }();
  return out;
}

// series VS_COUNT stands for the stock.
void designthird(benchmark::State &state) {
  const int which = static_cast<int>(state.range(0));
  const int series = static_cast<int>(state.range(1));
  char label[96];
  std::snprintf(label, sizeof label, "%s, third part, %s", names[which],
                series == VS_COUNT ? "a stock of 500" : vsseries(series)->name);
  state.SetLabel(label);
  designrequest r = request(which, series == VS_COUNT ? VS_E24 : series);
  r.third = true;
  if (series == VS_COUNT)
    r.values = {stock500().data(), static_cast<int>(stock500().size())};
  long pairs = 0;
  for (auto _ : state) {
    const designresult got = design(r);
    pairs = got.pairs;
    benchmark::DoNotOptimize(got.rows.data());
  }
  state.counters["exact"] = static_cast<double>(pairs);
}

void thirdcases(benchmark::internal::Benchmark *b) {
  for (long which = 0; which < B_NOTHING; ++which)
    for (long series : {long{VS_E24}, long{VS_E192}, long{VS_COUNT}})
      b->Args({which, series});
  b->ArgNames({"case", "series"});
  b->Unit(benchmark::kMillisecond);
}

void cases(benchmark::internal::Benchmark *b) {
  for (long which = 0; which < B_CASES; ++which)
    for (long series : {long{VS_E96}, long{VS_E192}})
      b->Args({which, series});
  b->ArgNames({"case", "series"});
  b->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(designrecompute)->Apply(cases);
BENCHMARK(designthird)->Apply(thirdcases);
