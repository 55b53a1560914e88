// The stock reader's way in for the page's modules (the page's core and
// the board's): what a pasted list or a loaded file holds, as numbers.
#include "design/stock.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {
// A text as where its bytes lie and how many.
void flattext(std::vector<double> *out, const std::string &s) {
  out->push_back(
      static_cast<double>(reinterpret_cast<std::uintptr_t>(s.data())));
  out->push_back(static_cast<double>(s.size()));
}
} // namespace

// A stock's text or file of n bytes as the core reads it (design/stock.h),
// as numbers: its code, the counts of values and faults, the header's
// line (0 for none), column and separator, the header's name; then each
// value's milliohms and line, each fault's line and why, each with its
// text. A text is where its bytes lie and how many. webstockname gives
// the names of the codes. Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const double *webstock(const char *bytes,
                                                       int n) {
  // The last stock read, whose texts the page reads where they lie.
  static stocklist stock;
  static std::vector<double> stockflat;
  stock = readstock(std::string_view(bytes, static_cast<std::size_t>(n)));
  stockflat.assign(
      {static_cast<double>(stock.code),
       static_cast<double>(stock.values.size()),
       static_cast<double>(stock.faults.size()),
       static_cast<double>(stock.header), static_cast<double>(stock.column),
       static_cast<double>(static_cast<unsigned char>(stock.sep))});
  flattext(&stockflat, stock.name);
  for (const stockvalue &v : stock.values) {
    stockflat.push_back(static_cast<double>(v.value));
    stockflat.push_back(v.line);
    flattext(&stockflat, v.text);
  }
  for (const stockfault &f : stock.faults) {
    stockflat.push_back(f.line);
    stockflat.push_back(f.why);
    flattext(&stockflat, f.text);
  }
  return stockflat.data();
}

// The short name of a stock's code (kind 0) or of why a part is not a
// value (kind 1), or null past the last.
extern "C" EMSCRIPTEN_KEEPALIVE const char *webstockname(int kind, int index) {
  if (kind == 0)
    return index >= 0 && index < STOCK_CODES ? stockcodename(index) : nullptr;
  return index >= 0 && index < STOCKWHY_COUNT ? stockwhyname(index) : nullptr;
}
