// The resistances the design search works in: an exact whole count of
// milliohms, so that every preferred number of every series (three
// significant figures at most) and every stock value of 1 mΩ resolution
// is held without rounding.
#ifndef VALFIT_DESIGN_VALUES_H
#define VALFIT_DESIGN_VALUES_H

#include <cstdint>

// A resistance in milliohms: 1 Ω is 1000.
using mohm = std::int64_t;

inline constexpr mohm MOHM_PER_OHM = 1000;
// The decades a design may span: 1 Ω to 10 MΩ, both ends included.
inline constexpr mohm MOHM_LEAST = 1 * MOHM_PER_OHM;
inline constexpr mohm MOHM_MOST = 10'000'000 * MOHM_PER_OHM;
// What a design spans unless it says otherwise: 100 Ω to 1 MΩ.
inline constexpr mohm MOHM_DEFAULT_LEAST = 100 * MOHM_PER_OHM;
inline constexpr mohm MOHM_DEFAULT_MOST = 1'000'000 * MOHM_PER_OHM;

// A set of values a design draws its parts from: count values, strictly
// rising, each within [MOHM_LEAST, MOHM_MOST]. The values are the
// caller's; the set only points at them.
struct valueset {
  const mohm *values;
  int count;
};

#endif
