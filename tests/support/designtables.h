// The series of IEC 60063 written out as the standard's table lists
// them, in hundredths (100 for 1.00), apart from the core's own tables,
// for the tests to check those against and for the oracle's values.
#ifndef VALFIT_TEST_DESIGNTABLES_H
#define VALFIT_TEST_DESIGNTABLES_H

#include "design/series.h"

#include <cstdint>
#include <iterator>
#include <vector>

namespace designtables {

// Supplies preferred resistor values as whole numbers, so a comparison with another table or with
// a search result is exact. Each array holds a single decade in rising order, from 100 up to but
// not including 1000, because the next decade starts at 1000. A numeric id picks an array and
// yields it as a fresh vector, which is then scaled decade by decade into milliohms. The rising
// order carries through to the final list, and the oracle's check relies on it when it takes the
// front and back as the range's ends.
inline constexpr int e3[] = {100, 220, 470};
inline constexpr int e6[] = {100, 150, 220, 330, 470, 680};
inline constexpr int e12[] = {100, 120, 150, 180, 220, 270,
                              330, 390, 470, 560, 680, 820};
// These can't be recomputed by rounding powers of ten: entry 10, counted from 0, would be
// 10^(10/24), about 2.61, where the table has 270.
inline constexpr int e24[] = {100, 110, 120, 130, 150, 160, 180, 200,
                              220, 240, 270, 300, 330, 360, 390, 430,
                              470, 510, 560, 620, 680, 750, 820, 910};
inline constexpr int e48[] = {100, 105, 110, 115, 121, 127, 133, 140, 147, 154,
                              162, 169, 178, 187, 196, 205, 215, 226, 237, 249,
                              261, 274, 287, 301, 316, 332, 348, 365, 383, 402,
                              422, 442, 464, 487, 511, 536, 562, 590, 619, 649,
                              681, 715, 750, 787, 825, 866, 909, 953};
inline constexpr int e96[] = {
    100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137,
    140, 143, 147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191,
    196, 200, 205, 210, 215, 221, 226, 232, 237, 243, 249, 255, 261, 267,
    274, 280, 287, 294, 301, 309, 316, 324, 332, 340, 348, 357, 365, 374,
    383, 392, 402, 412, 422, 432, 442, 453, 464, 475, 487, 499, 511, 523,
    536, 549, 562, 576, 590, 604, 619, 634, 649, 665, 681, 698, 715, 732,
    750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};
// Every second entry from the first gives e96, and every second of those gives e48. A formula
// fails here too: entry 185 is 920, though 10^(185/192) rounds to 9.19.
inline constexpr int e192[] = {
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118,
    120, 121, 123, 124, 126, 127, 129, 130, 132, 133, 135, 137, 138, 140, 142,
    143, 145, 147, 149, 150, 152, 154, 156, 158, 160, 162, 164, 165, 167, 169,
    172, 174, 176, 178, 180, 182, 184, 187, 189, 191, 193, 196, 198, 200, 203,
    205, 208, 210, 213, 215, 218, 221, 223, 226, 229, 232, 234, 237, 240, 243,
    246, 249, 252, 255, 258, 261, 264, 267, 271, 274, 277, 280, 284, 287, 291,
    294, 298, 301, 305, 309, 312, 316, 320, 324, 328, 332, 336, 340, 344, 348,
    352, 357, 361, 365, 370, 374, 379, 383, 388, 392, 397, 402, 407, 412, 417,
    422, 427, 432, 437, 442, 448, 453, 459, 464, 470, 475, 481, 487, 493, 499,
    505, 511, 517, 523, 530, 536, 542, 549, 556, 562, 569, 576, 583, 590, 597,
    604, 612, 619, 626, 634, 642, 649, 657, 665, 673, 681, 690, 698, 706, 715,
    723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816, 825, 835, 845, 856,
    866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988};
// The command line's mix: every E24 and E96 value once, and 5.00.
inline constexpr int mix[] = {
    100, 102, 105, 107, 110, 113, 115, 118, 120, 121, 124, 127, 130, 133, 137,
    140, 143, 147, 150, 154, 158, 160, 162, 165, 169, 174, 178, 180, 182, 187,
    191, 196, 200, 205, 210, 215, 220, 221, 226, 232, 237, 240, 243, 249, 255,
    261, 267, 270, 274, 280, 287, 294, 300, 301, 309, 316, 324, 330, 332, 340,
    348, 357, 360, 365, 374, 383, 390, 392, 402, 412, 422, 430, 432, 442, 453,
    464, 470, 475, 487, 499, 500, 510, 511, 523, 536, 549, 560, 562, 576, 590,
    604, 619, 620, 634, 649, 665, 680, 681, 698, 715, 732, 750, 768, 787, 806,
    820, 825, 845, 866, 887, 909, 910, 931, 953, 976};

// The table of id, in the order of the core's ids: E3, E6, E12, E24, E48,
// E96, E192, mix.
inline std::vector<int> table(int id) {
  // The case numbers must stay in step with the core's ids, since callers pass those straight in.
  switch (id) {
  case 0:
    return {std::begin(e3), std::end(e3)};
  case 1:
    return {std::begin(e6), std::end(e6)};
  case 2:
    return {std::begin(e12), std::end(e12)};
  case 3:
    return {std::begin(e24), std::end(e24)};
  case 4:
    return {std::begin(e48), std::end(e48)};
  case 5:
    return {std::begin(e96), std::end(e96)};
  case 6:
    return {std::begin(e192), std::end(e192)};
  default:
    // Any id outside 0 to 6 lands here, not just the mix's own, so a wrong id gives 115 values and
    // no error.
    return {std::begin(mix), std::end(mix)};
  }
}

// A series over the decades 10^low to 10^high ohms, both ends, in
// milliohms.
inline std::vector<std::int64_t> values(int series, vsspan decades) {
  // Expected to be 0 or more: the scaling below only multiplies up from 1 ohm, so a negative low
  // would still start there.
  const int low = decades.low;
  const int high = decades.high;
  std::vector<std::int64_t> out;
  std::int64_t ohm = 1000;
  for (int d = 0; d < low; ++d)
    ohm *= 10;
  // The upper end is left out here because each table stops short of its next power of ten.
  // Multiplying before dividing by 100 stays exact, as ohm is at least 1000: 220 at 1 ohm gives
  // 220 * 1000 / 100 = 2200.
  for (int d = low; d < high; ++d, ohm *= 10)
    for (const int h : table(series))
      out.push_back(h * ohm / 100); // cppcheck-suppress useStlAlgorithm
  // By now ohm has reached 10^high, so this closes the range without a duplicate. E3 from 0 to 1
  // gives 1000, 2200, 4700, 10000; with low equal to high this is the sole value, so the list is
  // never empty.
  out.push_back(ohm);
  return out;
}

} // namespace designtables

#endif
