// libFuzzer target for the design search: a request drawn from the bytes,
// its answer checked against the oracle of the tests (every pair tried,
// fractions of any size; tests/support/designoracle.h), and a refused
// input checked against the circuit's own condition. The first
// disagreement aborts, so libFuzzer keeps the request.
//
// The values are a series over one to three decades, or, in three inputs
// of four, a set of up to 48 values picked from a series over any of the
// decades (as a stock list is), so that the oracle's every pair stays
// quick. Inputs, limits and targets are decimals of one to four digits
// over the exponents where the circuits' figures lie, and now and then
// beyond, and now and then of the most digits at the least exponents;
// every byte past the end reads as zero. Up to three values, of the set
// or not, are excluded; and where the set holds at most 20 values, one
// input in two asks for a third part, whose every design the oracle
// tries.
#include "design/design.h"
#include "designoracle.h"
#include "designtables.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct reader {
  const uint8_t *p;
  size_t n;
  unsigned byte() {
    if (n == 0)
      return 0;
    --n;
    return *p++;
  }
  bool coin() { return (byte() & 1) != 0; }
};

// A decimal of one to four digits at an exponent around `around`, or
// one time in sixteen the widest the search takes: twelve digits at the
// least exponents, where its fractions are widest.
decimal draw(reader &in, int around) {
  const unsigned digits = in.byte() | (in.byte() << 8);
  const unsigned how = in.byte();
  if (how % 16 == 15)
    return {999'999'999'999 - digits,
            DEC_LEASTEXP + static_cast<int>(how / 16 % 4)};
  const int width = 1 + static_cast<int>(how % 4);
  std::int64_t d = 0;
  unsigned rest = digits;
  for (int i = 0; i < width; ++i, rest /= 10)
    d = d * 10 + rest % 10;
  const int exp = around + static_cast<int>(in.byte() % 7) - 3 - width;
  return {d, exp};
}

dbound maybe(reader &in, int around) {
  if ((in.byte() & 3) != 0)
    return {false, {0, 0}};
  return {true, draw(in, around)};
}

// The circuit's own condition on its inputs, apart from the search's.
bool inputsok(const designrequest &r) {
  using designoracle::cmp;
  using designoracle::dec;
  using designoracle::Q;
  switch (r.circuit) {
  case DC_DIVIDER:
    return r.vin.digits > 0 && r.vout.digits > 0 &&
           cmp(dec(r.vout), dec(r.vin)) < 0;
  case DC_REGULATOR:
  case DC_ADJUSTABLE:
    return r.vref.digits > 0 && cmp(dec(r.vout), dec(r.vref)) > 0;
  case DC_NONINVERTING:
    return cmp(dec(r.gain), Q(1)) > 0;
  default:
    return r.gain.digits > 0;
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  reader in{data, size};
  designrequest r = designdefaults(static_cast<int>(in.byte() % DC_COUNT));
  r.series = static_cast<int>(in.byte() % VS_COUNT);
  std::vector<std::int64_t> values;
  // The set the request points at, alive until the search is done.
  std::vector<mohm> stock; // cppcheck-suppress variableScope
  if ((in.byte() & 3) == 0) {
    const int span =
        r.series >= VS_E48 ? 1 : 1 + static_cast<int>(in.byte() % 3);
    r.low = static_cast<int>(in.byte() % (VS_HIGHEST - span + 1));
    r.high = r.low + span;
    values = designtables::values(r.series, {r.low, r.high});
  } else {
    const std::vector<std::int64_t> all =
        designtables::values(r.series, {VS_LOWEST, VS_HIGHEST});
    const int count = 1 + static_cast<int>(in.byte() % 48);
    std::size_t at = in.byte() * all.size() / 256;
    for (int i = 0; i < count && at < all.size(); ++i) {
      values.push_back(all[at]);
      at += 1 + in.byte() % 24;
    }
    stock.assign(values.begin(), values.end());
    r.values = {stock.data(), static_cast<int>(stock.size())};
  }
  r.vin = draw(in, 1);
  r.vout = draw(in, 0);
  r.vref = draw(in, 0);
  r.iadj = in.coin() ? draw(in, -4) : decimal{0, 0};
  r.gain = draw(in, 1);
  r.rload = in.coin() ? draw(in, 5) : decimal{0, 0};
  r.leakage = in.coin() ? draw(in, -6) : decimal{0, 0};
  const int ohms = 1 + static_cast<int>(in.byte() % 7);
  r.totallo = maybe(in, ohms);
  r.totalhi = maybe(in, ohms);
  r.routlo = maybe(in, ohms);
  r.routhi = maybe(in, ohms);
  r.currentlo = maybe(in, -static_cast<int>(in.byte() % 7));
  r.currenthi = maybe(in, -static_cast<int>(in.byte() % 7));
  r.power = maybe(in, -static_cast<int>(in.byte() % 4));
  for (int p = 0; p < 2; ++p) {
    const unsigned how = in.byte() % 8;
    if (how == 1 && !values.empty()) {
      // A fixed part, a value of the set or any other.
      const mohm v = in.coin() ? values[in.byte() % values.size()]
                               : 1000 + static_cast<mohm>(in.byte()) * 997;
      r.partlo[p] = r.parthi[p] = v;
    } else if (how == 2 && !values.empty()) {
      r.partlo[p] = values[in.byte() % values.size()];
      r.parthi[p] = values[in.byte() % values.size()];
    }
  }
  r.sizeby = static_cast<int>(in.byte() % SIZE_COUNT);
  r.sizepart = static_cast<int>(in.byte() % 2);
  r.sizeexp = static_cast<int>(in.byte() % VS_HIGHEST);
  r.sizetarget = draw(in, r.sizeby == SIZE_CURRENT ? -3 : ohms);
  r.rows = 1 + static_cast<int>(in.byte() % 20);
  r.tolparts = (in.byte() % 6) / 100.0;
  r.tolvref = (in.byte() % 4) / 100.0;
  std::vector<mohm> out; // cppcheck-suppress variableScope
  for (unsigned n = in.byte() % 8; n < 3 && !values.empty(); ++n)
    out.push_back(in.coin() ? values[in.byte() % values.size()]
                            : 1000 + static_cast<mohm>(in.byte()) * 997);
  r.exclude = {out.data(), static_cast<int>(out.size())};
  r.third = values.size() <= 20 && in.coin();

  const designresult got = design(r);
  std::string wrong;
  if (got.code == DESIGN_BADINPUT && inputsok(r) &&
      !(got.field == DF_TARGET && r.sizetarget.digits == 0))
    wrong = "inputs refused that the circuit takes";
  else if (got.code == DESIGN_OK && !inputsok(r))
    wrong = "rows for inputs the circuit cannot take";
  else if (got.code != DESIGN_BADINPUT && got.code != DESIGN_BADNUMBER &&
           got.code != DESIGN_BADREQUEST)
    wrong = designoracle::check(r, got, values);
  if (!wrong.empty()) {
    std::fprintf(stderr, "design_fuzz: %s\n", wrong.c_str());
    std::abort();
  }
  return 0;
}
