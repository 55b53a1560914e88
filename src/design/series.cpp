// The series of IEC 60063 as its table gives them, not as a formula
// rounds 10^(i/N): E24's 2.7, 3.0, 3.3, 3.6, 3.9, 4.3, 4.7 and 8.2 and
// E192's 9.20 are the standard's own. E3, E6 and E12 are every 8th, 4th
// and 2nd value of E24, E48 and E96 every 4th and 2nd of E192, as the
// standard builds them.
#include "design/series.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

constexpr std::array<short, 24> e24 = {
    100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300,
    330, 360, 390, 430, 470, 510, 560, 620, 680, 750, 820, 910,
};

constexpr std::array<short, 192> e192 = {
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
    866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988,
};

// Every step-th value of a decade.
template <std::size_t n, std::size_t step>
constexpr std::array<short, n / step> every(const std::array<short, n> &all) {
  std::array<short, n / step> out{};
  for (std::size_t i = 0; i < n / step; ++i)
    out[i] = all[i * step];
  return out;
}

constexpr auto e3 = every<24, 8>(e24);
constexpr auto e6 = every<24, 4>(e24);
constexpr auto e12 = every<24, 2>(e24);
constexpr auto e48 = every<192, 4>(e192);
constexpr auto e96 = every<192, 2>(e192);

// E24 and E96 merged, each value once, with 5.00 added.
constexpr std::array<short, 115> mixof() {
  std::array<short, 115> out{};
  std::size_t i = 0;
  std::size_t j = 0;
  std::size_t k = 0;
  bool five = false;
  while (k < out.size()) {
    short next = 0;
    if (j == e96.size() || (i < e24.size() && e24[i] <= e96[j]))
      next = e24[i];
    else
      next = e96[j];
    if (!five && next > 500) {
      out[k++] = 500;
      five = true;
      continue;
    }
    if (i < e24.size() && e24[i] == next)
      ++i;
    if (j < e96.size() && e96[j] == next)
      ++j;
    out[k++] = next;
  }
  return out;
}

constexpr auto mix = mixof();

// Each table rises strictly: the search's lists and their lookups count
// on it.
template <std::size_t n> constexpr bool rising(const std::array<short, n> &t) {
  return std::adjacent_find(t.begin(), t.end(),
                            [](short a, short b) { return a >= b; }) == t.end();
}
static_assert(rising(e24) && rising(e192) && rising(mix));
// The merge took every value of both: 24 + 96 less the 11 they share,
// plus 5.00, and its last is the last of E96.
static_assert(mix[114] == 976);

constexpr vsdecade decades[VS_COUNT] = {
    {"E3", e3.data(), static_cast<int>(e3.size())},
    {"E6", e6.data(), static_cast<int>(e6.size())},
    {"E12", e12.data(), static_cast<int>(e12.size())},
    {"E24", e24.data(), static_cast<int>(e24.size())},
    {"E48", e48.data(), static_cast<int>(e48.size())},
    {"E96", e96.data(), static_cast<int>(e96.size())},
    {"E192", e192.data(), static_cast<int>(e192.size())},
    {"mix", mix.data(), static_cast<int>(mix.size())},
};

} // namespace

const vsdecade *vsseries(int id) {
  return id >= 0 && id < VS_COUNT ? &decades[id] : nullptr;
}

std::vector<mohm> vsvalues(int id, vsspan span) {
  const int low = span.low;
  const int high = span.high;
  std::vector<mohm> out;
  const vsdecade *s = vsseries(id);
  if (!s || low < VS_LOWEST || high > VS_HIGHEST || low >= high)
    return out;
  // A value in hundredths of an ohm is ten milliohms: 1.00 Ω is 100.
  mohm scale = 10;
  for (int d = 0; d < low; ++d)
    scale *= 10;
  out.reserve(static_cast<std::size_t>(s->count) *
                  static_cast<std::size_t>(high - low) +
              1);
  for (int d = low; d < high; ++d, scale *= 10)
    for (int i = 0; i < s->count; ++i)
      out.push_back(s->hundredths[i] * scale);
  // The top of the last decade, 10^high ohms, is the next decade's 1.00.
  out.push_back(100 * scale);
  return out;
}
