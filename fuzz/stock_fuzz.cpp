// libFuzzer target: the stock reader over any bytes, and over a stock
// written from a recipe of the same bytes, each checked from outside (see
// stockcheck.h). A violation aborts, so libFuzzer keeps the input.
#include "design/stock.h"
#include "stockcheck.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char *>(data), size);
  const char *failed = stockcheck::checkraw(bytes, readstock(bytes));
  if (failed == nullptr)
    failed = stockcheck::checkrecipe(data, size);
  if (failed != nullptr) {
    fprintf(stderr, "stock_fuzz: %s\n", failed);
    abort();
  }
  return 0;
}
